#pragma once

// The parts around the body of the advanced grid: toolbar, summary bar, footer, column panel and
// the empty state.

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>

class PwAdvancedTable;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QVariantAnimation;
class QGraphicsOpacityEffect;

// A rounded chip: icon, text and an optional cross. Without a sheet of its own its look comes from
// gridChipSheet(color, true) set on an ancestor (one sheet for a row of chips of one colour).
QWidget *makeGridChip(char16_t glyph, const QString &text, const QColor &color, std::function<void()> onClose,
                      QWidget *parent = nullptr, bool ownSheet = true);
// The chip's look in a colour, for the chip itself or (forAncestor) for a widget holding chips.
QString gridChipSheet(const QColor &color, bool forAncestor = false);

class GridToolbar : public QWidget {
    Q_OBJECT
public:
    explicit GridToolbar(PwAdvancedTable *table, QWidget *parent = nullptr);
    void rebuild();
    // A dragged header hovers over the toolbar: highlight over 150 ms.
    void setDropHighlight(bool on);
    bool dropHighlight() const { return m_highlightOn; }

    QLineEdit *searchBox() const { return m_search; }
    QToolButton *filterChip() const { return m_filterChip; }
    QToolButton *pdfButton() const { return m_pdf; }
    QToolButton *excelButton() const { return m_excel; }
    QToolButton *columnsButton() const { return m_columns; }
    QWidget *groupZone() const { return m_groupZone; }
    QWidget *termsLine() const { return m_termsLine; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PwAdvancedTable *m_table;
    QWidget *m_groupZone;
    QHBoxLayout *m_groupLayout;
    QLineEdit *m_search = nullptr;
    QToolButton *m_filterChip = nullptr;
    QToolButton *m_pdf = nullptr;
    QToolButton *m_excel = nullptr;
    QToolButton *m_columns = nullptr;
    QWidget *m_termsLine;
    QHBoxLayout *m_termsLayout;
    QPointer<QWidget> m_termsWidget;
    bool m_highlightOn = false;
    qreal m_highlight = 0;
    QVariantAnimation *m_highlightAnim;
};

class GridSummaryBar : public QWidget {
    Q_OBJECT
public:
    explicit GridSummaryBar(PwAdvancedTable *table, QWidget *parent = nullptr);
    void rebuild();
    // The texts of a pill, for tests: title, then "Toplam", value, "Ort.", value, ...
    QStringList pillTexts(int index) const;
    int pillCount() const;

private:
    PwAdvancedTable *m_table;
    QScrollArea *m_scroll;
    QWidget *m_strip = nullptr;
};

class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(PwAdvancedTable *table, QWidget *parent = nullptr);
    void rebuild();
    QString countText() const;
    QStringList totalTexts() const;

private:
    PwAdvancedTable *m_table;
    QLabel *m_count;
    QScrollArea *m_scroll;
    QWidget *m_strip = nullptr;
};

class GridColumnPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 230;
    static constexpr int kHeight = 360;

    explicit GridColumnPanel(PwAdvancedTable *table, QWidget *parent = nullptr);
    void rebuild();
    // Fades in or out over 200 ms; closed, it is hidden and takes neither clicks nor drops.
    void setOpen(bool open, bool animate);
    // Titles of the hidden columns listed, or the single line when none is hidden.
    QStringList entries() const;
    // Presses the "Göster" button of the n-th listed column.
    bool pressShow(int n);

private:
    PwAdvancedTable *m_table;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_body;
    QGraphicsOpacityEffect *m_opacity;
    QVariantAnimation *m_fade;
};

class GridEmptyState : public QWidget {
    Q_OBJECT
public:
    explicit GridEmptyState(QWidget *parent = nullptr);
    void setFiltered(bool filtered);
    QString title() const;
    QString subtitle() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_subtitle;
};
