#pragma once

// A warehouse transfer voucher (kind 15): quantities of stock moved from a source warehouse to a
// target warehouse, on the line entry; one line per stock.
//
//   Ortak::navPush(new AmbarTransferiEkle(0)); // a new transfer; a stored one by its id

#include "pages/belge/satir.giris.h"

class AmbarTransferiEkle : public SatirGirisi {
    Q_OBJECT
public:
    explicit AmbarTransferiEkle(qint64 id, QWidget *parent = nullptr);

    std::optional<qint64> kaynakDepoId() const { return m_kaynakId; }
    std::optional<qint64> hedefDepoId() const { return m_hedefId; }
    QWidget *depoCipleri() const { return m_cipler; }
    // Lines of one stock become one, their quantities added, in the order the stocks first appear.
    static QList<TblSiparisDetay> stokBasinaBirSatir(const QList<TblSiparisDetay> &satirlar);

    QCoro::Task<void> cariSec() override { co_return; }
    QCoro::Task<void> kaydetAc() override;
    QCoro::Task<void> kaydet() override;
    QCoro::Task<void> depoSec(bool kaynak);

protected:
    QString fiyatYetkiKey() const override { return QString(); }
    QCoro::Task<void> detayEkle(TblStokKart kart, double miktar) override;
    void cekmeceSatirlari(QVBoxLayout *rows) override;
    QString cekmeceBasligi() const override { return QStringLiteral("Ambar Transferi"); }

private:
    QCoro::Task<void> yukle();
    void depolariGoster();

    qint64 m_id;
    std::optional<qint64> m_kaynakId, m_hedefId;
    QString m_kaynakAdi, m_hedefAdi;
    QWidget *m_cipler = nullptr;
};
