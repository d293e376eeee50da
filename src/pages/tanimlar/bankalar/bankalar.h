#pragma once

#include "pages/tanimlar/hareketli.tanim.liste.h"

// The bank account list: the menu page (mod 1) and the bank picker (mod 2).
class Bankalar : public HareketliTanimListe {
    Q_OBJECT
public:
    explicit Bankalar(int mod, QWidget *parent = nullptr);

    // Shows the picker; the tapped bank row (with "id", "bankaAdi", "bankaHesapAdi"), or nothing.
    static QCoro::Task<std::optional<Json>> bankaSec();

    // The bank movements screen registers itself here; until then an under-construction page opens.
    static void setHareketSayfasi(HareketSayfasi make);
    static QWidget *hareketSayfasi(qint64 bankaId, qint64 cariId, const QString &cariUnvan);

protected:
    QWidget *editor(qint64 id) const override;
    QWidget *hareketler(qint64 id) const override;
};
