#pragma once

// The logic the stock screens share, without widgets: the stock list query and its client sort,
// the picker's selection with quantities, the price texts and the bulk change, the serial/lot marks,
// the warehouse sums and the price history's rows.

#include "library/classes/json.h"
#include "library/models/stok.miktari.h"
#include "library/models/tbl.stok.kart.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <vector>

namespace StokBack {

// --- numbers typed by the user ---

// A typed decimal, read as the screens write numbers (Ortak::parseNumber); nothing when unreadable.
std::optional<double> ondalikOku(const QString &text);

// --- the stock list ---

// A card's stock id ("stokId", 0 when missing).
qint64 stokIdOf(const Json &row);

// --- the picker's selection (modes 3 and 4) ---

// The chosen cards in the order they were chosen, with a quantity per card in mode 4. Updating the
// quantity of a chosen card keeps its place; a card removed and chosen again goes to the end.
class StokSecimi {
public:
    bool secili(qint64 stokId) const { return m_kayitlar.contains(stokId); }
    qsizetype sayi() const { return m_sira.size(); }
    // The quantity of a card; 0 when it has none.
    double miktar(qint64 stokId) const;
    // The sum of the quantities.
    double toplam() const;

    // Mode 3: adds the card, or removes it when it is chosen.
    void degistir(const Json &kart);
    // Mode 4: a quantity above 0 sets it and chooses the card; 0 or less removes the card.
    void miktarGuncelle(const Json &kart, double miktar);
    void artir(const Json &kart);
    // Only a card with a quantity above 0 goes down; 1 or less removes it.
    void azalt(const Json &kart);

    // The chosen cards, in order.
    QList<TblStokKart> kartlar() const;
    // The chosen cards with their quantities (1 where none is recorded), in order.
    QList<StokMiktari> miktarlar() const;

private:
    struct Kayit {
        Json kart;
        std::optional<double> miktar;
    };
    void ekle(qint64 id, const Json &kart);
    void cikar(qint64 id);

    QList<qint64> m_sira;
    QHash<qint64, Kayit> m_kayitlar;
};

// A quantity as the quantity entry shows it: two decimals and a decimal comma ("2,50"), more when it
// has them ("0,125"), so that it reads back as the same quantity.
QString miktarMetni(double miktar);
// The quantity entry's text read back as the screens write numbers: 0 for an empty text (the card is
// taken out), nothing for one that cannot be read.
std::optional<double> miktarOku(const QString &text);

// --- prices ---

// Rounding of the bulk change.
enum class YuvarlamaTipi { yok, buyuge, kucuge };
// "YuvarlamaTipi.yok", "YuvarlamaTipi.buyuge", "YuvarlamaTipi.kucuge".
QString yuvarlamaAdi(YuvarlamaTipi tip);
// The labels of the rounding choice, in the order of YuvarlamaTipi.
const QList<QPair<YuvarlamaTipi, QString>> &yuvarlamaSecenekleri();

// A price as the bulk change writes it: four decimals, a decimal comma, no grouping ("12,5000").
QString fiyatMetni(double fiyat);
// A price raised by a percentage, then rounded. The raise is taken to four decimals first, so a
// price whose raise is whole in decimal (100 × 1.1) is not pushed to the next whole number.
double zamliFiyat(double fiyat, double oran, YuvarlamaTipi yuvarlama);

// The labels of "fiyatTipi" and "doviz" as the price grids show them ("-" for other values).
QString fiyatTipiMetni(const Json &row);
QString dovizMetni(const Json &row);
const QList<QPair<int, QString>> &dovizSecenekleri();

// The rows of the bulk price change with the new price typed or computed for each. Row i of the
// grid carries "_sira" = i, so a cell finds its text whatever order the grid shows.
class TopluFiyatListesi {
public:
    // New rows: each keeps its loaded price and starts with it as its new-price text.
    void yukle(const JsonArray &rows);
    // The rows for the grid: the loaded rows with "_sira" and "_originalPrice".
    JsonArray gridSatirlari() const;

    qsizetype size() const { return qsizetype(m_satirlar.size()); }
    const Json &satir(qsizetype i) const { return m_satirlar[size_t(i)].row; }
    double orijinal(qsizetype i) const { return m_satirlar[size_t(i)].orijinal; }
    const QString &yeniFiyat(qsizetype i) const { return m_satirlar[size_t(i)].metin; }
    void setYeniFiyat(qsizetype i, const QString &text);
    // A readable new price that differs from the loaded one.
    bool degisti(qsizetype i) const;
    // The new-price text cannot be read (empty included): it changes nothing.
    bool okunamaz(qsizetype i) const;

    // The rows the grid shows after its own filters (by "_sira"); all rows right after a load.
    void setGosterilen(const JsonArray &shownRows);
    const std::vector<qsizetype> &gosterilen() const { return m_gosterilen; }

    // The changed rows among the shown ones.
    qsizetype degisiklikSayisi() const;
    // Raises every shown row from its loaded price; a rate of 0 changes nothing.
    void zamUygula(double oran, YuvarlamaTipi yuvarlama);
    // The save items {"fiyatId", "urunFiyat"} of the shown, changed rows with an integer "id".
    JsonArray kayitListesi() const;
    // After a save: the shown rows' new prices become their loaded prices.
    void kaydedildi();

private:
    struct Satir {
        Json row;
        double orijinal = 0;
        QString metin;
        std::optional<double> deger; // the text read back
        bool gosteriliyor = true;
    };
    bool degisti(const Satir &s) const { return s.deger && *s.deger != s.orijinal; }
    void say();

    std::vector<Satir> m_satirlar;
    std::vector<qsizetype> m_gosterilen;
    qsizetype m_degisen = 0; // changed rows among the shown ones: a keystroke costs no pass over the rows
};

// --- serial and lot numbers ---

// The expiry is within 90 whole days from now and still ahead ("SKT yakın").
bool sktYakin(const Json &row, const QDateTime &now);
// "kalan" (0 when missing) is at most 0 ("Tükendi").
bool tukendi(const Json &row);
// The rows with something left first, then the exhausted ones, each in the service's order.
JsonArray seriLotSirala(const JsonArray &rows);
// A quantity of a serial/lot card in its plain number form (5, 5.0, 2.5); 0 for null or missing.
QString sadeSayi(const Json *value);

// --- warehouse levels ---

struct DepoDurumu {
    QString depoAdi;
    double miktar = 0;
    std::optional<QString> birimAciklamasi;
};

struct DepoDurumlari {
    QList<DepoDurumu> depolar; // largest quantity first
    std::optional<QString> hata; // a malformed answer
    double toplam() const;
};

// The inventory report rows of exactly this code, summed per warehouse name in order of first
// appearance, then sorted by quantity, largest first. resultObject may be null (no rows).
DepoDurumlari depoDurumlari(const Json *resultObject, const QString &kod);

// --- price history ---

// The movement rows of one document kind that pass the account filter, newest first by the text
// of "tarih". Every account passes while tumCariler is set or no account is chosen.
JsonArray fisTurSatirlari(const JsonArray &rows, int fisTur, bool tumCariler, qint64 cariId);

} // namespace StokBack
