#pragma once

// The e-invoices the firm received through the integrator over a date range; each row opens its
// PDF or the dialog that saves it as a purchase invoice.

#include "pages/e-fatura/back/efatura.liste.h"

class GelenFaturalarSayfasi : public EFaturaListesi {
    Q_OBJECT
public:
    explicit GelenFaturalarSayfasi(QWidget *parent = nullptr);

    QCoro::Task<void> satirTiklandi(Json row) override;

protected:
    QCoro::Task<JsonArray> yukle(QDateTime tarih1, QDateTime tarih2) override;
};
