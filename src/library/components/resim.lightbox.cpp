/*
 * Shows one picture enlarged over the current screen, with zoom, drag and an animated way in and
 * out. resimBuyut pushes the viewer as a route; the viewer's constructor starts the entry
 * animation, the spinner and the download, whose result goes through onFinished and decode to
 * showPicture, the one place that leaves the loading state. Painting, hit tests and zooming all
 * rely on frameRect, which follows from the state, the picture's size and the entry value m_t,
 * while m_scale and m_pan place the picture inside that frame. Closing runs the entry driver back
 * to 0 and then pops the route.
 */
#include "library/components/resim.lightbox.h"

#include "library/classes/bounded.download.h"
#include "library/classes/navigator.h"
#include "library/classes/resim.adresi.h"
#include "library/components/icons.h"
#include "platform/picture.decode.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QNativeGestureEvent>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVariantAnimation>

#include <qcoro/qcorofuture.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int insetX = 20;
constexpr int insetY = 80;
constexpr qreal minScale = 0.8;
constexpr qreal maxScale = 5.0;
// A scale of up to 1.05 still counts as unzoomed, so a slight leftover from a pinch does not cost
// an extra tap to close.
constexpr qreal zoomedAbove = 1.05;
constexpr qreal tapSlop = 6;
const QColor darkSquare(0x1C, 0x1C, 0x1E);

qreal curve(QEasingCurve::Type type, qreal t)
{
    // The input is held to 0..1, but the result may leave that range: OutBack goes above 1 before
    // it settles, and frameRect uses that for its overshoot.
    return QEasingCurve(type).valueForProgress(qBound(0.0, t, 1.0));
}

QColor white(qreal alpha)
{
    return QColor::fromRgbF(1, 1, 1, alpha);
}

} // namespace

void resimBuyut(QWidget *context, const QString &url)
{
    Route *holder = context ? Navigator::routeOf(context) : nullptr;
    // The navigator that holds the caller's own route comes first; the global one serves a null
    // context or a widget outside any route.
    Navigator *nav = holder && holder->navigator() ? holder->navigator() : Navigator::instance();
    if (!nav)
        return;
    // A see-through layer: the screen below shows through the veil; the viewer handles its own taps.
    auto *route = new Route(Route::Kind::Modal, new ResimLightbox(url));
    route->setInsets({});
    route->setCornerRadius(0);
    route->setBarrierColor(Qt::transparent);
    route->setBarrierDismissible(true);
    route->setDurations(320, 220);
    // Only a direct child is looked up, so a widget of the same name deeper in the viewer would
    // not be touched. Its style is dropped to keep it from filling the area behind the veil.
    if (auto *surface = route->findChild<QWidget *>(u"routeSurface"_s, Qt::FindDirectChildrenOnly)) {
        surface->setAttribute(Qt::WA_StyledBackground, false);
        surface->setStyleSheet(QString());
    }
    nav->push(route);
}

// --- close button ----------------------------------------------------------------

KapatButonu::KapatButonu(std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_fillAnimation(new QVariantAnimation(this))
{
    setObjectName(u"kapatButonu"_s);
    setText(u"Kapat"_s);
    setToolTip(u"Kapat"_s);
    setFixedSize(44, 44);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    m_fillAnimation->setDuration(150);
    connect(m_fillAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_fill = v.toReal();
        update();
    });
    // Qt also emits released when the held pointer slides off the button, so the fill follows that
    // too.
    connect(this, &QAbstractButton::pressed, this, [this] { setPressedFlag(true); });
    connect(this, &QAbstractButton::released, this, [this] { setPressedFlag(false); });
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

void KapatButonu::setPressedFlag(bool on)
{
    if (m_pressed == on)
        return;
    m_pressed = on;
    m_fillAnimation->stop();
    // Starts from the fill as it stands, so a release in mid-fade, say at 0.17, goes from 0.17
    // back to 0.12 without a jump.
    m_fillAnimation->setStartValue(m_fill);
    m_fillAnimation->setEndValue(on ? 0.22 : 0.12);
    m_fillAnimation->start();
}

void KapatButonu::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void KapatButonu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    p.setPen(QPen(white(0.18), 1));
    p.setBrush(white(m_fill));
    // Half a pixel in on each side, so the one-pixel outline lies wholly inside the widget instead
    // of being cut at its edges.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    IconGlyph(u"close"_s).paint(p, rect(), Qt::white, 20);
}

// --- viewer ----------------------------------------------------------------------

ResimLightbox::ResimLightbox(const QString &url, QWidget *parent)
    : QWidget(parent)
    , m_url(url)
    , m_ctrl(new QVariantAnimation(this))
    , m_spinner(new QVariantAnimation(this))
    , m_close(new KapatButonu([this] { kapat(); }, this))
{
    setObjectName(u"resimLightbox"_s);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setMouseTracking(false);

    connect(m_ctrl, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setProgressValue(v.toReal()); });
    if (Navigator::animationsEnabled()) {
        m_ctrl->setDuration(380);
        m_ctrl->setStartValue(0.0);
        m_ctrl->setEndValue(1.0);
        // Applied by hand before the start, because the close button's own opacity begins at 1 and
        // would otherwise show before the fade.
        setProgressValue(0);
        m_ctrl->start();
    } else {
        // Without animations the driver gets no values and never runs here; the viewer stands at
        // its end position at once.
        setProgressValue(1);
    }

    m_spinner->setStartValue(0.0);
    m_spinner->setEndValue(360.0);
    m_spinner->setDuration(1000);
    m_spinner->setLoopCount(-1);
    connect(m_spinner, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_spin = v.toReal();
        update();
    });
    m_spinner->start();

    const QUrl adres = resimAdresi(url);
    if (!adres.isValid()) {
        // An address that cannot be used ends in the failed state straight away. m_reply stays
        // null, which the destructor allows for.
        showPicture({});
        return;
    }
    QNetworkRequest request { adres };
    m_reply = BoundedBody::get(request, downloadLimits().picture);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &ResimLightbox::onProgress);
    connect(m_reply, &QNetworkReply::finished, this, &ResimLightbox::onFinished);
}

ResimLightbox::~ResimLightbox()
{
    if (m_reply) {
        // The order matters: abort() emits finished at once, and while still connected that would
        // run onFinished on a viewer being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void ResimLightbox::setProgressValue(qreal t)
{
    m_t = t;
    m_close->setOpacity(curve(QEasingCurve::OutQuad, t));
    update();
}

void ResimLightbox::onProgress(qint64 received, qint64 total)
{
    m_received = received;
    m_total = total;
    update();
}

qreal ResimLightbox::progressFraction() const
{
    // An unknown total gives 0 rather than a division by zero; 512 of 2048 bytes gives 0.25, and
    // more bytes than announced stay at 1.
    return m_total > 0 ? qBound(0.0, qreal(m_received) / qreal(m_total), 1.0) : 0.0;
}

void ResimLightbox::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // This runs inside the reply's own signal, so the reply may only be deleted later; it stays
    // readable for the rest of the method. Clearing m_reply keeps the destructor from aborting a
    // finished transfer.
    reply->deleteLater();
    m_reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means that the reply carries no HTTP status, as with schemes other than HTTP; the
    // error code alone decides then.
    if (reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300)))
        decode(BoundedBody::of(reply)->take().bytes);
    else
        showPicture({});
}

QCoro::Task<void> ResimLightbox::decode(QByteArray bytes)
{
    // The viewer can be closed and destroyed while the worker decodes, so no member may be touched
    // after the wait until this pointer has been checked.
    QPointer<ResimLightbox> self(this);
    // No larger than the viewer can show unzoomed: the screen, or the window where it is larger.
    QSize bound = window()->size();
    if (const QScreen *s = screen())
        bound = bound.expandedTo(s->size());
    // The bound is turned into device pixels: a 1200 x 800 window on a 1920 x 1080 screen with
    // ratio 2 gives 3840 x 2160.
    auto decoding = platform::decodePictureOnWorker(std::move(bytes), bound * devicePixelRatioF());
    platform::DecodedPicture picture = co_await std::move(decoding);
    if (!self)
        co_return;
    showPicture(std::move(picture));
}

void ResimLightbox::showPicture(platform::DecodedPicture picture)
{
    m_spinner->stop();
    // A null image is the one sign of failure; the callers with a bad address or a failed download
    // pass an empty picture to get here.
    if (picture.image.isNull()) {
        m_state = State::failed;
    } else {
        m_image = std::move(picture.image);
        m_pictureSize = picture.size;
        m_state = State::loaded;
    }
    // The new state changes contentSize and with it the pan limits. Zooming is possible while
    // loading too, so scale and pan may already differ from their defaults.
    clampPan();
    update();
}

QString ResimLightbox::messageText() const
{
    switch (m_state) {
    case State::failed:
        return u"Resim yüklenemedi"_s;
    case State::loading:
        // The fraction is cut, not rounded, so 99.9 % reads as 99 and 100 appears only when all
        // bytes are in.
        return progressIndeterminate() ? QString() : QString::number(int(progressFraction() * 100)) + u"%"_s;
    case State::loaded:
        break;
    }
    return {};
}

QSizeF ResimLightbox::contentSize() const
{
    // The insets count on both sides: a 400 x 800 viewer leaves 360 x 640. A viewer smaller than
    // its insets gives 0, never a negative size.
    const QSizeF available(qMax(0, width() - 2 * insetX), qMax(0, height() - 2 * insetY));
    QSizeF size;
    switch (m_state) {
    case State::loading:
        size = QSizeF(280, 280);
        break;
    case State::failed:
        size = QSizeF(260, 260);
        break;
    case State::loaded: {
        // Fitted inside: never wider than the screen nor higher than 72 % of it; never cropped.
        const QSizeF bound(qMin<qreal>(available.width(), width()), qMin<qreal>(available.height(), height() * 0.72));
        // In a 400 x 800 viewer the bound is 360 x 576, so a 1080 x 1920 picture becomes 324 x
        // 576. A picture smaller than the bound keeps its own size and is not enlarged.
        size = m_pictureSize;
        if (size.width() > bound.width() || size.height() > bound.height())
            size.scale(bound, Qt::KeepAspectRatio);
        break;
    }
    }
    // This also cuts the fixed squares on a small window, each side by itself: 280 x 280 with 240
    // of height left becomes 280 x 240.
    return size.boundedTo(available);
}

QRectF ResimLightbox::frameRect() const
{
    const QSizeF size = contentSize();
    QRectF r(QPointF(0, 0), size);
    r.moveCenter(QRectF(rect()).center());
    // Entry: grows from 0.82 with a slight overshoot and rises by 4 % of its height.
    const qreal s = 0.82 + 0.18 * curve(QEasingCurve::OutBack, m_t);
    // The rise is an offset downwards that shrinks to 0: content 300 high starts 12 pixels below
    // the centre at 0.82 of its size, and at m_t = 1 stands exactly centred at full size.
    const qreal rise = 0.04 * (1 - curve(QEasingCurve::OutCubic, m_t)) * size.height();
    QRectF scaled(QPointF(0, 0), size * s);
    scaled.moveCenter(r.center() + QPointF(0, rise));
    return scaled;
}

void ResimLightbox::resizeEvent(QResizeEvent *)
{
    m_close->move(width() - 16 - m_close->width(), 12);
    // The fitted size depends on the window, so a pan that was allowed before may now lie past the
    // limit.
    clampPan();
}

void ResimLightbox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal fade = curve(QEasingCurve::OutQuad, m_t);

    // Veil.
    QLinearGradient veil(0, 0, 0, height());
    veil.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.96 * fade));
    veil.setColorAt(0.5, QColor::fromRgbF(0, 0, 0, 0.88 * fade));
    veil.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.96 * fade));
    p.fillRect(rect(), veil);

    // Frame: deep shadow, rounded clip, faint white rim.
    const QRectF frame = frameRect();
    // Set only after the veil, whose colours already carry the fade; earlier, the veil would be
    // faded twice.
    p.setOpacity(fade);
    p.setPen(Qt::NoPen);
    // The shadow is built from six overlapping boxes that reach 5 to 25 pixels past the frame.
    // Each has an alpha of about 0.07, so the outermost edge is that faint, while where all six
    // overlap they add up to about 0.36.
    for (int i = 0; i < 6; ++i) {
        const qreal grow = 10 + i * 8;
        p.setBrush(QColor::fromRgbF(0, 0, 0, 0.5 / 7));
        p.drawRoundedRect(
            frame.translated(0, 20).adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2), 20 + grow / 2, 20 + grow / 2);
    }
    QPainterPath clip;
    clip.addRoundedRect(frame, 20, 20);
    p.save();
    p.setClipPath(clip);
    // How far the entry has scaled the frame, 0.82 at its start. Lengths inside the frame are
    // multiplied by it so that they grow along; the lower bound of 1 prevents a division by zero
    // when no room is left.
    const qreal frameScale = frame.width() / qMax<qreal>(1, contentSize().width());
    switch (m_state) {
    case State::loaded: {
        // The origin moves to the frame's centre plus the pan, so the scaling below works around
        // the picture's middle. m_pan is kept in pixels of the settled frame, hence the factor.
        p.translate(frame.center() + m_pan * frameScale);
        p.scale(m_scale * frameScale, m_scale * frameScale);
        const QSizeF size = contentSize();
        p.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), m_image);
        break;
    }
    case State::loading: {
        p.fillRect(frame, darkSquare);
        const qreal d = 42 * frameScale;
        // The ring moves up by 10 pixels only when the percentage is drawn beneath it.
        const QRectF ring(frame.center().x() - d / 2, frame.center().y() - d / 2 - (m_total > 0 ? 10 : 0), d, d);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(white(0.10), 2.5 * frameScale));
        p.drawEllipse(ring);
        p.setPen(QPen(white(0.70), 2.5 * frameScale, Qt::SolidLine, Qt::RoundCap));
        if (m_total > 0) {
            // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. So 90 *
            // 16 is the top and a negative span runs clockwise: 25 % gives -1440, a quarter turn.
            p.drawArc(ring, 90 * 16, -int(progressFraction() * 360 * 16));
            QFont f = appFont(12 * frameScale, QFont::Medium);
            f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
            p.setFont(f);
            p.setPen(white(0.54));
            p.drawText(QRectF(frame.left(), ring.bottom() + 8, frame.width(), 20 * frameScale), Qt::AlignHCenter, messageText());
        } else {
            p.drawArc(ring, int(-m_spin * 16), 100 * 16);
        }
        break;
    }
    case State::failed: {
        p.fillRect(frame, darkSquare);
        const qreal icon = 52 * frameScale;
        const QRectF iconRect(frame.center().x() - icon / 2, frame.center().y() - icon / 2 - 14, icon, icon);
        IconGlyph(u"broken_image"_s).paint(p, iconRect, white(0.20), icon);
        p.setFont(appFont(13 * frameScale));
        p.setPen(white(0.30));
        p.drawText(QRectF(frame.left(), iconRect.bottom() + 10, frame.width(), 22 * frameScale), Qt::AlignHCenter, messageText());
        break;
    }
    }
    // Lifts the clip as well as the pan and zoom, so the rim below, which lies half a pixel
    // outside the frame, is drawn whole.
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(white(0.04), 1));
    p.drawRoundedRect(frame.adjusted(-0.5, -0.5, 0.5, 0.5), 20, 20);
}

// --- zoom ------------------------------------------------------------------------

void ResimLightbox::zoomBy(qreal factor, const QPointF &at)
{
    const qreal next = qBound(minScale, m_scale * factor, maxScale);
    // The ratio really reached, after the limits: at scale 4 a factor of 2 stops at 5 and applies
    // only 1.25. Using the raw factor would shift the picture at the limit.
    const qreal applied = next / m_scale;
    // Keeps the point under the fingers (or the pointer) where it is.
    const QPointF fromCentre = at - frameRect().center();
    // With no pan and a doubling at 100 pixels right of the centre, the point there would move to
    // 200, so the pan becomes -100. clampPan may then take part of that back near the edges.
    m_pan = fromCentre - (fromCentre - m_pan) * applied;
    m_scale = next;
    clampPan();
    update();
}

void ResimLightbox::clampPan()
{
    const QSizeF size = contentSize();
    // Half of what sticks out of the frame: content 300 wide at scale 2 may move 150 either way,
    // which keeps its edges from coming inside. At scale 1 or below the limit is 0, so the picture
    // stays centred.
    const qreal maxX = qMax<qreal>(0, (m_scale - 1) * size.width() / 2);
    const qreal maxY = qMax<qreal>(0, (m_scale - 1) * size.height() / 2);
    m_pan = QPointF(qBound(-maxX, m_pan.x(), maxX), qBound(-maxY, m_pan.y(), maxY));
}

void ResimLightbox::gestureEnded()
{
    // Taken anew from the scale at the end of each gesture, so a drag after zoomSifirla sets the
    // mark again if the picture is still enlarged.
    m_zoomed = m_scale > zoomedAbove;
}

void ResimLightbox::zoomSifirla()
{
    // Only the mark: the picture keeps its scale and place, so the next tap outside closes.
    m_zoomed = false;
}

void ResimLightbox::kapat()
{
    if (m_closing)
        return;
    // Never reset: a second Escape or tap during the fade must not start the closing again or pop
    // twice.
    m_closing = true;
    auto finish = [this] {
        // If the viewer was hidden in some other way during the fade, nothing is popped.
        if (isVisible())
            Navigator::popRouteOf(this);
    };
    m_ctrl->stop();
    if (!Navigator::animationsEnabled()) {
        setProgressValue(0);
        finish();
        return;
    }
    m_ctrl->setDuration(200);
    // Starts from the current value, so closing in the middle of the entry fades out from there
    // rather than from full view.
    m_ctrl->setStartValue(m_t);
    m_ctrl->setEndValue(0.0);
    m_ctrl->setEasingCurve(QEasingCurve::InCubic);
    // Connected only here, since the same driver also finishes at the end of the entry, which must
    // not pop the route.
    connect(m_ctrl, &QVariantAnimation::finished, this, finish);
    m_ctrl->start();
}

// --- input -----------------------------------------------------------------------

void ResimLightbox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPos = m_lastPos = event->position();
    // Where the press began decides the tap: a press on the frame that is released outside it does
    // not close.
    m_pressOnFrame = frameRect().contains(m_pressPos);
    m_dragging = false;
    event->accept();
}

void ResimLightbox::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_pressOnFrame)
        return;
    // The distance is the sum of both axes, so a move of 4 and 3 pixels already passes the slop of
    // 6.
    if (!m_dragging && (event->position() - m_pressPos).manhattanLength() > tapSlop)
        m_dragging = true;
    if (m_dragging) {
        m_pan += event->position() - m_lastPos;
        clampPan();
        update();
    }
    // Kept current below the slop as well, so the picture does not jump by the whole distance when
    // the drag begins.
    m_lastPos = event->position();
}

void ResimLightbox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The end of a drag is never a tap, even when the pointer is released outside the frame.
    if (m_dragging) {
        m_dragging = false;
        gestureEnded();
        return;
    }
    if (m_pressOnFrame || m_closing)
        return; // the frame swallows taps
    // An enlarged picture takes two taps outside: the first clears the mark, the second closes.
    if (m_zoomed)
        zoomSifirla();
    else
        kapat();
}

void ResimLightbox::wheelEvent(QWheelEvent *event)
{
    if (!frameRect().contains(event->position()))
        return;
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // The exponent makes steps multiply: a delta of 120 enlarges by about 1.20 and -120 undoes it
    // exactly, unless a limit was met in between.
    zoomBy(std::pow(1.0015, delta), event->position());
    // A wheel has no closing event here, so each step counts as a whole gesture.
    gestureEnded();
    event->accept();
}

bool ResimLightbox::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        switch (gesture->gestureType()) {
        case Qt::ZoomNativeGesture:
            // The value is the change since the last event, so 0.1 enlarges by a tenth. The zoomed
            // mark waits for the end of the gesture.
            zoomBy(1 + gesture->value(), gesture->position());
            break;
        case Qt::EndNativeGesture:
            gestureEnded();
            break;
        default:
            break;
        }
        return true;
    }
    return QWidget::event(event);
}

void ResimLightbox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        kapat();
        return;
    }
    QWidget::keyPressEvent(event);
}
