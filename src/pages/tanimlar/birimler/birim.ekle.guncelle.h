#pragma once

#include "pages/tanimlar/tanim.editor.h"

// The unit editor: id 0 for a new unit.
class BirimEkleGuncelle : public TanimEditor {
    Q_OBJECT
public:
    explicit BirimEkleGuncelle(qint64 id, QWidget *parent = nullptr);

    // Carried from the loaded record into the save; no field shows it.
    qint64 erpId() const { return m_erpId; }

protected:
    void kayitYuklendi(const Json &kayit) override;
    Json kayitGovdesi() const override;

private:
    qint64 m_erpId = 0;
};
