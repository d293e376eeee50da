/*
 * Shows the live camera picture and closes its route with the first barcode text it accepts.
 * Frames arrive in onFrame(), which repaints at once and leaves the newest frame for decodeNext();
 * that starts decode() on a worker thread, and the watcher brings the codes back to onDetect() on
 * the page's thread. Codes count only while m_accepting is set, from the end of the start delay
 * until the page closes. Every way out goes through releaseCamera().
 */
#include "library/components/barcode.scanner.page.h"

#include "library/classes/navigator.h"
#include "library/components/icons.h"
#include "platform/camera.h"
#include "platform/lazy.library.h"

#include <QFutureWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace {
constexpr int frameSide = 250;
}

BarcodeScannerPage::BarcodeScannerPage(QWidget *parent)
    : QWidget(parent)
    , m_camera(platform::cameraProvider().open())
    , m_acceptTimer(new QTimer(this))
    , m_watcher(new QFutureWatcher<QList<ScannedCode>>(this))
    , m_back(new QToolButton(this))
    , m_message(new QLabel(this))
{
    setObjectName(u"barcodeScannerPage"_s);
    setFocusPolicy(Qt::StrongFocus);
    // This promises Qt that paintEvent() covers every pixel, which its black fill does even before
    // the first frame.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Codes are taken only after a second, so that one held up while the page opens is not read at once.
    m_acceptTimer->setSingleShot(true);
    m_acceptTimer->setInterval(1000);
    connect(m_acceptTimer, &QTimer::timeout, this, [this] { m_accepting = true; });

    m_back->setObjectName(u"scannerBack"_s);
    m_back->setToolTip(u"Geri"_s);
    m_back->setIcon(materialIcon(u"arrow_back"_s, Qt::white, 24));
    m_back->setIconSize(QSize(24, 24));
    m_back->setFixedSize(44, 44);
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setStyleSheet(u"QToolButton { background: rgba(0,0,0,138); border: none; border-radius: 22px; }"
                          "QToolButton:hover { background: rgba(0,0,0,180); }"_s);
    connect(m_back, &QToolButton::clicked, this, [this] { close(QVariant()); });

    m_message->setObjectName(u"scannerMessage"_s);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(u"color: white; font-size: 15px; background: transparent;"_s);
    m_message->hide();

    if (m_camera) {
        connect(m_camera.get(), &platform::Camera::frameReady, this, &BarcodeScannerPage::onFrame);
        // Camera failures are shown on the page; the user leaves with the back arrow.
        connect(m_camera.get(), &platform::Camera::errorOccurred, this, [this](const QString &text) {
            m_message->setText(u"Kamera açılamadı.\n"_s + text);
            m_message->show();
        });
    }
    connect(m_watcher, &QFutureWatcher<QList<ScannedCode>>::finished, this, [this] {
        ++m_decodedFrames;
        const QList<ScannedCode> codes = m_watcher->result();
        if (!codes.isEmpty())
            onDetect(codes);
        // Takes up a frame that came in during decoding, so reading goes on without waiting for
        // the next one.
        decodeNext();
    });
}

BarcodeScannerPage::~BarcodeScannerPage()
{
    releaseCamera();
    // The watcher is a child and outlives this body, so its finished signal must not reach a page
    // that is half destroyed. The wait then keeps a running decode from outlasting the page.
    m_watcher->disconnect(this);
    m_watcher->waitForFinished();
}

bool BarcodeScannerPage::cameraAvailable() const
{
    return m_camera && m_camera->isAvailable();
}

void BarcodeScannerPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    // A widget can be shown more than once; without this flag each show would connect to the route
    // and start the camera again.
    m_started = true;
    if (Route *route = Navigator::routeOf(this))
        connect(route, &Route::popped, this, [this] { releaseCamera(); });
    if (!cameraAvailable()) {
        m_message->setText(m_camera ? m_camera->unavailableReason() : u"Bu bilgisayarda kamera bulunamadı."_s);
        m_message->show();
    } else {
        m_camera->start();
    }
    m_acceptTimer->start();
    setFocus();
}

// Can run several times for one page, from close(), from the route's popped signal and from the
// destructor, so each step must be harmless when repeated. Dropping the pending frame keeps
// decodeNext() from starting new work.
void BarcodeScannerPage::releaseCamera()
{
    m_accepting = false;
    m_acceptTimer->stop();
    m_pending = QImage();
    if (m_camera) {
        m_camera->disconnect(this);
        m_camera->stop();
        m_camera.reset();
    }
}

void BarcodeScannerPage::onFrame(const QImage &frame)
{
    m_view = frame;
    update();
    m_pending = frame;
    decodeNext();
}

void BarcodeScannerPage::decodeNext()
{
    // One frame at a time; while one is read the newest waiting frame replaces older ones.
    if (m_watcher->isRunning() || m_pending.isNull())
        return;
    const QImage frame = m_pending;
    m_pending = QImage();
    // The lambda holds its own QImage, which shares the pixels, so the worker touches no member of
    // the page.
    m_watcher->setFuture(QtConcurrent::run([frame] { return BarcodeScannerPage::decode(frame); }));
}

QList<ScannedCode> BarcodeScannerPage::decode(const QImage &frame)
{
    // ZXing is in a module loaded the first time a frame is read (modules/barcode.module.cpp).
    using Read = void (*)(const QImage *, QStringList *);
    // Looked up once per process, and a null result is kept too: decode() then returns an empty
    // list from there on. The cast is unchecked, so Read must match the module's function by hand.
    static const auto read = reinterpret_cast<Read>(platform::moduleFunction(u"barcode"_s, "vorlReadBarcodes"));
    QList<ScannedCode> codes;
    if (frame.isNull() || !read)
        return codes;
    QStringList texts;
    read(&frame, &texts);
    for (const QString &text : std::as_const(texts))
        codes.append(ScannedCode { text.isEmpty() ? std::nullopt : std::optional<QString>(text) });
    return codes;
}

void BarcodeScannerPage::onDetect(const QList<ScannedCode> &codes)
{
    if (!m_accepting || codes.isEmpty())
        return;
    // Only the first code counts; without a text the scan goes on.
    const std::optional<QString> &text = codes.first().text;
    if (!text)
        return;
    m_accepting = false;
    close(*text);
}

void BarcodeScannerPage::close(const QVariant &result)
{
    releaseCamera();
    Navigator::popRouteOf(this, result);
}

void BarcodeScannerPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        close(QVariant());
        return;
    }
    QWidget::keyPressEvent(event);
}

void BarcodeScannerPage::resizeEvent(QResizeEvent *)
{
    m_back->move(16, 40);
    m_message->setGeometry(rect().adjusted(40, 0, -40, 0));
}

void BarcodeScannerPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_view.isNull()) {
        // Cropped to fill the page, without bars.
        QSize scaled = m_view.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        // The scaled size is at least as large as the page: a 640x480 frame on an 800x800 page
        // becomes 1066x800, and centring cuts about 133 pixels from each side.
        QRect target(QPoint(0, 0), scaled);
        target.moveCenter(rect().center());
        p.drawImage(target, m_view);
    }
    // The aiming frame is only a guide: codes are read anywhere in the picture.
    p.setRenderHint(QPainter::Antialiasing);
    QRectF aim(0, 0, frameSide, frameSide);
    aim.moveCenter(QRectF(rect()).center());
    p.setPen(QPen(QColor(255, 255, 255, 153), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(aim, 12, 12);
}
