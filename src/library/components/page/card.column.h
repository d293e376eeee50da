#pragma once

// CardColumn: a column of cards that stays quick with hundreds of them. A card added at the end is
// placed under the last one without a layout pass over the others (a box layout relays every card
// on each insert); each card spans the column's width at its own size hint's height, and when one's
// hint changes or one goes, only the cards from there down move.
//
//   CardColumn *cards = nullptr;
//   QScrollArea *scroll = clearScrollCards(&cards);
//   cards->setSpacing(8);
//   cards->append(card);    // the column owns it from here
//   cards->remove(card);    // hidden at once, deleted later

#include <QList>
#include <QWidget>

class QScrollArea;

class CardColumn : public QWidget {
    Q_OBJECT
public:
    explicit CardColumn(QWidget *parent = nullptr);

    void setSpacing(int spacing);
    int spacing() const { return m_spacing; }
    void append(QWidget *card);
    void remove(QWidget *card);
    int count() const { return int(m_cards.size()); }
    QWidget *card(int index) const { return m_cards.at(index); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the cards from index on, each under the one before.
    void place(qsizetype from);
    int cardHeight(QWidget *card) const;

    QList<QWidget *> m_cards;
    QList<int> m_heights; // as placed
    int m_spacing = 0;
    int m_bottom = 0; // under the last card
    int m_minWidth = 0; // the widest card's minimum
};

// A frameless scrolling area over the page's own background holding a card column.
QScrollArea *clearScrollCards(CardColumn **column);
