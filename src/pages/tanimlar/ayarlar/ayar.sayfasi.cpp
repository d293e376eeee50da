/*
 * Builds a two-page stack with a save button floating over it, and runs the load and the save as
 * coroutines. A load hands the first row of the answer to the derived page through kayitAl(), and
 * a save sends what that page returns from kayitGovdesi(). The constructor requests nothing, so
 * the spinner stays until alanlariDoldur() has run. Three flags (loading, loaded, saving) decide
 * whether a save may start, and a change to one has to be followed by kaydetDurumu() for the
 * button to agree.
 */
#include "pages/tanimlar/ayarlar/ayar.sayfasi.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/pim.http.h"
#include "library/components/progress.ring.h"
#include "pages/tanimlar/yuzen.buton.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

AyarSayfasi::AyarSayfasi(const QString &iceriAdi, int ustBosluk, QString kaydedildi, QWidget *parent)
    : QWidget(parent)
    , m_kaydedildi(std::move(kaydedildi))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF5, 0xF6, 0xFA));
    setPalette(pal);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_gorunum = new QStackedWidget;
    outer->addWidget(m_gorunum);

    // 0: the spinner while loading.
    auto *bekle = new QWidget;
    auto *bl = new QVBoxLayout(bekle);
    auto *ring = new ProgressRing(QColor(0x15, 0x65, 0xC0), 36);
    ring->setObjectName(u"yukleniyor"_s);
    bl->addStretch(1);
    bl->addWidget(ring, 0, Qt::AlignCenter);
    bl->addStretch(1);
    m_gorunum->addWidget(bekle);

    // 1: the page's column.
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Viewport and column widget are transparent so that the page colour set above shows behind
    // the cards.
    scroll->setStyleSheet(u"QScrollArea{background:transparent;border:none;}"
                          "QWidget#qt_scrollarea_viewport{background:transparent;}"
                          "QWidget#%1{background:transparent;}"_s.arg(iceriAdi));
    auto *inner = new QWidget;
    inner->setObjectName(iceriAdi);
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(16, ustBosluk, 16, 96);
    auto *host = new QWidget;
    host->setMaximumWidth(760);
    m_sutun = new QVBoxLayout(host);
    m_sutun->setContentsMargins(0, 0, 0, 0);
    m_sutun->setSpacing(10);
    // The column takes nearly the whole width until it reaches its 760 maximum, then the side
    // stretches share the rest: a viewport 1032 wide leaves 1000 inside the margins, so 120 stay
    // free on each side.
    row->addStretch(1);
    row->addWidget(host, 100);
    row->addStretch(1);
    scroll->setWidget(inner);
    m_gorunum->addWidget(scroll);

    // A child of the page outside its layout, so it lies over the stack instead of taking room in
    // it.
    m_kaydet = new YuzenButon(u"save"_s, u"Kaydet"_s, this);
    m_kaydet->setObjectName(u"kaydetButonu"_s);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
}

void AyarSayfasi::setYukleniyor(bool on)
{
    m_yukleniyor = on;
    m_gorunum->setCurrentIndex(on ? 0 : 1);
    m_kaydet->raise();
    kaydetDurumu();
}

void AyarSayfasi::kaydetDurumu()
{
    m_kaydet->setEnabled(m_kayitYuklendi && !m_yukleniyor && !m_kaydediliyor);
}

QCoro::Task<void> AyarSayfasi::alanlariDoldur()
{
    // The page can be destroyed while the request is pending; the pointer is then null and no
    // member may be touched.
    QPointer<AyarSayfasi> self(this);
    setYukleniyor(true);
    HttpArgs args;
    args.showLoading = false;
    const Json answer = co_await PimHttp::instance().httpRequest(u"/Tanimlar/AyarlarListele"_s, args);
    if (!self)
        co_return;
    const Json *ro = json::member(answer, "resultObject");
    if (ro && ro->is_array() && !ro->as_array().empty() && ro->as_array().front().is_object()) {
        kayitAl(ro->as_array().front());
        m_kayitYuklendi = true;
    }
    setYukleniyor(false);
}

QCoro::Task<void> AyarSayfasi::kaydet()
{
    // Never before the record has loaded: an empty page would go over the stored one.
    if (!m_kayitYuklendi || m_yukleniyor || m_kaydediliyor)
        co_return;
    QPointer<AyarSayfasi> self(this);
    m_kaydediliyor = true;
    kaydetDurumu();
    // A value that has no JSON text (a real that is no number) stops the save, with the reason.
    Json body;
    // The failure is only noted in the handler, because C++ allows no co_await inside a catch
    // block and the alert has to be awaited.
    bool yazilamadi = false;
    try {
        body = kayitGovdesi();
    } catch (const json::WriteError &) {
        yazilamadi = true;
    }
    if (yazilamadi) {
        co_await NuvDialogs::showAlert(u"Hata"_s, u"Kayıt yapılamadı: ayarlarda yazılamayan bir değer var (sayı olmayan bir ondalık)."_s);
        if (self) {
            m_kaydediliyor = false;
            kaydetDurumu();
        }
        co_return;
    }
    HttpArgs args;
    args.body = body;
    const Json answer = co_await PimHttp::instance().httpRequest(u"/Tanimlar/AyarGuncelle"_s, args);
    if (!self)
        co_return;
    m_kaydediliyor = false;
    kaydetDurumu();
    // A null answer gets no success message, but the button is enabled again so the save can be
    // repeated.
    if (!answer.is_null())
        NuvDialogs::showSnackBar(u"Başarılı"_s, m_kaydedildi, NuvDialogs::green);
}
