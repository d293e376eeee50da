/*
 * Keeps the signed-in user's permissions and the firm's settings in one process-wide Durum and
 * answers questions about them. The state starts from defaults; the parse functions lay texts and
 * rows over it, and resetToInitial() brings the defaults back. Overlaying a text replaces only
 * keys that already exist, so the defaults decide which permissions and system settings a text can
 * set. The readers differ in how they take loose values: a stored 0 passes islemYetkisiVar(), but
 * is refused by Yetki::var() and is off for islemBayragiAcikMi().
 */
#include "library/classes/static.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr std::string_view kSayfaYetkileri = "SayfaYetkileri";
constexpr std::string_view kIslemYetkileri = "IslemYetkileri";

// Firm row key -> key here.
constexpr std::pair<std::string_view, std::string_view> kFirmaAlanlari[] = {
    { "firmaUnvan", "FirmaUnvan" },
    { "firmaAdres", "FirmaAdres" },
    { "firmaSehir", "FirmaSehir" },
    { "firmaIlce", "FirmaIlce" },
    { "firmaTel", "FirmaTel" },
    { "firmaVergiNo", "FirmaVergiNo" },
    { "firmaVergiDairesi", "FirmaVergiDairesi" },
};
constexpr std::string_view kFirmaLogo = "FirmaLogo";

std::string anahtar(const QString &key)
{
    return key.toStdString();
}

struct Durum {
    // These initializers run while durum() builds its static, so the default functions must not
    // call durum() themselves; re-entering it there is undefined.
    JsonObject yetkiler = Static::varsayilanYetkiler();
    bool admin = false;
    JsonObject genelAyarlar;
    JsonObject sistemAyarlari = Static::varsayilanSistemAyarlari();
};

Durum &durum()
{
    static Durum d;
    return d;
}

const JsonObject &icHarita(std::string_view key)
{
    static const JsonObject bos;
    if (const Json *v = durum().yetkiler.if_contains(key); v && v->is_object())
        return v->get_object();
    return bos;
}

const Json *islemDegeri(const QString &key)
{
    return Static::islemYetkileri().if_contains(anahtar(key));
}

// Only an explicit false refuses.
bool yanlisDegil(const Json *value)
{
    // Missing, null, 0 and the text "false" all pass here; Yetki::coz() is the stricter reading.
    return !(value && value->is_bool() && !value->get_bool());
}

bool sifirDegil(const Json &value)
{
    if (value.is_int64())
        return value.get_int64() != 0;
    if (value.is_uint64())
        return value.get_uint64() != 0;
    // value must be a number: get_double() is valid only once both integer kinds are ruled out.
    return value.get_double() != 0.0;
}

// Replaces the values of the keys target already holds; other keys of source are ignored.
void uzerineYaz(JsonObject &target, const JsonObject &source)
{
    // {a: false, b: 1} overlaid with {a: true, c: 2} becomes {a: true, b: 1}. The type is not
    // compared, so a null or a text in source replaces a flag.
    for (auto &member : target) {
        if (const Json *v = source.if_contains(member.key()))
            member.value() = *v;
    }
}

std::optional<JsonObject> nesneOku(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    std::optional<Json> decoded = json::parse(text->toUtf8());
    if (!decoded || !decoded->is_object())
        return std::nullopt;
    return std::move(decoded->get_object());
}

QString firmaMetni(std::string_view key)
{
    const Json *v = durum().genelAyarlar.if_contains(key);
    if (!v || v->is_null())
        return {};
    return json::textOf(*v);
}

} // namespace

// --- permissions ---

JsonObject &Static::yetkiler()
{
    return durum().yetkiler;
}

const JsonObject &Static::sayfaYetkileri()
{
    return icHarita(kSayfaYetkileri);
}

const JsonObject &Static::islemYetkileri()
{
    return icHarita(kIslemYetkileri);
}

JsonObject Static::yetkiSemasiVarsayilan(const std::function<bool(const YetkiGrubu &)> &filter)
{
    JsonObject map;
    for (const YetkiGrubu &grup : yetkiSemasi) {
        if (filter && !filter(grup))
            continue;
        for (const YetkiTanim &tanim : grup.tanimlar) {
            map[anahtar(tanim.yetkiAnahtari)] = tanim.varsayilan;
            // The empty text reserves the key; without it uzerineYaz() would skip the user's
            // value.
            if (!tanim.adAnahtari.isEmpty())
                map[anahtar(tanim.adAnahtari)] = "";
        }
    }
    return map;
}

JsonObject Static::varsayilanYetkiler()
{
    JsonObject y;
    // The two filters are opposites, so each group lands in exactly one map.
    y[kSayfaYetkileri] = yetkiSemasiVarsayilan([](const YetkiGrubu &g) { return g.sayfaMi(); });
    y[kIslemYetkileri] = yetkiSemasiVarsayilan([](const YetkiGrubu &g) { return !g.sayfaMi(); });
    return y;
}

void Static::parseYetkiJson(const std::optional<QString> &text)
{
    const std::optional<JsonObject> kullanici = nesneOku(text);
    if (!kullanici)
        return;
    // Each map is overlaid on its own, so one that is missing or no object does not hold back the
    // other. Values the text lacks stay as they were, also those of an earlier text, hence
    // resetToInitial() before another user's.
    for (const std::string_view key : { kSayfaYetkileri, kIslemYetkileri }) {
        const Json *kaynak = kullanici->if_contains(key);
        Json *hedef = durum().yetkiler.if_contains(key);
        if (kaynak && kaynak->is_object() && hedef && hedef->is_object())
            uzerineYaz(hedef->get_object(), kaynak->get_object());
    }
}

bool Static::sayfaYetkisiVar(const QString &key)
{
    return isAdmin() || yanlisDegil(sayfaYetkileri().if_contains(anahtar(key)));
}

bool Static::islemYetkisiVar(const QString &key)
{
    return isAdmin() || yanlisDegil(islemDegeri(key));
}

bool Static::islemBayragiAcikMi(const QString &key)
{
    const Json *v = islemDegeri(key);
    if (!v || v->is_null())
        return false;
    if (v->is_bool())
        return v->get_bool();
    if (v->is_number())
        return sifirDegil(*v);
    // Only the word counts: "TRUE" is on, "1" is off, unlike in ayarDegeriAcik().
    if (v->is_string())
        return json::toQString(v->get_string()).toLower() == u"true"_s;
    return false;
}

qint64 Static::perakendeCariHesapId()
{
    const Json *v = islemDegeri(u"PerakendeCariHesapId"_s);
    if (!v)
        return 0;
    return json::intOf(*v).value_or(0);
}

bool Static::isAdmin()
{
    return durum().admin;
}

void Static::setAdmin(bool admin)
{
    durum().admin = admin;
}

void Static::resetToInitial()
{
    // The members are reassigned in place, so references from yetkiler(), genelAyarlar() and
    // sistemAyarlari() stay good, while ones to the inner permission maps do not.
    Durum &d = durum();
    d.yetkiler = varsayilanYetkiler();
    d.admin = false;
    d.genelAyarlar.clear();
    d.sistemAyarlari = varsayilanSistemAyarlari();
}

// --- firm and system settings ---

JsonObject &Static::genelAyarlar()
{
    return durum().genelAyarlar;
}

JsonObject &Static::sistemAyarlari()
{
    return durum().sistemAyarlari;
}

JsonObject Static::varsayilanSistemAyarlari()
{
    JsonObject a;
    // This list is also the filter for parseSistemAyarlari(): a setting without a default here is
    // dropped from the text.
    a["VeresiyeSatisYapilabilsin"] = true;
    a["ResmiBelgeOndeger"] = false;
    a["OtomatikFisYazdirmaAktif"] = false;
    a["StokNegatifSatisaKapali"] = false;
    a["FisYaziciLogolu"] = false;
    a["AdisyonFaturalamaTuru"] = 1;
    return a;
}

void Static::parseFirmaAyarlari(const JsonObject &row)
{
    JsonObject &ayarlar = durum().genelAyarlar;
    for (const auto &[satirAnahtari, buradaki] : kFirmaAlanlari) {
        const Json *v = row.if_contains(satirAnahtari);
        // Written even when the row lacks the field, so that no value of a previous row survives.
        ayarlar[buradaki] = (v && !v->is_null()) ? *v : Json("");
    }
    const Json *logo = row.if_contains("firmaLogo");
    // A missing logo is stored as null, which firmaLogo() answers with nothing.
    ayarlar[kFirmaLogo] = logo ? *logo : Json(nullptr);
}

void Static::parseSistemAyarlari(const std::optional<QString> &text)
{
    if (const std::optional<JsonObject> ayarlar = nesneOku(text))
        uzerineYaz(durum().sistemAyarlari, *ayarlar);
}

QString Static::firmaUnvan()
{
    return firmaMetni("FirmaUnvan");
}
QString Static::firmaAdres()
{
    return firmaMetni("FirmaAdres");
}
QString Static::firmaSehir()
{
    return firmaMetni("FirmaSehir");
}
QString Static::firmaIlce()
{
    return firmaMetni("FirmaIlce");
}
QString Static::firmaTel()
{
    return firmaMetni("FirmaTel");
}
QString Static::firmaVergiNo()
{
    return firmaMetni("FirmaVergiNo");
}
QString Static::firmaVergiDairesi()
{
    return firmaMetni("FirmaVergiDairesi");
}

std::optional<QByteArray> Static::firmaLogo()
{
    const Json *v = durum().genelAyarlar.if_contains(kFirmaLogo);
    if (!v || v->is_null())
        return std::nullopt;
    // Without the abort option, characters outside the alphabet would be skipped and a damaged
    // text would yield wrong bytes.
    auto sonuc = QByteArray::fromBase64Encoding(json::textOf(*v).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sonuc)
        return std::nullopt;
    return *sonuc;
}

bool Static::sistemAyarAktif(const QString &key)
{
    const Json *v = durum().sistemAyarlari.if_contains(anahtar(key));
    return v && ayarDegeriAcik(*v);
}

bool Static::ayarDegeriAcik(const Json &value)
{
    if (value.is_null())
        return false;
    if (value.is_bool())
        return value.get_bool();
    if (value.is_number())
        return sifirDegil(value);
    const QString metin = json::textOf(value).toLower();
    return metin == u"true"_s || metin == u"1"_s;
}

int Static::sistemAyarInt(const QString &key)
{
    const Json *v = durum().sistemAyarlari.if_contains(anahtar(key));
    // 1 is the fallback for a missing, null or unreadable value; callers cannot tell it from a
    // stored 1.
    if (!v || v->is_null())
        return 1;
    if (v->is_bool())
        return v->get_bool() ? 1 : 0;
    if (v->is_number()) {
        // Cut toward zero, 2.9 to 2 and -2.9 to -2, then clamped, because casting a double outside
        // int's range is undefined.
        const double d = std::trunc(json::numberOf(*v).value_or(1));
        return int(std::clamp(d, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
    }
    bool ok = false;
    // Texts must be whole numbers: " 3 " gives 3, "2.9" the fallback 1.
    const int n = json::textOf(*v).trimmed().toInt(&ok);
    return ok ? n : 1;
}

// --- Yetki ---

bool Yetki::operator[](const QString &key) const
{
    return var(key);
}

bool Yetki::var(const QString &key)
{
    if (Static::isAdmin())
        return true;
    const Json *v = islemDegeri(key);
    // A key that is missing is allowed.
    return !v || coz(*v);
}

bool Yetki::kapali(const QString &key)
{
    return !var(key);
}

bool Yetki::coz(const Json &value)
{
    if (value.is_bool())
        return value.get_bool();
    if (value.is_number())
        return sifirDegil(value);
    if (value.is_string()) {
        const QString metin = json::toQString(value.get_string()).toLower();
        // Any other text allows: "False" and "0" refuse, "no" and "0.0" do not.
        return metin != u"false"_s && metin != u"0"_s;
    }
    // Null, arrays and objects count as allowed.
    return true;
}
