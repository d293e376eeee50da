#pragma once

// A decoration that moves between two looks (off and on) over a short time instead of switching at
// once: a widget, or a painted view with one key per item, reads the level when it paints and blends
// its two looks with `mix`. Only items in motion are kept; an item at rest shows its own state.
//
//   m_kenar = new DecorationFade(viewport(), 180);           // target: the widget that paints
//   when item 42 comes into the basket: m_kenar->start(42, true);
//   paint: const qreal t = m_kenar->level(42, sepette);
//          p.setPen(DecorationFade::mix(Theme::color(Role::border), Theme::color(Role::accent), t));
//
// A widget with one such flag (selected, checked) holds a FadedFlag: `FadedFlag m_secili { this, 180 };`;
// one with a colour of several looks (grey, green, red) a FadedColour.
//
// Without animations (Navigator::animationsEnabled) or while the target is hidden the change is at once.

#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

class DecorationFade : public QObject {
    Q_OBJECT
public:
    DecorationFade(QWidget *target, int durationMs);

    // The item's state became `on`: its look moves there from where it stands now.
    void start(qint64 key, bool on);
    // 0 (the off look) .. 1 (the on look). `on` is the item's state as the view knows it; an item at
    // rest, or one whose state is not the one its motion heads to, shows that state.
    qreal level(qint64 key, bool on) const;
    bool moving() const { return !m_items.isEmpty(); }
    bool moving(qint64 key) const { return m_items.contains(key); }
    // Every item to rest (a view that rebuilt its items).
    void clear();
    int duration() const { return m_duration; }

    static QColor mix(const QColor &off, const QColor &on, qreal level);
    static qreal mix(qreal off, qreal on, qreal level) { return off + (on - off) * level; }

private:
    struct Item {
        qreal from = 0;
        bool on = false;
        qint64 startNs = 0;
    };
    qreal progress(const Item &item) const;
    void step();

    QPointer<QWidget> m_target;
    int m_duration;
    QHash<qint64, Item> m_items;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

// A widget's one flag whose look moves over a set time: `set` starts the move only on a change.
class FadedFlag {
public:
    FadedFlag(QWidget *target, int durationMs)
        : m_fade(new DecorationFade(target, durationMs))
    {
    }
    void set(bool on)
    {
        if (on != m_on) {
            m_on = on;
            m_fade->start(0, on);
        }
    }
    bool on() const { return m_on; }
    qreal level() const { return m_fade->level(0, m_on); }
    const DecorationFade *fade() const { return m_fade; }

private:
    DecorationFade *m_fade;
    bool m_on = false;
};

// A widget's colour that moves from the one it shows now to each new one: `set` starts the move only
// on a change; the first colour is at once.
class FadedColour {
public:
    FadedColour(QWidget *target, int durationMs)
        : m_fade(new DecorationFade(target, durationMs))
    {
    }
    void set(const QColor &colour)
    {
        if (colour == m_to)
            return;
        if (!m_to.isValid()) {
            m_from = m_to = colour;
            return;
        }
        m_from = current();
        m_to = colour;
        // Each move is an item of its own, from 0 (the colour shown) to 1 (the new one).
        m_fade->clear();
        m_fade->start(++m_key, true);
    }
    QColor target() const { return m_to; }
    QColor current() const { return DecorationFade::mix(m_from, m_to, m_fade->level(m_key, true)); }
    const DecorationFade *fade() const { return m_fade; }

private:
    DecorationFade *m_fade;
    QColor m_from, m_to;
    qint64 m_key = 0;
};
