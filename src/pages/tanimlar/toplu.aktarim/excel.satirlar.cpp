/*
 * Turns a sheet, or texts given directly, into rows whose cells are looked up by header. The
 * headers are settled first: basliklariAl decides which column each distinct header reads and
 * marks those columns, and row filling then keeps only the non-empty texts of marked columns. A
 * lookup in deger goes from header to column through the index and then searches the row, which is
 * sorted by column.
 */
#include "pages/tanimlar/toplu.aktarim/excel.satirlar.h"

#include "library/classes/xlsx.reader.h"

#include <algorithm>
#include <numeric>
#include <span>

using namespace Qt::StringLiterals;

// Texts are taken as given, without trimming, and a row with nothing in it keeps its place, so row
// i here is row i of satirlar; oku drops such rows.
ExcelSatirlar::ExcelSatirlar(const QStringList &basliklar, const QList<QStringList> &satirlar)
{
    QList<int> sutunlar(basliklar.size());
    std::iota(sutunlar.begin(), sutunlar.end(), 0);
    basliklariAl(basliklar, sutunlar);
    m_satirlar.reserve(size_t(satirlar.size()));
    for (const QStringList &s : satirlar) {
        Satir satir;
        for (int c = 0; c < int(s.size()); ++c)
            if (okunur(c) && !s[c].isEmpty())
                satir.emplace_back(c, s[c]);
        m_satirlar.push_back(std::move(satir));
    }
}

// Headers "Kod", "Ad", "Kod" at columns 0, 1, 2 give m_basliklar Kod, Ad and m_kaynak 2, 1; column
// 0 is then not marked and its texts are never stored.
void ExcelSatirlar::basliklariAl(const QStringList &basliklar, const QList<int> &sutunlar)
{
    for (qsizetype i = 0; i < basliklar.size(); ++i) {
        const QString &b = basliklar[i];
        if (b.isEmpty())
            continue;
        const auto it = m_indeks.constFind(b);
        if (it != m_indeks.constEnd()) {
            m_kaynak[size_t(*it)] = sutunlar[i]; // the later column of a repeated header is the one read
        } else {
            m_indeks.insert(b, int(m_basliklar.size()));
            m_basliklar.append(b);
            m_kaynak.push_back(sutunlar[i]);
        }
    }
    int enGenis = 0;
    for (int c : m_kaynak)
        enGenis = std::max(enGenis, c + 1);
    m_okunan.assign(size_t(enGenis), false);
    for (int c : m_kaynak)
        m_okunan[size_t(c)] = true;
}

namespace {

// The trimmed texts of a sheet's cells. Cells that refer to one string share one text: trimming
// copies, and a hostile workbook has every cell refer to one long string with a blank at its end.
class KirpilmisMetinler {
public:
    explicit KirpilmisMetinler(const xlsx::Sheet &sheet)
        : m_sheet(sheet)
    {
    }

    QString operator()(const xlsx::Cell &cell)
    {
        const QStringView string = m_sheet.string(cell);
        // Leaving here also guards front() and back() below, which need a non-empty view.
        if (string.isEmpty())
            return m_sheet.text(cell).trimmed(); // a number, date or the like: short
        if (!string.front().isSpace() && !string.back().isSpace())
            return m_sheet.text(cell); // the string itself, shared
        auto it = m_kirpilmis.constFind(cell.text);
        if (it == m_kirpilmis.constEnd())
            it = m_kirpilmis.insert(cell.text, string.trimmed().toString());
        return *it;
    }

private:
    // Held by reference, so the sheet must outlive this object.
    const xlsx::Sheet &m_sheet;
    QHash<qint32, QString> m_kirpilmis; // by string index, only the strings that had blanks to trim
};

} // namespace

// A sheet with only a header row is no error: it gives a result without rows.
std::optional<ExcelSatirlar> ExcelSatirlar::oku(const xlsx::Sheet &sheet, QString *error)
{
    if (sheet.rowCount() == 0) {
        if (error)
            *error = u"Exception: Excel boş"_s;
        return std::nullopt;
    }
    ExcelSatirlar out;
    KirpilmisMetinler kirp(sheet);
    QStringList basliklar;
    QList<int> sutunlar;
    for (const xlsx::Cell &cell : sheet.row(0)) {
        basliklar.append(kirp(cell));
        sutunlar.append(cell.column);
    }
    out.basliklariAl(basliklar, sutunlar);

    out.m_satirlar.reserve(size_t(sheet.rowCount() - 1));
    for (int r = 1; r < sheet.rowCount(); ++r) {
        const std::span<const xlsx::Cell> cells = sheet.row(r);
        Satir satir;
        // An upper bound: cells holding only blanks are counted here but dropped below.
        satir.reserve(
            size_t(std::count_if(cells.begin(), cells.end(), [&](const xlsx::Cell &c) { return out.okunur(c.column); })));
        for (const xlsx::Cell &cell : cells) {
            if (!out.okunur(cell.column))
                continue;
            QString text = kirp(cell);
            if (!text.isEmpty())
                satir.emplace_back(cell.column, std::move(text));
        }
        // Dropped rows shift the numbering: with sheet row 2 blank, sheet row 3 becomes index 1.
        if (!satir.empty())
            out.m_satirlar.push_back(std::move(satir));
    }
    return out;
}

std::optional<QString> ExcelSatirlar::deger(int satir, const QString &baslik) const
{
    const auto it = m_indeks.constFind(baslik);
    if (it == m_indeks.constEnd() || satir < 0 || satir >= size())
        return std::nullopt;
    const int sutun = m_kaynak[size_t(*it)];
    const Satir &s = m_satirlar[size_t(satir)];
    // Binary search relies on the ascending column order within a row; a column that is absent was
    // an empty cell.
    const auto at = std::lower_bound(s.begin(), s.end(), sutun, [](const auto &d, int c) { return d.first < c; });
    return at != s.end() && at->first == sutun ? at->second : QString();
}
