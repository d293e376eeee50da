/*
 * Turns raw service rows into what the stock screens show, and holds the state of two of them.
 * StokSecimi keeps an ordered id list beside a hash of the chosen cards, and both must hold the
 * same ids. TopluFiyatListesi starts with yukle(), follows the grid's filter through
 * setGosterilen() and ends with kaydedildi() after a save; counting, raising and saving look at
 * the shown rows only. The other functions keep no state between calls and derive labels, marks,
 * sorted rows or warehouse sums from their arguments.
 */
#include "pages/stok/stok.back.h"

#include "library/classes/ortak.h"
#include "library/components/page/list.page.h"

#include "library/models/model.helpers.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace StokBack {

namespace {

// A copy that does not keep the decoded answer's arena alive.
Json ownCopy(const Json &value)
{
    return Json(value, boost::json::storage_ptr());
}

// The fallback stands in for a missing key and equally for a value that numberOf cannot read.
double numberOr(const Json &row, std::string_view key, double fallback)
{
    const Json *v = json::member(row, key);
    return v ? json::numberOf(*v).value_or(fallback) : fallback;
}

// A missing key and a null both give an empty text, while a value that is not a string is written
// out by textOf, so a code sent as a number can still be compared as text.
QString textOr(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    if (!v || v->is_null())
        return {};
    return v->is_string() ? json::toQString(v->get_string()) : json::textOf(*v);
}

} // namespace

std::optional<double> ondalikOku(const QString &text)
{
    return Ortak::parseNumber(text);
}

qint64 stokIdOf(const Json &row)
{
    return model::readInt(json::member(row, "stokId")).value_or(0);
}

// --- selection ---

double StokSecimi::miktar(qint64 stokId) const
{
    const auto it = m_kayitlar.constFind(stokId);
    return it == m_kayitlar.cend() ? 0.0 : it->miktar.value_or(0.0);
}

// A card chosen without a quantity adds 0 here, although miktarlar() hands the same card out with
// 1.
double StokSecimi::toplam() const
{
    double t = 0;
    for (const qint64 id : m_sira)
        t += m_kayitlar.value(id).miktar.value_or(0.0);
    return t;
}

// The id is appended only when it is new, which keeps m_sira free of duplicates. For a card
// already chosen only the stored row is renewed; its place and its quantity stay.
void StokSecimi::ekle(qint64 id, const Json &kart)
{
    if (!m_kayitlar.contains(id))
        m_sira.append(id);
    m_kayitlar[id].kart = ownCopy(kart);
}

// Takes the id out of both containers, and the recorded quantity goes with it, so a card chosen
// again starts without one.
void StokSecimi::cikar(qint64 id)
{
    if (m_kayitlar.remove(id))
        m_sira.removeOne(id);
}

void StokSecimi::degistir(const Json &kart)
{
    const qint64 id = stokIdOf(kart);
    if (secili(id))
        cikar(id);
    else
        ekle(id, kart);
}

void StokSecimi::miktarGuncelle(const Json &kart, double miktar)
{
    const qint64 id = stokIdOf(kart);
    if (miktar > 0) {
        // ekle() has to come first: writing m_kayitlar[id] on its own would create an entry that
        // has no place in m_sira, and the ordered lists would miss it.
        ekle(id, kart);
        m_kayitlar[id].miktar = miktar;
    } else {
        cikar(id);
    }
}

// A card that is not chosen counts as 0, so the first step up chooses it with a quantity of 1.
void StokSecimi::artir(const Json &kart)
{
    miktarGuncelle(kart, miktar(stokIdOf(kart)) + 1);
}

void StokSecimi::azalt(const Json &kart)
{
    // From 2.5 the steps give 1.5 and 0.5; the next one gives -0.5, which miktarGuncelle() turns
    // into a removal, so no negative quantity is stored.
    const double m = miktar(stokIdOf(kart));
    if (m > 0)
        miktarGuncelle(kart, m - 1);
}

QList<TblStokKart> StokSecimi::kartlar() const
{
    QList<TblStokKart> out;
    out.reserve(m_sira.size());
    for (const qint64 id : m_sira)
        out.append(TblStokKart::fromJson(m_kayitlar.value(id).kart));
    return out;
}

QList<StokMiktari> StokSecimi::miktarlar() const
{
    QList<StokMiktari> out;
    out.reserve(m_sira.size());
    for (const qint64 id : m_sira) {
        const Kayit k = m_kayitlar.value(id);
        out.append({ TblStokKart::fromJson(k.kart), k.miktar.value_or(1.0) });
    }
    return out;
}

QString miktarMetni(double miktar)
{
    return Ortak::formatInputPadded(miktar, 2);
}

std::optional<double> miktarOku(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return ondalikOku(text);
}

// --- prices ---

QString yuvarlamaAdi(YuvarlamaTipi tip)
{
    switch (tip) {
    case YuvarlamaTipi::yok:
        return u"YuvarlamaTipi.yok"_s;
    case YuvarlamaTipi::buyuge:
        return u"YuvarlamaTipi.buyuge"_s;
    case YuvarlamaTipi::kucuge:
        return u"YuvarlamaTipi.kucuge"_s;
    }
    return {};
}

const QList<QPair<YuvarlamaTipi, QString>> &yuvarlamaSecenekleri()
{
    static const QList<QPair<YuvarlamaTipi, QString>> list = {
        { YuvarlamaTipi::yok, u"Yuvarlama Yok"_s },
        { YuvarlamaTipi::buyuge, u"Büyüğe Yuvarla"_s },
        { YuvarlamaTipi::kucuge, u"Küçüğe Yuvarla"_s },
    };
    return list;
}

// zamUygula() passes this text to setYeniFiyat(), which reads it back with ondalikOku(), so the
// form written here has to stay one that reader accepts.
QString fiyatMetni(double fiyat)
{
    return json::numberText(fiyat, 4).replace(u'.', u',');
}

double zamliFiyat(double fiyat, double oran, YuvarlamaTipi yuvarlama)
{
    const double zamli = fiyat * (1 + oran / 100);
    // A raise of 10 percent on 100 gives 110.00000000000001 in doubles, which ceil alone would
    // make 111. Scaled, rounded and divided back it is 110, and ceil leaves it there.
    const double dort = std::round(zamli * 10000) / 10000;
    switch (yuvarlama) {
    case YuvarlamaTipi::buyuge:
        return std::ceil(dort);
    case YuvarlamaTipi::kucuge:
        return std::floor(dort);
    case YuvarlamaTipi::yok:
        break;
    }
    // Without rounding to a whole number the full product is returned; four decimals are applied
    // only when fiyatMetni() writes it.
    return zamli;
}

QString fiyatTipiMetni(const Json &row)
{
    const qint64 tip = model::readInt(json::member(row, "fiyatTipi")).value_or(0);
    return tip == 1 ? u"Alış"_s : tip == 2 ? u"Satış"_s : u"-"_s;
}

const QList<QPair<int, QString>> &dovizSecenekleri()
{
    static const QList<QPair<int, QString>> list = {
        { 0, u"₺ TRY"_s },
        { 1, u"$ USD"_s },
        { 2, u"€ EUR"_s },
        { 3, u"£ GBP"_s },
        { 4, u"CHF"_s },
    };
    return list;
}

QString dovizMetni(const Json &row)
{
    // A missing "doviz" counts as 0 and shows the lira label, while a code outside the list, such
    // as 7, falls through to "-".
    const qint64 doviz = model::readInt(json::member(row, "doviz")).value_or(0);
    for (const auto &[value, label] : dovizSecenekleri())
        if (value == doviz)
            return label;
    return u"-"_s;
}

void TopluFiyatListesi::yukle(const JsonArray &rows)
{
    m_satirlar.clear();
    m_satirlar.reserve(rows.size());
    for (const Json &r : rows) {
        const double fiyat = numberOr(r, "fiyat", 0.0);
        // As stored: a price of more than four decimals is no change until one is typed.
        const QString metin = Ortak::formatInputPadded(fiyat, 4);
        m_satirlar.push_back({ ownCopy(r), fiyat, metin, ondalikOku(metin) });
    }
    // Lists the indexes 0, 1, 2 and so on, which matches gosteriliyor being true by default: the
    // list and the flags must describe the same shown rows.
    m_gosterilen.resize(m_satirlar.size());
    std::iota(m_gosterilen.begin(), m_gosterilen.end(), 0);
    say();
}

void TopluFiyatListesi::setYeniFiyat(qsizetype i, const QString &text)
{
    Satir &s = m_satirlar[size_t(i)];
    // The old state has to be read before the text is replaced, because the count moves by the
    // difference. A row that becomes changed adds 1, one typed back to its loaded price takes 1
    // away, and another keystroke in a changed row adds 0. A hidden row counts as 0 both times.
    const bool onceki = s.gosteriliyor && degisti(s);
    s.metin = text;
    s.deger = ondalikOku(text);
    m_degisen += qsizetype(s.gosteriliyor && degisti(s)) - qsizetype(onceki);
}

// Counts from scratch, for the calls that replace the shown rows or the loaded prices as a whole;
// single edits adjust m_degisen themselves.
void TopluFiyatListesi::say()
{
    m_degisen = std::count_if(m_gosterilen.begin(), m_gosterilen.end(), [this](qsizetype i) { return degisti(i); });
}

JsonArray TopluFiyatListesi::gridSatirlari() const
{
    JsonArray out;
    out.reserve(m_satirlar.size());
    for (std::size_t i = 0; i < m_satirlar.size(); ++i) {
        // A row that is not an object is replaced by an empty one, so as_object() can be used on
        // it and the grid still gets one row for each index.
        Json row = m_satirlar[i].row.is_object() ? m_satirlar[i].row : Json(JsonObject());
        row.as_object()["_sira"] = std::int64_t(i);
        row.as_object()["_originalPrice"] = m_satirlar[i].orijinal;
        out.push_back(std::move(row));
    }
    return out;
}

bool TopluFiyatListesi::okunamaz(qsizetype i) const
{
    return !m_satirlar[size_t(i)].deger;
}

bool TopluFiyatListesi::degisti(qsizetype i) const
{
    return degisti(m_satirlar[size_t(i)]);
}

void TopluFiyatListesi::setGosterilen(const JsonArray &shownRows)
{
    m_gosterilen.clear();
    m_gosterilen.reserve(shownRows.size());
    for (Satir &s : m_satirlar)
        s.gosteriliyor = false;
    for (const Json &r : shownRows) {
        // "_sira" leads a grid row back to its index here. Rows without it or with an index out of
        // range are skipped, since the index is used on m_satirlar unchecked.
        const auto i = model::readInt(json::member(r, "_sira"));
        if (i && *i >= 0 && *i < size()) {
            m_gosterilen.push_back(qsizetype(*i));
            m_satirlar[size_t(*i)].gosteriliyor = true;
        }
    }
    say();
}

qsizetype TopluFiyatListesi::degisiklikSayisi() const
{
    return m_degisen;
}

void TopluFiyatListesi::zamUygula(double oran, YuvarlamaTipi yuvarlama)
{
    if (oran == 0)
        return;
    // Each raise starts from orijinal(i) and not from the current text, so raises do not pile up:
    // 10 percent applied twice to 100 stays 110. A price typed earlier in a shown row is
    // overwritten.
    for (const qsizetype i : m_gosterilen)
        setYeniFiyat(i, fiyatMetni(zamliFiyat(orijinal(i), oran, yuvarlama)));
}

JsonArray TopluFiyatListesi::kayitListesi() const
{
    JsonArray out;
    for (const qsizetype i : m_gosterilen) {
        const Json *id = json::member(satir(i), "id");
        // degisti(i) is true only when the text could be read, and the dereference of deger below
        // relies on that.
        if (!id || !id->is_int64() || !degisti(i))
            continue;
        JsonObject item;
        item["fiyatId"] = id->get_int64();
        item["urunFiyat"] = *m_satirlar[size_t(i)].deger;
        out.push_back(std::move(item));
    }
    return out;
}

void TopluFiyatListesi::kaydedildi()
{
    // Hidden rows are left out of the save items, so they keep their old loaded price and still
    // count as changed once they are shown again.
    for (const qsizetype i : m_gosterilen)
        if (const auto v = m_satirlar[size_t(i)].deger)
            m_satirlar[size_t(i)].orijinal = *v;
    say();
}

// --- serial and lot numbers ---

bool sktYakin(const Json &row, const QDateTime &now)
{
    const auto skt = model::readDate(json::member(row, "sonKullanimTarihi"));
    if (!skt || !skt->isValid())
        return false;
    // Division drops the part of a day: 90 days and 23 hours give 90 and still count as near, 91
    // days do not. An expiry five hours ago gives 0 and passes the day limit, so the comparison
    // with now is what keeps past dates out.
    const qint64 gun = now.msecsTo(*skt) / 86'400'000; // whole days, towards zero
    return gun <= 90 && *skt > now;
}

bool tukendi(const Json &row)
{
    return numberOr(row, "kalan", 0.0) <= 0;
}

JsonArray seriLotSirala(const JsonArray &rows)
{
    // The result uses the storage of the input, since Boost.JSON can move an array only between
    // equal storages and would copy it otherwise. Two passes keep the order inside each group: 5,
    // 0, 3, 0 left becomes 5, 3, 0, 0.
    JsonArray out(rows.storage());
    out.reserve(rows.size());
    for (const Json &r : rows)
        if (!tukendi(r))
            out.push_back(r);
    for (const Json &r : rows)
        if (tukendi(r))
            out.push_back(r);
    return out;
}

QString sadeSayi(const Json *value)
{
    if (!value || value->is_null())
        return u"0"_s;
    if (const std::optional<double> n = json::numberOf(*value))
        return Ortak::formatQuantity(*n);
    // A value that is not readable as a number is shown as its own text instead of as 0.
    return json::textOf(*value);
}

// --- warehouse levels ---

double DepoDurumlari::toplam() const
{
    double t = 0;
    for (const DepoDurumu &d : depolar)
        t += d.miktar;
    return t;
}

DepoDurumlari depoDurumlari(const Json *resultObject, const QString &kod)
{
    DepoDurumlari out;
    if (!resultObject || resultObject->is_null())
        return out;
    if (!resultObject->is_array()) {
        out.hata = u"Beklenmeyen cevap: rapor satırları bir liste değil."_s;
        return out;
    }
    // Maps a warehouse name to its position in out.depolar. Positions hold because rows are only
    // appended until the sort at the end, after which the map is no longer used.
    QHash<QString, qsizetype> sira;
    for (const Json &row : resultObject->get_array()) {
        // One malformed row discards the sums gathered so far, because a partial total would look
        // like a complete one.
        if (!row.is_object()) {
            out.hata = u"Beklenmeyen cevap: rapor satırı bir nesne değil."_s;
            out.depolar.clear();
            return out;
        }
        if (textOr(row, "kod") != kod)
            continue;
        const Json *m = json::member(row, "miktar");
        // A missing or null quantity counts as 0 and still lists the warehouse. Only a value that
        // is present but not numeric is an error, and only in rows of the wanted code.
        if (m && !m->is_null() && !json::numberOf(*m)) {
            out.hata = u"Beklenmeyen cevap: miktar bir sayı değil."_s;
            out.depolar.clear();
            return out;
        }
        const double miktar = m ? json::numberOf(*m).value_or(0.0) : 0.0;
        const QString depoAdi = textOr(row, "depoAdi");
        const auto it = sira.constFind(depoAdi);
        if (it != sira.cend()) {
            // Rows of "A" with 3, "B" with 5 and "A" with 4 end as A 7 and B 5. The unit stays the
            // one from the first row of that warehouse.
            out.depolar[*it].miktar += miktar;
            continue;
        }
        sira.insert(depoAdi, out.depolar.size());
        const Json *birim = json::member(row, "birimAciklamasi");
        out.depolar.append({ depoAdi, miktar,
            birim && !birim->is_null() ? std::optional<QString>(textOr(row, "birimAciklamasi")) : std::nullopt });
    }
    // The stable sort leaves warehouses with equal quantities in the order they first appeared.
    std::stable_sort(
        out.depolar.begin(), out.depolar.end(), [](const DepoDurumu &a, const DepoDurumu &b) { return a.miktar > b.miktar; });
    return out;
}

// --- price history ---

JsonArray fisTurSatirlari(const JsonArray &rows, int fisTur, bool tumCariler, qint64 cariId)
{
    JsonArray out;
    for (const Json &r : rows) {
        // An unreadable "fisTur" gives an empty optional, which differs from every number, so the
        // row is dropped. The account test below works the same way for "cariId".
        if (model::readInt(json::member(r, "fisTur")) != fisTur)
            continue;
        if (!tumCariler && cariId > 0 && model::readInt(json::member(r, "cariId")) != cariId)
            continue;
        out.push_back(r);
    }
    // Newest first by the text of "tarih".
    ListPage::sortRows(out, { { u"tarih"_s, {}, u"tarih"_s, true } }, u"tarih"_s);
    return out;
}

} // namespace StokBack
