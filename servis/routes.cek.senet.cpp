// Cheques and promissory notes ("CekSenet"), stored with their 24 keys in the form's order.
//   "/Belge/CekSenetListele" {"aranan", "cariId", "tarih1", "tarih2" (maturity), "cekSenetTipi",
//       "cekSenetSonDurum", "tutarMin", "tutarMax"}: -1 or null means any; rows carry the account's
//       "cariKodu" and "cariUnvani";
//   "/Belge/CekSenetGetirId", "/Belge/CekSenetSil";
//   "/Belge/CekSenetEkle": saves (id 0 adds). A new exit paper naming "ilgiliCekSenetId" endorses
//       that paper, which goes to state 5 ("Ciro Edildi") with "cekSenetCiro" 1; an edit whose
//       "ilgiliCekSenetId" is null keeps the stored link;
//   "/Belge/CekSenetDurumDegistir" {"id", "durum"}: the paper's state.
#include "servis/demo.store.h"
#include "servis/entity.h"
#include "servis/rows.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

const QString kTablo = u"CekSenet"_s;
// The save goes through this path of the entity; "/Belge/CekSenetEkle" adds the endorsement to it.
const QString kKayit = u"/Belge/CekSenetKayit"_s;

std::optional<double> sinir(const Json &body, std::string_view key)
{
    const Json *v = json::member(body, key);
    if (!v || !v->is_number())
        return std::nullopt;
    const double d = v->to_number<double>();
    return d == -1 ? std::nullopt : std::optional<double>(d);
}

constexpr std::initializer_list<const char *> kCekSenetKeys = { "id", "ilgiliCekSenetId", "cekSenetTipi", "cekSenetCariId",
    "cekSenetSonDurum", "cekSenetSatisElemani", "cekSenetPortfoyNo", "cekSenetBordroNo", "cekSenetSeriNo", "cekSenetTutar",
    "cekSenetBankaAdi", "cekSenetSube", "cekSenetIban", "cekSenetHesapNo", "cekSenetKefil", "cekSenetAsilBorclu",
    "cekSenetTcVergiNo", "cekSenetOdemeYeri", "cekSenetOzelKod", "cekSenetYetkiKod", "cekSenetCiro", "cekSenetKayitTarihi",
    "cekSenetVadeTarihi", "cekSenetBasimTarihi" };

} // namespace

void cekSenetRoutes(DemoStore &store)
{
    store.registerEntity(kTablo, u"/Belge/CekSenetListele"_s, u"/Belge/CekSenetGetirId"_s, kKayit, u"/Belge/CekSenetSil"_s)
        .join(u"cekSenetCariId"_s, u"Cari"_s, { u"cariKodu"_s, u"cariUnvani"_s })
        .searchIn({ u"cekSenetPortfoyNo"_s, u"cekSenetBordroNo"_s, u"cekSenetSeriNo"_s, u"cekSenetBankaAdi"_s,
            u"cekSenetAsilBorclu"_s, u"cekSenetKefil"_s, u"cariKodu"_s, u"cariUnvani"_s })
        .intFilter(u"cariId"_s, u"cekSenetCariId"_s)
        .intFilter(u"cekSenetTipi"_s, u"cekSenetTipi"_s)
        .intFilter(u"cekSenetSonDurum"_s, u"cekSenetSonDurum"_s)
        .dateRange(u"tarih1"_s, u"tarih2"_s, u"cekSenetVadeTarihi"_s)
        .where([](const Json &body, const JsonObject &row) {
            const double tutar = realIn(row, "cekSenetTutar");
            const auto lo = sinir(body, "tutarMin");
            const auto hi = sinir(body, "tutarMax");
            return (!lo || tutar >= *lo) && (!hi || tutar <= *hi);
        })
        .orderBy(u"cekSenetVadeTarihi"_s)
        .required(u"cekSenetCariId"_s, u"Cari seçmeden kayıt yapamazsınız."_s)
        .refuseSave([](const DemoStore &s, const JsonObject &row, bool) -> std::optional<QString> {
            if (intIn(row, "cekSenetCariId").value_or(0) <= 0 || !s.get(u"Cari"_s, *intIn(row, "cekSenetCariId")))
                return u"Cari bulunamadı."_s;
            return std::nullopt;
        })
        .onSave([](JsonObject &row, const Json &body, bool added) {
            // The link is stored apart, so an edit that sends null keeps it.
            const auto ilgili = intIn(body, "ilgiliCekSenetId");
            if (ilgili && *ilgili > 0)
                row["bagliCekSenetId"] = *ilgili;
            row["ilgiliCekSenetId"] = row.contains("bagliCekSenetId") ? row.at("bagliCekSenetId") : Json(nullptr);
            row["cekSenetTutar"] = realIn(row, "cekSenetTutar");
            if (added && intIn(row, "cekSenetSonDurum").value_or(0) == 0)
                row["cekSenetSonDurum"] = 1;
            const Json bagli = row.contains("bagliCekSenetId") ? row.at("bagliCekSenetId") : Json(nullptr);
            row.erase("bagliCekSenetId");
            row = withMembers(kCekSenetKeys, row);
            if (!bagli.is_null())
                row["bagliCekSenetId"] = bagli;
        });

    DemoStore *s = &store;
    store.addOperation(u"/Belge/CekSenetEkle"_s, [s](const Request &request) {
        Request kayit = request;
        kayit.path = kKayit;
        Reply reply = *s->handle(kayit);
        const Json body = request.json();
        const auto ilgili = intIn(body, "ilgiliCekSenetId");
        const std::optional<Json> answer = json::parse(reply.body);
        if (ilgili && *ilgili > 0 && answer && intIn(*answer, "resultCode").value_or(0) == 0) {
            if (JsonObject *kaynak = s->find(kTablo, *ilgili)) {
                (*kaynak)["cekSenetSonDurum"] = 5;
                (*kaynak)["cekSenetCiro"] = 1;
            }
        }
        return reply;
    });
    store.addOperation(u"/Belge/CekSenetDurumDegistir"_s, [s](const Request &request) {
        const Json body = request.json();
        JsonObject *row = s->find(kTablo, intIn(body, "id").value_or(0));
        const auto durum = intIn(body, "durum");
        if (!row)
            return notFound();
        if (!durum || *durum < 1 || *durum > 5)
            return refused(u"Geçersiz durum."_s);
        (*row)["cekSenetSonDurum"] = *durum;
        return Reply::envelope(true);
    });
}

} // namespace servis
