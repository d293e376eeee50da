#pragma once

#include "library/components/icons.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

class QLabel;
class QVariantAnimation;

// A small labelled value under a card's text.
struct PimMobileChip {
    QString text {};
    IconGlyph icon {};
    std::optional<QColor> color {}; // blue-grey when absent
};

namespace pim {
inline const QColor blueGrey { 0x60, 0x7D, 0x8B };
inline const QColor cardBlue { 0x15, 0x65, 0xC0 };
} // namespace pim

// The pill of a chip: the icon and the text in the chip's colour.
class PimMobileChipView : public QWidget {
    Q_OBJECT
public:
    explicit PimMobileChipView(const PimMobileChip &chip, QWidget *parent = nullptr);
    QString text() const { return m_chip.text; }
    QColor color() const { return m_chip.color.value_or(pim::blueGrey); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PimMobileChip m_chip;
};

// The strip across the top of a card: a dot and an optional text in the status colour.
class PimStatusBand : public QWidget {
    Q_OBJECT
public:
    PimStatusBand(const QColor &color, const QString &text, QWidget *parent = nullptr);
    QColor color() const { return m_color; }
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_color;
    QString m_text;
};

// A round picture 48 across, or its fallback icon.
class PimMobileAvatar : public QWidget {
    Q_OBJECT
public:
    explicit PimMobileAvatar(QWidget *child = nullptr, IconGlyph icon = IconGlyph(u"person"_s), QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }
    IconGlyph icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QWidget *m_child;
    IconGlyph m_icon;
};

// Text cut to a number of lines, the last one ending in an ellipsis when it does not fit.
class PimElidedLabel : public QWidget {
    Q_OBJECT
public:
    PimElidedLabel(const QString &text, int maxLines, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    // The lines as shown at the current width.
    QStringList shownLines() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QStringList linesFor(int width) const;
    QString m_text;
    int m_maxLines;
};

// One row of a narrow list screen.
class PimMobileListCard : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString title {};
        QString subtitle {}; // shown when not empty
        QList<PimMobileChip> chips {};
        QWidget *leading = nullptr; // taken over
        QWidget *trailing = nullptr; // taken over
        std::function<void()> onTap {};
        bool selected = false;
        std::optional<QColor> statusColor {}; // a status band when given
        QString statusText {};
        QWidget *body = nullptr; // taken over; replaces the title, subtitle and chips
    };

    explicit PimMobileListCard(Args args, QWidget *parent = nullptr);

    QString title() const { return m_args.title; }
    QString subtitle() const { return m_args.subtitle; }
    bool isSelected() const { return m_args.selected; }
    void setSelected(bool selected);
    QList<PimMobileChipView *> chipViews() const;
    PimStatusBand *statusBand() const { return m_band; }
    QWidget *leading() const { return m_args.leading; }
    QWidget *trailing() const { return m_args.trailing; }
    QWidget *body() const { return m_args.body; }
    // The check-circle shown at the right of a selected card without a trailing view.
    QWidget *checkMark() const { return m_check; }
    PimElidedLabel *titleLabel() const { return m_title; } // nothing with a body
    QLabel *subtitleLabel() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Args m_args;
    PimStatusBand *m_band = nullptr;
    PimElidedLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QWidget *m_check = nullptr;
    qreal m_selectLevel = 0; // 0 plain, 1 selected; animated
    QVariantAnimation *m_selectAnimation;
    bool m_pressed = false;
};
