#pragma once

// The table sales screen's state without widgets: the menu with its categories and search, the open
// order's header and lines, adding and pricing lines, and the totals. Both layouts and the flows of the
// screen share it; the totals are sums read anew at every call.

#include "library/classes/json.h"
#include "library/models/tbl.cr.menu.h"
#include "library/models/tbl.cr.siparis.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

// What the option picker answers: the chosen options in the order they were chosen, and the trimmed note.
struct OzellikSecSonuc {
    QList<VwCrOzellikler> secimler;
    QString not_;
};
Q_DECLARE_METATYPE(OzellikSecSonuc)

class MasaSatisSepeti {
public:
    static inline const QString tumu = QStringLiteral("Tümü");

    MasaSatisSepeti(qint64 masaId, const QDateTime &tarih);

    // --- menu ---
    // Replaces the menu; the categories are rebuilt, a vanished category falls back to "Tümü", the
    // shown menu is rebuilt with no query.
    void setMenu(QList<TblCrMenu> menu);
    const QList<TblCrMenu> &menu() const { return m_menu; }
    const QList<TblCrMenu> &gosterilenMenu() const { return m_gosterilen; }
    const QStringList &kategoriler() const { return m_kategoriler; }
    const QString &seciliKategori() const { return m_seciliKategori; }
    void setSeciliKategori(const QString &kategori) { m_seciliKategori = kategori; }
    void stoklariFiltrele(const QString &query = {});
    // The first menu item of this stock, or nothing.
    std::optional<TblCrMenu> menuGetir(std::optional<qint64> stokId) const;

    // The search of the search box, up to the item to add.
    struct Arama {
        enum class Sonuc { bos, ekle, bulunamadi, birdenFazla } sonuc = Sonuc::bos;
        std::optional<TblCrMenu> urun; // for ekle
        bool temizle = false; // the search box is emptied (the shown menu was rebuilt with no query)
    };
    Arama ara(const QString &text);

    // --- order ---
    TblCrSiparis &siparis() { return m_siparis; }
    const TblCrSiparis &siparis() const { return m_siparis; }
    QList<TblCrSiparisDetay> &detaylar() { return m_detaylar; }
    const QList<TblCrSiparisDetay> &detaylar() const { return m_detaylar; }
    qint64 masaId() const { return m_masaId; }
    std::optional<qint64> cariId() const { return m_cariId; }
    void setCariId(std::optional<qint64> id) { m_cariId = id; }
    const QDateTime &tarih() const { return m_tarih; }
    void setTarih(const QDateTime &tarih) { m_tarih = tarih; }

    // Takes a loaded order (header id above 0): header, lines numbered 1, 2, ..., customer, date.
    void siparisYukle(const EntCafeSiparisveDetaylar &siparis);
    // The table has no open order any more: its header and lines go; the customer and the date stay.
    void siparisiBirak();

    // The option text and the extra price (VAT included) of a choice.
    static QString secenekMetni(const OzellikSecSonuc &sonuc);
    static double ekFiyat(const OzellikSecSonuc &sonuc);
    // Adds the item (after its options were chosen); the index of the line that took it.
    int detayEkle(const TblCrMenu &urun, const std::optional<OzellikSecSonuc> &secim = std::nullopt);

    // Cents, halves away from zero.
    static double yuvarla(double value);
    static void fiyatHesapla(TblCrSiparisDetay &line);
    // The line's discount as the guest sees it, VAT included; never negative.
    static double indirimKdvDahil(const TblCrSiparisDetay &line);

    // --- totals (over the lines not cancelled) ---
    QList<TblCrSiparisDetay> gecerliDetaylar() const;
    double miktarToplam() const;
    double iskontoToplam() const;
    double netToplam() const;
    double kdvToplam() const;
    double genelToplam() const;
    double rawGenelToplam() const;
    // The bill's subtotal: the lines' toplamTutar.
    double araToplam() const;

    // --- saving ---
    // The header as a save sends it. A payment's label goes in front of the note, in place of one an
    // earlier try put there (the note of an order read back carries it).
    void basligiHazirla(const QString &fisNo, const QString &genelAciklama, const QString &odemeEtiketi, qint64 subeId);
    // The note without a payment's label in front of it ("NAKİT (Merkez) - Acele" gives "Acele").
    static QString etiketsizNot(const QString &genelAciklama);
    // The lines that go to the kitchen after a save: new and not cancelled.
    QList<TblCrSiparisDetay> yeniSatirlar() const;
    // Takes the saved order's id and totals, and each line's id from the answered line that is it (a
    // saved line by its id, a new one by item, options, quantity, price, discount and state, in any
    // order); false when any line cannot be told apart (the order must be read again).
    bool kaydedildi(const EntCafeSiparisveDetaylar &cevap);
    // A new line, or a line changed since the last load or save.
    bool kaydedilmemisDegisiklikVar() const;

    // A save as it goes out, kept when its answer never came: the order's id (0 for a new order), the
    // ids of the lines stored before it and the new lines it posted.
    struct Gonderim {
        qint64 siparisId = 0;
        QList<qint64> kayitliIdler;
        QList<TblCrSiparisDetay> yeniler;
    };
    Gonderim gonderim() const;
    // What the order read back tells of such a save. yok: the order holds no line the screen did not
    // know of (a new order: the table has none), so its new lines are not stored. var: the lines it
    // did not know of are the posted ones, each told apart by its content and each still in the
    // basket as posted; the basket takes their ids and the order's. belirsiz: it cannot be told
    // (another order, other lines, a line changed since).
    enum class Bulgu { yok, var, belirsiz };
    Bulgu gonderimiBul(const Gonderim &gonderim, const EntCafeSiparisveDetaylar &okunan);

    // --- what a payment covers ---
    // The stored lines a payment was for, given the lines as they were paid (not cancelled): each as
    // {"id", "miktar", "tutar"}, a saved line by its id, a new one by its content among the stored
    // lines not taken yet.
    JsonArray kapsam(const QList<TblCrSiparisDetay> &odenenler) const;
    // What an order read back holds beyond what its payments covered: of each line not cancelled, the
    // part not covered (the quantity added, the amounts by what was not paid), and their total.
    struct Fark {
        double tutar = 0;
        QList<TblCrSiparisDetay> satirlar;
    };
    static Fark fark(const JsonArray &kapsam, const QList<TblCrSiparisDetay> &okunan);

private:
    // The stored order's id and totals, as the service gives them.
    void basligiAl(const TblCrSiparis &baslik);
    void kategorileriGuncelle();
    void anlikGoruntuAl();

    qint64 m_masaId;
    QDateTime m_tarih;
    QList<TblCrMenu> m_menu;
    QList<TblCrMenu> m_gosterilen;
    QStringList m_kategoriler { tumu };
    QString m_seciliKategori = tumu;
    TblCrSiparis m_siparis;
    QList<TblCrSiparisDetay> m_detaylar;
    QList<TblCrSiparisDetay> m_kayitli; // the lines as last loaded or saved
    std::optional<qint64> m_cariId;
};
