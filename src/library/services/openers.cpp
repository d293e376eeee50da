/*
 * Opens screens of other areas through one shared table of callables, so that callers depend on
 * this header and not on the screens. Every opener checks its slot at the moment of the call: a
 * filled slot receives the arguments, an empty one is replaced by a placeholder page that records
 * the screen's name. Openers returning a widget leave showing it to the caller. The coroutine ones
 * show the placeholder themselves, wait for it and return nothing, which callers cannot tell from
 * a picker closed without a choice. A slot filled late therefore takes effect from the next call
 * on.
 */
#include "library/services/openers.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/yapim.asamasinda.page.h"

namespace Openers {

// The table is a function-local static, built on the first call, so a register function can fill
// it however early it runs. It is returned by reference: assigning to a member changes it for the
// whole program.
Slots &slots()
{
    static Slots s;
    return s;
}

QWidget *pending(const char *name, const QVariantList &arguments)
{
    // A new page without a parent on every call, so its lifetime is up to whoever receives it. The
    // name is read as Latin-1 and the arguments keep the order given.
    auto *page = new YapimAsamasindaPage;
    page->setProperty("bekleyenSayfa", QString::fromLatin1(name));
    page->setProperty("bekleyenArgumanlar", arguments);
    return page;
}

namespace {

// Built outside the coroutines: g++ 12 cannot take a string literal into a braced list inside one.
QWidget *pendingPicker(int kind, int tip = 0, int kayitTuru = 0)
{
    // Only kind 0 uses `tip` and `kayitTuru`; for the others they stay at their defaults and are
    // ignored.
    if (kind == 0)
        return pending("Kodlar", { tip, kayitTuru });
    // Negative kinds are the stock pickers, and the sign is dropped for the recorded argument: -2
    // from stokSec is kept as 2, -4 from stokSecMiktarli as 4.
    if (kind < 0)
        return pending("StokListelePage", { -kind });
    if (kind == 3)
        return pending("Kasalar", { 2 });
    if (kind == 4)
        return pending("Bankalar", { 2 });
    // What no test above caught ends here, such as kind 2 from cariSec.
    return pending("CariListele", { kind });
}

} // namespace

QCoro::Task<std::optional<Json>> cariSec(std::optional<QString> title)
{
    // The test must come before the call, because calling an empty std::function throws
    // std::bad_function_call. The same guard opens every function below.
    if (slots().cariSec)
        co_return co_await slots().cariSec(std::move(title));
    co_await NuvDialogs::showPageInModal(pendingPicker(2));
    co_return std::nullopt;
}

QCoro::Task<std::optional<JsonArray>> cariSecCoklu(std::optional<QString> title)
{
    if (slots().cariSecCoklu)
        co_return co_await slots().cariSecCoklu(std::move(title));
    co_await NuvDialogs::showPageInModal(pendingPicker(3));
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> kodSec(int tip, int kayitTuru)
{
    // Both numbers reach the placeholder too, through the kind 0 branch of pendingPicker.
    if (slots().kodSec)
        co_return co_await slots().kodSec(tip, kayitTuru);
    co_await NuvDialogs::showPageInModal(pendingPicker(0, tip, kayitTuru));
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> kasaSec()
{
    if (slots().kasaSec)
        co_return co_await slots().kasaSec();
    co_await NuvDialogs::showPageInModal(pendingPicker(3));
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> bankaSec()
{
    if (slots().bankaSec)
        co_return co_await slots().bankaSec();
    co_await NuvDialogs::showPageInModal(pendingPicker(4));
    co_return std::nullopt;
}

QWidget *cariEkleGuncelle(qint64 id, const QString &cariUnvani)
{
    // The conditional evaluates one side only, so no placeholder is created, and none leaks, when
    // the slot is filled.
    return slots().cariEkleGuncelle ? slots().cariEkleGuncelle(id, cariUnvani)
                                    : pending("CariEkleGuncelle", { id, cariUnvani });
}

QWidget *cariEkleOnDegerli(const QMap<QString, QString> &onDegerler, bool cariEfatura)
{
    // The placeholder uses the same screen name as cariEkleGuncelle, with -1 in the place of the
    // id. The map needs QVariant::fromValue, since QVariant has no implicit conversion from a map
    // of texts to texts.
    return slots().cariEkleOnDegerli ? slots().cariEkleOnDegerli(onDegerler, cariEfatura)
                                     : pending("CariEkleGuncelle", { -1, QVariant::fromValue(onDegerler), cariEfatura });
}

QWidget *cariHareketiEkle(qint64 id, int fisTur, qint64 cariId)
{
    return slots().cariHareketiEkle ? slots().cariHareketiEkle(id, fisTur, cariId)
                                    : pending("CariHareketiEkle", { id, fisTur, cariId });
}

QWidget *kasaHareketleri(qint64 kasaId, qint64 cariId, const QString &cariUnvani)
{
    return slots().kasaHareketleri ? slots().kasaHareketleri(kasaId, cariId, cariUnvani)
                                   : pending("KasaHareketleri", { kasaId, cariId, cariUnvani });
}

QWidget *bankaHareketleri(qint64 bankaId, qint64 cariId, const QString &cariUnvani)
{
    return slots().bankaHareketleri ? slots().bankaHareketleri(bankaId, cariId, cariUnvani)
                                    : pending("BankaHareketleri", { bankaId, cariId, cariUnvani });
}

QWidget *kasaHareketEkle(qint64 id, int fisTur, qint64 cariId, bool sadeceGoruntule)
{
    // Slot and placeholder take the arguments in the same order. Integer types convert into each
    // other silently, so a swapped id and cariId would still compile.
    return slots().kasaHareketEkle ? slots().kasaHareketEkle(id, fisTur, cariId, sadeceGoruntule)
                                   : pending("KasaHareketEkle", { id, fisTur, cariId, sadeceGoruntule });
}

QWidget *bankaHareketiEkle(qint64 id, int fisTur, qint64 cariId, bool sadeceGoruntule)
{
    return slots().bankaHareketiEkle ? slots().bankaHareketiEkle(id, fisTur, cariId, sadeceGoruntule)
                                     : pending("BankaHareketiEkle", { id, fisTur, cariId, sadeceGoruntule });
}

QWidget *siparisEkle(qint64 id, int turu, qint64 cariId)
{
    return slots().siparisEkle ? slots().siparisEkle(id, turu, cariId) : pending("SiparisEkle", { id, turu, cariId });
}

QWidget *faturaEkle(qint64 id, int turu, qint64 cariId, int islemTur)
{
    return slots().faturaEkle ? slots().faturaEkle(id, turu, cariId, islemTur)
                              : pending("FaturaEkle", { id, turu, cariId, islemTur });
}

QWidget *faturaEkle(qint64 id, int turu, qint64 cariId, int islemTur, std::function<void()> onSaved,
    FaturaOnAyarlari onAyarlar)
{
    // This overload has a slot of its own; filling `faturaEkle` alone leaves calls with presets on
    // the placeholder.
    if (slots().faturaEkleOnAyarli)
        return slots().faturaEkleOnAyarli(id, turu, cariId, islemTur, std::move(onSaved), std::move(onAyarlar));
    // Neither the callback nor the presets are recorded, and onSaved is not run on this path.
    return pending("FaturaEkle", { id, turu, cariId, islemTur });
}

QWidget *siparisListele(int fisTur, int mod, qint64 cariId, const QString &cariUnvani)
{
    return slots().siparisListele ? slots().siparisListele(fisTur, mod, cariId, cariUnvani)
                                  : pending("SiparisListele", { fisTur, mod, cariId, cariUnvani });
}

QWidget *irsaliyeListele(int fisTur, int mod, qint64 cariId, int islemTur, const QString &cariUnvani)
{
    // Here and in faturaListele, islemTur stands between cariId and cariUnvani; siparisListele has
    // no such argument.
    return slots().irsaliyeListele ? slots().irsaliyeListele(fisTur, mod, cariId, islemTur, cariUnvani)
                                   : pending("IrsaliyeListele", { fisTur, mod, cariId, islemTur, cariUnvani });
}

QWidget *faturaListele(int fisTur, int mod, qint64 cariId, int islemTur, const QString &cariUnvani, bool sadeceResmi)
{
    return slots().faturaListele ? slots().faturaListele(fisTur, mod, cariId, islemTur, cariUnvani, sadeceResmi)
                                 : pending("FaturaListele", { fisTur, mod, cariId, islemTur, cariUnvani, sadeceResmi });
}

QWidget *eFaturaGoruntu(const QString &ettn, const QString &yon, const QString &baslik)
{
    // Shares the slot of the overload below, passing an empty loader and no subtitle, so the slot
    // has to cope with a loader that cannot be called.
    return slots().eFaturaGoruntu ? slots().eFaturaGoruntu(ettn, yon, {}, baslik, std::nullopt)
                                  : pending("EFaturaGoruntu", { ettn, yon, baslik });
}

QWidget *eFaturaGoruntu(std::optional<QString> ettn, std::optional<QString> yon, PdfYukleyici pdfYukleyici,
    const QString &baslik, std::optional<QString> altBaslik)
{
    if (slots().eFaturaGoruntu)
        return slots().eFaturaGoruntu(std::move(ettn), std::move(yon), std::move(pdfYukleyici), baslik, std::move(altBaslik));
    // Unset texts are recorded as "", which gives the same three arguments as the short overload.
    // The loader and the subtitle are left out.
    return pending("EFaturaGoruntu", { ettn.value_or(QString()), yon.value_or(QString()), baslik });
}

QWidget *faturaIrsaliyeDetay(qint64 id, int belgeTuru)
{
    return slots().faturaIrsaliyeDetay ? slots().faturaIrsaliyeDetay(id, belgeTuru)
                                       : pending("FaturaIrsaliyeDetay", { id, belgeTuru });
}

QCoro::Task<std::optional<Json>> depoSec()
{
    if (slots().depoSec)
        co_return co_await slots().depoSec();
    co_await NuvDialogs::showPageInModal(pending("Depolar", { 2 }));
    co_return std::nullopt;
}

QCoro::Task<std::optional<TblStokKart>> stokSec(QString aranan, bool modal)
{
    if (slots().stokSec)
        co_return co_await slots().stokSec(std::move(aranan), modal);
    // The placeholder opens as a modal whatever `modal` says, and the search text is not recorded;
    // the two other stock pickers do the same.
    co_await NuvDialogs::showPageInModal(pendingPicker(-2));
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<TblStokKart>>> stokSecCoklu(QString aranan, bool modal)
{
    if (slots().stokSecCoklu)
        co_return co_await slots().stokSecCoklu(std::move(aranan), modal);
    co_await NuvDialogs::showPageInModal(pendingPicker(-3));
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<StokMiktari>>> stokSecMiktarli(QString aranan, bool modal)
{
    if (slots().stokSecMiktarli)
        co_return co_await slots().stokSecMiktarli(std::move(aranan), modal);
    co_await NuvDialogs::showPageInModal(pendingPicker(-4));
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> fiyatSec(Json stok)
{
    if (slots().fiyatSec)
        co_return co_await slots().fiyatSec(std::move(stok));
    // Pushed as a page and not shown as a modal, as in stokFiyatGecmisi.
    co_await Ortak::navPush(pending("Fiyatlar", { 1 }));
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> seriLotSec(qint64 stokId)
{
    if (slots().seriLotSec)
        co_return co_await slots().seriLotSec(stokId);
    co_await NuvDialogs::showPageInModal(pending("SeriLotListePage", { stokId, 2 }));
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> stokFiyatGecmisi(qint64 stokId, QString stokAdi, qint64 cariId, QString cariUnvani)
{
    // The texts are moved only on this branch, which ends in co_return, so the placeholder below
    // still finds them intact.
    if (slots().stokFiyatGecmisi)
        co_return co_await slots().stokFiyatGecmisi(stokId, std::move(stokAdi), cariId, std::move(cariUnvani));
    co_await Ortak::navPush(pending("StokFiyatGecmisi", { stokId, stokAdi, cariId, cariUnvani }));
    co_return std::nullopt;
}

QWidget *fiyatlar(std::optional<Json> stok, bool appBarGoster, int mod)
{
    if (slots().fiyatlar)
        return slots().fiyatlar(std::move(stok), appBarGoster, mod);
    // The card is not recorded, only the two plain arguments.
    return pending("Fiyatlar", { appBarGoster, mod });
}

QCoro::Task<std::optional<TblSiparisDetay>> siparisDetayEkle(TblSiparisDetay detay, QString fiyatYetkiKey)
{
    if (slots().siparisDetayEkle) {
        // The task is held in a local of this coroutine's frame, so it lives until the await is
        // over.
        auto t = slots().siparisDetayEkle(std::move(detay), std::move(fiyatYetkiKey));
        co_return co_await std::move(t);
    }
    co_await NuvDialogs::showPageInModal(pending("SiparisDetayEkle", { fiyatYetkiKey }));
    co_return std::nullopt;
}

QWidget *stokDepoDurumlari(const Json &kart)
{
    // The placeholder gets an empty argument list; the card reaches a filled slot only.
    return slots().stokDepoDurumlari ? slots().stokDepoDurumlari(kart) : pending("StokDepoDurumlari", {});
}

QWidget *stokEkleGuncelle(qint64 id, std::optional<QString> baslik, std::optional<QString> urunAdi,
    std::optional<double> kdvOrani)
{
    if (slots().stokEkleGuncelle)
        return slots().stokEkleGuncelle(id, std::move(baslik), std::move(urunAdi), kdvOrani);
    // The slot sees which values were unset, the placeholder does not: no VAT rate and a rate of 0
    // are both recorded as 0.0.
    return pending("StokEkleGuncelle", { id, baslik.value_or(QString()), urunAdi.value_or(QString()), kdvOrani.value_or(0.0) });
}

QWidget *stokHareketleri(qint64 cariId, qint64 fisId, qint64 stokId, bool appBarGoster)
{
    // Three ids of the same type follow each other, account, document, then stock card; the
    // compiler will not notice a mix-up.
    return slots().stokHareketleri ? slots().stokHareketleri(cariId, fisId, stokId, appBarGoster)
                                   : pending("StokHareketleri", { cariId, fisId, stokId, appBarGoster });
}

} // namespace Openers
