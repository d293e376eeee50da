#pragma once

#include "library/components/page/record.editor.h"

#include <optional>

class StokResmi;

// The stock card editor: three tabs ("Temel", "Barkodlar", "Resim & Diğer") and "Kaydet". An id below
// 1 is a new card (a proposed code, the first unit, the name and VAT rate given); otherwise the card
// is loaded, and a card that has movements ("degistirilebilir" false or missing) keeps its unit and
// tracking kind. Closes with true after a save the service accepted.
class StokEkleGuncelle : public RecordEditor {
    Q_OBJECT
public:
    explicit StokEkleGuncelle(qint64 id, std::optional<QString> baslik = std::nullopt,
        std::optional<QString> urunAdi = std::nullopt, std::optional<double> kdvOrani = std::nullopt, QWidget *parent = nullptr);

    bool degistirilebilir() const { return m_degistirilebilir; }
    std::optional<qint64> birimId() const { return m_birimId; }
    const JsonArray &birimler() const { return m_birimler; }
    StokResmi *resimKutusu() const { return m_resim; }

    // "Otomatik Kod Al": the code field's text as prefix, the field emptied, the service's code put in.
    QCoro::Task<void> otomatikKodAl();

protected:
    QString validate() const override;
    void recordLoaded(const Json &record) override;
    void extendBody(JsonObject &body) const override;
    QCoro::Task<void> submit(Json body) override;
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> birimleriGetir();
    QCoro::Task<void> kodVer(bool bosalt);
    void birimleriGoster();
    void kilitleriUygula();

    bool m_basladi = false;
    bool m_degistirilebilir = true;
    std::optional<qint64> m_birimId;
    JsonArray m_birimler;
    bool m_kayitliResim = false; // a stored picture is shown
    StokResmi *m_resim = nullptr;
};
