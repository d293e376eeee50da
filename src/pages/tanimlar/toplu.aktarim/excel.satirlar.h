#pragma once

// The rows of a workbook as the spreadsheet imports read them.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace xlsx {
class Sheet;
}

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
    // A row keeps only its non-empty texts under a header, by column in ascending order as the cells
    // come: a sheet with thousands of headers and few filled cells per row stays small, and headers
    // in any order cost no more than in column order.
    using Satir = std::vector<std::pair<int, QString>>;
    // Takes the headers from their texts, each at its column (an empty text is no header).
    void basliklariAl(const QStringList &basliklar, const QList<int> &sutunlar);
    bool okunur(int sutun) const { return sutun >= 0 && sutun < int(m_okunan.size()) && m_okunan[size_t(sutun)]; }

    QStringList m_basliklar;
    QHash<QString, int> m_indeks;
    std::vector<int> m_kaynak; // by header: the column it reads (a repeated header, the later one)
    std::vector<bool> m_okunan; // by column: whether a header reads it
    std::vector<Satir> m_satirlar;
};
