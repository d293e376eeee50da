// Qt's warnings that say the program is malformed fail the test that causes them.
//
// QtTest installs its own message handler when it starts running a program's tests and keeps no
// per-program hook for the handler, so the first event of the first test puts ours on top of it:
// ours reports the failure and passes the message on, so it is still printed with the test's log.

#include "support/malformed.warnings.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace testing {
namespace {

QtMessageHandler s_testLogHandler = nullptr;

const QRegularExpression &malformed()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^QObject: shared QObject was deleted directly"
        "|^QObject::(connect|disconnect):"
        "|^QPainter::"
        "|Painter not active"
        "|^QPaintDevice: Cannot destroy paint device that is being painted"
        "|^QWidget::repaint: Recursive repaint detected"));
    return pattern;
}

void failOnMalformed(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && QTest::currentTestFunction() && malformed().match(message).hasMatch())
        QTest::qFail(qPrintable(u"Qt reports a malformed program: "_s + message), context.file ? context.file : "", context.line);
    if (s_testLogHandler)
        s_testLogHandler(type, context, message);
}

// Waits on the application for the first event seen while a test runs.
class Installer : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (QTest::currentTestFunction()) {
            watchMalformedWarnings();
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void watchMalformedWarnings()
{
    if (!QTest::currentTestFunction())
        return; // QtTest's own handler is not installed yet
    const QtMessageHandler previous = qInstallMessageHandler(failOnMalformed);
    if (previous != failOnMalformed)
        s_testLogHandler = previous;
}

} // namespace testing

namespace {
void startWatching()
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new testing::Installer(app)); // goes with the application if no test runs
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(startWatching)
