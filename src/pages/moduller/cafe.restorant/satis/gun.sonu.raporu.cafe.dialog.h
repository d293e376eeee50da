#pragma once

// The restaurant's end-of-day report: the service's figures for a range of days, a warehouse (or all)
// and a user (or all), shown as a receipt; printed on the bill printer, written as a workbook, or made
// a PDF by the service for the print dialog. Of two loads only the newer answer is shown, so the
// figures always belong to the filters shown.

#include "library/classes/esc.pos.h"
#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"

#include <QDateTime>
#include <QIcon>

#include <array>
#include <memory>

#include <qcoro/qcorotask.h>

class CafeFisGorunumu;
class CafeYaziciServisi;
class ProgressRing;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

class GunSonuRaporuCafeDialog : public PageScaffold {
    Q_OBJECT
public:
    explicit GunSonuRaporuCafeDialog(QWidget *parent = nullptr);
    ~GunSonuRaporuCafeDialog() override;

    // The five breakdowns, always in this order.
    struct Bolum {
        QString ekran, yazici, tablo;
        std::string_view liste, ad, sayi;
        QString sayiBasligi;
    };
    static const std::array<Bolum, 5> &bolumler();

    struct Rapor {
        double toplamSatis = 0, nakit = 0, nakitOdeme = 0, krediKarti = 0, krediKartiOdeme = 0, veresiye = 0;
        JsonArray urunler;
        std::array<JsonArray, 5> bolumler;
    };

    QDateTime baslangic() const { return m_baslangic; }
    QDateTime bitis() const { return m_bitis; }
    qint64 depoId() const { return m_depoId; }
    QString depoAdi() const { return m_depoAdi; }
    qint64 personelId() const { return m_personelId; }
    QString personelAdi() const { return m_personelAdi; }
    bool yukleniyor() const { return m_yukleniyor; }
    bool yazdiriliyor() const { return m_yazdiriliyor; }
    const Rapor &rapor() const { return m_rapor; }
    // Answers of the report call so far, the dropped older ones included.
    int cevapSayisi() const { return m_cevaplar; }

    // "Bugün", one day, or the two joined by an en dash.
    QString tarihEtiket() const;
    // One day, or the two joined by a hyphen.
    QString donemMetni() const;
    static QString miktarStr(double value);
    static QString htmlKacis(const QString &text);
    // The receipt view's lines as shown (a two-column row as left and right joined by " | ").
    QStringList fisSatirlari() const;

    QCoro::Task<void> getir();
    void araligiAyarla(const QDateTime &baslangic, const QDateTime &bitis);
    void depoAyarla(qint64 id, const QString &ad);
    void personelAyarla(qint64 id, const QString &ad);
    QCoro::Task<void> tarihSec();
    QCoro::Task<void> depoSec();
    QCoro::Task<void> personelSec();
    void tumDepolar();
    void tumKullanicilar();

    QCoro::Task<void> yazdir();
    QCoro::Task<void> excelOlustur();
    QCoro::Task<void> pdfOlustur();
    EscPos yaziciFisi() const;
    QList<QStringList> excelSatirlari() const;
    QString raporHtml() const;

private:
    void ciz();
    void fisCiz();

    QDateTime m_baslangic;
    QDateTime m_bitis;
    qint64 m_depoId;
    QString m_depoAdi;
    qint64 m_personelId = -1;
    QString m_personelAdi;
    bool m_yukleniyor = true;
    bool m_yazdiriliyor = false;
    Rapor m_rapor;
    int m_istek = 0; // the newest load; an older answer is dropped
    int m_cevaplar = 0;
    std::shared_ptr<CafeYaziciServisi> m_yaziciServisi;

    QToolButton *m_pdf = nullptr;
    QToolButton *m_excel = nullptr;
    QToolButton *m_yazdir = nullptr;
    ProgressRing *m_yazdirHalka = nullptr;
    QIcon m_yazdirIkonu;
    QIcon m_bosIkon;
    QToolButton *m_tarihCipi = nullptr;
    QToolButton *m_depoCipi = nullptr;
    QToolButton *m_depoTemizle = nullptr;
    QToolButton *m_kullaniciCipi = nullptr;
    QToolButton *m_kullaniciTemizle = nullptr;
    QStackedWidget *m_govde = nullptr;
    CafeFisGorunumu *m_fis = nullptr;
};
