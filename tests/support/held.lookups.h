#pragma once

// Name lookups that take as long as a test wants, without a name server: the test program has a
// getaddrinfo of its own (exported, so that libcurl, loaded later, binds to it too) that holds every
// lookup of kSlowHost, or of a HeldLookups' own host, while a HeldLookups lives. It answers kNearHost
// with the loopback address, a MovingHost's host with the address it is at, any other name under ".test"
// with none at once, and hands every other name to the C library's.

#include <QString>

namespace testing {

// A reserved name: never found, whoever looks it up.
inline constexpr char kSlowHost[] = "yavas.invalid";
// A name of the loopback address, as a name server would answer it: not loopback by its looks (a
// proxy may be named for it).
inline constexpr char kNearHost[] = "yakin.test";
// A name no lookup finds, at once: reached only through a proxy.
inline constexpr char kFarHost[] = "uzak.test";

class HeldLookups {
public:
    HeldLookups();
    // Lets every held lookup go: each fails, the name not found.
    ~HeldLookups();
    HeldLookups(const HeldLookups &) = delete;
    HeldLookups &operator=(const HeldLookups &) = delete;

    // A host of this one's own ("yavas<n>.invalid"), held as kSlowHost is: a lookup of another test's
    // host still ending does not answer it.
    QString host() const { return m_host; }
    int started() const; // lookups of a held host begun since this was made
    int held() const; // those still waiting

private:
    QString m_host;
};

// A name of its own ("tasinan<n>.test") whose address the test sets, as a name server answers it
// before and after the host moves.
class MovingHost {
public:
    explicit MovingHost(const char *address);
    ~MovingHost();
    MovingHost(const MovingHost &) = delete;
    MovingHost &operator=(const MovingHost &) = delete;

    QString host() const { return m_host; }
    void moveTo(const char *address);

private:
    QString m_host;
};

} // namespace testing
