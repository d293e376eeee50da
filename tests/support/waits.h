#pragma once

// Waits of the tests. A wait ends as soon as its condition holds; the one ceiling below only
// decides how long a test that is going to fail keeps trying. It is generous so that a sanitizer
// build on a loaded machine passes as an idle one does: no wait in the tests takes a shorter one.

#include <QTest>

#include <functional>

namespace testing {

inline constexpr int kWaitCeilingMs = 30'000;

// Runs the event loop until the test holds or the ceiling is reached.
bool waitUntil(const std::function<bool()> &test);
// Runs the event loop until no transfer of the client runs: every answer sent to it has been taken (or
// its transfer ended otherwise), under the ceiling.
bool waitForTransfersEnded();

} // namespace testing

// QtTest's QTRY_ macros wait up to the same ceiling (their own default is 5 s).
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#undef QTRY_COMPARE_EQ
#undef QTRY_COMPARE_NE
#undef QTRY_COMPARE_LT
#undef QTRY_COMPARE_LE
#undef QTRY_COMPARE_GT
#undef QTRY_COMPARE_GE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, testing::kWaitCeilingMs)
#define QTRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, testing::kWaitCeilingMs)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, testing::kWaitCeilingMs)
#define QTRY_COMPARE_EQ(left, right) QTRY_COMPARE_EQ_WITH_TIMEOUT(left, right, testing::kWaitCeilingMs)
#define QTRY_COMPARE_NE(left, right) QTRY_COMPARE_NE_WITH_TIMEOUT(left, right, testing::kWaitCeilingMs)
#define QTRY_COMPARE_LT(left, right) QTRY_COMPARE_LT_WITH_TIMEOUT(left, right, testing::kWaitCeilingMs)
#define QTRY_COMPARE_LE(left, right) QTRY_COMPARE_LE_WITH_TIMEOUT(left, right, testing::kWaitCeilingMs)
#define QTRY_COMPARE_GT(left, right) QTRY_COMPARE_GT_WITH_TIMEOUT(left, right, testing::kWaitCeilingMs)
#define QTRY_COMPARE_GE(left, right) QTRY_COMPARE_GE_WITH_TIMEOUT(left, right, testing::kWaitCeilingMs)
