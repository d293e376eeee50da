#pragma once

// The production report: the orders of a range with their quantities and rates, and four cards
// of sums over every row of the last answer.

#include "library/components/page/list.page.h"

class QLabel;

struct UretimRaporDurumu {
    QString etiket;
    Theme::Role renk;
};

class UretimRaporlari : public ListPage {
    Q_OBJECT
public:
    UretimRaporlari();

    static UretimRaporDurumu durum(qint64 code);
    static const NwSecenekler &durumlar();
    // "%x.y" with a point; the colour from the unrounded rate.
    static QString oranMetni(double rate);
    static Theme::Role verimRengi(double rate);
    double toplamPlanlanan() const;
    double toplamUretilen() const;
    double toplamFire() const;
    double ortalamaVerimlilik() const;
    // The value shown on a card ("" when none has that label), and its colour.
    QString kartDegeri(const QString &label) const;
    Theme::Role kartRengi(const QString &label) const;

protected:
    void rowsLoaded() override;

private:
    void ozetCiz();
    double toplam(std::string_view key) const;
    QList<QLabel *> m_kartlar;
};
