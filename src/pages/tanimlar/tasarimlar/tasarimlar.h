#pragma once

#include "pages/tanimlar/tanim.liste.h"

// The print designs of the firm, every module and kind.
class Tasarimlar : public TanimListe {
    Q_OBJECT
public:
    explicit Tasarimlar(QWidget *parent = nullptr);

    // The text of "fisTur" in the list: 1, 7, 8 and -1 have names, anything else "-".
    static QString fisTurAdi(const Json &value);

protected:
    Json listeGovdesi() const override;
    void satirTiklandi(const Json &row) override;
};
