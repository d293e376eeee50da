/*
 * Fetches one invoice as Base64 text, decodes it to PDF bytes and hands them to a PdfView, with
 * zoom, print and save on the bar. pdfGetir() sets m_yukleniyor, m_hata and m_pdf, and ciz() turns
 * those three into the visible page of m_govde and the state of the buttons, so a change to them
 * has to be followed by ciz(). The viewer answers through loaded and failed, and the latter turns
 * a decoded PDF into an error. The first load starts when the page is first shown.
 */
#include "pages/e-fatura/back/efatura.goruntu.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/durum.paneli.h"
#include "library/components/tema.etiketi.h"
#include "platform/downloads.h"
#include "platform/pdf.view.h"
#include "platform/printing.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The order must match the addWidget() calls on m_govde in the constructor, because ciz() picks a
// page by this index.
enum GoruntuSayfasi { yukleniyorSayfasi, hataSayfasi, pdfSayfasi, bosSayfa };

constexpr double kEnAz = 0.5;
constexpr double kEnCok = 3.0;

} // namespace

EFaturaGoruntu::EFaturaGoruntu(std::optional<QString> documentId, std::optional<QString> yon,
    Openers::PdfYukleyici pdfYukleyici, QString baslik, std::optional<QString> altBaslik, QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::surface, .title = baslik, .titleAlign = ScaffoldBar::TitleAlign::start },
                       .scroll = false, .margins = {} },
          parent)
    , m_documentId(std::move(documentId))
    , m_yon(std::move(yon))
    , m_yukleyici(std::move(pdfYukleyici))
    , m_altBaslik(std::move(altBaslik))
{
    setObjectName(u"EFaturaGoruntu"_s);
    // The qualified name calls the method; a plain altBaslik would be the constructor's parameter,
    // which has already been moved from.
    addBarWidget(temaEtiketi(EFaturaGoruntu::altBaslik(), Theme::Type::caption, Theme::Role::muted, u"altBaslik"_s));

    m_eylemler = new QWidget;
    auto *eylemler = new QHBoxLayout(m_eylemler);
    eylemler->setContentsMargins(0, 0, 0, 0);
    eylemler->setSpacing(2);
    m_zoomEtiketi = cubukDugmesi(u"zoomEtiketi"_s, {}, {}, [this] { zoomReset(); });
    m_uzaklastir = cubukDugmesi(u"uzaklastir"_s, u"zoom_out"_s, u"Uzaklaştır"_s, [this] { zoomOut(); });
    m_yakinlastir = cubukDugmesi(u"yakinlastir"_s, u"zoom_in"_s, u"Yakınlaştır"_s, [this] { zoomIn(); });
    auto *yazdirDugmesi = cubukDugmesi(u"yazdir"_s, u"print"_s, u"Yazdır"_s, {});
    connect(yazdirDugmesi, &QToolButton::clicked, this, [this] { yazdir(); });
    cubukDugmesi(u"kaydet"_s, u"download"_s, u"PDF Kaydet"_s, [this] { kaydet(); });
    auto *yenile = cubukDugmesi(u"yenile"_s, u"refresh"_s, u"Yenile"_s, {});
    connect(yenile, &QToolButton::clicked, this, [this] { pdfGetir(); });
    // cubukDugmesi() only parents the buttons to m_eylemler; here they enter the layout in the
    // order they were made, so the zoom label comes first and refresh last.
    for (auto *b : m_eylemler->findChildren<QToolButton *>())
        eylemler->addWidget(b);
    addBarWidget(m_eylemler);

    m_govde = new QStackedWidget;
    m_govde->addWidget(yuklemePaneli(u"Fatura yükleniyor..."_s));
    m_govde->addWidget(hataPaneli(m_hataEtiketi, [this] { pdfGetir(); }));
    // Shown.
    m_goruntu = new PdfView;
    // Dropping m_pdf as well makes ciz() hide the actions, so bytes the viewer refused can't be
    // printed or saved.
    connect(m_goruntu, &PdfView::failed, this, [this](const QString &neden) {
        m_hata = u"PDF açılamadı: "_s + neden;
        m_pdf.reset();
        ciz();
    });
    connect(m_goruntu, &PdfView::loaded, this, [this] {
        m_zoom = m_goruntu->zoom();
        ciz();
    });
    m_govde->addWidget(m_goruntu);
    m_govde->addWidget(new QWidget);
    column()->addWidget(m_govde, 1);
    ciz();
}

QString EFaturaGoruntu::altBaslik() const
{
    if (m_altBaslik)
        return *m_altBaslik;
    // A direction other than "Inbox" reads as sent, and so does a missing one.
    return m_yon == u"Inbox"_s ? u"Gelen Kutusu"_s : u"Gönderilen"_s;
}

QToolButton *EFaturaGoruntu::cubukDugmesi(const QString &name, const QString &icon, const QString &tip,
    std::function<void()> onClick)
{
    auto *b = new QToolButton(m_eylemler);
    b->setObjectName(name);
    b->setAutoRaise(true);
    if (!icon.isEmpty())
        b->setIcon(Theme::icon(icon, Theme::Role::text, 22));
    b->setToolTip(tip);
    if (onClick)
        connect(b, &QToolButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
    return b;
}

void EFaturaGoruntu::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    // A show event also comes when a hidden page is shown again; the flag keeps that from fetching
    // the invoice anew.
    if (!m_basladi) {
        m_basladi = true;
        pdfGetir();
    }
}

void EFaturaGoruntu::ciz()
{
    const bool gosteriliyor = !m_yukleniyor && m_pdf.has_value();
    m_eylemler->setVisible(gosteriliyor);
    m_zoomEtiketi->setText(u"%"_s + QString::number(static_cast<int>(m_zoom * 100)));
    m_uzaklastir->setEnabled(m_zoom > kEnAz);
    m_yakinlastir->setEnabled(m_zoom < kEnCok);
    if (m_yukleniyor) {
        m_govde->setCurrentIndex(yukleniyorSayfasi);
    } else if (m_hata) {
        qDebug().noquote() << u"PDF yükleme hatası: "_s + *m_hata;
        m_hataEtiketi->setText(*m_hata);
        m_govde->setCurrentIndex(hataSayfasi);
    } else if (m_pdf) {
        m_govde->setCurrentIndex(pdfSayfasi);
    } else {
        m_govde->setCurrentIndex(bosSayfa);
    }
}

QCoro::Task<void> EFaturaGoruntu::pdfGetir()
{
    // The page can be closed during either co_await, so self is tested before a member is touched
    // again.
    QPointer<EFaturaGoruntu> self(this);
    m_yukleniyor = true;
    m_hata.reset();
    m_pdf.reset();
    m_goruntu->setZoom(1.0);
    m_zoom = 1.0;
    ciz();

    std::optional<QString> metin;
    std::optional<QString> hata;
    if (m_yukleyici) {
        const Openers::PdfYukleme y = co_await m_yukleyici();
        if (!self)
            co_return;
        metin = y.base64;
        hata = y.hata;
    } else {
        metin = co_await m_eFatura.pdfGetir(m_documentId.value_or(QString()), m_yon.value_or(QString()));
        if (!self)
            co_return;
    }
    m_yukleniyor = false;
    // The loader's error counts even if text came with it; a missing or an empty text is an error
    // of its own.
    if (hata) {
        m_hata = u"Hata: "_s + *hata;
    } else if (!metin || metin->isEmpty()) {
        m_hata = u"Fatura görüntüsü alınamadı."_s;
    } else {
        // With the abort flag one invalid character, a line break included, fails the whole decode
        // instead of being skipped, so such a text ends on the error page.
        const auto cozulen = QByteArray::fromBase64Encoding(metin->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!cozulen)
            m_hata = u"Hata: FormatException: Geçersiz Base64 metni."_s;
        else
            m_pdf = *cozulen;
    }
    ciz();
    if (m_pdf)
        m_goruntu->load(*m_pdf); // shown, or failed with the viewer's reason
    Q_EMIT yuklemeBitti();
}

// m_zoom takes what the viewer reports, not what was asked for. With this as context the timer's
// call is dropped if the page is destroyed first.
void EFaturaGoruntu::zoomOku()
{
    // Read back once the current event is handled, while the screen is still open.
    QTimer::singleShot(0, this, [this] {
        m_zoom = m_goruntu->zoom();
        ciz();
    });
}

void EFaturaGoruntu::zoomIn()
{
    // Steps from the viewer's own zoom, which need not be a multiple of 0.25: from 2.9 the sum
    // 3.15 is clamped to 3.0.
    m_goruntu->setZoom(std::clamp(m_goruntu->zoom() + 0.25, kEnAz, kEnCok));
    zoomOku();
}

void EFaturaGoruntu::zoomOut()
{
    m_goruntu->setZoom(std::clamp(m_goruntu->zoom() - 0.25, kEnAz, kEnCok));
    zoomOku();
}

void EFaturaGoruntu::zoomReset()
{
    m_goruntu->setZoom(1.0);
    m_zoom = 1.0;
    ciz();
}

QCoro::Task<void> EFaturaGoruntu::yazdir()
{
    if (!m_pdf)
        co_return;
    co_await platform::printing().printPdf(*m_pdf, u"Fatura"_s);
}

QString EFaturaGoruntu::dosyaAdi() const
{
    return u"fatura_"_s + (m_documentId ? platform::safeFileName(*m_documentId) : u"onizleme"_s) + u".pdf"_s;
}

void EFaturaGoruntu::kaydet()
{
    if (!m_pdf)
        return;
    const QString klasor = platform::downloadsFolder().path();
    const QString yol = QDir(klasor).filePath(dosyaAdi());
    QFile dosya(yol);
    QString hata;
    // The empty test comes first because QDir of an empty path means the working directory, which
    // would pass exists(). A short write counts as a failure, and Truncate replaces an earlier
    // save of the same name.
    if (klasor.isEmpty() || !QDir(klasor).exists())
        hata = u"Klasör bulunamadı: "_s + (klasor.isEmpty() ? u"İndirilenler"_s : klasor);
    else if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate) || dosya.write(*m_pdf) != m_pdf->size())
        hata = dosya.errorString();
    if (hata.isEmpty())
        NuvDialogs::showSnackBar(QString(), u"PDF kaydedildi: "_s + QDir::toNativeSeparators(yol));
    else
        NuvDialogs::showSnackBar(QString(), u"Kaydetme hatası: "_s + hata);
}
