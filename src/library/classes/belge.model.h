#pragma once

// What every trade-document screen shares: the families and kinds, their titles, paths, number
// series and price types, the save envelope, the load answer, the line rule and the totals.
//
//   TblSiparisDetay line = Belge::stoktanSatir(kart, fiyat, 1, cari.cariIndirimOrani.value_or(0), 0);
//   line = Belge::satirHesapla(line.copyWith({.miktar = 2.0}));
//   const Belge::Toplamlar t = Belge::toplamlar(lines);
//   Belge::toplamlariYaz(header, t);
//   co_await Api::call(Belge::kayitYolu(2), Belge::EntSiparisveDetaylar{header, lines}.toJson());

#include "library/classes/json.h"
#include "library/models/tbl.cari.kart.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/models/tbl.siparis.h"
#include "library/models/tbl.stok.kart.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace Belge {

// Families (islemTur): 1 dispatch note or stock voucher, 2 invoice, 3 order.
enum IslemTur : int { irsaliye = 1, fatura = 2, siparis = 3 };

// The screen title of a document of that family and kind.
QString getAppBarTitleByIslemTur(int islemTur, int fisTur);
// Kinds 11 to 17 (stock vouchers) need no account.
bool cariGerekli(int fisTur);
// The price type of the lookup (1 purchase, 2 sales): orders by their kind (2 sales), the other
// families 2 for kinds 3, 7 and 8.
int fiyatTipi(int islemTur, int fisTur);
// The number series of a family: 8 notes and vouchers, 1 invoices, 7 orders ("modulNo" is the kind).
int fisNoSerisi(int islemTur);
QString yuklemeYolu(int islemTur); // ".../IrsaliyeveDetaylari", ".../FaturaveDetaylari", ".../SiparisveDetaylari"
QString kayitYolu(int islemTur); // ".../IrsaliyeOlustur", ".../FaturaOlustur", ".../SiparisOlustur"
// The print design module of a family: invoice 3, note or voucher 2, order 1.
int tasarimModulu(int islemTur);
// The action permission that unlocks a line's unit price in the line editor.
QString fiyatYetkiKey(int islemTur);
// Order state ("durum") and e-document kind ("etipi") texts.
QString siparisDurumu(int durum);
QString eTipi(int etipi);

// The save envelope {"fisBaslik": header, "fisDetaylar": [lines]}.
struct EntSiparisveDetaylar {
    TblSiparis fisBaslik;
    QList<TblSiparisDetay> fisDetaylar;

    static EntSiparisveDetaylar fromJson(const Json &value);
    Json toJson() const;
};

// A stored document as its load path answers it: {"baslik", "detaylar"}.
struct BelgeYuklemesi {
    TblSiparis baslik;
    QList<TblSiparisDetay> detaylar;
    qint64 cariId = 0; // the header's "cariId", 0 when missing
    QString cariUnvani; // "cariUnvani", else "cariAdi"
    std::optional<qint64> depoId;
    QString depoAdi;
    std::optional<qint64> etipi;
    std::optional<qint64> turu;
    JsonObject baslikHam; // the header map as answered

    // Nothing when "baslik" is not a map.
    static std::optional<BelgeYuklemesi> fromJson(const Json &resultObject);
};
// Posts the family's load path {"id"} with the loading overlay; nothing without an answer.
QCoro::Task<std::optional<BelgeYuklemesi>> belgeYukle(int islemTur, qint64 id);

// --- the line rule ---
// toplam = miktar × birimFiyat; net = miktar × (birimFiyat × (1 − d1/100) × (1 − d2/100) × (1 − d3/100));
// indirimToplam = toplam − net; kdvTutari = kdvOrani × net / 100; netToplam = net + kdvTutari.
TblSiparisDetay satirHesapla(const TblSiparisDetay &line);
// The retail rule: the same gross and discounts taken in turn (d1 = toplam × i1/100, d2 on what is left,
// then d3), but "netToplam" is the net without VAT; the line's total is netToplam + kdvTutari.
TblSiparisDetay perakendeSatirHesapla(const TblSiparisDetay &line);
// The amount after discounts, before VAT.
double satirNet(const TblSiparisDetay &line);
// A new line of a stock card: quantity, price and first discount given, the card's sales VAT rate.
TblSiparisDetay stoktanSatir(const TblStokKart &kart, double birimFiyat, double miktar, double indirim1, qint64 fisId);
// "satirNo" 1, 2, 3 ... in list order.
void satirlariNumarala(QList<TblSiparisDetay> &lines);

struct Toplamlar {
    double araToplam = 0; // Σ toplam
    double indirimToplam = 0; // Σ indirimToplam
    double kdvToplam = 0; // Σ kdvTutari
    double netToplam = 0; // Σ netToplam (VAT included)
    double rawGenelToplam = 0; // Σ miktar × birimFiyat × (1 + kdvOrani / 100): before any discount
};
Toplamlar toplamlar(const QList<TblSiparisDetay> &lines);
// The four totals into a header before a save.
void toplamlariYaz(TblSiparis &header, const Toplamlar &t);

// --- what a line may carry ---
// A line discount in per cent lies in 0 to 100: outside it its field is refused with this text
// ("İndirim 1 %0 ile %100 arasında olmalı."); empty when it lies inside.
QString indirimHatasi(const QString &alan, double oran);
// A kind that is a return: an invoice or dispatch note of kind 2 or 3 (an order's 2 is a sale).
bool iadeMi(int islemTur, int fisTur);
// A line's total with VAT: its amount after discounts under its VAT rate (either rule).
double satirTutari(const TblSiparisDetay &line);
// Why lines cannot go out: the first whose total is below zero, else the whole total below zero,
// compared in kuruş; empty when none is. Only a return may carry such totals: its callers do not ask.
struct Tutar {
    QString ad;
    double tutar = 0;
};
QString eksiTutarHatasi(const QList<Tutar> &satirlar);
QString eksiTutarHatasi(const QList<TblSiparisDetay> &lines);
// Before lines go out as a document: true when they may (a return always may); else the reason is
// said in a snack bar "Uyarı" and nothing goes.
bool gidebilir(const QList<TblSiparisDetay> &lines, bool iade);

// --- price lookup ---
// The unit price from the lookup's whole answer: "resultObject"."fiyat" (0 when missing or null), VAT
// stripped when "kdvDahil" is 1 and the rate above 0. Nothing when the lookup failed: no answer, a
// refusal ("resultCode" present and not 0), no "resultObject" map, or a "fiyat" that is no number.
std::optional<double> fiyatCevabi(const Json &answer, double kdvOrani);
// Posts "/Stok/StokFiyatGetir" without the overlay and without alerts; nothing when it failed.
QCoro::Task<std::optional<double>> stokFiyatGetir(qint64 stokId, qint64 cariId, int fiyatTipi, double kdvOrani);
// For a screen that adds its line whatever the lookup gave: a failed one is 0, told in a snack bar
// naming the stock.
double fiyatVeyaSifir(const std::optional<double> &fiyat, const QString &stokAdi);

// --- document actions ---
// Every line with discounts (D1, b, c), D1 = (1 − (1 − a/100) × (1 − e/100)) × 100, recomputed.
QList<TblSiparisDetay> topluIndirim(const QList<TblSiparisDetay> &lines, double a, double b, double c, double e);
// The same, the lines recomputed by the given rule (the retail screen's).
QList<TblSiparisDetay> topluIndirimKural(const QList<TblSiparisDetay> &lines, double a, double b, double c, double e,
    TblSiparisDetay (*kural)(const TblSiparisDetay &));
// Each stock's unit sale price without VAT, in first-seen order; a stock on several lines gets the
// plain mean of their prices.
struct SatisFiyatlari {
    QList<qint64> stokIdler;
    QHash<qint64, double> fiyatlar;
};
SatisFiyatlari satisFiyatlari(const QList<TblSiparisDetay> &lines);

// The credit-risk rule of a new sales document: nothing when it may be saved at once, else the
// alert to show (kontrol 1 asks, 2 stops).
struct RiskUyarisi {
    int kontrol = 0;
    QString baslik;
    QString mesaj;
};
std::optional<RiskUyarisi> riskUyarisi(const TblCariKart &cari, double genelToplam);

// --- texts of the line cards ---
// "İnd.1: %10" for each discount above 0 (no decimals, halves up); none when "indirimToplam" is 0.
QStringList indirimMetinleri(const TblSiparisDetay &line);
// A number with the decimals it needs ("2.0", "2.5", "0.125"): the shortest text that reads back.
QString kisaSayi(double value);

} // namespace Belge
