/*
 * Runs FcInit on a thread that wait() joins.
 */
#include "platform/fontconfig.load.h"

#include <fontconfig/fontconfig.h>

namespace platform {

FontconfigLoad::FontconfigLoad()
    : m_thread([] { FcInit(); })
{
}

void FontconfigLoad::wait()
{
    // The destructor waits again; joining twice throws.
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
