#pragma once

// The restaurant's three grid reports (by category, by product, the order movements): one page made
// for a kind. Each loads when its filter bar reports (first after its first frame, then on every
// change); of two loads the older answer is dropped, so the rows and totals belong to the filters shown.

#include "library/components/page/list.page.h"
#include "pages/moduller/cafe.restorant/raporlar/cafe.rapor.cercevesi.h"

#include <optional>

class QLabel;

enum class CafeSatisRaporTuru { kategori, urunSatisAnalizi, siparisHareketleri };

class CafeSatisRaporu : public ListPage {
    Q_OBJECT
public:
    explicit CafeSatisRaporu(CafeSatisRaporTuru tur, QWidget *parent = nullptr);

    CafeSatisRaporTuru tur() const { return m_tur; }
    CafeRaporFiltreBar *filtreBar() const { return m_filtreBar; }
    CafeRaporOzetCubugu *ozet() const { return m_ozet; }
    CafeRaporBaslikCubugu *baslikCubugu() const { return m_baslik; }
    const std::optional<CafeRaporFiltreDegerleri> &filtre() const { return m_filtre; }
    double toplamTutar() const { return m_toplamTutar; }
    double adetSayisi() const { return m_adetSayisi; }
    // The grey text that stands in for the grid while there are no rows.
    QLabel *bosMetin() const { return m_bos; }
    // The share cell's text: "%" and the number with one decimal after a point.
    static QString payMetni(const Json &row);

protected:
    std::optional<JsonArray> rowsOf(Json &answer) override;
    void rowsLoaded() override;

private:
    void filtreDegisti(const CafeRaporFiltreDegerleri &degerler);
    void ozetiYaz();

    CafeSatisRaporTuru m_tur;
    std::optional<CafeRaporFiltreDegerleri> m_filtre;
    double m_toplamTutar = 0;
    double m_adetSayisi = 0; // a count cut toward zero
    CafeRaporBaslikCubugu *m_baslik = nullptr;
    CafeRaporFiltreBar *m_filtreBar = nullptr;
    CafeRaporOzetCubugu *m_ozet = nullptr;
    QLabel *m_bos = nullptr;
};
