#pragma once

#include "library/components/page/record.editor.h"

#include <QDateTime>

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

// The form of one production order: number and date, the recipe (bringing the main product and a
// suggested quantity), the planned period and quantities, the warehouse, codes and a description.
// The state shows only while editing and travels back unchanged. Required fields that fail show
// "<label> zorunludur" under them, all at once.
class UretimEmriEkleGuncelle : public RecordEditor {
    Q_OBJECT
public:
    enum class TarihTip { tarih, baslamaTarihi, bitisTarihi };

    explicit UretimEmriEkleGuncelle(qint64 id, QWidget *parent = nullptr);

    bool guncelleme() const { return id() > 0; }
    // Takes a recipe row as the recipe picker returns it.
    void receteUygula(const Json &row);

    std::optional<QDateTime> tarihOf(TarihTip tip) const;
    std::optional<qint64> receteId() const { return m_receteId; }
    std::optional<QString> receteAdi() const { return m_receteAdi; }
    std::optional<qint64> anaUrunId() const { return m_anaUrunId; }
    std::optional<QString> urunAdi() const { return m_urunAdi; }
    std::optional<qint64> depoId() const { return m_depoId; }
    std::optional<QString> depoAdi() const { return m_depoAdi; }
    qint64 durum() const { return m_durum; }
    QLabel *durumCipi() const { return m_durumCipi; }
    // The error text under a required field ("fisNo", "recete", "planlananMiktar"); "" when none.
    QString hata(const QString &alan) const;

    QCoro::Task<void> receteSec();
    QCoro::Task<void> depoSec();
    QCoro::Task<void> tarihSec(TarihTip tip);

protected:
    void recordLoaded(const Json &record) override;
    void extendBody(JsonObject &body) const override;
    QCoro::Task<void> submit(Json body) override;

private:
    QPushButton *secimKutusu(const QString &slotName, const QString &name, QToolButton **temizle);
    QPushButton *tarihKutusu(const QString &slotName, const QString &name, TarihTip tip);
    QLabel *hataEtiketi(const QString &slotName, const QString &name);
    void goster();
    bool dogrula();

    std::optional<QDateTime> m_tarih;
    std::optional<QDateTime> m_baslama;
    std::optional<QDateTime> m_bitis;
    std::optional<qint64> m_anaUrunId;
    std::optional<QString> m_urunAdi;
    std::optional<qint64> m_receteId;
    std::optional<QString> m_receteAdi;
    std::optional<qint64> m_depoId;
    std::optional<QString> m_depoAdi;
    qint64 m_durum = 0;

    QLabel *m_durumCipi = nullptr;
    QPushButton *m_tarihKutusu = nullptr;
    QPushButton *m_baslamaKutusu = nullptr;
    QPushButton *m_bitisKutusu = nullptr;
    QPushButton *m_recete = nullptr;
    QToolButton *m_receteTemizle = nullptr;
    QPushButton *m_anaUrun = nullptr;
    QPushButton *m_depo = nullptr;
    QToolButton *m_depoTemizle = nullptr;
    QLabel *m_fisNoHata = nullptr;
    QLabel *m_receteHata = nullptr;
    QLabel *m_miktarHata = nullptr;
};
