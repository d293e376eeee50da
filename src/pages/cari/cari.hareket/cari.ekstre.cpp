/*
 * Shows one account's movements as a dated statement with a running balance, in a grid or as cards
 * under day headings, and prints it through a PDF request. Each load passes through prepareRows,
 * which sorts the rows, works out balances over the whole statement even when a search narrows
 * what shows, and then fetches invoice items if they are switched on. The grid, the cards and the
 * printout all read the same rows, item cache and closing balance. The cache is emptied on each
 * pass, and ciz brings the buttons and the card view in line with the current state.
 */
#include "pages/cari/cari.hareket/cari.ekstre.h"
#include "library/components/drag.scrolling.h"
#include "pages/cari/cari.hareket/cari.ekstre.yazdir.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/page/busy.scope.h"
#include "library/components/page/field.spec.h"
#include "library/components/page/filter.drawer.h"
#include "library/components/page/theme.h"
#include "library/components/pim.input.h"
#include "library/components/progress.ring.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.cari.h"
#include "library/services/paths.genel.h"
#include "platform/platform.h"
#include "platform/printing.h"
#include "yardimci/pim.fis.mobile.list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The constructor reads the last chosen view under this key and gorunumDegistir writes it;
// renaming it loses the saved choice.
const QString kGorunumAnahtari = u"cariEkstreMobilGorunum"_s;

// Zero counts as the positive side, so a settled account shows green.
Theme::Role bakiyeRolu(double bakiye)
{
    return bakiye >= 0 ? Theme::Role::green : Theme::Role::red;
}

// A number member; a text is read as a number; missing or unreadable is 0.
double sayi(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    if (!v)
        return 0.0;
    if (auto n = json::numberOf(*v))
        return *n;
    if (v->is_string()) {
        bool ok = false;
        const double d = json::toQString(v->as_string()).trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    return 0.0;
}

// A whole-number member, with 0 when it is missing or unreadable. Callers lean on that 0: as a
// module it matches no case, and as a document id it is refused.
qint64 tamSayi(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    if (!v)
        return 0;
    return json::truncatedInt(*v).value_or(0);
}

// A missing member and a JSON null both give an empty text, so callers need only test isEmpty.
QString metin(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    return !v || v->is_null() ? QString() : json::textOf(*v);
}

// "tarih" as a date-time; nothing when missing or unreadable.
std::optional<QDateTime> tarihOku(const Json &row)
{
    const QString text = metin(row, "tarih");
    if (text.isEmpty())
        return std::nullopt;
    // The form with milliseconds is tried first and the plain ISO form second; the first valid
    // result wins.
    QDateTime d = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(text, Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Undated rows sort as 1 January 1970, ahead of later movements, so that every row has a place in
// the order.
QDateTime siralamaTarihi(const Json &row)
{
    return tarihOku(row).value_or(QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
}

// Escapes text for the printout. Each input character is looked at once, so the ampersand of an
// entity just written is not escaped again. Texts from rows and firm data must pass through here
// before they join the markup.
QString html(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += u"&amp;"_s;
            break;
        case '<':
            out += u"&lt;"_s;
            break;
        case '>':
            out += u"&gt;"_s;
            break;
        case '"':
            out += u"&quot;"_s;
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString para(double value)
{
    return Ortak::formatMoney(value);
}

// A cell of the grid that shows the value's text, small, italic and in the muted role on item rows.
NwCell metinSutunu(const QString &title, const QString &key, int malzemePx, Theme::Role malzemeRolu)
{
    NwCell c = gridColumn(title, key);
    // The description column is the one text column here that does not size itself to its content.
    c.autoWidth = key != u"aciklama"_s;
    // The builder runs long after this function has returned, so the key is captured by value,
    // already in the form the JSON lookup takes.
    const std::string k = key.toStdString();
    c.cellBuilder = [k, malzemePx, malzemeRolu](const Json &row) -> QWidget * {
        auto *label = new QLabel(metin(row, k));
        label->setAttribute(Qt::WA_TranslucentBackground);
        // Only the rows made by malzemeSatiri carry this mark; ordinary movements keep the label's
        // default look.
        if (Api::flag(row, "_malzeme")) {
            QFont f = appFont(malzemePx);
            f.setItalic(true);
            label->setFont(f);
            Theme::setTextRole(label, malzemeRolu);
        }
        return label;
    };
    return c;
}

// Builds a plain column; total asks for a sum, which only the debit and credit columns use.
NwCell sutun(const QString &title, const QString &key, FieldKind kind, bool autoWidth, bool total = false)
{
    NwCell c = gridColumn(title, key, kind, total);
    c.autoWidth = autoWidth;
    return c;
}

// Describes the list to the base page. The account id is a fixed filter, and the search text goes
// to the server instead of being matched here. The balance column has no total, because adding up
// running balances gives a meaningless figure.
ListSpec ekstre(qint64 cariId, const QString &baslik, std::function<void()> pdf)
{
    using K = FieldKind;
    return { .path = Paths::cariHareket,
        .tableKey = u"CariEkstre"_s,
        .columns = { metinSutunu(u"Fiş Türü"_s, u"fisTurAciklama"_s, 11, Theme::Role::hint),
            sutun(u"Tarih"_s, u"tarih"_s, K::dateTime, false), sutun(u"Fiş No"_s, u"fisNo"_s, K::text, true),
            sutun(u"Belge No"_s, u"belgeNo"_s, K::text, true), sutun(u"Özel Kod"_s, u"ozelKod"_s, K::text, true),
            sutun(u"Yetki Kod"_s, u"yetkiKod"_s, K::text, true), sutun(u"Kodu"_s, u"cariKodu"_s, K::text, true),
            metinSutunu(u"Ünvan"_s, u"cariUnvani"_s, 12, Theme::Role::muted),
            sutun(u"Borç"_s, u"borc"_s, K::money, false, true), sutun(u"Alacak"_s, u"alacak"_s, K::money, false, true),
            sutun(u"Bakiye"_s, u"BAKIYE"_s, K::money, false), metinSutunu(u"Açıklama"_s, u"aciklama"_s, 11, Theme::Role::hint) },
        .filters = { Filter::fixed(u"cariId"_s, cariId) },
        .search = SearchMode::sent,
        .onPdf = std::move(pdf),
        .bar = { ScaffoldBar::Style::accent, baslik, ScaffoldBar::Leading::back } };
}

// Indexed by month minus one, so the order must stay January to December.
const QStringList kAylar = { u"Ocak"_s, u"Şubat"_s, u"Mart"_s, u"Nisan"_s, u"Mayıs"_s, u"Haziran"_s, u"Temmuz"_s,
    u"Ağustos"_s, u"Eylül"_s, u"Ekim"_s, u"Kasım"_s, u"Aralık"_s };

} // namespace

// The heading of a day group: 5 March 2024 takes entry 2 of the month list and gives "5 Mart
// 2024". An invalid date gives an empty text.
QString cariEkstreGunBasligi(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    const QDate d = date.date();
    return QString::number(d.day()) + u' ' + kAylar.value(d.month() - 1) + u' ' + QString::number(d.year());
}

// ---- construction -------------------------------------------------------------------------------

CariEkstre::CariEkstre(qint64 cariId, QString cariUnvani, QWidget *parent)
    : ListPage(ekstre(cariId, cariUnvani.isEmpty() ? u"Cari Ekstre"_s : cariUnvani, [this] { ekstrePdfAl(); }), parent)
    , m_cariId(cariId)
    , m_cariUnvani(std::move(cariUnvani))
{
    // The base class has already been built from the title at this point, which is why the title
    // could be moved into the member only afterwards.
    setObjectName(u"cariEkstre"_s);
    m_ring = new ProgressRing(Theme::color(Theme::Role::onAccent), 18);
    m_ring->hide();
    addBarWidget(m_ring);
    m_detayButon = addBarAction(u"faturaDetayButonu"_s, u"receipt_long"_s, u"Fatura Detayı (Malzeme Kalemleri)"_s,
        Theme::Role::onAccent, [this] { faturaDetayToggle(); });
    m_gorunumButon = addBarAction(u"gorunumButonu"_s, u"view_agenda"_s, {}, Theme::Role::onAccent, [this] { gorunumDegistir(); });
    // The card view must exist before it is shown and before ciz runs, since ciz fills its labels
    // and its scroll area.
    setOwnView(buildMobileView());
    setOwnViewShown(NuvStorage::instance().getBool(kGorunumAnahtari));
    ciz();
}

// Falls back to the same title as the bar when the account has no name.
QString CariEkstre::baslik() const
{
    return m_cariUnvani.isEmpty() ? u"Cari Ekstre"_s : m_cariUnvani;
}

// ---- data -------------------------------------------------------------------------------------

bool CariEkstre::siralaVeBakiyeHesapla(JsonArray &rows)
{
    // Works on a copy that replaces the caller's rows only on success. The sort is stable, so
    // movements with the same date-time keep the order of the answer and their balances come out
    // the same on each load.
    std::vector<Json> list(rows.begin(), rows.end());
    std::stable_sort(
        list.begin(), list.end(), [](const Json &a, const Json &b) { return siralamaTarihi(a) < siralamaTarihi(b); });
    double bakiye = 0.0;
    JsonArray out;
    out.reserve(list.size());
    for (Json &row : list) {
        // A row that is not an object becomes an empty one, so the balance can still be written
        // into it; it moves the total by 0.
        if (!row.is_object())
            row = JsonObject();
        const double tutar = sayi(row, "tutar");
        // The amount is added for any non-zero direction and taken off for 0, which includes a
        // missing direction. Amounts 100 with direction 1 and then 30 with direction 0 give
        // balances 100 and 70.
        if (tamSayi(row, "girisCikisTur") != 0)
            bakiye += tutar;
        else
            bakiye -= tutar;
        // Two amounts of 1e308 already exceed a double and give infinity, and a text amount may
        // itself read as infinite or not a number. The rows are then emptied, so a false return
        // never leaves half-computed balances behind.
        if (!std::isfinite(bakiye)) {
            rows.clear();
            return false;
        }
        row.as_object()["BAKIYE"] = bakiye;
        out.push_back(std::move(row));
    }
    rows = std::move(out);
    return true;
}

namespace {

// A statement row's members but its balance, as one text: the same movement in two answers.
std::string hareketAnahtari(const Json &row)
{
    // The text follows the order of the members, so two rows are equal only if both answers list
    // the same members in the same order.
    if (!row.is_object())
        return json::writeText(row).toStdString();
    JsonObject o(row.as_object(), boost::json::storage_ptr());
    o.erase("BAKIYE");
    return json::writeText(o).toStdString();
}

} // namespace

// Gives the rows of a search answer the balances they have in the whole statement, and puts them
// in its order. Rows are matched by their full content, as they are not looked up by an id. The
// whole statement must have been through siralaVeBakiyeHesapla with success first.
void CariEkstre::bakiyeleriAktar(JsonArray &rows, const JsonArray &butun)
{
    // Where each movement of the whole statement stands, equal ones in turn.
    std::unordered_map<std::string, std::deque<size_t>> yerler;
    // Identical movements queue up under one key. With a statement A, B, A the key of A holds
    // positions 0 and 2, so the first A of the search takes 0 and the second takes 2, each with
    // its own balance.
    for (size_t i = 0; i < butun.size(); ++i)
        yerler[hareketAnahtari(butun[i])].push_back(i);
    std::vector<std::pair<size_t, Json>> sirali;
    sirali.reserve(rows.size());
    for (const Json &row : rows) {
        // The copy uses default storage, so it does not depend on the memory of the array it came
        // from.
        Json kopya = row.is_object() ? Json(row, boost::json::storage_ptr()) : Json(JsonObject());
        // Any balance that came with the row is dropped, so an unmatched row shows none of its own
        // and reads as 0.
        kopya.as_object().erase("BAKIYE");
        // One past the last real position: a row with no match, or whose matches are used up,
        // sorts behind all matched ones.
        size_t yer = butun.size();
        if (auto it = yerler.find(hareketAnahtari(row)); it != yerler.end() && !it->second.empty()) {
            yer = it->second.front();
            it->second.pop_front();
            // The lookup is dereferenced unchecked because the balance pass has written this
            // member into every row of the whole statement.
            kopya.as_object()["BAKIYE"] = *json::member(butun[yer], "BAKIYE");
        }
        sirali.emplace_back(yer, std::move(kopya));
    }
    // Unmatched rows share one position, and the stable sort keeps them in the order they arrived.
    std::stable_sort(sirali.begin(), sirali.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    JsonArray out;
    out.reserve(sirali.size());
    for (auto &[yer, row] : sirali)
        out.push_back(std::move(row));
    rows = std::move(out);
}

// The cached item lines of an invoice row. Nothing means the row is not an invoice, has no usable
// document id, or has not been fetched; an empty array means it was fetched without any lines.
std::optional<JsonArray> CariEkstre::malzemeKalemleri(const Json &row) const
{
    if (tamSayi(row, "modulId") != 1)
        return std::nullopt;
    const qint64 belgeId = tamSayi(row, "belgeId");
    if (belgeId <= 0)
        return std::nullopt;
    const auto it = m_onbellek.constFind(belgeId);
    if (it == m_onbellek.constEnd())
        return std::nullopt;
    return *it;
}

// Makes a grid row that stands for one item of an invoice. It borrows the invoice's date, and its
// debit and credit are 0 so that column totals do not change.
Json CariEkstre::malzemeSatiri(const Json &faturaSatiri, const Json &kalem)
{
    JsonObject r;
    r["fisTurAciklama"] = "↳ Malzeme";
    const Json *tarih = json::member(faturaSatiri, "tarih");
    r["tarih"] = tarih ? *tarih : Json(nullptr);
    for (const char *k : { "fisNo", "belgeNo", "ozelKod", "yetkiKod", "cariKodu" })
        r[k] = "";
    r["cariUnvani"] = json::fromQString(metin(kalem, "stokAdi"));
    r["borc"] = 0;
    r["alacak"] = 0;
    r["BAKIYE"] = 0;
    r["aciklama"] = json::fromQString(para(sayi(kalem, "miktar")) + u" "_s + metin(kalem, "birimAciklamasi") + u"  ×  "_s
        + para(sayi(kalem, "birimFiyat")) + u" ₺  =  "_s + para(sayi(kalem, "netToplam")) + u" ₺"_s);
    // No module has this number, so rowTapped opens nothing for an item row and malzemeKalemleri
    // finds no items under it.
    r["modulId"] = -1;
    r["_malzeme"] = true;
    return r;
}

// The rows for the grid: each invoice is followed directly by its items while details are on. The
// item rows exist only in this result and never enter rows(), so sums, cards and the printout do
// not meet them.
JsonArray CariEkstre::tabloSatirlari() const
{
    if (!m_faturaDetay)
        return rows();
    JsonArray out;
    for (const Json &row : rows()) {
        out.push_back(row);
        if (const auto kalemler = malzemeKalemleri(row)) {
            for (const Json &kalem : *kalemler)
                out.push_back(malzemeSatiri(row, kalem));
        }
    }
    return out;
}

// Kept apart from the rows because under a search the last row shown need not be the last of the
// statement.
double CariEkstre::sonBakiye() const
{
    return m_sonBakiye;
}

// Sums the rows now loaded, so under a search it covers the matches only, while sonBakiye still
// covers the whole statement.
double CariEkstre::toplamBorc() const
{
    double t = 0;
    for (const Json &row : rows())
        t += sayi(row, "borc");
    return t;
}

double CariEkstre::toplamAlacak() const
{
    double t = 0;
    for (const Json &row : rows())
        t += sayi(row, "alacak");
    return t;
}

// Notes the search text that really goes out with the request. prepareRows decides by this copy,
// since the search box may have changed by the time the answer arrives.
void CariEkstre::extendBody(JsonObject &body) const
{
    m_gonderilenArama = json::stringOr(body, "aranan");
}

// Runs on the rows of a fresh answer. Without a search they are the whole statement and are
// balanced in place; with one, the whole statement is fetched as well and its balances are carried
// over to the matches.
QCoro::Task<void> CariEkstre::prepareRows()
{
    QPointer<CariEkstre> self(this);
    // Each pass takes a new number. After a wait, a pass whose number is no longer the latest
    // stops, so an older answer cannot overwrite the rows of a newer one.
    const quint64 pass = ++m_hazirlama;
    // Item lines belong to the load that fetched them; a reload asks for them again.
    m_onbellek.clear();
    // The balances run over the whole statement; a search only chooses which rows show.
    bool bakiyeVar = true;
    if (m_gonderilenArama.isEmpty()) {
        bakiyeVar = siralaVeBakiyeHesapla(mutableRows());
        // After the sort the last row is the latest movement, so its balance is the closing one.
        // Rows emptied by a failed calculation give 0.
        m_sonBakiye = rows().empty() ? 0.0 : sayi(rows().back(), "BAKIYE");
    } else {
        // The same account with an empty search text, which gives the whole statement.
        auto istek = Api::rows(
            Paths::cariHareket, Json(JsonObject { { "aranan", "" }, { "cariId", m_cariId } }), { .showLoading = false });
        std::optional<JsonArray> butun = co_await std::move(istek);
        // The page may have been closed during the wait, so the guard is tested before any member
        // is touched.
        if (!self || pass != m_hazirlama)
            co_return;
        if (!butun) {
            // Without the whole statement (the client has shown why) no balance is right.
            mutableRows().clear();
            m_sonBakiye = 0.0;
        } else {
            bakiyeVar = siralaVeBakiyeHesapla(*butun);
            if (bakiyeVar)
                bakiyeleriAktar(mutableRows(), *butun);
            else
                mutableRows().clear();
            // This is the closing balance of the account, not of the matches. If the calculation
            // failed, the array has been emptied and the result is 0.
            m_sonBakiye = butun->empty() ? 0.0 : sayi(butun->back(), "BAKIYE");
        }
    }
    if (!bakiyeVar) {
        co_await NuvDialogs::showAlert(u"Hata"_s, u"Ekstre gösterilemiyor: tutarların toplamı hesaplanamayacak kadar büyük."_s);
        if (!self || pass != m_hazirlama)
            co_return;
    }
    // The cache was emptied above, so with details on the items must be fetched again before the
    // rows are complete.
    if (m_faturaDetay)
        co_await faturaDetaylariGetir();
}

// Fetches the items of each invoice in the rows that is not cached yet. The loading flag is raised
// before the first request and lowered after the last answer, with ciz run each time to update the
// ring and the detail button.
QCoro::Task<void> CariEkstre::faturaDetaylariGetir()
{
    QPointer<CariEkstre> self(this);
    m_detayYukleniyor = true;
    ciz();
    // The lambda captures nothing and takes its arguments by value, because a coroutine keeps its
    // parameters across a wait but not the captures of a lambda that has gone.
    auto getir = [](QPointer<CariEkstre> page, qint64 belgeId) -> QCoro::Task<void> {
        const std::optional<Json> ro = co_await Api::resultObject(Paths::faturaveDetaylari, Api::idBody(belgeId), { .showLoading = false });
        if (!page)
            co_return;
        const Json *detaylar = ro ? json::member(*ro, "detaylar") : nullptr;
        // A failed request or an answer without lines is stored as an empty array, so the invoice
        // counts as fetched until the next pass clears the cache.
        page->m_onbellek.insert(belgeId,
            detaylar && detaylar->is_array() ? JsonArray(detaylar->as_array(), boost::json::storage_ptr()) : JsonArray());
    };
    // Every request starts at once; the pass ends when all have answered.
    std::vector<QCoro::Task<void>> istekler;
    for (const Json &row : rows()) {
        const qint64 belgeId = tamSayi(row, "belgeId");
        // Only module 1 rows with a positive document id have items to fetch.
        if (tamSayi(row, "modulId") != 1 || belgeId <= 0 || m_onbellek.contains(belgeId))
            continue;
        istekler.push_back(getir(self, belgeId));
    }
    for (auto &istek : istekler)
        co_await istek;
    if (!self)
        co_return;
    m_detayYukleniyor = false;
    ciz();
}

// Switches the item lines on or off. The items are fetched before the flag turns, so the lines do
// not appear half filled. Switching off keeps the cache, and switching on again then needs no
// request.
QCoro::Task<void> CariEkstre::faturaDetayToggle()
{
    QPointer<CariEkstre> self(this);
    const bool yeni = !m_faturaDetay;
    if (yeni && m_onbellek.isEmpty()) {
        co_await faturaDetaylariGetir();
        if (!self)
            co_return;
    }
    m_faturaDetay = yeni;
    refresh();
    ciz();
}

// The view is switched first, because ciz fills the cards only while they are showing and the
// saved value is read back from the page.
void CariEkstre::gorunumDegistir()
{
    setOwnViewShown(!ownViewShown());
    ciz();
    NuvStorage::instance().setBool(kGorunumAnahtari, ownViewShown());
}

// Opens the document behind a movement: module 1 an invoice, 2 a bank movement, 3 a cash movement.
// Any other module, item rows included, does nothing. The row is taken by value so that it
// outlives the list it was tapped in.
QCoro::Task<void> CariEkstre::rowTapped(Json row)
{
    const qint64 belgeId = tamSayi(row, "belgeId");
    const qint64 cariId = tamSayi(row, "cariId");
    QWidget *page = nullptr;
    switch (tamSayi(row, "modulId")) {
    case 1:
        page = Openers::faturaIrsaliyeDetay(belgeId, 1);
        break;
    case 2:
        page = Openers::bankaHareketiEkle(belgeId, -1, cariId, true);
        break;
    case 3:
        page = Openers::kasaHareketEkle(belgeId, -1, cariId, true);
        break;
    default:
        break;
    }
    if (page)
        co_await openPage(page);
}

// ---- printout ---------------------------------------------------------------------------------

QString CariEkstre::ekstreHtml(const JsonArray &rows, bool faturaDetay, const QHash<qint64, JsonArray> &onbellek,
    const QString &cariUnvani, const QDate &bugun, std::optional<double> sonBakiye)
{
    const QString tarihStr = bugun.toString(u"dd.MM.yyyy"_s);
    QString h;
    h += u"<!DOCTYPE html><html><head><meta charset=\"UTF-8\"/><style>"_s + QString::fromUtf8(EkstreYazdir::stil)
        + u"</style></head><body>"_s;

    // Firm block.
    const QString unvan = Static::firmaUnvan();
    // Empty parts are left out before joining, so a firm with only a district and a city prints
    // two parts and one slash.
    QStringList adres;
    for (const QString &s : { Static::firmaAdres(), Static::firmaIlce(), Static::firmaSehir() }) {
        if (!s.isEmpty())
            adres << s;
    }
    const QString tel = Static::firmaTel().isEmpty() ? QString() : u"Tel: "_s + Static::firmaTel();
    // The tax office prints only together with the tax number; without a number the whole line is
    // dropped.
    const QString vergi = Static::firmaVergiNo().isEmpty()
        ? QString()
        : u"VKN: "_s + Static::firmaVergiNo() + u"  |  "_s + Static::firmaVergiDairesi();
    h += u"<div class=\"header\"><div>"_s;
    if (!unvan.isEmpty())
        h += u"<div class=\"firma-unvan\">"_s + html(unvan) + u"</div>"_s;
    for (const QString &line : { adres.join(u" / "_s), tel, vergi }) {
        if (!line.isEmpty())
            h += u"<div class=\"firma-alt\">"_s + html(line) + u"</div>"_s;
    }
    h += u"</div>"_s;
    // The logo is embedded as base64 data, so the page needs no outside file when it is turned
    // into a PDF.
    if (const auto logo = Static::firmaLogo(); logo && !logo->isEmpty())
        h += u"<img src=\"data:image/jpeg;base64,"_s + QString::fromLatin1(logo->toBase64())
            + u"\" style=\"height:56px;max-width:160px;object-fit:contain;\" />"_s;
    h += u"</div>"_s;

    // Title block.
    h += u"<div class=\"belge-baslik\"><h2>Cari Hesap Ekstresi</h2><div class=\"cari\">"_s + html(cariUnvani)
        + u"</div><div class=\"tarih-str\">"_s + tarihStr + u" tarihi itibarıyla</div></div>"_s;

    // Table.
    h += u"<table><thead><tr><td>Tarih</td><td>Fiş Türü</td><td>Fiş No / Açıklama</td><td class=\"sayi\">Borç</td>"
         "<td class=\"sayi\">Alacak</td><td class=\"sayi\">Bakiye</td></tr></thead><tbody>"_s;
    for (const Json &row : rows) {
        const double bakiye = sayi(row, "BAKIYE");
        const std::optional<QDateTime> tarih = tarihOku(row);
        // An undated row prints the same 1970 date that siralamaTarihi sorts it by.
        h += u"<tr><td>"_s + (tarih ? tarih->toString(u"dd.MM.yyyy"_s) : u"01.01.1970"_s) + u"</td><td>"_s
            + html(metin(row, "fisTurAciklama")) + u"</td><td>"_s + html(metin(row, "fisNo"))
            + u" &nbsp;<span style=\"color:"_s + EkstreYazdir::soluk + u";\">"_s + html(metin(row, "aciklama")) + u"</span></td>"_s
            + u"<td class=\"sayi\">"_s + para(sayi(row, "borc")) + u"</td><td class=\"sayi\">"_s + para(sayi(row, "alacak"))
            + u"</td><td class=\"sayi\" style=\"color:"_s + EkstreYazdir::bakiyeRengi(bakiye) + u";font-weight:600;\">"_s + para(bakiye)
            + u"</td></tr>"_s;
        if (!faturaDetay || tamSayi(row, "modulId") != 1)
            continue;
        const auto it = onbellek.constFind(tamSayi(row, "belgeId"));
        // An invoice whose items are not in the cache prints as a plain row.
        if (tamSayi(row, "belgeId") <= 0 || it == onbellek.constEnd())
            continue;
        for (const Json &k : *it) {
            // Two cells plus one spanning four fill the six columns of the table head.
            h += u"<tr class=\"malzeme\"><td></td><td>&#8618; Malzeme</td><td colspan=\"4\">"_s + html(metin(k, "stokAdi"))
                + u" &nbsp;<span style=\"color:"_s + EkstreYazdir::soluk + u";\">"_s + para(sayi(k, "miktar")) + u" "_s
                + html(metin(k, "birimAciklamasi")) + u" &times; "_s + para(sayi(k, "birimFiyat")) + u" ₺ = "_s
                + para(sayi(k, "netToplam")) + u" ₺</span></td></tr>"_s;
        }
    }
    h += u"</tbody></table>"_s;

    // Summary and footer.
    const double son = sonBakiye.value_or(rows.empty() ? 0.0 : sayi(rows.back(), "BAKIYE"));
    // The closing balance handed in by the caller wins over that of the last row, which under a
    // search may belong to an earlier movement. With neither a value nor rows it is 0.
    h += u"<div class=\"ozet\"><div class=\"ozet-ic\"><span>Son Bakiye ("_s + EkstreYazdir::bakiyeTarafi(son)
        + u")</span><span style=\"color:"_s + EkstreYazdir::bakiyeRengi(son) + u";margin-left:24px;\">"_s + para(son)
        + u"</span></div></div>"_s;
    h += u"<div class=\"footer\">Bu belge "_s + tarihStr + u" tarihinde oluşturulmuştur.</div></body></html>"_s;
    return h;
}

// Builds the HTML from the rows now loaded, has the server turn it into a PDF and passes that to
// the platform's printing. An active search therefore limits the printed rows, and the items print
// only if details are on.
QCoro::Task<void> CariEkstre::ekstrePdfAl()
{
    // A second press while the printout is made sends nothing.
    BusyScope busy(this, "pdf");
    if (!busy.started())
        co_return;
    const QString belge = Ortak().getTTECharacters(
        ekstreHtml(rows(), m_faturaDetay, m_onbellek, m_cariUnvani, platform::clock().now().date(), m_sonBakiye));
    JsonObject govde;
    govde["html"] = json::fromQString(belge);
    govde["yatay"] = false;
    const std::optional<Json> ro = co_await Api::resultObject(Paths::pdfOlusturV2, govde);
    if (!busy)
        co_return;
    // The answer is the PDF as base64 text; anything else ends here with nothing printed.
    if (ro && ro->is_string() && !ro->as_string().empty()) {
        const QByteArray pdf = QByteArray::fromBase64(json::toQString(ro->as_string()).toLatin1());
        const platform::PrintResult printed = co_await platform::printing().printPdf(pdf, u"Cari Hesap Ekstresi"_s);
        if (!busy)
            co_return;
        if (!printed.error.isEmpty())
            co_await NuvDialogs::showAlert(u"Hata"_s, printed.error);
    }
}

// ---- views ------------------------------------------------------------------------------------

QWidget *CariEkstre::buildMobileView()
{
    // Builds the fixed frame of the card view once: summary bar, search field and an empty scroll
    // area. The figures and cards come later from ozetiYenile and mobilListeyiYenile.
    auto *view = new QWidget;
    view->setObjectName(u"ekstreMobil"_s);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_ozet = new QWidget(view);
    m_ozet->setObjectName(u"ozetBari"_s);
    Theme::setBackground(m_ozet, Theme::Role::surface);
    auto *ozetRow = new QHBoxLayout(m_ozet);
    ozetRow->setContentsMargins(8, 10, 8, 10);
    // Hands the value label back through the pointer so ozetiYenile can fill it. The caption is
    // part of the object name, as in "ozetBorç", so changing a caption also changes the name.
    auto ozetSutunu = [&](const QString &caption, QLabel **value) {
        auto *box = new QWidget(m_ozet);
        auto *col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(2);
        auto *c = new QLabel(caption, box);
        c->setFont(appFont(10));
        Theme::setTextRole(c, Theme::Role::hint);
        c->setAlignment(Qt::AlignHCenter);
        col->addWidget(c);
        *value = new QLabel(box);
        (*value)->setObjectName(u"ozet"_s + caption);
        (*value)->setFont(appFont(13, QFont::Bold));
        (*value)->setAlignment(Qt::AlignHCenter);
        col->addWidget(*value);
        return box;
    };
    auto ayirac = [&] {
        auto *line = new QFrame(m_ozet);
        line->setFrameShape(QFrame::VLine);
        Theme::setTextRole(line, Theme::Role::border);
        return line;
    };
    ozetRow->addWidget(ozetSutunu(u"Borç"_s, &m_ozetBorc), 1);
    ozetRow->addWidget(ayirac());
    ozetRow->addWidget(ozetSutunu(u"Alacak"_s, &m_ozetAlacak), 1);
    ozetRow->addWidget(ayirac());
    ozetRow->addWidget(ozetSutunu(u"Bakiye"_s, &m_ozetBakiye), 1);
    column->addWidget(m_ozet);

    PimInput::Args a = mobileSearchArgs(u"Fiş no / açıklama ara..."_s, searchText());
    // Typing only records the text; submitting records it and loads again.
    a.onChanged = [this](const QString &t) { setSearchText(t); };
    a.onSubmit = [this](const QString &t) {
        setSearchText(t);
        reload();
    };
    auto *arama = new PimInput(a, view);
    arama->setObjectName(u"ekstreMobilArama"_s);
    auto *searchBox = new QWidget(view);
    auto *searchRow = new QVBoxLayout(searchBox);
    searchRow->setContentsMargins(12, 8, 12, 8);
    searchRow->addWidget(arama);
    column->addWidget(searchBox);

    m_mobilScroll = new QScrollArea(view);
    m_mobilScroll->setFrameShape(QFrame::NoFrame);
    // Lets each new card box take the width of the viewport, which matters as the horizontal
    // scroll bar is off.
    m_mobilScroll->setWidgetResizable(true);
    m_mobilScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DragScrolling::enable(m_mobilScroll);
    column->addWidget(m_mobilScroll, 1);
    m_mobile = view;
    return view;
}

// Debit is red and credit green whatever the amount; only the balance takes its colour from its
// sign.
void CariEkstre::ozetiYenile()
{
    if (!m_ozet)
        return;
    const double son = sonBakiye();
    m_ozetBorc->setText(para(toplamBorc()) + u" ₺"_s);
    Theme::setTextRole(m_ozetBorc, Theme::Role::red);
    m_ozetAlacak->setText(para(toplamAlacak()) + u" ₺"_s);
    Theme::setTextRole(m_ozetAlacak, Theme::Role::green);
    m_ozetBakiye->setText(para(son) + u" ₺"_s);
    Theme::setTextRole(m_ozetBakiye, bakiyeRolu(son));
}

// The first heading has no top margin; later ones get 6 pixels to set their day apart from the
// cards above.
QWidget *CariEkstre::gunBasligi(const QString &text, bool ilk)
{
    auto *label = new QLabel(text);
    label->setObjectName(u"gunBasligi"_s);
    QFont f = appFont(11, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    label->setFont(f);
    Theme::setTextRole(label, Theme::Role::hint);
    label->setContentsMargins(4, ilk ? 0 : 6, 4, 2);
    return label;
}

// Builds the card of one movement from the row alone, plus the cached items when details are on.
// The card is not updated afterwards; each refresh makes new ones.
QWidget *CariEkstre::mobilKart(const Json &row)
{
    auto *card = new QWidget;
    card->setObjectName(u"ekstreKarti"_s);
    Theme::setCard(card, 10);
    card->setCursor(Qt::PointingHandCursor);
    auto *outer = new QVBoxLayout(card);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(6);
    auto *rowLayout = new QHBoxLayout;
    rowLayout->setSpacing(10);

    const QString tur = metin(row, "fisTurAciklama");
    const QColor renk = PimFisTurRenk::get(tur.isEmpty() ? std::optional<QString>() : std::optional<QString>(tur));
    auto *iconBox = new QLabel(card);
    iconBox->setObjectName(u"kartIkonu"_s);
    iconBox->setFixedSize(38, 38);
    iconBox->setAlignment(Qt::AlignCenter);
    Theme::setTint(iconBox, renk, 0.10);
    const qint64 modul = tamSayi(row, "modulId");
    const QString icon = modul == 1 ? u"description"_s
        : modul == 2                ? u"account_balance"_s
        : modul == 3                ? u"account_balance_wallet"_s
                                    : u"receipt"_s;
    iconBox->setPixmap(IconGlyph(icon).pixmap(renk, 20, card->devicePixelRatioF()));
    rowLayout->addWidget(iconBox, 0, Qt::AlignTop);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(2);
    auto *turLabel = new QLabel(tur, card);
    turLabel->setFont(appFont(13, QFont::Bold));
    Theme::setTextColor(turLabel, renk);
    middle->addWidget(turLabel);
    QStringList alt;
    // Empty parts are skipped so the separator stands only between two real texts.
    for (const QString &s : { metin(row, "fisNo"), metin(row, "aciklama") }) {
        if (!s.isEmpty())
            alt << s;
    }
    if (!alt.isEmpty()) {
        auto *altLabel = new PimElidedLabel(alt.join(u"  •  "_s), 2, card);
        Theme::setTextRole(altLabel, Theme::Role::muted);
        altLabel->setFont(appFont(12));
        middle->addWidget(altLabel);
    }
    rowLayout->addLayout(middle, 1);

    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    auto tutar = [&](const QString &name, const QString &text, Theme::Role role, qreal px, QFont::Weight weight) {
        auto *l = new QLabel(text, card);
        l->setObjectName(name);
        l->setFont(appFont(px, weight));
        Theme::setTextRole(l, role);
        l->setAlignment(Qt::AlignRight);
        right->addWidget(l);
        return l;
    };
    const double alacak = sayi(row, "alacak");
    const double borc = sayi(row, "borc");
    // Only an amount above 0 gets a line, so a movement with credit 250 and debit 0 shows a single
    // green line above its balance.
    if (alacak > 0)
        tutar(u"kartAlacak"_s, u"+"_s + para(alacak) + u" ₺"_s, Theme::Role::green, 13, QFont::Bold);
    if (borc > 0)
        tutar(u"kartBorc"_s, u"-"_s + para(borc) + u" ₺"_s, Theme::Role::red, 13, QFont::Bold);
    // The balance shows even at 0, and its sign is also kept on the label as a property.
    const double bakiye = sayi(row, "BAKIYE");
    tutar(u"kartBakiye"_s, u"Bkl. "_s + para(bakiye) + u" ₺"_s, bakiyeRolu(bakiye), 10.5, QFont::Normal)
        ->setProperty("negatif", bakiye < 0);
    rowLayout->addLayout(right);
    outer->addLayout(rowLayout);

    if (m_faturaDetay) {
        // An invoice fetched without lines gets no box, so no empty frame appears.
        if (const auto kalemler = malzemeKalemleri(row); kalemler && !kalemler->empty()) {
            auto *box = new QWidget(card);
            box->setObjectName(u"kalemKutusu"_s);
            Theme::setCard(box, 6, Theme::Role::page, false);
            auto *lines = new QVBoxLayout(box);
            lines->setContentsMargins(8, 6, 8, 6);
            lines->setSpacing(3);
            for (const Json &k : *kalemler) {
                auto *line = new QHBoxLayout;
                auto *i = new QLabel(box);
                i->setPixmap(Theme::icon(u"inventory_2"_s, Theme::Role::hint, 14).pixmap(14, 14));
                line->addWidget(i);
                auto *ad = new QLabel(metin(k, "stokAdi"), box);
                ad->setFont(appFont(12));
                line->addWidget(ad, 1);
                auto *miktar = new QLabel(
                    para(sayi(k, "miktar")) + u" "_s + metin(k, "birimAciklamasi") + u" × "_s + para(sayi(k, "birimFiyat")),
                    box);
                miktar->setFont(appFont(11));
                Theme::setTextRole(miktar, Theme::Role::muted);
                line->addWidget(miktar);
                lines->addLayout(line);
            }
            outer->addWidget(box);
        }
    }

    // A tap opens the movement's source.
    struct Tap : QObject {
        std::function<void()> onTap;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::MouseButtonRelease && onTap)
                onTap();
            // The release is passed on, so the card still handles it as usual.
            return false;
        }
    };
    auto *tap = new Tap;
    // The card owns the filter, so both go together when the list is rebuilt.
    tap->setParent(card);
    // The row is copied into the call, and the call is queued, so the page opens after the mouse
    // event has finished and does not need the card to exist by then.
    tap->onTap = [this, row] { QMetaObject::invokeMethod(this, [this, row] { rowTapped(row); }, Qt::QueuedConnection); };
    card->installEventFilter(tap);
    return card;
}

// Rebuilds the whole list in a new box and swaps it in at the end. Before the first answer the box
// stays blank, so a list still loading is not reported as empty.
void CariEkstre::mobilListeyiYenile()
{
    auto *box = new QWidget;
    box->setObjectName(u"ekstreKartlari"_s);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    if (!answered()) {
        column->addStretch(1);
    } else if (rows().empty()) {
        // Only once a load has answered with no rows.
        column->addStretch(1);
        auto *icon = new QLabel(box);
        icon->setPixmap(Theme::icon(u"receipt"_s, Theme::Role::hint, 48).pixmap(48, 48));
        icon->setAlignment(Qt::AlignCenter);
        column->addWidget(icon);
        auto *text = new QLabel(u"Kayıt bulunamadı"_s, box);
        text->setObjectName(u"kayitYok"_s);
        text->setAlignment(Qt::AlignCenter);
        Theme::setTextRole(text, Theme::Role::hint);
        column->addWidget(text);
        column->addStretch(1);
    } else {
        // Unset means no heading has been placed yet, which differs from the empty key of an
        // undated row. A new heading starts when the day changes from the row before, so the rows
        // must be in date order: two on 1 March and one on 2 March give two headings.
        std::optional<QString> onceki;
        bool ilk = true;
        for (const Json &row : rows()) {
            const std::optional<QDateTime> tarih = tarihOku(row);
            const QString anahtar = tarih ? tarih->date().toString(Qt::ISODate) : QString();
            if (!onceki || *onceki != anahtar) {
                column->addWidget(gunBasligi(tarih ? cariEkstreGunBasligi(*tarih) : QString(), ilk));
                ilk = false;
                onceki = anahtar;
            }
            column->addWidget(mobilKart(row));
        }
        column->addStretch(1);
    }
    // The old list may hold the card whose tap is being handled.
    if (QWidget *old = m_mobilScroll->takeWidget()) {
        // takeWidget hands the box over to the caller, so it must be deleted here, and deleteLater
        // puts that off until the current event is done.
        old->hide();
        old->deleteLater();
    }
    m_mobilScroll->setWidget(box);
    m_mobilKutu = box;
}

// Brings the buttons and, if showing, the card view in line with the page's state. Hidden cards
// are not rebuilt, so it must run after a switch of view as well as after a change of the flags.
void CariEkstre::ciz()
{
    m_ring->setVisible(m_detayYukleniyor);
    // While items load the button is disabled, so a second press cannot start the same requests
    // again.
    m_detayButon->setEnabled(!m_detayYukleniyor);
    // The detail button is dimmed while the item lines are hidden.
    m_detayButon->setIcon(materialIcon(u"receipt_long"_s, Theme::color(Theme::Role::onAccent, m_faturaDetay ? 1.0 : 0.7), 24));
    m_detayButon->setChecked(m_faturaDetay);
    const bool mobil = ownViewShown();
    m_gorunumButon->setIcon(Theme::icon(mobil ? u"table_rows"_s : u"view_agenda"_s, Theme::Role::onAccent, 24));
    m_gorunumButon->setToolTip(mobil ? u"Masaüstü Görünüm"_s : u"Mobil Görünüm"_s);
    if (mobil) {
        ozetiYenile();
        mobilListeyiYenile();
    }
}
