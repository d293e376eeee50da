/*
 * Supplies form parts and lookups: two painted buttons, a decorated text field, named date ranges
 * and records fetched over HTTP. The buttons turn Return and Enter into a click, and the factory
 * functions connect that click to the caller's callback. A range label is resolved against one
 * moment, taken from the platform clock unless the caller passes it. The name lookup goes through
 * the record lookup and takes one field from its result.
 */
#include "yardimci/helper.h"

#include "library/classes/pim.http.h"
#include "library/components/icons.h"
#include "library/components/input.decorator.h"
#include "platform/platform.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QValidator>

using namespace Qt::StringLiterals;

namespace {

const QColor blue(0x15, 0x65, 0xC0);
const QColor boxBorder(0xE0, 0xE0, 0xE0);
constexpr int boxPadX = 10;
constexpr int boxPadY = 7;
constexpr int calendarIconSize = 18;

bool isActivationKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

QDateTime startOf(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

// --- date box ---------------------------------------------------------------

TarihKutusu::TarihKutusu(const QString &label, const QDateTime &date, QWidget *parent)
    : QAbstractButton(parent)
    , m_label(label)
    , m_date(date)
{
    // Kept as the button's text, which sizeHint() and paintEvent() both read.
    setText(date.toString(u"dd.MM.yyyy"_s));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
}

QSize TarihKutusu::sizeHint() const
{
    const QFontMetrics small(appFont(10));
    const QFontMetrics big(appFont(13, QFont::DemiBold));
    const int textWidth = qMax(small.horizontalAdvance(m_label), big.horizontalAdvance(text()));
    // Beside the wider line of text the width is 10 + 10 + 18 + 8 = 46 pixels; paintEvent() lays
    // out the same parts, so both must change together.
    return { boxPadX * 2 + calendarIconSize + 8 + textWidth, boxPadY * 2 + small.height() + big.height() };
}

void TarihKutusu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hasFocus() ? blue : boxBorder, 1));
    p.setBrush(Qt::white);
    // Moving the edges in by half a pixel centres the one-pixel pen on whole pixels, so the border
    // stays sharp and inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    const QRectF iconRect(boxPadX, (height() - calendarIconSize) / 2.0, calendarIconSize, calendarIconSize);
    IconGlyph(u"calendar_today"_s).paint(p, iconRect, blue, calendarIconSize);

    const QFont small = appFont(10);
    const QFont big = appFont(13, QFont::DemiBold);
    const int x = boxPadX + calendarIconSize + 8;
    const int top = (height() - QFontMetrics(small).height() - QFontMetrics(big).height()) / 2;
    p.setFont(small);
    p.setPen(QColor(0x75, 0x75, 0x75));
    p.drawText(QRect(x, top, width() - x - boxPadX, QFontMetrics(small).height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    p.setFont(big);
    p.setPen(QColor(0x21, 0x21, 0x21));
    p.drawText(QRect(x, top + QFontMetrics(small).height(), width() - x - boxPadX, QFontMetrics(big).height()),
        Qt::AlignLeft | Qt::AlignVCenter, text());
}

void TarihKutusu::keyPressEvent(QKeyEvent *event)
{
    // Space is left to the base class; returning here keeps the key from also reaching a parent,
    // such as a dialog with a default button.
    if (isActivationKey(event)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// --- quick-range chip --------------------------------------------------------

HizliTarihChip::HizliTarihChip(const QString &label, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize HizliTarihChip::sizeHint() const
{
    const QFontMetrics fm(appFont(11, QFont::DemiBold));
    return { fm.horizontalAdvance(text()) + 24, fm.height() + 12 };
}

void HizliTarihChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = blue;
    border.setAlphaF(hasFocus() ? 0.8 : 0.3);
    p.setPen(QPen(border, 1));
    p.setBrush(QColor(0xE3, 0xF2, 0xFD));
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height gives round ends, up to a radius of 20: a chip 28 high leaves 27 inside the
    // border and a radius of 13.5.
    const qreal radius = qMin<qreal>(20, r.height() / 2);
    p.drawRoundedRect(r, radius, radius);
    p.setFont(appFont(11, QFont::DemiBold));
    p.setPen(blue);
    p.drawText(rect(), Qt::AlignCenter, text());
}

void HizliTarihChip::keyPressEvent(QKeyEvent *event)
{
    if (isActivationKey(event)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// --- Helper ------------------------------------------------------------------

TarihKutusu *Helper::tarihKutusu(const QString &label, std::function<void()> onTap, const QDateTime &date)
{
    auto *box = new TarihKutusu(label, date);
    // The box is the connection's context, so the callback is released with it. The box has no
    // parent yet; the caller has to place or delete it.
    QObject::connect(box, &QAbstractButton::clicked, box, [onTap = std::move(onTap)] { kit::call(onTap); });
    return box;
}

HizliTarihChip *Helper::hizliTarihChip(const QString &label, std::function<void()> onTap)
{
    auto *chip = new HizliTarihChip(label);
    QObject::connect(chip, &QAbstractButton::clicked, chip, [onTap = std::move(onTap)] { kit::call(onTap); });
    return chip;
}

const QStringList &Helper::hizliAralikEtiketleri()
{
    // These texts are also the keys hizliAralik() compares with; a label changed here alone would
    // give no range.
    static const QStringList labels { u"Bu Ay"_s, u"Geçen Ay"_s, u"Bu Yıl"_s, u"Son 7 Gün"_s, u"Son 30 Gün"_s,
        u"Geçen Yıl"_s, u"Son 12 Ay"_s, u"Önümüzdeki 30 Gün"_s, u"Temizle"_s };
    return labels;
}

QDateTime Helper::gunSonu(const QDate &day)
{
    // The last millisecond of the day, for ranges that include their end.
    return QDateTime(day, QTime(23, 59, 59, 999));
}

std::optional<HizliAralik> Helper::hizliAralik(const QString &label)
{
    return hizliAralik(label, platform::clock().now());
}

std::optional<HizliAralik> Helper::hizliAralik(const QString &label, const QDateTime &now)
{
    const QDate today = now.date();
    const QDate monthStart(today.year(), today.month(), 1);
    constexpr qint64 day = 24 * 60 * 60;
    // On 15 February 2024 the first of next month is 1 March and one day less is 29 February, so
    // month lengths and leap years need no table.
    if (label == u"Bu Ay"_s)
        return HizliAralik { startOf(monthStart), Helper::gunSonu(monthStart.addMonths(1).addDays(-1)) };
    if (label == u"Geçen Ay"_s) {
        // In January this crosses the year: from 1 January 2024 the range is 1 to 31 December
        // 2023.
        const QDate previous = monthStart.addMonths(-1);
        return HizliAralik { startOf(previous), Helper::gunSonu(monthStart.addDays(-1)) };
    }
    if (label == u"Bu Yıl"_s)
        return HizliAralik { startOf(QDate(today.year(), 1, 1)), Helper::gunSonu(QDate(today.year(), 12, 31)) };
    if (label == u"Geçen Yıl"_s)
        return HizliAralik { startOf(QDate(today.year() - 1, 1, 1)), Helper::gunSonu(QDate(today.year() - 1, 12, 31)) };
    // The ranges counted in days add or subtract seconds from now, so they keep the present time
    // of day instead of starting at midnight.
    if (label == u"Son 7 Gün"_s)
        return HizliAralik { now.addSecs(-7 * day), now };
    if (label == u"Son 30 Gün"_s)
        return HizliAralik { now.addSecs(-30 * day), now };
    // On 15 March 2024 this starts at midnight on 1 March 2023.
    if (label == u"Son 12 Ay"_s)
        return HizliAralik { startOf(monthStart.addYears(-1)), now };
    if (label == u"Önümüzdeki 30 Gün"_s)
        return HizliAralik { now, now.addSecs(30 * day) };
    // A default-made range is still a value, which tells clearing apart from the nullopt of an
    // unknown label.
    if (label == u"Temizle"_s)
        return HizliAralik {};
    return std::nullopt;
}

QCoro::Task<Json> Helper::cariGetir(qint64 id)
{
    // 0 stands for no record, so no request is made.
    if (id == 0)
        co_return Json(nullptr);
    JsonObject body;
    body["id"] = id;
    HttpArgs args;
    args.body = std::move(body);
    args.showLoading = false;
    args.uyariVer = true;
    const Json answer = co_await PimHttp::instance().httpRequest(u"/CariKart/CariGetirId"_s, args);
    // An answer without an object under this key counts as not found and gives null JSON, the same
    // as id 0.
    const Json *record = json::member(answer, "resultObject");
    if (!record || !record->is_object())
        co_return Json(nullptr);
    co_return *record;
}

QCoro::Task<std::optional<QString>> Helper::cariAdiGetir(std::optional<qint64> id)
{
    if (!id || *id == 0)
        co_return std::nullopt;
    const Json record = co_await cariGetir(*id);
    const Json *unvan = json::member(record, "cariUnvani");
    // A missing or null name gives nothing rather than an empty text.
    if (!unvan || unvan->is_null())
        co_return std::nullopt;
    co_return json::textOf(*unvan);
}

InputDecorator *Helper::buildTextField(QLineEdit *controller, const QString &label, std::function<void()> onTap,
    QValidator *inputFormatters, Qt::InputMethodHints keyboardType)
{
    InputDecoration d;
    d.labelText = label;
    d.labelPixelSize = 12;
    d.labelColor = Qt::black;
    d.focusedLabelColor = Qt::black;
    d.textPixelSize = 14;
    d.textAlignment = Qt::AlignHCenter;
    d.border = InputDecoration::Border::outline;
    d.borderRadius = 8;
    d.borderColor = QColor(0xE0, 0xE0, 0xE0);
    d.focusedBorderColor = blue;
    d.focusedBorderWidth = 1.5;
    if (inputFormatters) {
        // setValidator() does not take ownership; as its parent the line edit deletes the
        // validator, so one validator must not serve two fields.
        inputFormatters->setParent(controller);
        controller->setValidator(inputFormatters);
    }
    controller->setInputMethodHints(keyboardType);
    auto *field = new InputDecorator(controller, d);
    QObject::connect(field, &InputDecorator::tapped, field, [onTap = std::move(onTap)] { kit::call(onTap); });
    return field;
}

void Helper::selectAllText(QLineEdit *controller)
{
    // Leaves the cursor at the end of the text; a null controller is ignored.
    if (controller)
        controller->setSelection(0, int(controller->text().size()));
}
