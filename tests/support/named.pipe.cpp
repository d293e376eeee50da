#include "support/named.pipe.h"

#include "support/waits.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace testing {

WaitingPipe::WaitingPipe()
    : m_path(m_dir.filePath(QStringLiteral("kanal")))
{
    m_made = m_dir.isValid() && ::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0;
    if (!m_made)
        return;
    m_watchdog = std::thread([this] {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, std::chrono::milliseconds(kWaitCeilingMs), [this] { return m_ending; });
        }
        // A reader waiting in open() is let through: it reads the end at once. Without one this waits
        // until the pipe's end opens it for reading.
        m_writerOpen = true;
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY);
        if (fd >= 0)
            ::close(fd);
        {
            std::lock_guard lock(m_mutex);
            m_released = !m_ending;
        }
        m_done = true;
    });
}

WaitingPipe::~WaitingPipe()
{
    if (!m_made)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    // The watchdog's open waits for a reader: this one, until it has gone through.
    while (!m_done) {
        if (m_writerOpen) {
            const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_watchdog.join();
}

} // namespace testing
