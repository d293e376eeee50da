#pragma once

// Floating buttons of the definition screens. They place themselves over the bottom right corner
// of the widget they are given and follow its size.
//
//   auto *ekle = new YuzenButon(u"add"_s, {}, this);                 // circular "+"
//   auto *kaydet = new YuzenButon(u"save"_s, u"Kaydet"_s, this);     // extended, icon and text
//   auto *menu = new YuzenMenu(this);                                 // opens its entries upwards
//   menu->girdiEkle(u"add"_s, u"Yeni Kasa"_s, [this] { ... });

#include "library/components/icons.h"

#include <QPushButton>
#include <QWidget>

#include <functional>

using namespace Qt::StringLiterals;

class QVBoxLayout;

class YuzenButon : public QPushButton {
    Q_OBJECT
public:
    // An empty text makes the circular form.
    YuzenButon(const IconGlyph &icon, const QString &text, QWidget *host);

    // Distance from the host's bottom right corner.
    void setKenarPayi(int right, int bottom);
    void yerlestir();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_sag = 16;
    int m_alt = 16;
};

// A circular button that shows a column of labelled entries above itself while open; choosing an
// entry closes it first.
class YuzenMenu : public QWidget {
    Q_OBJECT
public:
    explicit YuzenMenu(QWidget *host);

    // An entry without an action only closes the menu.
    QPushButton *girdiEkle(const IconGlyph &icon, const QString &text, std::function<void()> action = {});
    QPushButton *anaButon() const { return m_ana; }
    bool acik() const { return m_acik; }
    void setAcik(bool acik);
    void yerlestir();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_host;
    QWidget *m_girdiler;
    QVBoxLayout *m_girdiDuzeni;
    QPushButton *m_ana;
    bool m_acik = false;
};
