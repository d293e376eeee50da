#include "pages/tanimlar/kullanicilar/kullanici.ekle.guncelle.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/pim.http.h"
#include "library/classes/static.h"
#include "library/components/icons.h"
#include "library/components/nuv.form.field.h"
#include "pages/tanimlar/depolar/depolar.h"
#include "pages/tanimlar/kullanicilar/yetki.cari.secici.h"
#include "pages/tanimlar/yuzen.buton.h"

#include <QCheckBox>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QColor mavi(0x15, 0x65, 0xC0);
const QColor acikMavi(0xE3, 0xF2, 0xFD);
const QColor gri(0x9E, 0x9E, 0x9E);
const QColor acikGri(0xF0, 0xF0, 0xF0);
const QColor koyu(0x21, 0x21, 0x21);
const QColor yesil(0x2E, 0x7D, 0x32);
const QColor kirmizi(0xC6, 0x28, 0x28);
const QColor indigo(0x3F, 0x51, 0xB5);

std::string_view sv(const QByteArray &b)
{
    return { b.constData(), std::size_t(b.size()) };
}

QString css(const QColor &c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

QColor tint(const QColor &c, qreal alpha)
{
    QColor t = c;
    t.setAlphaF(alpha);
    return t;
}

QColor renkOf(const YetkiTanim &t)
{
    return t.renk.isValid() ? t.renk : mavi;
}

// The card look of the form: white, rounded, a faint shadow.
QFrame *kartDekor(const QString &name)
{
    auto *f = new QFrame;
    f->setObjectName(name);
    f->setProperty("kart", true);
    f->setStyleSheet(u"QFrame[kart=\"true\"]{background:white;border-radius:12px;}"_s);
    auto *shadow = new QGraphicsDropShadowEffect(f);
    shadow->setColor(QColor(0, 0, 0, 10));
    shadow->setOffset(0, 2);
    shadow->setBlurRadius(6);
    f->setGraphicsEffect(shadow);
    return f;
}

QFrame *ayirici(int indent = 0)
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background:#EEEEEE;margin-left:%1px;margin-right:%1px;"_s.arg(indent));
    return line;
}

QLabel *bolumBasligi(const QString &text)
{
    auto *l = new QLabel(text.toUpper());
    l->setObjectName(u"bolumBasligi"_s);
    QFont f = appFont(11, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    l->setFont(f);
    l->setStyleSheet(u"color:#757575;"_s);
    return l;
}

// A square with an icon on a light tint of its colour.
QLabel *ikonKare(int kenar)
{
    auto *l = new QLabel;
    l->setFixedSize(kenar, kenar);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void ikonKareBoya(QLabel *kare, const QString &ikon, const QColor &renk, const QColor &zemin, int ikonBoyu)
{
    kare->setStyleSheet(u"background:%1;border-radius:8px;"_s.arg(css(zemin)));
    kare->setPixmap(materialIcon(ikon, renk, ikonBoyu).pixmap(ikonBoyu, ikonBoyu));
}

QToolButton *ikonButonu(const QString &name, const QString &ikon, const QColor &renk, const QString &tooltip)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setToolTip(tooltip);
    b->setIcon(materialIcon(ikon, renk, 22));
    b->setIconSize(QSize(22, 22));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A card of rows, one per item, with a line between them; each row (named, with the item's
// "anahtar" property) is handed over to be filled.
QFrame *satirKarti(const QString &name, const QString &satirAdi, int aralik, const QList<const YetkiTanim *> &tanimlar,
    const std::function<void(const YetkiTanim *, QHBoxLayout *)> &doldur)
{
    auto *card = kartDekor(name);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(0, 4, 0, 4);
    col->setSpacing(0);
    bool ilk = true;
    for (const YetkiTanim *t : tanimlar) {
        if (!ilk)
            col->addWidget(ayirici());
        ilk = false;
        auto *satir = new QWidget;
        satir->setObjectName(satirAdi);
        satir->setProperty("anahtar", t->yetkiAnahtari);
        auto *row = new QHBoxLayout(satir);
        row->setContentsMargins(14, 8, 14, 8);
        row->setSpacing(aralik);
        doldur(t, row);
        col->addWidget(satir);
    }
    return card;
}

// The card of a reference or a code list: the icon square, a title over a grey subtitle, a clear
// button and the picker's search button.
struct DegerKarti {
    QFrame *card;
    QLabel *kare;
    QLabel *baslik;
    QLabel *alt;
    QToolButton *temizle;
    QToolButton *ara;
};

DegerKarti degerKarti(const QString &name, const YetkiTanim &tanim, const QString &temizleAdi, const QString &temizleIpucu)
{
    DegerKarti k;
    k.card = kartDekor(name);
    k.card->setProperty("anahtar", tanim.yetkiAnahtari);
    auto *row = new QHBoxLayout(k.card);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(12);
    k.kare = ikonKare(40);
    row->addWidget(k.kare);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    k.baslik = new QLabel;
    k.baslik->setObjectName(u"baslik"_s);
    k.alt = new QLabel;
    k.alt->setObjectName(u"altBaslik"_s);
    k.alt->setWordWrap(true);
    k.alt->setFont(appFont(11));
    k.alt->setStyleSheet(u"color:#757575;"_s);
    texts->addWidget(k.baslik);
    texts->addWidget(k.alt);
    row->addLayout(texts, 1);
    k.temizle = ikonButonu(temizleAdi, u"close"_s, kirmizi, temizleIpucu);
    k.ara = ikonButonu(u"ara"_s, u"search"_s, mavi, tanim.seciciBasligi);
    row->addWidget(k.temizle);
    row->addWidget(k.ara);
    return k;
}

// A value card's state: the value in bold beside a blue icon, or the label in grey without the
// clear button.
void degerKartiBoya(const DegerKarti &k, const YetkiTanim &t, bool secili, const QString &deger)
{
    ikonKareBoya(k.kare, t.ikon, secili ? mavi : gri, secili ? acikMavi : acikGri, 20);
    k.baslik->setText(secili ? deger : t.etiket);
    k.baslik->setFont(appFont(13, secili ? QFont::DemiBold : QFont::Normal));
    k.baslik->setStyleSheet(secili ? u"color:#212121;"_s : u"color:#9E9E9E;"_s);
    k.temizle->setVisible(secili);
}

QScrollArea *kaydirma(QWidget *icerik)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    scroll->viewport()->setAutoFillBackground(false);
    icerik->setAutoFillBackground(false);
    scroll->setWidget(icerik);
    return scroll;
}

// A header that reports a tap (the page group's expand row).
class TiklanabilirAlan : public QWidget {
public:
    explicit TiklanabilirAlan(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// One row of the one-choice list dialog: the text in bold and a chevron.
class SeciciSatiri : public QAbstractButton {
public:
    explicit SeciciSatiri(const QString &text)
    {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(44);
    }
    QSize sizeHint() const override { return { 360, 44 }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (underMouse())
            p.fillRect(rect(), QColor(0xF5, 0xF5, 0xF5));
        p.setFont(appFont(14, QFont::Bold));
        p.setPen(koyu);
        const QRect r = rect().adjusted(16, 0, -40, 0);
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, r.width()));
        materialIcon(u"chevron_right"_s, gri, 20).paint(&p, QRect(width() - 32, (height() - 20) / 2, 20, 20));
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
};

QLabel *diyalogBasligi(const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(u"diyalogBasligi"_s);
    l->setFont(appFont(16, QFont::DemiBold));
    l->setStyleSheet(u"background:#1565C0;color:white;padding:14px 16px;border-top-left-radius:12px;"
                     "border-top-right-radius:12px;"_s);
    return l;
}

QPushButton *metinButonu(const QString &text, const QColor &renk)
{
    auto *b = new QPushButton(text);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QPushButton{color:%1;border:none;padding:8px 14px;font-weight:600;}"
                     "QPushButton:hover{background:%2;border-radius:6px;}"_s.arg(renk.name(), css(tint(renk, 0.08))));
    return b;
}

QPushButton *doluButon(const QString &text)
{
    auto *b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QPushButton{color:white;background:#1565C0;border:none;border-radius:8px;padding:8px 18px;"
                     "font-weight:600;}"_s);
    return b;
}

// The authority-code picker: ticks over the listed codes, starting from the stored ones. Answers the
// selection (a QStringList, in the order ticked) on "Tamam", nothing on "İptal" or a tap outside.
QCoro::Task<QVariant> kodSeciciGoster(QString baslik, JsonArray satirlar, QStringList secim)
{
    Navigator *nav = Navigator::instance();
    if (!nav)
        co_return QVariant();
    auto secili = std::make_shared<QStringList>(std::move(secim));

    auto *card = new QWidget;
    card->setObjectName(u"kodSecici"_s);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(0, 0, 0, 8);
    col->setSpacing(0);
    col->addWidget(diyalogBasligi(baslik));

    auto *liste = new QWidget;
    auto *satirCol = new QVBoxLayout(liste);
    satirCol->setContentsMargins(8, 4, 8, 4);
    satirCol->setSpacing(0);
    int listeBoyu = 8;
    for (const Json &satir : satirlar) {
        const Json *kodDegeri = json::member(satir, "kod");
        const QString kod = kodDegeri && !kodDegeri->is_null() ? json::textOf(*kodDegeri) : QString();
        const QString aciklama = json::stringOr(satir, "aciklama");
        auto *row = new QWidget;
        auto *rc = new QVBoxLayout(row);
        rc->setContentsMargins(4, 4, 4, 4);
        rc->setSpacing(0);
        auto *cb = new QCheckBox(kod);
        cb->setObjectName(u"kodSatiri"_s);
        cb->setFont(appFont(13, QFont::Medium));
        cb->setChecked(secili->contains(kod));
        QObject::connect(cb, &QCheckBox::toggled, cb, [secili, kod](bool on) {
            if (on) {
                if (!secili->contains(kod))
                    secili->append(kod);
            } else {
                secili->removeAll(kod);
            }
        });
        rc->addWidget(cb);
        listeBoyu += 32;
        if (!aciklama.isEmpty()) {
            auto *alt = new QLabel(aciklama);
            alt->setStyleSheet(u"color:#757575;margin-left:24px;"_s);
            alt->setFont(appFont(11));
            rc->addWidget(alt);
            listeBoyu += 16;
        }
        satirCol->addWidget(row);
    }
    satirCol->addStretch();
    col->addWidget(kaydirma(liste), 1);

    auto *route = new Route(Route::Kind::Dialog, card);
    route->setObjectName(u"kodSeciciRoute"_s);
    route->setTitle(baslik);
    route->setBarrierDismissible(true);
    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(16, 8, 16, 0);
    alt->addStretch();
    auto *iptal = metinButonu(u"İptal"_s, QColor(0x61, 0x61, 0x61));
    auto *tamam = doluButon(u"Tamam"_s);
    QObject::connect(iptal, &QPushButton::clicked, route, [route] { route->pop(); });
    QObject::connect(tamam, &QPushButton::clicked, route, [route, secili] { route->pop(QVariant(*secili)); });
    alt->addWidget(iptal);
    alt->addWidget(tamam);
    col->addLayout(alt);
    card->setFixedSize(400, qMin(520, 52 + listeBoyu + 56));

    const QVariant sonuc = co_await nav->pushAndWait(route);
    co_return sonuc;
}

// The one-choice list dialog: a row tap answers that row; "İptal" or a tap outside nothing.
QCoro::Task<QVariant> listeSeciciGoster(QString baslik, QString gosterimAlani, JsonArray satirlar)
{
    Navigator *nav = Navigator::instance();
    if (!nav)
        co_return QVariant();
    auto *card = new QWidget;
    card->setObjectName(u"listeSecici"_s);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(0, 0, 0, 8);
    col->setSpacing(0);
    col->addWidget(diyalogBasligi(baslik));

    auto *route = new Route(Route::Kind::Dialog, card);
    route->setObjectName(u"listeSeciciRoute"_s);
    route->setTitle(baslik);
    route->setBarrierDismissible(true);

    auto *liste = new QWidget;
    auto *satirCol = new QVBoxLayout(liste);
    satirCol->setContentsMargins(0, 0, 0, 0);
    satirCol->setSpacing(0);
    const QByteArray alan = gosterimAlani.toUtf8();
    int listeBoyu = 0;
    bool ilk = true;
    for (const Json &satir : satirlar) {
        if (!ilk)
            satirCol->addWidget(ayirici(16));
        ilk = false;
        const Json *deger = json::member(satir, sv(alan));
        auto *tile = new SeciciSatiri(deger && !deger->is_null() ? json::textOf(*deger) : u"—"_s);
        tile->setObjectName(u"listeSatiri"_s);
        const Json kopya(satir, boost::json::storage_ptr());
        QObject::connect(tile, &QAbstractButton::clicked, route, [route, kopya] { route->pop(QVariant::fromValue(kopya)); });
        satirCol->addWidget(tile);
        listeBoyu += 45;
    }
    satirCol->addStretch();
    col->addWidget(kaydirma(liste), 1);

    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(16, 8, 16, 0);
    alt->addStretch();
    auto *iptal = metinButonu(u"İptal"_s, QColor(0x61, 0x61, 0x61));
    QObject::connect(iptal, &QPushButton::clicked, route, [route] { route->pop(); });
    alt->addWidget(iptal);
    col->addLayout(alt);
    card->setFixedSize(400, qMin(500, 52 + listeBoyu + 56));

    const QVariant sonuc = co_await nav->pushAndWait(route);
    co_return sonuc;
}

Json idGovdesi(qint64 id)
{
    JsonObject b;
    b["id"] = id;
    return b;
}

Json kodListesiGovdesi(bool stok)
{
    JsonObject b;
    b["aranan"] = "";
    b["tip"] = 3;
    b["tur"] = stok ? 2 : 1;
    return b;
}

Json aramaGovdesi()
{
    JsonObject b;
    b["aranan"] = "";
    return b;
}

JsonArray satirlarOf(const Json &cevap)
{
    const Json *r = json::member(cevap, "resultObject");
    return r && r->is_array() ? JsonArray(r->as_array(), boost::json::storage_ptr()) : JsonArray();
}

// A value read as a number and cut to a whole number; 0 when it is none.
qint64 tamSayi(const Json *v)
{
    if (!v)
        return 0;
    if (v->is_number())
        return json::truncatedInt(*v).value_or(0);
    if (v->is_string()) {
        bool ok = false;
        const double d = json::toQString(v->as_string()).trimmed().toDouble(&ok);
        return ok ? json::truncatedInt(Json(d)).value_or(0) : 0;
    }
    return 0;
}

// A member as text: "" when missing or null.
QString metinOf(const Json *v)
{
    return v && !v->is_null() ? json::textOf(*v) : QString();
}

} // namespace

// ---- construction ---------------------------------------------------------------------------

KullaniciEkleGuncelle::KullaniciEkleGuncelle(qint64 id, QWidget *parent)
    : QWidget(parent)
    , m_argumanId(id)
{
    setObjectName(u"KullaniciEkleGuncelle"_s);

    // Page permissions: the signed-in user's, true only where exactly true, then every page key of
    // the schema that is missing there as false.
    for (const auto &kv : Static::sayfaYetkileri())
        m_sayfaYetkileri[kv.key()] = kv.value().is_bool() && kv.value().as_bool();
    for (const YetkiGrubu &g : yetkiSemasi) {
        if (!g.sayfaMi())
            continue;
        for (const YetkiTanim &t : g.tanimlar) {
            const QByteArray key = t.yetkiAnahtari.toUtf8();
            if (!m_sayfaYetkileri.contains(sv(key)))
                m_sayfaYetkileri[sv(key)] = false;
        }
    }
    varsayilanIslemYetkileri();

    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF5, 0xF6, 0xFA));
    setPalette(pal);

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(baslikCubugu());

    m_tabBar = new QTabBar;
    m_tabBar->setObjectName(u"kullaniciSekmeleri"_s);
    m_tabBar->addTab(materialIcon(u"person"_s, mavi, 18), u"Bilgiler"_s);
    m_tabBar->addTab(materialIcon(u"shield"_s, mavi, 18), u"Sayfa Yetkileri"_s);
    m_tabBar->addTab(materialIcon(u"tune"_s, mavi, 18), u"İşlem Yetkileri"_s);
    m_tabBar->addTab(materialIcon(u"restaurant"_s, mavi, 18), u"Cafe Restoran Yetkileri"_s);
    m_tabBar->setExpanding(false);
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setDrawBase(false);
    m_tabBar->setStyleSheet(u"QTabBar::tab{background:white;color:#757575;padding:12px 16px;border:none;"
                            "border-bottom:3px solid transparent;font-weight:600;}"
                            "QTabBar::tab:selected{color:#1565C0;border-bottom:3px solid #1565C0;}"_s);
    auto *tabRow = new QWidget;
    tabRow->setAutoFillBackground(true);
    QPalette tp = tabRow->palette();
    tp.setColor(QPalette::Window, Qt::white);
    tabRow->setPalette(tp);
    auto *tabLayout = new QHBoxLayout(tabRow);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->addStretch();
    tabLayout->addWidget(m_tabBar);
    tabLayout->addStretch();
    col->addWidget(tabRow);

    m_sekmeler = new QStackedWidget;
    m_sekmeler->addWidget(temelBilgilerTab());
    m_sekmeler->addWidget(yetkilerTab());
    m_sekmeler->addWidget(semaTab(u"islem"_s));
    m_sekmeler->addWidget(semaTab(u"cafe"_s));
    col->addWidget(m_sekmeler, 1);
    connect(m_tabBar, &QTabBar::currentChanged, m_sekmeler, &QStackedWidget::setCurrentIndex);

    m_kaydet = new YuzenButon(u"save"_s, u"Kaydet"_s, this);
    m_kaydet->setObjectName(u"kaydetButonu"_s);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    m_yenileyiciler << [this] { m_kaydet->setEnabled(kaydedilebilir()); };

    yenile();
}

KullaniciEkleGuncelle::~KullaniciEkleGuncelle() = default;

void KullaniciEkleGuncelle::varsayilanIslemYetkileri()
{
    for (const YetkiGrubu &g : yetkiSemasi) {
        if (g.sayfaMi())
            continue;
        for (const YetkiTanim &t : g.tanimlar) {
            const QByteArray key = t.yetkiAnahtari.toUtf8();
            m_islemYetkiDegerleri[sv(key)] = t.varsayilan;
            if (!t.adAnahtari.isEmpty()) {
                const QByteArray ad = t.adAnahtari.toUtf8();
                m_islemYetkiDegerleri[sv(ad)] = "";
            }
        }
    }
}

void KullaniciEkleGuncelle::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_basladi)
        return;
    m_basladi = true;
    if (m_argumanId > 0)
        alanlariDoldur();
}

void KullaniciEkleGuncelle::yenile()
{
    for (const auto &f : std::as_const(m_yenileyiciler))
        f();
}

// ---- the rules --------------------------------------------------------------------------------

QList<KullaniciEkleGuncelle::Kart> KullaniciEkleGuncelle::grupIcerikPlani(const QList<YetkiTanim> &tanimlar)
{
    QList<Kart> kartlar;
    QList<const YetkiTanim *> tampon;
    const auto tamponuBosalt = [&] {
        if (tampon.isEmpty())
            return;
        const QList<const YetkiTanim *> kopya = tampon;
        tampon.clear();
        kartlar << Kart(kopya.first()->tip == YetkiTipi::anahtar ? KartTuru::anahtarGrubu : KartTuru::secenekGrubu, kopya);
    };
    for (const YetkiTanim &t : tanimlar) {
        if (t.tip == YetkiTipi::anahtar || t.tip == YetkiTipi::secenek) {
            if (!tampon.isEmpty() && tampon.first()->tip != t.tip)
                tamponuBosalt();
            tampon << &t;
            continue;
        }
        tamponuBosalt();
        const KartTuru tur = t.tip == YetkiTipi::referans ? KartTuru::referans
            : t.tip == YetkiTipi::kodListesi              ? KartTuru::kodListesi
                                                          : KartTuru::oran;
        kartlar << Kart(tur, { &t });
    }
    tamponuBosalt();
    return kartlar;
}

std::optional<Json> KullaniciEkleGuncelle::degerCoz(const YetkiTanim &tanim, const Json &deger)
{
    switch (tanim.tip) {
    case YetkiTipi::anahtar:
        return Json(deger.is_bool() && deger.as_bool());
    case YetkiTipi::oran:
        if (deger.is_null())
            return tanim.varsayilan;
        if (auto d = json::numberOf(deger))
            return Json(*d);
        return std::nullopt;
    case YetkiTipi::secenek:
    case YetkiTipi::referans:
        if (deger.is_null())
            return tanim.varsayilan;
        if (!deger.is_number())
            return std::nullopt;
        return Json(tamSayi(&deger));
    case YetkiTipi::kodListesi:
        if (deger.is_null())
            return tanim.varsayilan;
        return Json(json::fromQString(json::textOf(deger)));
    }
    return std::nullopt;
}

QStringList KullaniciEkleGuncelle::kodlariAyir(const Json *deger)
{
    QStringList kodlar;
    for (const QString &parca : metinOf(deger).split(u','))
        if (const QString kod = parca.trimmed(); !kod.isEmpty())
            kodlar << kod;
    return kodlar;
}

QString KullaniciEkleGuncelle::oranMetni(double deger)
{
    return u"%"_s + QString::number(deger, 'f', 1);
}

QStringList KullaniciEkleGuncelle::seciliKodlar(const YetkiTanim &tanim) const
{
    const QByteArray key = tanim.yetkiAnahtari.toUtf8();
    return kodlariAyir(m_islemYetkiDegerleri.if_contains(sv(key)));
}

Json KullaniciEkleGuncelle::yetkiNesnesi() const
{
    JsonObject o;
    o["SayfaYetkileri"] = m_sayfaYetkileri;
    o["IslemYetkileri"] = m_islemYetkiDegerleri;
    return o;
}

Json KullaniciEkleGuncelle::kayitGovdesi() const
{
    JsonObject b;
    b["id"] = m_kullaniciId;
    b["adiSoyadi"] = json::fromQString(m_adSoyad->text());
    b["telefon"] = json::fromQString(m_telefon->text());
    b["mail"] = json::fromQString(m_mail->text());
    b["aktif"] = m_aktif;
    b["admin"] = m_admin;
    b["yetkiJson"] = json::fromQString(json::writeText(yetkiNesnesi()));
    b["manageId"] = json::fromQString(m_manageId->text());
    return b;
}

void KullaniciEkleGuncelle::tumunuToggle(bool deger)
{
    for (auto &kv : m_sayfaYetkileri)
        kv.value() = deger;
    yenile();
}

void KullaniciEkleGuncelle::grupTumunuToggle(const YetkiGrubu &grup, bool deger)
{
    for (const YetkiTanim &t : grup.tanimlar) {
        const QByteArray key = t.yetkiAnahtari.toUtf8();
        if (Json *v = m_sayfaYetkileri.if_contains(sv(key)))
            *v = deger;
    }
    yenile();
}

void KullaniciEkleGuncelle::sayfaYetkisiAta(const QString &anahtar, bool deger)
{
    const QByteArray key = anahtar.toUtf8();
    m_sayfaYetkileri[sv(key)] = deger;
    yenile();
}

void KullaniciEkleGuncelle::anahtarAta(const YetkiTanim &tanim, bool deger)
{
    const QByteArray key = tanim.yetkiAnahtari.toUtf8();
    m_islemYetkiDegerleri[sv(key)] = deger;
    if (deger && !tanim.karsitAnahtar.isEmpty()) {
        const QByteArray karsit = tanim.karsitAnahtar.toUtf8();
        m_islemYetkiDegerleri[sv(karsit)] = false;
    }
    yenile();
}

void KullaniciEkleGuncelle::oranAta(const YetkiTanim &tanim, double deger)
{
    const QByteArray key = tanim.yetkiAnahtari.toUtf8();
    m_islemYetkiDegerleri[sv(key)] = deger;
    yenile();
}

void KullaniciEkleGuncelle::kodListesiAta(const YetkiTanim &tanim, const QStringList &kodlar)
{
    const QByteArray key = tanim.yetkiAnahtari.toUtf8();
    m_islemYetkiDegerleri[sv(key)] = json::fromQString(kodlar.join(u','));
    yenile();
}

void KullaniciEkleGuncelle::referansAta(const YetkiTanim &tanim, const Json &id, const QString &ad)
{
    const QByteArray key = tanim.yetkiAnahtari.toUtf8();
    m_islemYetkiDegerleri[sv(key)] = tamSayi(&id);
    if (!tanim.adAnahtari.isEmpty()) {
        const QByteArray adKey = tanim.adAnahtari.toUtf8();
        m_islemYetkiDegerleri[sv(adKey)] = json::fromQString(ad);
    }
    yenile();
}

// ---- load and save ----------------------------------------------------------------------------

QCoro::Task<void> KullaniciEkleGuncelle::alanlariDoldur()
{
    QPointer<KullaniciEkleGuncelle> self(this);
    const Json govde = idGovdesi(m_argumanId);
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/Tanimlar/KullaniciGetirId"_s, { .body = govde });
    if (!self || cevap.is_null())
        co_return;
    const Json *kayit = json::member(cevap, "resultObject");
    if (!kayit || !kayit->is_object())
        co_return;

    const Json *id = json::member(*kayit, "id");
    m_kullaniciId = id ? json::intOf(*id).value_or(0) : 0;
    m_adSoyad->setText(json::stringOr(*kayit, "adiSoyadi"));
    m_telefon->setText(json::stringOr(*kayit, "telefon"));
    m_mail->setText(json::stringOr(*kayit, "mail"));
    const Json *manageId = json::member(*kayit, "manageId");
    m_manageId->setText(manageId && !manageId->is_null() ? json::textOf(*manageId) : u"0"_s);
    const auto bayrak = [&](std::string_view key, int fallback) {
        const Json *v = json::member(*kayit, key);
        if (!v || v->is_null())
            return fallback;
        if (v->is_bool())
            return v->as_bool() ? 1 : 0;
        return int(json::intOf(*v).value_or(fallback));
    };
    m_aktif = bayrak("aktif", 1);
    m_admin = bayrak("admin", 0);
    m_yuklendi = true;
    yetkiJsonOku(*kayit);
    yenile();
}

// Lays the stored permission text over the two maps; stops without a message at the first value
// that cannot be read as its item's kind.
bool KullaniciEkleGuncelle::yetkiJsonOku(const Json &kayit)
{
    const Json *yetkiJson = json::member(kayit, "yetkiJson");
    if (!yetkiJson || yetkiJson->is_null())
        return false;
    const QString metin = json::textOf(*yetkiJson);
    if (metin.isEmpty())
        return false;
    const std::optional<Json> cozulen = json::parse(metin.toUtf8());
    if (!cozulen || !cozulen->is_object())
        return false;

    if (const Json *sayfa = json::member(*cozulen, "SayfaYetkileri"); sayfa && sayfa->is_object()) {
        for (auto &kv : m_sayfaYetkileri) {
            if (const Json *v = sayfa->as_object().if_contains(kv.key()))
                kv.value() = v->is_bool() && v->as_bool();
        }
    }
    const Json *islem = json::member(*cozulen, "IslemYetkileri");
    if (!islem || !islem->is_object())
        return true;
    const JsonObject &kayitli = islem->as_object();
    for (const YetkiGrubu &g : yetkiSemasi) {
        if (g.sayfaMi())
            continue;
        for (const YetkiTanim &t : g.tanimlar) {
            const QByteArray key = t.yetkiAnahtari.toUtf8();
            if (const Json *v = kayitli.if_contains(sv(key))) {
                const std::optional<Json> deger = degerCoz(t, *v);
                if (!deger)
                    return false;
                m_islemYetkiDegerleri[sv(key)] = *deger;
            }
            if (!t.adAnahtari.isEmpty()) {
                const QByteArray ad = t.adAnahtari.toUtf8();
                if (const Json *v = kayitli.if_contains(sv(ad)))
                    m_islemYetkiDegerleri[sv(ad)] = json::fromQString(metinOf(v));
            }
        }
    }
    return true;
}

QCoro::Task<void> KullaniciEkleGuncelle::kaydet()
{
    if (!kaydedilebilir())
        co_return;
    QPointer<KullaniciEkleGuncelle> self(this);
    m_kaydediliyor = true;
    yenile();
    const Json govde = kayitGovdesi();
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/Tanimlar/KullaniciEkleGuncelle"_s, { .body = govde });
    if (!self)
        co_return;
    m_kaydediliyor = false;
    yenile();
    if (!cevap.is_null())
        Navigator::popRouteOf(this, true);
}

// ---- pickers ------------------------------------------------------------------------------------

QCoro::Task<void> KullaniciEkleGuncelle::kodListesiSec(QString anahtar)
{
    const YetkiTanim *t = yetkiTanimi(anahtar);
    if (!t)
        co_return;
    QPointer<KullaniciEkleGuncelle> self(this);
    const Json govde = kodListesiGovdesi(t->referansTuru == u"stok"_s);
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/Tanimlar/KodlarListesi"_s, { .body = govde });
    if (!self || cevap.is_null())
        co_return;
    JsonArray satirlar = satirlarOf(cevap);
    if (satirlar.empty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Bu tür için tanımlı yetki kodu bulunamadı."_s);
        co_return;
    }
    const QVariant secim = co_await kodSeciciGoster(t->seciciBasligi, std::move(satirlar), seciliKodlar(*t));
    if (!self || !secim.isValid())
        co_return;
    kodListesiAta(*t, secim.toStringList());
}

QCoro::Task<std::optional<Json>> KullaniciEkleGuncelle::listedenSec(QString gosterimAlani, QString baslik, QString yol)
{
    QPointer<KullaniciEkleGuncelle> self(this);
    const Json govde = aramaGovdesi();
    const Json cevap = co_await PimHttp::instance().httpRequest(yol, { .body = govde });
    if (!self || cevap.is_null())
        co_return std::nullopt;
    JsonArray satirlar = satirlarOf(cevap);
    if (satirlar.empty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Kayıt bulunamadı."_s);
        co_return std::nullopt;
    }
    const QVariant secilen = co_await listeSeciciGoster(baslik, gosterimAlani, std::move(satirlar));
    if (secilen.metaType() != QMetaType::fromType<Json>())
        co_return std::nullopt;
    co_return secilen.value<Json>();
}

QCoro::Task<void> KullaniciEkleGuncelle::referansSec(QString anahtar)
{
    const YetkiTanim *t = yetkiTanimi(anahtar);
    if (!t)
        co_return;
    QPointer<KullaniciEkleGuncelle> self(this);
    std::optional<Json> secilen;
    QString adAlani;
    if (t->referansTuru == u"cari"_s) {
        secilen = co_await yetkiCariSec();
        adAlani = u"cariUnvani"_s;
    } else if (t->referansTuru == u"depo"_s) {
        secilen = co_await Depolar::depoSec();
        adAlani = u"depoAdi"_s;
    } else if (t->referansTuru == u"liste"_s) {
        secilen = co_await listedenSec(t->gosterimAlani, t->seciciBasligi, t->listeYolu);
        adAlani = t->gosterimAlani;
    } else {
        co_return;
    }
    if (!self || !secilen)
        co_return;
    const QByteArray ad = adAlani.toUtf8();
    const Json *id = json::member(*secilen, "id");
    referansAta(*t, id ? *id : Json(), metinOf(json::member(*secilen, sv(ad))));
}

// ---- views ----------------------------------------------------------------------------------------

QWidget *KullaniciEkleGuncelle::baslikCubugu()
{
    auto *bar = new QWidget;
    bar->setObjectName(u"baslikCubugu"_s);
    bar->setAutoFillBackground(true);
    QPalette bp = bar->palette();
    bp.setColor(QPalette::Window, Qt::white);
    bar->setPalette(bp);
    bar->setFixedHeight(56);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    auto *kapat = ikonButonu(u"kapat"_s, u"close"_s, QColor(0x42, 0x42, 0x42), u"Kapat"_s);
    connect(kapat, &QToolButton::clicked, this, [this] { Navigator::popRouteOf(this); });
    row->addWidget(kapat);
    auto *title = new QLabel(m_argumanId < 1 ? u"Kullanıcı Ekle"_s : u"Kullanıcı Düzenle"_s);
    title->setObjectName(u"editorBaslik"_s);
    title->setFont(appFont(18, QFont::DemiBold));
    title->setAlignment(Qt::AlignCenter);
    row->addWidget(title, 1);
    auto *denge = new QWidget;
    denge->setFixedSize(kapat->sizeHint());
    row->addWidget(denge);
    return bar;
}

QWidget *KullaniciEkleGuncelle::switchCard(const QString &subtitle, const QString &title, std::function<bool()> value,
    const QString &icon, const QColor &colour, std::function<void(bool)> callback)
{
    auto *card = kartDekor(u"switchCard"_s);
    card->setProperty("baslik", title);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(14);
    auto *ikon = new QLabel;
    ikon->setPixmap(materialIcon(icon, colour, 24).pixmap(24, 24));
    row->addWidget(ikon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *t = new QLabel(title);
    t->setFont(appFont(13, QFont::DemiBold));
    auto *s = new QLabel(subtitle);
    s->setFont(appFont(11));
    s->setStyleSheet(u"color:#757575;"_s);
    texts->addWidget(t);
    texts->addWidget(s);
    row->addLayout(texts, 1);
    auto *sw = new NuvSwitch(value(), std::move(callback));
    sw->setObjectName(u"anahtar"_s);
    row->addWidget(sw);
    m_yenileyiciler << [sw, value] { sw->setValue(value()); };
    return card;
}

QWidget *KullaniciEkleGuncelle::temelBilgilerTab()
{
    auto *icerik = new QWidget;
    auto *col = new QVBoxLayout(icerik);
    col->setContentsMargins(20, 20, 20, 100);
    col->setSpacing(10);

    col->addWidget(bolumBasligi(u"Kişisel Bilgiler"_s));
    m_adSoyad = new NuvFormField({ .label = u"Ad Soyad"_s, .icon = u"person"_s });
    m_adSoyad->setObjectName(u"adSoyad"_s);
    m_telefon = new NuvFormField({ .label = u"Telefon"_s, .icon = u"phone"_s });
    m_telefon->setObjectName(u"telefon"_s);
    m_mail = new NuvFormField({ .label = u"E-Posta"_s, .icon = u"email"_s });
    m_mail->setObjectName(u"mail"_s);
    m_manageId = new NuvFormField({ .label = u"Manage Id"_s, .icon = u"badge"_s });
    m_manageId->setObjectName(u"manageId"_s);
    for (NuvFormField *f : { m_adSoyad, m_telefon, m_mail, m_manageId })
        col->addWidget(f);

    col->addSpacing(10);
    col->addWidget(bolumBasligi(u"Durum & Rol"_s));
    col->addWidget(switchCard(
        u"Kullanıcı sisteme giriş yapabilsin"_s, u"Aktif"_s, [this] { return m_aktif == 1; }, u"check_circle"_s, yesil,
        [this](bool on) {
            m_aktif = on ? 1 : 0;
            yenile();
        }));
    col->addWidget(switchCard(
        u"Kullanıcı tüm yetkilere sahip olsun"_s, u"Yönetici (Admin)"_s, [this] { return m_admin == 1; }, u"shield"_s, indigo,
        [this](bool on) {
            m_admin = on ? 1 : 0;
            yenile();
        }));
    col->addStretch();
    return kaydirma(icerik);
}

QWidget *KullaniciEkleGuncelle::yetkilerTab()
{
    auto *sekme = new QWidget;
    auto *col = new QVBoxLayout(sekme);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *ust = new QWidget;
    ust->setAutoFillBackground(true);
    QPalette up = ust->palette();
    up.setColor(QPalette::Window, Qt::white);
    ust->setPalette(up);
    auto *row = new QHBoxLayout(ust);
    row->setContentsMargins(16, 8, 16, 8);
    auto *sayac = new QLabel;
    sayac->setObjectName(u"sayfaSayaci"_s);
    sayac->setFont(appFont(12, QFont::DemiBold));
    sayac->setStyleSheet(u"color:#1565C0;background:#E3F2FD;border-radius:10px;padding:4px 10px;"_s);
    row->addWidget(sayac);
    row->addStretch();
    auto *ac = metinButonu(u"Tümünü Aç"_s, yesil);
    ac->setObjectName(u"tumunuAc"_s);
    ac->setIcon(materialIcon(u"select_all"_s, yesil, 18));
    auto *kapat = metinButonu(u"Tümünü Kapat"_s, kirmizi);
    kapat->setObjectName(u"tumunuKapat"_s);
    kapat->setIcon(materialIcon(u"deselect"_s, kirmizi, 18));
    connect(ac, &QPushButton::clicked, this, [this] { tumunuToggle(true); });
    connect(kapat, &QPushButton::clicked, this, [this] { tumunuToggle(false); });
    row->addWidget(ac);
    row->addWidget(kapat);
    col->addWidget(ust);
    col->addWidget(ayirici());
    m_yenileyiciler << [this, sayac] {
        int acik = 0;
        for (const auto &kv : m_sayfaYetkileri)
            acik += kv.value().is_bool() && kv.value().as_bool() ? 1 : 0;
        sayac->setText(u"%1 / %2 aktif"_s.arg(acik).arg(m_sayfaYetkileri.size()));
    };

    auto *icerik = new QWidget;
    auto *liste = new QVBoxLayout(icerik);
    liste->setContentsMargins(16, 12, 16, 100);
    liste->setSpacing(8);
    for (const YetkiGrubu &g : yetkiSemasi) {
        if (!g.sayfaMi())
            continue;
        if (QWidget *kart = grupKarti(g))
            liste->addWidget(kart);
    }
    liste->addStretch();
    col->addWidget(kaydirma(icerik), 1);
    return sekme;
}

QWidget *KullaniciEkleGuncelle::grupKarti(const YetkiGrubu &grup)
{
    QStringList anahtarlar;
    QStringList etiketler;
    for (const YetkiTanim &t : grup.tanimlar) {
        const QByteArray key = t.yetkiAnahtari.toUtf8();
        if (m_sayfaYetkileri.contains(sv(key))) {
            anahtarlar << t.yetkiAnahtari;
            etiketler << t.etiket;
        }
    }
    if (anahtarlar.isEmpty())
        return nullptr;

    auto *card = kartDekor(u"sayfaGrubu"_s);
    card->setProperty("grup", grup.grupBasligi);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *govde = new QWidget;
    govde->setObjectName(u"grupGovdesi"_s);
    auto *ok = new QLabel;
    ok->setPixmap(materialIcon(u"expand_more"_s, gri, 22).pixmap(22, 22));
    auto *baslik = new TiklanabilirAlan([govde, ok] {
        govde->setVisible(!govde->isVisible());
        ok->setPixmap(materialIcon(govde->isVisible() ? u"expand_less"_s : u"expand_more"_s, gri, 22).pixmap(22, 22));
    });
    baslik->setObjectName(u"grupBasligi"_s);
    auto *row = new QHBoxLayout(baslik);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(10);
    auto *hap = new QLabel;
    hap->setObjectName(u"grupSayaci"_s);
    hap->setFont(appFont(11, QFont::DemiBold));
    row->addWidget(hap);
    auto *ad = new QLabel(grup.grupBasligi);
    ad->setFont(appFont(14, QFont::Bold));
    row->addWidget(ad, 1);
    auto *chip = new QPushButton;
    chip->setObjectName(u"grupChip"_s);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFont(appFont(11, QFont::DemiBold));
    row->addWidget(chip);
    row->addWidget(ok);
    col->addWidget(baslik);

    const auto hepsiAcik = [this, anahtarlar] {
        for (const QString &a : anahtarlar) {
            const QByteArray key = a.toUtf8();
            const Json *v = m_sayfaYetkileri.if_contains(sv(key));
            if (!v || !v->is_bool() || !v->as_bool())
                return false;
        }
        return true;
    };
    const YetkiGrubu *g = &grup;
    connect(chip, &QPushButton::clicked, this, [this, g, hepsiAcik] { grupTumunuToggle(*g, !hepsiAcik()); });

    auto *govdeCol = new QVBoxLayout(govde);
    govdeCol->setContentsMargins(0, 0, 0, 4);
    govdeCol->setSpacing(0);
    for (int i = 0; i < anahtarlar.size(); ++i)
        govdeCol->addWidget(yetkiSatiri(anahtarlar[i], etiketler[i]));
    govde->hide();
    col->addWidget(govde);

    m_yenileyiciler << [this, anahtarlar, hap, chip, hepsiAcik] {
        int acik = 0;
        for (const QString &a : anahtarlar) {
            const QByteArray key = a.toUtf8();
            const Json *v = m_sayfaYetkileri.if_contains(sv(key));
            acik += v && v->is_bool() && v->as_bool() ? 1 : 0;
        }
        hap->setText(u"%1/%2"_s.arg(acik).arg(anahtarlar.size()));
        hap->setStyleSheet(acik > 0 ? u"color:white;background:#2E7D32;border-radius:9px;padding:2px 8px;"_s
                                    : u"color:white;background:#9E9E9E;border-radius:9px;padding:2px 8px;"_s);
        const bool hepsi = hepsiAcik();
        chip->setText(hepsi ? u"Tümünü Kapat"_s : u"Tümünü Aç"_s);
        chip->setStyleSheet(hepsi ? u"QPushButton{color:#2E7D32;background:#E8F5E9;border:none;border-radius:10px;"
                                    "padding:3px 10px;}"_s
                                  : u"QPushButton{color:#616161;background:#EEEEEE;border:none;border-radius:10px;"
                                    "padding:3px 10px;}"_s);
    };
    return card;
}

QWidget *KullaniciEkleGuncelle::yetkiSatiri(const QString &anahtar, const QString &etiket)
{
    auto *satir = new QWidget;
    satir->setObjectName(u"sayfaYetkiSatiri"_s);
    satir->setProperty("anahtar", anahtar);
    auto *col = new QVBoxLayout(satir);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(ayirici());
    auto *row = new QHBoxLayout;
    row->setContentsMargins(16, 6, 14, 6);
    row->setSpacing(10);
    auto *ikon = new QLabel;
    ikon->setObjectName(u"durumIkonu"_s);
    auto *ad = new QLabel(etiket);
    ad->setObjectName(u"etiket"_s);
    auto *sw = new NuvSwitch(false, [this, anahtar](bool on) { sayfaYetkisiAta(anahtar, on); });
    sw->setObjectName(u"anahtar"_s);
    row->addWidget(ikon);
    row->addWidget(ad, 1);
    row->addWidget(sw);
    col->addLayout(row);
    const QByteArray key = anahtar.toUtf8();
    m_yenileyiciler << [this, key, ikon, ad, sw] {
        const Json *v = m_sayfaYetkileri.if_contains(sv(key));
        const bool acik = v && v->is_bool() && v->as_bool();
        ikon->setPixmap(
            materialIcon(acik ? u"check_circle"_s : u"radio_button_unchecked"_s, acik ? yesil : gri, 20).pixmap(20, 20));
        ad->setFont(appFont(13, acik ? QFont::DemiBold : QFont::Normal));
        ad->setStyleSheet(acik ? u"color:#212121;"_s : u"color:#9E9E9E;"_s);
        sw->setValue(acik);
    };
    return satir;
}

QWidget *KullaniciEkleGuncelle::semaTab(const QString &tur)
{
    auto *icerik = new QWidget;
    icerik->setObjectName(u"semaTab_"_s + tur);
    auto *col = new QVBoxLayout(icerik);
    col->setContentsMargins(16, 16, 16, 100);
    col->setSpacing(0);
    for (const YetkiGrubu &g : yetkiSemasi) {
        if (g.tur != tur || g.tanimlar.isEmpty())
            continue;
        auto *baslik = bolumBasligi(g.grupBasligi);
        baslik->setObjectName(u"semaGrupBasligi"_s);
        col->addWidget(baslik);
        col->addSpacing(8);
        bool ilk = true;
        for (QWidget *kart : grupIcerik(g)) {
            if (!ilk)
                col->addSpacing(8);
            ilk = false;
            col->addWidget(kart);
        }
        col->addSpacing(12);
    }
    col->addStretch();
    return kaydirma(icerik);
}

QList<QWidget *> KullaniciEkleGuncelle::grupIcerik(const YetkiGrubu &grup)
{
    QList<QWidget *> kartlar;
    for (const Kart &k : grupIcerikPlani(grup.tanimlar)) {
        switch (k.tur) {
        case KartTuru::anahtarGrubu:
            kartlar << anahtarGrubu(k.tanimlar);
            break;
        case KartTuru::secenekGrubu:
            kartlar << secenekGrubu(k.tanimlar);
            break;
        case KartTuru::referans:
            kartlar << referansKarti(*k.tanimlar.first());
            break;
        case KartTuru::kodListesi:
            kartlar << kodListesiKarti(*k.tanimlar.first());
            break;
        case KartTuru::oran:
            kartlar << oranKarti(*k.tanimlar.first());
            break;
        }
    }
    return kartlar;
}

QWidget *KullaniciEkleGuncelle::anahtarGrubu(const QList<const YetkiTanim *> &tanimlar)
{
    return satirKarti(u"anahtarGrubu"_s, u"islemYetkiSatiri"_s, 12, tanimlar, [this](const YetkiTanim *t, QHBoxLayout *row) {
        auto *kare = ikonKare(32);
        ikonKareBoya(kare, t->ikon, renkOf(*t), tint(renkOf(*t), 0.10), 18);
        row->addWidget(kare);
        auto *ad = new QLabel(t->etiket);
        ad->setObjectName(u"etiket"_s);
        ad->setFont(appFont(13, QFont::Medium));
        row->addWidget(ad, 1);
        auto *sw = new NuvSwitch(false, [this, t](bool on) { anahtarAta(*t, on); });
        sw->setObjectName(u"anahtar"_s);
        row->addWidget(sw);
        const QByteArray key = t->yetkiAnahtari.toUtf8();
        m_yenileyiciler << [this, key, ad, sw] {
            const Json *v = m_islemYetkiDegerleri.if_contains(sv(key));
            const bool acik = v && v->is_bool() && v->as_bool();
            ad->setStyleSheet(acik ? u"color:#212121;"_s : u"color:#9E9E9E;"_s);
            sw->setValue(acik);
        };
    });
}

QWidget *KullaniciEkleGuncelle::secenekGrubu(const QList<const YetkiTanim *> &tanimlar)
{
    return satirKarti(u"secenekGrubu"_s, u"secenekSatiri"_s, 8, tanimlar, [this](const YetkiTanim *t, QHBoxLayout *row) {
        auto *ad = new QLabel(t->etiket);
        ad->setFont(appFont(13, QFont::Medium));
        row->addWidget(ad, 1);
        const QByteArray key = t->yetkiAnahtari.toUtf8();
        for (const YetkiSecenegi &s : t->secenekler) {
            auto *b = new QPushButton(s.etiket);
            b->setCheckable(true);
            b->setCursor(Qt::PointingHandCursor);
            b->setStyleSheet(u"QPushButton{color:#616161;background:#F5F5F5;border:none;border-radius:8px;padding:6px 12px;}"
                             "QPushButton:checked{color:white;background:#1565C0;}"_s);
            const qint64 deger = s.deger;
            connect(b, &QPushButton::clicked, this, [this, key, deger] {
                m_islemYetkiDegerleri[sv(key)] = deger;
                yenile();
            });
            row->addWidget(b);
            m_yenileyiciler <<
                [this, key, deger, b] { b->setChecked(tamSayi(m_islemYetkiDegerleri.if_contains(sv(key))) == deger); };
        }
    });
}

QWidget *KullaniciEkleGuncelle::oranKarti(const YetkiTanim &tanim)
{
    auto *card = kartDekor(u"oranKarti"_s);
    card->setProperty("anahtar", tanim.yetkiAnahtari);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    auto *kare = ikonKare(40);
    ikonKareBoya(kare, tanim.ikon, renkOf(tanim), tint(renkOf(tanim), 0.10), 20);
    row->addWidget(kare);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *ad = new QLabel(tanim.etiket);
    ad->setFont(appFont(13, QFont::DemiBold));
    ad->setStyleSheet(u"color:#212121;"_s);
    auto *alt = new QLabel;
    alt->setObjectName(u"oranAlt"_s);
    alt->setFont(appFont(11));
    alt->setStyleSheet(u"color:#757575;"_s);
    texts->addWidget(ad);
    texts->addWidget(alt);
    row->addLayout(texts, 1);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(u"oranSlider"_s);
    slider->setRange(0, 200); // 200 steps of 0.5
    slider->setFixedWidth(100);
    row->addWidget(slider);
    auto *deger = new QLabel;
    deger->setObjectName(u"oranDegeri"_s);
    deger->setFixedWidth(48);
    deger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    deger->setFont(appFont(13, QFont::Bold));
    deger->setStyleSheet(u"color:#1565C0;"_s);
    row->addWidget(deger);
    const YetkiTanim *t = &tanim;
    connect(slider, &QSlider::valueChanged, this, [this, t](int v) { oranAta(*t, v / 2.0); });
    const QByteArray key = tanim.yetkiAnahtari.toUtf8();
    m_yenileyiciler << [this, key, alt, deger, slider] {
        const Json *v = m_islemYetkiDegerleri.if_contains(sv(key));
        const double oran = v ? json::numberOf(*v).value_or(0) : 0;
        alt->setText(oranMetni(oran));
        deger->setText(oranMetni(oran));
        const QSignalBlocker blocker(slider);
        slider->setValue(int(std::lround(qBound(0.0, oran, 100.0) * 2)));
    };
    return card;
}

QWidget *KullaniciEkleGuncelle::kodListesiKarti(const YetkiTanim &tanim)
{
    const DegerKarti k = degerKarti(u"kodListesiKarti"_s, tanim, u"kisitiKaldir"_s, u"Kısıtı Kaldır"_s);
    k.baslik->setWordWrap(true);
    k.alt->setText(tanim.yetkiAciklamasi);
    const YetkiTanim *t = &tanim;
    connect(k.temizle, &QToolButton::clicked, this, [this, t] { kodListesiAta(*t, {}); });
    connect(k.ara, &QToolButton::clicked, this, [this, t] { kodListesiSec(t->yetkiAnahtari); });
    m_yenileyiciler << [this, t, k] {
        const QStringList kodlar = seciliKodlar(*t);
        degerKartiBoya(k, *t, !kodlar.isEmpty(), kodlar.join(u", "_s));
    };
    return k.card;
}

QWidget *KullaniciEkleGuncelle::referansKarti(const YetkiTanim &tanim)
{
    const DegerKarti k = degerKarti(u"referansKarti"_s, tanim, u"temizle"_s, u"Temizle"_s);
    const YetkiTanim *t = &tanim;
    connect(k.temizle, &QToolButton::clicked, this, [this, t] { referansAta(*t, Json(0), QString()); });
    connect(k.ara, &QToolButton::clicked, this, [this, t] { referansSec(t->yetkiAnahtari); });
    const QByteArray key = tanim.yetkiAnahtari.toUtf8();
    const QByteArray adKey = tanim.adAnahtari.toUtf8();
    m_yenileyiciler << [this, t, key, adKey, k] {
        const qint64 id = tamSayi(m_islemYetkiDegerleri.if_contains(sv(key)));
        const bool secili = id > 0;
        const QString ad = adKey.isEmpty() ? QString() : metinOf(m_islemYetkiDegerleri.if_contains(sv(adKey)));
        degerKartiBoya(k, *t, secili, ad);
        k.alt->setText(secili && t->referansTuru == u"cari"_s ? u"ID: "_s + QString::number(id) : t->yetkiAciklamasi);
    };
    return k.card;
}
