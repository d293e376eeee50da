#pragma once

// A choice button of the restaurant's screens that eases between its two looks when it is chosen or
// left: filled and raised against outlined (the option group's selection type), or a tinted chip
// with a stronger border and bold text against a grey one (the table report's sort and area chips).

#include <QPushButton>

class QGraphicsDropShadowEffect;
class QVariantAnimation;

class CafeSecimDugmesi : public QPushButton {
    Q_OBJECT
public:
    enum class Gorunum { dolgulu, cip };
    CafeSecimDugmesi(const QString &text, Gorunum gorunum, int sureMs, QWidget *parent = nullptr);

    bool secili() const { return m_secili; }
    // Starts the change to the chosen (or unchosen) look (at once while hidden); nothing when it is already so.
    void setSecili(bool secili);
    // The change: 0 is the unchosen look, 1 the chosen one.
    QVariantAnimation *animasyon() const { return m_animasyon; }
    qreal ilerleme() const { return m_ilerleme; }

private:
    void ciz(qreal t);

    Gorunum m_gorunum;
    bool m_secili = false;
    qreal m_ilerleme = 0;
    QVariantAnimation *m_animasyon;
    QGraphicsDropShadowEffect *m_golge = nullptr;
};
