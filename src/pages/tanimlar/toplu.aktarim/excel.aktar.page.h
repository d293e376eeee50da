#pragma once

// ExcelAktarPage: bulk import of one kind (accounts, stock cards, prices, account movements) from
// an .xlsx workbook. The user downloads the kind's template, picks the filled file, sees a preview
// of the rows and starts the transfer; the rows are converted to the service's records and posted
// 500 at a time to the kind's import path, and the summed counts and error texts are shown. The
// work on the cells (reading, the preview's rows, the records of each batch) runs on worker threads.

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"
#include "pages/tanimlar/toplu.aktarim/excel.sablon.h"

#include <QPointer>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class PwAdvancedTable;
class ProgressRing;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The summed answer of a transfer.
struct ExcelAktarimSonucu {
    ExcelAktarimSonucu() = default;
    qint64 basariliSayisi = 0;
    qint64 hataliSayisi = 0;
    QStringList hatalar;
};

class ExcelAktarPage : public PageScaffold {
    Q_OBJECT
public:
    static constexpr int partiBoyutu = 500;
    static constexpr int onizlemeSatiri = 100;

    explicit ExcelAktarPage(ExcelAktarTipi tip, QWidget *parent = nullptr);
    ~ExcelAktarPage() override;

    ExcelAktarTipi tip() const { return m_tip; }

    // --- the flows (the buttons run them) ---
    QCoro::Task<void> dosyaSec();
    QCoro::Task<void> aktar();
    QCoro::Task<void> sablonIndir();
    void temizle();

    // --- converters: one record per row, in row order (rows bas to son - 1; to the last when son < 0) ---
    static JsonArray satirlariDonustur(ExcelAktarTipi tip, const ExcelSatirlar &satirlar, int bas = 0, int son = -1);
    static JsonObject cariDonustur(const ExcelSatirlar &satirlar, int satir);
    static JsonObject stokDonustur(const ExcelSatirlar &satirlar, int satir);
    static JsonObject fiyatDonustur(const ExcelSatirlar &satirlar, int satir);
    static JsonObject cariHesapHareketiDonustur(const ExcelSatirlar &satirlar, int satir);
    // The value rules: text, whole number, decimal; null when they give nothing.
    static Json str(const ExcelSatirlar &satirlar, int satir, const QString &kolon);
    static Json int_(const ExcelSatirlar &satirlar, int satir, const QString &kolon); // "int" is a keyword
    static Json dbl(const ExcelSatirlar &satirlar, int satir, const QString &kolon);

    // --- state ---
    const ExcelSatirlar &satirlar() const;
    const std::optional<QString> &dosyaAdi() const { return m_dosyaAdi; }
    bool okunuyor() const { return m_okunuyor; }
    bool aktariliyor() const { return m_aktariliyor; }
    const std::optional<ExcelAktarimSonucu> &sonuc() const { return m_sonuc; }
    int islenenSatir() const { return m_islenenSatir; }
    int aktarimSatiri() const { return m_aktarimSatiri; }
    double ilerleme() const;
    int yuzde() const;

    // --- parts (tests read and press them) ---
    QPushButton *dosyaButonu() const { return m_dosyaButonu; }
    QToolButton *temizleButonu() const { return m_temizleButonu; }
    QToolButton *sablonButonu() const { return m_sablonButonu; }
    QPushButton *aktarButonu() const { return m_aktarButonu; }
    PwAdvancedTable *onizlemeTablosu() const { return m_tablo; }
    QWidget *ilerlemeKarti() const { return m_ilerlemeKarti; }
    QWidget *sonucKarti() const { return m_sonucKarti; }
    QWidget *bosEkran() const { return m_bosEkran; }
    QWidget *onizleme() const { return m_onizleme; }
    QLabel *bilgiSatiri() const { return m_bilgi; }
    QLabel *ilerlemeMetni() const { return m_ilerlemeMetni; }
    QLabel *aktarMetni() const { return m_aktarMetni; }

Q_SIGNALS:
    // After every redraw (tests follow the progress through it).
    void cizildi();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void sablonButonuKur();
    QWidget *ustPanel();
    QWidget *ilerlemeKartiOlustur();
    QWidget *bosEkranOlustur();
    void ciz();
    void sonucuCiz();
    void onizlemeyiKur(const QStringList &kolonlar, JsonArray rows);
    void aktarButonunuYerlestir();
    void snackBar(const QString &title, const QString &message, const QColor &color);

    ExcelAktarTipi m_tip;

    // state (the rows are shared with the worker that converts a transfer's batches)
    std::shared_ptr<const ExcelSatirlar> m_satirlar;
    std::optional<QString> m_dosyaAdi;
    bool m_okunuyor = false;
    bool m_aktariliyor = false;
    bool m_onaySoruluyor = false;
    std::optional<ExcelAktarimSonucu> m_sonuc;
    int m_islenenSatir = 0;
    int m_aktarimSatiri = 0;

    // parts
    QToolButton *m_sablonButonu = nullptr;
    QPushButton *m_dosyaButonu = nullptr;
    QLabel *m_dosyaIkonu = nullptr;
    ProgressRing *m_dosyaHalkasi = nullptr;
    QLabel *m_dosyaMetni = nullptr;
    QToolButton *m_temizleButonu = nullptr;
    QLabel *m_bilgi = nullptr;
    QWidget *m_ilerlemeKarti = nullptr;
    QLabel *m_yuzdeMetni = nullptr;
    QLabel *m_ilerlemeMetni = nullptr;
    QProgressBar *m_ilerlemeCubugu = nullptr;
    QWidget *m_sonucKarti = nullptr;
    QStackedWidget *m_icerik = nullptr;
    QWidget *m_bosEkran = nullptr;
    QWidget *m_onizleme = nullptr;
    QVBoxLayout *m_onizlemeDuzeni = nullptr;
    QLabel *m_onizlemeBaslik = nullptr;
    QLabel *m_kolonSayisi = nullptr;
    PwAdvancedTable *m_tablo = nullptr;
    QPushButton *m_aktarButonu = nullptr;
    ProgressRing *m_aktarHalkasi = nullptr;
    QLabel *m_aktarIkonu = nullptr;
    QLabel *m_aktarMetni = nullptr;
};
