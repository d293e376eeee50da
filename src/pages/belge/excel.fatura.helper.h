#pragma once

// The spreadsheet exchange of a document's lines: import from a filled template (offering the
// template when the user has none), the empty template, and the export with a column choice.
// Lines are JSON line objects; the screen hands its own price lookup and takes the new list back.
//
//   FaturaExcelHelper::iceriAl(this, fisBaslik, fisDetaylar,
//       [this](qint64 stokId, double kdv) { return stokFiyatGetir(stokId, kdv); },
//       [this](JsonArray lines) { setLines(std::move(lines)); }, fiyatYetkiKey);
//   FaturaExcelHelper::disiAl(this, fisDetaylar);

#include "library/classes/json.h"
#include "pages/belge/excel.kolon.sec.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

class FaturaExcelHelper {
public:
    // The screen's price lookup: the unit price of a stock for the document, VAT excluded; nothing
    // when the lookup failed (the line comes in at 0, told in a snack bar).
    using FiyatGetir = std::function<QCoro::Task<std::optional<double>>(qint64 stokId, double kdvOrani)>;
    using Tamam = std::function<void(JsonArray fisDetaylar)>;

    // The import template's columns, in order.
    static const QStringList &sablonKolonlari();
    // The fifteen export columns, in their fixed order, and the seven chosen by default.
    static const QList<ExcelKolon> &kolonlar();
    static QSet<QString> varsayilanSecim();

    // Import: asks whether the user has a filled template ("Hayır" writes the template), reads
    // the chosen workbook and hands the current lines followed by the imported ones to `tamam`.
    // "BirimFiyat" is read only when `fiyatYetkiKey` unlocks the price, "Indirim1" to "Indirim3"
    // only under their discount rights; otherwise those cells count as empty.
    static QCoro::Task<void> iceriAl(QWidget *ekran, Json fisBaslik, JsonArray fisDetaylar, FiyatGetir stokFiyatGetir,
                                     Tamam tamam, QString fiyatYetkiKey);
    // Writes the empty import template where the user chooses.
    static QCoro::Task<void> sablonIndir(QWidget *ekran);
    // Export: the column chooser, then the lines' sheet where the user chooses.
    static QCoro::Task<void> disiAl(QWidget *ekran, JsonArray fisDetaylar);

    // The template workbook (sheet "Sablon") and the export workbook (sheet "Detaylar").
    static std::optional<QByteArray> sablonDosyasi();
    static std::optional<QByteArray> detayDosyasi(const JsonArray &fisDetaylar, const QSet<QString> &secim);
};
