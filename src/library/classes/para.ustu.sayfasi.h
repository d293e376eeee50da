#pragma once

// The cashier's change calculator: the amount to collect, the amount handed over (typed, or built up
// from quick amounts), and the change or what is still missing. It records nothing: "ÖDEMEYI
// TAMAMLA" runs the opener's action and closes the page.
//
//   co_await ParaUstuSayfasi::goster(genelToplam, QString(), [] {});

#include "library/classes/odeme.parcasi.h"
#include "library/components/page/page.scaffold.h"

#include <functional>

#include <qcoro/qcorotask.h>

class FadedColour;
class ParaUstuKutusu;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class ParaUstuSayfasi : public PageScaffold {
    Q_OBJECT
public:
    // The text is not shown (the openers pass an empty one).
    ParaUstuSayfasi(double toplam, QString metin, std::function<void()> onTamamla, QWidget *parent = nullptr);

    // Shown as a modal page; completes when it has closed.
    static QCoro::Task<void> goster(double toplam, QString metin, std::function<void()> onTamamla);

    static constexpr double hizliTutarlar[] = { 10, 20, 50, 100, 200, 500 };
    // The field's text (Ortak::parseNumber); empty or unreadable is 0.
    static double oku(const QString &text);

    double alinan() const { return m_alinan; }
    // Compared and taken apart in kuruş.
    bool yeterli() const { return kurus(m_alinan) >= kurus(m_toplam); }
    double paraUstu() const { return (kurus(m_alinan) - kurus(m_toplam)) / 100; }

    QLineEdit *alan() const { return m_alan; }
    QLabel *sonucEtiketi() const { return m_sonucEtiketi; }
    QLabel *sonucDegeri() const { return m_sonucDegeri; }
    QLabel *sonucIkonu() const { return m_sonucIkonu; }
    const FadedColour &sonucRengi() const; // the result box's colour, moving over 300 ms
    QPushButton *tamamlaButonu() const { return m_tamamla; }
    QPushButton *tamTutarButonu() const { return m_tamTutar; }
    QToolButton *temizleButonu() const { return m_temizle; }

    void hizliEkle(double tutar);
    void temizle();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void yenile();

    double m_toplam;
    std::function<void()> m_onTamamla;
    double m_alinan = 0;
    QLineEdit *m_alan = nullptr;
    QToolButton *m_temizle = nullptr;
    QLabel *m_sonucEtiketi = nullptr;
    QLabel *m_sonucDegeri = nullptr;
    QLabel *m_sonucIkonu = nullptr;
    ParaUstuKutusu *m_sonucKutusu = nullptr;
    QPushButton *m_tamTutar = nullptr;
    QPushButton *m_tamamla = nullptr;
    bool m_odaklandi = false;
    bool m_tamamlandi = false;
};
