#pragma once

namespace testing {

// Puts the hook that fails a test on Qt's malformed-program warnings above QtTest's message handler
// (done on the first event of a running test in every test program; calling it again does nothing).
void watchMalformedWarnings();

} // namespace testing
