#pragma once

// Typed openers of screens that belong to another area. A page never includes another area: it
// calls the opener here, and the area that owns the screen fills its slot in its register function
// (e.g. registerCariPages). A slot nobody filled yet opens the under-construction page, which keeps
// the screen's name and arguments (properties "bekleyenSayfa" and "bekleyenArgumanlar").
//
//   const std::optional<Json> kod = co_await Openers::kodSec(2, 1);
//   co_await NuvDialogs::showPageInModal(Openers::kasaHareketleri(-1, cariId, unvan));
//
//   // in the owning area:
//   Openers::slots().kodSec = [](int tip, int kayitTuru) { return Kodlar::kodSec(tip, kayitTuru); };

#include "library/classes/json.h"
#include "library/models/fatura.on.ayarlari.h"
#include "library/models/stok.miktari.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/models/tbl.stok.kart.h"

#include <QMap>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace Openers {

// A loader of a PDF as Base64 text: the text (none or "" when there is none), or a failure's
// printable text in `hata`.
struct PdfYukleme {
    std::optional<QString> base64 {};
    std::optional<QString> hata {};
};
using PdfYukleyici = std::function<QCoro::Task<PdfYukleme>()>;

struct Slots {
    // --- pickers ---
    // One account: the chosen account's row (with at least "id" and "cariUnvani"), or nothing.
    std::function<QCoro::Task<std::optional<Json>>(std::optional<QString> title)> cariSec;
    // Several accounts: their rows, or nothing when closed without "Onayla".
    std::function<QCoro::Task<std::optional<JsonArray>>(std::optional<QString> title)> cariSecCoklu;
    // A code of a code list ("tip", record kind): the chosen row (with "kod"), or nothing.
    std::function<QCoro::Task<std::optional<Json>>(int tip, int kayitTuru)> kodSec;
    // A warehouse: the chosen row (with "id" and "depoAdi"), or nothing.
    std::function<QCoro::Task<std::optional<Json>>()> depoSec;

    // Stock cards (aranan: the list opens searched for it; modal false: pushed as a page).
    std::function<QCoro::Task<std::optional<TblStokKart>>(QString aranan, bool modal)> stokSec;
    std::function<QCoro::Task<std::optional<QList<TblStokKart>>>(QString aranan, bool modal)> stokSecCoklu;
    std::function<QCoro::Task<std::optional<QList<StokMiktari>>>(QString aranan, bool modal)> stokSecMiktarli;
    // A price row of a card (the caller takes "fiyat"), a serial/lot row of a card (the caller takes
    // "no"), a past movement row of a card (the caller takes "birimFiyat").
    std::function<QCoro::Task<std::optional<Json>>(Json stok)> fiyatSec;
    std::function<QCoro::Task<std::optional<Json>>(qint64 stokId)> seriLotSec;
    std::function<QCoro::Task<std::optional<Json>>(qint64 stokId, QString stokAdi, qint64 cariId, QString cariUnvani)>
        stokFiyatGecmisi;
    // A cash box / a bank: the tapped row (with "id" and "kasaAciklamasi" / "bankaAdi"), or nothing.
    std::function<QCoro::Task<std::optional<Json>>()> kasaSec;
    std::function<QCoro::Task<std::optional<Json>>()> bankaSec;

    // --- account screens ---
    std::function<QWidget *(qint64 id, QString cariUnvani)> cariEkleGuncelle;
    // A new card prefilled from card keys to texts, its e-invoice flag on when cariEfatura.
    std::function<QWidget *(QMap<QString, QString> onDegerler, bool cariEfatura)> cariEkleOnDegerli;
    std::function<QWidget *(qint64 id, int fisTur, qint64 cariId)> cariHareketiEkle;

    // --- cash and bank ---
    std::function<QWidget *(qint64 kasaId, qint64 cariId, QString cariUnvani)> kasaHareketleri;
    std::function<QWidget *(qint64 bankaId, qint64 cariId, QString cariUnvani)> bankaHareketleri;
    std::function<QWidget *(qint64 id, int fisTur, qint64 cariId, bool sadeceGoruntule)> kasaHareketEkle;
    std::function<QWidget *(qint64 id, int fisTur, qint64 cariId, bool sadeceGoruntule)> bankaHareketiEkle;

    // --- trade documents and stock ---
    std::function<QWidget *(qint64 id, int turu, qint64 cariId)> siparisEkle;
    std::function<QWidget *(qint64 id, int turu, qint64 cariId, int islemTur)> faturaEkle;
    // The entry screen with presets (taken only with an account); onSaved runs after a save.
    std::function<QWidget *(qint64 id, int turu, qint64 cariId, int islemTur, std::function<void()> onSaved,
        FaturaOnAyarlari onAyarlar)>
        faturaEkleOnAyarli;
    // Rebuilds the page of the home screen's active tab (a document screen does it after a save).
    std::function<void()> aktifSekmeyiYenile;
    std::function<QWidget *(int fisTur, int mod, qint64 cariId, QString cariUnvani)> siparisListele;
    std::function<QWidget *(int fisTur, int mod, qint64 cariId, int islemTur, QString cariUnvani)> irsaliyeListele;
    std::function<QWidget *(int fisTur, int mod, qint64 cariId, int islemTur, QString cariUnvani, bool sadeceResmi)>
        faturaListele;
    std::function<QWidget *(qint64 id, int belgeTuru)> faturaIrsaliyeDetay;
    // The PDF view of an e-document: by its ETTN and direction ("Inbox", "Outbox"), or from a loader
    // of the PDF as Base64 (a failure's text in error); a subtitle of none follows the direction.
    std::function<QWidget *(std::optional<QString> ettn, std::optional<QString> yon, PdfYukleyici pdfYukleyici,
        QString baslik, std::optional<QString> altBaslik)>
        eFaturaGoruntu;
    std::function<QWidget *(qint64 cariId, qint64 fisId, qint64 stokId, bool appBarGoster)> stokHareketleri;
    // The stock card editor (id below 1: a new card, prefilled with the name and VAT rate given).
    std::function<QWidget *(qint64 id, std::optional<QString> baslik, std::optional<QString> urunAdi,
        std::optional<double> kdvOrani)>
        stokEkleGuncelle;
    // The prices of a card (none: every card), the quantities of a card per warehouse (a modal page).
    std::function<QWidget *(std::optional<Json> stok, bool appBarGoster, int mod)> fiyatlar;
    // The line editor of the documents: the applied line, or nothing when closed otherwise.
    std::function<QCoro::Task<std::optional<TblSiparisDetay>>(TblSiparisDetay detay, QString fiyatYetkiKey)>
        siparisDetayEkle;
    std::function<QWidget *(Json kart)> stokDepoDurumlari;
};

// The slots of the program (filled by the areas' register functions).
Slots &slots();

// The under-construction page standing in for a screen not built yet.
QWidget *pending(const char *name, const QVariantList &arguments);

QCoro::Task<std::optional<Json>> cariSec(std::optional<QString> title = std::nullopt);
QCoro::Task<std::optional<JsonArray>> cariSecCoklu(std::optional<QString> title = std::nullopt);
QCoro::Task<std::optional<Json>> kodSec(int tip, int kayitTuru);
QCoro::Task<std::optional<Json>> depoSec();
QCoro::Task<std::optional<TblStokKart>> stokSec(QString aranan = {}, bool modal = true);
QCoro::Task<std::optional<QList<TblStokKart>>> stokSecCoklu(QString aranan = {}, bool modal = true);
QCoro::Task<std::optional<QList<StokMiktari>>> stokSecMiktarli(QString aranan = {}, bool modal = true);
QCoro::Task<std::optional<Json>> fiyatSec(Json stok);
QCoro::Task<std::optional<Json>> seriLotSec(qint64 stokId);
QCoro::Task<std::optional<Json>> stokFiyatGecmisi(qint64 stokId, QString stokAdi, qint64 cariId, QString cariUnvani);
QCoro::Task<std::optional<Json>> kasaSec();
QCoro::Task<std::optional<Json>> bankaSec();

QWidget *cariEkleGuncelle(qint64 id, const QString &cariUnvani = {});
QWidget *cariEkleOnDegerli(const QMap<QString, QString> &onDegerler, bool cariEfatura);
QWidget *cariHareketiEkle(qint64 id, int fisTur, qint64 cariId);
QWidget *kasaHareketleri(qint64 kasaId, qint64 cariId, const QString &cariUnvani);
QWidget *bankaHareketleri(qint64 bankaId, qint64 cariId, const QString &cariUnvani);
QWidget *kasaHareketEkle(qint64 id, int fisTur, qint64 cariId, bool sadeceGoruntule);
QWidget *bankaHareketiEkle(qint64 id, int fisTur, qint64 cariId, bool sadeceGoruntule);
QWidget *siparisEkle(qint64 id, int turu, qint64 cariId);
QWidget *faturaEkle(qint64 id, int turu, qint64 cariId, int islemTur);
QWidget *faturaEkle(qint64 id, int turu, qint64 cariId, int islemTur, std::function<void()> onSaved,
    FaturaOnAyarlari onAyarlar);
QWidget *siparisListele(int fisTur, int mod, qint64 cariId, const QString &cariUnvani);
QWidget *irsaliyeListele(int fisTur, int mod, qint64 cariId, int islemTur, const QString &cariUnvani);
QWidget *faturaListele(int fisTur, int mod, qint64 cariId, int islemTur, const QString &cariUnvani, bool sadeceResmi);
QWidget *faturaIrsaliyeDetay(qint64 id, int belgeTuru);
QWidget *eFaturaGoruntu(const QString &ettn, const QString &yon, const QString &baslik);
QWidget *eFaturaGoruntu(std::optional<QString> ettn, std::optional<QString> yon, PdfYukleyici pdfYukleyici,
    const QString &baslik, std::optional<QString> altBaslik);
QWidget *stokHareketleri(qint64 cariId, qint64 fisId, qint64 stokId, bool appBarGoster);
QWidget *stokEkleGuncelle(qint64 id, std::optional<QString> baslik = std::nullopt,
    std::optional<QString> urunAdi = std::nullopt, std::optional<double> kdvOrani = std::nullopt);
QWidget *fiyatlar(std::optional<Json> stok, bool appBarGoster, int mod);
QCoro::Task<std::optional<TblSiparisDetay>> siparisDetayEkle(TblSiparisDetay detay, QString fiyatYetkiKey);
QWidget *stokDepoDurumlari(const Json &kart);

} // namespace Openers
