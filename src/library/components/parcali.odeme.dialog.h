#pragma once

// The split payment dialog: up to eight rows, each cash or card with its amount, for a given total.
// Card rows may not exceed the total; cash may (the excess is change). It knows nothing of the sale:
// "Tahsil Et" answers the rows of at least one kuruş in row order, "İptal" answers nothing.
//
//   const auto parcalar = co_await ParcaliOdemeDialog::goster(genelToplam);

#include "library/classes/odeme.parcasi.h"

#include <QList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

class ParcaliOdemeDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAzamiParca = 8;

    explicit ParcaliOdemeDialog(double toplam, QWidget *parent = nullptr);

    // Shown as a dialog that a tap outside does not close.
    static QCoro::Task<std::optional<QList<OdemeParcasi>>> goster(double toplam);

    // A row's text (Ortak::parseNumber); unreadable is 0.
    static double oku(const QString &text);
    // An amount as the dialog writes it: "," and two decimals, empty when not above 0.
    static QString yaz(double tutar);

    int satirSayisi() const { return int(m_satirlar.size()); }
    OdemeTipi tip(int i) const { return m_satirlar[i].tip; }
    QLineEdit *alan(int i) const { return m_satirlar[i].alan; }
    double girilenToplam() const;
    double nakitToplam() const;
    double kartToplam() const;
    // What is left to enter (below 0: the change), and the card parts over the total: in kuruş.
    double kalan() const { return (kurus(m_toplam) - kurus(girilenToplam())) / 100; }
    bool kartAsimi() const { return kurus(kartToplam()) > kurus(m_toplam); }
    bool tahsilEdilebilir() const;
    QList<OdemeParcasi> parcalar() const;

    // The row actions (the row's buttons call them).
    void satirEkle(OdemeTipi tip);
    void tipDegistir(int i);
    void kalaniYaz(int i);
    void satirSil(int i);
    QCoro::Task<void> kartaBol();

private:
    struct Satir {
        OdemeTipi tip = OdemeTipi::nakit;
        QWidget *kutu = nullptr;
        QLabel *numara = nullptr;
        QToolButton *tipButonu = nullptr;
        QLineEdit *alan = nullptr;
        QToolButton *kalanButonu = nullptr;
        QToolButton *silButonu = nullptr;
    };
    void satirKur(OdemeTipi tip, const QString &text);
    void yenile();
    void onayla();

    double m_toplam;
    QList<Satir> m_satirlar;
    QLabel *m_rozet = nullptr;
    QVBoxLayout *m_satirDuzeni = nullptr;
    QLabel *m_uyari = nullptr;
    QLabel *m_durum = nullptr;
    QLabel *m_durumAlt = nullptr;
    QLabel *m_durumTutar = nullptr;
    QPushButton *m_nakitEkle = nullptr;
    QPushButton *m_kartEkle = nullptr;
    QPushButton *m_kartiBol = nullptr;
    QPushButton *m_tahsil = nullptr;
};
