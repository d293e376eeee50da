#pragma once

#include "library/components/page/record.editor.h"

#include <QDateTime>

#include <optional>

class QPushButton;
class QLabel;

// The form of one price record: a purchase or sale price of a card, optionally for one account, with
// its validity. A new record may be saved together with its counterpart of the other price type.
class FiyatEkleGuncelle : public RecordEditor {
    Q_OBJECT
public:
    explicit FiyatEkleGuncelle(qint64 id, std::optional<Json> stok = std::nullopt, QWidget *parent = nullptr);

    std::optional<qint64> stokId() const { return m_stokId; }
    std::optional<qint64> stokBirimId() const { return m_stokBirimId; }
    std::optional<qint64> varyantId() const { return m_varyantId; }
    std::optional<qint64> cariId() const { return m_cariId; }
    std::optional<QDateTime> baslamaTarihi() const { return m_baslama; }
    std::optional<QDateTime> bitisTarihi() const { return m_bitis; }
    int fiyatTipi() const { return m_fiyatTipi; }
    void setFiyatTipi(int tip);
    bool ikiliEkleme() const { return m_ikili; }
    void setIkiliEkleme(bool on);

    QCoro::Task<void> stokSec();
    QCoro::Task<void> cariSec();
    void cariTemizle();
    QCoro::Task<void> tarihSec(bool baslama);

    // A typed price (Ortak::parseNumber); nothing when it does not read.
    static std::optional<double> fiyatOku(const QString &text);

protected:
    QString validate() const override;
    void recordLoaded(const Json &record) override;
    void extendBody(JsonObject &body) const override;
    QCoro::Task<void> submit(Json body) override;
    QCoro::Task<void> deleteFlow() override;
    void showEvent(QShowEvent *event) override;

private:
    QString digerTipAdi() const { return m_fiyatTipi == 1 ? QStringLiteral("Satış Fiyatı") : QStringLiteral("Alış Fiyatı"); }
    QCoro::Task<void> kodVer();
    void goster();

    bool m_basladi = false;
    std::optional<qint64> m_stokId;
    QString m_stokAdi;
    std::optional<qint64> m_varyantId;
    std::optional<qint64> m_stokBirimId;
    std::optional<qint64> m_cariId;
    QString m_cariAdi;
    std::optional<QDateTime> m_baslama;
    std::optional<QDateTime> m_bitis;
    int m_fiyatTipi = 2;
    bool m_ikili = false;

    QPushButton *m_stokKarti = nullptr;
    QPushButton *m_cariKarti = nullptr;
    QPushButton *m_cariTemizle = nullptr;
    QPushButton *m_baslamaKutusu = nullptr;
    QPushButton *m_bitisKutusu = nullptr;
    QPushButton *m_alis = nullptr;
    QPushButton *m_satis = nullptr;
    QPushButton *m_ikiliAnahtar = nullptr;
};
