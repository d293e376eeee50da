#pragma once

#include "pages/tanimlar/tanim.liste.h"

// The document-number series of the firm: list, with edit and delete from a row's chooser.
class FisNoTanimlar : public TanimListe {
    Q_OBJECT
public:
    explicit FisNoTanimlar(QWidget *parent = nullptr);

    // Asks, deletes the series and reloads whatever the answer.
    QCoro::Task<void> sil(Json row);

protected:
    void satirTiklandi(const Json &row) override;

private:
    QCoro::Task<void> satirIslemi(Json row);
};
