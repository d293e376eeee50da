#pragma once

// The fields of the filter drawers of list screens. The builders hold no state: the screen keeps
// its filter values, rebuilds its drawer when they change and learns of the user's choices through
// the callbacks. An integer choice of -1 means all ("Tümü"); a picker field with an empty text
// means nothing chosen; amount bounds are plain texts the screen parses itself.

#include "library/components/icons.h"
#include "library/models/tbl.cari.kart.h"

#include <QAbstractButton>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QToolButton;
class Route;

// The options of a choice field: value and label, in their own order; -1 is never one of them.
using NwSecenekler = QList<QPair<int, QString>>;

// The text behind a drawer field; the screen owns it, so it outlives the drawer's rebuilds.
class NwTextController : public QObject {
    Q_OBJECT
public:
    explicit NwTextController(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    QString text() const { return m_text; }
    void setText(const QString &text);
    void clear() { setText({}); }

Q_SIGNALS:
    void textChanged(const QString &text);

private:
    QString m_text;
};

// The box of a choice or picker field: icon, text and a trailing chevron, or, while something is
// chosen, the text in blue with a close icon that clears.
class NwFiltreKutusu : public QAbstractButton {
    Q_OBJECT
public:
    NwFiltreKutusu(const IconGlyph &icon, const QString &shownText, bool chosen, std::function<void()> onTap,
        std::function<void()> onClear, QWidget *parent = nullptr);

    QString shownText() const { return m_text; }
    bool isChosen() const { return m_chosen; }
    // The close icon; nothing while nothing is chosen.
    QToolButton *clearButton() const { return m_clear; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    IconGlyph m_icon;
    QString m_text;
    bool m_chosen;
    QToolButton *m_clear = nullptr;
};

// One entry of the option sheet.
class NwSecenekSatiri : public QAbstractButton {
    Q_OBJECT
public:
    NwSecenekSatiri(int value, const QString &label, bool marked, QWidget *parent = nullptr);
    int value() const { return m_value; }
    bool isMarked() const { return m_marked; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_value;
    bool m_marked;
};

class NwFiltreAlanlari {
public:
    // The section title row: a small grey icon and the bold text.
    static QWidget *baslik(const IconGlyph &icon, const QString &text);
    // The choice field; a tap opens the option sheet titled `hint`.
    static NwFiltreKutusu *dropdown(const QString &hint, QWidget *context, int value, const IconGlyph &icon,
        std::function<void(int)> onChanged, const NwSecenekler &options);
    // The picker field: the text when not empty, else the placeholder.
    static NwFiltreKutusu *secici(const QString &placeholder, const IconGlyph &icon, std::function<void()> onTap,
        std::function<void()> onClear, const QString &text);
    static NwFiltreKutusu *cariSecici(std::function<void()> onTap, std::function<void()> onClear, const QString &text);
    // The account list as a picker of one account; nothing when closed without a choice.
    // (The typed opener of the account picker.)
    static QCoro::Task<std::optional<TblCariKart>> cariSec();
    // "Min" on the left bound to `min`, "Maks" on the right bound to `maks`.
    static QWidget *tutarAraligi(NwTextController *maks, NwTextController *min);
    // A one-line dense text field bound to the controller.
    static QWidget *metinAlani(NwTextController *controller, const QString &hint);

    // The option sheet: "Tümü" (-1) first, then the options; answers the tapped value, or nothing.
    static QCoro::Task<std::optional<int>> seciciSheet(QString title, NwSecenekler options, int value);
    static Route *seciciSheetRoute(const QString &title, const NwSecenekler &options, int value);

    // The text a choice field shows for a value.
    static QString secimMetni(int value, const NwSecenekler &options);
};
