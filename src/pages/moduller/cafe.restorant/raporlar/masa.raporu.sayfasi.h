#pragma once

// The restaurant's sales per table: one ranked card per table, sorted by amount, orders or name and
// filtered by area on the page (no new request). Of two loads the older answer is dropped.

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"
#include "pages/moduller/cafe.restorant/raporlar/cafe.rapor.cercevesi.h"

#include <QHash>
#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

class CafeSecimDugmesi;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;

class MasaRaporuSayfasi : public PageScaffold {
    Q_OBJECT
public:
    explicit MasaRaporuSayfasi(QWidget *parent = nullptr);
    ~MasaRaporuSayfasi() override;

    // --- what the page computes from the last answer ---
    // A row's number (missing: 0) and area name ("Bölgesiz" when blank or missing).
    static double sayi(const Json &row, std::string_view key);
    static QString bolgeAdi(const Json &row);
    // The answer's areas, each once, by character code.
    QStringList bolgeler() const;
    // The rank of every table by amount (1 is the highest), by its index in the answer.
    QList<int> siralar() const;
    // The indices of the tables shown, in the chosen order.
    QList<int> gorunenler() const;
    static Theme::Role siraRengi(int sira);

    bool yukleniyor() const { return m_yukleniyor; }
    const JsonArray &masalar() const { return m_masalar; }
    double toplam() const { return m_toplam; }
    int siralama() const { return m_siralama; }
    std::optional<QString> bolge() const { return m_bolge; }
    int cevapSayisi() const { return m_cevaplar; }
    CafeRaporFiltreBar *filtreBar() const { return m_filtreBar; }
    CafeRaporOzetCubugu *ozet() const { return m_ozet; }
    QWidget *kontroller() const { return m_kontroller; }
    QWidget *bolgeSatiri() const { return m_bolgeSatiri; }
    QLabel *bosMetin() const { return m_bos; }
    // The cards shown, in order.
    QList<QWidget *> kartlar() const;
    // The number of card columns at a width of the grid.
    static int sutunSayisi(int genislik);

    void setSiralama(int mod);
    void setBolge(std::optional<QString> bolge);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> getir();
    void filtreDegisti(const CafeRaporFiltreDegerleri &degerler);
    void ciz();
    void kartlariKur();
    void kartlariYerlestir();
    void cipleriGuncelle();
    QWidget *kart(const Json &row, int sira);

    std::optional<CafeRaporFiltreDegerleri> m_filtre;
    bool m_yukleniyor = true;
    JsonArray m_masalar;
    double m_toplam = 0;
    int m_siralama = 0;
    std::optional<QString> m_bolge;
    int m_istek = 0; // the newest load; an older answer is dropped
    int m_cevaplar = 0;

    CafeRaporFiltreBar *m_filtreBar = nullptr;
    CafeRaporOzetCubugu *m_ozet = nullptr;
    QWidget *m_kontroller = nullptr;
    QList<CafeSecimDugmesi *> m_siraCipleri;
    QWidget *m_bolgeSatiri = nullptr;
    QHBoxLayout *m_bolgeCipleri = nullptr;
    QList<CafeSecimDugmesi *> m_bolgeCipListesi; // "Tümü" first
    QStackedWidget *m_govde = nullptr;
    QLabel *m_bos = nullptr;
    QScrollArea *m_kaydirma = nullptr;
    QWidget *m_izgara = nullptr;
    QList<QWidget *> m_kartlar; // by the table's index in the answer
};
