#pragma once

// The retail end-of-day report: the service's figures for a range of days and one warehouse or all
// (sales, returns, net, cash, card, on account and the products sold), stepped day by day, picked
// from presets or a calendar, exported as a spreadsheet or printed as a PDF the service makes.

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"

#include <QDateTime>

#include <optional>

#include <qcoro/qcorotask.h>

class CrossFadeStack;
class QLabel;
class QToolButton;
class QVBoxLayout;

class GunSonuRaporuDialog : public PageScaffold {
    Q_OBJECT
public:
    explicit GunSonuRaporuDialog(QWidget *parent = nullptr);

    // The figures of the last answer.
    struct Rapor {
        double toplamSatis = 0, iade = 0, netSatis = 0, nakit = 0, nakitOdeme = 0, krediKarti = 0,
               krediKartiOdeme = 0, veresiye = 0;
        JsonArray urunler;
        QString depoAdi;
        static Rapor oku(const Json &resultObject);
    };

    QDateTime tarihBaslangic() const { return m_tarihBaslangic; }
    QDateTime tarihBitis() const { return m_tarihBitis; }
    qint64 depoId() const { return m_depoId; }
    QString depoAdi() const { return m_depoAdi; }
    bool yukleniyor() const { return m_yukleniyor; }
    const Rapor &rapor() const { return m_rapor; }
    bool veriYok() const;
    bool tekGun() const;
    bool bugunMu() const;
    QString tarihEtiket() const;

    QCoro::Task<void> getir();
    void araligiKaydir(int gun);
    void araligiAyarla(const QDateTime &baslangic, const QDateTime &bitis);
    QCoro::Task<void> tarihSec();
    QCoro::Task<void> depoSec();
    void tumDepolar();
    QCoro::Task<void> excelOlustur();
    QCoro::Task<void> pdfOlustur();
    // The report's page for the PDF: values escaped, the stylesheet from the settings.
    QString raporHtml() const;
    // The spreadsheet's cells (texts) in rows, columns 1 to 4.
    QList<QStringList> excelSatirlari() const;
    // The body: spinner, no data or the figures, changed with a cross-fade.
    const CrossFadeStack *govde() const { return m_govde; }

    // The range sheet's presets ("Bugün", "Dün", "Bu Hafta", "Bu Ay") at this moment.
    static std::pair<QDateTime, QDateTime> hazirAralik(const QString &ad, const QDateTime &simdi);

private:
    void ciz();

    QDateTime m_tarihBaslangic;
    QDateTime m_tarihBitis;
    qint64 m_depoId = -1;
    QString m_depoAdi;
    bool m_yukleniyor = true;
    Rapor m_rapor;
    int m_istek = 0; // of two fetches, only the newer answer is shown
    int m_bekleyen = 0;

    QToolButton *m_pdf = nullptr;
    QToolButton *m_excel = nullptr;
    QToolButton *m_sag = nullptr;
    QLabel *m_etiket = nullptr;
    QToolButton *m_depo = nullptr;
    CrossFadeStack *m_govde = nullptr;
    QWidget *m_icerik = nullptr;
    QVBoxLayout *m_icerikDuzeni = nullptr;
};
