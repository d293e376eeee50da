#pragma once

#include "pages/tanimlar/tanim.liste.h"

// The bank account list: the menu page (mod 1) and the bank picker (mod 2).
class Bankalar : public TanimListe {
    Q_OBJECT
public:
    // Makes the movement page of one bank: BankaHareketleri(bank id, account id, account title).
    using HareketSayfasi = std::function<QWidget *(qint64 bankaId, qint64 cariId, const QString &cariUnvan)>;

    explicit Bankalar(int mod, QWidget *parent = nullptr);

    // Shows the picker; the tapped bank row (with "id", "bankaAdi", "bankaHesapAdi"), or nothing.
    static QCoro::Task<std::optional<Json>> bankaSec();

    // The bank movements screen registers itself here; until then an under-construction page opens.
    static void setHareketSayfasi(HareketSayfasi make);
    static QWidget *hareketSayfasi(qint64 bankaId, qint64 cariId, const QString &cariUnvan);

protected:
    void satirTiklandi(const Json &row) override;

private:
    QCoro::Task<void> satirIslemi(Json row);
};
