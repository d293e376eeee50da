#include "support/held.lookups.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include <dlfcn.h>
#include <netdb.h>

namespace testing {
namespace {

struct Lookups {
    std::mutex mutex;
    std::condition_variable released;
    int holders = 0; // HeldLookups alive
    int round = 0; // one more each time the held lookups are let go
    int started = 0;
    int held = 0;
};

// Never destroyed: a lookup may still be waiting on it as the program ends.
Lookups &lookups()
{
    static Lookups *const l = new Lookups;
    return *l;
}

// A lookup of kSlowHost waits while a HeldLookups lives, ten minutes at most (a test that forgot it).
int slowLookup()
{
    Lookups &l = lookups();
    std::unique_lock lock(l.mutex);
    ++l.started;
    ++l.held;
    const int round = l.round;
    l.released.wait_for(lock, std::chrono::minutes(10), [&] { return l.holders == 0 || l.round != round; });
    --l.held;
    return EAI_NONAME;
}

} // namespace

HeldLookups::HeldLookups()
{
    Lookups &l = lookups();
    const std::lock_guard lock(l.mutex);
    ++l.holders;
    l.started = 0;
}

HeldLookups::~HeldLookups()
{
    Lookups &l = lookups();
    {
        const std::lock_guard lock(l.mutex);
        --l.holders;
        ++l.round;
    }
    l.released.notify_all();
}

int HeldLookups::started() const
{
    const std::lock_guard lock(lookups().mutex);
    return lookups().started;
}

int HeldLookups::held() const
{
    const std::lock_guard lock(lookups().mutex);
    return lookups().held;
}

} // namespace testing

// Found before the C library's by every caller in the process, libcurl's resolver thread among them.
extern "C" int getaddrinfo(const char *node, const char *service, const struct addrinfo *hints, struct addrinfo **res)
{
    if (node && std::strcmp(node, testing::kSlowHost) == 0) {
        *res = nullptr;
        return testing::slowLookup();
    }
    using Call = int (*)(const char *, const char *, const struct addrinfo *, struct addrinfo **);
    static const auto next = reinterpret_cast<Call>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return next ? next(node, service, hints, res) : EAI_SYSTEM;
}
