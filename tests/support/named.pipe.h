#pragma once

// A named pipe that nothing writes to: opening it for reading waits for a writer, for good. Code that
// does open it must not hang the test: once the wait ceiling has passed (and at the pipe's end) a
// watchdog opens it for writing and closes it again, so such a reader reads an empty file and returns,
// and the test sees that it had to (released()).

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testing {

class WaitingPipe {
public:
    WaitingPipe();
    ~WaitingPipe();
    WaitingPipe(const WaitingPipe &) = delete;
    WaitingPipe &operator=(const WaitingPipe &) = delete;

    bool made() const { return m_made; }
    QString path() const { return m_path; }
    // A reader opened the pipe and had to be released by the watchdog.
    bool released() const { return m_released; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_made = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_ending = false;
    std::atomic<bool> m_writerOpen = false; // the watchdog is opening the pipe for writing
    std::atomic<bool> m_released = false;
    std::atomic<bool> m_done = false;
    std::thread m_watchdog;
};

} // namespace testing
