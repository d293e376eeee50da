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
    // Shades of the accent and the neutrals: a hovered accent button, text on an accent tint and the
    // deep end of an accent gradient, its bright end, a disabled accent button.
    accentHover,
    accentDeep,
    accentBright,
    accentFaded,
    error, // the error line under a field
    divider, // hairlines inside cards
    disabled, // a disabled button
    disabledFill, // a disabled filled button, an idle picture
    canvas, // the background of the dashboard and of the import page
    ink, // headings on the import page
    inkSoft,
    track, // the empty part of a progress bar
    outline, // the border of a card on a canvas
    orangeBright,
    // The sign-in screen: the page under its picture, the stops of its gradients and their glows,
    // its contact buttons and its input fields.
    night,
    nightBlue,
    nightDeep,
    nightViolet,
    navy,
    plum,
    glowViolet,
    glowBlue,
    whatsapp,
    lavender,
    fieldFill,
    fieldBorder,
    // Series of charts and rankings beyond the hues above.
    pink,
    olive,
    deepBrown,
    // Reports: the grey of an unknown cheque state or ageing group, the amber of an efficiency
    // between 70 and 90, the tint of a row whose stock total is below zero.
    lilacGrey, // 0xFF9B99B8
    gold, // 0xFFF9A825
    negativeRow, // 0xFFFEE2E2
    // Restaurant reports: the page behind them and the badges of the first three ranks.
    reportPage, // 0xFFF7F8FC
    rankGold, // 0xFFF59E0B
    rankSilver, // 0xFF94A3B8
    rankBronze, // 0xFFB45309
    billTotal, // 0xFF4F46E5: the net total of a restaurant bill's card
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
// The colour at an alpha laid over another, as one opaque colour (a tint painted where nothing shows through).
QColor over(Role role, qreal alpha, Role under = Role::surface);
// The colour of a chart series or a ranked row by its position (ten colours, then again).
QColor series(int index);
// Text colour from a role at an alpha (text over a gradient or a picture).
void setTextRole(QWidget *widget, Role role, qreal alpha);
// Text colour from a colour the page computes from roles or a record's kind.
void setTextColor(QWidget *widget, const QColor &colour);

// A panel drawn by the style sheet: a fill, rounded corners, a border on some edges; for buttons also
// the fill under the mouse and while disabled, and the text colour. Colours come from roles.
//   Theme::setPanel(box, {.fill = Theme::color(Theme::Role::accent, 0.12), .radius = 18});
struct Panel {
    QColor fill; // invalid: none
    int radius = 0;
    QColor border; // invalid: no border
    qreal borderWidth = 1;
    Qt::Edges edges = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge; // edges of the border
    QColor hoverFill;
    QColor disabledFill;
    QColor disabledBorder;
    QColor text;
    QString padding; // as the style sheet writes it: "2px 8px"
};
// The widget's object name selects the rule (the class name when it has none or one with spaces), so children keep
// their own look.
void setPanel(QWidget *widget, const Panel &panel);
// A filled accent button with white text: corners of `radius`, a lighter fill under the mouse when
// `hover`, and the fill of `disabled` while disabled.
void setSolidButton(QAbstractButton *button, int radius, bool hover = false, Role disabled = Role::accent);
// A thin progress bar: an accent chunk on a light track, rounded (the property "bar").
void setThinProgress(QWidget *progressBar);
// A divider line (a QFrame::HLine) in a role's colour.
void setLineRole(QWidget *line, Role role);
// A frameless scroll area over a painted or filled background: it, its viewport and its column
// (named "kaydirmaIci") are transparent.
void setClearScroll(QWidget *scrollArea);

// solid: the accent fill with small corners; muted: grey; chip: a checkable pill, accent while
// checked; box: a white outlined box (date boxes).
enum class Button { filled, outlined, flat, danger, solid, muted, chip, box };
// The property "button" that the style sheet styles.
void setButtonStyle(QAbstractButton *button, Button style);

// A white outlined one-line field.
void setFieldStyle(QWidget *field);
// A white field with round corners of 10 and an accent border while focused (password fields).
void setRoundedField(QWidget *field);
// A white tab bar whose tabs are underlined in the accent while selected.
void setUnderlineTabs(QWidget *tabBar);
// A thin horizontal scroll bar without arrows (a strip of tabs).
void setThinScrollBar(QWidget *scrollBar);

// An icon of the Material font in a role's colour.
QIcon icon(const QString &name, Role role, int size = 24);

// The application style sheet: the rules chosen by the properties above.
QString styleSheet();
// Palette, style and style sheet of the application.
void apply(QApplication &app);

} // namespace Theme
