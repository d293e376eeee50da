// The compiler's coroutines as our flows use them: every temporary of a co_await expression is destroyed
// exactly once (g++ 12 destroys a closure, an aggregate and the result of ?: twice there, which freed a
// confirmation's text and a page's guard while still in use). And the program's wait for a signal with
// a time limit.

#include "platform/signal.wait.h"
#include "support/fixture.h"

#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <set>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

using namespace Qt::StringLiterals;

namespace {

struct Census {
    int constructed = 0;
    int destroyed = 0;
    int destroyedTwice = 0;
    std::set<const void *> alive;
};
Census census;

struct Counted {
    Counted() { born(); }
    Counted(const Counted &) { born(); }
    Counted(Counted &&) noexcept { born(); }
    Counted &operator=(const Counted &) = default;
    ~Counted()
    {
        ++census.destroyed;
        if (!census.alive.erase(this))
            ++census.destroyedTwice;
    }
    void born()
    {
        ++census.constructed;
        census.alive.insert(this);
    }
};
struct Holder {
    Counted counted;
};
struct Convertible {
    Counted counted;
    operator Counted() const { return counted; }
};
Counted make()
{
    return Counted();
}
bool yes = true;

// Resumes on the next turn of the event loop, as the program's waits do.
QCoro::Task<void> nextTurn()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

template <typename T> QCoro::Task<int> takes(T)
{
    co_await nextTurn();
    co_return 1;
}
QCoro::Task<int> takesFunction(std::function<void()> f)
{
    co_await nextTurn();
    f();
    co_return 1;
}
QCoro::Task<int> withDefault(Counted = Counted())
{
    co_await nextTurn();
    co_return 1;
}

} // namespace

Q_DECLARE_METATYPE(std::function<QCoro::Task<void>()>)

class TestCoroutines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void temporariesDestroyedOnce_data();
    void temporariesDestroyedOnce();
    void signalWaitTakesTheFirst_data();
    void signalWaitTakesTheFirst();
};

void TestCoroutines::temporariesDestroyedOnce_data()
{
    QTest::addColumn<std::function<QCoro::Task<void>()>>("flow");
    using Flow = std::function<QCoro::Task<void>()>;
    QTest::newRow("a closure") << Flow([]() -> QCoro::Task<void> {
        const Counted kept;
        co_await takes([kept] { (void)kept; });
    });
    QTest::newRow("a closure made a std::function") << Flow([]() -> QCoro::Task<void> {
        const Counted kept;
        co_await takesFunction([kept] { (void)kept; });
    });
    QTest::newRow("an aggregate") << Flow([]() -> QCoro::Task<void> { co_await takes(Holder {Counted()}); });
    QTest::newRow("the result of ?:") << Flow([]() -> QCoro::Task<void> {
        const Counted kept;
        co_await takes(yes ? make() : kept);
    });
    QTest::newRow("a conversion's result") << Flow([]() -> QCoro::Task<void> { co_await takes<Counted>(Convertible {}); });
    QTest::newRow("a plain temporary") << Flow([]() -> QCoro::Task<void> { co_await takes(Counted()); });
    QTest::newRow("a default argument") << Flow([]() -> QCoro::Task<void> { co_await withDefault(); });
    QTest::newRow("the value awaited is used") << Flow([]() -> QCoro::Task<void> {
        const Counted kept;
        const int n = co_await takes([kept] { (void)kept; }) + co_await takes(yes ? make() : kept);
        (void)n;
    });
}

void TestCoroutines::temporariesDestroyedOnce()
{
    QFETCH(std::function<QCoro::Task<void>()>, flow);
    census = Census();
    VERIFY_FLOW_ENDS(flow());
    // The frames of finished callees go after their caller has resumed.
    QVERIFY(testing::waitUntil([] { return census.alive.empty(); }));
    QCOMPARE(census.destroyedTwice, 0);
    QCOMPARE(census.destroyed, census.constructed);
}

void TestCoroutines::signalWaitTakesTheFirst_data()
{
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<bool>("limitDue"); // the limit has fallen due when the signal comes
    QTest::addColumn<int>("outcome");
    QTest::newRow("the signal") << true << false << 1;
    QTest::newRow("the signal as the limit falls due") << true << true << 1;
    QTest::newRow("the limit") << false << true << 0;
}

// The first of the signal and the limit is the outcome; the flow resumes once, after the emission has
// returned, and nothing that comes later reaches the wait.
void TestCoroutines::signalWaitTakesTheFirst()
{
    QFETCH(bool, emitted);
    QFETCH(bool, limitDue);
    constexpr std::chrono::milliseconds limit(20);
    QObject sender;
    int resumed = 0;
    int outcome = -1;
    auto flow = [&]() -> QCoro::Task<void> {
        platform::SignalWait<int> wait(limitDue ? limit : std::chrono::milliseconds(-1), 0);
        wait.endOn(&sender, &QObject::objectNameChanged, 1);
        outcome = co_await wait;
        ++resumed;
    };
    QCoro::Task<void> waiting = flow();
    if (limitDue)
        QThread::msleep(static_cast<unsigned long>(limit.count() * 2)); // due, and the loop has not turned
    if (emitted) {
        sender.setObjectName(u"first"_s);
        QCOMPARE(resumed, 0);
    }
    VERIFY_FLOW_ENDS(std::move(waiting));
    QTEST(outcome, "outcome");
    sender.setObjectName(u"later"_s);
    VERIFY_FLOW_ENDS(nextTurn());
    QCOMPARE(resumed, 1);
}

QTEST_MAIN(TestCoroutines)
#include "tst_coroutines.moc"
