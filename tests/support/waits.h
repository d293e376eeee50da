#pragma once

// Waits of the tests. A wait ends as soon as its condition holds; the one ceiling below only
// decides how long a test that is going to fail keeps trying. It is generous so that a sanitizer
// build on a loaded machine passes as an idle one does: no wait in the tests takes a shorter one.

#include <QByteArray>
#include <QTest>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace testing {

inline constexpr int kWaitCeilingMs = 30'000;

// Runs the event loop until the test holds or the ceiling is reached.
bool waitUntil(const std::function<bool()> &test);
// Runs the event loop until no transfer of the client runs: every answer sent to it has been taken (or
// its transfer ended otherwise), under the ceiling.
bool waitForTransfersEnded();

// Runs a nested event loop until the test holds, under the ceiling, as QCoro::waitFor runs one until
// its flow ends: objects whose deletion was deferred outside it stay until the test's own loop runs.
bool waitInNestedLoop(const std::function<bool()> &test);
// Waits so until the flow has ended. A flow that waits for a route the test does not answer (an alert
// it did not expect) never ends: QCoro::waitFor would wait for ever.
template <typename T> bool ended(const QCoro::Task<T> &task)
{
    return waitInNestedLoop([&task] { return task.isReady(); });
}
// The flow's result once it has ended under the ceiling; nothing when it has not.
template <typename T> std::optional<T> resultOf(QCoro::Task<T> task)
{
    if (!ended(task))
        return std::nullopt;
    return QCoro::waitFor(task);
}
// What a failure says of a flow that did not end: the flow, and the route on top of the application's
// navigator, whose answer it may wait for.
QByteArray notEnded(const char *flow);

} // namespace testing

// The flow `task` (a QCoro::Task the test holds) ends under the ceiling; otherwise the test fails,
// saying which flow did not end and what stood on top. QCoro::waitFor(task) then gives its result.
#define VERIFY_ENDED(task) QVERIFY2(testing::ended(task), testing::notEnded(#task).constData())
// `declaration` (as "const Sonuc sonuc") given the result of the flow that `expr` starts, once it has
// ended under the ceiling; otherwise the test fails as above.
#define AWAIT_INTO(declaration, expr)                                                                                            \
    auto &&VORL_FLOW_NAME(__LINE__) = (expr);                                                                                    \
    QVERIFY2(testing::ended(VORL_FLOW_NAME(__LINE__)), testing::notEnded(#expr).constData());                                    \
    declaration = QCoro::waitFor(VORL_FLOW_NAME(__LINE__))
#define VORL_FLOW_NAME(line) VORL_FLOW_NAME_(line)
#define VORL_FLOW_NAME_(line) vorlFlow##line
// The same for a flow that the expression starts, whose result the test does not read.
#define VERIFY_FLOW_ENDS(expr)                                                                                                   \
    do {                                                                                                                         \
        auto &&vorlFlow = (expr);                                                                                                \
        QVERIFY2(testing::ended(vorlFlow), testing::notEnded(#expr).constData());                                                \
    } while (false)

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
