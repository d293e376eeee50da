// The account summary's answer turned into its display rows: per account the fixed members and one
// amount per document kind of the answer. A large answer is read straight into those rows, on the
// decode worker, without building the per-kind lists first.

#include "pages/raporlar/cari/cari.raporlari.h"

#include <boost/json.hpp>
#include <boost/json/basic_parser_impl.hpp>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

const std::array<std::string_view, 5> kSabitler { "cariKodu", "cariUnvani", "cariSehir", "cariOzelKod", "genelToplam" };

// The kinds of an account summary: their texts in column order, and where each kind's amount goes.
struct OzetTurleri {
    explicit OzetTurleri(std::vector<std::string> turler)
        : adlar(std::move(turler))
    {
        for (std::size_t i = 0; i < adlar.size(); ++i)
            yeri.emplace(adlar[i], i); // a repeated kind keeps its first place
        for (const std::string &a : adlar)
            sira.push_back(yeri.at(a));
    }
    // The places refer to the texts: never copied or moved.
    OzetTurleri(const OzetTurleri &) = delete;
    OzetTurleri &operator=(const OzetTurleri &) = delete;
    // The place of a kind's amount; nothing for a kind outside the list.
    std::optional<std::size_t> bul(std::string_view tur) const
    {
        const auto it = yeri.find(tur);
        return it == yeri.end() ? std::nullopt : std::optional<std::size_t>(it->second);
    }
    std::vector<std::string> adlar;
    std::unordered_map<std::string_view, std::size_t> yeri; // kind -> its place
    std::vector<std::size_t> sira; // the place of each column's kind
};

const Json &sifir()
{
    static const Json value(0);
    return value;
}

// One decoded answer row as the grid shows it: the fixed members (null when missing), then each
// kind's amount in column order (0 when none). Of two amounts of one kind the later wins; a kind is
// its "fisTuru" as text ("" when missing or null); kinds outside the list are dropped.
Json ozetSatiri(const Json &row, const OzetTurleri &turler, const boost::json::storage_ptr &sp)
{
    std::vector<const Json *> tutar(turler.adlar.size(), &sifir());
    if (const Json *list = json::member(row, "tutarlar"); list && list->is_array()) {
        for (const Json &t : list->get_array()) {
            const Json *tur = json::member(t, "fisTuru");
            std::string metin;
            std::string_view kind;
            if (tur && tur->is_string())
                kind = tur->get_string();
            else if (tur && !tur->is_null())
                kind = metin = json::write(*tur);
            const std::optional<std::size_t> yer = turler.bul(kind);
            if (!yer)
                continue;
            const Json *v = json::member(t, "tutar");
            tutar[*yer] = v && !v->is_null() ? v : &sifir();
        }
    }
    JsonObject out(sp);
    out.reserve(kSabitler.size() + turler.adlar.size());
    for (std::string_view key : kSabitler) {
        const Json *v = json::member(row, key);
        out[key] = v ? *v : Json(nullptr);
    }
    for (std::size_t i = 0; i < turler.adlar.size(); ++i)
        out[turler.adlar[i]] = *tutar[turler.sira[i]];
    return Json(std::move(out));
}

// A value of the answer that is neither list nor object, as one event gives it (a text only views
// the input).
struct Deger {
    enum class Tur : unsigned char { null, int64, uint64, real, boolean, text };
    Tur tur = Tur::null;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    bool b = false;
    std::string_view s {};

    Json json() const
    {
        switch (tur) {
        case Tur::int64:
            return Json(i);
        case Tur::uint64:
            return Json(u);
        case Tur::real:
            return Json(d);
        case Tur::boolean:
            return Json(b);
        case Tur::text:
            return Json(boost::json::string_view(s.data(), s.size()));
        case Tur::null:
            break;
        }
        return Json(nullptr);
    }
};

// A kept value: its own copy of a text.
struct Yuva {
    Deger::Tur tur = Deger::Tur::null;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    bool b = false;
    std::string s;

    void al(const Deger &v)
    {
        tur = v.tur;
        i = v.i;
        u = v.u;
        d = v.d;
        b = v.b;
        if (tur == Deger::Tur::text)
            s.assign(v.s);
    }
    void sifir()
    {
        tur = Deger::Tur::int64;
        i = 0;
    }
    void yaz(boost::json::value_stack &st) const
    {
        switch (tur) {
        case Deger::Tur::int64:
            st.push_int64(i);
            return;
        case Deger::Tur::uint64:
            st.push_uint64(u);
            return;
        case Deger::Tur::real:
            st.push_double(d);
            return;
        case Deger::Tur::boolean:
            st.push_bool(b);
            return;
        case Deger::Tur::text:
            st.push_string(s);
            return;
        case Deger::Tur::null:
            break;
        }
        st.push_null();
    }
};

// About what a kind of the answer costs beside the values: its text in the list and in the index,
// the index's node, and the place of its amount in the row being read.
std::size_t turMaliyeti(std::string_view tur)
{
    return 3 * sizeof(std::string) + 2 * tur.size() + sizeof(Yuva) + 64;
}

// Reads an answer's text straight into display rows, built as the parser builds objects. It knows
// the answer's usual shape: where the text leaves it (a kind list after the rows, a repeated
// "resultObject", a list or an object where a value was expected), it gives up and the text is
// parsed and pivoted whole.
class OzetOkuyucu : public json::ParserLimits {
public:
    // The rows go into an arena of their own; everything counts on the budget.
    explicit OzetOkuyucu(const std::shared_ptr<json::DecodeBudget> &butce)
        : m_st(butce->stack())
        , m_butce(*butce)
    {
        m_st.reset(boost::json::make_shared_resource<json::DecodeArena>(butce));
    }

    bool vazgecti() const { return m_vazgecti; }
    // {"fisTurleri": [...], "satirlar": [...]}, once the whole text is read.
    Json sonuc()
    {
        if (!m_satirlarAcik)
            satirlarBasla();
        m_st.push_array(m_satirSayisi);
        m_st.push_object(2);
        return m_st.release();
    }

    bool on_document_begin(ec_t &) { return true; }
    bool on_document_end(ec_t &) { return true; }
    bool on_object_begin(ec_t &ec) { return ac(true, ec); }
    bool on_object_end(std::size_t, ec_t &) { return kapat(); }
    bool on_array_begin(ec_t &ec) { return ac(false, ec); }
    bool on_array_end(std::size_t, ec_t &) { return kapat(); }
    bool on_key_part(sv_t s, std::size_t, ec_t &)
    {
        m_parca.append(s.data(), s.size());
        return true;
    }
    bool on_key(sv_t s, std::size_t, ec_t &)
    {
        m_anahtar = anahtarOf(tamami(s));
        m_parca.clear();
        return true;
    }
    bool on_string_part(sv_t s, std::size_t, ec_t &)
    {
        m_parca.append(s.data(), s.size());
        return true;
    }
    bool on_string(sv_t s, std::size_t, ec_t &ec)
    {
        const bool ok = deger({ .tur = Deger::Tur::text, .s = tamami(s) }, ec);
        m_parca.clear();
        return ok;
    }
    bool on_number_part(sv_t s, ec_t &)
    {
        m_reals.part(s);
        return true;
    }
    bool on_int64(std::int64_t i, sv_t, ec_t &ec)
    {
        m_reals.clear();
        return deger({ .tur = Deger::Tur::int64, .i = i }, ec);
    }
    bool on_uint64(std::uint64_t u, sv_t, ec_t &ec)
    {
        m_reals.clear();
        return deger({ .tur = Deger::Tur::uint64, .u = u }, ec);
    }
    bool on_double(double d, sv_t s, ec_t &ec)
    {
        const std::optional<double> exact = m_reals.real(d, s);
        if (!exact) {
            ec = boost::json::error::exponent_overflow; // refused as parse refuses it
            return false;
        }
        return deger({ .tur = Deger::Tur::real, .d = *exact }, ec);
    }
    bool on_bool(bool b, ec_t &ec) { return deger({ .tur = Deger::Tur::boolean, .b = b }, ec); }
    bool on_null(ec_t &ec) { return deger({}, ec); }
    bool on_comment_part(sv_t, ec_t &) { return true; }
    bool on_comment(sv_t, ec_t &) { return true; }

private:
    // What a value is to the summary, by where it sits.
    enum class Yer : unsigned char { kok, sonuc, turler, satirlar, satir, tutarlar, tutar, atla };
    // The member a key names, in the object it is read in.
    enum class Anahtar : unsigned char { diger, sonuc, turler, satirlar, tutarlar, fisTuru, tutar, sabit0 };

    std::string_view tamami(sv_t s)
    {
        if (m_parca.empty())
            return std::string_view(s.data(), s.size());
        m_parca.append(s.data(), s.size());
        return m_parca;
    }

    Anahtar anahtarOf(std::string_view key) const
    {
        switch (m_yol.empty() ? Yer::atla : m_yol.back()) {
        case Yer::kok:
            return key == "resultObject" ? Anahtar::sonuc : Anahtar::diger;
        case Yer::sonuc:
            return key == "fisTurleri" ? Anahtar::turler : key == "satirlar" ? Anahtar::satirlar : Anahtar::diger;
        case Yer::satir:
            if (key == "tutarlar")
                return Anahtar::tutarlar;
            for (std::size_t i = 0; i < kSabitler.size(); ++i) {
                if (key == kSabitler[i])
                    return Anahtar(int(Anahtar::sabit0) + int(i));
            }
            return Anahtar::diger;
        case Yer::tutar:
            return key == "fisTuru" ? Anahtar::fisTuru : key == "tutar" ? Anahtar::tutar : Anahtar::diger;
        default:
            return Anahtar::diger;
        }
    }

    bool vazgec(ec_t &ec)
    {
        m_vazgecti = true;
        ec = boost::json::error::exception;
        return false;
    }

    // Whether a member of "resultObject" comes for the first time (the rows wait for no later kinds).
    bool ilkKez(bool &geldi)
    {
        if (m_anahtar == Anahtar::turler && m_satirlarGeldi)
            return false;
        return !std::exchange(geldi, true);
    }

    // A list or an object begins: where it sits decides how it is read.
    bool ac(bool nesne, ec_t &ec)
    {
        Yer yer = Yer::atla;
        if (m_yol.empty()) {
            yer = nesne ? Yer::kok : Yer::atla;
        } else {
            switch (m_yol.back()) {
            case Yer::kok:
                if (m_anahtar == Anahtar::sonuc) {
                    if (std::exchange(m_sonucGeldi, true))
                        return vazgec(ec);
                    yer = nesne ? Yer::sonuc : Yer::atla;
                }
                break;
            case Yer::sonuc:
                if ((m_anahtar == Anahtar::turler && !ilkKez(m_turlerGeldi))
                    || (m_anahtar == Anahtar::satirlar && !ilkKez(m_satirlarGeldi)))
                    return vazgec(ec);
                if (m_anahtar == Anahtar::turler && !nesne)
                    yer = Yer::turler;
                if (m_anahtar == Anahtar::satirlar && !nesne) {
                    satirlarBasla();
                    yer = Yer::satirlar;
                }
                break;
            case Yer::turler:
                return vazgec(ec);
            case Yer::satirlar:
                if (!nesne)
                    return vazgec(ec);
                satirBasla();
                yer = Yer::satir;
                break;
            case Yer::satir:
                if (m_anahtar >= Anahtar::sabit0)
                    return vazgec(ec);
                if (m_anahtar == Anahtar::tutarlar) {
                    tutarlariSifirla(); // a list here replaces an earlier one; an object has no amounts
                    yer = nesne ? Yer::atla : Yer::tutarlar;
                }
                break;
            case Yer::tutarlar:
                if (!nesne)
                    return vazgec(ec);
                tutarBasla();
                yer = Yer::tutar;
                break;
            case Yer::tutar:
                if (m_anahtar == Anahtar::fisTuru || m_anahtar == Anahtar::tutar)
                    return vazgec(ec);
                break;
            case Yer::atla:
                break;
            }
        }
        m_yol.push_back(yer);
        return true;
    }

    bool kapat()
    {
        const Yer yer = m_yol.back();
        m_yol.pop_back();
        if (yer == Yer::satir)
            satirBitti();
        else if (yer == Yer::tutar)
            tutarBitti();
        return true;
    }

    // A value that is neither list nor object.
    bool deger(const Deger &v, ec_t &ec)
    {
        if (m_yol.empty())
            return true;
        switch (m_yol.back()) {
        case Yer::kok:
            if (m_anahtar == Anahtar::sonuc && std::exchange(m_sonucGeldi, true))
                return vazgec(ec);
            break;
        case Yer::sonuc:
            if ((m_anahtar == Anahtar::turler && !ilkKez(m_turlerGeldi))
                || (m_anahtar == Anahtar::satirlar && !ilkKez(m_satirlarGeldi)))
                return vazgec(ec);
            break;
        case Yer::turler:
            m_turler.push_back(v.tur == Deger::Tur::text ? std::string(v.s) : json::writeText(v.json()).toStdString());
            m_butce.charge(turMaliyeti(m_turler.back()));
            break;
        case Yer::satirlar:
            satirBasla(); // no object: every member missing
            satirBitti();
            break;
        case Yer::satir:
            if (m_anahtar >= Anahtar::sabit0)
                m_sabit[std::size_t(m_anahtar) - std::size_t(Anahtar::sabit0)].al(v);
            else if (m_anahtar == Anahtar::tutarlar)
                tutarlariSifirla();
            break;
        case Yer::tutarlar:
            tutarBasla(); // no object: kind "" and no amount
            tutarBitti();
            break;
        case Yer::tutar:
            if (m_anahtar == Anahtar::fisTuru) {
                // A kind is its text; a null one is "" as a missing one is.
                m_turYok = v.tur == Deger::Tur::null;
                if (v.tur == Deger::Tur::text)
                    m_tur = bul(v.s);
                else if (!m_turYok)
                    m_tur = bul(json::write(v.json()));
            } else if (m_anahtar == Anahtar::tutar) {
                if (v.tur == Deger::Tur::null)
                    m_tutar.sifir();
                else
                    m_tutar.al(v);
            }
            break;
        case Yer::atla:
            break;
        }
        return true;
    }

    // The place of a kind; rows usually list their kinds in the columns' order, so the column after
    // the last one found is tried first.
    std::optional<std::size_t> bul(std::string_view tur)
    {
        const OzetTurleri &d = *m_dizin;
        if (m_tahmin < d.adlar.size() && d.adlar[m_tahmin] == tur)
            return d.sira[m_tahmin++];
        const std::optional<std::size_t> yer = d.bul(tur);
        if (yer)
            m_tahmin = *yer + 1;
        return yer;
    }

    // The rows begin: the kinds are known, and written first.
    void satirlarBasla()
    {
        m_dizin.emplace(m_turler);
        m_satirlarAcik = true;
        m_st.push_key("fisTurleri");
        for (const std::string &t : m_turler)
            m_st.push_string(t);
        m_st.push_array(m_turler.size());
        m_st.push_key("satirlar");
    }
    void satirBasla()
    {
        for (Yuva &v : m_sabit)
            v.tur = Deger::Tur::null;
        tutarlariSifirla();
    }
    void tutarlariSifirla()
    {
        m_tutarlar.resize(m_dizin->adlar.size());
        for (Yuva &v : m_tutarlar)
            v.sifir();
        m_tahmin = 0;
    }
    void tutarBasla()
    {
        m_turYok = true;
        m_tur.reset();
        m_tutar.sifir();
    }
    void tutarBitti()
    {
        const std::optional<std::size_t> yer = m_turYok ? bul("") : m_tur;
        if (yer)
            m_tutarlar[*yer] = m_tutar;
    }
    // The display row: the fixed members, then each kind's amount in column order (as satirYap).
    void satirBitti()
    {
        for (std::size_t i = 0; i < kSabitler.size(); ++i) {
            m_st.push_key(kSabitler[i]);
            m_sabit[i].yaz(m_st);
        }
        const OzetTurleri &d = *m_dizin;
        for (std::size_t i = 0; i < d.adlar.size(); ++i) {
            m_st.push_key(d.adlar[i]);
            m_tutarlar[d.sira[i]].yaz(m_st);
        }
        m_st.push_object(kSabitler.size() + d.adlar.size());
        ++m_satirSayisi;
    }

    boost::json::value_stack m_st; // the result, in an arena of its own
    json::DecodeBudget &m_butce;
    std::vector<std::string> m_turler;
    std::optional<OzetTurleri> m_dizin; // from the kinds, when the rows begin
    std::vector<Yer> m_yol; // the lists and objects open now
    Anahtar m_anahtar = Anahtar::diger;
    std::string m_parca; // a key or text split across input pieces
    json::RealReader m_reals;
    bool m_sonucGeldi = false;
    bool m_turlerGeldi = false;
    bool m_satirlarGeldi = false;
    bool m_satirlarAcik = false;
    bool m_vazgecti = false;
    std::size_t m_satirSayisi = 0;
    // The row being read.
    std::array<Yuva, 5> m_sabit;
    std::vector<Yuva> m_tutarlar;
    std::size_t m_tahmin = 0;
    // The amount being read.
    std::optional<std::size_t> m_tur;
    bool m_turYok = true;
    Yuva m_tutar;
};

} // namespace

Json CariHesapOzetiRaporu::pivot(const Json &row, const QStringList &turler)
{
    std::vector<std::string> adlar;
    for (const QString &t : turler)
        adlar.push_back(t.toStdString());
    return ozetSatiri(row, OzetTurleri(std::move(adlar)), {});
}

namespace {

// cevapPivotu, in an arena on the budget, which also counts the kinds.
Json cevapPivotuIn(const Json &answer, const std::shared_ptr<json::DecodeBudget> &butce)
{
    const Json *ro = json::member(answer, "resultObject");
    const Json *kinds = ro ? json::member(*ro, "fisTurleri") : nullptr;
    std::vector<std::string> turler;
    if (kinds && kinds->is_array()) {
        for (const Json &k : kinds->get_array()) {
            turler.push_back(k.is_string() ? std::string(k.get_string()) : json::writeText(k).toStdString());
            butce->charge(turMaliyeti(turler.back()));
        }
    }
    // Everything in one arena, as a decoded answer is.
    const boost::json::storage_ptr sp = boost::json::make_shared_resource<json::DecodeArena>(butce);
    JsonArray rows(sp);
    if (const Json *list = ro ? json::member(*ro, "satirlar") : nullptr; list && list->is_array()) {
        const OzetTurleri dizin(turler);
        rows.reserve(list->get_array().size());
        for (const Json &r : list->get_array())
            rows.push_back(ozetSatiri(r, dizin, sp));
    }
    JsonArray kindTexts(sp);
    for (const std::string &t : turler)
        kindTexts.emplace_back(boost::json::string_view(t.data(), t.size()));
    JsonObject out(sp);
    out["fisTurleri"] = std::move(kindTexts);
    out["satirlar"] = std::move(rows);
    return Json(std::move(out));
}

} // namespace

Json CariHesapOzetiRaporu::cevapPivotu(const Json &answer)
{
    return cevapPivotuIn(answer, std::make_shared<json::DecodeBudget>(SIZE_MAX));
}

std::optional<Json> CariHesapOzetiRaporu::cevapCoz(std::string_view text, std::string *error)
{
    // One budget for the whole decode: the rows read straight, or the answer and its pivot.
    try {
        {
            const auto butce = std::make_shared<json::DecodeBudget>(json::decodeLimit().load());
            boost::json::parse_options options; // as json::parse reads
            boost::json::basic_parser<OzetOkuyucu> parser(options, butce);
            boost::json::error_code ec;
            const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
            if (!parser.handler().vazgecti()) {
                if (!json::parsedWhole(ec, used, text.size(), parser.done(), error))
                    return std::nullopt;
                Json rows = parser.handler().sonuc();
                butce->lift();
                return rows;
            }
        }
        // Given up: what it read is freed before the whole answer is read.
        const auto butce = std::make_shared<json::DecodeBudget>(json::decodeLimit().load());
        const std::optional<Json> answer = json::parseOn(text, butce, error);
        if (!answer)
            return std::nullopt;
        Json rows = cevapPivotuIn(*answer, butce);
        butce->lift();
        return rows;
    } catch (const json::DecodeTooLarge &e) {
        if (error)
            *error = e.what();
        return std::nullopt;
    }
}
