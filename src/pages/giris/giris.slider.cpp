#include "pages/giris/giris.slider.h"

#include "library/components/icons.h"
#include "library/components/page/theme.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <QVariantAnimation>
#include <QtConcurrent/QtConcurrentRun>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int pagerHeight = 460;
constexpr int dotsTop = pagerHeight + 24;
constexpr int dotHeight = 8;

// Made in place under the pager (its tile has a style sheet of its own).
QWidget *slideWidget(const SlideData &s, QWidget *pager)
{
    auto *w = new QWidget(pager);
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *tile = new QLabel(w);
    tile->setFixedSize(56, 56);
    tile->setAlignment(Qt::AlignCenter);
    const IconPixmapRequest icon = GirisSlider::tileIcon(s);
    tile->setPixmap(icon.glyph.icon(icon.color, icon.size).pixmap(icon.size, icon.size));
    Theme::setPanel(tile, { .fill = Theme::color(Theme::Role::onAccent, 0.12), .radius = 14,
                              .border = Theme::color(Theme::Role::onAccent, 0.25) });
    col->addWidget(tile, 0, Qt::AlignLeft);
    col->addSpacing(28);
    auto *title = new QLabel(s.title, w);
    title->setObjectName(u"slideBaslik"_s);
    title->setWordWrap(true);
    title->setFont(appFont(38, QFont::Black));
    Theme::setTextRole(title, Theme::Role::onAccent);
    col->addWidget(title);
    col->addSpacing(16);
    auto *text = new GirisSlaytMetni(s.text, w);
    text->setObjectName(u"slideMetni"_s);
    text->setWordWrap(true);
    text->setFont(appFont(19));
    Theme::setTextRole(text, Theme::Role::onAccent, 0.75);
    col->addWidget(text);
    col->addStretch(1);
    return w;
}

// A laid-out document of one text in one font, and the heights it had at the widths asked of it.
struct SlaytBelgesi {
    QPointer<QTextDocument> document;
    QHash<int, int> heights;
};

QHash<QString, SlaytBelgesi> &slaytBelgeleri()
{
    static QHash<QString, SlaytBelgesi> documents;
    return documents;
}

QString belgeAnahtari(const QString &text, const QFont &font)
{
    return font.key() + QChar(u'\n') + text;
}

} // namespace

GirisSlaytMetni::GirisSlaytMetni(const QString &text, QWidget *parent) : QLabel(parent), m_text(text)
{
    setWordWrap(true);
}

QTextDocument *GirisSlaytMetni::document(const QString &text, const QFont &font, int width)
{
    SlaytBelgesi &entry = slaytBelgeleri()[belgeAnahtari(text, font)];
    if (!entry.document) {
        // Owned by the application, which outlives the widgets.
        entry.document = newDocument(text, font, QCoreApplication::instance());
        entry.heights.clear();
    }
    if (entry.document->textWidth() != width)
        entry.document->setTextWidth(width);
    return entry.document;
}

// As a rich-text QLabel sets up its document.
QTextDocument *GirisSlaytMetni::newDocument(const QString &text, const QFont &font, QObject *parent)
{
    auto *document = new QTextDocument(parent);
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    document->setDefaultFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    document->setDefaultTextOption(option);
    // Line height 1.6 through the rich-text engine.
    document->setHtml(u"<p style=\"line-height:160%\">"_s + text.toHtmlEscaped() + u"</p>"_s);
    // A block's layout keeps its shaped text once laid out: by default it gives it up, and shapes the text
    // again each time it is drawn.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    return document;
}

int GirisSlaytMetni::measureAlone(const QString &text, const QFont &font, int width)
{
    const std::unique_ptr<QTextDocument> document(newDocument(text, font, nullptr));
    document->setTextWidth(width);
    return qCeil(document->size().height());
}

int GirisSlaytMetni::measure(const QString &text, const QFont &font, int width)
{
    const QString key = belgeAnahtari(text, font);
    if (const SlaytBelgesi &entry = slaytBelgeleri()[key]; entry.document)
        if (const auto known = entry.heights.constFind(width); known != entry.heights.cend())
            return *known;
    const int height = qCeil(document(text, font, width)->size().height());
    slaytBelgeleri()[key].heights.insert(width, height);
    return height;
}

int GirisSlaytMetni::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return measure(m_text, font(), std::max(0, width - m.left() - m.right())) + m.top() + m.bottom();
}

// The preferred width of a wrapped label (80 average characters) and one line's height: its height
// comes from heightForWidth, and no layout is made for a width the text is never given.
QSize GirisSlaytMetni::sizeHint() const
{
    return {std::min(fontMetrics().averageCharWidth() * 80, maximumWidth()), minimumSizeHint().height()};
}

QSize GirisSlaytMetni::minimumSizeHint() const
{
    return {0, fontMetrics().height()};
}

void GirisSlaytMetni::paintEvent(QPaintEvent *)
{
    const QRect area = contentsRect();
    QTextDocument *text = document(m_text, font(), area.width());
    QPainter p(this);
    p.translate(area.topLeft());
    p.setClipRect(QRect(QPoint(0, 0), area.size()));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette(); // its text role colours the text, as a label's foreground
    text->documentLayout()->draw(&p, context);
}

const QList<SlideData> &GirisSlider::slides()
{
    static const QList<SlideData> list = {
        {u"account_balance_wallet"_s, u"Ön Muhasebe ve E-Devlet Yönetimi"_s,
         u"Cari hesaplarınızı, stok durumunuzu, fatura işlemlerinizi, kasa ve banka hareketlerinizi tek bir platform "
         "üzerinden kolayca yönetin. E-Fatura ve e-İrsaliye entegrasyonlarıyla iş süreçlerinizi dijitalleştirin, manuel "
         "işlemleri azaltın ve zamandan tasarruf edin. Anlık verilere hızlıca ulaşarak finansal durumunuzu kontrol "
         "altında tutun, operasyonel verimliliğinizi artırın ve işletmenizin tüm süreçlerini daha hızlı, kolay ve etkin "
         "bir şekilde yönetin."_s},
        {u"precision_manufacturing"_s, u"Üretim ve Maliyet Yönetimi"_s,
         u"Üretim reçetelerinizi, hammadde ihtiyaçlarınızı ve ürün maliyetlerinizi tek bir platform üzerinden kolayca "
         "yönetin. Ürün ağaçlarını ve üretim süreçlerini tanımlayarak ihtiyaç duyulan malzemeleri planlayın, hammadde "
         "tüketimini takip edin ve üretim maliyetlerinizi kontrol altında tutun. Gerçekleşen üretim verileri üzerinden "
         "maliyetlerinizi analiz edin, fire ve kaynak kayıplarını azaltın. Doğru maliyet hesaplamaları ve etkin kaynak "
         "yönetimiyle kârlılığınızı artırın, üretim süreçlerinizi daha planlı, verimli ve sürdürülebilir hale getirin."_s},
        {u"point_of_sale"_s, u"Perakende Barkod Satış Yönetimi"_s,
         u"Hızlı satış ekranı, barkodla kolay ürün girişi ve anlık stok takibi özellikleriyle mağaza operasyonlarınızı "
         "tek bir noktadan kolayca yönetin. Satış süreçlerinizi hızlandırın, stok durumunuzu anlık olarak kontrol edin "
         "ve iş akışlarınızı daha verimli hale getirin. Zamandan tasarruf ederek müşteri memnuniyetini artırın, "
         "mağazanızın tüm süreçlerini daha pratik ve kontrollü bir şekilde yönetin."_s},
        {u"restaurant"_s, u"Cafe & Restoran Yönetimi"_s,
         u"Masa, adisyon ve sipariş süreçlerinizi tek bir platform üzerinden kolayca yönetin. Siparişleri hızlıca "
         "oluşturun, mutfak ve kasa arasındaki iletişimi güçlendirin, servis süreçlerini hızlandırın. Anlık masa "
         "durumları ve kolay adisyon takibi sayesinde hataları en aza indirin, müşteri memnuniyetini artırın ve "
         "restoran operasyonlarınızı daha verimli, hızlı ve kontrollü bir şekilde yönetin."_s},
        {u"groups"_s, u"Müşteri İlişkileri Yönetimi- CRM"_s,
         u"Müşterilerinizle gerçekleştirdiğiniz tüm görüşmeleri, iletişim süreçlerini ve ticari etkileşimleri tek "
         "noktadan takip edin. Müşteri geçmişini görüntüleyin, satış fırsatlarını zamanında değerlendirin ve tahsilat "
         "süreçlerinizi kontrol altında tutun. Akıllı hatırlatmalar ve düzenli müşteri takibiyle fırsatları kaçırmayın, "
         "müşteri ilişkilerinizi güçlendirin ve satış performansınızı artırın."_s},
        {u"engineering"_s, u"Teknik Servis ve Bakım Yönetimi"_s,
         u"Servis taleplerinizi, teknik servis kayıtlarınızı, bakım planlarınızı ve saha ekiplerinizin çalışmalarını "
         "tek bir platform üzerinden kolayca yönetin. İş emirlerini oluşturun, servis süreçlerini anlık olarak takip "
         "edin ve planlı bakımlarla olası arızaların önüne geçin. Ekiplerinizin iş takibini kolaylaştırın, müdahale "
         "sürelerini kısaltın ve müşteri memnuniyetini artırın. Tüm servis operasyonlarınızı daha verimli, kontrollü "
         "ve sürdürülebilir bir yapıya kavuşturun."_s},
    };
    return list;
}

IconPixmapRequest GirisSlider::tileIcon(const SlideData &slide)
{
    return {IconGlyph::material(slide.icon), Theme::color(Theme::Role::onAccent), 28};
}

GirisSlider::GirisSlider(QWidget *parent)
    : QWidget(parent), m_pager(new QWidget(this)), m_pageAnim(new QVariantAnimation(this)),
      m_dotAnim(new QVariantAnimation(this))
{
    setObjectName(u"girisSlider"_s);
    setFixedHeight(dotsTop + dotHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    m_pager->setObjectName(u"slidePager"_s);
    // The pager takes no drags: it only moves on the timer.
    m_pager->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_slideWidgets.fill(nullptr, slides().size());
    for (int i = 0; i < slides().size(); ++i) {
        m_dotWidths.append(i == 0 ? 28.0 : 8.0);
        m_dotFrom.append(m_dotWidths.last());
    }

    m_pageAnim->setDuration(600);
    m_pageAnim->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_pageAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_position = v.toDouble();
        place();
    });

    m_dotAnim->setDuration(300);
    m_dotAnim->setStartValue(0.0);
    m_dotAnim->setEndValue(1.0);
    connect(m_dotAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        const double t = v.toDouble();
        for (int i = 0; i < m_dotWidths.size(); ++i) {
            const double target = i == currentSlide() ? 28.0 : 8.0;
            m_dotWidths[i] = m_dotFrom[i] + (target - m_dotFrom[i]) * t;
        }
        update();
    });
    // The first slide is made and placed at the first resize, at the pager's real width.
}

void GirisSlider::nextPage()
{
    // A step still under way lands first, so the pager never skips a page.
    if (m_pageAnim->state() == QAbstractAnimation::Running)
        m_pageAnim->stop();
    const int from = m_page;
    m_page = from + 1;
    m_dotFrom = m_dotWidths;
    m_dotAnim->stop();
    Q_EMIT pageChanged(m_page);
    m_pageAnim->setStartValue(double(from));
    m_pageAnim->setEndValue(double(m_page));
    m_pageAnim->start();
    m_dotAnim->start();
}

double GirisSlider::dotWidth(int index) const
{
    return index >= 0 && index < m_dotWidths.size() ? m_dotWidths[index] : 0.0;
}

void GirisSlider::resizeEvent(QResizeEvent *)
{
    fitText();
    m_pager->setGeometry(0, 0, width(), pagerHeight);
    place();
}

// The largest type, down to half its size, with which every slide fits the pager at this width.
// The text's height is exact (its document, laid out once, then drawn); font metrics give the title's
// within a few pixels, and the slide's own layout decides only where that is too close to tell.
// A slide that did not fit at one size tells, without a font at the smaller size, that it cannot fit at
// one whose area is still too large by more than a title line and two text lines.
void GirisSlider::fitText()
{
    if (width() == m_fittedWidth)
        return;
    m_fittedWidth = width();
    if (!m_drawn) {
        // Before the first frame the texts are measured on a worker while the rest is laid out; the slides
        // take the size before they are drawn.
        loadApplicationFonts();
        m_fitAhead = QtConcurrent::run([width = m_fittedWidth] {
            return fittingScale(width, &GirisSlaytMetni::measureAlone, [](int, double) { return std::optional<bool>(); });
        });
        return;
    }
    m_fitAhead = {};
    applyScale(fittingScale(m_fittedWidth));
}

// Just before the slides are first drawn: where the size differs from the one they were laid out in, they
// are laid out again at once.
void GirisSlider::takeFitAhead()
{
    if (!m_fitAhead.isValid())
        return;
    const std::optional<double> measured = m_fitAhead.result();
    m_fitAhead = {};
    const double before = m_scale;
    applyScale(measured ? *measured : fittingScale(m_fittedWidth));
    if (m_scale != before)
        for (QWidget *slide : std::as_const(m_slideWidgets))
            if (slide && slide->layout())
                slide->layout()->activate();
}

void GirisSlider::applyScale(double scale)
{
    m_scale = scale;
    for (int i = 0; i < m_slideWidgets.size(); ++i)
        setScale(i, m_scale);
}

double GirisSlider::fittingScale(int width)
{
    const std::optional<double> scale = fittingScale(width, &GirisSlaytMetni::measure, [this, width](int i, double scale) {
        QWidget *slide = slideAt(i);
        setScale(i, scale);
        return std::optional<bool>(slide->heightForWidth(width) <= pagerHeight);
    });
    return scale.value_or(1.0);
}

std::optional<double> GirisSlider::fittingScale(int width, const TextHeight &textHeight, const SlideFits &slideFits)
{
    static constexpr double scales[] = {1.0, 0.9, 0.8, 0.7, 0.6, 0.5};
    constexpr int last = int(std::size(scales)) - 1;
    constexpr double doubt = 16;
    constexpr double fixed = 56 + 28 + 16; // the tile and its gaps
    // At full size, a title line of the 38 px Black and a text line of 19 px at 1.6.
    constexpr double slack = 47 + 2 * 37;
    const QList<SlideData> &data = slides();
    const QRectF column(0, 0, width, 1e6);
    // The longest slides first: where a size is too large, one of them most likely says so at once.
    static const QList<int> longestFirst = [&data] {
        QList<int> order;
        for (int i = 0; i < data.size(); ++i)
            order.append(i);
        const auto length = [&data](int i) { return data[i].title.size() + data[i].text.size(); };
        std::stable_sort(order.begin(), order.end(), [&length](int a, int b) { return length(a) > length(b); });
        return order;
    }();
    // The slide that last did not fit, its scale and its measured height without the tile.
    struct Overflow {
        int slide = -1;
        double scale = 0;
        double height = 0;
    } overflow;
    // Set where a slide's own layout has to tell and cannot here: the search then ends with no answer.
    bool undecided = false;
    // Whether every slide fits at a scale.
    const auto fitsAt = [&](double scale) {
        if (undecided)
            return false;
        if (overflow.slide >= 0) {
            const double ratio = scale / overflow.scale;
            if (fixed + overflow.height * ratio * ratio - slack * scale > pagerHeight + doubt)
                return false;
        }
        const QFontMetricsF title(appFont(38 * scale, QFont::Black));
        const QFont text = appFont(std::max(13.0, 19 * scale));
        // The slide that did not fit last is tried first.
        QList<int> order = longestFirst;
        if (overflow.slide >= 0)
            order.move(order.indexOf(overflow.slide), 0);
        for (const int i : std::as_const(order)) {
            const double height = title.boundingRect(column, Qt::TextWordWrap, data[i].title).height()
                + textHeight(data[i].text, text, width);
            const double guess = fixed + height;
            if (guess > pagerHeight + doubt) {
                overflow = {i, scale, height};
                return false;
            }
            if (guess > pagerHeight - doubt) {
                const std::optional<bool> fits = slideFits(i, scale);
                undecided = !fits;
                if (!fits.value_or(false))
                    return false;
            }
        }
        return true;
    };
    // The search starts at the largest size a rough estimate lets every slide fit at (lines of about half
    // the type size per character), so that sizes far too large make no fonts; it then goes up while the
    // next larger size fits, or down until one fits. The estimate leans large: a size one step too large
    // is the step that shows the one below is the largest, while one too small costs a whole try more.
    const auto estimate = [&](double scale) {
        const double titlePixels = std::round(38 * scale), textPixels = std::round(std::max(13.0, 19 * scale));
        double most = 0;
        for (const SlideData &slide : data) {
            const double titleLines = std::ceil(slide.title.size() * 0.5 * titlePixels / width);
            const double textLines = std::ceil(slide.text.size() * 0.53 * textPixels / width);
            most = std::max(most, fixed + titleLines * 1.21 * titlePixels + textLines * 1.6 * 1.21 * textPixels);
        }
        return most;
    };
    int chosen = 0;
    while (chosen < last && !(width > 0 && estimate(scales[chosen]) <= 1.05 * pagerHeight))
        ++chosen;
    if (fitsAt(scales[chosen])) {
        while (chosen > 0 && fitsAt(scales[chosen - 1]))
            --chosen;
    } else {
        while (chosen < last && !fitsAt(scales[++chosen])) {
        }
    }
    if (undecided)
        return std::nullopt;
    return scales[chosen];
}

QWidget *GirisSlider::slideAt(int index)
{
    if (!m_slideWidgets[index]) {
        m_slideWidgets[index] = slideWidget(slides()[index], m_pager);
        setScale(index, m_scale);
    }
    return m_slideWidgets[index];
}

void GirisSlider::setScale(int index, double scale)
{
    if (QWidget *slide = m_slideWidgets[index]) {
        slide->findChild<QLabel *>(u"slideBaslik"_s)->setFont(appFont(38 * scale, QFont::Black));
        slide->findChild<QLabel *>(u"slideMetni"_s)->setFont(appFont(std::max(13.0, 19 * scale)));
    }
}

void GirisSlider::place()
{
    const int n = int(m_slideWidgets.size());
    const int base = int(std::floor(m_position));
    const double frac = m_position - base;
    for (QWidget *w : std::as_const(m_slideWidgets)) {
        if (w)
            w->hide();
    }
    // The page in view and the one coming up from below.
    for (int k = 0; k < (frac > 0 ? 2 : 1); ++k) {
        QWidget *w = slideAt((base + k) % n);
        const int y = int(std::lround((k - frac) * pagerHeight));
        w->setGeometry(0, y, m_pager->width(), pagerHeight);
        w->show();
    }
}

void GirisSlider::paintEvent(QPaintEvent *)
{
    // The slides are drawn after this, in the type size that fits.
    takeFitAhead();
    m_drawn = true;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    double x = 0;
    for (int i = 0; i < m_dotWidths.size(); ++i) {
        const double w = m_dotWidths[i];
        // The colour follows the width: solid white when wide, quarter white when narrow.
        const double t = std::clamp((w - 8.0) / 20.0, 0.0, 1.0);
        p.setBrush(Theme::color(Theme::Role::onAccent, 0.25 + 0.75 * t));
        p.drawRoundedRect(QRectF(x, dotsTop, w, dotHeight), dotHeight / 2.0, dotHeight / 2.0);
        x += w + 8;
    }
}
