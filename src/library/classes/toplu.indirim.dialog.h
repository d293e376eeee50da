#pragma once

// The bulk discount dialog: up to three cascading percentages, or an amount taken off the total
// that it turns into a fourth percentage. It knows nothing of lines: its opener gives the two
// totals and an action that receives the four percentages.
//
//   co_await TopluIndirimDialog::goster(genelToplam, rawGenelToplam,
//       [&](double a, double b, double c, double d) { /* write them into the lines */ });

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;

class TopluIndirimDialog : public QWidget {
    Q_OBJECT
public:
    using Uygula = std::function<void(double ind1, double ind2, double ind3, double ind4)>;

    // genelToplam: the current total with VAT; rawGenelToplam: the same before any line discount.
    TopluIndirimDialog(double genelToplam, double rawGenelToplam, Uygula onUygula, QWidget *parent = nullptr);

    // Shown as a modal dialog; completes when it has closed (a tap outside closes it like "İptal").
    static QCoro::Task<void> goster(double genelToplam, double rawGenelToplam, Uygula onUygula);

    // A field's text (Ortak::parseNumber); empty or unreadable is 0.
    static double oku(const QString &text);
    // The amount as a percentage on top of the three, held between 0 and 100.
    static double ind4Hesapla(double genelToplam, double rawGenelToplam, double ind1, double ind2, double ind3,
                              double tutarIndirim);
    // The four percentages cascaded into one.
    static double toplamYuzde(double ind1, double ind2, double ind3, double ind4);

    double ind1() const;
    double ind2() const;
    double ind3() const;
    double tutarIndirim() const;
    double ind4() const;
    // The total the lines will have: rawGenelToplam under the four rates.
    double sonToplam() const;
    // What keeps it from applying, named by its field: a text that does not read, a rate outside 0 to
    // 100, an amount below 0; empty when nothing does.
    QString hata() const;
    // Some rate or amount is given, and nothing keeps it from applying.
    bool uygulanabilir() const;

    // 0 to 2: "İndirim 1" to "İndirim 3"; 3: "Tutarsal İndirim".
    QLineEdit *alan(int index) const { return m_alanlar[size_t(index)]; }
    QPushButton *uygulaButonu() const { return m_uygula; }

private:
    void yenile();
    void uygula();

    double m_genelToplam;
    double m_rawGenelToplam;
    Uygula m_onUygula;
    std::array<QLineEdit *, 4> m_alanlar {};
    QLabel *m_rozet = nullptr;
    QLabel *m_uyari = nullptr;
    QLabel *m_bilgi = nullptr;
    QPushButton *m_uygula = nullptr;
    bool m_uygulandi = false;
};
