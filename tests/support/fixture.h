#pragma once

// The shared test fixture: a main window of a stated size with the application's navigator, the
// stand-in service on loopback with the client pointed at it, and the platform doubles installed.

#include "library/classes/json.h"
#include "library/classes/navigator.h"
#include "platform/doubles.h"
#include "servis/standin.service.h"
#include "support/waits.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace testing {

class AppFixture {
public:
    struct Options {
        QSize windowSize = QSize(1440, 900);
        bool demoFirm = false;    // seed the stand-in's store with the demo firm
        bool requireAuth = false; // the stand-in asks for the bearer token
    };
    AppFixture();
    explicit AppFixture(Options options);
    ~AppFixture();
    AppFixture(const AppFixture &) = delete;
    AppFixture &operator=(const AppFixture &) = delete;

    servis::StandInService &service() { return *m_service; }
    Navigator &navigator() { return *m_navigator; }
    QWidget &window() { return *m_window; }
    void resize(const QSize &size);

    platform::FixedClock &clock() { return *m_clock; }
    platform::MemoryClipboard &clipboard() { return *m_clipboard; }
    platform::RecordingLinkLauncher &links() { return *m_links; }
    platform::MemoryPreferences &preferences() { return *m_preferences; }

    // Closes the main window as the program's end does: the window goes, requests in flight end, and the
    // flows that waited on its routes run to their end (the destructor does this when the test did not).
    void closeWindow();

    // Pushes a widget as the bottom full page (a screen under test).
    Route *showPage(QWidget *page);

    Route *top() const;
    // The top route once it satisfies the test (waits up to the ceiling); nothing otherwise.
    Route *waitForTop(const std::function<bool(Route *)> &test);
    Route *waitForTitle(const QString &title);
    // Presses a button of the top route by its caption, once a route with that button is on top.
    bool press(const QString &caption);
    // Waits until no loading overlay stands in the stack.
    bool waitForNoOverlay();
    int overlayCount() const;

    // The snack bars shown since the fixture started, oldest first (title, message), each as it was shown:
    // one that came and went between two looks of a test is in it too.
    struct ShownSnack {
        QString title;
        QString message;
        QColor color;
        int durationMs = 0;
        bool taken = false; // a wait has matched it
    };
    const QList<ShownSnack> &snacks() const { return m_snacks; }
    // The last snack bar shown, "title / message"; empty when none was.
    QString lastSnack() const
    {
        return m_snacks.isEmpty() ? QString() : m_snacks.last().title + QStringLiteral(" / ") + m_snacks.last().message;
    }
    // Waits until a snack bar with these texts has been shown and not yet taken by an earlier wait, and takes it.
    bool waitForSnack(const QString &title, const QString &message);
    void recordSnack(const QString &title, const QString &message, const QColor &color = {}, int durationMs = 0);

    // Signs in to the demo firm through the client (requires demoFirm).
    bool signIn(const QString &mail = u"demo@vorlrezed.test"_s, const QString &password = u"demo1234"_s);

private:
    std::unique_ptr<servis::StandInService> m_service;
    QPointer<QWidget> m_window;
    QPointer<Navigator> m_navigator;
    platform::FixedClock *m_clock = nullptr;
    platform::MemoryClipboard *m_clipboard = nullptr;
    platform::RecordingLinkLauncher *m_links = nullptr;
    platform::MemoryPreferences *m_preferences = nullptr;
    QList<ShownSnack> m_snacks;
};

} // namespace testing
