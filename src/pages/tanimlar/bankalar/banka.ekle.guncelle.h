#pragma once

#include "pages/tanimlar/durum.alani.h"
#include "pages/tanimlar/tanim.editor.h"

// The bank account editor: id 0 for a new account.
class BankaEkleGuncelle : public TanimEditor {
    Q_OBJECT
public:
    explicit BankaEkleGuncelle(qint64 id, QWidget *parent = nullptr);

    int aktif() const { return m_durum->aktif(); }
    int bankaHesapTipi() const { return m_bankaHesapTipi; }
    // The account kinds offered by "Hesap Tipi": {"id", "adi"}.
    static JsonArray hesapTipleri();

protected:
    void kayitYuklendi(const Json &kayit) override;
    QString dogrula() const override;
    Json kayitGovdesi() const override;

private:
    void setHesapTipi(int tip);

    int m_bankaHesapTipi = 0; // none chosen
    NuvFormField *m_hesapTipi = nullptr;
    DurumAlani *m_durum = nullptr;
};
