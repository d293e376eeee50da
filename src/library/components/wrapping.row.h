#pragma once

// A row of parts that breaks onto more lines when the width does not hold them side by side at their
// preferred widths. Each part keeps at least its least width, so the row is never narrower than its
// widest part. On a line the room left goes to the parts that expand, else into the gaps (the first
// part at the left, the last at the right); a part alone on its line stays at the left, or at the
// right when added with Qt::AlignRight. Lines are as high as their highest part; the lines together
// are centred in the row's height.
//
//   auto *row = new WrappingRow(bar, 10, 4);
//   row->addWidget(titles);
//   row->addWidget(tools);
//   row->setAlignment(tools, Qt::AlignRight);

#include <QLayout>
#include <QList>

class WrappingRow : public QLayout {
public:
    explicit WrappingRow(QWidget *parent = nullptr, int gap = 8, int lineGap = 4);
    ~WrappingRow() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    // The lines of the last layout.
    int lines() const { return m_lines; }

private:
    // Lays the items out in the rectangle (only measures without apply); returns the height used.
    int place(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_gap;
    int m_lineGap;
    mutable int m_lines = 0;
};
