#pragma once

#include "library/components/page/record.editor.h"
#include "pages/kasa/cek.senet.turleri.h"

#include <QDateTime>

#include <optional>

class QLabel;
class SecimKarti;

// The form of one cheque or note: new (id 0) of a kind, or an edit. A new exit paper (kinds 3,
// 4) can be made by endorsing ("Ciro") a received paper of the portfolio. Closes with true after
// an accepted save.
class CekSenetEkle : public RecordEditor {
    Q_OBJECT
public:
    CekSenetEkle(qint64 id, int cekSenetTipi, QWidget *parent = nullptr);
    ~CekSenetEkle() override;

    // The kind's name, or "Çek/Senet" outside the table.
    static QString tipAdi(int tip);

    int tip() const { return m_tip; }
    std::optional<qint64> cariId() const { return m_cariId; }
    QString cariUnvani() const { return m_cariUnvani; }
    bool ciroAktif() const;
    std::optional<qint64> ciroId() const { return m_ciroId; }
    QString ciroEtiketi() const { return m_ciroEtiketi; }
    QDateTime kayitTarihi() const { return m_kayit; }
    std::optional<QDateTime> vadeTarihi() const { return m_vade; }
    std::optional<QDateTime> basimTarihi() const { return m_basim; }
    // The "Ciro" section exists (a new exit paper).
    bool ciroSunulur() const;

    QCoro::Task<void> cariSec();
    QCoro::Task<void> ciroCekSec();
    // The picker of the three date cards: 0 entry, 1 maturity, 2 issue.
    QCoro::Task<void> tarihSec(int hangi);

protected:
    QString validate() const override;
    void recordLoaded(const Json &kayit) override;
    void extendBody(JsonObject &body) const override;

private:
    QCoro::Task<void> cariGetir(qint64 id);
    void ciroDegisti();
    void yenile();

    int m_tip;
    std::optional<qint64> m_cariId;
    QString m_cariUnvani;
    std::optional<qint64> m_ciroId;
    QString m_ciroEtiketi;
    qint64 m_satisElemani = 0;
    qint64 m_ciro = 0;
    QDateTime m_kayit;
    std::optional<QDateTime> m_vade;
    std::optional<QDateTime> m_basim;
    QWidget *m_rozet = nullptr;
    QLabel *m_rozetIkonu = nullptr;
    QLabel *m_rozetMetni = nullptr;
    SecimKarti *m_tarihKartlari[3] = {};
    SecimKarti *m_cariKarti = nullptr;
    SecimKarti *m_ciroKarti = nullptr;
    QLabel *m_ciroNotu = nullptr;
};
