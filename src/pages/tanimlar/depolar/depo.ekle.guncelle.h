#pragma once

#include "pages/tanimlar/tanim.editor.h"

// The warehouse editor: id 0 for a new warehouse.
class DepoEkleGuncelle : public TanimEditor {
    Q_OBJECT
public:
    explicit DepoEkleGuncelle(qint64 id, QWidget *parent = nullptr);

    // "gunTarihi" as loaded ("" for a new warehouse); it has no field.
    QString gunTarihi() const { return m_gunTarihi; }

protected:
    void kayitYuklendi(const Json &kayit) override;
    Json kayitGovdesi() const override;

private:
    QString m_gunTarihi;
};
