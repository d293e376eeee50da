#pragma once

// The general state report: cash and bank totals, the accounts' receivables and payables, each
// cash box's and bank's balance and where the cheques and notes stand, from one GET.

#include "pages/raporlar/finans/finans.rapor.ortak.h"

class QScrollArea;

class GenelDurumRaporu : public FinansRaporSayfasi {
    Q_OBJECT
public:
    explicit GenelDurumRaporu(QWidget *parent = nullptr);

    RaporOzetCubugu *toplamlar() const { return m_toplamlar; }
    RaporOzetCubugu *cariToplamlar() const { return m_cari; }
    // The amount shown on the line of this label, and its colour ("" when there is none).
    QString satirTutari(const QString &label) const;
    QColor satirRengi(const QString &label) const;
    QStringList satirEtiketleri() const;
    QScrollArea *liste() const { return m_scroll; }

protected:
    QString yol() const override;
    Json govde() const override { return nullptr; }
    bool getIstegi() const override { return true; }
    void uygula(const std::optional<Json> &sonuc) override;
    bool bos() const override { return false; }

private:
    void ciz();

    double m_kasa = 0, m_banka = 0, m_alacak = 0, m_borc = 0;
    JsonArray m_kasalar;
    JsonArray m_bankalar;
    double m_portfoy = 0, m_bankada = 0, m_tahsil = 0, m_tahsilEdilemeyen = 0, m_alinan = 0, m_verilen = 0;

    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    RaporOzetCubugu *m_toplamlar = nullptr;
    RaporOzetCubugu *m_cari = nullptr;
    QWidget *m_cards = nullptr;
};
