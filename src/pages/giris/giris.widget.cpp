#include "pages/giris/giris.widget.h"

#include "library/classes/installation.settings.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/nuv.provider.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/ortak.h"
#include "library/classes/windows.guncelleme.h"
#include "library/components/icons.h"
#include "library/components/page/page.scaffold.h"
#include "library/components/page/theme.h"
#include "library/components/pim.input.h"
#include "library/components/progress.ring.h"
#include "library/components/wrapped.label.h"
#include "pages/anasayfa/home.screen.h"
#include "pages/chatbot/destek.h"
#include "pages/giris/giris.slider.h"
#include "pages/giris/sifremi.unuttum.sayfasi.h"
#include "pages/giris/tiklanir.etiket.h"
#include "platform/platform.h"

#include <QApplication>
#include <QFuture>
#include <QGuiApplication>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The grid of thin white lines every 40 pixels, at 3.5 % opacity.
void paintGrid(QPainter &p, const QRect &r)
{
    p.setPen(QPen(Theme::color(Theme::Role::onAccent, 0.035), 1));
    for (int x = r.left(); x <= r.right(); x += 40)
        p.drawLine(x, r.top(), x, r.bottom());
    for (int y = r.top(); y <= r.bottom(); y += 40)
        p.drawLine(r.left(), y, r.right(), y);
}

// The grid on a clear image of the size. Laid over the backdrop as a picture, a line's pixels come
// out as drawn directly (where two lines cross they may differ by a step of 1/255).
QImage gridImage(const QSize &size)
{
    QImage grid(size, QImage::Format_ARGB32_Premultiplied);
    grid.fill(Qt::transparent);
    QPainter p(&grid);
    p.setRenderHint(QPainter::Antialiasing);
    paintGrid(p, grid.rect());
    return grid;
}

// A blurred disc of light.
void paintGlow(QPainter &p, const QPointF &centre, double diameter, QColor color)
{
    QRadialGradient g(centre, diameter / 2);
    color.setAlphaF(0.55);
    g.setColorAt(0, color);
    color.setAlphaF(0.18);
    g.setColorAt(0.55, color);
    color.setAlphaF(0);
    g.setColorAt(1, color);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, diameter / 2, diameter / 2);
}

// A panel over the sign-in's picture. Once its size and place are known, a worker draws the part of the
// picture under it and the panel's layers over that part: the same operations on the same pixels as the
// panel drawn over the picture on the screen. The panel then shows that image, and nothing beneath it is
// drawn first.
class OverPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The panel's layers over what lies beneath it, at a size. Called on a worker: it reads no widget.
    using Layers = std::function<void(QPainter &, const QSize &)>;
    virtual Layers layers() const = 0;

    void resizeEvent(QResizeEvent *) override { drawAhead(); }
    void moveEvent(QMoveEvent *) override { drawAhead(); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_ahead.isValid()) {
            p.drawImage(0, 0, m_ahead.result());
            return;
        }
        p.setRenderHint(QPainter::Antialiasing);
        layers()(p, size());
    }

private:
    void drawAhead()
    {
        GirisWidget *giris = nullptr;
        for (QWidget *w = parentWidget(); w && !giris; w = w->parentWidget())
            giris = qobject_cast<GirisWidget *>(w);
        const QPoint at = giris ? mapTo(giris, QPoint(0, 0)) : QPoint();
        if (!giris || !GirisWidget::panelsDrawnAhead() || size().isEmpty() || !giris->rect().contains(QRect(at, size()))) {
            m_ahead = {};
            m_aheadFor = {};
            setAttribute(Qt::WA_OpaquePaintEvent, false);
            return;
        }
        const QRect place(at, size());
        if (m_ahead.isValid() && m_aheadFor == place && m_aheadUnder == giris->size())
            return;
        m_aheadFor = place;
        m_aheadUnder = giris->size();
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_ahead = QtConcurrent::run(
            [cover = giris->coverFor(giris->size()), place, night = Theme::color(Theme::Role::night), layers = layers()] {
                const QImage picture = cover.result();
                QImage image(place.size(), QImage::Format_RGB32);
                QPainter p(&image);
                // As the sign-in paints its picture: the night colour where the picture does not cover.
                if (picture.isNull() || picture.hasAlphaChannel() || !picture.rect().contains(place))
                    p.fillRect(image.rect(), night);
                if (!picture.isNull())
                    p.drawImage(QPoint(0, 0), picture, place);
                p.setRenderHint(QPainter::Antialiasing);
                layers(p, place.size());
                return image;
            });
    }

    QFuture<QImage> m_ahead; // drawn for m_aheadFor within a sign-in of m_aheadUnder
    QRect m_aheadFor;
    QSize m_aheadUnder;
};

// The layers behind the brand panel's contents and the mobile layout's cover over the background
// picture: a diagonal gradient, optionally darkened downwards, the grid, and a glow in the top-left
// and in the bottom-right corner.
class Backdrop : public OverPicture {
public:
    Backdrop(const QColor &from, const QColor &to, bool darkenDown, double topGlow, double bottomGlow)
        : m_from(from)
        , m_to(to)
        , m_darkenDown(darkenDown)
        , m_topGlow(topGlow)
        , m_bottomGlow(bottomGlow)
    {
    }

protected:
    Layers layers() const override
    {
        return [from = m_from, to = m_to, darkenDown = m_darkenDown, topGlow = m_topGlow, bottomGlow = m_bottomGlow,
                   scrim = Theme::color(Theme::Role::scrim, 0), scrimDown = Theme::color(Theme::Role::scrim, 120 / 255.0),
                   violet = Theme::color(Theme::Role::glowViolet),
                   blue = Theme::color(Theme::Role::glowBlue)](QPainter &p, const QSize &size) {
            const QRect rect(QPoint(0, 0), size);
            QLinearGradient diag(rect.topLeft(), rect.bottomRight());
            diag.setColorAt(0, from);
            diag.setColorAt(1, to);
            p.fillRect(rect, diag);
            if (darkenDown) {
                QLinearGradient down(rect.topLeft(), rect.bottomLeft());
                down.setColorAt(0, scrim);
                down.setColorAt(1, scrimDown);
                p.fillRect(rect, down);
            }
            p.drawImage(0, 0, gridImage(size));
            paintGlow(p, QPointF(0, 0), topGlow, violet);
            paintGlow(p, QPointF(size.width(), size.height()), bottomGlow, blue);
        };
    }

private:
    QColor m_from;
    QColor m_to;
    bool m_darkenDown;
    double m_topGlow;
    double m_bottomGlow;
};

// The form panel: a dark translucent gradient with a faint light line along its left edge. The card
// is never squeezed: the panel is at least as wide as the card's least width and its margins, so
// the brand panel gives way first.
class FormPanel : public OverPicture {
public:
    using OverPicture::OverPicture;
    void setCard(QWidget *host, int margins)
    {
        m_host = host;
        m_margins = margins;
    }
    QSize minimumSizeHint() const override
    {
        QSize least = QWidget::minimumSizeHint();
        if (m_host)
            least.setWidth(std::max(least.width(), m_host->minimumSizeHint().width() + m_margins));
        return least;
    }

protected:
    Layers layers() const override
    {
        return [from = Theme::color(Theme::Role::nightBlue, 200 / 255.0), to = Theme::color(Theme::Role::nightDeep, 225 / 255.0),
                   line = Theme::color(Theme::Role::onAccent, 30 / 255.0)](QPainter &p, const QSize &size) {
            const QRect rect(QPoint(0, 0), size);
            QLinearGradient g(rect.topLeft(), rect.bottomRight());
            g.setColorAt(0, from);
            g.setColorAt(1, to);
            p.fillRect(rect, g);
            p.fillRect(QRect(0, 0, 1, size.height()), line);
        };
    }

private:
    QPointer<QWidget> m_host;
    int m_margins = 0;
};

} // namespace

QFuture<QImage> GirisWidget::backgroundPicture()
{
    static const QFuture<QImage> decoding = QtConcurrent::run([] {
        // Read as what it is: a reader left to guess loads every image plugin to ask it first.
        QImageReader reader(u":/assets/images/background.jpg"_s, "jpg");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    });
    return decoding;
}

namespace {

// The ticked "Beni hatırla" box draws the style sheet's SVG tick, whose first use loads Qt's SVG image
// and icon plugins: they are loaded on a worker, once, while the screen is built.
void loadSvgPlugins()
{
    static const QFuture<void> loading = QtConcurrent::run([] {
        const QString tick = u":/assets/images/tick.svg"_s;
        QImageReader(tick).size();
        const QIcon icon(tick);
    });
}

// The logo at a height, as a pixmap read from the file and scaled holds it: premultiplied where a
// pixel shows through, opaque otherwise.
QImage logoImage(int height)
{
    // Read as what it is: a reader left to guess loads every image plugin to ask it first.
    QImageReader reader(u":/assets/images/logo.png"_s, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    bool seesThrough = false;
    if (image.hasAlphaChannel()) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height() && !seesThrough; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            seesThrough = std::any_of(line, line + argb.width(), [](QRgb pixel) { return qAlpha(pixel) != 255; });
        }
    }
    image = std::move(image).convertToFormat(seesThrough ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image.scaledToHeight(height, Qt::SmoothTransformation);
}

// The shield of the secure connection line and the contact buttons' icons, in their colours at 16.
IconPixmapRequest shieldIcon()
{
    return {IconGlyph::material(u"verified_user"_s), Theme::color(Theme::Role::green), 16};
}

QList<IconPixmapRequest> contactIcons()
{
    return {{IconGlyph::material(u"system_update"_s), Theme::color(Theme::Role::accent), 16},
            {IconGlyph::material(u"call"_s), Theme::color(Theme::Role::green), 16},
            {IconGlyph::fontAwesome(u"whatsapp"_s), Theme::color(Theme::Role::whatsapp), 16},
            {IconGlyph::material(u"auto_awesome"_s), Theme::color(Theme::Role::lavender), 16}};
}

// The picture scaled to cover the size, centred.
QImage coverOf(const QImage &picture, const QSize &size)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    const QSize scaled = picture.size().scaled(size, Qt::KeepAspectRatioByExpanding);
    const QImage cover = picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return cover.copy(QRect(QPoint((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2), size));
}

// Holds one child at its size hint's height, as wide as it is given.
// A card's shadow, painted beneath it by a sibling that follows it: a rounded rectangle blurred
// once per size at a quarter of the resolution, then scaled. (A graphics effect on the card drew
// the whole card into a pixmap and blurred that at full size at every paint.)
class CardShadow : public QWidget {
public:
    CardShadow(QWidget *card, int radius, int blur, QPoint offset, QColor colour)
        : QWidget(card->parentWidget()), m_card(card), m_radius(radius), m_blur(blur), m_offset(offset), m_colour(colour)
    {
        setObjectName(u"kartGolgesi"_s);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        card->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show
            || event->type() == QEvent::Hide)
            follow();
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        if (m_image.isNull() || m_madeFor != size()) {
            m_image = m_pendingFor == size() ? m_pending.result() : shadowImage(size(), m_radius, m_blur, m_colour);
            m_madeFor = size();
            m_pending = {};
            m_pendingFor = {};
        }
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), m_image);
    }

private:
    static constexpr int scale = 4;

    // The shadow is made on a worker as soon as the card has its size, while the rest is laid out and drawn.
    void follow()
    {
        setGeometry(m_card->geometry().translated(m_offset).adjusted(-m_blur, -m_blur, m_blur, m_blur));
        setVisible(m_card->isVisibleTo(parentWidget()));
        stackUnder(m_card);
        if (!size().isEmpty() && size() != m_madeFor && size() != m_pendingFor) {
            m_pendingFor = size();
            m_pending = QtConcurrent::run(shadowImage, size(), m_radius, m_blur, m_colour);
        }
    }

    static QImage shadowImage(QSize size, int radius, int blur, QColor colour)
    {
        // The shape's coverage, blurred, then laid over the colour.
        QImage mask((size / scale).expandedTo(QSize(1, 1)), QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            QColor opaque = colour;
            opaque.setAlpha(255);
            p.setBrush(opaque);
            const double inset = double(blur) / scale;
            p.drawRoundedRect(QRectF(mask.rect()).adjusted(inset, inset, -inset, -inset), double(radius) / scale,
                              double(radius) / scale);
        }
        // Three box blurs come close to a Gaussian whose reach is about the blur radius.
        const int half = std::max(1, blur / scale / 3);
        for (int pass = 0; pass < 3; ++pass) {
            boxBlur(mask, half, true);
            boxBlur(mask, half, false);
        }
        QImage image(mask.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, mask);
        p.end();
        return image;
    }

    // One pass of a box blur of the given half width along the rows or the columns of a mask.
    static void boxBlur(QImage &mask, int half, bool rows)
    {
        const int lines = rows ? mask.height() : mask.width();
        const int length = rows ? mask.width() : mask.height();
        // Along a row the step is one byte, along a column one scan line; the next line is the other.
        const qsizetype step = rows ? 1 : mask.bytesPerLine();
        const qsizetype next = rows ? mask.bytesPerLine() : 1;
        const int window = 2 * half + 1;
        // A copy of the line with a border of zeros as wide as the window's reach on each side: what
        // lies outside the line counts as 0.
        std::vector<uchar> padded(size_t(length) + size_t(window), 0);
        uchar *const line = padded.data() + half;
        uchar *first = mask.bits();
        for (int l = 0; l < lines; ++l, first += next) {
            for (int i = 0; i < length; ++i)
                line[i] = first[i * step];
            // A running sum of the window.
            int sum = 0;
            for (int j = 0; j <= std::min(length - 1, half); ++j)
                sum += line[j];
            uchar *out = first;
            for (int i = 0; i < length; ++i, out += step) {
                *out = uchar(sum / window);
                sum += line[i + half + 1] - line[i - half];
            }
        }
    }

    QWidget *m_card;
    int m_radius;
    int m_blur;
    QPoint m_offset;
    QColor m_colour;
    QImage m_image;
    QSize m_madeFor;
    QFuture<QImage> m_pending; // being made on a worker for m_pendingFor
    QSize m_pendingFor;
};

class CardHost : public QWidget {
public:
    explicit CardHost(QWidget *parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred); }
    // The child, made with this host as its parent.
    void setChild(QWidget *child) { m_child = child; }
    // As wide as 440 when there is room; as high as the child needs at that width.
    QSize sizeHint() const override { return {440, heightForWidth(440)}; }
    QSize minimumSizeHint() const override { return m_child->minimumSizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        const int h = m_child->hasHeightForWidth() ? m_child->heightForWidth(w) : m_child->sizeHint().height();
        return std::max(h, m_child->minimumSizeHint().height());
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    void place()
    {
        if (m_child)
            m_child->setGeometry(0, 0, width(), height());
    }
    QWidget *m_child = nullptr;
};

} // namespace

GirisWidget::GirisWidget(QWidget *parent)
    : QWidget(parent), m_sliderTimer(new QTimer(this))
{
    setObjectName(u"GirisWidget"_s);
    // It paints every pixel (the picture, or the night colour where none covers): nothing beneath it is
    // drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_form = LoginPattern{QString(), QString(), true};
    // First in the workers' queue: the box is measured early in the first layout, well before the
    // pictures are drawn, and would wait for the plugins' load there.
    loadSvgPlugins();
    (void)backgroundPicture(); // decoded meanwhile

    // Built for the width the window will have within the screen, not for that of a widget not yet
    // laid out: a layout built and thrown away costs the start its time.
    const QScreen *screen = QGuiApplication::primaryScreen();
    m_desktop = isDesktopWidth(screen && !parent ? screen->availableGeometry().width() : width());
    // The logo and the icons of the first frame are made on workers while the screen is built.
    m_logoHeight = logoHeight(m_desktop);
    m_logo = QtConcurrent::run(logoImage, m_logoHeight * 2);
    QList<IconPixmapRequest> icons = {shieldIcon()};
    icons.append(contactIcons());
    if (m_desktop)
        icons.append(GirisSlider::tileIcon(GirisSlider::slides().first()));
    prepareIconPixmaps(icons);
    // Made without a parent (as a route's content), the screen is built once it has its place, at its
    // first polish: every widget with a style sheet of its own under a subtree that moves to a new
    // parent is polished again, and its labels measured again.
    if (parent)
        build();

    m_sliderTimer->setInterval(5000);
    connect(m_sliderTimer, &QTimer::timeout, this, &GirisWidget::sliderTick);
    m_sliderTimer->start();

    hatirlananlariOku();
}

GirisWidget::~GirisWidget()
{
    m_sliderTimer->stop();
}

// ---- state ----------------------------------------------------------------------------------

QCoro::Task<void> GirisWidget::hatirlananlariOku()
{
    QPointer<GirisWidget> self(this);
    co_await NuvStorage::ready();
    if (!self)
        co_return;
    const NuvStorage storage = NuvStorage::instance();
    m_form.mail = storage.getString(u"userName"_s);
    m_form.password = storage.getString(u"password"_s);
    if (m_mailInput)
        m_mailInput->setText(m_form.mail.value_or(QString()));
    if (m_passwordInput)
        m_passwordInput->setText(m_form.password.value_or(QString()));
}

void GirisWidget::sliderTick()
{
    // The card is drawn afresh with each tick, its greeting too.
    if (m_greeting)
        m_greeting->setText(selamlama());
    // Nothing to move while there is no slider (the mobile layout); beneath the home screen it carries on.
    if (!m_slider)
        return;
    m_slider->nextPage();
}

bool GirisWidget::event(QEvent *event)
{
    if (event->type() == QEvent::Polish && !m_content)
        build();
    return QWidget::event(event);
}

void GirisWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_greeting)
        m_greeting->setText(selamlama());
}

void GirisWidget::setBusy(bool on)
{
    m_busy = on;
    if (m_loginButton)
        m_loginButton->setBusy(on);
    Q_EMIT busyChanged(on);
}

QString GirisWidget::selamlama(const QDateTime &now)
{
    const int h = now.toUTC().addSecs(3 * 3600).time().hour();
    if (h >= 5 && h <= 11)
        return u"Günaydın"_s;
    if (h >= 12 && h <= 17)
        return u"Tünaydın"_s;
    if (h >= 18 && h <= 21)
        return u"İyi akşamlar"_s;
    return u"İyi geceler"_s;
}

QString GirisWidget::selamlama() const
{
    return selamlama(platform::clock().now());
}

QString GirisWidget::altBilgi(const QString &wording, int year)
{
    QString text = wording;
    return text.replace(u"{yil}"_s, QString::number(year));
}

// ---- actions --------------------------------------------------------------------------------

QCoro::Task<void> GirisWidget::login()
{
    QPointer<GirisWidget> self(this);
    if (m_busy)
        co_return;
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    if (m_form.mail.value_or(QString()).isEmpty() || m_form.password.value_or(QString()).isEmpty()) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Kullanıcı adı veya şifre eksik girilmiştir."_s);
        co_return;
    }
    setBusy(true);
    const LoginPattern record = m_form;
    ServiceVerification verification;
    const bool ok = co_await verification.login(record);
    if (!self)
        co_return;
    if (ok) {
        NuvStorage storage = NuvStorage::instance();
        if (record.rememberMe) {
            storage.setString(u"userName"_s, record.mail.value_or(QString()));
            storage.setString(u"password"_s, record.password.value_or(QString()));
        } else {
            storage.setString(u"userName"_s, QString());
            storage.setString(u"password"_s, QString());
        }
        auto home = Ortak::navPush(new HomeScreen);
        setBusy(false);
        co_await std::move(home);
        // Back from the home screen: unless remembered, the next person types the password again.
        if (self && !m_form.rememberMe) {
            m_form.password = QString();
            if (m_passwordInput)
                m_passwordInput->setText(QString());
        }
        co_return;
    }
    setBusy(false);
}

QCoro::Task<void> GirisWidget::guncelle()
{
    // One check at a time: a second press would ask again and could download twice.
    if (m_guncelleniyor)
        co_return;
    QPointer<GirisWidget> self(this);
    m_guncelleniyor = true;
    co_await WindowsGuncelleme::kontrolEtVeGuncelle(this);
    if (self)
        m_guncelleniyor = false;
}

void GirisWidget::ara()
{
    QString number = InstallationSettings::get().destekTelefon;
    number.remove(u' ');
    const QUrl url(u"tel:"_s + number);
    if (!number.isEmpty() && platform::linkLauncher().canOpen(url))
        platform::linkLauncher().open(url);
}

void GirisWidget::sifremiUnuttum()
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    NuvDialogs::showPageInModal(new SifremiUnuttumSayfasi);
}

// ---- layout ---------------------------------------------------------------------------------

void GirisWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool desktop = isDesktopWidth(width());
    if (desktop != m_desktop) {
        m_desktop = desktop;
        build();
    }
    if (m_content)
        m_content->setGeometry(rect());
    // A narrow brand panel keeps more of its width for the slides.
    if (m_brandLayout) {
        const int side = width() >= Theme::wideWidth ? 64 : 32;
        m_brandLayout->setContentsMargins(side, 48, side, 40);
    }
}

void GirisWidget::paintEvent(QPaintEvent *)
{
    // Scaled to cover, centred; scaled once for each size.
    if (m_background.size() != size()) {
        const QImage cover = coverFor(size()).result();
        m_background = cover.isNull() ? QPixmap() : QPixmap::fromImage(cover);
    }
    QPainter p(this);
    // The night colour shows only where the picture does not cover.
    if (m_background.size() != size() || m_background.hasAlphaChannel())
        p.fillRect(rect(), Theme::color(Theme::Role::night));
    if (!m_background.isNull())
        p.drawPixmap(0, 0, m_background);
}

QFuture<QImage> GirisWidget::coverFor(const QSize &size)
{
    if (!m_cover.isValid() || m_coverSize != size) {
        m_coverSize = size;
        m_cover = QtConcurrent::run([size, picture = backgroundPicture()] { return coverOf(picture.result(), size); });
    }
    return m_cover;
}

namespace {
bool drawnAhead = true;
}

void GirisWidget::setPanelsDrawnAhead(bool on)
{
    drawnAhead = on;
}

bool GirisWidget::panelsDrawnAhead()
{
    return drawnAhead;
}

void GirisWidget::build()
{
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    // The background picture is scaled on a worker for the size this screen will have, the window's
    // (it fills it), while the rest is built, laid out and drawn.
    if (m_background.isNull() && !m_cover.isValid() && window() != this && !window()->size().isEmpty())
        (void)coverFor(window()->size());
    // Top down: each widget is made under its parent, so that none moves into a styled subtree later.
    m_content = m_desktop ? buildDesktop(this) : buildMobile(this);
    // The logo, read and scaled on a worker meanwhile, is taken last.
    if (m_logoLabel) {
        const int pixels = logoHeight(m_desktop);
        QImage image = m_logo.isValid() && m_logoHeight == pixels ? m_logo.result() : logoImage(pixels * 2);
        m_logo = {};
        if (!image.isNull()) {
            QPixmap scaled = QPixmap::fromImage(std::move(image));
            scaled.setDevicePixelRatio(2);
            m_logoLabel->setPixmap(scaled);
        }
    }
    m_content->setGeometry(rect());
    if (isVisible())
        m_content->show();
    if (m_loginButton)
        m_loginButton->setBusy(m_busy);
}

QWidget *GirisWidget::buildDesktop(QWidget *parent)
{
    auto *root = new QWidget(parent);
    root->setObjectName(u"girisMasaustu"_s);
    auto *row = new QHBoxLayout(root);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildBrandPanel(root), 7);

    auto *panel = new FormPanel(root);
    panel->setObjectName(u"formPaneli"_s);
    auto *pcol = new QVBoxLayout(panel);
    pcol->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *icol = nullptr;
    QScrollArea *scroll = clearScrollColumn(&icol, panel);
    icol->setContentsMargins(32, 32, 32, 32);
    icol->addStretch(1);
    auto *host = new CardHost(icol->parentWidget());
    host->setChild(buildCard(true, host));
    host->setMaximumWidth(440);
    icol->addWidget(host, 0, Qt::AlignHCenter);
    new CardShadow(host, 20, 40, QPoint(0, 12), Theme::color(Theme::Role::scrim, 90 / 255.0));
    icol->addStretch(1);
    pcol->addWidget(scroll);
    panel->setCard(host, 64);
    row->addWidget(panel, 5);
    return root;
}

QWidget *GirisWidget::buildMobile(QWidget *parent)
{
    auto *root = new Backdrop(Theme::color(Theme::Role::nightBlue, 215 / 255.0),
                              Theme::color(Theme::Role::nightViolet, 215 / 255.0), false, 220, 180);
    root->setParent(parent);
    root->setObjectName(u"girisMobil"_s);
    m_slider = nullptr;
    auto *col = new QVBoxLayout(root);
    col->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *icol = nullptr;
    QScrollArea *scroll = clearScrollColumn(&icol, root);
    icol->setContentsMargins(16, 24, 16, 24);
    icol->addStretch(1);

    auto *host = new CardHost(icol->parentWidget());
    auto *column = new QWidget(host);
    host->setChild(column);
    auto *ccol = new QVBoxLayout(column);
    ccol->setContentsMargins(0, 0, 0, 0);
    ccol->setSpacing(18);
    ccol->addWidget(buildCard(false, column));
    ccol->addWidget(footerLine(column), 0, Qt::AlignHCenter);
    host->setMaximumWidth(440);
    icol->addWidget(host, 0, Qt::AlignHCenter);
    icol->addStretch(1);
    col->addWidget(scroll);
    return root;
}

QWidget *GirisWidget::buildCard(bool desktop, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(u"girisKarti"_s);
    Theme::setCard(card, 20, Theme::Role::surface, false);
    card->setMinimumWidth(280);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(32, 32, 32, 28);
    col->setSpacing(0);

    auto *logo = new QLabel(card);
    logo->setObjectName(u"logo"_s);
    logo->setFixedHeight(logoHeight(desktop));
    m_logoLabel = logo; // its picture comes last (see build())
    logo->setAlignment(Qt::AlignCenter);
    col->addWidget(logo);
    col->addSpacing(18);

    auto *greeting = new QLabel(selamlama(), card);
    greeting->setObjectName(u"selamlama"_s);
    m_greeting = greeting;
    greeting->setAlignment(Qt::AlignCenter);
    greeting->setFont(appFont(desktop ? 24 : 22, QFont::Bold));
    Theme::setTextRole(greeting, Theme::Role::strongText);
    col->addWidget(greeting);
    col->addSpacing(6);
    auto *line = new WrappedLabel(u"Devam etmek için hesap bilgilerinizi girin."_s, card);
    line->setAlignment(Qt::AlignCenter);
    line->setFont(appFont(14));
    Theme::setTextRole(line, Theme::Role::hint);
    col->addWidget(line);
    col->addSpacing(24);
    col->addWidget(buildDesktopForm(card));
    col->addSpacing(20);
    col->addWidget(buildDesktopContactRow(card), 0, Qt::AlignHCenter);
    col->addSpacing(16);

    auto *safe = new QWidget(card);
    auto *srow = new QHBoxLayout(safe);
    srow->setContentsMargins(0, 0, 0, 0);
    srow->setSpacing(6);
    auto *shield = new QLabel(safe);
    const IconPixmapRequest shieldGlyph = shieldIcon();
    shield->setPixmap(shieldGlyph.glyph.icon(shieldGlyph.color, shieldGlyph.size).pixmap(shieldGlyph.size, shieldGlyph.size));
    srow->addWidget(shield);
    auto *stext = new QLabel(u"Güvenli bağlantı ile korunmaktadır"_s, safe);
    stext->setFont(appFont(12));
    Theme::setTextRole(stext, Theme::Role::green);
    srow->addWidget(stext);
    col->addWidget(safe, 0, Qt::AlignHCenter);

    m_card = card;
    return card;
}

QWidget *GirisWidget::label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(appFont(13, QFont::DemiBold));
    Theme::setTextRole(l, Theme::Role::strongText);
    return l;
}

PimInput *GirisWidget::inputField(const QString &hint, const QString &icon,
                                  std::function<void(const QString &)> onChanged, const QString &initialText,
                                  QWidget *parent, bool isPassword)
{
    InputDecoration d;
    d.hintText = hint;
    d.prefixIcon = IconGlyph(icon);
    d.filled = true;
    d.fillColor = Theme::color(Theme::Role::fieldFill);
    d.borderRadius = 12;
    d.borderColor = Theme::color(Theme::Role::fieldBorder);
    d.focusedBorderColor = Theme::color(Theme::Role::accent);
    d.focusedBorderWidth = 1.5;
    d.contentPadding = QMargins(12, 14, 12, 14);
    PimInput::Args a;
    a.decoration = d;
    a.isPassword = isPassword;
    a.text = initialText;
    a.onChanged = std::move(onChanged);
    return new PimInput(std::move(a), parent);
}

QWidget *GirisWidget::buildDesktopForm(QWidget *parent)
{
    auto *form = new QWidget(parent);
    form->setObjectName(u"girisFormu"_s);
    auto *col = new QVBoxLayout(form);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);

    col->addWidget(label(u"Mail Adresiniz"_s, form));
    m_mailInput = inputField(
        u"ornek@firma.com.tr"_s, u"person_outline"_s, [this](const QString &t) { m_form.mail = t; },
        m_form.mail.value_or(QString()), form);
    m_mailInput->setObjectName(u"mailInput"_s);
    col->addWidget(m_mailInput);
    col->addSpacing(8);

    col->addWidget(label(u"Şifreniz"_s, form));
    m_passwordInput = inputField(
        u"••••••••"_s, u"lock_outline"_s, [this](const QString &t) { m_form.password = t; },
        m_form.password.value_or(QString()), form, true);
    m_passwordInput->setObjectName(u"passwordInput"_s);
    col->addWidget(m_passwordInput);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 4, 0, 4);
    m_rememberBox = new QCheckBox(u"Beni hatırla"_s, form);
    m_rememberBox->setObjectName(u"beniHatirla"_s);
    m_rememberBox->setChecked(m_form.rememberMe);
    m_rememberBox->setFont(appFont(13));
    Theme::setTextRole(m_rememberBox, Theme::Role::grey);
    connect(m_rememberBox, &QCheckBox::toggled, this, [this](bool on) { m_form.rememberMe = on; });
    row->addWidget(m_rememberBox);
    row->addStretch(1);
    auto *forgot = new TiklanirEtiket(u"Şifremi unuttum"_s, form);
    forgot->setObjectName(u"sifremiUnuttum"_s);
    forgot->setCursor(Qt::PointingHandCursor);
    forgot->setFont(appFont(13, QFont::DemiBold));
    Theme::setTextRole(forgot, Theme::Role::accent);
    forgot->onClick = [this] { sifremiUnuttum(); };
    row->addWidget(forgot);
    col->addLayout(row);
    col->addSpacing(6);

    auto *button = new BusyButton(u"Giriş yap"_s, Theme::color(Theme::Role::onAccent), 20, form);
    button->setObjectName(u"girisYap"_s);
    button->setFixedHeight(52);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFont(appFont(16, QFont::DemiBold));
    Theme::setSolidButton(button, 12, true);
    connect(button, &QPushButton::clicked, this, [this] { login(); });
    m_loginButton = button;
    col->addWidget(button);
    return form;
}

QWidget *GirisWidget::contactBtn(const QString &tooltip, const QIcon &icon, const QColor &color,
                                 std::function<void()> action, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(tooltip);
    b->setToolTip(tooltip);
    b->setIcon(icon);
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(36, 36);
    b->setCursor(Qt::PointingHandCursor);
    QColor fill = color, hover = color;
    fill.setAlphaF(0.1);
    hover.setAlphaF(0.18);
    Theme::setPanel(b, { .fill = fill, .radius = 10, .hoverFill = hover });
    connect(b, &QToolButton::clicked, this, [action] { action(); });
    return b;
}

QWidget *GirisWidget::buildDesktopContactRow(QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(u"iletisimSatiri"_s);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const QList<IconPixmapRequest> icons = contactIcons();
    const auto icon = [&icons](int i) { return icons[i].glyph.icon(icons[i].color, icons[i].size); };
    row->addWidget(contactBtn(u"Güncelle"_s, icon(0), icons[0].color, [this] { guncelle(); }, w));
    row->addWidget(contactBtn(u"Ara"_s, icon(1), icons[1].color, [this] { ara(); }, w));
    row->addWidget(contactBtn(u"WhatsApp"_s, icon(2), icons[2].color, [this] { destekAc(this); }, w));
    row->addWidget(contactBtn(u"Yapay Zeka Asistanı"_s, icon(3), icons[3].color, [this] { destekAc(this); }, w));
    return w;
}

QWidget *GirisWidget::footerLine(QWidget *parent)
{
    const int year = platform::clock().now().toLocalTime().date().year();
    auto *footer = new TiklanirEtiket(altBilgi(InstallationSettings::get().saticiAltBilgi, year), parent);
    footer->setObjectName(u"altBilgi"_s);
    footer->setCursor(Qt::PointingHandCursor);
    QFont underlined = appFont(13);
    underlined.setUnderline(true);
    footer->setFont(underlined);
    Theme::setTextRole(footer, Theme::Role::onAccent);
    footer->onClick = [] { NuvProvider::launch(InstallationSettings::get().saticiWeb, false); };
    return footer;
}

QWidget *GirisWidget::buildBrandPanel(QWidget *parent)
{
    auto *panel = new Backdrop(Theme::color(Theme::Role::navy, 235 / 255.0), Theme::color(Theme::Role::plum, 235 / 255.0),
                               true, 320, 240);
    panel->setParent(parent);
    panel->setObjectName(u"markaPaneli"_s);
    auto *col = new QVBoxLayout(panel);
    col->setContentsMargins(64, 48, 64, 40);
    m_brandLayout = col;
    auto *contents = new QWidget(panel);
    contents->setAutoFillBackground(false);
    auto *ccol = new QVBoxLayout(contents);
    ccol->setContentsMargins(0, 0, 0, 0);
    ccol->addStretch(1);
    auto *slider = new GirisSlider(contents);
    connect(slider, &GirisSlider::pageChanged, this, [this, slider](int) { m_currentSlide = slider->currentSlide(); });
    m_slider = slider;
    m_currentSlide = slider->currentSlide();
    ccol->addWidget(slider);
    ccol->addStretch(1);
    ccol->addWidget(footerLine(contents), 0, Qt::AlignLeft);
    col->addWidget(contents);
    return panel;
}
