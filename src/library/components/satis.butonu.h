#pragma once

// An action button of the sales screens, a tile of an actions sheet or a tab button: painted in a
// role's colour, filled or outlined, with its icon and its label (the button's text).
//
//   auto *b = new SatisButonu(u"payments"_s, u"NAKİT"_s, Theme::Role::green, true);

#include "library/components/page/decoration.fade.h"
#include "library/components/page/theme.h"

#include <QAbstractButton>

class SatisButonu : public QAbstractButton {
    Q_OBJECT
public:
    enum class Bicim { buton, tile, sekme };
    SatisButonu(const QString &icon, const QString &label, Theme::Role renk, bool dolu, QWidget *parent = nullptr);
    void setBicim(Bicim bicim) { m_bicim = bicim; update(); }
    void setSadeceSagUstYuvarlak(bool on) { m_sagUst = on; update(); }
    void setRenk(Theme::Role renk)
    {
        if (renk == m_renk)
            return;
        m_renk = renk;
        update();
    }
    void setSecili(bool on) { m_secili.set(on); } // a tab button's look moves there over 180 ms
    bool secili() const { return m_secili.on(); }
    qreal seciliSeviyesi() const { return m_secili.level(); }
    const DecorationFade *secimGecisi() const { return m_secili.fade(); }
    void setRozet(int n) { m_rozet = n; update(); }
    QString rozetMetni() const; // "" without a badge, "99+" from 100
    QString icon() const { return m_icon; }
    bool dolu() const { return m_dolu; }
    Theme::Role renk() const { return m_renk; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_icon;
    Theme::Role m_renk;
    bool m_dolu;
    bool m_sagUst = false;
    int m_rozet = 0;
    Bicim m_bicim = Bicim::buton;
    FadedFlag m_secili { this, 180 };
};
