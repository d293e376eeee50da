#pragma once

// PageScaffold: the frame every page stands in. A title bar (back or close, the title, trailing
// actions), the content (a centred scrolling column of a maximum width for forms, or a plain
// column that fills for lists), the floating button or menu over the bottom right corner, and the
// page background. Every list of the page that a floating control stands over (a scroll area with a
// content widget, the grid) keeps room after its last row, so that scrolled to its end it shows that
// row clear of the control and its shadow.
//
//   auto *page = new PageScaffold({.bar = {.style = ScaffoldBar::Style::surface, .title = u"Depo Ekle"_s}});
//   page->column()->addWidget(...);
//   page->addBarAction(u"silButonu"_s, u"delete"_s, u"Sil"_s, Theme::Role::danger, [=] { ... });
//   page->floatingButton(u"kaydetButonu"_s, u"save"_s, u"Kaydet"_s, [=] { ... });
//
// Object names: the bar "baslikCubugu", its title "sayfaBasligi", the leading button "kapat" (close)
// or "geriButonu" (back), the scrolling column's widget "sayfaIcerik".

#include "library/components/drag.scrolling.h"
#include "library/components/page/theme.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractScrollArea;
class QLabel;
class QHBoxLayout;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class YuzenButon;
class YuzenMenu;

struct ScaffoldBar {
    enum class Style {
        none, // no bar
        surface, // white, dark title in the middle (editors)
        accent, // the accent colour, white title after the leading button (pushed pages)
        compact, // a slim bar without a title, its close button at the end (pickers)
        plain, // no fill of its own (the page's background), dark title after the leading button
    };
    enum class Leading { none, close, back };
    enum class TitleAlign { byStyle, start, centre }; // byStyle: centred on a surface bar only
    Style style = Style::none;
    QString title {};
    Leading leading = Leading::close;
    // The title's type: large is the 20 px medium title of the full-window pages' own bars.
    enum class TitleType { pageTitle, large };
    TitleType titleType = TitleType::pageTitle;
    // A centred title stays in the middle of the bar whatever stands at either end.
    TitleAlign titleAlign = TitleAlign::byStyle;
    // The bar row's margins; none: the style's own.
    std::optional<QMargins> padding {};
};

struct ScaffoldSpec {
    ScaffoldBar bar {};
    bool scroll = true; // a centred scrolling column; false: a plain column that fills the page
    int maxWidth = Theme::formMaxWidth;
    QMargins margins { 16, 12, 16, 12 };
    bool loadingView = false; // a spinner stands in the content until setLoading(false)
    Theme::Role background = Theme::Role::page;
};

// An icon button of a title bar: no fill of its own (the bar's shows through), a hover shade, the icon in a role.
QToolButton *barButton(const QString &objectName, const QString &icon, const QString &toolTip, Theme::Role role);

// A frameless scrolling column over the page's own background (the scroll area, its viewport and
// the column's widget "kaydirmaIci" are clear), for a scrolling part of a page such as a tab;
// column is set to the column's layout. Made under its parent, so that the column's widgets can be
// made in place (a subtree with style sheets is polished again each time it moves to a new parent).
// It scrolls by dragging in the given mode (list for a column of tiles).
QScrollArea *clearScrollColumn(QVBoxLayout **column, QWidget *parent = nullptr, DragScrolling::Mode mode = DragScrolling::Mode::form);
// The same over a content widget of the page's own (it is named "kaydirmaIci").
QScrollArea *clearScrollOver(QWidget *content);

// Keeps a clock label ("HH:mm:ss" in its present font) as wide as its widest time, so that the row
// around it holds still while it ticks.
void holdClockWidth(QLabel *clock);

// A scroll area that asks for the whole size of its content, wherever it stands in a row or column: it
// scrolls only when given less (Qt's own asks for at most 36 × 24 font heights, so a strip of many
// chips beside widgets that stretch was cut at about 600 pixels at any window size).
//
//   auto *serit = new WholeScrollArea;
//   serit->setWidgetResizable(true);
//   row->addWidget(serit); // as wide as its chips while the row has room
class WholeScrollArea : public QScrollArea {
    Q_OBJECT
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override;
};

class PageScaffold : public QWidget {
    Q_OBJECT
public:
    explicit PageScaffold(ScaffoldSpec spec = {}, QWidget *parent = nullptr);
    ~PageScaffold() override;

    // Where the page's content goes.
    QVBoxLayout *column() const { return m_column; }
    QScrollArea *scrollArea() const { return m_scroll; }

    QWidget *bar() const { return m_bar; }
    // A widget of the page's own at the end of the bar's row (before its actions' spacer).
    void addBarWidget(QWidget *widget);
    // A widget under the bar's row, inside the bar (e.g. the tabs of an editor).
    void addBarRow(QWidget *widget);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    // A trailing icon button of the bar.
    QToolButton *addBarAction(const QString &objectName, const QString &icon, const QString &toolTip, Theme::Role role,
        std::function<void()> onClick);

    // The floating button (an empty text makes the round one), or the floating menu (one per page).
    YuzenButon *floatingButton(
        const QString &objectName, const QString &icon, const QString &text, std::function<void()> onClick,
        const QString &toolTip = {});
    YuzenMenu *floatingMenu(const QString &objectName = QStringLiteral("yuzenMenu"));

    bool loading() const { return m_loading; }
    void setLoading(bool on);
    // With the loading view: the load failed. The failure with its text ("hataMetni") and "Tekrar Dene"
    // ("tekrarDene", which runs retry) stands in the content, and the floating controls hide, until the
    // next setLoading.
    void showLoadFailure(const QString &text, std::function<void()> retry);
    bool loadFailed() const;

    // Pops the route that holds this page, with a result.
    void closePage(const QVariant &result = {});

    // The bar's leading button closes the page through this when set (e.g. to return a result).
    void setOnLeading(std::function<void()> onLeading) { m_onLeading = std::move(onLeading); }

    // The room the page keeps after the last row of a list for its floating controls: below it, or
    // after it for a list that scrolls sideways only; nothing for a list no control stands over.
    static QMargins floatingRoom(const QAbstractScrollArea *list);

protected:
    // The page's lists changed: their room is worked out again on the next turn (it is on its own
    // when the page, a floating control or a list it knows moves, resizes, shows or hides).
    void keepFloatingRoom();

private:
    void buildBar();
    void addToBarEnd(QWidget *widget);
    void balanceBar();

    ScaffoldSpec m_spec;
    QString m_title;
    QWidget *m_bar = nullptr;
    QLabel *m_titleLabel = nullptr;
    QHBoxLayout *m_barRow = nullptr;
    QVBoxLayout *m_barColumn = nullptr;
    QWidget *m_barStart = nullptr; // the leading button's side
    QWidget *m_barEnd = nullptr; // the actions' side
    bool m_centredTitle = false;
    QVBoxLayout *m_column = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_inner = nullptr;
    QStackedWidget *m_views = nullptr;
    QWidget *m_failure = nullptr;
    QLabel *m_failureText = nullptr;
    std::function<void()> m_retry;
    QList<QPointer<QWidget>> m_hiddenFloating; // hidden by the failure
    bool m_loading = false;
    class FloatingRoom;
    FloatingRoom *m_floatingRoom = nullptr;
    std::function<void()> m_onLeading;
};
