/*
 * Keeps the sign-in answer for the whole process and gives the screens what they share: lookups in
 * that answer, small service calls, Turkish number and date text, and the choice of a design.
 * setGirisBilgisi replaces the stored answer and hands its token to Session; the getters walk down
 * from it by key on each call and fall back to defaults when a level is not there. Numbers take
 * one of two routes, formatPattern for a fixed pattern or plainDigits for the digits a value has,
 * and both end in turkishNumber. The service helpers that use an answer read its "resultObject"
 * and take a missing or null one as no result.
 */
#include "library/classes/ortak.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/components/drag.scrolling.h"
#include "library/components/icons.h"
#include "library/models/field.kind.h"
#include "library/models/model.helpers.h"
#include "library/models/tbl.cari.kart.h"
#include "library/services/api.h"
#include "library/services/paths.cari.h"
#include "library/services/paths.tanimlar.h"
#include "library/services/session.h"
#include "platform/platform.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimeZone>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// JSON null means nobody is signed in. The level getters return pointers into this value, so a
// pointer must not be kept across setGirisBilgisi or clearGirisBilgisi; ask for it again after a
// co_await.
Json s_girisBilgisi = nullptr;

// Goes down one key per level and stops with nullptr at the first level that is missing. The value
// found at the end may be of any kind, JSON null included, so the kind is left for the caller to
// test.
const Json *path(std::initializer_list<std::string_view> keys)
{
    const Json *at = &s_girisBilgisi;
    for (std::string_view key : keys) {
        at = json::member(*at, key);
        if (!at)
            return nullptr;
    }
    return at;
}

// A null object is allowed and gives the fallback, so the getters can pass a level on without
// testing it first.
QString textIn(const Json *object, std::string_view key, const QString &fallback = {})
{
    return object ? json::stringOr(*object, key, fallback) : fallback;
}

// A number read from the text form of a value; 0 when it is none.
double readNumber(const Json &value)
{
    // NaN and infinity become 0 here, so neither gets from a JSON value into the formatting.
    if (auto n = json::numberOf(value))
        return std::isfinite(*n) ? *n : 0.0;
    if (!value.is_string())
        return 0.0; // no other kind reads as a number (and a map may hold what has no text)
    bool ok = false;
    const double d = json::toQString(value.get_string()).trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

// Digits of a number put together as Turkish writes them: "," before the fraction, "." between
// groups of thousands when grouping, "-" before a negative number that does not show as zero.
QString turkishNumber(bool negative, QString whole, const QString &fraction, bool grouping)
{
    // Works from the right, so each insertion leaves the positions still to come unchanged:
    // "1234567" gets a point at 4, then at 1, and becomes "1.234.567". Stopping at i > 0 keeps
    // "123" from becoming ".123".
    if (grouping) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u'.');
    }
    QString out = fraction.isEmpty() ? whole : whole + u',' + fraction;
    // The finished text is tested, not the value, because rounding decides it: -0.001 with two
    // decimals shows "0,00" and not "-0,00".
    const bool zero = std::all_of(out.begin(), out.end(), [](QChar c) { return !c.isDigit() || c == u'0'; });
    if (negative && !zero)
        out.prepend(u'-');
    return out;
}

// "#,##0.00"-style patterns in the Turkish number format.
QString formatPattern(double value, const QString &pattern)
{
    // Past the range of an integer: the short form, with the Turkish decimal comma ("1,5e+300").
    if (std::optional<QString> kisa = json::shortText(value))
        return kisa->replace(u'.', u',');
    // Only the counts of "0" and "#" and the presence of a "," matter: "#,##0.00##" means
    // grouping, at least one whole digit and two to four decimals.
    const qsizetype dot = pattern.indexOf(u'.');
    const QString integerPart = dot >= 0 ? pattern.left(dot) : pattern;
    const QString fractionPart = dot >= 0 ? pattern.mid(dot + 1) : QString();
    const bool grouping = integerPart.contains(u',');
    const int minInteger = int(integerPart.count(u'0'));
    const int minFraction = int(fractionPart.count(u'0'));
    const int maxFraction = minFraction + int(fractionPart.count(u'#'));

    // Rounds to the most decimals the pattern allows; the loop below then takes off zeros down to
    // the fewest. With "#,##0.##", 12.5 is first "12.50" and ends as "12,5".
    QString digits = QString::number(std::fabs(value), 'f', maxFraction);
    QString whole = digits;
    QString fraction;
    if (const qsizetype p = digits.indexOf(u'.'); p >= 0) {
        whole = digits.left(p);
        fraction = digits.mid(p + 1);
    }
    while (fraction.size() > minFraction && fraction.endsWith(u'0'))
        fraction.chop(1);
    while (whole.size() < minInteger)
        whole.prepend(u'0');
    // A pattern with no "0" before its point leaves out a lone zero: 0.5 with "#.00" gives ",50".
    // Without a fraction the zero stays, or the text would be empty.
    if (minInteger == 0 && whole == u"0"_s && !fraction.isEmpty())
        whole.clear();
    return turkishNumber(value < 0, whole, fraction, grouping);
}

// |value| in plain digits with "." as the point, for a value a qint64 holds: fifteen significant
// digits at most, as many as typedReal reads back (a sum such as 0.1 + 0.2 writes 0.3, a quantity
// of 0.0004 keeps its digits); a whole part past fifteen digits is written whole.
QString plainDigits(double value)
{
    const double a = std::fabs(value);
    if (a == 0)
        return u"0"_s;
    // From here on, fifteen digits would round the whole part: 1234567890123456 would come out as
    // 1234567890123460.
    if (a >= 1e15)
        return QString::number(a, 'f', 0);
    // "d.dddddddddddddde±x": the fifteen digits, then the place of the first.
    const QString e = QString::number(a, 'e', 14);
    // For 12.5 the text is "1.25000000000000e+01": the digits without their point are
    // "125000000000000", and the exponent 1 plus one gives two whole digits.
    const qsizetype at = e.indexOf(u'e');
    QString digits = e.left(1) + e.mid(2, at - 2);
    const int wholeLength = e.mid(at + 1).toInt() + 1;
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    // Below one, the length is zero or negative and counts the zeros after the point: 0.0004 has
    // the digit "4" and a length of -3, so three zeros go before it.
    if (wholeLength <= 0)
        return u"0."_s + QString(-wholeLength, u'0') + digits;
    // Zeros trimmed above that belong to the whole part are put back: 1500 is left with "15" and a
    // length of 4, so two zeros are added.
    if (wholeLength >= digits.size())
        return digits + QString(wholeLength - digits.size(), u'0');
    return digits.left(wholeLength) + u'.' + digits.mid(wholeLength);
}

// A value in plain digits as a Turkish number: "," as its point, the whole part grouped in thousands
// by "." or not.
QString turkishPlain(double value, bool grouping)
{
    const QString digits = plainDigits(value);
    const qsizetype p = digits.indexOf(u'.');
    // plainDigits works on the absolute value, so the sign has to be taken from the value itself.
    return turkishNumber(value < 0, p < 0 ? digits : digits.left(p), p < 0 ? QString() : digits.mid(p + 1), grouping);
}

// ISO 8601 as the service writes it; an offset or "Z" gives the time in UTC.
std::optional<QDateTime> parseIso(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Index 10 is the place right after "yyyy-MM-dd"; a space there is replaced by the "T" of ISO
    // 8601.
    if (t.size() > 10 && t.at(10) == u' ')
        t[10] = u'T';
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid()) {
        // More than three digits of fraction ("2024-03-07T10:15:00.1234567").
        static const QRegularExpression longFraction(u"^(.*\\.\\d{3})\\d+(.*)$"_s);
        // Keeps three digits of the fraction and whatever follows the digits, so an offset
        // survives: ".1234567+03:00" becomes ".123+03:00".
        const auto m = longFraction.match(t);
        if (m.hasMatch())
            dt = QDateTime::fromString(m.captured(1) + m.captured(2), Qt::ISODateWithMs);
    }
    if (!dt.isValid())
        return std::nullopt;
    // A text with neither "Z" nor an offset is local time and keeps its clock reading; 10:15+03:00
    // becomes 07:15 UTC.
    if (dt.timeSpec() != Qt::LocalTime)
        dt = dt.toUTC();
    return dt;
}

// Builds the page with one card per design and hands its route back through routeOut, for
// tasarimSec to push and wait on. A click closes the route with the card's index as a qsizetype;
// tasarimSec reads that same type and uses it on the same array, so the two must change together.
QWidget *tasarimSecici(const JsonArray &designs, Route **routeOut)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 16, 20, 16);
    auto *title = new QLabel(u"Tasarım Seç"_s, page);
    QFont f = scaledFont(title->font(), 1.4);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);
    auto *scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *cards = new QVBoxLayout(list);
    for (qsizetype i = 0; i < qsizetype(designs.size()); ++i) {
        const Json &design = designs[size_t(i)];
        QString caption = json::stringOr(design, "aciklama").trimmed();
        if (caption.isEmpty())
            caption = u"Açıklama belirtilmemiş"_s;
        auto *card = new QPushButton(caption, list);
        card->setObjectName(u"tasarimKart"_s);
        card->setCursor(Qt::PointingHandCursor);
        card->setMinimumHeight(48);
        card->setStyleSheet(u"QPushButton { text-align: left; padding: 12px 16px; border: 1px solid #E0E3EB;"
                            " border-radius: 12px; background: white; } QPushButton:hover { background: #EEF3FB; }"_s);
        // The index is captured by copy because the loop is long over when a click comes. With the
        // card as context, the connection ends when the card does.
        QObject::connect(card, &QPushButton::clicked, card, [card, i] { Navigator::popRouteOf(card, QVariant::fromValue(i)); });
        cards->addWidget(card);
    }
    cards->addStretch();
    scroll->setWidget(list);
    DragScrolling::enable(scroll);
    layout->addWidget(scroll, 1);
    *routeOut = NuvDialogs::modalRoute(page);
    (*routeOut)->setTitle(u"Tasarım Seç"_s);
    return page;
}

} // namespace

// --- sign-in state ---

const Json &Ortak::girisBilgisi() { return s_girisBilgisi; }

// Returned without the is_object test that the deeper levels make, so a caller has to test the
// kind before using it as a map.
const Json *Ortak::resultObject() { return path({"resultObject"}); }

const Json *Ortak::jwtAuthenticate()
{
    const Json *v = path({"resultObject", "jwtAuthenticate"});
    return v && v->is_object() ? v : nullptr;
}

// Lies inside jwtAuthenticate, so it is null whenever that level is; a value here that is no
// object counts as missing too.
const Json *Ortak::kullanici()
{
    const Json *auth = jwtAuthenticate();
    const Json *v = auth ? json::member(*auth, "kullanici") : nullptr;
    return v && v->is_object() ? v : nullptr;
}

const Json *Ortak::cari()
{
    const Json *auth = jwtAuthenticate();
    const Json *v = auth ? json::member(*auth, "cari") : nullptr;
    return v && v->is_object() ? v : nullptr;
}
// The answer is stored first because the token is then looked up in it, under resultObject and
// jwtToken. If no text is found there, Session is given an empty optional, so an earlier token
// does not outlive the answer it came with.
void Ortak::setGirisBilgisi(Json answer)
{
    s_girisBilgisi = std::move(answer);
    const Json *ro = resultObject();
    const Json *t = ro ? json::member(*ro, "jwtToken") : nullptr;
    Session::setToken(t && t->is_string() ? std::optional<QString>(json::toQString(t->get_string())) : std::nullopt);
}

// The stored answer and Session each hold part of the sign-in, so they are reset together.
void Ortak::clearGirisBilgisi()
{
    s_girisBilgisi = nullptr;
    Session::clear();
}

// Comes from Session and not from the stored answer, so it reflects what Session holds at the time
// of the call.
std::optional<QString> Ortak::token()
{
    return Session::token();
}

// Only a JSON integer counts: an id that arrives as text or as a fraction gives 0, the same as
// when nobody is signed in.
qint64 Ortak::kullaniciId()
{
    const Json *k = kullanici();
    const Json *id = k ? json::member(*k, "id") : nullptr;
    if (id && (id->is_int64() || id->is_uint64()))
        return *json::intOf(*id);
    return 0;
}

QString Ortak::kullaniciTamAd() { return textIn(kullanici(), "tamAd", u"Kullanıcı"_s); }
QString Ortak::kullaniciAdi() { return textIn(kullanici(), "kullaniciAdi"); }
QString Ortak::kullaniciGsm() { return textIn(kullanici(), "gsm"); }
// This title and the mail below lie directly in jwtAuthenticate, beside the kullanici object and
// not in it.
QString Ortak::kullaniciUnvan() { return textIn(jwtAuthenticate(), "kullaniciUnvan"); }
QString Ortak::kullaniciMail() { return textIn(jwtAuthenticate(), "kullaniciMail"); }
QString Ortak::musteriUnvan() { return textIn(cari(), "unvan"); }

// --- service helpers ---

QCoro::Task<std::optional<QString>> Ortak::kodVer(int tur, std::optional<QString> onEk)
{
    JsonObject body;
    body["tur"] = tur;
    // The key is left out when there is no value, so an absent onEk and an empty one make
    // different requests.
    if (onEk)
        body["onEk"] = json::fromQString(*onEk);
    const Json answer = co_await Api::call(Paths::kodVer, body, {.showLoading = false});
    const Json *ro = json::member(answer, "resultObject");
    if (!ro || ro->is_null())
        co_return std::nullopt;
    co_return json::textOf(*ro);
}

// Works as kodVer does, with modulNo added to the request.
QCoro::Task<std::optional<QString>> Ortak::fisNoGetir(int tur, int modulNo, std::optional<QString> onEk)
{
    JsonObject body;
    body["tur"] = tur;
    if (onEk)
        body["onEk"] = json::fromQString(*onEk);
    body["modulNo"] = modulNo;
    const Json answer = co_await Api::call(Paths::fisNoGetir, body, {.showLoading = false});
    const Json *ro = json::member(answer, "resultObject");
    if (!ro || ro->is_null())
        co_return std::nullopt;
    co_return json::textOf(*ro);
}

// The parameters are taken by value because the coroutine is suspended during the dialog and the
// request, when references to a caller's variables could already be dangling.
QCoro::Task<void> Ortak::satirSil(Json body, QPointer<QWidget> context, QString path, std::function<void()> onDone)
{
    Q_UNUSED(context); // dialogs find the navigator themselves
    QList<DialogButton> buttons;
    buttons << DialogButton{u"İptal"_s, false, false} << DialogButton{u"Evet"_s, true, true};
    const QVariant answer = co_await NuvDialogs::showDialog(u"Silme İşlemi"_s,
                                                            u"Bu kaydı silmek istediğinizden emin misiniz?"_s, buttons, true);
    // An invalid QVariant also reads as false, so without a clear yes nothing is sent.
    if (!answer.toBool())
        co_return;
    const Json result = co_await Api::call(path, body);
    const Json *ro = json::member(result, "resultObject");
    // Success means a resultObject that is present and not null; what it holds is not looked at.
    if (ro && !ro->is_null()) {
        NuvDialogs::showSnackBar(u"Bilgi"_s, u"Kayıt başarıyla silindi."_s, std::nullopt, 2000);
        if (onDone)
            onDone();
    } else {
        NuvDialogs::showAlert(u"Uyarı"_s, u"Silme işlemi başarısız oldu! Bir hata oluştu."_s);
    }
}

// Fills in the signed-in user's id itself, or 0 when there is none. The answer is dropped, so the
// caller does not learn from this task whether the entry was stored.
QCoro::Task<void> Ortak::logKaydiEkle(int logTipi, QString logAciklama, qint64 cariId)
{
    JsonObject body;
    body["id"] = 0;
    body["logTipi"] = logTipi;
    body["logAciklama"] = json::fromQString(logAciklama);
    body["kullaniciId"] = kullaniciId();
    body["cariId"] = cariId;
    co_await Api::call(Paths::logEkle, body, {.alerts = false});
}

QString Ortak::createGuid()
{
    // Six base-36 digits of the millisecond clock (strictly rising within the process, a cycle of 25 days)
    // and two random ones: unique within a process, unlikely to repeat across workstations.
    static qint64 last = 0;
    qint64 ms = platform::clock().now().toMSecsSinceEpoch();
    // If the clock stands still or goes back, the last value plus one is used, so two calls in one
    // millisecond still differ. The static has no lock, so calls have to come from one thread.
    if (ms <= last)
        ms = last + 1;
    last = ms;
    constexpr qint64 cycle = 2176782336LL; // 36^6
    // Small remainders have fewer digits and are padded: 35 is "Z" and becomes "00000Z". With the
    // random part below 1296, which is 36 squared, the result is eight characters long.
    QString time = QString::number(ms % cycle, 36).toUpper().rightJustified(6, u'0');
    QString random = QString::number(QRandomGenerator::global()->bounded(1296), 36).toUpper().rightJustified(2, u'0');
    return time + random;
}

// --- formatting ---

QString Ortak::formatMoney(const Json &value, const QString &format)
{
    // A value that does not read as a number is printed as 0, and an empty format falls back to
    // the default pattern.
    return formatPattern(readNumber(value), format.isEmpty() ? u"#,##0.00"_s : format);
}

QString Ortak::formatMoney(double value, const QString &format)
{
    return formatPattern(value, format.isEmpty() ? u"#,##0.00"_s : format);
}

QString Ortak::formatQuantity(double value)
{
    // Has to come first: plainDigits expects a value within the range of a qint64, and shortText
    // answers for those beyond it.
    if (std::optional<QString> kisa = json::shortText(value))
        return kisa->replace(u'.', u',');
    return turkishPlain(value, true);
}

QString Ortak::formatPercent(double value, int decimals)
{
    // The pattern follows the count: 1 gives "#,##0.0", while 0 gives "#,##0" without a point.
    const QString text = formatPattern(value, u"#,##0"_s + (decimals > 0 ? u"."_s + QString(decimals, u'0') : QString()));
    // formatPattern has already dropped the minus of a value that rounds to zero, so -0.01 with
    // one decimal shows "%0,0".
    return text.startsWith(u'-') ? u"-%"_s + text.mid(1) : u"%"_s + text;
}

QString Ortak::formatRate(double value)
{
    // Decimals past the fourth are rounded and zeros are cut back to two places: 32.12346 gives
    // "32,1235" and 32.1 gives "32,10".
    return formatPattern(value, u"#,##0.00##"_s);
}

QString Ortak::formatInput(double value, int decimals)
{
    // The comma matters for reading back: parseNumber takes "1.500" as 1500, so 1.5 with three
    // decimals has to be written "1,500".
    if (decimals >= 0)
        return json::numberText(value, decimals).replace(u'.', u',');
    if (std::optional<QString> kisa = json::shortText(value))
        return kisa->replace(u'.', u',');
    return turkishPlain(value, false);
}

QString Ortak::formatPostaKodu(const Json *stored)
{
    if (!stored || stored->is_null())
        return {};
    // A stored text, or a number that intOf does not take, goes out as textOf writes it, without
    // padding.
    const std::optional<qint64> kod = stored->is_number() ? json::intOf(*stored) : std::nullopt;
    if (!kod)
        return json::textOf(*stored);
    if (*kod == 0)
        return {};
    return *kod > 0 && *kod < 100000 ? u"%1"_s.arg(*kod, 5, 10, QChar(u'0')) : QString::number(*kod);
}

QString Ortak::formatInputPadded(double value, int decimals)
{
    const QString padded = formatInput(value, decimals);
    const QString shortest = formatInput(value);
    // Compared as numbers because the texts may differ in zeros only: for 2.5, "2,50" and "2,5"
    // read the same and the padded one is returned. For 0.125, two decimals lose the last digit,
    // so the shortest is returned.
    return parseNumber(padded) == parseNumber(shortest) ? padded : shortest;
}

std::optional<double> Ortak::parseNumber(const QString &text)
{
    return model::typedReal(text);
}

QString Ortak::formatDatetime(const Json &value, const QString &format)
{
    return formatDatetime(value.is_string() ? json::toQString(value.get_string()) : json::textOf(value), format);
}

QString Ortak::formatDatetime(const QString &value, const QString &format)
{
    const QDateTime dt = parseIso(value).value_or(QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
    return dt.toString(format.isEmpty() ? u"dd.MM.yyyy"_s : format);
}

// An absent and an invalid date both print as "01.01.1970 00:00".
QString Ortak::formatDateandtime(const std::optional<QDateTime> &dateTime)
{
    const QDateTime dt = dateTime && dateTime->isValid() ? *dateTime : QDateTime(QDate(1970, 1, 1), QTime(0, 0));
    return dt.toString(u"dd.MM.yyyy HH:mm"_s);
}

QString Ortak::isoText(const QDateTime &dateTime)
{
    return model::dateText(dateTime);
}

QString Ortak::buyukHarf(const QString &text)
{
    // The locale is fixed because QString::toUpper does not follow Turkish rules and would make
    // "I" of "i".
    static const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    return turkce.toUpper(text);
}

// Without a navigator there is no route to hold the page, so it is deleted here and the result is
// an invalid QVariant. Callers must therefore not use the page after the call.
QCoro::Task<QVariant> Ortak::navPush(QWidget *page)
{
    if (!Navigator::instance()) {
        delete page;
        co_return QVariant();
    }
    auto *route = new Route(Route::Kind::Page, page);
    route->setDurations(350, 250);
    const QVariant result = co_await Navigator::instance()->pushAndWait(route);
    co_return result;
}

// --- instance members ---

QCoro::Task<std::optional<TblCariKart>> Ortak::cariGetirId(qint64 id)
{
    // An id of 0 or less gives no result without asking the service.
    if (id <= 0)
        co_return std::nullopt;
    JsonObject body;
    body["id"] = id;
    const Json answer = co_await Api::call(Paths::cariGetirId, body);
    const Json *ro = json::member(answer, "resultObject");
    if (!ro || ro->is_null())
        co_return std::nullopt;
    co_return TblCariKart::fromJson(*ro);
}

// An empty object stands for no design, a cancelled choice and a failed request alike; call
// tasarimSec where the difference matters.
QCoro::Task<JsonObject> Ortak::tasarimGet(int modul, int fisTur)
{
    const TasarimSecimi secim = co_await tasarimSec(modul, fisTur);
    co_return secim.tasarim;
}

// Accepts one object or a list as the answer. An object, or a list holding just one, is taken
// without asking; a longer list is shown to the user. The returns that set no durum report its
// initial value, yok.
QCoro::Task<Ortak::TasarimSecimi> Ortak::tasarimSec(int modul, int fisTur)
{
    using Durum = TasarimSecimi::Durum;
    TasarimSecimi secim;
    JsonObject body;
    body["aranan"] = "";
    body["modul"] = modul;
    body["fisTur"] = fisTur;
    const Json answer = co_await Api::call(Paths::tasarimListele, body, {.showLoading = false});
    // A null answer is taken as a failed request and kept apart from an answer that holds no
    // design.
    if (answer.is_null()) {
        secim.durum = Durum::hata;
        co_return secim;
    }
    const Json *ro = json::member(answer, "resultObject");
    if (!ro || ro->is_null())
        co_return secim;
    if (ro->is_object()) {
        secim.durum = Durum::secildi;
        secim.tasarim = ro->get_object();
        co_return secim;
    }
    if (!ro->is_array() || ro->get_array().empty())
        co_return secim;
    const JsonArray designs = ro->get_array();
    if (designs.size() == 1) {
        if (designs[0].is_object()) {
            secim.durum = Durum::secildi;
            secim.tasarim = designs[0].get_object();
        }
        co_return secim;
    }
    // Set before the list opens, so that each later return without a choice reports iptal: no
    // navigator, a closed page, an index out of range or an entry that is no object.
    secim.durum = Durum::iptal;
    if (!Navigator::instance())
        co_return secim;
    Route *route = nullptr;
    tasarimSecici(designs, &route);
    const QVariant chosen = co_await Navigator::instance()->pushAndWait(route);
    // Has to be tested before the conversion: an invalid QVariant would convert to 0 and select
    // the first design.
    if (!chosen.isValid())
        co_return secim;
    const qsizetype i = chosen.value<qsizetype>();
    if (i < 0 || i >= qsizetype(designs.size()) || !designs[size_t(i)].is_object())
        co_return secim;
    secim.durum = Durum::secildi;
    secim.tasarim = designs[size_t(i)].get_object();
    co_return secim;
}

QString Ortak::getTTECharacters(const QString &text) const
{
    // Each letter is replaced by exactly one other, so the length stays the same, and characters
    // not listed pass unchanged: "Ödeme Fişi" becomes "Odeme Fisi".
    static const QHash<QChar, QChar> folded{
        {u'ş', u's'}, {u'ı', u'i'}, {u'İ', u'I'}, {u'ü', u'u'}, {u'Ü', u'U'}, {u'ö', u'o'},
        {u'Ö', u'O'}, {u'Ç', u'C'}, {u'ç', u'c'}, {u'Ş', u'S'}, {u'Ğ', u'G'}, {u'ğ', u'g'},
    };
    QString out = text;
    for (QChar &c : out)
        if (auto it = folded.constFind(c); it != folded.constEnd())
            c = *it;
    return out;
}

QString DoubleFormatExtension::formatDouble(double value)
{
    return Ortak::formatMoney(value);
}
