/*
 * Shows what lies over the screens: modal pages, dialogs, snack bars, the loading overlay and the
 * date picker. All but the snack bars are Routes pushed on the Navigator; popping a route with a
 * value resumes the coroutine that waits for it, which hands the value on as a QVariant, narrowed
 * to a bool by showAlert and to a date by tarihSec. Without a Navigator no route is pushed and the
 * waiting calls end at once. The loading overlay is not awaited: showLoading returns a token that
 * its caller must give to closeLoading.
 */
#include "library/classes/nuv.dialogs.h"

#include "library/classes/installation.settings.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.provider.h"
#include "library/classes/snack.bar.h"
#include "library/components/icons.h"
#include "library/components/rotate.logo.h"
#include "platform/platform.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "library/classes/signal.once.h"

using namespace Qt::StringLiterals;

const QColor NuvDialogs::blue = QColor(0x15, 0x65, 0xC0);
const QColor NuvDialogs::red = QColor(0xD3, 0x2F, 0x2F);
const QColor NuvDialogs::orange = QColor(0xEF, 0x6C, 0x00);
const QColor NuvDialogs::green = QColor(0x2E, 0x7D, 0x32);

// Shared by the caller's token and the timer in showLoading, so it outlives whichever of them ends
// first.
struct LoadingHandle {
    // Null until the overlay is pushed, and null again once the route is destroyed, so
    // closeLoading cannot reach a dead one.
    QPointer<Route> route;
    bool closed = false;
};

namespace {

// The alert's message: tapping it copies the text.
class CopyableLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The release must end inside the label, so a press dragged off it copies nothing. What is
    // copied is the text on show, already shortened by screenful.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            NuvDialogs::showCopyClipboard(text());
        QLabel::mouseReleaseEvent(event);
    }
};

QPushButton *filledButton(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setProperty("filled", true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QPushButton *textButton(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setProperty("flat", true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// An alert's message shows at most a screenful: what the service answered with a failure can be of
// any length. The rest is cut with an ellipsis.
constexpr qsizetype kAlertChars = 2000;
// Counts line breaks in the text, not the lines that word wrap adds.
constexpr int kAlertLines = 30;

// Cuts at whichever limit comes first and returns text within both unchanged. With 40 short lines,
// the 30th line break raises the count to 31 and the cut falls just before it: 30 lines and the
// ellipsis remain.
QString screenful(const QString &text)
{
    qsizetype end = qMin(text.size(), kAlertChars);
    int lines = 1;
    for (qsizetype i = 0; i < end; ++i) {
        if (text.at(i) == u'\n' && ++lines > kAlertLines) {
            end = i;
            break;
        }
    }
    if (end == text.size())
        return text;
    // A cut between the two halves of a surrogate pair would leave a broken character, so the
    // first half goes too.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + u'…';
}

} // namespace

// Each margin is a share of the window taken off both sides. At 1800 x 900, small gives 600 and
// 225, leaving a page of 600 x 450; big gives 200 and 75, leaving 1400 x 750. Below a width of
// 1400 every type fills the window.
QMargins NuvDialogs::modalInsets(const QSize &window, ModalSizeType type)
{
    const int w = window.width();
    const int h = window.height();
    const bool fill = NuvProvider::getScreenMode(w) == ScreenMode::mobile || type == ModalSizeType::full || w < 1400;
    if (fill)
        return {};
    switch (type) {
    case ModalSizeType::small:
        return QMargins(w / 3, h / 4, w / 3, h / 4);
    case ModalSizeType::big:
        return QMargins(w / 9, h / 12, w / 9, h / 12);
    case ModalSizeType::long_:
        return QMargins(w / 4, h / 20, w / 4, h / 20);
    case ModalSizeType::full:
        break;
    }
    return {};
}

// The insets are worked out once, from the navigator's size at this moment. Without a navigator
// the size is QSize(), whose width of -1 counts as mobile, so the page gets no margins. Corners
// are rounded only when some margin is left around the page.
Route *NuvDialogs::modalRoute(QWidget *page, ModalSizeType type)
{
    auto *route = new Route(Route::Kind::Modal, page);
    Navigator *nav = Navigator::instance();
    const QMargins insets = modalInsets(nav ? nav->size() : QSize(), type);
    route->setInsets(insets);
    route->setCornerRadius(insets.isNull() ? 0 : 12);
    return route;
}

QCoro::Task<QVariant> NuvDialogs::showPageInModal(QWidget *page, ModalSizeType type)
{
    QPointer<Navigator> nav = Navigator::instance();
    if (!nav) {
        // No route will take the page over here, so it is deleted; the caller must not use it
        // after this call.
        delete page;
        co_return QVariant();
    }
    const QVariant result = co_await nav->pushAndWait(modalRoute(page, type));
    co_return result;
}

// The parameters are taken by value because the coroutine is suspended while the dialog is open,
// when a caller's references could be gone. The result is the value of the button clicked, or an
// invalid QVariant when there is no navigator.
QCoro::Task<QVariant> NuvDialogs::showDialog(QString title, QString message, QList<DialogButton> buttons, bool dismissible)
{
    // Nothing to show on once the window is gone (a request that ends while the program closes).
    if (!Navigator::instance())
        co_return QVariant();
    // Shortened before it is used, so the label and the route's text hold the same message.
    message = screenful(message);
    auto *card = new QWidget;
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 24, 24, 18);
    layout->setSpacing(16);

    auto *titleLabel = new QLabel(title, card);
    titleLabel->setObjectName(u"alertTitle"_s);
    QFont f = scaledFont(titleLabel->font(), 1.6);
    f.setBold(true);
    titleLabel->setFont(f);
    titleLabel->setWordWrap(true);
    layout->addWidget(titleLabel);

    if (!message.isEmpty()) {
        auto *messageLabel = new CopyableLabel(message, card);
        messageLabel->setObjectName(u"alertMessage"_s);
        messageLabel->setWordWrap(true);
        // Keeps markup in a service's answer as literal characters instead of rendering it.
        messageLabel->setTextFormat(Qt::PlainText);
        messageLabel->setCursor(Qt::PointingHandCursor);
        messageLabel->setStyleSheet(u"color: rgba(26, 28, 30, 204);"_s);
        layout->addWidget(messageLabel);
    }

    auto *route = new Route(Route::Kind::Dialog, card);
    route->setTitle(title);
    route->setText(message);
    route->setBarrierDismissible(dismissible);
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (const DialogButton &button : std::as_const(buttons)) {
        QPushButton *b = button.filled ? filledButton(button.caption, card) : textButton(button.caption, card);
        b->setDefault(button.filled);
        const QVariant value = button.value;
        // The route is the connection's context, so the handler goes with it. The value is held by
        // copy and does not depend on the button list.
        QObject::connect(b, &QPushButton::clicked, route, [route, value] { route->pop(value); });
        row->addWidget(b);
    }
    layout->addLayout(row);

    const QVariant result = co_await Navigator::instance()->pushAndWait(route);
    co_return result;
}

// An invalid result turns into false, so a confirmation that could not be shown counts as a
// refusal. The dialog is not dismissible: the user has to pick a button.
QCoro::Task<bool> NuvDialogs::showAlert(QString title, QString message, bool isConfirm)
{
    QList<DialogButton> buttons;
    if (isConfirm)
        buttons << DialogButton{u"Hayır"_s, false, false};
    buttons << DialogButton{isConfirm ? u"Evet"_s : u"Tamam"_s, true, true};
    const QVariant result = co_await showDialog(title, message, buttons, false);
    co_return result.toBool();
}

QCoro::Task<void> NuvDialogs::showSnackBar(QString title, QString message, std::optional<QColor> color, int duration)
{
    SnackBar *bar = SnackBar::show(title, message, color.value_or(blue), duration);
    // The last argument covers a bar that is missing or has closed already; waiting for its signal
    // would never end.
    co_await SignalOnce<SnackBar, void>(bar, &SnackBar::closed, !bar || bar->isClosed());
}

// Without a text the configured panoAdres is copied. The clipboard is set before the first wait,
// so callers that do not await this still get the copy.
QCoro::Task<void> NuvDialogs::showCopyClipboard(std::optional<QString> text)
{
    platform::clipboard().setText(text.value_or(InstallationSettings::get().panoAdres));
    co_await showSnackBar(u"Pano"_s, u"Panoya Kopyalandı."_s);
}

// The push waits for the event loop, so the token is returned before a route exists. If
// closeLoading runs first, the timer finds closed set and pushes nothing.
LoadingToken NuvDialogs::showLoading()
{
    LoadingToken token(new LoadingHandle);
    QTimer::singleShot(0, [token] {
        Navigator *nav = Navigator::instance();
        if (token->closed || !nav)
            return;
        auto *route = new Route(Route::Kind::Overlay, new RotateLogo);
        route->setObjectName(u"loadingOverlay"_s);
        // Most answers come sooner: the overlay is drawn only for a wait that can be seen.
        route->setShowDelay(kLoadingShowDelayMs);
        token->route = nav->push(route);
    });
    return token;
}

void NuvDialogs::closeLoading(const LoadingToken &token)
{
    if (!token)
        return;
    // Set even when no route exists yet: this flag is what stops a push still pending in
    // showLoading.
    token->closed = true;
    if (token->route && Navigator::instance())
        Navigator::instance()->pop(token->route);
}

void NuvDialogs::closeDialog()
{
    if (Navigator *nav = Navigator::instance())
        nav->popTop();
}

// Both the "Seç" button and activating a day in the calendar pop the route with that day at 00:00;
// "İptal" pops it without a value, which ends as nullopt.
QCoro::Task<std::optional<QDateTime>> NuvDialogs::tarihSec(QDateTime initial, QDate first, QDate last)
{
    QPointer<Navigator> nav = Navigator::instance();
    if (!nav)
        co_return std::nullopt;
    auto *card = new QWidget;
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 16, 16, 12);
    auto *help = new QLabel(u"Tarih Seç"_s, card);
    layout->addWidget(help);
    auto *calendar = new QCalendarWidget(card);
    calendar->setObjectName(u"datePicker"_s);
    calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    calendar->setFirstDayOfWeek(Qt::Monday);
    // The range is set before the selection, which has to lie inside it.
    calendar->setMinimumDate(first);
    calendar->setMaximumDate(last);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // An invalid initial date opens the calendar on today, by the platform's clock.
    calendar->setSelectedDate(initial.isValid() ? initial.date() : platform::clock().now().date());
    layout->addWidget(calendar);

    auto *route = new Route(Route::Kind::Dialog, card);
    route->setTitle(u"Tarih Seç"_s);
    route->setBarrierDismissible(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = textButton(u"İptal"_s, card);
    auto *choose = filledButton(u"Seç"_s, card);
    QObject::connect(cancel, &QPushButton::clicked, route, [route] { route->pop(); });
    QObject::connect(choose, &QPushButton::clicked, route,
                     [route, calendar] { route->pop(QDateTime(calendar->selectedDate(), QTime(0, 0))); });
    QObject::connect(calendar, &QCalendarWidget::activated, route,
                     [route](QDate date) { route->pop(QDateTime(date, QTime(0, 0))); });
    buttons->addWidget(cancel);
    buttons->addWidget(choose);
    layout->addLayout(buttons);

    const QVariant result = co_await nav->pushAndWait(route);
    // Convertibility alone is not enough, since a value may convert to an invalid date; both tests
    // must hold.
    if (result.canConvert<QDateTime>() && result.toDateTime().isValid())
        co_return result.toDateTime();
    co_return std::nullopt;
}

// Cancelling does not give initialDate back, and the caller cannot tell it from a choice by the
// type; only a chosen day is sure to carry the time 00:00.
QCoro::Task<QDateTime> NuvDialogs::showDateDialog(QDateTime initialDate)
{
    const std::optional<QDateTime> chosen = co_await tarihSec(initialDate, QDate(1970, 1, 1), QDate(2100, 1, 1));
    co_return chosen.value_or(platform::clock().now());
}
