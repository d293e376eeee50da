/*
 * Talks to the label bridge, turns its JSON answers into typed results and prepares the data
 * printed on a label. The four bridge calls build a parameter object and pass it to komut, which
 * finds the address, folds connection and reply errors into one failed CihazSonucu and hands back
 * "data" for the caller to read. The remembered address, design and printer share one stored map,
 * so a save reads that map first and writes it back whole. The last two functions work on given
 * rows alone: fiyatHaritasi picks one price row per stock, and barkodAlanlariOlustur merges such a
 * row into its stock row.
 */
#include "pages/stok/barkod.yazdir/barkod.yazdir.v2.back.h"

#include "library/classes/nuv.storage.h"
#include "library/classes/ortak.h"
#include "library/classes/yazici.ayar.h"
#include "library/models/model.helpers.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Source of the request ids, "1", "2" and so on, for the life of the process. It has no locking,
// so commands must be issued from one thread.
qint64 s_komutSayaci = 1;

// Folds a missing key and a JSON null into one nullptr, so callers test once. The result points
// into `map` and must not outlive it.
const Json *uye(const Json &map, std::string_view key)
{
    const Json *v = json::member(map, key);
    return v && !v->is_null() ? v : nullptr;
}

// A present value that is no number: nothing inside, and `hatali` set.
std::optional<double> sayi(const Json &map, std::string_view key, bool &hatali)
{
    const Json *v = uye(map, key);
    if (!v)
        return std::nullopt;
    const auto n = json::numberOf(*v);
    // The flag is set here but not cleared, so one flag can collect the errors of several calls.
    if (!n)
        hatali = true;
    return n;
}

} // namespace

// Texts are read leniently, a missing one becoming empty. Sizes are strict: a missing or null size
// is 0, but one that is no number rejects the row.
std::optional<BridgeBarkodTasarim> BridgeBarkodTasarim::fromJson(const Json &row)
{
    bool hatali = false;
    BridgeBarkodTasarim t;
    const Json *id = uye(row, "id");
    t.id = id ? json::textOf(*id) : QString();
    const Json *ad = uye(row, "ad");
    t.ad = ad ? json::textOf(*ad) : QString();
    t.genislikMm = sayi(row, "genislikMm", hatali).value_or(0);
    t.yukseklikMm = sayi(row, "yukseklikMm", hatali).value_or(0);
    const Json *yazici = uye(row, "yazici");
    t.yazici = yazici ? json::textOf(*yazici) : QString();
    if (hatali)
        return std::nullopt;
    return t;
}

QString BridgeBarkodTasarim::mm(double value)
{
    return Ortak::formatMoney(value, u"#,##0.#"_s);
}

QString BridgeBarkodTasarim::olcu() const
{
    return mm(genislikMm) + u"×"_s + mm(yukseklikMm) + u" mm"_s;
}

JsonObject BarkodBridge::sonSecimler()
{
    // An empty object stands for "nothing stored yet", so callers can look up keys without a check
    // of their own.
    return NuvStorage::instance().getMap(kAyarAnahtari).value_or(JsonObject());
}

QString BarkodBridge::adres()
{
    const JsonObject ayar = sonSecimler();
    const auto it = ayar.find("adres");
    const QString kayitli = it != ayar.end() && !it->value().is_null() ? json::textOf(it->value()).trimmed() : QString();
    // A blank stored address counts as none, so saving an empty one goes back to the device
    // record.
    if (!kayitli.isEmpty())
        return kayitli;
    const YaziciAyar cihaz = YaziciAyar::yukle();
    // Host and port fall back separately: a record with a host but no port keeps its host and gets
    // 17800.
    const QString host = cihaz.ykIp.trimmed().isEmpty() ? u"127.0.0.1"_s : cihaz.ykIp.trimmed();
    const QString port = cihaz.ykPort.trimmed().isEmpty() ? u"17800"_s : cihaz.ykPort.trimmed();
    return host + u':' + port;
}

// An argument without a value leaves the stored choice alone, while an empty string overwrites it.
// Starting from the stored map keeps the address and the other choice.
QCoro::Task<void> BarkodBridge::secimKaydet(std::optional<QString> tasarimId, std::optional<QString> yazici)
{
    JsonObject ayar = sonSecimler();
    if (tasarimId)
        ayar["tasarimId"] = json::fromQString(*tasarimId);
    if (yazici)
        ayar["yazici"] = json::fromQString(*yazici);
    co_await NuvStorage::instance().setMap(kAyarAnahtari, ayar);
}

QCoro::Task<void> BarkodBridge::adresKaydet(QString adres)
{
    JsonObject ayar = sonSecimler();
    ayar["adres"] = json::fromQString(adres.trimmed());
    co_await NuvStorage::instance().setMap(kAyarAnahtari, ayar);
}

QCoro::Task<CihazSonucu<JsonObject>> BarkodBridge::komut(QString cmd, Json params, ZamanAsimi zaman)
{
    // Resolved again for each command, so a newly saved address applies to the next one without a
    // reconnect step.
    const BridgeIstemci::Adres a = BridgeIstemci::adresAyir(adres());
    // Calls whose arguments own data are made before the co_await (g++ 12 destroys the arguments of
    // a call inside a co_await expression twice).
    auto task = BridgeIstemci::degis(a.host, a.port, cmd, params, [] { return QString::number(s_komutSayaci++); }, zaman);
    const BridgeIstemci::Yanit y = co_await std::move(task);
    // Only a failed connection gets the hint about starting the bridge; other failures keep their
    // own text.
    if (!y.yanit) {
        if (y.baglanamadi)
            co_return CihazSonucu<JsonObject>::hatali(u"Bridge'e bağlanılamadı ("_s + a.host + u':'
                + QString::number(a.port) + u"). Bridge açık ve \"Soketi Başlat\" yapılmış olmalı. "_s + y.hata);
        co_return CihazSonucu<JsonObject>::hatali(y.hata);
    }
    const JsonObject &reply = *y.yanit;
    // A reply that arrived can still be a refusal. Its "error" text is passed on, with a general
    // text when that is missing or null.
    if (!BridgeIstemci::basarili(reply)) {
        const auto e = reply.find("error");
        const bool has = e != reply.end() && !e->value().is_null();
        co_return CihazSonucu<JsonObject>::hatali(has ? json::textOf(e->value()) : u"Bridge hatası"_s);
    }
    const auto d = reply.find("data");
    co_return CihazSonucu<JsonObject>::basarili(
        d != reply.end() && d->value().is_object() ? d->value().get_object() : JsonObject());
}

QCoro::Task<CihazSonucu<QStringList>> BarkodBridge::yazicilar()
{
    const QString cmd = u"barkod_yazicilar"_s;
    const Json params = JsonObject();
    auto task = komut(cmd, params, BridgeIstemci::zamanAsimi(cmd, params));
    const CihazSonucu<JsonObject> r = co_await std::move(task);
    if (!r)
        co_return CihazSonucu<QStringList>::hatali(r.hata);
    // A missing list is an empty success, and a null entry becomes an empty name instead of being
    // dropped.
    QStringList names;
    const auto list = r.deger->find("yazicilar");
    if (list != r.deger->end() && list->value().is_array()) {
        for (const Json &v : list->value().get_array())
            names.append(v.is_null() ? QString() : json::textOf(v));
    }
    co_return CihazSonucu<QStringList>::basarili(names);
}

QCoro::Task<CihazSonucu<BarkodBridge::Tasarimlar>> BarkodBridge::tasarimlar()
{
    const QString cmd = u"barkod_tasarim_listele"_s;
    const Json params = JsonObject();
    auto task = komut(cmd, params, BridgeIstemci::zamanAsimi(cmd, params));
    const CihazSonucu<JsonObject> r = co_await std::move(task);
    if (!r)
        co_return CihazSonucu<Tasarimlar>::hatali(r.hata);
    Tasarimlar out;
    // Must stay alive to the end of the function, because `list` and `varsayilan` point into it.
    const Json data = *r.deger;
    if (const Json *list = uye(data, "tasarimlar"); list && list->is_array()) {
        for (const Json &v : list->get_array()) {
            // An entry that is no object is skipped, whereas a bad size below fails the whole
            // call.
            if (!v.is_object())
                continue;
            const auto t = BridgeBarkodTasarim::fromJson(v);
            if (!t)
                co_return CihazSonucu<Tasarimlar>::hatali(u"Tasarım listesi okunamadı: ölçü bir sayı değil"_s);
            out.tasarimlar.append(*t);
        }
    }
    const Json *varsayilan = uye(data, "varsayilanYazici");
    out.varsayilanYazici = varsayilan ? json::textOf(*varsayilan) : QString();
    co_return CihazSonucu<Tasarimlar>::basarili(out);
}

QCoro::Task<CihazSonucu<double>> BarkodBridge::yazdir(JsonArray kayitlar, QString tasarimId, QString yazici)
{
    const QString cmd = u"barkod_yazdir"_s;
    JsonObject params;
    params["tasarimId"] = json::fromQString(tasarimId);
    // With no printer chosen the key is left out, which leaves the choice to the bridge.
    if (!yazici.isEmpty())
        params["yazici"] = json::fromQString(yazici);
    params["kayitlar"] = kayitlar;
    const Json body = params;
    auto task = komut(cmd, body, BridgeIstemci::zamanAsimi(cmd, body));
    const CihazSonucu<JsonObject> r = co_await std::move(task);
    if (!r)
        co_return CihazSonucu<double>::hatali(r.hata);
    const Json data = *r.deger;
    // Adding 0.0 below turns a negative zero into a plain one: -0.4 is cut to -0.0 and returned as
    // 0.
    const Json *sayisi = uye(data, "etiketSayisi");
    // Cut toward zero; a count past an integer stays as it came, to be shown short, never as 0.
    co_return CihazSonucu<double>::basarili(std::trunc(sayisi ? json::numberOf(*sayisi).value_or(0) : 0) + 0.0);
}

QCoro::Task<CihazSonucu<QByteArray>> BarkodBridge::onizleme(QString tasarimId, JsonObject alanlar)
{
    const QString cmd = u"barkod_onizleme"_s;
    JsonObject params;
    params["tasarimId"] = json::fromQString(tasarimId);
    params["alanlar"] = alanlar;
    const Json body = params;
    auto task = komut(cmd, body, BridgeIstemci::zamanAsimi(cmd, body));
    const CihazSonucu<JsonObject> r = co_await std::move(task);
    if (!r)
        co_return CihazSonucu<QByteArray>::hatali(r.hata);
    const Json data = *r.deger;
    const Json *png = uye(data, "png");
    const QString text = png ? json::textOf(*png) : QString();
    if (text.isEmpty())
        co_return CihazSonucu<QByteArray>::basarili(QByteArray());
    // With this option one illegal character fails the decoding instead of being skipped, so a
    // damaged picture is reported as an error.
    const auto bytes = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        co_return CihazSonucu<QByteArray>::hatali(u"Önizleme resmi çözülemedi: geçersiz Base64"_s);
    co_return CihazSonucu<QByteArray>::basarili(*bytes);
}

JsonObject BarkodBridge::barkodAlanlariOlustur(const Json &stokSatiri, const Json *fiyatSatiri, const QDateTime &simdi)
{
    JsonObject alanlar;
    if (const JsonObject *row = stokSatiri.if_object()) {
        for (const auto &entry : *row) {
            const Json &v = entry.value();
            // Only plain values can be label fields; nested objects and arrays are left out.
            if (v.is_null() || v.is_object() || v.is_array())
                continue;
            alanlar[entry.key()] = v;
        }
    }
    // A price row replaces all four keys, with null for those it lacks. A "fiyat" of the stock row
    // therefore does not survive beside a price row without one; with no price row it stays.
    if (fiyatSatiri) {
        for (const char *key : {"fiyat", "fiyatDegisimTarihi", "kdvDahil", "doviz"}) {
            const Json *v = json::member(*fiyatSatiri, key);
            alanlar[key] = v ? *v : Json(nullptr);
        }
    }
    // erase returns the position to look at next, so the iterator advances only when nothing was
    // removed.
    for (auto it = alanlar.begin(); it != alanlar.end();) {
        if (it->value().is_null())
            it = alanlar.erase(it);
        else
            ++it;
    }
    // Set last, so it wins over a "tarih" that came with the stock row.
    alanlar["tarih"] = json::fromQString(simdi.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s));
    return alanlar;
}

// A row with "cariId" below 1 beats any other, and between two of the same kind the later date
// wins. For one stock, rows with cariId 5 from 2024, 0 from 2020 and 0 from 2022 are stored in
// turn, each replacing the one before, and the 2022 row remains.
std::optional<QHash<qint64, Json>> BarkodBridge::fiyatHaritasi(const JsonArray &fiyatlar)
{
    // Stands in for a missing or unreadable date, so such a row loses to one dated after 1900.
    const QDateTime enEski(QDate(1900, 1, 1), QTime(0, 0));
    auto tarih = [&enEski](const Json &row) {
        const Json *v = json::member(row, "fiyatDegisimTarihi");
        return model::readDate(v && v->is_string() ? v : nullptr).value_or(enEski);
    };
    QHash<qint64, Json> map;
    for (const Json &row : fiyatlar) {
        if (!row.is_object())
            continue;
        bool hatali = false;
        const std::optional<double> stokId = sayi(row, "stokId", hatali);
        const double cariId = sayi(row, "cariId", hatali).value_or(0);
        // Tested before the id is used, so a bad "cariId" fails the whole list even on a row
        // without "stokId".
        if (hatali)
            return std::nullopt;
        const std::optional<qint64> whole = stokId ? json::truncatedInt(*stokId) : std::nullopt;
        if (!whole)
            continue; // missing, or no id a stock can have
        const qint64 id = *whole;
        const auto found = map.constFind(id);
        if (found == map.constEnd()) {
            map.insert(id, row);
            continue;
        }
        // Needs no test afterwards: the stored row passed the same check when it was inserted.
        bool storedHatali = false;
        // Compared as reals: cut to an integer, below 1 (whatever its size).
        const bool storedGenel = std::trunc(sayi(*found, "cariId", storedHatali).value_or(0)) < 1;
        // 0.9 is cut to 0 and counts as `genel`, and so does a missing value.
        const bool genel = std::trunc(cariId) < 1;
        if (genel != storedGenel) {
            if (genel)
                map.insert(id, row);
            continue;
        }
        // Strictly later, so on equal dates the row that came first stays.
        if (tarih(row) > tarih(*found))
            map.insert(id, row);
    }
    return map;
}
