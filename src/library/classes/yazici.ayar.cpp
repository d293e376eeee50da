/*
 * Converts the printer settings to and from a JSON map kept in NuvStorage. yukle fetches the map
 * and hands it to fromMap, which starts from a default YaziciAyar and replaces the fields it finds
 * with a usable value; kaydet stores what toMap builds. The keys in fromMap and toMap have to
 * match, or a saved setting comes back as its default.
 */
#include "library/classes/yazici.ayar.h"

#include "library/classes/nuv.storage.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

QString toString(KagitBoyut value)
{
    // Indexed by the enum's value, so the names must follow its order and cover each value; 2
    // gives "KagitBoyut.mm80".
    static const char *names[] = {"a4", "a5", "mm80"};
    return u"KagitBoyut."_s + QLatin1String(names[int(value)]);
}

QString toString(KarakterSeti value)
{
    static const char *names[] = {"cp857", "cp1254", "translit"};
    return u"KarakterSeti."_s + QLatin1String(names[int(value)]);
}

namespace {

// The pointer leads into the map and holds only while the map lives unchanged.
const Json *find(const JsonObject &map, std::string_view key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->value();
}

// A value of the wrong type counts as missing: the store is written by this program only, so such
// a value comes from a damaged store and the default is the safe reading.
bool flag(const JsonObject &map, std::string_view key, bool fallback)
{
    const Json *v = find(map, key);
    return v && v->is_bool() ? v->get_bool() : fallback;
}

// Unlike flag, keeps a missing value apart from a stored false, so the caller can go on to another
// key.
std::optional<bool> flagOf(const JsonObject &map, std::string_view key)
{
    const Json *v = find(map, key);
    return v && v->is_bool() ? std::optional<bool>(v->get_bool()) : std::nullopt;
}

std::optional<QString> textOf(const JsonObject &map, std::string_view key)
{
    const Json *v = find(map, key);
    return v && v->is_string() ? std::optional<QString>(json::toQString(v->get_string())) : std::nullopt;
}

// A stored number cut to an integer; nothing when missing or not a number.
std::optional<qint64> wholeOf(const JsonObject &map, std::string_view key)
{
    const Json *v = find(map, key);
    if (!v)
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    // Capped before the cast, since a larger unsigned value would turn negative.
    if (v->is_uint64())
        return qint64(std::min<std::uint64_t>(v->get_uint64(), std::uint64_t(INT64_MAX)));
    // The bounds lie just inside the qint64 range, which keeps the cast defined; 2.9 gives 2 and
    // -2.9 gives -2.
    if (v->is_double() && std::isfinite(v->get_double()))
        return qint64(std::clamp(std::trunc(v->get_double()), -9.0e18, 9.0e18));
    return std::nullopt;
}

int index(const JsonObject &map, std::string_view key, int fallback)
{
    // Clamped while still 64 bits wide, so a huge number cannot wrap into the range: 7 becomes 2
    // and -1 becomes 0.
    return int(std::clamp<qint64>(wholeOf(map, key).value_or(fallback), 0, 2));
}

} // namespace

YaziciAyar YaziciAyar::fromMap(const JsonObject &map)
{
    YaziciAyar a;
    a.yaziciAktif = flag(map, "yaziciAktif", a.yaziciAktif);
    a.otomatikYazdir = flag(map, "otomatikYazdir", a.otomatikYazdir);
    a.yaziciAdi = textOf(map, "yaziciAdi").value_or(a.yaziciAdi);
    a.yaziciUrl = textOf(map, "yaziciUrl").value_or(a.yaziciUrl);
    // A missing paper size is taken as 2, whatever default the member has.
    a.kagit = KagitBoyut(index(map, "kagit", 2));
    a.fisYaziciIp = textOf(map, "fisYaziciIp").value_or(a.fisYaziciIp);
    a.fisYaziciPort = textOf(map, "fisYaziciPort").value_or(a.fisYaziciPort);
    a.kasaAc = flag(map, "kasaAc", a.kasaAc);
    // The older register settings ("ip", "port", "aktif") stand in for the bridge fields.
    a.ykAktif = flagOf(map, "ykAktif").value_or(flag(map, "aktif", a.ykAktif));
    // A stored "ykIp" wins even when it is an empty text; "ip" is read when the newer key is
    // missing or not a string.
    a.ykIp = textOf(map, "ykIp").value_or(textOf(map, "ip").value_or(a.ykIp));
    a.ykPort = textOf(map, "ykPort").value_or(textOf(map, "port").value_or(a.ykPort));
    a.karakterSeti = KarakterSeti(index(map, "karakterSeti", 0));
    a.kodSayfaNo = wholeOf(map, "kodSayfaNo").value_or(a.kodSayfaNo);
    a.teraziAktif = flag(map, "teraziAktif", a.teraziAktif);
    return a;
}

JsonObject YaziciAyar::toMap() const
{
    JsonObject m;
    m["yaziciAktif"] = yaziciAktif;
    m["otomatikYazdir"] = otomatikYazdir;
    m["yaziciAdi"] = json::fromQString(yaziciAdi);
    m["yaziciUrl"] = json::fromQString(yaziciUrl);
    // Enums are stored as their integer values, so reordering them would change the meaning of
    // saved settings.
    m["kagit"] = int(kagit);
    m["fisYaziciIp"] = json::fromQString(fisYaziciIp);
    m["fisYaziciPort"] = json::fromQString(fisYaziciPort);
    m["kasaAc"] = kasaAc;
    m["ykAktif"] = ykAktif;
    m["ykIp"] = json::fromQString(ykIp);
    m["ykPort"] = json::fromQString(ykPort);
    m["karakterSeti"] = int(karakterSeti);
    m["kodSayfaNo"] = kodSayfaNo;
    m["teraziAktif"] = teraziAktif;
    return m;
}

YaziciAyar YaziciAyar::yukle()
{
    const NuvStorage store = NuvStorage::instance();
    std::optional<JsonObject> map = store.getMap(u"yaziciAyarlari"_s);
    // An empty map counts as missing. kaydet writes under the first name only, so once a save
    // succeeds the second is no longer consulted.
    if (!map || map->empty())
        map = store.getMap(u"yazarkasaAyarlari"_s);
    if (!map || map->empty())
        return YaziciAyar();
    return fromMap(*map);
}

QCoro::Task<void> YaziciAyar::kaydet() const
{
    // The fields are copied before the co_await, so later changes to the object do not reach this
    // save.
    const JsonObject map = toMap();
    co_await NuvStorage::instance().setMap(u"yaziciAyarlari"_s, map);
}

int YaziciAyar::portNo(const QString &text, int fallback)
{
    bool ok = false;
    // The whole trimmed text must be a decimal int: " 9100 " gives 9100, while "", "9100a" and an
    // overflowing number give the fallback.
    const int port = text.trimmed().toInt(&ok, 10);
    return ok ? port : fallback;
}
