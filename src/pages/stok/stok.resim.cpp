/*
 * Shows one picture in a square or round box, taken from an address or from bytes already at hand.
 * An address is looked up in a cache shared by the widgets, and on a miss it is downloaded,
 * decoded on a worker and stored there. Each new request raises m_istek and aborts the running
 * download, so late answers are dropped. The painter draws only from the current state: empty,
 * loading, loaded or failed.
 */
#include "pages/stok/stok.resim.h"

#include "library/classes/bounded.download.h"
#include "library/classes/resim.adresi.h"
#include "library/components/icons.h"
#include "library/components/page/theme.h"
#include "platform/picture.decode.h"

#include <QCache>
#include <QMouseEvent>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QtMath>

#include <qcoro/qcorofuture.h>

using namespace Qt::StringLiterals;

namespace {

// Pictures as decoded for their box, by address and box; each costs its bytes.
QCache<QString, QImage> &onbellek()
{
    // The limit is in bytes because koy() gives each image's byte size as its cost. QCache drops
    // the least recently used entries when the total would pass it.
    static QCache<QString, QImage> cache(StokResmi::kOnbellekBaytlari);
    return cache;
}

// By the address fetched: one relative to the service is the service's.
QString onbellekAnahtari(const QString &adres, int kenar)
{
    // The pixel size is part of the key, so a picture decoded for a small box is not reused in a
    // larger one. A box of 48 at pixel ratio 2 gives a key that starts with "96 ".
    return QString::number(kenar) + u' ' + resimAdresi(adres).toString();
}

} // namespace

StokResmi::StokResmi(const QString &adres, Bicim bicim, QWidget *parent)
    : QWidget(parent)
    , m_bicim(bicim)
{
    setObjectName(u"stokResmi"_s);
    setMinimumSize(8, 8);
    m_yazma.setSingleShot(true);
    m_yazma.setInterval(kYazmaAraligiMs);
    // Fires once typing has paused; setAdres() then does the real lookup for the address already
    // kept by setYazilanAdres().
    connect(&m_yazma, &QTimer::timeout, this, [this] { setAdres(m_adres); });
    setAdres(adres);
}

StokResmi::~StokResmi()
{
    if (m_reply)
        m_reply->abort();
}

qint64 StokResmi::onbellekMaliyeti()
{
    return onbellek().totalCost();
}

int StokResmi::kenar() const
{
    // Rounds up so that the decoded picture is not short of the box: 50 at ratio 1.25 is 62.5,
    // which gives 63 pixels.
    return qCeil(m_bicim.boyut * devicePixelRatioF());
}

bool StokResmi::setResim(const QByteArray &bytes)
{
    m_yazma.stop();
    ++m_istek;
    // abort() can emit finished at once, and that handler sets the failed state. The new state is
    // therefore written after it, here and in the other setters.
    if (m_reply)
        m_reply->abort();
    m_resim = {};
    m_olcekli = {};
    const bool resim = platform::isDecodablePicture(bytes);
    m_durum = resim ? Durum::yukleniyor : Durum::bos;
    // The empty address tells koy() not to cache the picture. Bytes that pass the check but fail
    // to decode still end in the failed state.
    if (resim)
        cozVeKoy(QString(), bytes, m_istek);
    update();
    return resim;
}

void StokResmi::setAdres(const QString &adres)
{
    // A pending typing timer would otherwise repeat this load when it fires.
    m_yazma.stop();
    m_adres = adres.trimmed();
    ++m_istek;
    if (m_reply)
        m_reply->abort();
    m_resim = {};
    m_olcekli = {};
    m_oran = -1;
    if (m_adres.isEmpty())
        m_durum = Durum::bos;
    else if (const QImage *cached = onbellek().object(onbellekAnahtari(m_adres, kenar()))) {
        m_resim = *cached;
        m_durum = Durum::yuklendi;
    } else if (!resimAdresi(m_adres).isValid())
        m_durum = Durum::hata;
    else
        yukle();
    update();
}

void StokResmi::setYazilanAdres(const QString &adres)
{
    // Clearing the field needs no download, so it takes effect without the delay.
    if (adres.trimmed().isEmpty()) {
        setAdres(adres);
        return;
    }
    if (adres.trimmed() == m_adres)
        return;
    // What was asked for an earlier address no longer counts: its answer is not shown.
    ++m_istek;
    if (m_reply)
        m_reply->abort();
    m_adres = adres.trimmed();
    m_resim = {};
    m_olcekli = {};
    m_oran = -1;
    m_durum = Durum::yukleniyor;
    // Starting a running timer restarts it, so a burst of keystrokes leads to one load, for the
    // last address.
    m_yazma.start();
    update();
}

void StokResmi::yukle()
{
    m_durum = Durum::yukleniyor;
    QNetworkRequest request { resimAdresi(m_adres) };
    QNetworkReply *reply = BoundedBody::get(request, downloadLimits().picture);
    m_reply = reply;
    const QString adres = m_adres;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 got, qint64 total) {
        if (reply != m_reply)
            return;
        // Without a known total the ratio stays at -1, which the painter draws as a fixed arc.
        m_oran = total > 0 ? double(got) / double(total) : -1;
        update();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, adres] {
        reply->deleteLater();
        // A replaced reply is still deleted, but it must not touch the state of its successor.
        if (reply != m_reply)
            return;
        m_reply = nullptr;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Only status 200 counts, so an empty 204 answer is shown as failed too.
        if (reply->error() == QNetworkReply::NoError && status == 200)
            cozVeKoy(adres, BoundedBody::of(reply)->take().bytes, m_istek);
        else
            koy(adres, {});
    });
}

// The arguments are taken by value because the coroutine outlives its caller's variables. The
// widget may be destroyed while the worker decodes, so self is tested before m_istek is read.
QCoro::Task<void> StokResmi::cozVeKoy(QString adres, QByteArray bytes, quint64 istek)
{
    QPointer<StokResmi> self(this);
    const qreal dpr = devicePixelRatioF();
    auto cozulen = platform::decodePictureOnWorker(
        std::move(bytes), QSize(kenar(), kenar()), platform::PictureFit::cover, platform::PictureGrowth::toBound);
    QImage image = (co_await std::move(cozulen)).image;
    if (!self || istek != m_istek)
        co_return;
    // Restores the logical size: 96 pixels at ratio 2 are drawn 48 wide.
    image.setDevicePixelRatio(dpr);
    koy(adres, std::move(image));
}

void StokResmi::koy(const QString &adres, QImage image)
{
    if (image.isNull()) {
        m_durum = Durum::hata;
    } else {
        // The cache owns the new QImage and may delete it at any insert; m_resim is a separate,
        // implicitly shared copy, so the widget keeps its picture. Failures are not cached, so
        // setting the address again retries.
        if (!adres.isEmpty()) // a stored picture has no address to keep it under
            onbellek().insert(onbellekAnahtari(adres, kenar()), new QImage(image), image.sizeInBytes());
        m_resim = image;
        m_durum = Durum::yuklendi;
    }
    update();
}

void StokResmi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box shrinks with the widget but not below 8. A format size of 48 in a widget of 30 by 60
    // gives d = 30 and a box at (0, 15).
    const int d = qMax(8, qMin(m_bicim.boyut, qMin(width(), height())));
    const QRectF box((width() - d) / 2.0, (height() - d) / 2.0, d, d);
    QPainterPath clip;
    if (m_bicim.yuvarlak)
        clip.addEllipse(box);
    else
        clip.addRoundedRect(box, 20, 20);
    if (!m_bicim.yuvarlak) {
        p.fillPath(clip, Theme::color(Theme::Role::page));
        p.setPen(QPen(Theme::color(Theme::Role::border), 1));
        p.drawPath(clip);
    }
    const QColor soluk = Theme::color(Theme::Role::muted);
    const qreal ikon = m_bicim.ikonBoyutu;
    const QRectF ikonKutusu(box.center().x() - ikon / 2, box.center().y() - ikon / 2, ikon, ikon);
    switch (m_durum) {
    case Durum::yuklendi: {
        // The picture may be larger than the box in one direction; the clip cuts what hangs over.
        p.setClipPath(clip);
        const QImage &resim = olcekli(d);
        const QSizeF boyut = resim.deviceIndependentSize();
        p.drawImage(QPointF(box.center().x() - boyut.width() / 2.0, box.center().y() - boyut.height() / 2.0), resim);
        return;
    }
    case Durum::bos:
        IconGlyph(u"image"_s).paint(p, ikonKutusu, soluk, ikon);
        return;
    case Durum::yukleniyor: {
        const QRectF halka(box.center().x() - 10, box.center().y() - 10, 20, 20);
        p.setPen(QPen(Theme::color(Theme::Role::accent), 2));
        // Qt counts arcs in sixteenths of a degree, and negative spans run clockwise. From the
        // top, a ratio of 0.25 gives -1440, a quarter turn.
        if (m_oran >= 0)
            p.drawArc(halka, 90 * 16, -int(360 * 16 * m_oran));
        else
            p.drawArc(halka, 90 * 16, -270 * 16);
        return;
    }
    case Durum::hata:
        if (m_bicim.hataMetni) {
            const QRectF ust(ikonKutusu.translated(0, -8));
            IconGlyph(u"broken_image"_s).paint(p, ust, soluk, ikon);
            p.setPen(soluk);
            p.setFont(appFont(11));
            p.drawText(QRectF(box.left(), ust.bottom() + 2, box.width(), 18), Qt::AlignHCenter | Qt::AlignTop, u"Yüklenemedi"_s);
        } else {
            IconGlyph(u"image_not_supported"_s).paint(p, ikonKutusu, soluk, ikon);
        }
        return;
    }
}

const QImage &StokResmi::olcekli(int d)
{
    // The picture fills its whole box; a widget smaller than its box scales it once.
    const qreal dpr = m_resim.devicePixelRatio();
    const QSize hedef = platform::shownSize(
        m_resim.size(), QSizeF(QSizeF(d, d) * dpr).toSize(), platform::PictureFit::cover, platform::PictureGrowth::toBound);
    if (hedef == m_resim.size())
        return m_resim;
    // Only the size is compared, so whoever changes m_resim must clear m_olcekli first, or a new
    // picture of equal size would show the old scaled one.
    if (m_olcekli.size() != hedef) {
        m_olcekli = m_resim.scaled(hedef, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_olcekli.setDevicePixelRatio(dpr);
    }
    return m_olcekli;
}

void StokResmi::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs an address but not a loaded picture, so it also works while loading or after a
    // failure.
    if (event->button() == Qt::LeftButton && m_onTap && !m_adres.isEmpty() && rect().contains(event->position().toPoint())) {
        event->accept();
        m_onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
