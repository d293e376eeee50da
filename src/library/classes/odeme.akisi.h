#pragma once

// One sale's payment for the sales screens: the cash box or bank it goes into, the fiscal register
// and its answer, the document save, the collections, what stays pending after a partial failure,
// and the hand-off to the screen's print. A screen gives it its basket, totals and saves through a
// Taraf and shows what it reports; it owns no widget.
//
// A sale is one object. A flow holds the sale it started for; an answer that comes late changes that
// sale only, and a sale the screen has left (saved, cleared) is never asked again.
//
// A sale's payment state is what the register and the service hold of it: the receipts printed, the
// sends not yet answered or whose outcome is unknown, the booked document and its pending
// collections. It stands until the sale is finished: a held sale takes it along and a recalled one
// brings it back; a receipt is told by what the register received (its items in any order and its
// payments); and no way of ending a sale that may have a receipt (another send, on account, a return,
// a close at zero) goes without the cashier's say-so. The program's exit names every sale whose state
// stands (duranSatislar).
//
//   auto t = m_odeme.ode(OdemeAkisi::Odeme { .tur = 1 }, taraf());
//   const bool tamamlandi = co_await std::move(t);

#include "library/classes/bridge.istemci.h"
#include "library/classes/json.h"
#include "library/classes/odeme.parcasi.h"
#include "library/services/bll.cr.siparis.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

// The program's notice of its sales' standing state: degisti() is emitted after each turn of the
// interface thread in which what stands of a sale may have changed (a receipt kept, a register send
// answered or of unknown outcome, a booking kept or resolved, an order's record kept or let go, a sale
// held, recalled or left, a screen gone), once for the turn. Whoever shows what stands reads it again
// then (OdemeAkisi::ekrandakiDuranSatislar).
class OdemeBildirici : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void degisti();
};

class OdemeAkisi {
public:
    // How far a sale has gone.
    enum class Durum { gonderilmedi, yazarkasaTamam, belgeKaydedildi, tahsilatlarIslendi };

    struct Satis {
        Durum durum = Durum::gonderilmedi;
        // A receipt the register printed for this sale: what it receipted (the content and its
        // payments) and its number.
        struct Fis {
            QString anahtar;
            QString no;
        };
        // Every receipt printed for this sale; a send that fails or is declined changes none.
        QList<Fis> kesilenler;
        // Register sends of this sale whose outcome is unknown (no reply in time, the connection closed
        // after the request went out), by what they carried (see fisAnahtari; empty when not known):
        // each may have printed a receipt.
        QStringList belirsiz;
        // Register sends of this sale not yet answered, by what they carry (see fisAnahtari).
        QStringList yazarkasada;
        // The screen left this sale: an answer that comes later is dropped.
        bool birakildi = false;
        // A retail screen's sale: while something of it stands it is kept in the local store too, and
        // a screen that leaves it with a booking of unknown outcome keeps it until a read tells.
        bool perakende = false;
        // Taken up from a screen or run that left it: the basket on the screen may be another sale's.
        bool devralindi = false;
        // The stored order this sale is for (a table's), 0 for none, and the firm whose order it is
        // (empty for a record kept before records had one).
        qint64 siparisId = 0;
        QString firma;
        // Whom the sale is for, as the program's exit names it ("Masa 5"), and the table its order
        // stands at (0 when not known).
        QString ad;
        qint64 masaId = 0;
        // The payment's label once confirmed: the table's order carries it in its description.
        QString etiket;
        // The document stands and its collections were refused: what it was saved for, the rows, the
        // success text and the payment kind.
        struct Bekleyen {
            QString icerik;
            JsonArray satirlar;
            QString mesaj;
            int tur = 0;
        };
        std::optional<Bekleyen> bekleyen;
        // The order is paid (its collections booked, or saved on account) and only its close is left:
        // it is kept until the service has closed it, and never paid again.
        bool odendi = false;
        // What a payment covers: its total and the lines it was for, as the screen tells them
        // ({"id", "miktar", "tutar"} of a table's order). What the order holds beyond it is unpaid.
        struct Kapsam {
            double tutar = 0;
            JsonArray satirlar;
        };
        // What the payments taken cover.
        std::optional<Kapsam> kapsam;
        // A booking sent and not answered (out now, or its answer lost: the connection dropped after
        // the request went out, the answer came too late, or no screen or run was there to read it):
        // it may stand at the service. The sale's next payment first reads the service by its keys.
        struct Yanitsiz {
            // The document was sent (else only the collections): its number, its header's guid and date.
            bool belge = false;
            QString belgeNo;
            QString guid;
            QDateTime tarih;
            double tutar = 0; // its total
            // The collections sent, or those to post once the document stands, each with its "fisNo".
            JsonArray tahsilatlar;
            // What the booking completes: the saved order's id, the payment kind and the success text.
            qint64 id = 0;
            int tur = 0;
            QString mesaj;
            // What the booking covers, once it stands.
            std::optional<Kapsam> kapsam;
            // Out now, its answer not read yet by this run (to the next run, or once the answer is
            // lost, the outcome is unknown).
            bool bekleniyor = false;
            // When it went out: a read that misses it sooner than the service may still be storing
            // it (kKayitSuresi) tells nothing.
            QDateTime gonderildi;
        };
        // Every booking is recorded here before it goes out, and stays until its answer is read or
        // the service is read back by its keys.
        std::optional<Yanitsiz> yanitsiz;
        // An order save of this sale (a table's) sent and not answered: out now, or its answer lost,
        // and then the lines it carried may stand at the service. Recorded before it goes out; kept
        // until its answer is read or the order is read back.
        struct SiparisGonderimi {
            qint64 siparisId = 0; // the order it went to; 0 for a new one
            QStringList satirlar; // its new lines as named ("1 x Çay")
            bool bekleniyor = false; // out now, its answer not read yet by this run
            QDateTime gonderildi;
        };
        std::optional<SiparisGonderimi> siparisGonderimi;
        // The keys every try of the sale's bookings carries: the document's number and its header's
        // guid, and each collection's "fisNo" by what it is (see tahsilatKimligi).
        QString belgeNo;
        QString guid;
        QHash<QString, QString> tahsilatNolari;
    };

    struct Odeme {
        int tur = 1; // one go: 0 on account, 1 cash, 2 card
        std::optional<QList<OdemeParcasi>> parcalar; // a split payment
    };

    // An account a payment goes into.
    struct Hesap {
        qint64 id = 0;
        QString ad;
    };
    struct Hesaplar {
        Hesap kasa;
        Hesap banka;
    };
    // A split payment's part: its place from 1 and the number of parts.
    struct Parca {
        int sira = 1;
        int sayi = 1;
    };

    // The workstation's fiscal register.
    struct Yazarkasa {
        bool kullan = false;
        QString host;
        int port = 17800;
    };

    // What a flow asks of its screen. Where the two sales screens differ, it is here.
    // A save's outcome: its id when accepted (0 when it has none); nothing when refused, or when it
    // went out and no answer came (yanitsiz), and then it may stand.
    struct Kayit {
        Kayit(std::optional<qint64> id = std::nullopt, bool yanitsiz = false, std::optional<Satis::Kapsam> kapsam = std::nullopt)
            : id(id)
            , yanitsiz(yanitsiz)
            , kapsam(std::move(kapsam))
        {
        }
        std::optional<qint64> id;
        bool yanitsiz = false;
        // What the payment of the saved document covers, when the screen tells it.
        std::optional<Satis::Kapsam> kapsam;
    };

    struct Taraf {
        double genelToplam = 0;
        // The register's items, or why it cannot carry them.
        CihazSonucu<JsonArray> kalemler = CihazSonucu<JsonArray>::basarili({});
        QString icerik; // what the sale holds now, to tell a changed basket from the one a step was taken for
        // The items as they tell one receipt from another, when not the items themselves (a table's
        // leave out the names the service may spell otherwise).
        std::optional<JsonArray> fisKalemleri;
        Yazarkasa yazarkasa;
        bool kesildiMesaji = false; // say so when the register's receipt of this sale stands
        bool odemeSayisi = false; // the register's dialog counts the payments sent, not the parts
        bool yeniBelge = false; // each save is a new document: after refused collections only these go again
        bool iade = false; // a return: never sent to the register
        QString gidemez; // why the sale goes nowhere (a line or the total below zero); empty when it may
        bool tahsilatBelgede = false; // in one go the collection goes with the document
        // Pays what a paid order gained since: the order stands saved, and its payments so far stay.
        bool fark = false;
        QString tahsilatHata; // a refused collection's text when the answer has none
        QString veresiyeMesaji; // the success text of a sale on account
        // A picker or the register's dialog opens (true) and closes (false).
        std::function<void(bool)> dialogAcik;
        // Asked after the accounts, before anything is sent; none asks nothing.
        std::function<QCoro::Task<bool>(QString)> onay;
        // The register's connection: reached or not.
        std::function<void(bool)> baglanti;
        // A collection entry {"odemeTur", "tahsilat"}; no part in one go.
        std::function<JsonObject(bool nakit, const Hesap &, double tutar, std::optional<Parca>)> tahsilat;
        // The date of the document a save books (an invoice), around which it is read back when its
        // answer is lost.
        QDateTime belgeTarihi;
        // The number of the invoice a save books (see belgeNumarasi); none where the save books no
        // invoice (a table's order).
        std::optional<QString> belgeNo;
        // Saves the document: its id (0 when it has none), or nothing on a failure it has shown.
        std::function<QCoro::Task<Kayit>(const Odeme &, const Hesaplar &)> belgeKaydet;
        // The collections of a saved document were refused.
        std::function<void(qint64 id)> tahsilatAlinamadi;
        // The sale is complete: kind 0 on account, 1 cash, 2 card, 4 split, and the success text.
        std::function<QCoro::Task<void>(qint64 id, int tur, QString mesaj)> bitti;
    };

    // The register's approval: total, the pending answer, the number of parts; true completes the sale.
    using Onayci = std::function<QCoro::Task<bool>(double, QCoro::Task<std::optional<JsonObject>>, int)>;

    // The flows stop once `sahip` (the screen that owns this) is gone.
    explicit OdemeAkisi(QObject *sahip);
    ~OdemeAkisi();
    OdemeAkisi(const OdemeAkisi &) = delete;
    OdemeAkisi &operator=(const OdemeAkisi &) = delete;

    const Satis &satis() const { return *m_satis; }
    // The screen leaves its sale (saved, cleared): nothing of it carries over.
    void yeniSatis();
    // The screen holds its sale: it goes with all it has, and a new one starts.
    std::shared_ptr<Satis> beklet();
    // The screen takes up a held sale (none: a new one) in place of its own, which it has held or left.
    void geriAl(std::shared_ptr<Satis> satis);
    // A stored order's sale (a table's) outlives its screen: its printed receipts and its register
    // sends unanswered or of unknown outcome are kept by the signed-in firm and the order's id, in the
    // local store too so that a restart finds them (an unanswered send comes back as one of unknown
    // outcome, with what it carried), until the order is paid, closed or gone. Another firm neither
    // sees nor lets them go. A record kept before records had a firm is seen by every firm and goes
    // only when a screen that took it up pays or closes its order.
    // The screen opened order `id`: it takes up what an earlier screen or run of the order kept.
    void siparisAcildi(qint64 id);
    // The screen's sale was saved as order `id`: it is kept for the order.
    void siparisKaydedildi(qint64 id);
    // The screen's order was closed or is gone: its sale is let go, receipts and all.
    void siparisBitti();
    // The screen's table has no open order any more (closed or moved elsewhere): the sale leaves the
    // screen, and what is kept for its order stays until the open orders tell (acikSiparislerOkundu).
    // A table's sale whose order is not known yet (its save's answer lost) is kept by the table until
    // a read of the table names its order (siparisAcildi); with no order there, the screen takes it up.
    void masadaSiparisYok();
    // Saves the screen's order: recorded before it goes (the order it goes to, kept by the table while
    // it has none, and its new lines as `satirlar` names them), in memory and in the local store. The
    // answer is applied to the sale whether its screen is there or not: accepted or refused, the
    // record goes; with no answer it stays, of unknown outcome, until the order is read back (the
    // screen that sent it: siparisGonderimiCozuldu; a table opened again: siparisAcildi,
    // masadaSiparisYok, once kKayitSuresi has passed since it went).
    QCoro::Task<BllCrSiparis::Kayit> siparisGonder(EntCafeSiparisveDetaylar siparis, QStringList satirlar);
    // The screen read its order back after a save of unknown outcome: the record goes.
    void siparisGonderimiCozuldu();
    // A save of the sale's order that may still be stored: out now, or its answer lost sooner than
    // kKayitSuresi ago. A read of the order tells nothing of it yet.
    static bool siparisGonderimiSuruyor(const Satis &satis);
    // The sale's order save of unknown outcome or out now, in a sentence; empty when none stands.
    static QString siparisGonderimiMetni(const Satis &satis);
    // The same, with why nothing is saved on the order meanwhile.
    static QString siparisGonderimiEngeli(const Satis &satis);
    // The whole order went to table `masaId` named `ad` ("Masa 7"): its kept sale is named so.
    static void siparisTasindi(qint64 siparisId, qint64 masaId, QString ad);

    // A table as a read of the open orders gives it.
    struct AcikMasa {
        qint64 masaId = 0;
        QString ad; // as the exit names it ("Masa 5")
        qint64 acikSiparisSayisi = 0;
        qint64 acikSiparisId = 0; // one of its open orders, 0 for none
    };
    // The kept orders' sales a read of the open orders may judge: taken before the read is sent, so
    // that an order saved meanwhile is not judged by an answer older than it.
    using AcikSiparisOkumasi = QList<std::weak_ptr<const Satis>>;
    static AcikSiparisOkumasi acikSiparisOkumasi();
    // The open orders as read: of the kept sales of `okuma` that no screen holds, one whose order a
    // table names as open takes that table's name. A row names one of its table's open orders only, so
    // the others are let go only on the evidence of their order read back (siparisDurumuOku): closed
    // or gone, and the activity log names its receipts; open, it takes its table. A read that fails
    // or tells nothing lets nothing go. A record kept before records had a firm takes the firm whose
    // read finds its order open.
    static QCoro::Task<void> acikSiparislerOkundu(AcikSiparisOkumasi okuma, QList<AcikMasa> masalar);
    // What the service tells of an order read back: open at its table, closed or gone, or nothing
    // known (no answer, a refusal, or a table that shows another of its open orders); the table the
    // order names, when read.
    struct SiparisDurumu {
        enum { acik, kapali, bilinmiyor } durum = bilinmiyor;
        qint64 masaId = 0;
    };
    // The order itself ("/CafeRestorant/SiparisveDetaylari"): unknown to the service, it is gone;
    // else the table it stands at ("/CafeRestorant/MasaSiparisGetir") names it as its open order, or
    // has none (closed, once the order is read at that table again), or names another (closed when
    // the closed bills of its days, "/CafeRestorant/AdisyonListele", list it).
    static QCoro::Task<SiparisDurumu> siparisDurumuOku(qint64 siparisId);
    // A kept sale of the signed-in firm stands for an order at this table, and no screen holds it.
    static bool masadaKayitVar(qint64 masaId);
    // An order at this table is paid with its close left, or a booking of its payment may stand: what
    // stands, as durumMetni says it; empty when none does. Nothing is added to such an order.
    static QString masadakiOdeme(qint64 masaId);
    // The signed-in firm as the kept orders name it: the subscriber's id, else its title; empty when
    // nobody is signed in.
    static QString firmaAnahtari();
    // Forgets every order's kept sale, in memory and in the local store (a test's service starts its
    // ids again).
    static void resetForTests();
    // Forgets what memory holds of the orders' sales, as a restart does: the local store is read again.
    static void bellegiBosaltForTests();

    // The retail screen opened: its sales are retail's from now on, and it takes up the first sale a
    // screen or run of this firm left standing (its receipts, a booking of unknown outcome), naming it.
    void perakendeAcildi();
    // Whom this screen's sale is for, as the program's exit names it ("Perakende satış", "Masa 5"),
    // and the table its order stands at.
    void setAd(QString ad, qint64 masaId = 0);
    // The sales the screen holds besides its own (a retail screen's held sales), each with its name.
    using Bekletilenler = std::function<QList<std::pair<QString, std::shared_ptr<const Satis>>>()>;
    void setBekletilenler(Bekletilenler bekletilenler) { m_bekletilenler = std::move(bekletilenler); }
    // Every sale of the program whose payment state stands: each screen's sale and the sales it holds,
    // and each stored order's kept sale, as "name: what stands"; empty when none does.
    static QStringList duranSatislar();
    // The same for the sales the open screens hold (their own and the ones they hold besides), which
    // go with their screens.
    static QStringList ekrandakiDuranSatislar();
    // The program's notice of changes to what the two lists above read.
    static OdemeBildirici *bildirici();
    // A screen's sales held besides its own changed otherwise than through the flow (one deleted).
    static void duranlarDegisti();
    // Writes what stands of the retail sales (those the open retail screens hold, and those left
    // standing) to the local store, for the next run.
    static void perakendeleriYaz();

    // A way of ending the sale that sends nothing to the register (on account, a return, a close at
    // zero, a payment with the register off): refused while a send of the sale is unanswered; over a
    // receipt that stands or may stand, only on the cashier's word to `soru`, asked naming the
    // receipts. True to go on.
    QCoro::Task<bool> fissizBitirOnayi(QString soru);
    // The receipts of the sale, for a log line: " | Fiş No: 0001" and the unknown sends; empty when none.
    static QString fisNolari(const Satis &satis);
    // The document of this very sale stands and waits for its collections.
    bool bekliyor(const QString &icerik) const;

    // What identifies a receipt: the items the register received, in whatever order, and the payments.
    static QString fisAnahtari(const JsonArray &kalemler, const JsonArray &odemeler);
    // A receipt of the sale may stand: printed, or sent with an unknown outcome.
    static bool fisVar(const Satis &satis);
    // Anything of the sale's payment state stands.
    static bool duruyor(const Satis &satis);
    // What of a stored order's sale outlives its screen: a receipt that stands or may stand, a send not
    // answered, the payment taken with the close left, a booking of unknown outcome.
    static bool kalici(const Satis &satis);
    // What tells one collection of a sale from another: the collection record without its keys.
    static QString tahsilatKimligi(const JsonObject &tahsilat);
    // Gives a collection record (a "tahsilat" of the screens) the "fisNo" of that collection in this
    // sale: made once, carried by every try.
    void tahsilataAnahtarVer(JsonObject &tahsilat);
    // The sale's document number: the one its document first went out with, else `no`; and its
    // header's guid, made once.
    QString belgeNumarasi(const QString &no);
    QString belgeGuid();
    // What stands, in sentences: "Yazarkasa fişi kesildi (Fiş No: F-1).", the unknown and unanswered
    // sends, the booked document; empty when nothing does.
    static QString durumMetni(const Satis &satis);
    // Its receipts as the question before the register is asked again names them: "Bu satış için
    // yazarkasa fişi kesildi (Fiş No: F-1)."; empty when none may stand.
    static QString fisMetni(const Satis &satis);
    int istekNo() const { return m_istekNo; }
    bool gonderiliyor() const { return m_gonderimde > 0; }
    void setOnayci(Onayci onayci) { m_onayci = std::move(onayci); }

    // Takes the payment from the accounts to the completed sale; true when it completed.
    QCoro::Task<bool> ode(Odeme odeme, Taraf taraf);

    // Sends the sale to the register under the next request id (more than 8 payments use none); a
    // receipt (under `anahtar`, see fisAnahtari) or an unknown outcome is kept for the sale it was sent
    // for unless the screen left that sale or it is finished. While a send of the screen's sale is
    // unanswered, the register is not asked again for it.
    QCoro::Task<std::optional<JsonObject>> yazarkasaGonder(
        Yazarkasa yazarkasa, JsonArray kalemler, JsonArray odemeler, QString anahtar, std::function<void(bool)> baglanti);

    // The account of a payment kind (1 cash box, else bank) through HesapSecimi.
    static QCoro::Task<std::optional<Hesap>> hesapSec(int tur, QPointer<QObject> sahip, std::function<void(bool)> dialogAcik);
    // The collection rows of a split payment: one per part whose amount net of the change is left.
    static JsonArray tahsilatSatirlari(const QList<OdemeParcasi> &parcalar, double paraUstu, const Hesaplar &hesaplar,
        const std::function<JsonObject(bool, const Hesap &, double, std::optional<Parca>)> &tahsilat);

    // An accepted save: an answer, not refused, with a "resultObject".
    static bool kabulEdildi(const Json &cevap);
    // A posted booking: the accepted answer; else refused (said as "Hata" with its "resultMessage",
    // else hataMetni), or sent with no answer (said as an unknown outcome), and then it may stand.
    struct Gonderim {
        std::optional<Json> cevap;
        bool yanitsiz = false;
    };
    static QCoro::Task<Gonderim> belgeGonder(QString path, Json body, QString hataMetni, QPointer<QObject> sahip);
    // Posts {"tahsilatlar": satirlar}.
    static QCoro::Task<Gonderim> tahsilatlariGonder(JsonArray satirlar, QString hataMetni, QPointer<QObject> sahip);
    // What a read of the service by a booking's keys found: nothing read (no answer, a refusal); else
    // whether it stands, and the collections of it the service does not have.
    struct KayitOkumasi {
        bool okundu = false;
        bool var = false;
        JsonArray eksik;
        bool erken = false; // not read: missed sooner than the service may still be storing it
    };
    // How long after a booking went out the service may still be storing it (a gateway's 502/503/504,
    // the stall limit or a dropped connection says nothing of the backend behind it).
    static constexpr int kKayitSuresi = 120;
    // The document by its guid in the invoice list of the days around it, under whatever number (a row
    // of its number without a guid tells nothing: nothing read); the collections by their "fisNo" in
    // the cash and bank voucher lists.
    static QCoro::Task<KayitOkumasi> kayitOku(Satis::Yanitsiz yanitsiz);

private:
    // The table's order was read: an order save of unknown outcome the read can tell of goes, named;
    // one that may still be stored stays, named, and nothing is saved meanwhile.
    void siparisOkundu();
    // A table's sale not saved as an order yet is kept by its table from its first register send or
    // order save on.
    void masadaTut(const std::shared_ptr<Satis> &satis);
    // Each sale the open screens hold: their own, then the ones they hold besides.
    static void ekrandakiler(const std::function<void(const QString &, const Satis &)> &gor);
    QCoro::Task<bool> yazarkasaOnayla(Taraf taraf, JsonArray odemeler, int parcaSayisi);
    // The sale's booking of unknown outcome, read back before anything is booked again.
    enum class Cozum { kayitsiz, tamamlandi, durdu };
    QCoro::Task<Cozum> yanitsiziCoz(Taraf taraf);
    // Posts what is left of a booked sale's collections, then completes it.
    QCoro::Task<bool> tahsilatlariIsle(std::shared_ptr<Satis> satis, Taraf taraf, JsonArray satirlar, qint64 id, int tur,
        QString mesaj, std::optional<Satis::Kapsam> kapsam);
    QCoro::Task<bool> tamamla(
        std::shared_ptr<Satis> satis, Taraf taraf, qint64 id, int tur, QString mesaj, std::optional<Satis::Kapsam> kapsam);

    // A new sale of this screen.
    std::shared_ptr<Satis> bosSatis() const;
    // The left retail sales of the firm whose bookings are of unknown outcome are read back by their
    // keys; each the read tells of is let go, and the activity log names it.
    QCoro::Task<void> birakilanlariCoz();

    QObject *m_sahip;
    bool m_perakende = false;
    std::shared_ptr<Satis> m_satis;
    QString m_ad;
    qint64 m_masaId = 0;
    Bekletilenler m_bekletilenler;
    int m_istekNo = 1;
    int m_gonderimde = 0;
    Onayci m_onayci;
};
