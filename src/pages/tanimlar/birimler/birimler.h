#pragma once

#include "pages/tanimlar/tanim.liste.h"

// The unit list (no pick mode).
class Birimler : public TanimListe {
    Q_OBJECT
public:
    explicit Birimler(QWidget *parent = nullptr);

protected:
    void satirTiklandi(const Json &row) override;
};
