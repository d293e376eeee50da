#pragma once

// Name lookups that take as long as a test wants, without a name server: the test program has a
// getaddrinfo of its own (exported, so that libcurl, loaded later, binds to it too) that holds every
// lookup of kSlowHost while a HeldLookups lives, and hands every other name to the C library's.

namespace testing {

// A reserved name: never found, whoever looks it up.
inline constexpr char kSlowHost[] = "yavas.invalid";

class HeldLookups {
public:
    HeldLookups();
    // Lets every held lookup go: each fails, the name not found.
    ~HeldLookups();
    HeldLookups(const HeldLookups &) = delete;
    HeldLookups &operator=(const HeldLookups &) = delete;

    int started() const; // lookups of kSlowHost begun since this was made
    int held() const; // those still waiting
};

} // namespace testing
