#pragma once

// One e-invoice as a PDF: the integrator's rendering fetched by its ETTN and direction, or the
// preview a loader supplies. Zoom, print, save into the downloads folder, reload. Shown in a long
// modal page; it answers nothing.
//
//   co_await NuvDialogs::showPageInModal(new EFaturaGoruntu(ettn, u"Inbox"_s, {}, u"Fatura Görüntüsü"_s), ModalSizeType::long_);

#include "library/components/page/page.scaffold.h"
#include "library/services/efatura.back.h"
#include "library/services/openers.h"

#include <QByteArray>
#include <QPointer>

#include <optional>

class PdfView;
class QLabel;
class QStackedWidget;
class QToolButton;

class EFaturaGoruntu : public PageScaffold {
    Q_OBJECT
public:
    EFaturaGoruntu(std::optional<QString> documentId, std::optional<QString> yon, Openers::PdfYukleyici pdfYukleyici,
        QString baslik, std::optional<QString> altBaslik = std::nullopt, QWidget *parent = nullptr);

    std::optional<QString> documentId() const { return m_documentId; }
    std::optional<QString> yon() const { return m_yon; }
    bool yukleniyor() const { return m_yukleniyor; }
    std::optional<QString> hataMetni() const { return m_hata; }
    const std::optional<QByteArray> &pdf() const { return m_pdf; }
    double zoom() const { return m_zoom; }
    QString altBaslik() const;
    PdfView *goruntuleyici() const { return m_goruntu; }

    QCoro::Task<void> pdfGetir();
    void zoomIn();
    void zoomOut();
    void zoomReset();
    QCoro::Task<void> yazdir();
    void kaydet();
    // The saved file's name ("fatura_" + the ETTN made safe, or "onizleme", + ".pdf").
    QString dosyaAdi() const;

Q_SIGNALS:
    // A load ended (shown, failed).
    void yuklemeBitti();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ciz();
    void zoomOku();
    QToolButton *cubukDugmesi(const QString &name, const QString &icon, const QString &tip, std::function<void()> onClick);

    std::optional<QString> m_documentId;
    std::optional<QString> m_yon;
    Openers::PdfYukleyici m_yukleyici;
    std::optional<QString> m_altBaslik;
    EFaturaBack m_eFatura;

    std::optional<QByteArray> m_pdf;
    bool m_yukleniyor = true;
    std::optional<QString> m_hata;
    double m_zoom = 1.0;
    bool m_basladi = false;

    QStackedWidget *m_govde = nullptr;
    PdfView *m_goruntu = nullptr;
    QLabel *m_hataEtiketi = nullptr;
    QWidget *m_eylemler = nullptr;
    QToolButton *m_zoomEtiketi = nullptr;
    QToolButton *m_uzaklastir = nullptr;
    QToolButton *m_yakinlastir = nullptr;
};
