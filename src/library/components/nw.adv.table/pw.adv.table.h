#pragma once

// The data grid of the list screens: a card with a toolbar, a header strip, the rows (flat or in
// groups), a summary bar, a footer and a floating column panel. The page hands it its rows as they
// came from the service and its column definitions, and learns of the user's actions through the
// callbacks of PwAdvancedTableOptions.
//
//   auto *table = new PwAdvancedTable(std::move(rows), columns,
//                                     {.onRowTap = [this](const Json &row) { open(row); },
//                                      .tableKey = u"Kasalar"_s});
//   ...
//   table->setRows(std::move(newRows)); // after a reload; terms, groups, sort mark and layout stay

#include "library/components/nw.adv.table/grid.data.h"
#include "library/components/nw.adv.table/nw.adv.table.back.h"
#include "library/components/nw.adv.table/nw.adv.table.cell.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

class GridModel;
class GridView;
class GridHeader;
class GridToolbar;
class GridSummaryBar;
class GridFooter;
class GridColumnPanel;
class GridEmptyState;
class QLabel;
class QGraphicsOpacityEffect;
class QVariantAnimation;

struct PwAdvancedTableOptions {
    std::function<void(const Json &row)> onRowTap = {};                          // a row was tapped (never in filter mode)
    std::function<std::optional<QColor>(const Json &row, int index)> rowColor = {}; // background of a row; none: white
    std::function<void()> onPdf = {};                                            // replaces the built-in PDF export
    bool showExcel = true;
    bool showPdf = true;
    bool saveLayout = true;                                                 // load and store visibility and order
    std::optional<QString> tableKey = {};                                        // names the stored layout
    std::function<void(const JsonArray &rows)> onFiltered = {};                  // rows left after a change of the terms
    QWidget *toolbarAction = nullptr;                                       // the page's own toolbar button
    int minRowHeight = 44;
    std::function<void(const QString &text)> onSearch = {};                      // shows the search box
    bool showFilterToggle = true;                                           // the "Filtrele" chip
    QList<QWidget *> footerWidgets = {};                                         // the page's own footer items
};

// Rows shared with their owner, who only changes them after giving the grid new ones.
struct PwSharedRows {
    explicit PwSharedRows(std::shared_ptr<const JsonArray> list) : rows(std::move(list)) { }
    std::shared_ptr<const JsonArray> rows;
};

class PwAdvancedTable : public QWidget {
    Q_OBJECT
public:
    PwAdvancedTable(JsonArray rows, QList<NwCell> columns, PwAdvancedTableOptions options = {},
                    QWidget *parent = nullptr);
    PwAdvancedTable(PwSharedRows rows, QList<NwCell> columns, PwAdvancedTableOptions options = {},
                    QWidget *parent = nullptr);
    ~PwAdvancedTable() override;

    // --- what the page changes ---
    // New rows (a reload or a new search); filtered again by the present terms, shown in the page's order.
    void setRows(JsonArray rows);
    void setRows(PwSharedRows rows);
    // The page's current column list: read by the footer totals and the summary titles only.
    void setColumns(QList<NwCell> columns);
    const QList<NwCell> &pageColumns() const { return m_pageColumns; }
    const PwAdvancedTableOptions &options() const { return m_options; }

    // --- state ---
    const QList<NwCell> &columns() const { return m_columns; } // the working list, in the user's order
    QList<NwCell> aktifSutunlar() const;
    QList<NwCell> pasifSutunlar() const;
    QList<NwCell> genisligiOlanStunlar() const;
    QList<NwCell> genisligiOlmayanStunlar() const;
    // The shown rows, in order (copies); shownRows() gives their indices in rows().
    JsonArray getDataSource() const;
    const std::vector<int> &shownRows() const;
    const JsonArray &rows() const { return m_data.rows(); }
    GridData &gridData() { return m_data; }
    const QList<AramaKelime> &filterTerms() const { return m_filterTerms; }
    const QList<NwCell> &groupColumns() const { return m_groupColumns; }
    bool filterMode() const { return m_filterMode; }
    bool sortFlag() const { return m_sortFlag; }
    const QString &sortKey() const { return m_sortKey; }
    const QStringList &summaryKeys() const { return m_summaryKeys; }
    bool panelOpen() const { return m_panelOpen; }
    double availableWidth() const { return m_availableWidth; }
    QString searchText() const;
    // Shows a text in the search box without sending it.
    void setSearchText(const QString &text);

    // --- what the user does (public for the parts of the grid and for tests) ---
    void sutunBazliArama();
    void aramaKelimesiEkle(const AramaKelime &term);
    void aramaKelimesiSil(const AramaKelime &term);
    // Chips of the terms; a chip's cross removes its term and then calls onDeleteTab.
    QWidget *aramaKelimeleriWidget(bool addHeader = false, std::function<void()> onDeleteTab = {},
                                   std::optional<QList<AramaKelime>> prmAramaKelimleri = std::nullopt);
    void setTBSort(const QString &key);
    void ozetSutunToggle(const QString &key);
    QMap<QString, double> sutunIstatistik(const QString &key) const;
    double columnTotal(const QString &key) const;
    std::vector<double> columnTotals(const QStringList &keys) const; // in one pass over the rows
    void setFilterMode(bool on);
    void setPanelOpen(bool open);
    // Moves the column at working position `from` to `to` (both taken before the move) and stores the layout.
    void moveColumn(int from, int to);
    // Appends a grouping column unless one with that key is there.
    void addGroupColumn(const NwCell &column);
    // Removes every grouping column with that key.
    void removeGroupColumn(const QString &key);
    // Shows or hides the column at a working position and stores the layout.
    void setColumnVisible(int position, bool visible);
    // A tap on a cell in filter mode: adds the term of the text the cell shows.
    void cellTappedInFilterMode(int rowIndex, const NwCell &column);

    // Widths of every working column for the given body width.
    void setCellsWidth();
    double getTableWidth() const;
    void setAvailableWidth(double width);

    // Stored layout under "columns_" and "columns_order_" + table key.
    void loadColumnVisibility();
    void saveColumnVisibility() const;

    // The toolbar's export buttons.
    QCoro::Task<void> exportExcel();
    QCoro::Task<void> exportPdf();
    NwAdvTableBack &exporter() { return m_exporter; }

    // --- parts (the header drag and tests reach them) ---
    GridView *view() const { return m_view; }
    GridModel *model() const { return m_model; }
    GridHeader *headerStrip() const { return m_header; }
    GridToolbar *toolbar() const { return m_toolbar; }
    GridSummaryBar *summaryBar() const { return m_summaryBar; }
    GridFooter *footer() const { return m_footer; }
    GridColumnPanel *columnPanel() const { return m_panel; }
    GridEmptyState *emptyState() const { return m_empty; }
    // Whether "Kayıt bulunamadı" may show for no rows; a list holds it back until its load answered.
    void setEmptyStateEnabled(bool enabled);
    bool emptyStateEnabled() const { return m_emptyEnabled; }
    // The working position of a visible column (by its place among the visible ones).
    int workingPosition(int visibleIndex) const;

    // Header drag: the pill follows the pointer; hover feedback; the drop decides.
    void headerDragMoved(int position, const QPoint &globalPos);
    void headerDropped(int position, const QPoint &globalPos);
    void headerDragCancelled();

Q_SIGNALS:
    // Any change of what the grid shows (rows, terms, sort, groups, columns, summaries).
    void changed();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildBody();      // model content, widths, header, empty state
    void refreshParts();     // toolbar, summary bar, footer, panel
    void applyWidths();
    void placePanel();
    void onCellTapped(const QModelIndex &index);
    void notifyFiltered();
    QWidget *card() const { return m_card; }

    PwAdvancedTableOptions m_options;
    GridData m_data;
    QList<NwCell> m_pageColumns;

    // state
    NwAdvTableBack m_exporter;
    QList<NwCell> m_groupColumns;
    QList<AramaKelime> m_filterTerms;
    std::vector<int> m_filteredRows;
    QList<NwCell> m_columns;
    double m_availableWidth = 0;
    bool m_panelOpen = false;
    bool m_filterMode = false;
    bool m_sortFlag = false;
    QString m_sortKey;
    QStringList m_summaryKeys;
    bool m_shown = false;
    bool m_emptyEnabled = true;

    // parts
    QWidget *m_card = nullptr;
    GridModel *m_model = nullptr;
    GridView *m_view = nullptr;
    GridHeader *m_header = nullptr;
    GridToolbar *m_toolbar = nullptr;
    GridSummaryBar *m_summaryBar = nullptr;
    GridFooter *m_footer = nullptr;
    GridColumnPanel *m_panel = nullptr;
    GridEmptyState *m_empty = nullptr;
    QLabel *m_dragPill = nullptr;
    QGraphicsOpacityEffect *m_fade = nullptr;
    QVariantAnimation *m_fadeAnim = nullptr;
};
