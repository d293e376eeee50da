#include "pages/tanimlar/toplu.aktarim/excel.satirlar.h"

#include "library/classes/xlsx.reader.h"

#include <algorithm>

using namespace Qt::StringLiterals;

ExcelSatirlar::ExcelSatirlar(const QStringList &basliklar, const QList<QStringList> &satirlar)
{
    QList<int> kaynak; // the column each header reads from
    for (int c = 0; c < basliklar.size(); ++c) {
        const QString &b = basliklar[c];
        if (b.isEmpty())
            continue;
        const auto it = m_indeks.constFind(b);
        if (it != m_indeks.constEnd()) {
            kaynak[*it] = c;
        } else {
            m_indeks.insert(b, int(m_basliklar.size()));
            m_basliklar.append(b);
            kaynak.append(c);
        }
    }
    m_satirlar.reserve(size_t(satirlar.size()));
    for (const QStringList &s : satirlar) {
        Satir satir;
        for (int i = 0; i < kaynak.size(); ++i)
            if (kaynak[i] < s.size())
                ekle(satir, i, s[kaynak[i]]);
        m_satirlar.push_back(std::move(satir));
    }
}

void ExcelSatirlar::ekle(Satir &satir, int baslik, QString text)
{
    if (text.isEmpty())
        return;
    const auto at = std::lower_bound(satir.begin(), satir.end(), baslik, [](const auto &d, int b) { return d.first < b; });
    if (at != satir.end() && at->first == baslik)
        at->second = std::move(text);
    else
        satir.emplace(at, baslik, std::move(text));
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
    const xlsx::Sheet &m_sheet;
    QHash<qint32, QString> m_kirpilmis; // by string index, only the strings that had blanks to trim
};

} // namespace

std::optional<ExcelSatirlar> ExcelSatirlar::oku(const xlsx::Sheet &sheet, QString *error)
{
    if (sheet.rowCount() == 0) {
        if (error)
            *error = u"Exception: Excel boş"_s;
        return std::nullopt;
    }
    ExcelSatirlar out;
    KirpilmisMetinler kirp(sheet);
    QList<int> kaynak;
    for (const xlsx::Cell &cell : sheet.row(0)) {
        const QString b = kirp(cell);
        if (b.isEmpty())
            continue;
        const auto it = out.m_indeks.constFind(b);
        if (it != out.m_indeks.constEnd()) {
            kaynak[*it] = cell.column; // the later column of a repeated header is the one read
        } else {
            out.m_indeks.insert(b, int(out.m_basliklar.size()));
            out.m_basliklar.append(b);
            kaynak.append(cell.column);
        }
    }
    // Where each sheet column lands among the headers (-1: not read).
    int enGenis = 0;
    for (int c : kaynak)
        enGenis = std::max(enGenis, c + 1);
    std::vector<int> hedef(size_t(enGenis), -1);
    for (int i = 0; i < kaynak.size(); ++i)
        hedef[size_t(kaynak[i])] = i;

    out.m_satirlar.reserve(size_t(sheet.rowCount() - 1));
    for (int r = 1; r < sheet.rowCount(); ++r) {
        Satir satir;
        for (const xlsx::Cell &cell : sheet.row(r)) {
            if (cell.column < enGenis && hedef[size_t(cell.column)] >= 0)
                ekle(satir, hedef[size_t(cell.column)], kirp(cell));
        }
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
    const Satir &s = m_satirlar[size_t(satir)];
    const auto at = std::lower_bound(s.begin(), s.end(), *it, [](const auto &d, int b) { return d.first < b; });
    return at != s.end() && at->first == *it ? at->second : QString();
}
