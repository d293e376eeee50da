#pragma once

#include "library/components/page/record.editor.h"

#include <QMap>
#include <QStringList>

#include <optional>

class ProgressRing;
class QPushButton;
class QVBoxLayout;

// The editor of one current-account card: seven tabs over one flat record of 52 text fields, four
// on/off flags and a picture, with the e-invoice taxpayer lookup. An id below 1 makes a new card.
//
//   bool kaydedildi = co_await CariEkleGuncelle::ac(id, unvan);   // full page; true after a save
class CariEkleGuncelle : public RecordEditor {
    Q_OBJECT
public:
    using OnDegerler = QMap<QString, QString>;

    CariEkleGuncelle(qint64 id, std::optional<QString> cariUnvani = std::nullopt,
        std::optional<OnDegerler> onDegerler = std::nullopt, std::optional<bool> cariEfatura = std::nullopt,
        QWidget *parent = nullptr);
    ~CariEkleGuncelle() override;

    // Opens the card as a full page over the current screen; true after a save. A null title counts
    // as none ("Cari Düzenle").
    static QCoro::Task<bool> ac(qint64 id, std::optional<QString> cariUnvani = std::nullopt,
        std::optional<OnDegerler> onDegerler = std::nullopt, std::optional<bool> cariEfatura = std::nullopt);

    // The card's 52 text keys in the order they are saved.
    static const QStringList &alanAnahtarlari();

    std::optional<QByteArray> resim() const;
    bool sorguCalisiyor() const { return m_sorguCalisiyor; }

    QCoro::Task<void> kodVer();
    QCoro::Task<void> resimSec();
    void resimSil();
    // "Otomatik Kod Al".
    QCoro::Task<void> otomatikKodAl();
    QCoro::Task<void> mukellefKontrol();
    // "Ünvanı Güncelle" of the lookup panel.
    void unvaniGuncelle();
    // A tap on an alias tile of the lookup panel.
    void aliasSec(const QString &alias, bool pk);

protected:
    QString validate() const override;
    void recordLoaded(const Json &kayit) override;
    void extendBody(JsonObject &body) const override;

private:
    QWidget *kodSatiri();
    QWidget *resimKarti();
    QWidget *sorguKarti();
    void resimYenile();
    void sorguYenile();
    void panelYenile();

    bool m_sorguCalisiyor = false;
    std::optional<Json> m_sorguCevabi;
    JsonArray m_pkEtiketleri;
    JsonArray m_gbEtiketleri;

    QWidget *m_resimKutusu = nullptr;
    QWidget *m_resimButonlari = nullptr;
    QPushButton *m_sorguButonu = nullptr;
    ProgressRing *m_sorguHalkasi = nullptr;
    QVBoxLayout *m_panelYeri = nullptr;
    QWidget *m_panel = nullptr;
};
