#pragma once

// The four kinds of spreadsheet import, their templates, and the rows read from a workbook.

#include "library/classes/json.h"
#include "library/models/field.kind.h"
#include "pages/tanimlar/toplu.aktarim/excel.satirlar.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// In this order; the order is the index of the kind.
enum class ExcelAktarTipi { cari, stok, fiyat, cariHesapHareketi };

// One sample row of a template: column name -> text.
using ExcelOrnekSatir = QHash<QString, QString>;

// One column of a kind: the header it is read under, the record key it fills and the kind whose
// import rule reads it (model::importValue).
struct ExcelAlan {
    QString kolon;
    const char *anahtar;
    FieldKind kural;
    std::optional<qint64> varsayilan = std::nullopt; // sent in place of null
    bool sablonda = true; // a column of the template
};

class ExcelSablon {
public:
    static QString baslik(ExcelAktarTipi tip);
    // The template's columns, in order.
    static QStringList kolonlar(ExcelAktarTipi tip);
    static QStringList aciklamalar(ExcelAktarTipi tip);
    static QList<ExcelOrnekSatir> ornekSatirlar(ExcelAktarTipi tip);
    // Every column a converter reads, in record order (the price kind's "Id" is no template column).
    static const QList<ExcelAlan> &alanlar(ExcelAktarTipi tip);

    // The service path the kind's records are posted to.
    static QString aktarimYolu(ExcelAktarTipi tip);
    // "Cari_Kart_Aktarım_Sablon.xlsx": the title with blanks as "_" and "_Sablon.xlsx".
    static QString dosyaAdi(ExcelAktarTipi tip);
    // The template workbook: sheet "Sablon" (header row and samples, opens first) and sheet
    // "Açıklamalar" ("Alan" / "Ne anlama geliyor" and one row per explanation line), every cell a
    // text. Nothing when it could not be encoded.
    static std::optional<QByteArray> sablonDosyasi(ExcelAktarTipi tip);
};
