#pragma once

// Font work done at start-up on threads of their own while the application connects to the display.

#include <QByteArray>
#include <QList>

#include <functional>
#include <pthread.h>

namespace platform {

// A thread placed on any processor but the caller's: placed beside the interface thread, such a thread
// took its processor and left it waiting while the others were idle.
class BesideThread {
public:
    explicit BesideThread(std::function<void()> work);
    ~BesideThread() { join(); }
    BesideThread(const BesideThread &) = delete;
    BesideThread &operator=(const BesideThread &) = delete;

    void join();

private:
    static void *run(void *self);

    std::function<void()> m_work;
    pthread_t m_thread {};
    bool m_started = false;
};

// Reads fontconfig's configuration and font caches; the font database then finds fontconfig loaded.
class FontConfigurationReader {
public:
    FontConfigurationReader();
    void wait() { m_thread.join(); }

private:
    BesideThread m_thread;
};

// Works out fontconfig's description of the fonts the program registers from memory (reading each
// font's character map and languages). Once finish() returned, registering one of these fonts takes
// its description from here; any other font is read as before. Each description is handed out once.
class FontFacePreparation {
public:
    // The fonts' bytes stay where they are and must outlive the registration.
    explicit FontFacePreparation(QList<QByteArray> fonts);
    // The descriptions not taken by then are dropped.
    ~FontFacePreparation();
    FontFacePreparation(const FontFacePreparation &) = delete;
    FontFacePreparation &operator=(const FontFacePreparation &) = delete;

    void finish();
    // The faces prepared and not yet taken.
    static int waiting();

private:
    BesideThread m_thread;
};

} // namespace platform
