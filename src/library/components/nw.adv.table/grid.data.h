#pragma once

// The row store of the advanced grid and every computation over it that does not draw: cell
// texts, filter terms, sort, groups, statistics and widths. Rows are addressed by their index in
// the page's list; shown lists, groups and sorts are index vectors, so no row is ever copied.

#include "library/classes/json.h"
#include "library/components/nw.adv.table/nw.adv.table.cell.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// A column filter term.
struct AramaKelime {
    QString sutunAdi;
    QString kelime;
    QString sutunBasligi;
    bool operator==(const AramaKelime &o) const { return sutunAdi == o.sutunAdi && kelime == o.kelime; }
};

// One group of the grouped view; rows are indices into the grid's row list, in list order.
struct GroupItemModel {
    QString text;
    NwCell column;
    int count = 0;
    std::vector<int> rows;
};

class GridData {
public:
    GridData();
    ~GridData();

    // Replaces the rows; the page's order starts as given. Every cache is dropped. Shared rows are
    // only read: the owner changes them only after it has given new ones.
    void setRows(JsonArray rows);
    void setRows(std::shared_ptr<const JsonArray> rows);
    const JsonArray &rows() const { return *m_rows; }
    const std::shared_ptr<const JsonArray> &sharedRows() const { return m_rows; }
    int rowCount() const { return int(m_rows->size()); }
    const Json &row(int index) const { return (*m_rows)[std::size_t(index)]; }

    // The page's list in its current order (sorted in place while no filter term is present).
    std::vector<int> &pageOrder() { return m_pageOrder; }
    const std::vector<int> &pageOrder() const { return m_pageOrder; }

    // The value under a key; null when the row lacks it or holds null (both read as absent).
    static const Json *value(const Json &row, std::string_view key);
    const Json *value(int row, const QString &key) const;
    // The value's own text; absent gives the empty text. A real without a JSON text (an infinity
    // or NaN, computed by the program) reads "Infinity", "-Infinity" or "NaN", also inside a list
    // or a map: no cell can make it throw.
    static QString valueText(const Json *value);
    // Whether the value is a real without a JSON text; such a value counts as its text everywhere.
    static bool nonFinite(const Json *value);
    // The text the screen shows for a value: a real with "," as its decimal point, no grouping
    // (ids and codes come as integers or texts and stay as they are); anything else its own text.
    static QString shownText(const Json *value);

    // The text a cell shows (money formatted, dates in the column's pattern, others as shownText).
    // Computed once per row and column kind, then kept.
    const QString &displayText(int row, const NwCell &column);
    static QString formatCell(const Json *value, const NwCell &column);

    // Lower case with the locale-independent rules, code point by code point ("I" gives "i", never
    // "ı"; "İ" gives "i"), appended to `out` as UTF-8.
    static void appendLower(std::string &out, std::string_view utf8);
    static std::string lowerText(const QString &text);

    // Keeps the rows of `from` that pass the terms, in order: AND across columns (in the order of
    // each key's first term), OR among the words of one column. Money and date columns match the
    // word against the raw text and the shown text alike.
    std::vector<int> filter(const std::vector<int> &from, const QList<AramaKelime> &terms,
                            const QList<NwCell> &columns);

    // Stable sort of the indices by the value under the key. Ascending puts absent values first,
    // descending last; numbers by value before texts; texts by UTF-16 code units.
    void sort(std::vector<int> &indices, const QString &key, bool ascending);

    // Groups of one level: partition by raw value under the last grouping column, groups in the
    // order of their first row; absent values form one group labelled "null".
    std::vector<GroupItemModel> groups(const std::vector<int> &indices, const QList<NwCell> &groupColumns);

    // The value read as a decimal number; unreadable and absent give 0.
    static double number(const Json *value);
    // "toplam", "ortalama", "min", "maks", "adet" over the rows.
    QMap<QString, double> statistics(const std::vector<int> &indices, const QString &key) const;
    double total(const std::vector<int> &indices, const QString &key) const;
    // The totals of several keys in one pass over the rows (each as total() gives it).
    std::vector<double> totals(const std::vector<int> &indices, const QStringList &keys) const;

    // Longest text (UTF-16 code units) of the key over every row; 10 when there are no rows.
    int longestText(const QString &key);
    // Measures the longest texts of several keys in one pass over the rows (each then read with
    // longestText); keys already measured are skipped.
    void measureLongest(const QStringList &keys);

private:
    struct SortKeys;
    // Shown texts of one column kind, indexed by row and made in blocks on first use: a first paint
    // makes the blocks of the rows it shows, not a text slot for every row of every column.
    class DisplayTexts {
    public:
        QString &at(std::size_t row, std::size_t rowCount);

    private:
        static constexpr std::size_t kBlock = 256;
        std::vector<std::unique_ptr<std::array<QString, kBlock>>> m_blocks;
    };
    const std::vector<std::string> &lowerDisplayTexts(const NwCell &column);
    DisplayTexts &displayCache(const NwCell &column);
    const SortKeys &sortKeys(const QString &key);

    std::shared_ptr<const JsonArray> m_rows;
    std::vector<int> m_pageOrder;
    std::unordered_map<QString, DisplayTexts> m_display; // by key, kind and pattern; null = not yet made
    QHash<QString, std::vector<std::string>> m_lowerDisplay; // by key, kind and pattern
    QHash<QString, std::shared_ptr<SortKeys>> m_sortKeys;
    QHash<QString, int> m_longest;
};

// Utf-8 form of a column key, as the rows hold their keys.
std::string gridKey(const QString &key);

// Looks one key up in row after row. Rows of one list mostly share their member order, so the
// place where the key stood in the last row is tried first.
class KeyLookup {
public:
    explicit KeyLookup(std::string key) : m_key(std::move(key)) {}
    explicit KeyLookup(const QString &key) : m_key(gridKey(key)) {}
    // Null when the row lacks the key or holds null.
    const Json *operator()(const Json &row);

private:
    std::string m_key;
    std::size_t m_hint = 0;
};
