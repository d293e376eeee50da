#pragma once

#include "pages/tanimlar/durum.alani.h"
#include "pages/tanimlar/tanim.editor.h"

// The cash box editor: id 0 for a new cash box.
class KasaEkleGuncelle : public TanimEditor {
    Q_OBJECT
public:
    explicit KasaEkleGuncelle(qint64 id, QWidget *parent = nullptr);

    int aktif() const { return m_durum->aktif(); }

protected:
    void kayitYuklendi(const Json &kayit) override;
    QString dogrula() const override;
    Json kayitGovdesi() const override;

private:
    DurumAlani *m_durum = nullptr;
};
