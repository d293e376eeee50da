#pragma once

// Order entry (new or stored) and order shipment (a stored order made into a dispatch note or an
// invoice): the same line entry, the header in the end drawer, the account by id and title.
//
//   Openers::siparisEkle(0, 2, cariId);            // a new sales order of an account
//   new SiparisSevkIslemi(siparisId, 2, cariId, 2, QStringLiteral("SIP000000042"));

#include "pages/belge/satir.giris.h"

// What order entry and order shipment share: the account as id and title, the order's load, the
// price lookup by the order's kind, lines appended at the end.
class SiparisSatirlari : public SatirGirisi {
    Q_OBJECT
public:
    SiparisSatirlari(const QString &title, int turu, Ayarlar ayarlar, QWidget *parent = nullptr);

    int turu() const { return m_turu; }
    qint64 cariId() const { return m_cariId.value_or(0); }
    QString cariUnvani() const { return m_cariUnvani.value_or(QString()); }
    bool satisMi() const { return m_turu == 2; }
    QCoro::Task<void> cariSec() override;
    QString fiyatYetkiKey() const override { return QStringLiteral("SiparisFiyatDegistirebilsin"); }

protected:
    QCoro::Task<void> detayEkle(TblStokKart kart, double miktar) override;
    QCoro::Task<void> cariGetir(qint64 id);
    // Loads the order; false when no answer came (the screen stays as it was made).
    QCoro::Task<bool> siparisiYukle(qint64 id, bool fisNoAlinir);
    // The same for a document of another family (a dispatch note to invoice).
    QCoro::Task<bool> belgeyiYukle(int islemTur, qint64 id, bool fisNoAlinir);
    void cariyiAyarla(qint64 id, const QString &unvan);
    void cekmeceSatirlari(QVBoxLayout *rows) override;
    // Posts the envelope; the answer when it came (refusals shown), nothing otherwise. Lines below
    // zero go only as a return (Belge::gidebilir).
    QCoro::Task<std::optional<Json>> gonder(QString path, bool iade = false);

    int m_turu;
    std::optional<qint64> m_cariId;
    std::optional<QString> m_cariUnvani;
};

class SiparisEkle : public SiparisSatirlari {
    Q_OBJECT
public:
    SiparisEkle(qint64 id, int turu, qint64 cariId, QWidget *parent = nullptr);

    QCoro::Task<void> kaydetAc() override;
    QCoro::Task<void> kaydet() override;

protected:
    QString cekmeceBasligi() const override;

private:
    QCoro::Task<void> ac();

    qint64 m_id;
    qint64 m_acilisCariId;
};

class SiparisSevkIslemi : public SiparisSatirlari {
    Q_OBJECT
public:
    SiparisSevkIslemi(qint64 siparisId, int turu, qint64 cariId, int belgeTur, QString fisNo, QWidget *parent = nullptr);

    QString hedefBelgeAdi() const { return m_belgeTur == 2 ? QStringLiteral("Fatura") : QStringLiteral("İrsaliye"); }
    QCoro::Task<void> kaydetAc() override;
    QCoro::Task<void> kaydet() override;

protected:
    QString cekmeceBasligi() const override;

private:
    QCoro::Task<void> ac();

    qint64 m_siparisId;
    qint64 m_acilisCariId;
    int m_belgeTur;
};
