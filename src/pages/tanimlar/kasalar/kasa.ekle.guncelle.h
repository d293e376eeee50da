#pragma once

#include "pages/tanimlar/tanim.editor.h"

// The cash box editor: id 0 for a new cash box.
class KasaEkleGuncelle : public TanimEditor {
    Q_OBJECT
public:
    explicit KasaEkleGuncelle(qint64 id, QWidget *parent = nullptr);

    int aktif() const { return m_aktif; }

protected:
    void kayitYuklendi(const Json &kayit) override;
    QString dogrula() const override;
    Json kayitGovdesi() const override;

private:
    void setAktif(int aktif);

    int m_aktif = 1;
    NuvFormField *m_durum = nullptr;
};
