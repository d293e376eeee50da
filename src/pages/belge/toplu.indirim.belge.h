#pragma once

// "Toplu İskonto Uygula" of the document entry screen: the bulk discount dialog over the
// document's lines (JSON line objects, or the screen's line records), and what applying it does to them.
//
//   if (auto yeni = co_await TopluIndirimBelge::topluIskontoUygula(satirlar))
//       model->setSatirlar(std::move(*yeni)); // in one screen update

#include "library/classes/json.h"
#include "library/models/tbl.siparis.detay.h"

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

namespace TopluIndirimBelge {

// Σ "netToplam": the total with VAT after the lines' discounts.
double genelToplam(const JsonArray &fisDetaylar);
// Σ x + "kdvOrani" × x / 100 with x = "miktar" × "birimFiyat": the total with VAT before any discount.
double rawGenelToplam(const JsonArray &fisDetaylar);
// Every line with "indirim1" = the first rate merged with the amount's rate e, "indirim2" = b,
// "indirim3" = c, and its amounts recomputed; every other member stays.
JsonArray uygula(const JsonArray &fisDetaylar, double a, double b, double c, double e);
// The entry is open to a user who may apply all three line discounts.
bool yetkiVar();
// The flow of the menu entry: the new lines when the user applied a discount, nothing otherwise
// (no lines: "Satır bulunmuyor"; without the three discount rights nothing opens).
QCoro::Task<std::optional<JsonArray>> topluIskontoUygula(JsonArray fisDetaylar);
// The same over the screen's line records (no round trip through JSON).
QCoro::Task<std::optional<QList<TblSiparisDetay>>> topluIskontoUygula(QList<TblSiparisDetay> satirlar);

} // namespace TopluIndirimBelge
