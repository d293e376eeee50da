#pragma once

#include "pages/tanimlar/tanim.liste.h"

#include <functional>

// A definition list whose records have movements (banks, cash boxes): a row tap in page mode offers
// "Düzenle" (the family's editor, then a reload) and "Hareketler" (the family's movements page).
class HareketliTanimListe : public TanimListe {
    Q_OBJECT
public:
    // Makes the movement page of one record: (record id, account id, account title).
    using HareketSayfasi = std::function<QWidget *(qint64 id, qint64 cariId, const QString &cariUnvan)>;

protected:
    explicit HareketliTanimListe(TanimListeAyar ayar, QWidget *parent = nullptr);

    // The family's editor of a record (0: a new one).
    virtual QWidget *editor(qint64 id) const = 0;
    // The family's movements page of a record.
    virtual QWidget *hareketler(qint64 id) const = 0;

    void satirTiklandi(const Json &row) override;

    // The page a registered factory makes; an under-construction page while none is registered.
    static QWidget *hareketSayfasiYap(const HareketSayfasi &make, qint64 id, qint64 cariId, const QString &cariUnvan);

private:
    QCoro::Task<void> satirIslemi(Json row);
};
