#include "pages/cari/cari.listele.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/components/input.decorator.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/nw.filtre.alanlari.h"
#include "library/components/pim.input.h"
#include "pages/cari/cari.hareket/cari.ekstre.h"
#include "pages/cari/cari.hareket/cari.hareket.listesi.h"
#include "pages/cari/cari.sayfalar.h"
#include "pages/tanimlar/yuzen.buton.h"
#include "yardimci/pim.mobile.list.card.h"
#include "yardimci/pim.responsive.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor accent(0x15, 0x65, 0xC0);
const QColor green(0x38, 0x8E, 0x3C);
const QColor red(0xD3, 0x2F, 0x2F);

NuvTableActions eylem(const QString &label, int id, const QString &icon, const QColor &color)
{
    NuvTableActions a;
    a.label = label;
    a.id = id;
    a.icon = IconGlyph(icon);
    a.color = color;
    return a;
}

QString unvanOf(const TblCariKart &cari)
{
    return cari.cariUnvani.value_or(QString());
}

// A round picture of the account, cropped to cover; nothing when the bytes are no picture.
QPixmap yuvarlakResim(const QByteArray &bytes, int size)
{
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes))
        return {};
    image = image.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap out(size, size);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, size, size));
    p.setClipPath(clip);
    p.drawImage(QPoint((size - image.width()) / 2, (size - image.height()) / 2), image);
    return out;
}

QByteArray resimBytes(const Json &row)
{
    const QString text = json::stringOr(row, "cariResim");
    return text.isEmpty() ? QByteArray() : QByteArray::fromBase64(text.toLatin1());
}

// The picture cell of the grid: the picture in a circle, or the business icon on a light circle;
// 56 across where the row is tall enough.
class ResimHucresi : public QWidget {
public:
    explicit ResimHucresi(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
    }
    QSize sizeHint() const override { return { 56, 56 }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int d = qMax(8, qMin(56, qMin(width(), height())));
        const QRect circle((width() - d) / 2, (height() - d) / 2, d, d);
        if (m_pixmap.isNull() && !m_bytes.isEmpty()) {
            m_pixmap = yuvarlakResim(m_bytes, d);
            m_bytes.clear();
        }
        if (!m_pixmap.isNull()) {
            p.drawPixmap(circle, m_pixmap);
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xEE, 0xF2, 0xFF));
        p.drawEllipse(circle);
        const qreal icon = d / 2.0;
        IconGlyph(u"business"_s)
            .paint(
                p, QRectF(circle.center().x() - icon / 2 + 0.5, circle.center().y() - icon / 2 + 0.5, icon, icon), accent, icon);
    }

private:
    QByteArray m_bytes;
    QPixmap m_pixmap;
};

// An option tile of the drawer: icon, label and, when marked, the accent tint and a check mark.
class SecenekKutusu : public QAbstractButton {
public:
    SecenekKutusu(const QString &icon, const QString &label, bool marked)
        : m_icon(icon)
        , m_marked(marked)
    {
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setProperty("secili", marked);
    }
    QSize sizeHint() const override { return { 260, 40 }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor tint = accent;
        tint.setAlphaF(0.08);
        p.setPen(QPen(m_marked || hasFocus() ? accent : QColor(0xE0, 0xE0, 0xE0), 1));
        p.setBrush(m_marked ? tint : QColor(Qt::white));
        p.drawRoundedRect(box, 8, 8);
        m_icon.paint(p, QRectF(10, (height() - 18) / 2.0, 18, 18), m_marked ? accent : QColor(0x9E, 0x9E, 0x9E), 18);
        p.setFont(appFont(13, m_marked ? QFont::DemiBold : QFont::Normal));
        p.setPen(m_marked ? accent : QColor(0x21, 0x21, 0x21));
        p.drawText(QRect(38, 0, width() - 70, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (m_marked)
            IconGlyph(u"check"_s).paint(p, QRectF(width() - 28, (height() - 18) / 2.0, 18, 18), accent, 18);
    }

private:
    IconGlyph m_icon;
    bool m_marked;
};

InputDecoration drawerDecoration(const QString &hint, const QString &icon)
{
    InputDecoration d;
    d.hintText = hint;
    d.prefixIcon = IconGlyph(icon);
    d.iconSize = 16;
    d.iconAreaWidth = 34;
    d.border = InputDecoration::Border::outline;
    d.borderRadius = 8;
    d.borderColor = QColor(0xE0, 0xE0, 0xE0);
    d.focusedBorderColor = accent;
    d.focusedBorderWidth = 1.5;
    d.textPixelSize = 13;
    d.hintColor = QColor(0xBD, 0xBD, 0xBD);
    d.contentPadding = QMargins(8, 8, 8, 8);
    return d;
}

} // namespace

// ---- construction -------------------------------------------------------------------------------

CariListele::CariListele(int mod, std::optional<QString> secimBasligi, QWidget *parent)
    : QWidget(parent)
    , m_mod(mod)
    , m_secimBasligi(std::move(secimBasligi))
    , m_arama(new NwTextController(this))
    , m_yetkiKodu(new NwTextController(this))
    , m_sehir(new NwTextController(this))
{
    setObjectName(u"cariListele"_s);
    for (auto &f : m_ozelKodu)
        f = new NwTextController(this);

    m_satirIslemleri = {
        eylem(u"Değiştir"_s, 2, u"edit"_s, accent),
        eylem(u"Satış işlemleri"_s, 3, u"point_of_sale"_s, QColor(0x2E, 0x7D, 0x32)),
        eylem(u"Satınalma işlemleri"_s, 4, u"shopping_cart"_s, QColor(0xEF, 0x6C, 0x00)),
        eylem(u"Tahsilat - Ödeme"_s, 5, u"payments"_s, QColor(0x00, 0x89, 0x7B)),
        eylem(u"Ekstre"_s, 6, u"receipt_long"_s, QColor(0x5E, 0x35, 0xB1)),
        eylem(u"Cari hareketleri"_s, 7, u"swap_horiz"_s, QColor(0x03, 0x9B, 0xE5)),
        eylem(u"Stok hareketleri"_s, 9, u"inventory"_s, QColor(0x6D, 0x4C, 0x41)),
        eylem(u"İlişkili Belgeler"_s, 8, u"link"_s, QColor(0x54, 0x6E, 0x7A)),
        eylem(u"Çıkar"_s, 14, u"delete"_s, red),
    };

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_secimBasligi) {
        m_banner = secimBaslikBanner();
        column->addWidget(m_banner);
    }
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);

    m_drawer = new NwEndDrawer(this, [this] { return drawer(); });
    m_mobil = PimResponsiveMixin::isMobile(this);
    redraw();
    cariListele();
}

QCoro::Task<std::optional<TblCariKart>> CariListele::sec(std::optional<QString> secimBasligi)
{
    auto *page = new CariListele(2, std::move(secimBasligi));
    const QVariant result = co_await NuvDialogs::showPageInModal(page);
    if (!result.canConvert<TblCariKart>())
        co_return std::nullopt;
    co_return result.value<TblCariKart>();
}

QCoro::Task<std::optional<QList<TblCariKart>>> CariListele::secCoklu(std::optional<QString> secimBasligi)
{
    auto *page = new CariListele(3, std::move(secimBasligi));
    const QVariant result = co_await NuvDialogs::showPageInModal(page);
    if (!result.canConvert<QList<TblCariKart>>())
        co_return std::nullopt;
    co_return result.value<QList<TblCariKart>>();
}

// The account picker of the filter drawers lives with the list it opens.
QCoro::Task<std::optional<TblCariKart>> NwFiltreAlanlari::cariSec()
{
    co_return co_await CariListele::sec();
}

// ---- filters and the query ------------------------------------------------------------------

void CariListele::setCariBorcAlacak(int value)
{
    m_cariBorcAlacak = value;
}

void CariListele::setAktiflik(int value)
{
    m_aktiflik = value;
}

void CariListele::setTumunuGetir(bool value)
{
    m_tumunuGetir = value;
}

void CariListele::setSiralama(const QString &value)
{
    m_siralama = value;
}

Json CariListele::listeGovdesi() const
{
    JsonObject b;
    b["aranan"] = json::fromQString(m_arama->text());
    b["yetkiKodu"] = json::fromQString(m_yetkiKodu->text());
    for (int i = 0; i < 5; ++i)
        b[("ozelKodu" + std::to_string(i + 1))] = json::fromQString(m_ozelKodu[i]->text());
    b["sehir"] = json::fromQString(m_sehir->text());
    b["cariBorcAlacak"] = m_cariBorcAlacak;
    b["aktiflik"] = m_aktiflik;
    // A client sort needs every account, not the service's first page.
    b["tumunuGetir"] = !m_siralama.isEmpty() || m_tumunuGetir;
    return b;
}

const QList<QPair<QString, QString>> &CariListele::siralamaSecenekleri()
{
    static const QList<QPair<QString, QString>> list = {
        { u""_s, u"Varsayılan"_s },
        { u"kodAZ"_s, u"Kodu A→Z"_s },
        { u"kodZA"_s, u"Kodu Z→A"_s },
        { u"adiAZ"_s, u"Ünvanı A→Z"_s },
        { u"adiZA"_s, u"Ünvanı Z→A"_s },
        { u"bakiyeBK"_s, u"Bakiye ↓ Büyükten Küçüğe"_s },
        { u"bakiyeKB"_s, u"Bakiye ↑ Küçükten Büyüğe"_s },
    };
    return list;
}

void CariListele::sirala(QList<TblCariKart> &cariler, const QString &siralama)
{
    // Plain character-code order: no collation, no case folding.
    auto metin = [](const TblCariKart &c, bool kod) { return (kod ? c.cariKodu : c.cariUnvani).value_or(QString()); };
    auto bakiye = [](const TblCariKart &c) { return c.bakiye.value_or(0.0); };
    auto by = [&](auto less) { std::stable_sort(cariler.begin(), cariler.end(), less); };
    if (siralama == u"kodAZ"_s)
        by([&](const TblCariKart &a, const TblCariKart &b) { return metin(a, true).compare(metin(b, true)) < 0; });
    else if (siralama == u"kodZA"_s)
        by([&](const TblCariKart &a, const TblCariKart &b) { return metin(a, true).compare(metin(b, true)) > 0; });
    else if (siralama == u"adiAZ"_s)
        by([&](const TblCariKart &a, const TblCariKart &b) { return metin(a, false).compare(metin(b, false)) < 0; });
    else if (siralama == u"adiZA"_s)
        by([&](const TblCariKart &a, const TblCariKart &b) { return metin(a, false).compare(metin(b, false)) > 0; });
    else if (siralama == u"bakiyeBK"_s)
        by([&](const TblCariKart &a, const TblCariKart &b) { return bakiye(a) > bakiye(b); });
    else if (siralama == u"bakiyeKB"_s)
        by([&](const TblCariKart &a, const TblCariKart &b) { return bakiye(a) < bakiye(b); });
}

QCoro::Task<void> CariListele::cariListele()
{
    QPointer<CariListele> self(this);
    const Json govde = listeGovdesi();
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/CariKart/CariListele"_s, { .body = govde });
    if (!self)
        co_return;
    const Json *ro = json::member(cevap, "resultObject");
    if (!ro || ro->is_null())
        co_return;
    QList<TblCariKart> liste;
    if (ro->is_array()) {
        liste.reserve(qsizetype(ro->as_array().size()));
        for (const Json &row : ro->as_array()) {
            if (row.is_object())
                liste.append(TblCariKart::fromJson(row));
        }
    }
    sirala(liste, m_siralama);
    m_cariler = std::move(liste);
    redraw();
}

// ---- drawer -----------------------------------------------------------------------------------

void CariListele::drawerAc()
{
    m_drawer->open();
}

void CariListele::drawerKapat()
{
    m_drawer->close();
}

void CariListele::filtreleriTemizle()
{
    m_yetkiKodu->clear();
    m_sehir->clear();
    for (auto *f : m_ozelKodu)
        f->clear();
    m_siralama.clear();
    m_tumunuGetir = false;
    m_cariBorcAlacak = -1;
    m_aktiflik = 1;
    m_drawer->rebuild();
    redraw();
}

void CariListele::uygula()
{
    m_drawer->close();
    cariListele();
}

QWidget *CariListele::drawerSection(QWidget *child, const QString &icon, const QString &title)
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->setSpacing(6);
    auto *iconLabel = new QLabel(section);
    iconLabel->setPixmap(IconGlyph(icon).pixmap(accent, 16, devicePixelRatioF()));
    head->addWidget(iconLabel);
    auto *titleLabel = new QLabel(title, section);
    titleLabel->setFont(appFont(12, QFont::DemiBold));
    titleLabel->setStyleSheet(u"color: #1565C0;"_s);
    head->addWidget(titleLabel, 1);
    column->addLayout(head);
    column->addWidget(child);
    return section;
}

QWidget *CariListele::drawerTextField(NwTextController *field, const QString &hint, const QString &icon)
{
    auto *edit = new KitLineEdit;
    edit->setText(field->text());
    auto *decorated = new InputDecorator(edit, drawerDecoration(hint, icon));
    decorated->setObjectName(hint);
    connect(edit, &QLineEdit::textEdited, field, [field](const QString &t) { field->setText(t); });
    connect(field, &NwTextController::textChanged, edit, [edit](const QString &t) {
        if (edit->text() != t)
            edit->setText(t);
    });
    return decorated;
}

QWidget *CariListele::secenekKutusu(const QString &icon, const QString &label, bool marked, std::function<void()> onTap)
{
    auto *tile = new SecenekKutusu(icon, label, marked);
    connect(tile, &QAbstractButton::clicked, this, [this, onTap] {
        onTap();
        m_drawer->rebuild();
        redraw();
    });
    return tile;
}

QWidget *CariListele::drawer()
{
    auto *body = new QWidget;
    auto *sections = new QVBoxLayout(body);
    sections->setContentsMargins(16, 16, 16, 16);
    sections->setSpacing(18);

    // Record limit.
    {
        auto *tile = new QWidget;
        auto *row = new QHBoxLayout(tile);
        row->setContentsMargins(0, 0, 0, 0);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *t = new QLabel(u"Tümünü Getir"_s, tile);
        t->setFont(appFont(13, QFont::Medium));
        texts->addWidget(t);
        auto *sub = new QLabel(m_tumunuGetir ? u"Tüm kayıtlar yüklenir"_s : u"Varsayılan limit (250)"_s, tile);
        sub->setObjectName(u"tumunuGetirAlt"_s);
        sub->setFont(appFont(11));
        sub->setStyleSheet(u"color: #757575;"_s);
        texts->addWidget(sub);
        row->addLayout(texts, 1);
        auto *sw = new NuvSwitch(m_tumunuGetir, [this](bool on) {
            m_tumunuGetir = on;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_drawer->rebuild();
                    redraw();
                },
                Qt::QueuedConnection);
        });
        sw->setObjectName(u"tumunuGetirSwitch"_s);
        row->addWidget(sw);
        sections->addWidget(drawerSection(tile, u"storage"_s, u"Kayıt Limiti"_s));
    }

    auto tiles = [this](const QList<std::tuple<QString, QString, bool, std::function<void()>>> &list) {
        auto *box = new QWidget;
        auto *col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(6);
        for (const auto &[icon, label, marked, tap] : list)
            col->addWidget(secenekKutusu(icon, label, marked, tap));
        return box;
    };
    sections->addWidget(drawerSection(tiles({
                                          { u"check_circle"_s, u"Aktif"_s, m_aktiflik == 1, [this] { m_aktiflik = 1; } },
                                          { u"block"_s, u"Pasif"_s, m_aktiflik == 0, [this] { m_aktiflik = 0; } },
                                          { u"list"_s, u"Tümü"_s, m_aktiflik == -1, [this] { m_aktiflik = -1; } },
                                      }),
        u"toggle_on"_s, u"Aktiflik Durumu"_s));
    sections->addWidget(
        drawerSection(tiles({
                          { u"list"_s, u"Tümü"_s, m_cariBorcAlacak == -1, [this] { m_cariBorcAlacak = -1; } },
                          { u"trending_up"_s, u"Borçlular"_s, m_cariBorcAlacak == 0, [this] { m_cariBorcAlacak = 0; } },
                          { u"trending_down"_s, u"Alacaklılar"_s, m_cariBorcAlacak == 1, [this] { m_cariBorcAlacak = 1; } },
                      }),
            u"account_balance_wallet"_s, u"Bakiye Durumu"_s));
    {
        QList<std::tuple<QString, QString, bool, std::function<void()>>> list;
        for (const auto &[key, label] : siralamaSecenekleri()) {
            const QString k = key;
            list.append({ u"sort"_s, label, m_siralama == key, [this, k] { m_siralama = k; } });
        }
        sections->addWidget(drawerSection(tiles(list), u"sort"_s, u"Sıralama"_s));
    }
    {
        auto *box = new QWidget;
        auto *col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(8);
        col->addWidget(drawerTextField(m_yetkiKodu, u"Yetki Kodu"_s, u"vpn_key"_s));
        col->addWidget(drawerTextField(m_sehir, u"Şehir"_s, u"location_city"_s));
        for (int i = 0; i < 5; ++i)
            col->addWidget(drawerTextField(m_ozelKodu[i], u"Özel Kodu %1"_s.arg(i + 1), u"label"_s));
        sections->addWidget(drawerSection(box, u"filter_alt"_s, u"Filtre Alanları"_s));
    }

    auto *temizle = new QPushButton(u"Temizle"_s, body);
    temizle->setCursor(Qt::PointingHandCursor);
    temizle->setFixedHeight(42);
    temizle->setStyleSheet(u"QPushButton { border: 1px solid #1565C0; color: #1565C0; background: white; border-radius: 8px;"
                           " font-weight: 600; }"_s);
    connect(temizle, &QPushButton::clicked, this, [this] { filtreleriTemizle(); });
    sections->addWidget(temizle);
    sections->addWidget(CariSayfalar::uygulaDugmesi([this] { uygula(); }, body));
    sections->addStretch(1);

    QWidget *root = CariSayfalar::filtreCekmecesi(
        u"cariFiltreDrawer"_s, u"Filtreleme & Sıralama"_s, [this] { uygula(); }, body);
    auto *scroll = root->findChild<QScrollArea *>(u"drawerScroll"_s);

    // A rebuild keeps the place the user scrolled to.
    if (auto *old = m_drawer->content() ? m_drawer->content()->findChild<QScrollArea *>(u"drawerScroll"_s) : nullptr) {
        const int value = old->verticalScrollBar()->value();
        QMetaObject::invokeMethod(
            scroll, [scroll, value] { scroll->verticalScrollBar()->setValue(value); }, Qt::QueuedConnection);
    }
    return root;
}

// ---- views ------------------------------------------------------------------------------------

QWidget *CariListele::secimBaslikBanner()
{
    auto *banner = new QWidget(this);
    banner->setObjectName(u"secimBaslikBanner"_s);
    banner->setAttribute(Qt::WA_StyledBackground, true);
    banner->setStyleSheet(u"QWidget#secimBaslikBanner { background: rgba(21, 101, 192, 20); }"_s);
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(8);
    auto *icon = new QLabel(banner);
    icon->setPixmap(IconGlyph(u"info"_s).pixmap(accent, 16, devicePixelRatioF()));
    row->addWidget(icon);
    auto *text = new QLabel(*m_secimBasligi, banner);
    text->setObjectName(u"secimBasligiMetni"_s);
    text->setWordWrap(true);
    QFont f = appFont(12.5, QFont::Bold);
    text->setFont(f);
    text->setStyleSheet(u"color: #1565C0;"_s);
    row->addWidget(text, 1);
    return banner;
}

QWidget *CariListele::buildSecimBandi(QLabel **text)
{
    auto *band = new QWidget;
    band->setObjectName(u"secimBandi"_s);
    band->setAttribute(Qt::WA_StyledBackground, true);
    band->setStyleSheet(u"QWidget#secimBandi { background: rgba(21, 101, 192, 26); }"_s);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(16, 6, 8, 6);
    row->setSpacing(8);
    auto *icon = new QLabel(band);
    icon->setPixmap(IconGlyph(u"check_circle"_s).pixmap(accent, 18, devicePixelRatioF()));
    row->addWidget(icon);
    *text = new QLabel(band);
    (*text)->setObjectName(u"secimBandiMetni"_s);
    (*text)->setFont(appFont(13, QFont::DemiBold));
    (*text)->setStyleSheet(u"color: #1565C0;"_s);
    row->addWidget(*text, 1);
    auto *temizle = new QPushButton(u"Temizle"_s, band);
    temizle->setCursor(Qt::PointingHandCursor);
    temizle->setFlat(true);
    temizle->setStyleSheet(u"QPushButton { color: #1565C0; border: none; font-weight: 600; padding: 4px 10px; }"_s);
    connect(temizle, &QPushButton::clicked, this, [this] { secimiTemizle(); });
    row->addWidget(temizle);
    band->hide();
    return band;
}

QList<NwCell> CariListele::sutunlar() const
{
    auto text = [](const QString &title, const QString &key, double width) {
        NwCell c;
        c.title = title;
        c.key = key;
        c.fixedWidth = width;
        return c;
    };
    auto money = [](const QString &title, const QString &key) {
        NwCell c;
        c.title = title;
        c.key = key;
        c.cellType = enmCellType::money;
        c.autoWidth = true;
        return c;
    };
    QList<NwCell> list;
    if (m_mod == 3) {
        NwCell check = text(QString(), u"id"_s, 50);
        QPointer<CariListele> self(const_cast<CariListele *>(this));
        check.cellBuilder = [self](const Json &row) -> QWidget * {
            const qint64 id = json::intOf(*json::member(row, "id")).value_or(0);
            auto *box = new QCheckBox;
            box->setObjectName(u"secimKutusu"_s);
            box->setProperty("cariId", id);
            box->setChecked(self && self->m_seciliIdler.contains(id));
            QObject::connect(box, &QCheckBox::toggled, box, [self, id](bool on) {
                if (!self)
                    return;
                // After the box's own click: the redraw replaces the box.
                QMetaObject::invokeMethod(
                    self,
                    [self, id, on] {
                        if (!self)
                            return;
                        if (on)
                            self->m_seciliIdler.insert(id);
                        else
                            self->m_seciliIdler.remove(id);
                        self->redraw();
                    },
                    Qt::QueuedConnection);
            });
            return box;
        };
        list << check;
    }
    NwCell resim = text(u"Resim"_s, u"cariResim"_s, 90);
    resim.cellBuilder = [](const Json &row) -> QWidget * { return new ResimHucresi(resimBytes(row)); };
    list << resim;
    list << text(u"ID"_s, u"id"_s, 70) << text(u"Cari Kodu"_s, u"cariKodu"_s, 160)
         << text(u"Cari Ünvanı"_s, u"cariUnvani"_s, 260) << money(u"Borç"_s, u"borc"_s) << money(u"Alacak"_s, u"alacak"_s)
         << money(u"Bakiye"_s, u"bakiye"_s) << text(u"Telefon"_s, u"cariTelefon"_s, 140)
         << text(u"E-Posta"_s, u"cariEposta"_s, 200) << text(u"Yetkili"_s, u"cariYetkili"_s, 180)
         << text(u"Adres"_s, u"cariAdres"_s, 220) << text(u"İlçe"_s, u"cariIlce"_s, 120)
         << text(u"Şehir"_s, u"cariSehir"_s, 120) << text(u"Ülke"_s, u"cariUlke"_s, 120)
         << text(u"Posta Kodu"_s, u"cariPostaKodu"_s, 100) << text(u"Vergi No"_s, u"cariVergiNo"_s, 120)
         << text(u"Vergi Dairesi"_s, u"cariVergiDairesi"_s, 160) << text(u"Risk Limiti"_s, u"cariRiskLimiti"_s, 130)
         << text(u"Döviz Tipi"_s, u"cariDovizTipi"_s, 100) << text(u"İndirim %"_s, u"cariIndirimOrani"_s, 110)
         << text(u"B2B Aktif"_s, u"b2bAktif"_s, 90) << text(u"B2B Kullanıcı"_s, u"b2bKullaniciAdi"_s, 160)
         << text(u"ERP Id"_s, u"erpId"_s, 90) << text(u"ERP Kod"_s, u"erpKod"_s, 120);
    for (int i = 1; i <= 5; ++i)
        list << text(u"Özel Kod %1"_s.arg(i), i == 1 ? u"cariOzelKod"_s : u"cariOzelKod%1"_s.arg(i), 120);
    return list;
}

QWidget *CariListele::buildDesktopView()
{
    auto *view = new QWidget;
    view->setObjectName(u"cariDesktopView"_s);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_desktopBand = buildSecimBandi(&m_desktopBandText);
    column->addWidget(m_desktopBand);

    auto footerButton = [this](const QString &icon, const QString &tip, std::function<void()> action) {
        auto *b = new QToolButton;
        b->setObjectName(tip);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(materialIcon(icon, accent, 22));
        b->setIconSize(QSize(22, 22));
        connect(b, &QToolButton::clicked, this, std::move(action));
        return b;
    };
    PwAdvancedTableOptions o;
    o.onRowTap = [this](const Json &row) { satirClick(kartOf(row)); };
    o.showExcel = true;
    o.showPdf = false;
    o.saveLayout = true;
    o.tableKey = u"cariListesi"_s;
    o.minRowHeight = 44;
    o.onSearch = [this](const QString &text) {
        m_arama->setText(text);
        cariListele();
    };
    o.showFilterToggle = false;
    o.footerWidgets = { footerButton(u"person_add"_s, u"Yeni Cari"_s, [this] { yeniCari(); }),
        footerButton(u"filter_list"_s, u"Filtrele"_s, [this] { drawerAc(); }) };
    JsonArray rows;
    for (const auto &c : m_cariler)
        rows.push_back(c.toJson());
    m_table = new PwAdvancedTable(std::move(rows), sutunlar(), o, view);
    column->addWidget(m_table, 1);
    return view;
}

QWidget *CariListele::buildMobileView()
{
    auto *view = new QWidget;
    view->setObjectName(u"cariMobileView"_s);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    PimInput::Args a = CariSayfalar::mobilArama(u"Cari ara..."_s, m_arama, [this] { cariListele(); });
    a.decoration.suffixIcon = IconGlyph(u"search"_s);
    a.decoration.onSuffixIconTap = [this] { cariListele(); };
    m_mobilArama = new PimInput(a, view);
    m_mobilArama->setObjectName(u"cariMobilArama"_s);
    connect(m_arama, &NwTextController::textChanged, m_mobilArama, [this](const QString &t) { m_mobilArama->setText(t); });
    auto *searchBox = new QWidget(view);
    auto *searchRow = new QVBoxLayout(searchBox);
    searchRow->setContentsMargins(12, 10, 12, 10);
    searchRow->addWidget(m_mobilArama);
    column->addWidget(searchBox);

    m_mobileBand = buildSecimBandi(&m_mobileBandText);
    column->addWidget(m_mobileBand);
    auto *divider = new QFrame(view);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"color: #E0E0E0; background: #E0E0E0;"_s);
    column->addWidget(divider);

    m_scroll = new QScrollArea(view);
    m_scroll->setObjectName(u"cariKartListesi"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_kartKutusu = new QWidget;
    m_kartDuzeni = new QVBoxLayout(m_kartKutusu);
    m_kartDuzeni->setContentsMargins(10, 8, 10, 8);
    m_kartDuzeni->setSpacing(8);
    m_scroll->setWidget(m_kartKutusu);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= m_scroll->verticalScrollBar()->maximum() - 400 && m_kartSayisi < m_cariler.size())
            dahaFazlaKart();
    });
    column->addWidget(m_scroll, 1);
    return view;
}

QString CariListele::bakiyeRozeti(const std::optional<double> &bakiye)
{
    const double b = bakiye.value_or(0.0);
    return Ortak::formatMoney(std::fabs(b)) + (b > 0 ? u" (B)"_s : u" (A)"_s);
}

PimMobileListCard *CariListele::buildMobileSatir(const TblCariKart &cari)
{
    PimMobileListCard::Args a;
    const QString unvan = unvanOf(cari);
    a.title = unvan.isEmpty() ? u"-"_s : unvan;
    a.subtitle = cari.cariKodu.value_or(QString());
    const QPixmap resim = yuvarlakResim(cari.cariResim.value_or(QByteArray()), 48);
    QLabel *resimEtiketi = nullptr;
    if (!resim.isNull()) {
        resimEtiketi = new QLabel;
        resimEtiketi->setPixmap(resim);
        resimEtiketi->setScaledContents(true);
    }
    a.leading = new PimMobileAvatar(resimEtiketi, IconGlyph(u"business"_s));
    const bool borclu = cari.bakiye.value_or(0.0) > 0;
    auto *rozet = new QLabel(bakiyeRozeti(cari.bakiye));
    rozet->setObjectName(u"bakiyeRozeti"_s);
    rozet->setProperty("borclu", borclu);
    rozet->setFont(appFont(12, QFont::Bold));
    rozet->setStyleSheet(borclu ? u"QLabel { background: #E8F5E9; color: #1B5E20; border-radius: 8px; padding: 4px 8px; }"_s
                                : u"QLabel { background: #FFEBEE; color: #B71C1C; border-radius: 8px; padding: 4px 8px; }"_s);
    a.trailing = rozet;
    a.selected = m_seciliIdler.contains(cari.id);
    // After the card's own click handling: the row action may redraw or close the page.
    a.onTap = [this, cari] {
        QMetaObject::invokeMethod(
            this, [this, cari] { satirClick(cari); }, Qt::QueuedConnection);
    };
    auto *card = new PimMobileListCard(a);
    card->setProperty("cariId", cari.id);
    return card;
}

QList<PimMobileListCard *> CariListele::kartlar() const
{
    QList<PimMobileListCard *> out;
    if (!m_kartKutusu)
        return out;
    for (int i = 0; i < m_kartDuzeni->count(); ++i) {
        if (auto *c = qobject_cast<PimMobileListCard *>(m_kartDuzeni->itemAt(i)->widget()))
            out.append(c);
    }
    return out;
}

QWidget *CariListele::secimBandi() const
{
    QWidget *band = m_mobil ? m_mobileBand : m_desktopBand;
    return band && !band->isHidden() ? band : nullptr;
}

void CariListele::gridiYenile()
{
    JsonArray rows;
    rows.reserve(size_t(m_cariler.size()));
    for (const auto &c : m_cariler)
        rows.push_back(c.toJson());
    m_table->setRows(std::move(rows));
}

void CariListele::kartlariYenile()
{
    while (QLayoutItem *item = m_kartDuzeni->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_kartSayisi = 0;
    // Room below the last card so that the floating area never hides it.
    m_kartDuzeni->addSpacing(80);
    m_kartDuzeni->addStretch(1);
    dahaFazlaKart();
}

// Cards are made as the list scrolls: a long list ("Tümünü Getir") opens at once.
void CariListele::dahaFazlaKart()
{
    const qsizetype son = qMin(m_cariler.size(), m_kartSayisi + 60);
    for (; m_kartSayisi < son; ++m_kartSayisi)
        m_kartDuzeni->insertWidget(int(m_kartSayisi), buildMobileSatir(m_cariler[m_kartSayisi]));
}

void CariListele::bantlariYenile()
{
    const bool goster = m_mod == 3 && !m_seciliIdler.isEmpty();
    const QString metin = QString::number(m_seciliIdler.size()) + u" cari seçildi"_s;
    for (auto [band, text] : { std::pair { m_desktopBand, m_desktopBandText }, std::pair { m_mobileBand, m_mobileBandText } }) {
        if (!band)
            continue;
        band->setVisible(goster);
        text->setText(metin);
    }
}

void CariListele::buildFab()
{
    const bool onay = m_mod == 3 && !m_seciliIdler.isEmpty();
    if (onay) {
        if (m_menu) {
            m_menu->hide();
            m_menu->deleteLater();
            m_menu = nullptr;
        }
        const QString text = u"Onayla ("_s + QString::number(m_seciliIdler.size()) + u")"_s;
        if (!m_onayla) {
            m_onayla = new YuzenButon(IconGlyph(u"check"_s), text, this);
            m_onayla->setObjectName(u"onaylaButonu"_s);
            connect(m_onayla, &QPushButton::clicked, this, [this] { cokluSecimiOnayla(); });
            m_onayla->show();
        }
        m_onayla->setText(text);
        m_onayla->yerlestir();
        return;
    }
    if (m_onayla) {
        m_onayla->hide();
        m_onayla->deleteLater();
        m_onayla = nullptr;
    }
    if (!m_menu) {
        m_menu = new YuzenMenu(this);
        m_menu->setObjectName(u"cariYuzenMenu"_s);
        m_menu->girdiEkle(IconGlyph(u"person_add"_s), u"Yeni Cari"_s, [this] { yeniCari(); });
        m_menu->girdiEkle(IconGlyph(u"filter_list"_s), u"Filtrele"_s, [this] { drawerAc(); });
        m_menu->show();
    }
    m_menu->yerlestir();
}

void CariListele::redraw()
{
    m_mobil = PimResponsiveMixin::isMobile(this);
    if (m_mobil) {
        if (!m_mobile) {
            m_mobile = buildMobileView();
            m_stack->addWidget(m_mobile);
        }
        kartlariYenile();
        m_stack->setCurrentWidget(m_mobile);
    } else {
        if (!m_desktop) {
            m_desktop = buildDesktopView();
            m_stack->addWidget(m_desktop);
        } else {
            gridiYenile();
        }
        m_stack->setCurrentWidget(m_desktop);
    }
    bantlariYenile();
    buildFab();
    if (m_drawer->isOpen())
        m_drawer->raise();
}

void CariListele::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (PimResponsiveMixin::isMobile(this) != m_mobil)
        redraw();
}

// ---- selection --------------------------------------------------------------------------------

void CariListele::secimiTemizle()
{
    m_seciliIdler.clear();
    redraw();
}

void CariListele::secimDegistir(qint64 id)
{
    if (!m_seciliIdler.remove(id))
        m_seciliIdler.insert(id);
    redraw();
}

void CariListele::cokluSecimiOnayla()
{
    QList<TblCariKart> secilenler;
    for (const auto &c : m_cariler) {
        if (m_seciliIdler.contains(c.id))
            secilenler.append(c);
    }
    Navigator::popRouteOf(this, QVariant::fromValue(secilenler));
}

TblCariKart CariListele::kartOf(const Json &row) const
{
    const qint64 id = json::intOf(json::member(row, "id") ? *json::member(row, "id") : Json()).value_or(0);
    for (const auto &c : m_cariler) {
        if (c.id == id)
            return c;
    }
    return TblCariKart::fromJson(row);
}

// ---- row actions --------------------------------------------------------------------------------

QCoro::Task<void> CariListele::yeniCari()
{
    QPointer<CariListele> self(this);
    co_await Ortak::navPush(CariSayfalar::cariEkleGuncelle(-1));
    if (self)
        co_await self->cariListele();
}

QCoro::Task<void> CariListele::satirClick(TblCariKart cari)
{
    if (m_mod == 2) {
        Navigator::popRouteOf(this, QVariant::fromValue(cari));
        co_return;
    }
    if (m_mod == 3)
        secimDegistir(cari.id);

    QPointer<CariListele> self(this);
    const int secim = co_await NuvActions::actionClick(m_satirIslemleri);
    if (!self)
        co_return;
    const qint64 id = cari.id;
    const QString unvan = unvanOf(cari);
    switch (secim) {
    case 2:
        co_await Ortak::navPush(CariSayfalar::cariEkleGuncelle(id, unvan));
        if (self)
            co_await self->cariListele();
        break;
    case 3:
        co_await satisIslemleriMenu(cari);
        break;
    case 4:
        co_await satinAlmaIslemleriMenu(cari);
        break;
    case 5:
        co_await tahsilatOdemeMenu(cari);
        break;
    case 6:
        Ortak::navPush(new CariEkstre(id, unvan));
        break;
    case 7:
        Ortak::navPush(new CariHareketListesi(id, unvan, false));
        break;
    case 9:
        co_await Ortak::navPush(CariSayfalar::stokHareketleri(id, -1, -1, true));
        if (self)
            co_await self->cariListele();
        break;
    case 8:
        co_await iliskiliBelgelerMenu(cari);
        break;
    case 14:
        co_await cariSil(cari);
        break;
    default:
        break;
    }
}

QCoro::Task<void> CariListele::satisIslemleriMenu(TblCariKart cari)
{
    QPointer<CariListele> self(this);
    QList<NuvTableActions> menu = {
        eylem(u"Yeni sipariş"_s, 1, u"shopping_bag"_s, QColor(0x2E, 0x7D, 0x32)),
        eylem(u"Yeni irsaliye"_s, 2, u"local_shipping"_s, QColor(0x03, 0x9B, 0xE5)),
        eylem(u"Yeni fatura"_s, 3, u"description"_s, QColor(0x8E, 0x24, 0xAA)),
    };
    const int secim = co_await NuvActions::actionClick(menu, unvanOf(cari) + u" - Satış işlemleri"_s);
    if (!self)
        co_return;
    if (secim == 1)
        co_await Ortak::navPush(CariSayfalar::siparisEkle(0, 2, cari.id));
    else if (secim == 2)
        co_await Ortak::navPush(CariSayfalar::faturaEkle(0, 8, cari.id, 1));
    else if (secim == 3)
        co_await Ortak::navPush(CariSayfalar::faturaEkle(0, 8, cari.id, 2));
    if (self)
        co_await self->cariListele();
}

QCoro::Task<void> CariListele::satinAlmaIslemleriMenu(TblCariKart cari)
{
    QPointer<CariListele> self(this);
    QList<NuvTableActions> menu = {
        eylem(u"Yeni sipariş"_s, 1, u"shopping_bag"_s, QColor(0x2E, 0x7D, 0x32)),
        eylem(u"Yeni irsaliye"_s, 2, u"local_shipping"_s, QColor(0x03, 0x9B, 0xE5)),
        eylem(u"Yeni fatura"_s, 3, u"description"_s, QColor(0x8E, 0x24, 0xAA)),
    };
    const int secim = co_await NuvActions::actionClick(menu, unvanOf(cari) + u" - Satınalma işlemleri"_s);
    if (!self)
        co_return;
    if (secim == 1)
        co_await Ortak::navPush(CariSayfalar::siparisEkle(0, 1, cari.id));
    else if (secim == 2)
        co_await Ortak::navPush(CariSayfalar::faturaEkle(0, 1, cari.id, 1));
    else if (secim == 3)
        co_await Ortak::navPush(CariSayfalar::faturaEkle(0, 1, cari.id, 2));
    if (self)
        co_await self->cariListele();
}

QCoro::Task<void> CariListele::tahsilatOdemeMenu(TblCariKart cari)
{
    QPointer<CariListele> self(this);
    QList<NuvTableActions> menu = {
        eylem(u"Nakit Tahsilat"_s, 1, u"arrow_downward"_s, green),
        eylem(u"Kredi Kartı Tahsilat"_s, 5, u"credit_card"_s, green),
        eylem(u"Gelen Havale"_s, 3, u"account_balance_wallet"_s, green),
        eylem(u"Borç Dekontu"_s, 7, u"receipt_long"_s, green),
        eylem(u"Nakit Ödeme"_s, 2, u"arrow_upward"_s, red),
        eylem(u"Kredi Kartı Ödeme"_s, 6, u"credit_card_off"_s, red),
        eylem(u"Gönderilen Havale"_s, 4, u"send"_s, red),
        eylem(u"Alacak Dekontu"_s, 8, u"description"_s, red),
    };
    const int secim = co_await NuvActions::actionClick(menu, unvanOf(cari) + u" - Tahsilat / Ödeme"_s);
    if (!self)
        co_return;
    const qint64 id = cari.id;
    QWidget *form = nullptr;
    switch (secim) {
    case 1:
        form = CariSayfalar::kasaHareketEkle(-1, 1, id, false);
        break;
    case 2:
        form = CariSayfalar::kasaHareketEkle(-1, 2, id, false);
        break;
    case 3:
        form = CariSayfalar::bankaHareketiEkle(-1, 4, id, false);
        break;
    case 4:
        form = CariSayfalar::bankaHareketiEkle(-1, 5, id, false);
        break;
    case 5:
        form = CariSayfalar::bankaHareketiEkle(-1, 15, id, false);
        break;
    case 6:
        form = CariSayfalar::bankaHareketiEkle(-1, 16, id, false);
        break;
    case 7:
        form = CariSayfalar::cariHareketiEkle(-1, 1, id);
        break;
    case 8:
        form = CariSayfalar::cariHareketiEkle(-1, 2, id);
        break;
    default:
        break;
    }
    if (form)
        co_await NuvDialogs::showPageInModal(form);
    if (self)
        co_await self->cariListele();
}

QCoro::Task<void> CariListele::iliskiliBelgelerMenu(TblCariKart cari)
{
    QPointer<CariListele> self(this);
    QList<NuvTableActions> menu = {
        eylem(u"Siparişler"_s, 11, u"shopping_bag"_s, QColor(0x2E, 0x7D, 0x32)),
        eylem(u"İrsaliyeler"_s, 12, u"local_shipping"_s, QColor(0x03, 0x9B, 0xE5)),
        eylem(u"Faturalar"_s, 13, u"request_quote"_s, QColor(0x8E, 0x24, 0xAA)),
        eylem(u"Kasa Fişleri"_s, 1, u"account_balance_wallet"_s, QColor(0x00, 0x89, 0x7B)),
        eylem(u"Banka Fişleri"_s, 2, u"account_balance"_s, accent),
    };
    const int secim = co_await NuvActions::actionClick(menu, unvanOf(cari) + u" - İlişkili Belgeler"_s);
    if (!self)
        co_return;
    const qint64 id = cari.id;
    const QString unvan = unvanOf(cari);
    QWidget *liste = nullptr;
    switch (secim) {
    case 11:
        liste = CariSayfalar::siparisListele(-1, 1, id, unvan);
        break;
    case 12:
        liste = CariSayfalar::irsaliyeListele(-1, 1, id, 1, unvan);
        break;
    case 13:
        liste = CariSayfalar::faturaListele(-1, 1, id, 2, unvan, false);
        break;
    case 1:
        liste = CariSayfalar::kasaHareketleri(-1, id, unvan);
        break;
    case 2:
        liste = CariSayfalar::bankaHareketleri(-1, id, unvan);
        break;
    default:
        break;
    }
    // Not waited for, and no reload.
    if (liste)
        NuvDialogs::showPageInModal(liste);
}

QCoro::Task<void> CariListele::cariSil(TblCariKart cari)
{
    QPointer<CariListele> self(this);
    const bool evet = co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Silinecektir. Onaylıyor musunuz?"_s, true);
    if (!self || !evet)
        co_return;
    JsonObject govde;
    govde["id"] = cari.id;
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/CariKart/CariSil"_s, { .body = govde });
    if (!self)
        co_return;
    if (cevap.is_null()) {
        // The client has shown the service's failure; say that nothing was deleted.
        co_await NuvDialogs::showAlert(u"Hata"_s, u"Silme işlemi tamamlanamadı: sunucudan yanıt alınamadı."_s);
        co_return;
    }
    const Json *mesaj = json::member(cevap, "message");
    co_await NuvDialogs::showAlert(u"Bilgi"_s, mesaj && !mesaj->is_null() ? json::textOf(*mesaj) : QString());
    if (self)
        co_await self->cariListele();
}
