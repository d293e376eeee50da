#pragma once

#include "pages/tanimlar/tanim.liste.h"

// The carrier list (no pick mode).
class Tasiyicilar : public TanimListe {
    Q_OBJECT
public:
    explicit Tasiyicilar(QWidget *parent = nullptr);

protected:
    void satirTiklandi(const Json &row) override;
};
