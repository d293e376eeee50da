#pragma once

// The four kinds of spreadsheet import, their templates, and the rows read from a workbook.

#include "library/classes/json.h"
#include "library/models/field.kind.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace xlsx {
class Sheet;
}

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

// Rows of a workbook's first sheet as the import screen reads them: the distinct header texts of
// the first row (in header order) and, for each later row that is not blank, the trimmed text of
// its cell under each header.
class ExcelSatirlar {
public:
    ExcelSatirlar() = default;
    // Header texts and rows given directly (tests, converters); a header given twice keeps the
    // later column's values.
    ExcelSatirlar(const QStringList &basliklar, const QList<QStringList> &satirlar);

    // The rows of a sheet; nothing with *error "Exception: Excel boş" when the sheet has no row.
    static std::optional<ExcelSatirlar> oku(const xlsx::Sheet &sheet, QString *error);

    int size() const { return int(m_satirlar.size()); }
    bool isEmpty() const { return m_satirlar.empty(); }
    const QStringList &basliklar() const { return m_basliklar; }
    bool kolonVar(const QString &baslik) const { return m_indeks.contains(baslik); }
    // The row's text under the header: "" for an empty cell, nothing when no column has that header.
    std::optional<QString> deger(int satir, const QString &baslik) const;

private:
    // A row keeps only its non-empty texts, by header index in ascending order: a sheet with
    // thousands of headers and few filled cells per row stays small.
    using Satir = std::vector<std::pair<int, QString>>;
    static void ekle(Satir &satir, int baslik, QString text);

    QStringList m_basliklar;
    QHash<QString, int> m_indeks;
    std::vector<Satir> m_satirlar;
};
