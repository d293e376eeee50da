#pragma once

#include "pages/tanimlar/tanim.liste.h"

// The warehouse list: the menu page (mod 1) and the warehouse picker (mod 2).
class Depolar : public TanimListe {
    Q_OBJECT
public:
    explicit Depolar(int mod, QWidget *parent = nullptr);

    // Shows the picker; the tapped warehouse row (with "id" and "depoAdi"), or nothing.
    static QCoro::Task<std::optional<Json>> depoSec();

protected:
    void satirTiklandi(const Json &row) override;
};
