#pragma once

// The header strip of the advanced grid and the filter popup of a column.

#include <QFrame>
#include <QPointer>
#include <QWidget>

struct NwCell;
class PwAdvancedTable;
class GridView;
class NuvTextField;
class QLineEdit;
class QVBoxLayout;
class QVariantAnimation;

class GridFilterPopup : public QFrame {
    Q_OBJECT
public:
    GridFilterPopup(PwAdvancedTable *table, const QString &key, const QString &title, QWidget *parent);
    QLineEdit *field() const;
    NuvTextField *textField() const { return m_field; }
    void refresh();

private:
    PwAdvancedTable *m_table;
    QString m_key;
    QString m_title;
    NuvTextField *m_field;
    QVBoxLayout *m_chips;
    QPointer<QWidget> m_chipsWidget;
};

class GridHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;

    GridHeader(PwAdvancedTable *table, GridView *view, QWidget *parent = nullptr);

    // Zones of the header cell of a visible column, in this widget's coordinates.
    QRect sectionRect(int visibleIndex) const;
    QRect sumRect(int visibleIndex) const;  // empty for columns without a summary
    QRect sortRect(int visibleIndex) const;
    QRect titleRect(int visibleIndex) const; // the caption's room between the drag handle and the marks
    QFont titleFont() const;
    // The least width that shows the column's whole caption beside its sort and sum marks.
    int minimumSectionWidth(const NwCell &column) const;
    int sectionAt(int x) const;             // -1 outside every cell

    // While a dragged header hovers over another one: the target's left bar; -1 for none.
    void setDropTarget(int visibleIndex);
    int dropTarget() const { return m_dropTarget; }
    // Sort direction changed: the arrow of the sorted column turns over 200 ms.
    void sortChanged();
    GridFilterPopup *openFilterPopup(int visibleIndex);
    GridFilterPopup *filterPopup() const { return m_popup; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    PwAdvancedTable *m_table;
    GridView *m_view;
    int m_pressed = -1;
    QPoint m_pressPos;
    bool m_dragging = false;
    int m_dropTarget = -1;
    qreal m_arrowAngle = 180; // 0: up (sort flag set), 180: down
    QVariantAnimation *m_arrowAnim;
    QPointer<GridFilterPopup> m_popup;
};
