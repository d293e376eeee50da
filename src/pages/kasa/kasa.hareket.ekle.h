#pragma once

#include "library/components/page/record.editor.h"
#include "pages/kasa/fis.turleri.h"

#include <QAbstractButton>
#include <QDateTime>

#include <optional>

class QLabel;

// A card that opens a picker: the caption (" *" while it can be changed), the chosen name or the
// hint, a leading icon and a chevron.
class SecimKarti : public QAbstractButton {
    Q_OBJECT
public:
    SecimKarti(const QString &baslik, const QString &ipucu, const QString &ikon, QWidget *parent = nullptr);
    QString baslik() const { return m_baslik; }
    void setSecili(const QString &ad);
    // The name, or the hint while none is chosen.
    QString gosterilenMetin() const;
    void setDegistirilebilir(bool on);
    // " *" after the caption while the card can be changed (on by default).
    void setZorunlu(bool on);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_baslik;
    QString m_ipucu;
    QString m_ikon;
    QString m_ad;
    bool m_degistirilebilir = true;
    bool m_zorunlu = true;
};

// Cash vouchers (series 4, "Kasa") or bank vouchers (series 5, "Banka").
enum class Defter { kasa, banka };

// The form of one cash or bank voucher: new (id below 1), edit, or view-only. Opened in a modal
// page; closes with true after an accepted save.
class KasaHareketEkle : public RecordEditor {
    Q_OBJECT
public:
    // fisTur -1: the kind comes from the loaded voucher. cariId above 0 presets the account of a new
    // voucher of a kind that needs one, and makes a loaded voucher look its account title up.
    KasaHareketEkle(Defter defter, qint64 id, int fisTur, qint64 cariId, bool viewOnly, QWidget *parent = nullptr);
    ~KasaHareketEkle() override;

    // The kind's name as the form titles it ("Fiş" outside the form's table).
    static QString turAdi(Defter defter, int fisTur);
    // Whether the kind needs an account / a transfer target.
    static bool cariGerekli(Defter defter, int fisTur);
    static bool virmanGerekli(Defter defter, int fisTur);
    // A typed amount (Ortak::parseNumber); 0 for an empty text, nothing for one that is no number.
    static std::optional<double> tutarOku(const QString &text);

    Defter defter() const { return m_defter; }
    int fisTur() const { return m_fisTur; }
    bool viewOnly() const { return m_viewOnly; }
    QDateTime tarih() const { return m_tarih; }
    std::optional<qint64> sahipId() const { return m_sahipId; }
    QString sahipAdi() const { return m_sahipAdi; }
    std::optional<qint64> cariId() const { return m_cariId; }
    QString cariAdi() const { return m_cariAdi; }
    std::optional<qint64> virmanId() const { return m_virmanId; }
    QString virmanAdi() const { return m_virmanAdi; }
    int dovizTuru() const;
    // The box or bank rows, once their list answered.
    const JsonArray &sahipler() const { return m_sahipler; }
    bool sahiplerGeldi() const { return m_sahiplerGeldi; }
    QLabel *rozet() const { return m_rozetMetni; }
    // The box or bank list has answered or failed, and a new voucher's number request has ended.
    bool hazirMi() const { return m_hazir; }

    QCoro::Task<void> sahipSec(bool virmanMi);
    QCoro::Task<void> cariSec();
    QCoro::Task<void> tarihSec();

protected:
    QString validate() const override;
    void recordLoaded(const Json &kayit) override;
    void extendBody(JsonObject &body) const override;

private:
    QCoro::Task<void> sahipleriGetir();
    QCoro::Task<void> kodVer();
    QCoro::Task<void> cariGetir(qint64 id);
    QCoro::Task<void> cariAdiniGetir(qint64 id);
    QString listedekiAd(std::optional<qint64> id) const;
    void adlariBul();
    void yenile();

    const Defter m_defter;
    const qint64 m_acanCariId;
    const bool m_viewOnly;
    int m_fisTur;
    std::optional<qint64> m_sahipId;
    QString m_sahipAdi;
    std::optional<qint64> m_virmanId;
    QString m_virmanAdi;
    std::optional<qint64> m_cariId;
    QString m_cariAdi;
    QDateTime m_tarih;
    JsonArray m_sahipler;
    bool m_sahiplerGeldi = false;
    bool m_kayitGeldi = false;
    bool m_hazir = false;
    QWidget *m_rozet = nullptr;
    QLabel *m_rozetIkonu = nullptr;
    QLabel *m_rozetMetni = nullptr;
    SecimKarti *m_tarihKarti = nullptr;
    SecimKarti *m_sahipKarti = nullptr;
    SecimKarti *m_virmanKarti = nullptr;
    SecimKarti *m_cariKarti = nullptr;
};
