#pragma once

#include <thread>

namespace platform {

// fontconfig reads its configuration and lists the system's fonts on a thread of its own while the
// application object is made; the font database, first used after that, finds it loaded.
class FontconfigLoad {
public:
    FontconfigLoad();
    ~FontconfigLoad() { wait(); }
    FontconfigLoad(const FontconfigLoad &) = delete;
    FontconfigLoad &operator=(const FontconfigLoad &) = delete;

    // Returns once fontconfig is loaded.
    void wait();

private:
    std::thread m_thread;
};

} // namespace platform
