#pragma once

// A stored dispatch note made into an invoice: the note's header and lines, edited on the line
// entry, posted with the note's id in "irsaliyeId".
//
//   Ortak::navPush(new IrsaliyeFaturala(irsaliyeId, 8, u"IRS000000042"_s));

#include "pages/belge/siparis.ekle.h"

class IrsaliyeFaturala : public SiparisSatirlari {
    Q_OBJECT
public:
    IrsaliyeFaturala(qint64 id, int turu, QString fisNo, QWidget *parent = nullptr);

    // The lookup's price type: sales (2) for kinds 7 and 8, purchase (1) otherwise.
    int fiyatTipi() const { return m_turu == 7 || m_turu == 8 ? 2 : 1; }
    QCoro::Task<void> kaydetAc() override;
    QCoro::Task<void> kaydet() override;
    QString fiyatYetkiKey() const override { return QStringLiteral("FaturaFiyatDegistirebilsin"); }

protected:
    QCoro::Task<void> detayEkle(TblStokKart kart, double miktar) override;
    QString cekmeceBasligi() const override;

private:
    qint64 m_id;
};
