#include "support/held.lookups.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include <dlfcn.h>
#include <netdb.h>

namespace testing {
namespace {

struct Lookups {
    std::mutex mutex;
    std::condition_variable released;
    int holders = 0; // HeldLookups alive
    int round = 0; // one more each time the held lookups are let go
    int made = 0; // HeldLookups made, for their hosts' names
    int started = 0;
    int held = 0;
    int moving = 0; // MovingHosts made, for their hosts' names
    std::map<std::string, std::string> movingAt; // the address of each MovingHost's host
};

// Never destroyed: a lookup may still be waiting on it as the program ends.
Lookups &lookups()
{
    static Lookups *const l = new Lookups;
    return *l;
}

// kSlowHost and the hosts of HeldLookups: "yavas<n>.invalid".
bool heldName(const char *node)
{
    const size_t length = std::strlen(node);
    constexpr char prefix[] = "yavas", suffix[] = ".invalid";
    return length >= sizeof prefix + sizeof suffix - 2 && std::strncmp(node, prefix, sizeof prefix - 1) == 0
        && std::strcmp(node + length - (sizeof suffix - 1), suffix) == 0;
}

bool underTest(const char *node)
{
    const size_t length = std::strlen(node);
    return length > 5 && std::strcmp(node + length - 5, ".test") == 0;
}

// A lookup of a held host waits while a HeldLookups lives, ten minutes at most (a test that forgot it).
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

// The address a MovingHost's host is at: "" when the name is none of theirs.
std::string movingAt(const char *node)
{
    Lookups &l = lookups();
    const std::lock_guard lock(l.mutex);
    const auto it = l.movingAt.find(node);
    return it == l.movingAt.end() ? std::string() : it->second;
}

} // namespace

HeldLookups::HeldLookups()
{
    Lookups &l = lookups();
    const std::lock_guard lock(l.mutex);
    ++l.holders;
    l.started = 0;
    m_host = QStringLiteral("yavas%1.invalid").arg(++l.made);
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

MovingHost::MovingHost(const char *address)
{
    Lookups &l = lookups();
    const std::lock_guard lock(l.mutex);
    m_host = QStringLiteral("tasinan%1.test").arg(++l.moving);
    l.movingAt[m_host.toStdString()] = address;
}

MovingHost::~MovingHost()
{
    const std::lock_guard lock(lookups().mutex);
    lookups().movingAt.erase(m_host.toStdString());
}

void MovingHost::moveTo(const char *address)
{
    const std::lock_guard lock(lookups().mutex);
    lookups().movingAt[m_host.toStdString()] = address;
}

} // namespace testing

// Found before the C library's by every caller in the process, libcurl's resolver thread and the
// transfer layer's lookups among them.
extern "C" int getaddrinfo(const char *node, const char *service, const struct addrinfo *hints, struct addrinfo **res)
{
    using Call = int (*)(const char *, const char *, const struct addrinfo *, struct addrinfo **);
    static const auto next = reinterpret_cast<Call>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && testing::heldName(node)) {
        *res = nullptr;
        return testing::slowLookup();
    }
    const std::string moved = node ? testing::movingAt(node) : std::string();
    if (node && (std::strcmp(node, testing::kNearHost) == 0 || !moved.empty())) {
        addrinfo numeric = hints ? *hints : addrinfo {};
        numeric.ai_flags |= AI_NUMERICHOST;
        return next ? next(moved.empty() ? "127.0.0.1" : moved.c_str(), service, &numeric, res) : EAI_SYSTEM;
    }
    if (node && testing::underTest(node)) {
        *res = nullptr;
        return EAI_NONAME;
    }
    return next ? next(node, service, hints, res) : EAI_SYSTEM;
}
