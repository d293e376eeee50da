/*
 * Decodes the firm's logo on a worker thread and hands out scaled copies from a small cache.
 * setBase64 takes the text, clears what the old one left and starts decode, which later stores the
 * picture, sets the state and emits changed; from then on fitted has something to return. A turn
 * number ties each decode to its text.
 */
#include "library/classes/firm.logo.h"

#include "library/classes/json.h"
#include "library/classes/static.h"
#include "platform/picture.decode.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

FirmLogo::FirmLogo(QObject *parent) : QObject(parent) {}

FirmLogo::~FirmLogo() = default;

FirmLogo &FirmLogo::shared()
{
    // Goes with the application, as the screens that show it do.
    static QPointer<FirmLogo> logo;
    if (!logo)
        logo = new FirmLogo(QCoreApplication::instance());
    return *logo;
}

FirmLogo &FirmLogo::ofFirm()
{
    FirmLogo &logo = shared();
    const Json *v = Static::genelAyarlar().if_contains("FirmaLogo");
    logo.setBase64(v && !v->is_null() ? json::textOf(*v) : QString());
    return logo;
}

void FirmLogo::setBase64(const QString &text)
{
    // ofFirm() passes the text in on every call, so without this return each call would decode
    // again.
    if (text == m_text)
        return;
    m_text = text;
    ++m_turn;
    m_kept = {};
    m_fitted.clear();
    m_state = text.isEmpty() ? State::none : State::decoding;
    if (m_state == State::decoding)
        decode(text, m_turn);
    Q_EMIT changed();
}

QCoro::Task<void> FirmLogo::decode(QString text, quint64 turn)
{
    QPointer<FirmLogo> self(this);
    ++m_decodes;
    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // kKeptBox is in logical pixels: at a ratio of 2 the bound is 600 x 300.
    const QSize bound = (QSizeF(kKeptBox) * dpr).toSize();
    QFuture<QImage> job = QtConcurrent::run([text = std::move(text), bound] {
        const auto bytes = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes)
            return QImage();
        return platform::decodePicture(*bytes, bound, platform::PictureFit::inside).image;
    });
    QImage image = co_await std::move(job);
    // The object may be gone once the worker is done, so self is tested before m_turn is read.
    if (!self || turn != m_turn)
        co_return;
    m_kept = std::move(image);
    m_state = m_kept.isNull() ? State::unreadable : State::ready;
    Q_EMIT changed();
}

QPixmap FirmLogo::fitted(QSize box, qreal dpr) const
{
    if (m_state != State::ready)
        return {};
    for (const Fitted &f : std::as_const(m_fitted)) {
        if (f.box == box && f.dpr == dpr)
            return f.pixmap;
    }
    const QSize size = platform::shownSize(m_kept.size(), (QSizeF(box) * dpr).toSize(), platform::PictureFit::inside,
        platform::PictureGrowth::toBound);
    QPixmap pixmap = QPixmap::fromImage(
        size == m_kept.size() ? m_kept : m_kept.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(dpr);
    m_fitted.append({ box, dpr, pixmap });
    return pixmap;
}
