#pragma once

// The retail screen's rules without widgets: a stock card as a basket line, the basket's totals, what
// a line's row shows, the catalogue's categories and columns, the scale's texts and the default
// customer. The screen keeps the lines (a SatirModeli) and calls these.
//
//   TblSiparisDetay l = Perakende::yeniSatir(kart, fiyat, 1, cariIndirim, fisId, satirSayisi + 1);
//   const Perakende::Toplamlar t = Perakende::toplamlar(lines);

#include "library/classes/bridge.istemci.h"
#include "library/classes/json.h"
#include "library/components/satir.listesi.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/models/tbl.stok.kart.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Perakende {

// Document kinds of the screen: 8 sale, 3 sales return.
constexpr int kSatis = 8;
constexpr int kIade = 3;

// A new basket line of a card: quantity and unit price (without VAT) given, discount 1 the customer's
// rate (0 without one), the card's sales VAT rate, recomputed by the retail rule.
TblSiparisDetay yeniSatir(const TblStokKart &kart, double birimFiyat, double miktar,
    std::optional<double> cariIndirimOrani, qint64 fisId, qint64 satirNo);

struct Toplamlar {
    double araToplam = 0; // Σ netToplam (without VAT)
    double kdvToplam = 0; // Σ kdvTutari
    double genelToplam = 0; // araToplam + kdvToplam
    double iskontoToplam = 0; // Σ indirimToplam
    double miktarToplam = 0; // Σ miktar
    double rawGenelToplam = 0; // Σ miktar × birimFiyat × (1 + kdvOrani / 100)
};
Toplamlar toplamlar(const QList<TblSiparisDetay> &lines);

// The unit price with VAT ("birimFiyat" × (1 + kdvOrani / 100)).
double kdvDahilFiyat(const TblSiparisDetay &line);
// The editor's answer back to a price without VAT. An answer of the very price it was shown keeps the
// line's own price (a price shown with VAT does not come back exactly).
double kdvHaricFiyat(const TblSiparisDetay &cevap, double gosterilen, const TblSiparisDetay &eski);

// What a basket row shows: number box, name, "kod  ·  1 adet × 120,00 ₺", discount badges, total,
// "KDV: …", "-…".
KartMetni kartMetni(const TblSiparisDetay &line);
// The log text of a removed line.
QString silmeLogu(const TblSiparisDetay &line, const QString &mail);

// The catalogue stays as the service answered it (a list of 100,000 cards is applied without reading
// each into a record); a card is read when it is shown or added.
// "Tümü" then each card's non-empty "ozelKod" once, in first-seen order.
QStringList kategoriler(const JsonArray &stoklar);
// The places of the cards of a category ("Tümü": all).
QList<int> filtrele(const JsonArray &stoklar, const QString &kategori);
// Columns of the product grid by the window's width.
int gridCount(int genislik);
// The narrowest window width with that many columns (0 for the fewest).
int gridCountGenisligi(int sutun);
// The basket quantity of a card and the tile's texts.
double sepetMiktari(const QList<TblSiparisDetay> &lines, qint64 stokId);
QString rozetMetni(double miktar); // 2 gives "2", 1.5 gives "1,5"

// A scale item: "ozelKod5" trimmed is "1".
bool teraziliMi(const TblStokKart &kart);
// The heaviest reading taken from a scale: 3000 kg, the capacity of the largest platform (pallet)
// scales used at a till. A reading past it is no weighing of goods at a counter, and a weighed
// quantity stays far inside what the register carries.
constexpr double kAzamiKg = 3000;
// The refusal of a reading no scale gives: not finite, negative or past kAzamiKg; nothing for a weight.
std::optional<QString> agirlikHatasi(double kg);
// A reading as the scale indicator and a refusal show it: "1,235" (3 decimals) for a weight, the
// shortest text past that ("1e+16", "-1,5").
QString kgMetni(double kg);
// A weight rounded to 3 decimals (formatted and read back); nothing at or below 0.0005 kg.
std::optional<double> agirlik(double kg);
// The error text without its first "Exception: ".
QString hataMetni(const QString &text);
// The scale indicator: text, tooltip and colour role for no reading yet, an error or a reading.
struct TeraziGostergesi {
    QString metin, ipucu;
    enum class Renk { kirmizi, camgobegi, turuncu } renk = Renk::kirmizi;
};
TeraziGostergesi teraziGostergesi(const std::optional<QString> &hata, const std::optional<TeraziOkuma> &okuma);

// The bridge's host and port from the settings: the host trimmed or 127.0.0.1, the port or 17800.
QString bridgeHost(const QString &ykIp);
int bridgePort(const QString &ykPort);

// "PerakendeCariHesapId": a whole number or its text; anything else is 0.
qint64 varsayilanCari(const Json *value);

// The screen's title by the document kind.
QString baslik(int fisTur);

} // namespace Perakende
