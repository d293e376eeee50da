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

#include "library/components/page/theme.h"

#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

class QVariantAnimation;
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

// A stack of pages that changes its page with a cross-fade: a picture of what was shown lies over the
// new page and fades out over the duration. Without animations (Navigator::animationsEnabled) or while
// the stack is hidden the change is at once.
//
//   m_govde = new CrossFadeStack(180);
//   m_govde->addWidget(donen); m_govde->addWidget(bos); m_govde->addWidget(icerik);
//   m_govde->fadeTo(2);
class CrossFadeStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit CrossFadeStack(int durationMs, QWidget *parent = nullptr);

    // Shows the page at `index`; nothing moves when it is the page shown.
    void fadeTo(int index);
    // The fade: its duration and values, and whether it runs.
    const QVariantAnimation *fade() const { return m_fade; }
    // The picture of the page that left is still over the new one.
    bool covered() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QVariantAnimation *m_fade;
    QWidget *m_cover;
    QPixmap m_picture;
    qreal m_opacity = 0;
};

// The accent and the background of a window with a theme of its own (the customer display): the
// roles are laid into the window's palette (Highlight, Window), and a new palette (a new theme)
// moves both from where they stand over the duration. The window paints them with `current()`.
class FadedTheme : public QObject {
public:
    FadedTheme(QWidget *window, Theme::Role accent, Theme::Role background, int durationMs);
    const FadedColour &accent() const { return m_accent; }
    const FadedColour &background() const { return m_background; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    FadedColour m_accent;
    FadedColour m_background;
};
