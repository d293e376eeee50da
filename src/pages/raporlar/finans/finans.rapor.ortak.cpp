#include "pages/raporlar/finans/finans.rapor.ortak.h"

#include "library/classes/navigator.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/components/icons.h"
#include "library/components/nw.adv.table/grid.flow.layout.h"
#include "library/components/progress.ring.h"
#include "library/services/api.h"
#include "library/services/session.h"
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QString paraMetni(double amount)
{
    return Ortak::formatMoney(amount) + u" ₺"_s;
}

QString paraMetni(const Json &amount)
{
    return Ortak::formatMoney(amount) + u" ₺"_s;
}

double raporSayi(const Json &object, std::string_view key)
{
    return Api::number(object, key).value_or(0.0);
}

// ---- KesikEtiket --------------------------------------------------------------------------------

KesikEtiket::KesikEtiket(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    setFullText(text);
}

void KesikEtiket::setFullText(const QString &text)
{
    m_full = text;
    setToolTip(text);
    elide();
}

QSize KesikEtiket::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

void KesikEtiket::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void KesikEtiket::elide()
{
    const int w = std::min(width(), maximumWidth());
    setText(w > 0 ? fontMetrics().elidedText(m_full, Qt::ElideRight, w) : m_full);
}

// ---- RaporBaslikCubugu --------------------------------------------------------------------------

RaporBaslikCubugu::RaporBaslikCubugu(const QString &icon, const QString &title, QWidget *page)
    : QWidget(page)
    , m_title(title)
    , m_page(page)
{
    setObjectName(u"raporBaslik"_s);
    Theme::setBackground(this, Theme::Role::accent);
    setAutoFillBackground(true);
    setFixedHeight(52);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 8, 0);
    row->setSpacing(10);
    auto *glyph = new QLabel(this);
    glyph->setPixmap(Theme::icon(icon, Theme::Role::onAccent, 22).pixmap(22, 22));
    row->addWidget(glyph);
    auto *text = new KesikEtiket(title, this);
    text->setObjectName(u"raporBasligi"_s);
    Theme::setType(text, Theme::Type::pageTitle);
    Theme::setTextRole(text, Theme::Role::onAccent);
    row->addWidget(text, 1);
    m_close = new QToolButton(this);
    m_close->setObjectName(u"raporKapat"_s);
    m_close->setAutoRaise(true);
    m_close->setIcon(Theme::icon(u"close"_s, Theme::Role::onAccent, 22));
    m_close->setIconSize(QSize(22, 22));
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &QToolButton::clicked, this, [this] { kapat(); });
    row->addWidget(m_close);
}

void RaporBaslikCubugu::kapat()
{
    // Only the page's own route may go: in a page tab the route is the home screen's.
    Route *route = Navigator::routeOf(this);
    if (route && m_page && route->content() == m_page && route->navigator() && route->navigator()->routes().size() > 1)
        route->pop();
}

// ---- RaporOzetCubugu ----------------------------------------------------------------------------

RaporOzetCubugu::RaporOzetCubugu(const QList<RaporOzetItem> &items, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"raporOzet"_s);
    setAttribute(Qt::WA_StyledBackground, true);
    Theme::setCard(this, Theme::radius);
    setItems(items);
}

void RaporOzetCubugu::setItems(const QList<RaporOzetItem> &items)
{
    if (items.size() != m_items.size() || !layout()) {
        delete layout();
        qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        m_labels.clear();
        m_values.clear();
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        for (qsizetype i = 0; i < items.size(); ++i) {
            auto *col = new QVBoxLayout;
            col->setSpacing(4);
            auto *label = new QLabel(this);
            Theme::setType(label, Theme::Type::caption);
            Theme::setTextRole(label, Theme::Role::muted);
            auto *value = new KesikEtiket({}, this);
            value->setFont(appFont(17, QFont::Bold));
            col->addWidget(label);
            col->addWidget(value);
            row->addLayout(col, 1);
            m_labels << label;
            m_values << value;
        }
    }
    m_items = items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        m_labels[i]->setText(items[i].label);
        m_values[i]->setObjectName(items[i].label);
        m_values[i]->setFullText(items[i].value);
        Theme::setTextRole(m_values[i], items[i].colour.value_or(Theme::Role::grey));
    }
}

QString RaporOzetCubugu::value(const QString &label) const
{
    for (const RaporOzetItem &i : m_items)
        if (i.label == label)
            return i.value;
    return {};
}

QColor RaporOzetCubugu::valueColour(const QString &label) const
{
    for (const RaporOzetItem &i : m_items)
        if (i.label == label)
            return Theme::color(i.colour.value_or(Theme::Role::grey));
    return {};
}

// ---- FinansFiltreCipi ---------------------------------------------------------------------------

FinansFiltreCipi::FinansFiltreCipi(const QString &icon, const QString &label, std::function<void()> onTap,
    std::function<void()> onClear, QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 8, 6);
    row->setSpacing(6);
    auto *glyph = new QLabel(this);
    glyph->setPixmap(Theme::icon(icon, Theme::Role::accent, 16).pixmap(16, 16));
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(glyph);
    m_label = new KesikEtiket({}, this);
    m_label->setMaximumWidth(140);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::setType(m_label, Theme::Type::label);
    row->addWidget(m_label);
    m_clear = new QToolButton(this);
    m_clear->setObjectName(u"cipTemizle"_s);
    m_clear->setAutoRaise(true);
    m_clear->setIcon(Theme::icon(u"close"_s, Theme::Role::muted, 14));
    m_clear->setIconSize(QSize(14, 14));
    connect(m_clear, &QToolButton::clicked, this, [this] {
        if (m_onClear) {
            auto clear = m_onClear;
            clear();
        }
    });
    row->addWidget(m_clear);
    m_arrow = new QLabel(this);
    m_arrow->setPixmap(Theme::icon(u"keyboard_arrow_down"_s, Theme::Role::muted, 16).pixmap(16, 16));
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_arrow);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    set(label, std::move(onClear));
}

void FinansFiltreCipi::set(const QString &label, std::function<void()> onClear)
{
    m_onClear = std::move(onClear);
    m_label->setFullText(label);
    m_label->setMinimumWidth(std::min(140, m_label->fontMetrics().horizontalAdvance(label) + 1));
    m_clear->setVisible(bool(m_onClear));
    m_arrow->setVisible(!m_onClear);
    updateGeometry();
}

QSize FinansFiltreCipi::sizeHint() const
{
    return layout()->sizeHint();
}

void FinansFiltreCipi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Theme::color(Theme::Role::border), 1));
    p.setBrush(Theme::color(underMouse() ? Theme::Role::accentTint : Theme::Role::surface));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

// ---- FinansRaporSayfasi -------------------------------------------------------------------------

FinansRaporSayfasi::FinansRaporSayfasi(const QString &icon, const QString &title, const QString &bosMetin, QWidget *parent)
    : QWidget(parent)
{
    Theme::setBackground(this, Theme::Role::page);
    setAutoFillBackground(true);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    m_baslik = new RaporBaslikCubugu(icon, title, this);
    col->addWidget(m_baslik);
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(12, 10, 12, 10);
    inner->setSpacing(10);
    m_chipBox = new QWidget(this);
    m_chipBox->setObjectName(u"raporCipleri"_s);
    new GridFlowLayout(m_chipBox, 8);
    inner->addWidget(m_chipBox);
    m_ozet = new RaporOzetCubugu({}, this);
    inner->addWidget(m_ozet);
    m_body = new QStackedWidget(this);
    auto *spinnerBox = new QWidget(m_body);
    auto *sl = new QVBoxLayout(spinnerBox);
    sl->addWidget(new ProgressRing(Theme::color(Theme::Role::accent), 32, spinnerBox), 0, Qt::AlignCenter);
    m_body->addWidget(spinnerBox);
    m_bos = new QLabel(bosMetin, m_body);
    m_bos->setObjectName(u"raporBos"_s);
    m_bos->setAlignment(Qt::AlignCenter);
    m_bos->setFont(appFont(13));
    Theme::setTextRole(m_bos, Theme::Role::muted);
    m_body->addWidget(m_bos);
    inner->addWidget(m_body, 1);
    col->addLayout(inner, 1);
    m_yukleniyor = true;
}

void FinansRaporSayfasi::setIcerik(QWidget *view)
{
    m_icerik = view;
    m_body->addWidget(view);
}

void FinansRaporSayfasi::ekleCip(FinansFiltreCipi *chip)
{
    chip->setParent(m_chipBox);
    m_chipBox->layout()->addWidget(chip);
}

QList<FinansFiltreCipi *> FinansRaporSayfasi::cipler() const
{
    return m_chipBox->findChildren<FinansFiltreCipi *>(Qt::FindDirectChildrenOnly);
}

FinansFiltreCipi *FinansRaporSayfasi::cip(const QString &objectName) const
{
    return m_chipBox->findChild<FinansFiltreCipi *>(objectName, Qt::FindDirectChildrenOnly);
}

bool FinansRaporSayfasi::bosGosteriliyor() const
{
    return m_body->currentWidget() == m_bos;
}

void FinansRaporSayfasi::cipleriYenile()
{
    for (const auto &update : m_chipUpdates)
        update();
}

void FinansRaporSayfasi::showBody()
{
    if (yukleniyor())
        m_body->setCurrentIndex(0);
    else if (bos() || !m_icerik)
        m_body->setCurrentWidget(m_bos);
    else
        m_body->setCurrentWidget(m_icerik);
}

QCoro::Task<void> FinansRaporSayfasi::getir()
{
    QPointer<FinansRaporSayfasi> self(this);
    const quint64 serial = ++m_serial;
    ++m_inFlight;
    m_yukleniyor = true;
    if (m_bitisSimdi) {
        // What was saved since the last load shows.
        m_aralik.tarih2 = platform::clock().now();
        cipleriYenile();
    }
    showBody();
    const SessionLoad oturum;
    Json answer;
    if (getIstegi())
        answer = co_await PimHttp::instance().httpRequest(yol(), { .requestType = RequestType::get, .showLoading = false });
    else
        answer = co_await Api::call(yol(), govde(), { .showLoading = false });
    if (!self)
        co_return;
    --m_inFlight;
    if (serial != m_serial) {
        Q_EMIT loadDropped(); // a newer load is on its way
        co_return;
    }
    if (answer.is_null())
        oturum.againAfterSignIn(this, [this] { getir(); });
    std::optional<Json> sonuc;
    if (const Json *ro = json::member(answer, "resultObject"); ro && !ro->is_null())
        sonuc = *ro;
    uygula(sonuc);
    m_yukleniyor = false;
    ++m_loads;
    showBody();
    Q_EMIT loadEnded();
}

FinansFiltreCipi *FinansRaporSayfasi::tarihCipi()
{
    auto *chip = new FinansFiltreCipi(u"event"_s, m_aralik.etiket(), [this] { tarihSec(); });
    chip->setObjectName(u"tarihCipi"_s);
    m_chipUpdates << [this, chip] { chip->set(m_aralik.etiket(), {}); };
    ekleCip(chip);
    return chip;
}

FinansFiltreCipi *FinansRaporSayfasi::cariCipi()
{
    auto *chip = new FinansFiltreCipi(u"person"_s, u"Tüm Cariler"_s, [this] { cariSec(); });
    chip->setObjectName(u"cariCipi"_s);
    m_chipUpdates << [this, chip] {
        if (m_cariId == -1)
            chip->set(u"Tüm Cariler"_s, {});
        else
            chip->set(m_cariEtiket, [this] {
                m_cariId = -1;
                m_cariEtiket.clear();
                cipleriYenile();
                getir();
            });
    };
    ekleCip(chip);
    return chip;
}

FinansFiltreCipi *FinansRaporSayfasi::secenekCipi(const QString &name, const QString &icon, const QString &tumu,
    const QString &sheetTitle, const NwSecenekler &options, int *value)
{
    auto secim = [this, sheetTitle, options, value]() -> QCoro::Task<void> {
        QPointer<FinansRaporSayfasi> self(this);
        const std::optional<int> chosen = co_await finansSecenekSec(this, sheetTitle, options, *value);
        if (!self || !chosen)
            co_return;
        *value = *chosen;
        cipleriYenile();
        getir();
    };
    auto *chip = new FinansFiltreCipi(icon, tumu, [secim] { secim(); });
    chip->setObjectName(name);
    m_chipUpdates << [this, chip, tumu, options, value] {
        if (*value == -1)
            chip->set(tumu, {});
        else
            chip->set(NwFiltreAlanlari::secimMetni(*value, options), [this, value] {
                *value = -1;
                cipleriYenile();
                getir();
            });
    };
    ekleCip(chip);
    return chip;
}

QCoro::Task<void> FinansRaporSayfasi::cariSec()
{
    QPointer<FinansRaporSayfasi> self(this);
    const std::optional<TblCariKart> cari = co_await NwFiltreAlanlari::cariSec();
    if (!self || !cari || cari->id <= 0)
        co_return;
    m_cariId = cari->id;
    m_cariEtiket = cari->cariUnvani.value_or(QString());
    if (m_cariEtiket.isEmpty())
        m_cariEtiket = u"Seçili Cari"_s;
    cipleriYenile();
    getir();
}

QCoro::Task<void> FinansRaporSayfasi::tarihSec()
{
    QPointer<FinansRaporSayfasi> self(this);
    const std::optional<TarihAraligi> yeni = co_await finansTarihAraligiSec(this, m_aralik);
    if (!self || !yeni)
        co_return;
    m_aralik = *yeni;
    m_bitisSimdi = false;
    cipleriYenile();
    getir();
}

void FinansRaporSayfasi::sonOtuzGun()
{
    const QDateTime now = platform::clock().now();
    m_aralik = { now.addSecs(-2592000), now };
    m_bitisSimdi = true;
}

// ---- shared tables ------------------------------------------------------------------------------

const NwSecenekler &raporCekSenetTipleri()
{
    static const NwSecenekler t { { 1, u"Çek Girişi"_s }, { 2, u"Senet Girişi"_s }, { 3, u"Çek Çıkışı"_s },
        { 4, u"Senet Çıkışı"_s } };
    return t;
}

const NwSecenekler &raporCekSenetDurumlari()
{
    static const NwSecenekler t { { 1, u"Portföyde"_s }, { 2, u"Banka Tahsile Verildi"_s }, { 3, u"Tahsil Edildi"_s },
        { 4, u"Tahsil Edilemiyor"_s }, { 5, u"Ciro Edildi"_s } };
    return t;
}

QString cekSenetTipEtiketi(qint64 code)
{
    for (const auto &[v, label] : raporCekSenetTipleri())
        if (v == code)
            return label;
    return u"—"_s;
}

Theme::Role cekSenetTipRengi(qint64 code)
{
    if (code == 1 || code == 2)
        return Theme::Role::green;
    if (code == 3 || code == 4)
        return Theme::Role::red;
    return Theme::Role::accent;
}

QString cekSenetDurumEtiketi(qint64 code)
{
    for (const auto &[v, label] : raporCekSenetDurumlari())
        if (v == code)
            return label;
    return u"—"_s;
}

Theme::Role cekSenetDurumRengi(qint64 code)
{
    switch (code) {
    case 1:
        return Theme::Role::accent;
    case 2:
        return Theme::Role::amber;
    case 3:
        return Theme::Role::green;
    case 4:
        return Theme::Role::red;
    case 5:
        return Theme::Role::indigo;
    default:
        return Theme::Role::lilacGrey;
    }
}

QWidget *renkliEtiket(const QString &text, Theme::Role role)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(6, 4, 6, 4);
    auto *label = new QLabel(text, box);
    label->setObjectName(u"renkliEtiket"_s);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(8, 2, 8, 2);
    Theme::setTint(label, Theme::color(role), 0.12);
    Theme::setTextRole(label, role);
    Theme::setType(label, Theme::Type::label);
    row->addWidget(label, 0, Qt::AlignLeft | Qt::AlignVCenter);
    return box;
}
