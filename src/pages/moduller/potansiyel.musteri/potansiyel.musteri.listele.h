#pragma once

#include "library/components/page/list.page.h"
#include "pages/moduller/potansiyel.musteri/ekle.guncelle/potansiyel.musteri.modeller.h"

// The prospects in the grid; a row opens its form, and the list loads again (without the search)
// when the form saved.
class PotansiyelMusteriListelePage : public ListPage {
    Q_OBJECT
public:
    explicit PotansiyelMusteriListelePage(QWidget *parent = nullptr);

    QCoro::Task<void> formAc(TblPotansiyelMusteri kayit);

protected:
    QCoro::Task<void> rowTapped(Json row) override;
    QCoro::Task<void> prepareRows() override;
    void extendBody(JsonObject &body) const override;
};
