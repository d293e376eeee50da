#pragma once

// The program's look in one place: colour roles, the type scale, metrics (bar heights, radii, the
// width thresholds) and the application style sheet, whose rules are chosen by widget properties.
// Pages set roles and properties; they never name a colour or write a style sheet.
//
//   Theme::setTextRole(label, Theme::Role::muted);
//   Theme::setType(label, Theme::Type::section);
//   Theme::setButtonStyle(button, Theme::Button::outlined);
//   painter.setPen(Theme::color(Theme::Role::accent));     // custom painting reads roles too

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

class QAbstractButton;
class QApplication;
class QWidget;

namespace Theme {

enum class Role {
    accent, // the seed colour, 0xFF1565C0
    onAccent, // text and icons on the accent
    accentTint, // a light accent background
    page, // the background of a page
    surface, // cards, bars, drawers
    text, // body text
    strongText, // titles
    muted, // secondary text
    hint, // placeholders, idle icons
    border, // outlines and dividers
    danger,
    dangerTint,
    onDangerTint,
    success,
    successTint,
    onSuccessTint,
    warning,
    // Hues of row actions and menus.
    green,
    orange,
    teal,
    purple,
    lightBlue,
    brown,
    blueGrey,
    violet,
    grey,
    blue,
    red,
    deepOrange,
    amber,
    cyan,
    deepPurple,
    magenta,
    lightGreen,
    indigo,
    slate,
    yellow, // 0xFFFBC02D
    blueGreyDark, // 0xFF455A64
    // Chrome of the shell: the dim layer behind a drawer, tab chips, thin scroll bars, dark tooltips.
    scrim,
    chip,
    onChip,
    scrollHandle,
    inverseSurface,
};

QColor color(Role role);

enum class Type {
    pageTitle, // 18, semibold: title bars
    heading, // 16, bold
    section, // 13, bold: section titles of a form
    body, // 13
    bodyStrong, // 13, semibold
    label, // 12, semibold
    caption, // 11
};

QFont font(Type type);

// --- metrics ---
inline constexpr int barHeight = 56; // a page's title bar
inline constexpr int compactBarHeight = 44; // the bar of a picker
inline constexpr int radius = 8;
inline constexpr int cardRadius = 12;
inline constexpr int formMaxWidth = 760; // the scrolling column of a form
inline constexpr int spacing = 10;
inline constexpr int floatingRoom = 88; // room below a scrolling column for the floating button
inline constexpr int mobileWidth = 700; // below: cards instead of the grid
inline constexpr int wideWidth = 1200; // from here: the side menu and the tab strip

// --- applying roles ---
// Text colour (labels, buttons, inputs) from a role; the property "textRole" names it.
void setTextRole(QWidget *widget, Role role);
// A background filled with a role's colour; the property "surface" names it.
void setBackground(QWidget *widget, Role role);
void setType(QWidget *widget, Type type);
// A rounded panel tinted with a role: the colour at `fill` over white, a border at `border`
// (the widget's object name selects it in its own style sheet).
void setTint(QWidget *widget, Role role, qreal fill = 0.08, qreal border = 0.3);
// A card: a rounded panel in a role (surface by default) with a light border, or none.
void setCard(QWidget *widget, int radius = cardRadius, Role background = Role::surface, bool border = true);
// A tinted rounded panel in any colour (a kind colour a library table gives).
void setTint(QWidget *widget, const QColor &colour, qreal fill, int corner = Theme::radius);
// The same colour with an alpha (tints, painted selections).
QColor color(Role role, qreal alpha);

// solid: the accent fill with small corners; muted: grey; chip: a checkable pill, accent while
// checked; box: a white outlined box (date boxes).
enum class Button { filled, outlined, flat, danger, solid, muted, chip, box };
// The property "button" that the style sheet styles.
void setButtonStyle(QAbstractButton *button, Button style);

// A white outlined one-line field.
void setFieldStyle(QWidget *field);
// A thin horizontal scroll bar without arrows (a strip of tabs).
void setThinScrollBar(QWidget *scrollBar);

// An icon of the Material font in a role's colour.
QIcon icon(const QString &name, Role role, int size = 24);

// The application style sheet: the rules chosen by the properties above.
QString styleSheet();
// Palette, style and style sheet of the application.
void apply(QApplication &app);

} // namespace Theme
