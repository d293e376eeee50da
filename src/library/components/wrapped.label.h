#pragma once

#include <QHash>
#include <QLabel>

// A word-wrapped label that lays its text out once for each width it is asked the height of: a layout
// settling asks for the same few widths many times, and a label lays its text out for each answer.
class WrappedLabel : public QLabel {
public:
    explicit WrappedLabel(const QString &text, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    // What the heights were measured with, besides the font and the style.
    struct Measured {
        QString text;
        QMargins contents;
        Qt::Alignment alignment;
        int indent = 0;
        int margin = 0;
        bool wordWrap = false;
        bool operator==(const Measured &) const = default;
    };
    mutable Measured m_measured;
    mutable QHash<int, int> m_heights;
};
