#pragma once

// The e-invoices the firm sent through the integrator over a date range, with the remaining
// credits; each row opens its PDF, asks for the receiver's answer, queues a failed one (state 12)
// again, or copies a temporary link.

#include "pages/e-fatura/back/efatura.liste.h"

#include <optional>

class QLabel;

class GonderilenFaturalarSayfasi : public EFaturaListesi {
    Q_OBJECT
public:
    explicit GonderilenFaturalarSayfasi(QWidget *parent = nullptr);

    QCoro::Task<void> satirTiklandi(Json row) override;
    QCoro::Task<void> yanitDurumuGoster(QString documentId);
    QCoro::Task<void> yenidenGonder(QString documentId);
    QCoro::Task<void> geciciLinkOlustur(QString documentId);
    // The credits chip's text ("" while hidden).
    QString kontorMetni() const;
    bool kontorGeldi() const { return m_kontorGeldi; }

protected:
    QCoro::Task<JsonArray> yukle(QDateTime tarih1, QDateTime tarih2) override;
    void acildi() override;

private:
    QCoro::Task<void> kontorGetir();

    std::optional<JsonObject> m_kontor;
    bool m_kontorGeldi = false;
    QWidget *m_kontorChip = nullptr;
    QLabel *m_kontorMetni = nullptr;
};
