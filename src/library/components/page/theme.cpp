/*
 * Turns colour roles, the type scale and button kinds into what Qt draws with: palettes, fonts,
 * dynamic properties and style sheets. Widgets are dressed in three ways. The text and background
 * setters change the widget's palette, the panel, tint and card setters write a sheet on the
 * widget itself, and the button, field, tab, progress and scroll bar setters mark a property that
 * the application sheet selects on. That last group gets its look from the sheet that apply()
 * installs. No state is kept between calls, and the setters dereference the widget they are given
 * without a null check.
 */
#include "library/components/page/theme.h"

#include "library/components/icons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Theme {

// The one table from role to colour; the other functions here reach a role's colour through it.
// The switch has no default, so a compiler that checks enum switches can point out a role added
// without a case. Some roles share a value, for example warning and orange, or inkSoft and
// blueGreyDark, so a colour can't be mapped back to one role.
QColor color(Role role)
{
    switch (role) {
    case Role::accent:
        return QColor(0x15, 0x65, 0xC0);
    case Role::onAccent:
        return QColor(Qt::white);
    case Role::accentTint:
        return QColor(0xE3, 0xF2, 0xFD);
    case Role::page:
        return QColor(0xF5, 0xF6, 0xFA);
    case Role::surface:
        return QColor(Qt::white);
    case Role::text:
        return QColor(0x21, 0x21, 0x21);
    case Role::strongText:
        return QColor(0x1C, 0x1B, 0x1F);
    case Role::muted:
        return QColor(0x75, 0x75, 0x75);
    case Role::hint:
        return QColor(0x9E, 0x9E, 0x9E);
    case Role::border:
        return QColor(0xE0, 0xE0, 0xE0);
    case Role::danger:
        return QColor(0xD3, 0x2F, 0x2F);
    case Role::dangerTint:
        return QColor(0xFF, 0xEB, 0xEE);
    case Role::onDangerTint:
        return QColor(0xB7, 0x1C, 0x1C);
    case Role::success:
        return QColor(0x38, 0x8E, 0x3C);
    case Role::successTint:
        return QColor(0xE8, 0xF5, 0xE9);
    case Role::onSuccessTint:
        return QColor(0x1B, 0x5E, 0x20);
    case Role::warning:
        return QColor(0xEF, 0x6C, 0x00);
    case Role::green:
        return QColor(0x2E, 0x7D, 0x32);
    case Role::orange:
        return QColor(0xEF, 0x6C, 0x00);
    case Role::teal:
        return QColor(0x00, 0x89, 0x7B);
    case Role::purple:
        return QColor(0x8E, 0x24, 0xAA);
    case Role::lightBlue:
        return QColor(0x03, 0x9B, 0xE5);
    case Role::brown:
        return QColor(0x6D, 0x4C, 0x41);
    case Role::blueGrey:
        return QColor(0x54, 0x6E, 0x7A);
    case Role::violet:
        return QColor(0x5E, 0x35, 0xB1);
    case Role::grey:
        return QColor(0x42, 0x42, 0x42);
    case Role::blue:
        return QColor(0x19, 0x76, 0xD2);
    case Role::red:
        return QColor(0xC6, 0x28, 0x28);
    case Role::deepOrange:
        return QColor(0xE6, 0x4A, 0x19);
    case Role::amber:
        return QColor(0xF5, 0x7F, 0x17);
    case Role::cyan:
        return QColor(0x00, 0x83, 0x8F);
    case Role::deepPurple:
        return QColor(0x45, 0x27, 0xA0);
    case Role::magenta:
        return QColor(0x7B, 0x1F, 0xA2);
    case Role::lightGreen:
        return QColor(0x55, 0x8B, 0x2F);
    case Role::indigo:
        return QColor(0x6A, 0x1B, 0x9A);
    case Role::slate:
        return QColor(0x64, 0x74, 0x8B);
    case Role::yellow:
        return QColor(0xFB, 0xC0, 0x2D);
    case Role::blueGreyDark:
        return QColor(0x45, 0x5A, 0x64);
    case Role::scrim:
        return QColor(Qt::black);
    case Role::chip:
        return QColor(0xE9, 0xEC, 0xF1);
    case Role::onChip:
        return QColor(0x6B, 0x72, 0x80);
    case Role::scrollHandle:
        return QColor(0xC9, 0xCE, 0xD8);
    case Role::inverseSurface:
        return QColor(0x37, 0x47, 0x4F);
    case Role::accentHover:
        return QColor(0x1E, 0x74, 0xD6);
    case Role::accentDeep:
        return QColor(0x0D, 0x47, 0xA1);
    case Role::accentBright:
        return QColor(0x42, 0xA5, 0xF5);
    case Role::accentFaded:
        return QColor(0x5C, 0x8F, 0xD0);
    case Role::error:
        return QColor(0xB3, 0x26, 0x1E);
    case Role::divider:
        return QColor(0xEE, 0xEE, 0xEE);
    case Role::disabled:
        return QColor(0xBD, 0xBD, 0xBD);
    case Role::disabledFill:
        return QColor(0xB0, 0xBE, 0xC5);
    case Role::canvas:
        return QColor(0xF4, 0xF6, 0xFA);
    case Role::ink:
        return QColor(0x26, 0x32, 0x38);
    case Role::inkSoft:
        return QColor(0x45, 0x5A, 0x64);
    case Role::track:
        return QColor(0xE3, 0xEA, 0xF5);
    case Role::outline:
        return QColor(0xE3, 0xE8, 0xEF);
    case Role::orangeBright:
        return QColor(0xF5, 0x7C, 0x00);
    case Role::night:
        return QColor(0x0B, 0x0D, 0x17);
    case Role::nightBlue:
        return QColor(0x0B, 0x12, 0x2E);
    case Role::nightDeep:
        return QColor(0x05, 0x08, 0x16);
    case Role::nightViolet:
        return QColor(0x24, 0x12, 0x4A);
    case Role::navy:
        return QColor(0x0D, 0x1B, 0x4C);
    case Role::plum:
        return QColor(0x3A, 0x1C, 0x71);
    case Role::glowViolet:
        return QColor(0x7C, 0x4D, 0xFF);
    case Role::glowBlue:
        return QColor(0x42, 0x8C, 0xFF);
    case Role::whatsapp:
        return QColor(0x25, 0xA2, 0x4F);
    case Role::lavender:
        return QColor(0x7E, 0x57, 0xC2);
    case Role::fieldFill:
        return QColor(0xF6, 0xF7, 0xFB);
    case Role::fieldBorder:
        return QColor(0xE3, 0xE5, 0xEC);
    case Role::pink:
        return QColor(0xAD, 0x14, 0x57);
    case Role::olive:
        return QColor(0x9E, 0x9D, 0x24);
    case Role::deepBrown:
        return QColor(0x5D, 0x40, 0x37);
    case Role::lilacGrey:
        return QColor(0x9B, 0x99, 0xB8);
    case Role::gold:
        return QColor(0xF9, 0xA8, 0x25);
    case Role::negativeRow:
        return QColor(0xFE, 0xE2, 0xE2);
    case Role::reportPage:
        return QColor(0xF7, 0xF8, 0xFC);
    case Role::rankGold:
        return QColor(0xF5, 0x9E, 0x0B);
    case Role::rankSilver:
        return QColor(0x94, 0xA3, 0xB8);
    case Role::rankBronze:
        return QColor(0xB4, 0x53, 0x09);
    case Role::billTotal:
        return QColor(0x4F, 0x46, 0xE5);
    }
    // Reached only by a value outside the cases, such as an integer cast to Role. Black keeps the
    // result a valid colour, which matters because setPanel reads an invalid one as "leave this
    // out".
    return QColor(Qt::black);
}

// Sizes and weights of the type scale, all built through appFont. Entries given no weight take
// appFont's default.
QFont font(Type type)
{
    switch (type) {
    case Type::pageTitle:
        return appFont(18, QFont::DemiBold);
    case Type::heading:
        return appFont(16, QFont::Bold);
    case Type::section:
        return appFont(13, QFont::Bold);
    case Type::body:
        return appFont(13);
    case Type::bodyStrong:
        return appFont(13, QFont::DemiBold);
    case Type::label:
        return appFont(12, QFont::DemiBold);
    case Type::caption:
        return appFont(11);
    }
    // A value outside the enum gets the same font as body.
    return appFont(13);
}

namespace {

// The name that the setters store in the "textRole", "surface" and "tint" properties. Only the
// roles listed here have a name of their own; the rest, such as grey or teal, share "hue", so the
// property can't tell those apart. The application sheet below doesn't select on these three
// properties, so they change no colours through it.
const char *roleName(Role role)
{
    switch (role) {
    case Role::accent:
        return "accent";
    case Role::onAccent:
        return "onAccent";
    case Role::accentTint:
        return "accentTint";
    case Role::page:
        return "page";
    case Role::surface:
        return "surface";
    case Role::text:
        return "text";
    case Role::strongText:
        return "strongText";
    case Role::muted:
        return "muted";
    case Role::hint:
        return "hint";
    case Role::border:
        return "border";
    case Role::danger:
        return "danger";
    case Role::dangerTint:
        return "dangerTint";
    case Role::onDangerTint:
        return "onDangerTint";
    case Role::success:
        return "success";
    case Role::successTint:
        return "successTint";
    case Role::onSuccessTint:
        return "onSuccessTint";
    case Role::warning:
        return "warning";
    default:
        return "hue";
    }
}

// A widget's own sheet, set only when it changes: setting even the same sheet restyles the widget
// and its children and lays them out again.
void setSheet(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

// Qt matches property selectors such as [button="chip"] when a widget is polished, and changing a
// dynamic property doesn't trigger that by itself. Dropping the old polish and polishing again
// makes the sheet's rules match the new value. Call it after setProperty, since the other way
// round the widget would keep its former look.
void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

// Works through the palette, so a "color" rule in a style sheet that matches the widget wins over
// it.
void setTextRole(QWidget *widget, Role role)
{
    QPalette pal = widget->palette();
    const QColor c = color(role);
    // Labels draw with WindowText, inputs with Text and buttons with ButtonText, so setting all
    // three lets one call serve each kind of widget.
    for (QPalette::ColorRole r : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        pal.setColor(r, c);
    widget->setPalette(pal);
    widget->setProperty("textRole", QString::fromLatin1(roleName(role)));
}

void setBackground(QWidget *widget, Role role)
{
    // A child widget normally lets its parent show through. Without this flag the Window colour
    // set below would not be painted on a plain widget.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color(role));
    widget->setPalette(pal);
    widget->setProperty("surface", QString::fromLatin1(roleName(role)));
}

// The alpha runs from 0 (clear) to 1 (opaque) and replaces the role's own, which is opaque for
// each role in the table.
QColor color(Role role, qreal alpha)
{
    QColor c = color(role);
    c.setAlphaF(alpha);
    return c;
}

// Mixes each channel as under + alpha * (role - under), so alpha 0 gives the lower colour and 1
// the role itself. The accent at 0.08 over white: red 255 + 0.08 * (21 - 255) = 236, green 243,
// blue 250, about #ECF3FA. The result is opaque, so it looks the same whatever lies behind it.
QColor over(Role role, qreal alpha, Role under)
{
    const QColor c = color(role), u = color(under);
    const auto mix = [alpha](qreal top, qreal bottom) { return bottom + alpha * (top - bottom); };
    return QColor::fromRgbF(mix(c.redF(), u.redF()), mix(c.greenF(), u.greenF()), mix(c.blueF(), u.blueF()));
}

QColor series(int index)
{
    static const Role roles[10] = { Role::accent, Role::green, Role::orange, Role::indigo, Role::red,
        Role::cyan, Role::pink, Role::inkSoft, Role::olive, Role::deepBrown };
    // In C++ the remainder of a negative number is negative, so the second step brings it back
    // into 0 to 9. Index 12 gives 2, orange; index -1 gives -1, then 9, deepBrown. The literal 10
    // must stay equal to the length of the array.
    return color(roles[((index % 10) + 10) % 10]);
}

// The property records the role alone, not the alpha.
void setTextRole(QWidget *widget, Role role, qreal alpha)
{
    setTextColor(widget, color(role, alpha));
    widget->setProperty("textRole", QString::fromLatin1(roleName(role)));
}

// Leaves the "textRole" property as it was, since a free colour has no role to name; the overload
// with an alpha sets it after calling this.
void setTextColor(QWidget *widget, const QColor &colour)
{
    QPalette pal = widget->palette();
    for (QPalette::ColorRole r : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        pal.setColor(r, colour);
    widget->setPalette(pal);
}

namespace {

// Writes a colour for a style sheet. An opaque one becomes #rrggbb; name() would drop an alpha, so
// the others are written out as rgba. The accent at 0.12 gives rgba(21,101,192,0.1200).
// QString::number uses a decimal point in any locale, which the sheet's syntax needs. Callers
// check isValid() first.
QString css(const QColor &c)
{
    if (c.alpha() == 255)
        return c.name();
    // The style sheet reads an alpha up to 1 as a fraction.
    return u"rgba(%1,%2,%3,%4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(QString::number(c.alphaF(), 'f', 4));
}

// A name a style sheet can select by: ASCII letters, digits and underscores, not first a digit. Checked
// without a regular expression: compiling one took a third of a millisecond of the first screen.
bool plainName(const QString &name)
{
    const auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    // The emptiness test must come first, because front() on an empty string is not allowed. The
    // ranges are plain ASCII, so a name with a Turkish letter, a space or a hyphen is refused.
    return !name.isEmpty() && letter(name.front())
        && std::all_of(name.cbegin(), name.cend(), [&](QChar c) { return letter(c) || (c >= u'0' && c <= u'9'); });
}

// A widget named kart_1 gives "#kart_1"; one named "1 kart" falls back to its class, for example
// ".QFrame". The dot matches exactly that class and not its subclasses, which is narrower than the
// bare class name. The name is read at the moment of the call, so set the object name before
// styling and don't change it afterwards.
QString selectorOf(const QWidget *widget)
{
    if (plainName(widget->objectName()))
        return u"#"_s + widget->objectName();
    return u"."_s + QString::fromLatin1(widget->metaObject()->className());
}

} // namespace

void setPanel(QWidget *widget, const Panel &panel)
{
    QString rule;
    if (panel.fill.isValid())
        rule += u"background:%1;"_s.arg(css(panel.fill));
    if (panel.text.isValid())
        rule += u"color:%1;"_s.arg(css(panel.text));
    if (panel.border.isValid()) {
        const QString line = u"%1px solid %2"_s.arg(panel.borderWidth).arg(css(panel.border));
        // With all four edges the shorthand is enough; the other branch names the sides one by
        // one.
        if (panel.edges == (Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge)) {
            rule += u"border:%1;"_s.arg(line);
        } else {
            // Must come before the sides: the shorthand resets all four edges, so written last it
            // would wipe out the ones just set. For the bottom edge alone the rule reads
            // border:none;border-bottom:1px solid and the colour.
            rule += u"border:none;"_s;
            const std::pair<Qt::Edge, const char *> sides[] = { { Qt::TopEdge, "top" }, { Qt::LeftEdge, "left" },
                { Qt::RightEdge, "right" }, { Qt::BottomEdge, "bottom" } };
            for (const auto &[edge, name] : sides) {
                if (panel.edges & edge)
                    rule += u"border-%1:%2;"_s.arg(QLatin1String(name), line);
            }
        }
    } else {
        // Stated rather than left out, so that a button loses its native frame and takes the flat
        // fill.
        rule += u"border:none;"_s;
    }
    if (panel.radius > 0)
        rule += u"border-radius:%1px;"_s.arg(panel.radius);
    if (!panel.padding.isEmpty())
        rule += u"padding:%1;"_s.arg(panel.padding);
    const QString sel = selectorOf(widget);
    QString sheet = u"%1{%2}"_s.arg(sel, rule);
    if (panel.hoverFill.isValid())
        sheet += u"%1:hover{background:%2;}"_s.arg(sel, css(panel.hoverFill));
    // Comes after the hover rule, so where both states match, the later rule of equal weight wins.
    // The border colour only shows when the base rule draws a border, because this part sets
    // neither width nor style.
    if (panel.disabledFill.isValid() || panel.disabledBorder.isValid()) {
        QString off;
        if (panel.disabledFill.isValid())
            off += u"background:%1;"_s.arg(css(panel.disabledFill));
        if (panel.disabledBorder.isValid())
            off += u"border-color:%1;"_s.arg(css(panel.disabledBorder));
        sheet += u"%1:disabled{%2}"_s.arg(sel, off);
    }
    // A plain QWidget subclass doesn't paint a sheet's background unless this attribute is set;
    // without it the fill and border could be missing.
    widget->setAttribute(Qt::WA_StyledBackground, true);
    setSheet(widget, sheet);
}

void setSolidButton(QAbstractButton *button, int radius, bool hover, Role disabled)
{
    // Designated initializers must follow the order in which Panel declares its fields. Without
    // hover an invalid colour is passed, and setPanel then writes no :hover rule. With the default
    // disabled role, a disabled button keeps the accent fill.
    setPanel(button, { .fill = color(Role::accent), .radius = radius,
                         .hoverFill = hover ? color(Role::accentHover) : QColor(),
                         .disabledFill = color(disabled), .text = color(Role::onAccent) });
    button->setCursor(Qt::PointingHandCursor);
}

void setThinProgress(QWidget *progressBar)
{
    progressBar->setProperty("bar", u"thin"_s);
    repolish(progressBar);
}

// The declaration has no selector, so it applies directly to the widget that holds the sheet. It
// replaces any sheet the line had before.
void setLineRole(QWidget *line, Role role)
{
    line->setStyleSheet(u"color:%1;"_s.arg(color(role).name()));
}

void setClearScroll(QWidget *scrollArea)
{
    // The selectors name the scroll area, Qt's own viewport object and the two content names used
    // by pages, so controls inside keep their backgrounds. A content widget under another object
    // name is not matched and stays as it was.
    scrollArea->setStyleSheet(u"QScrollArea{background:transparent;border:none;}"
                              "QWidget#qt_scrollarea_viewport{background:transparent;}"
                              "QWidget#kaydirmaIci,QWidget#sayfaIcerik{background:transparent;}"_s);
}

// The sheet selects by object name, so the widget needs one that is valid in a selector before
// this call; unlike setPanel there is no fallback to the class.
void setTint(QWidget *widget, Role role, qreal fill, qreal border)
{
    const QColor c = color(role);
    // Alpha is written here on the 0 to 255 scale and cut to a whole number: 0.08 gives 20 and 0.3
    // gives 76.
    auto rgba = [&c](qreal a) { return u"rgba(%1,%2,%3,%4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(int(a * 255)); };
    widget->setAttribute(Qt::WA_StyledBackground, true);
    // Without a border the line is transparent rather than absent, so the content keeps the same
    // place in both cases. The arg() call with several strings fills the places in one pass, so
    // text put in for one place is not searched for the next.
    setSheet(widget, u"#%1{background:%2;border:1px solid %3;border-radius:8px;}"_s.arg(
        widget->objectName(), rgba(fill), border > 0 ? rgba(border) : u"transparent"_s));
    widget->setProperty("tint", QString::fromLatin1(roleName(role)));
}

// Selects by object name as setTint does, with the same need for a name set beforehand. The border
// is written as a literal that equals Role::divider, so a change to that role has to be repeated
// here.
void setCard(QWidget *widget, int radius, Role background, bool border)
{
    widget->setAttribute(Qt::WA_StyledBackground, true);
    setSheet(widget, u"#%1{background:%2;border:%3;border-radius:%4px;}"_s.arg(widget->objectName(),
        color(background).name(), border ? u"1px solid #EEEEEE"_s : u"none"_s, QString::number(radius)));
    widget->setProperty("surface", QString::fromLatin1(roleName(background)));
}

void setTint(QWidget *widget, const QColor &colour, qreal fill, int radius)
{
    QColor c = colour;
    c.setAlphaF(fill);
    widget->setAttribute(Qt::WA_StyledBackground, true);
    // HexArgb puts the alpha first, the order in which Qt reads eight digits: the accent at 0.08
    // becomes #141565c0. A plain name() would lose the alpha and paint the full colour. No "tint"
    // property is set, as there is no role to name.
    setSheet(widget, u"#%1{background:%2;border:none;border-radius:%3px;}"_s.arg(
        widget->objectName(), c.name(QColor::HexArgb), QString::number(radius)));
}

void setType(QWidget *widget, Type type)
{
    // A font size or weight in a matching style sheet rule wins over this font, as with the
    // font-weight of the button rules below.
    widget->setFont(font(type));
}

void setButtonStyle(QAbstractButton *button, Button style)
{
    // Indexed by the enum's value, so the order must be that of Button, and a new kind needs its
    // name at the same position or the lookup picks the wrong entry or runs past the end. The
    // strings must also match the [button="..."] selectors in styleSheet().
    static const char *names[] = { "filled", "outlined", "flat", "danger", "solid", "muted", "chip", "box" };
    button->setProperty("button", QString::fromLatin1(names[int(style)]));
    button->setCursor(Qt::PointingHandCursor);
    // Sets the palette's text colour to go with the kind; filled, danger and solid fall through to
    // onAccent. Where the application sheet gives a "color" for the kind, that one is painted: a
    // muted button shows the sheet's #616161, not the grey role.
    if (style == Button::outlined || style == Button::flat)
        setTextRole(button, Role::accent);
    else if (style == Button::muted || style == Button::chip)
        setTextRole(button, Role::grey);
    else if (style == Button::box)
        setTextRole(button, Role::text);
    else
        setTextRole(button, Role::onAccent);
    // Last, once the property holds its new value, so the sheet's rules are matched against it.
    repolish(button);
}

// Shares the "field" property with setRoundedField, so the later call of the two decides the look.
// The matching rules select QLineEdit, and other kinds of input get nothing from them.
void setFieldStyle(QWidget *field)
{
    field->setProperty("field", u"outlined"_s);
    repolish(field);
}

void setRoundedField(QWidget *field)
{
    field->setProperty("field", u"rounded"_s);
    repolish(field);
}

void setUnderlineTabs(QWidget *tabBar)
{
    tabBar->setProperty("tabs", u"underline"_s);
    repolish(tabBar);
}

// The size and handle rules in the sheet are for horizontal bars only, so a vertical bar keeps its
// usual thickness.
void setThinScrollBar(QWidget *scrollBar)
{
    scrollBar->setProperty("scroll", u"thin"_s);
    repolish(scrollBar);
}

QIcon icon(const QString &name, Role role, int size)
{
    return materialIcon(name, color(role), size);
}

// Places filled in: %1 accent, %2 danger, %3 scroll handle, %4 progress track, %5 muted text.
// Other colours are literals, and some repeat a role: #1E74D6 is accentHover, #B0BEC5 is
// disabledFill and rgba(21, 101, 192, ...) is the accent, so changing such a role means changing
// them here too. For a filled button :disabled stands after :hover so that it wins when both
// match.
QString styleSheet()
{
    const QString accent = color(Role::accent).name();
    const QString danger = color(Role::danger).name();
    return uR"(
QPushButton[filled="true"], QPushButton[button="filled"] {
    background: %1; color: white; border: none; border-radius: 18px; padding: 8px 22px; font-weight: 600;
}
QPushButton[filled="true"]:hover, QPushButton[button="filled"]:hover { background: #1E74D6; }
QPushButton[filled="true"]:disabled, QPushButton[button="filled"]:disabled { background: #B0BEC5; }
QPushButton[flat="true"], QPushButton[button="flat"] { color: %1; border: none; padding: 8px 14px; font-weight: 600; }
QPushButton[flat="true"]:hover, QPushButton[button="flat"]:hover { background: rgba(21, 101, 192, 0.08); border-radius: 18px; }
QPushButton[button="outlined"] {
    border: 1px solid %1; color: %1; background: white; border-radius: 8px; font-weight: 600; padding: 8px 14px;
}
QPushButton[button="outlined"]:checked { background: %1; color: white; }
QPushButton[button="solid"] { background: %1; color: white; border: none; border-radius: 8px; font-weight: 600; }
QPushButton[button="muted"] { background: #EEEEEE; color: #616161; border: none; border-radius: 10px; font-weight: 600; }
QPushButton[button="muted"]:hover { background: #E0E0E0; }
QPushButton[button="chip"] { background: white; border: 1px solid #BDBDBD; border-radius: 14px; padding: 5px 14px; color: #424242; }
QPushButton[button="chip"]:checked { background: %1; border-color: %1; color: white; }
QPushButton[button="box"] { background: white; border: 1px solid #E0E0E0; border-radius: 8px; padding: 6px 12px; color: #212121; }
QPushButton[button="box"]:hover { border-color: %1; }
QLineEdit[decorated="true"], QPlainTextEdit[decorated="true"] {
    background: transparent; border: none; padding: 0; lineedit-password-character: 8226;
}
QLineEdit[field="outlined"] { background: white; border: 1px solid #E0E0E0; border-radius: 8px; padding: 5px 8px; }
QPushButton[button="danger"] { background: %2; color: white; border: none; border-radius: 8px; padding: 8px 14px; font-weight: 600; }
QCheckBox::indicator { width: 16px; height: 16px; border: 1px solid #94A3B8; border-radius: 3px; background: white; }
QCheckBox::indicator:hover { border-color: %1; }
QCheckBox::indicator:checked { background: %1; border-color: %1; image: url(:/assets/images/tick.svg); }
QCheckBox::indicator:disabled { background: #F1F5F9; border-color: #CBD5E1; }
QCheckBox::indicator:checked:disabled { background: #B0BEC5; border-color: #B0BEC5; }
QToolButton[autoRaise="true"] { border: none; border-radius: 8px; background: transparent; }
QToolButton[autoRaise="true"]:hover { background: rgba(128, 128, 128, 0.22); }
QToolButton[autoRaise="true"]:pressed { background: rgba(128, 128, 128, 0.36); }
QScrollBar[scroll="thin"]:horizontal { height: 4px; background: transparent; }
QScrollBar[scroll="thin"]::handle:horizontal { background: %3; border-radius: 2px; }
QScrollBar[scroll="thin"]::add-line, QScrollBar[scroll="thin"]::sub-line { width: 0; }
QLineEdit[field="rounded"] {
    border: 1px solid #E0E0E0; border-radius: 10px; padding: 0 8px; background: white; lineedit-password-character: 8226;
}
QLineEdit[field="rounded"]:focus { border: 1.5px solid %1; }
QTabBar[tabs="underline"] { background: white; }
QTabBar[tabs="underline"]::tab {
    background: white; color: %5; padding: 12px 16px; border: none; border-bottom: 3px solid transparent; font-weight: 600;
}
QTabBar[tabs="underline"]::tab:selected { color: %1; border-bottom: 3px solid %1; }
QProgressBar[bar="thin"] { background: %4; border: none; border-radius: 4px; }
QProgressBar[bar="thin"]::chunk { background: %1; border-radius: 4px; }
)"_s.arg(accent, danger, color(Role::scrollHandle).name(), color(Role::track).name(), color(Role::muted).name());
}

// The order matters: the style goes in first because the palette starts from that style's standard
// one, and the colours not set here keep Fusion's values.
void apply(QApplication &app)
{
    // The application takes ownership of the style object, so it must not be deleted elsewhere.
    app.setStyle(QStyleFactory::create(u"Fusion"_s));
    QPalette p = app.style()->standardPalette();
    p.setColor(QPalette::Window, QColor(0xFD, 0xFB, 0xFF));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF1, 0xF4, 0xFA));
    p.setColor(QPalette::Button, QColor(0xEE, 0xF0, 0xF7));
    p.setColor(QPalette::Highlight, color(Role::accent));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, color(Role::accent));
    // The same three text roles that setTextRole changes per widget, here as the default for
    // widgets without a role.
    p.setColor(QPalette::WindowText, QColor(0x1A, 0x1C, 0x1E));
    p.setColor(QPalette::Text, QColor(0x1A, 0x1C, 0x1E));
    p.setColor(QPalette::ButtonText, QColor(0x1A, 0x1C, 0x1E));
    p.setColor(QPalette::PlaceholderText, QColor(0x74, 0x77, 0x7F));
    app.setPalette(p);
    app.setStyleSheet(styleSheet());
}

} // namespace Theme
