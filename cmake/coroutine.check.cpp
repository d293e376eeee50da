// Exits 1 when the compiler destroys a temporary of a co_await expression twice (g++ 12 does, for a
// closure, an aggregate and the result of ?:), which corrupts memory in coroutine flows.
#include <coroutine>
#include <exception>
#include <utility>

namespace {
// Counts constructions and destructions of Counted while caller awaits three tasks whose arguments
// are temporaries. A takes coroutine runs at once and parks at Later, which leaves its handle in
// pending; main resumes it, and its end resumes caller through continuation. After the block, with
// the frame of t gone and kept with it, the two counters must match, or main returns 1.
int constructed = 0;
int destroyed = 0;
struct Counted {
    Counted() { ++constructed; }
    Counted(const Counted &) { ++constructed; }
    ~Counted() { ++destroyed; }
};
struct Holder { Counted c; };

std::coroutine_handle<> pending;

struct Task {
    struct promise_type {
        std::coroutine_handle<> continuation;
        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        // Stays suspended at the end, so the frame is still there for done() and ~Task destroys it
        // once. Control goes to the awaiting coroutine, or to a no-op handle for the outermost
        // task, which has no continuation.
        auto final_suspend() noexcept
        {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
                {
                    auto next = h.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    explicit Task(std::coroutine_handle<promise_type> h) : handle(h) {}
    Task(Task &&other) noexcept : handle(std::exchange(other.handle, {})) {}
    ~Task()
    {
        if (handle)
            handle.destroy();
    }
    bool await_ready() { return handle.done(); }
    void await_suspend(std::coroutine_handle<> h) { handle.promise().continuation = h; }
    void await_resume() {}
    std::coroutine_handle<promise_type> handle;
};

struct Later {
    bool await_ready() { return false; }
    void await_suspend(std::coroutine_handle<> h) { pending = h; }
    void await_resume() {}
};

template <typename T> Task takes(T) { co_await Later{}; }
Counted make() { return Counted(); }
bool flag = true;

Task caller()
{
    const Counted kept;
    co_await takes([kept] { (void)kept; }); // a closure
    co_await takes(Holder{Counted()});      // an aggregate
    co_await takes(flag ? make() : kept);   // a conditional operator's result
}
} // namespace

int main()
{
    {
        Task t = caller();
        // pending is emptied before the resume because the resumed chain sets it again: caller
        // moves on to its next takes, which parks at Later. After three rounds it stays empty and
        // the loop ends.
        while (pending)
            std::exchange(pending, {}).resume();
    }
    return constructed == destroyed ? 0 : 1;
}
