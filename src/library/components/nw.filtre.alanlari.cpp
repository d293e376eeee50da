/*
 * Builds the controls of a filter panel: boxes that show a choice, a bottom sheet to pick one
 * entry from a list, and text fields tied to controllers. A tap on a dropdown box starts a
 * coroutine that pushes the sheet and waits; the tapped entry closes the sheet with its value,
 * which then goes to the page's callback. Throughout, -1 stands for "Tümü", no restriction, while
 * an empty optional means the sheet was left without a pick and nothing changes. The boxes are
 * given their text and chosen state when built, so the page builds them again after a change.
 */
#include "library/components/nw.filtre.alanlari.h"

#include "library/classes/navigator.h"
#include "library/components/drag.scrolling.h"
#include "library/components/input.decorator.h"
#include "library/services/openers.h"

#include <QDoubleValidator>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor accent(0x15, 0x65, 0xC0);
const QColor midGrey(0x75, 0x75, 0x75);
const QColor lightGrey(0xBD, 0xBD, 0xBD);
const QColor lightBorder(0xE0, 0xE0, 0xE0);

// Dense outlined style of the drawer's text fields.
InputDecoration denseDecoration(const QString &hint)
{
    InputDecoration d;
    d.hintText = hint;
    d.border = InputDecoration::Border::outline;
    d.borderRadius = 8;
    d.borderColor = lightBorder;
    d.borderWidth = 1;
    d.focusedBorderColor = accent;
    d.focusedBorderWidth = 1.5;
    d.textPixelSize = 13;
    d.hintColor = lightGrey;
    d.contentPadding = QMargins(10, 8, 10, 8);
    return d;
}

// A line edit bound both ways to a controller.
QWidget *boundField(NwTextController *controller, const QString &hint, bool numeric)
{
    auto *edit = new KitLineEdit;
    // Without a controller the field starts empty and stays unbound.
    edit->setText(controller ? controller->text() : QString());
    if (numeric) {
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    auto *field = new InputDecorator(edit, denseDecoration(hint));
    if (controller) {
        // textEdited comes from the user's typing and not from setText(), so a text set by the
        // controller is not sent back to it. Each connection has the receiving object as its
        // context and ends when either side is destroyed.
        QObject::connect(edit, &QLineEdit::textEdited, controller, [controller](const QString &t) { controller->setText(t); });
        QObject::connect(controller, &NwTextController::textChanged, edit, [edit](const QString &t) {
            // Typed text comes straight back from the controller. Setting it again would throw the
            // cursor to the end in the middle of an edit, so equal text is skipped.
            if (edit->text() != t)
                edit->setText(t);
        });
    }
    return field;
}

// The sheet's content: a drag handle, the title, a divider and the entries.
class SeciciSheetView : public QWidget {
public:
    SeciciSheetView(const QString &title, const NwSecenekler &options, int value)
    {
        setObjectName(u"nwSeciciSheet"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 10, 0, 0);
        column->setSpacing(0);

        m_handle = new QWidget(this);
        m_handle->setObjectName(u"sheetHandle"_s);
        m_handle->setFixedSize(40, 4);
        m_handle->setAttribute(Qt::WA_StyledBackground, true);
        m_handle->setStyleSheet(u"background: #D0D0D0; border-radius: 2px;"_s);
        m_handle->setCursor(Qt::SizeVerCursor);
        // The handle and the title are widgets of their own; the filter brings their mouse events
        // to this view, so both drag the sheet.
        m_handle->installEventFilter(this);
        column->addWidget(m_handle, 0, Qt::AlignHCenter);
        column->addSpacing(12);

        auto *titleLabel = new QLabel(title, this);
        titleLabel->setObjectName(u"sheetTitle"_s);
        titleLabel->setFont(appFont(16, QFont::Bold));
        titleLabel->setContentsMargins(20, 0, 20, 10);
        titleLabel->installEventFilter(this);
        column->addWidget(titleLabel);

        auto *divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(u"color: #EEEEEE;"_s);
        column->addWidget(divider);

        auto *list = new QWidget;
        list->setObjectName(u"sheetEntries"_s);
        auto *entries = new QVBoxLayout(list);
        entries->setContentsMargins(12, 8, 12, 12);
        entries->setSpacing(6);
        // The lambda borrows the constructor's locals and is only used here. The click handler
        // inside it outlives the constructor and therefore copies the entry's value.
        auto add = [&](int v, const QString &label) {
            auto *row = new NwSecenekSatiri(v, label, v == value, list);
            QObject::connect(row, &QAbstractButton::clicked, this, [this, v] { Navigator::popRouteOf(this, v); });
            entries->addWidget(row);
        };
        // The entry for no restriction comes first and is marked when the current value is -1.
        add(-1, u"Tümü"_s);
        for (const auto &[v, label] : options)
            add(v, label);
        // Takes up the spare height, so a short list stays at the top instead of spreading out.
        entries->addStretch(1);

        auto *scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"_s);
        scroll->setWidget(list);
        DragScrolling::enable(scroll);
        column->addWidget(scroll, 1);
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(u"QWidget#nwSeciciSheet { background: white; }"_s);
    }

protected:
    // Dragging the handle or the title moves the sheet's top between 30 % and 70 % of the window.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter is installed in the constructor, before the view sits in a route; until then
        // events pass through untouched.
        Route *route = Navigator::routeOf(this);
        if (!route)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_dragging = true;
            return true;
        case QEvent::MouseMove:
            if (m_dragging) {
                const auto *me = static_cast<QMouseEvent *>(event);
                const int h = route->height();
                // The position is taken in the route's coordinates because the handle moves along
                // with the sheet; its own coordinates would shift under the pointer.
                const int y = route->mapFromGlobal(me->globalPosition().toPoint()).y();
                // In a route 800 high the top stays between 240 and 560, so a pointer at 100 gives
                // 240.
                const int top = qBound(int(h * 0.30), y, int(h * 0.70));
                route->setInsets(QMargins(0, top, 0, 0));
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            return true;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    QWidget *m_handle;
    bool m_dragging = false;
};

} // namespace

// ---- NwTextController ---------------------------------------------------------------------------

void NwTextController::setText(const QString &text)
{
    // Stops the round trip between field and controller: an unchanged text sends no signal.
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged(m_text);
}

// ---- NwFiltreKutusu -----------------------------------------------------------------------------

NwFiltreKutusu::NwFiltreKutusu(const IconGlyph &icon, const QString &shownText, bool chosen, std::function<void()> onTap,
    std::function<void()> onClear, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_text(shownText)
    , m_chosen(chosen)
{
    setObjectName(u"nwFiltreKutusu"_s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setText(shownText);
    // paintEvent() may shorten the text to fit; the tooltip shows it whole.
    setToolTip(shownText);
    connect(this, &QAbstractButton::clicked, this, [onTap] { kit::call(onTap); });
    if (chosen) {
        // Exists only for a chosen box, so resizeEvent() tests for it. As a child widget it takes
        // its own clicks, and clearing does not also run the box's tap callback.
        m_clear = new QToolButton(this);
        m_clear->setObjectName(u"nwFiltreTemizle"_s);
        m_clear->setAutoRaise(true);
        m_clear->setCursor(Qt::PointingHandCursor);
        m_clear->setIcon(materialIcon(u"close"_s, accent, 16));
        m_clear->setIconSize(QSize(16, 16));
        m_clear->setToolTip(u"Temizle"_s);
        m_clear->setStyleSheet(u"QToolButton { border: none; background: transparent; }"_s);
        connect(m_clear, &QToolButton::clicked, this, [onClear] { kit::call(onClear); });
    }
}

QSize NwFiltreKutusu::sizeHint() const
{
    return { 220, 44 };
}

QSize NwFiltreKutusu::minimumSizeHint() const
{
    return { 120, 44 };
}

void NwFiltreKutusu::resizeEvent(QResizeEvent *)
{
    // No layout manages the button, so it is placed by hand. In a box of 220 by 44 it lands at x
    // 184, y 8 and ends 8 pixels before the right edge.
    if (m_clear)
        m_clear->setGeometry(width() - 36, (height() - 28) / 2, 28, 28);
}

void NwFiltreKutusu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = m_chosen ? accent : lightGrey;
    // Half a pixel inwards puts the outline on whole pixels and keeps it inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Focus and a choice share the accent colour; a chosen box differs by its thicker line.
    p.setPen(QPen(hasFocus() ? accent : (m_chosen ? accent : lightBorder), m_chosen ? 1.2 : 1.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 8, 8);

    const QRectF iconRect(12, (height() - 16) / 2.0, 16, 16);
    m_icon.paint(p, iconRect, m_chosen ? accent : lightGrey, 16);

    const int textLeft = 12 + 16 + 10;
    // Keeps the right end free for the clear button or the arrow. A width of 220 leaves 142 pixels
    // for the text, from 38 to 180.
    const int textRight = width() - 40;
    p.setFont(appFont(13, m_chosen ? QFont::DemiBold : QFont::Normal));
    p.setPen(m_chosen ? accent : Qt::gray);
    // In a box narrower than 78 pixels the difference turns negative, so it is held at 0.
    const QString elided = p.fontMetrics().elidedText(m_text, Qt::ElideRight, qMax(0, textRight - textLeft));
    p.drawText(QRect(textLeft, 0, textRight - textLeft, height()), Qt::AlignVCenter | Qt::AlignLeft, elided);

    // The arrow takes the place the clear button has in a chosen box; only one of them is present.
    if (!m_chosen)
        IconGlyph(u"chevron_right"_s).paint(p, QRectF(width() - 32, (height() - 20) / 2.0, 20, 20), ink, 20);
}

// ---- NwSecenekSatiri ----------------------------------------------------------------------------

NwSecenekSatiri::NwSecenekSatiri(int value, const QString &label, bool marked, QWidget *parent)
    : QAbstractButton(parent)
    , m_value(value)
    , m_marked(marked)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize NwSecenekSatiri::sizeHint() const
{
    return { 240, 46 };
}

void NwSecenekSatiri::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The mark comes before focus: a marked row looks the same with or without it.
    if (m_marked) {
        p.setPen(QPen(accent, 1.2));
        p.setBrush(QColor(0xE3, 0xF2, 0xFD));
    } else {
        p.setPen(QPen(hasFocus() ? accent : QColor(0xF0, 0xF0, 0xF0), 1));
        p.setBrush(Qt::white);
    }
    p.drawRoundedRect(box, 10, 10);
    p.setFont(appFont(14, m_marked ? QFont::Bold : QFont::Normal));
    p.setPen(m_marked ? accent : QColor(0x21, 0x21, 0x21));
    // The text area ends 40 pixels before the right edge, which leaves the check mark its own
    // space.
    p.drawText(QRect(16, 0, width() - 56, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (m_marked)
        IconGlyph(u"check"_s).paint(p, QRectF(width() - 36, (height() - 20) / 2.0, 20, 20), accent, 20);
}

// ---- NwFiltreAlanlari ---------------------------------------------------------------------------

QWidget *NwFiltreAlanlari::baslik(const IconGlyph &icon, const QString &text)
{
    auto *row = new QWidget;
    row->setObjectName(u"nwFiltreBaslik"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(6);
    auto *iconLabel = new QLabel(row);
    // Drawn at the screen's pixel ratio so that the small icon stays sharp when scaled.
    iconLabel->setPixmap(icon.pixmap(midGrey, 14, row->devicePixelRatioF()));
    iconLabel->setFixedSize(14, 14);
    layout->addWidget(iconLabel);
    auto *label = new QLabel(text, row);
    QFont f = appFont(11, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    label->setFont(f);
    label->setStyleSheet(u"color: #757575;"_s);
    layout->addWidget(label, 1);
    return row;
}

QString NwFiltreAlanlari::secimMetni(int value, const NwSecenekler &options)
{
    if (value < 0)
        return u"Tümü"_s;
    // The first entry with the value wins if the list holds it twice.
    for (const auto &[v, label] : options) {
        if (v == value)
            return label;
    }
    return u"Tümü"_s;
}

NwFiltreKutusu *NwFiltreAlanlari::dropdown(const QString &hint, QWidget *context, int value, const IconGlyph &icon,
    std::function<void(int)> onChanged, const NwSecenekler &options)
{
    Q_UNUSED(context);
    // 0 counts as a choice; only negative values mean none.
    const bool chosen = value >= 0;
    auto onTap = [hint, value, onChanged, options]() -> void {
        // The inner lambda captures nothing and gets everything as parameters, because a coroutine
        // keeps copies of its parameters but not of its lambda's captures. The box that owns the
        // outer lambda may be gone before the sheet is answered, and the callback must still work
        // then.
        [](QString title, NwSecenekler opts, int current, std::function<void(int)> cb) -> QCoro::Task<void> {
            const std::optional<int> chosenValue = co_await NwFiltreAlanlari::seciciSheet(title, opts, current);
            // Leaving the sheet without a pick calls nothing. Picking "Tümü" yields -1, which is a
            // value and does reach the callback.
            if (chosenValue)
                kit::call(cb, *chosenValue);
        }(hint, options, value, onChanged);
    };
    // Clearing reports the same -1 as picking "Tümü", so the page handles both in one way.
    auto onClear = [onChanged] { kit::call(onChanged, -1); };
    return new NwFiltreKutusu(icon, secimMetni(value, options), chosen, onTap, onClear);
}

NwFiltreKutusu *NwFiltreAlanlari::secici(const QString &placeholder, const IconGlyph &icon, std::function<void()> onTap,
    std::function<void()> onClear, const QString &text)
{
    // An empty text is the unchosen state: the box shows the placeholder in grey and has no clear
    // button.
    const bool chosen = !text.isEmpty();
    return new NwFiltreKutusu(icon, chosen ? text : placeholder, chosen, std::move(onTap), std::move(onClear));
}

NwFiltreKutusu *NwFiltreAlanlari::cariSecici(std::function<void()> onTap, std::function<void()> onClear, const QString &text)
{
    return secici(u"Tüm Cariler"_s, IconGlyph(u"person_search"_s), std::move(onTap), std::move(onClear), text);
}

QWidget *NwFiltreAlanlari::tutarAraligi(NwTextController *maks, NwTextController *min)
{
    auto *row = new QWidget;
    row->setObjectName(u"nwTutarAraligi"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The parameters come as maximum, then minimum, while the row shows the minimum on the left.
    // Both have the same type, so the compiler does not notice a swapped call.
    QWidget *minField = boundField(min, u"Min"_s, true);
    // The object name goes to the decorator that boundField() returns, not to the line edit inside
    // it.
    minField->setObjectName(u"tutarMin"_s);
    QWidget *maxField = boundField(maks, u"Maks"_s, true);
    maxField->setObjectName(u"tutarMaks"_s);
    layout->addWidget(minField, 1);
    auto *dash = new QLabel(row);
    dash->setPixmap(IconGlyph(u"remove"_s).pixmap(lightGrey, 16, row->devicePixelRatioF()));
    layout->addWidget(dash);
    layout->addWidget(maxField, 1);
    return row;
}

QWidget *NwFiltreAlanlari::metinAlani(NwTextController *controller, const QString &hint)
{
    QWidget *field = boundField(controller, hint, false);
    field->setObjectName(u"nwMetinAlani"_s);
    return field;
}

Route *NwFiltreAlanlari::seciciSheetRoute(const QString &title, const NwSecenekler &options, int value)
{
    auto *view = new SeciciSheetView(title, options, value);
    auto *route = new Route(Route::Kind::Modal, view);
    route->setTitle(title);
    route->setBarrierColor(QColor(0, 0, 0, 90));
    route->setBarrierDismissible(true);
    route->setCornerRadius(20);
    Navigator *nav = Navigator::instance();
    // The sheet first covers the lower half: a navigator 800 high gives a top inset of 400. With
    // no navigator 600 is assumed, so the route can still be built.
    const int h = nav ? nav->height() : 600;
    route->setInsets(QMargins(0, h / 2, 0, 0));
    return route;
}

// Title and options are taken by value because the caller's objects may end while the coroutine
// waits; references would then dangle.
QCoro::Task<std::optional<int>> NwFiltreAlanlari::seciciSheet(QString title, NwSecenekler options, int value)
{
    Navigator *nav = Navigator::instance();
    // With nowhere to show the sheet, the caller gets the same answer as for a sheet left without
    // a pick.
    if (!nav)
        co_return std::nullopt;
    const QVariant result = co_await nav->pushAndWait(seciciSheetRoute(title, options, value));
    // This test has to come before toInt(), which turns an invalid result into 0, and 0 is a real
    // choice.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toInt();
}

QCoro::Task<std::optional<TblCariKart>> NwFiltreAlanlari::cariSec()
{
    const std::optional<Json> row = co_await Openers::cariSec();
    // No row is passed on as an empty optional, so the record is only built from a row that was
    // really returned.
    if (!row)
        co_return std::nullopt;
    co_return TblCariKart::fromJson(*row);
}
