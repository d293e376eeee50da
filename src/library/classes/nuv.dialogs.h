#pragma once

#include <QColor>
#include <QDateTime>
#include <QMargins>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QVariant>

#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;
class Route;

enum class ModalSizeType { small, full, big, long_ };

// An overlay asked for with showLoading; closeLoading closes exactly this one.
struct LoadingHandle;
using LoadingToken = QSharedPointer<LoadingHandle>;

// A button of a dialog: its caption, the value it closes the dialog with, and whether it is the filled one.
struct DialogButton {
    DialogButton(QString caption, QVariant value, bool filled = false)
        : caption(std::move(caption)), value(std::move(value)), filled(filled)
    {
    }
    QString caption;
    QVariant value;
    bool filled = false;
};

// Every modal thing of the program: modal pages, alerts, snack bars, the loading overlay, the date picker.
class NuvDialogs {
public:
    // Shows the page as a modal page; completes with the value it was popped with.
    static QCoro::Task<QVariant> showPageInModal(QWidget *page, ModalSizeType modalSizeType = ModalSizeType::big);
    // The route showPageInModal would push (tests and callers that need the route itself).
    static Route *modalRoute(QWidget *page, ModalSizeType modalSizeType = ModalSizeType::big);
    // true for "Evet"/"Tamam", false for "Hayır".
    static QCoro::Task<bool> showAlert(QString title, QString message, bool isConfirm = false);
    // A dialog with a title, a message and buttons; tapping outside closes it with nothing when dismissible.
    static QCoro::Task<QVariant> showDialog(QString title, QString message, QList<DialogButton> buttons, bool dismissible);
    // Replaces the snack bar on screen; completes when it has closed. A duration of kUntilClosed keeps
    // it, its message whole, until it is closed or replaced: for what the user must act on.
    static QCoro::Task<void> showSnackBar(QString title, QString message, std::optional<QColor> color = std::nullopt,
                                          int duration = 1000);
    static constexpr int kUntilClosed = -1;
    static QCoro::Task<void> showCopyClipboard(std::optional<QString> text = std::nullopt);
    // Pushes the loading overlay on the next turn of the event loop; it holds the input back at once and
    // is drawn once kLoadingShowDelayMs have passed without its closing.
    static LoadingToken showLoading();
    static constexpr int kLoadingShowDelayMs = 300;
    // Closes the overlay of this token (or cancels it when it is not shown yet), never another route.
    static void closeLoading(const LoadingToken &token);
    // Pops whatever route is on top.
    static void closeDialog();
    // The calendar date picker ("Tarih Seç", "İptal", "Seç"; Turkish) with days from first to last:
    // the chosen day at 00:00, or nothing when cancelled or dismissed.
    static QCoro::Task<std::optional<QDateTime>> tarihSec(QDateTime initial, QDate first, QDate last);
    // The picker from 1970 to 2100: the chosen date, or the current date and time when cancelled.
    static QCoro::Task<QDateTime> showDateDialog(QDateTime initialDate);

    // The margins of a modal page of this size class in a window of this size; none when it fills the window.
    static QMargins modalInsets(const QSize &window, ModalSizeType modalSizeType);

    static const QColor blue;   // 0xFF1565C0
    static const QColor red;    // failures
    static const QColor orange; // warnings
    static const QColor green;  // success
};
