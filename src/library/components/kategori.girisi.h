#pragma once

#include "library/components/page/decoration.fade.h"

#include <QAbstractButton>

// A category of the sales screens: an entry of the desktop list or a chip of the narrow strip; the
// selected look (the bar's violet, white bold text) comes and goes over 200 ms.
class KategoriGirisi : public QAbstractButton {
    Q_OBJECT
public:
    enum class Bicim { liste, cip };
    KategoriGirisi(const QString &kategori, Bicim bicim, QWidget *parent = nullptr);
    void setSecili(bool on) { m_secili.set(on); }
    bool secili() const { return m_secili.on(); }
    qreal seciliSeviyesi() const { return m_secili.level(); }
    const DecorationFade *gecis() const { return m_secili.fade(); }
    QSize sizeHint() const override;
    // The width an entry of the list needs to show three letters of its name (or the whole of a
    // shorter one), rather than an ellipsis alone.
    int enAzGenislik() const;
    // The name as drawn: cut short with an ellipsis where the room ends.
    QString gosterilenMetin() const;
    // The chosen entry's chevron, drawn when the name fits beside it.
    bool okGosterilir() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont yazi(bool kalin) const;
    QRectF govde() const; // the entry's panel, inside its margins
    int metinYeri(bool ok) const; // the room of the name in the entry, with or without the chevron

    Bicim m_bicim;
    FadedFlag m_secili { this, 200 };
};
