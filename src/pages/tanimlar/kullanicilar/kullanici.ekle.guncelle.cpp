/*
 * Edits a user: text fields through a RecordForm, permissions through cards built from the schema
 * in yetkiSemasi. The cards mirror two JSON maps, m_sayfaYetkileri for pages and
 * m_islemYetkiDegerleri for operations, and the flags m_aktif and m_admin. A tap changes this
 * state and calls yenile, which runs the refreshers the cards registered while they were built.
 * The constructor fills the maps before it makes the cards, recordLoaded lays the stored
 * permissions over them, and extendBody writes them back as one JSON text. The pickers are
 * coroutines that end in the same setters as the taps.
 */
#include "pages/tanimlar/kullanicilar/kullanici.ekle.guncelle.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/drag.scrolling.h"
#include "library/components/icons.h"
#include "library/components/nuv.form.field.h"
#include "library/services/api.h"
#include "library/services/paths.tanimlar.h"
#include "pages/tanimlar/depolar/depolar.h"
#include "pages/tanimlar/kullanicilar/yetki.cari.secici.h"

#include <QCheckBox>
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

// The roles this form paints with.
const QColor mavi = Theme::color(Theme::Role::accent);
const QColor acikMavi = Theme::color(Theme::Role::accentTint);
const QColor gri = Theme::color(Theme::Role::hint);
const QColor acikGri = Theme::color(Theme::Role::page);
const QColor koyu = Theme::color(Theme::Role::text);
const QColor kirmizi = Theme::color(Theme::Role::red);

// The view points into the byte array and copies nothing, so the array has to outlive it. That is
// why callers keep the result of toUtf8 in a named variable before they use it as a key.
std::string_view sv(const QByteArray &b)
{
    return { b.constData(), std::size_t(b.size()) };
}


QColor tint(const QColor &c, qreal alpha)
{
    QColor t = c;
    t.setAlphaF(alpha);
    return t;
}

// A schema item without a valid colour of its own is drawn in the accent colour.
QColor renkOf(const YetkiTanim &t)
{
    return t.renk.isValid() ? t.renk : mavi;
}

// The form's widgets are made in place: each container is added to its layout before its children
// are made, so no built subtree is moved again (a moved subtree is restyled whole under the
// application's style sheet).

// The card look of the form: white, rounded, a faint shadow; added to `into`.
QFrame *kartDekor(const QString &name, QBoxLayout *into)
{
    auto *f = new QFrame;
    f->setObjectName(name);
    f->setProperty("kart", true);
    into->addWidget(f);
    Theme::setCard(f, Theme::cardRadius, Theme::Role::surface, false);
    return f;
}

QFrame *ayirici(int indent = 0)
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setContentsMargins(indent, 0, indent, 0);
    Theme::setBackground(line, Theme::Role::border);
    return line;
}

QLabel *bolumBasligi(const QString &text)
{
    auto *l = new QLabel(Ortak::buyukHarf(text));
    l->setObjectName(u"bolumBasligi"_s);
    QFont f = appFont(11, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    l->setFont(f);
    Theme::setTextRole(l, Theme::Role::muted);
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

// Runs again at each refresh of a value card, so the name is set just once and a name given
// earlier stays. The background's own alpha is handed on as the tint strength: a colour with alpha
// 0.10 gives a light tint, an opaque one a full fill.
void ikonKareBoya(QLabel *kare, const QString &ikon, const QColor &renk, const QColor &zemin, int ikonBoyu)
{
    if (kare->objectName().isEmpty())
        kare->setObjectName(u"ikonKare"_s);
    Theme::setTint(kare, zemin, zemin.alphaF(), Theme::radius);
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
void satirKarti(const QString &name, const QString &satirAdi, int aralik, const QList<const YetkiTanim *> &tanimlar,
    const std::function<void(const YetkiTanim *, QHBoxLayout *)> &doldur, QBoxLayout *into)
{
    // The fill function is called while the card is being built and is not kept, so it may capture
    // by reference; what it connects or registers itself lives longer and must not.
    auto *card = kartDekor(name, into);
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
        // The property ties the row to its permission key, since all rows of a card share one
        // object name.
        satir->setProperty("anahtar", t->yetkiAnahtari);
        col->addWidget(satir);
        auto *row = new QHBoxLayout(satir);
        row->setContentsMargins(14, 8, 14, 8);
        row->setSpacing(aralik);
        doldur(t, row);
    }
}

// The card of a reference or a code list: the icon square, a title over a grey subtitle, a clear
// button and the picker's search button.
struct DegerKarti {
    // These pointers do not own anything: the widgets belong to the card's parent chain. The
    // struct is copied by value into the refresher of its card, so it has to stay cheap to copy.
    QFrame *card;
    QLabel *kare;
    QLabel *baslik;
    QLabel *alt;
    QToolButton *temizle;
    QToolButton *ara;
};

// Builds the card without its value: the title, the icon and the visibility of the clear button
// come from degerKartiBoya at the first refresh. The caller sets the subtitle and connects both
// buttons.
DegerKarti degerKarti(
    const QString &name, const YetkiTanim &tanim, const QString &temizleAdi, const QString &temizleIpucu, QBoxLayout *into)
{
    DegerKarti k;
    k.card = kartDekor(name, into);
    k.card->setProperty("anahtar", tanim.yetkiAnahtari);
    auto *row = new QHBoxLayout(k.card);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(12);
    k.kare = ikonKare(40);
    row->addWidget(k.kare);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    row->addLayout(texts, 1);
    k.baslik = new QLabel;
    k.baslik->setObjectName(u"baslik"_s);
    k.alt = new QLabel;
    k.alt->setObjectName(u"altBaslik"_s);
    k.alt->setWordWrap(true);
    k.alt->setFont(appFont(11));
    Theme::setTextRole(k.alt, Theme::Role::muted);
    texts->addWidget(k.baslik);
    texts->addWidget(k.alt);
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
    // Both states set each property, because the same card goes back and forth between them;
    // setting something in one branch only would leave the old look behind after a clear.
    ikonKareBoya(k.kare, t.ikon, secili ? mavi : gri, secili ? acikMavi : acikGri, 20);
    k.baslik->setText(secili ? deger : t.etiket);
    k.baslik->setFont(appFont(13, secili ? QFont::DemiBold : QFont::Normal));
    Theme::setTextRole(k.baslik, secili ? Theme::Role::text : Theme::Role::hint);
    k.temizle->setVisible(secili);
}

QScrollArea *kaydirma(QWidget *icerik)
{
    auto *scroll = new QScrollArea;
    // Lets the content follow the width of the viewport; without it the list would keep its own
    // size. The scroll area takes ownership of the content in setWidget.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    icerik->setAutoFillBackground(false);
    scroll->setWidget(icerik);
    DragScrolling::enable(scroll);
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
        // The tap counts on release and only inside the widget, so a press that is dragged off the
        // header does nothing. A button placed on the header handles its own clicks and does not
        // trigger this.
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
        // The list dialog counts 45 pixels for a row, this height and one line, so a change here
        // has to be made there as well.
        setFixedHeight(44);
    }
    QSize sizeHint() const override { return { 360, 44 }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (underMouse())
            p.fillRect(rect(), Theme::color(Theme::Role::page));
        p.setFont(appFont(14, QFont::Bold));
        p.setPen(koyu);
        // Keeps 16 pixels free on the left and 40 on the right for the chevron. In a row 360 wide
        // the text gets 304 pixels from 16 to 320, and the 20 pixel chevron starts at 328. Longer
        // text ends in an ellipsis.
        const QRect r = rect().adjusted(16, 0, -40, 0);
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, r.width()));
        materialIcon(u"chevron_right"_s, gri, 20).paint(&p, QRect(width() - 32, (height() - 20) / 2, 20, 20));
    }
    // The background depends on underMouse, so the row has to be repainted when the pointer comes
    // and when it goes.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
};

QLabel *diyalogBasligi(const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(u"diyalogBasligi"_s);
    l->setFont(appFont(16, QFont::DemiBold));
    l->setContentsMargins(16, 14, 16, 14);
    Theme::setBackground(l, Theme::Role::accent);
    Theme::setTextRole(l, Theme::Role::onAccent);
    return l;
}

QPushButton *metinButonu(const QString &text, Theme::Role renk)
{
    auto *b = new QPushButton(text);
    Theme::setButtonStyle(b, Theme::Button::flat);
    Theme::setTextRole(b, renk);
    return b;
}

QPushButton *doluButon(const QString &text)
{
    auto *b = new QPushButton(text);
    Theme::setButtonStyle(b, Theme::Button::solid);
    return b;
}

// The authority-code picker: ticks over the listed codes, starting from the stored ones. Answers the
// selection (a QStringList, in the order ticked) on "Tamam", nothing on "İptal" or a tap outside.
QCoro::Task<QVariant> kodSeciciGoster(QString baslik, JsonArray satirlar, QStringList secim)
{
    // The arguments are taken by value so that they live in the coroutine's frame while the dialog
    // is open. Without a navigator the answer is an invalid QVariant, the same as for a cancelled
    // dialog.
    Navigator *nav = Navigator::instance();
    if (!nav)
        co_return QVariant();
    // Shared by the check boxes and the "Tamam" button, whose handlers run after this function has
    // suspended. A stored code that is not among the listed rows has no check box, so it stays in
    // the selection and is returned with it.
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
        // Connected after setChecked, so the initial ticks do not pass through the handler. The
        // contains test keeps a code from being added twice when two rows carry the same one.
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
            alt->setContentsMargins(24, 0, 0, 0);
            Theme::setTextRole(alt, Theme::Role::muted);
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
    auto *iptal = metinButonu(u"İptal"_s, Theme::Role::grey);
    auto *tamam = doluButon(u"Tamam"_s);
    QObject::connect(iptal, &QPushButton::clicked, route, [route] { route->pop(); });
    // An empty selection is still a valid QVariant: "Tamam" without ticks clears the stored codes,
    // whereas an invalid answer leaves them as they are.
    QObject::connect(tamam, &QPushButton::clicked, route, [route, secili] { route->pop(QVariant(*secili)); });
    alt->addWidget(iptal);
    alt->addWidget(tamam);
    col->addLayout(alt);
    // The height follows the estimated content up to 520, after which the list scrolls. Three
    // rows, one of them with a description, give 8 + 3 * 32 + 16 = 120, and with 52 and 56 for the
    // parts around the list 228.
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
    // Kept for the whole loop because the key views made from it point into this array.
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
        // Each tile carries its own copy of the row, so the answer does not depend on the array.
        // The empty storage_ptr stands for the default memory resource, which separates the copy
        // from whatever resource the rows were built with.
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
    auto *iptal = metinButonu(u"İptal"_s, Theme::Role::grey);
    QObject::connect(iptal, &QPushButton::clicked, route, [route] { route->pop(); });
    alt->addWidget(iptal);
    col->addLayout(alt);
    // Eight rows give 8 * 45 = 360 and a card of 468; ten rows would need 558, so the card stops
    // at 500 and the list scrolls.
    card->setFixedSize(400, qMin(500, 52 + listeBoyu + 56));

    const QVariant sonuc = co_await nav->pushAndWait(route);
    co_return sonuc;
}

// The numbers are those of the code tables in KodEkleGuncelle: tip 3 is the authority code, tur 2
// stock and 1 accounts. They have to change together with those tables.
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

// A value read as a number and cut to a whole number; 0 when it is none.
qint64 tamSayi(const Json *v)
{
    // Accepts numbers and numeric text, since a stored permission may hold either: 12.7 gives 12
    // and " 5 " gives 5, while "abc", true, null and a missing member give 0. Ids and option
    // values are compared after this step, so 3 and "3" count as equal.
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

namespace {

RecordForm kullaniciFormu()
{
    using K = FieldKind;
    // The slots are empty places that the constructor fills with cards. bodyOrder also names
    // "aktif", "admin" and "yetkiJson", which are no fields of the form; extendBody supplies them.
    // A slot renamed here has to be renamed in the constructor too.
    return {
        .titles = { u"Kullanıcı Ekle"_s, u"Kullanıcı Düzenle"_s },
        .paths = { Paths::kullaniciGetirId, Paths::kullaniciEkleGuncelle },
        .fields = { { u"adiSoyadi"_s, u"Ad Soyad"_s, K::text, { .icon = u"person"_s } },
            { u"telefon"_s, u"Telefon"_s, K::text, { .icon = u"phone"_s } }, { u"mail"_s, u"E-Posta"_s, K::text, { .icon = u"email"_s } },
            { u"manageId"_s, u"Manage Id"_s, K::text, { .icon = u"badge"_s } } },
        .layout = Tabs {
            Tab { u"Bilgiler"_s, Section { u"Kişisel Bilgiler"_s, "adiSoyadi", "telefon", "mail", "manageId" },
                Section { u"Durum & Rol"_s, Slot { u"durum"_s } } },
            Tab { u"Sayfa Yetkileri"_s, Slot { u"sayfa"_s } },
            Tab { u"İşlem Yetkileri"_s, Slot { u"islem"_s } },
            Tab { u"Cafe Restoran Yetkileri"_s, Slot { u"cafe"_s } },
        },
        .bodyOrder = { u"id"_s, u"adiSoyadi"_s, u"telefon"_s, u"mail"_s, u"aktif"_s, u"admin"_s, u"yetkiJson"_s, u"manageId"_s },
    };
}

} // namespace

KullaniciEkleGuncelle::KullaniciEkleGuncelle(qint64 id, QWidget *parent)
    : RecordEditor(id, kullaniciFormu(), parent)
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
    // Both maps have to be complete before the cards are made: grupKarti leaves out a page key
    // that is not in its map, and the stored record is later laid over the operation defaults.
    varsayilanIslemYetkileri();

    // Relies on each slot having a box layout; with another layout the cast would give null and
    // the card builders would add to nothing.
    const auto yuva = [this](const QString &ad) { return qobject_cast<QBoxLayout *>(slot(ad)->layout()); };
    durumKartlari(yuva(u"durum"_s));
    yetkilerTab(yuva(u"sayfa"_s));
    semaTab(u"islem"_s, yuva(u"islem"_s));
    semaTab(u"cafe"_s, yuva(u"cafe"_s));
    // The page switches are built as off and the value cards without text, so this first run is
    // what shows the defaults. For an existing user recordLoaded runs the refreshers again.
    yenile();
}

KullaniciEkleGuncelle::~KullaniciEkleGuncelle() = default;

// Gives each operation key of the schema its default, and each name key that belongs to a
// reference an empty text. Loading replaces only what is stored, so a permission added to the
// schema later still reaches the saved text, with its default.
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

// Runs the refreshers in the order in which the cards registered them. A refresher may read the
// state and set widgets, but must not go through a setter, because the setters call yenile and the
// calls would nest.
void KullaniciEkleGuncelle::yenile()
{
    for (const auto &f : std::as_const(m_yenileyiciler))
        f();
}

// ---- the rules --------------------------------------------------------------------------------

QList<KullaniciEkleGuncelle::Kart> KullaniciEkleGuncelle::grupIcerikPlani(const QList<YetkiTanim> &tanimlar)
{
    // Splits a group into cards in schema order. Neighbouring switches share one card, and so do
    // neighbouring options; the other kinds get a card each. Switch, switch, option, rate, switch
    // gives four cards: two switches, one option, the rate and the last switch. The plan holds
    // pointers into tanimlar, so that list has to outlive it.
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
            // A change between switch and option closes the collected card first, because the
            // card's kind is taken from its first item alone.
            if (!tampon.isEmpty() && tampon.first()->tip != t.tip)
                tamponuBosalt();
            tampon << &t;
            continue;
        }
        // What was collected has to go out before the single card, otherwise the order on the
        // screen would differ from the schema.
        tamponuBosalt();
        const KartTuru tur = t.tip == YetkiTipi::referans ? KartTuru::referans
            : t.tip == YetkiTipi::kodListesi              ? KartTuru::kodListesi
                                                          : KartTuru::oran;
        kartlar << Kart(tur, { &t });
    }
    // Without this last call, switches or options at the end of the group would be lost, as no
    // later item pushes them out.
    tamponuBosalt();
    return kartlar;
}

// Reads a stored value as the kind its schema item asks for. An empty optional means that it
// cannot be read, which is different from null: null gives the item's default. A switch always
// gets a result, since whatever is not exactly true counts as off.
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
        // Options and references are whole numbers, so a stored 2.9 is read as 2.
        if (const std::optional<qint64> n = json::truncatedInt(deger))
            return Json(*n);
        return std::nullopt;
    case YetkiTipi::kodListesi:
        if (deger.is_null())
            return tanim.varsayilan;
        // Codes are kept as one comma-separated text; a single code stored as a number becomes
        // text here and can be split like the others.
        return Json(json::fromQString(json::textOf(deger)));
    }
    return std::nullopt;
}

QStringList KullaniciEkleGuncelle::kodlariAyir(const Json *deger)
{
    // Pieces are trimmed and empty ones dropped, so "A1, ,B2," gives A1 and B2. A missing, null or
    // empty value gives an empty list, which the card shows as no restriction.
    QStringList kodlar;
    for (const QString &parca : metinOf(deger).split(u','))
        if (const QString kod = parca.trimmed(); !kod.isEmpty())
            kodlar << kod;
    return kodlar;
}

QString KullaniciEkleGuncelle::oranMetni(double deger)
{
    return Ortak::formatPercent(deger);
}

QStringList KullaniciEkleGuncelle::seciliKodlar(const YetkiTanim &tanim) const
{
    const QByteArray key = tanim.yetkiAnahtari.toUtf8();
    return kodlariAyir(m_islemYetkiDegerleri.if_contains(sv(key)));
}

// yetkiJsonOku looks for the same two member names when it loads, so they can only be changed in
// both places, and texts already stored carry them too.
Json KullaniciEkleGuncelle::yetkiNesnesi() const
{
    JsonObject o;
    o["SayfaYetkileri"] = m_sayfaYetkileri;
    o["IslemYetkileri"] = m_islemYetkiDegerleri;
    return o;
}

void KullaniciEkleGuncelle::extendBody(JsonObject &body) const
{
    body["aktif"] = m_aktif;
    body["admin"] = m_admin;
    // The permissions travel as JSON text inside the body and not as a nested object; yetkiJsonOku
    // parses that text again.
    body["yetkiJson"] = json::fromQString(json::writeText(yetkiNesnesi()));
}

void KullaniciEkleGuncelle::tumunuToggle(bool deger)
{
    // Runs over the whole map, which also holds keys taken from the signed-in user that may have
    // no row on the tab. The counter at the top counts the same set, so the two agree.
    for (auto &kv : m_sayfaYetkileri)
        kv.value() = deger;
    yenile();
}

void KullaniciEkleGuncelle::grupTumunuToggle(const YetkiGrubu &grup, bool deger)
{
    for (const YetkiTanim &t : grup.tanimlar) {
        const QByteArray key = t.yetkiAnahtari.toUtf8();
        // if_contains looks the key up without adding it, so a schema key that is missing in the
        // map stays missing; the index operator would create it.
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
    // Two opposed permissions cannot both be switched on here: turning one on turns the other off.
    // Turning one off leaves its opposite alone, so both may be off. The shared refresh afterwards
    // moves the other switch too.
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
    // Stores A1 and B2 as "A1,B2", the form that kodlariAyir takes apart. An empty list is stored
    // as an empty text, so the key itself stays in the map.
    m_islemYetkiDegerleri[sv(key)] = json::fromQString(kodlar.join(u','));
    yenile();
}

void KullaniciEkleGuncelle::referansAta(const YetkiTanim &tanim, const Json &id, const QString &ad)
{
    const QByteArray key = tanim.yetkiAnahtari.toUtf8();
    // The id is brought to a whole number first, so a null or unreadable id is stored as 0, which
    // the card shows as nothing chosen. The name is written in the same step so that id and name
    // always belong to the same record.
    m_islemYetkiDegerleri[sv(key)] = tamSayi(&id);
    if (!tanim.adAnahtari.isEmpty()) {
        const QByteArray adKey = tanim.adAnahtari.toUtf8();
        m_islemYetkiDegerleri[sv(adKey)] = json::fromQString(ad);
    }
    yenile();
}

// ---- load and save ----------------------------------------------------------------------------

void KullaniciEkleGuncelle::recordLoaded(const Json &kayit)
{
    // A record without this member shows "0" in the field instead of an empty text.
    const Json *manageId = json::member(kayit, "manageId");
    if (!manageId || manageId->is_null())
        setText(u"manageId"_s, u"0"_s);
    // Reads a flag that may come as a boolean or as a number: true gives 1, and a missing, null or
    // unreadable value gives the fallback. A user is therefore active and no administrator unless
    // the record says otherwise. The switches treat only 1 as on, and another number is kept until
    // the switch is used.
    const auto bayrak = [&](std::string_view key, int fallback) {
        const Json *v = json::member(kayit, key);
        if (!v || v->is_null())
            return fallback;
        if (v->is_bool())
            return v->as_bool() ? 1 : 0;
        return json::narrowInt(json::intOf(*v)).value_or(fallback);
    };
    m_aktif = bayrak("aktif", 1);
    m_admin = bayrak("admin", 0);
    yetkiJsonOku(kayit);
    yenile();
}

// Lays the stored permission text over the two maps. A value that cannot be read as its item's kind
// is kept as stored, so a save gives it back unchanged rather than the item's default.
bool KullaniciEkleGuncelle::yetkiJsonOku(const Json &kayit)
{
    // The result tells whether there was a permission object to read. On false the maps keep what
    // they held, which right after construction means the signed-in user's pages and the schema's
    // defaults; recordLoaded refreshes the cards either way.
    const Json *yetkiJson = json::member(kayit, "yetkiJson");
    if (!yetkiJson || yetkiJson->is_null())
        return false;
    const QString metin = json::textOf(*yetkiJson);
    if (metin.isEmpty())
        return false;
    const std::optional<Json> cozulen = json::parse(metin.toUtf8());
    if (!cozulen || !cozulen->is_object())
        return false;

    // Updates the keys that are already in the map and adds none. A key missing in the stored text
    // keeps its current value, while a stored value other than true switches the page off.
    if (const Json *sayfa = json::member(*cozulen, "SayfaYetkileri"); sayfa && sayfa->is_object()) {
        for (auto &kv : m_sayfaYetkileri) {
            if (const Json *v = sayfa->as_object().if_contains(kv.key()))
                kv.value() = v->is_bool() && v->as_bool();
        }
    }
    // Still true without an operation part, because the page part has been applied by then.
    const Json *islem = json::member(*cozulen, "IslemYetkileri");
    if (!islem || !islem->is_object())
        return true;
    const JsonObject &kayitli = islem->as_object();
    for (const YetkiGrubu &g : yetkiSemasi) {
        if (g.sayfaMi())
            continue;
        for (const YetkiTanim &t : g.tanimlar) {
            const QByteArray key = t.yetkiAnahtari.toUtf8();
            // A key that was not stored keeps the default set in the constructor.
            if (const Json *v = kayitli.if_contains(sv(key))) {
                const std::optional<Json> deger = degerCoz(t, *v);
                // The parsed document is local to this function, so the unreadable value is copied
                // into the default memory resource before it goes into the map.
                m_islemYetkiDegerleri[sv(key)] = deger ? *deger : Json(*v, boost::json::storage_ptr());
            }
            // The display name is stored under its own key beside the id, so the card can show it
            // without another request.
            if (!t.adAnahtari.isEmpty()) {
                const QByteArray ad = t.adAnahtari.toUtf8();
                if (const Json *v = kayitli.if_contains(sv(ad)))
                    m_islemYetkiDegerleri[sv(ad)] = json::fromQString(metinOf(v));
            }
        }
    }
    return true;
}

// ---- pickers ------------------------------------------------------------------------------------

QCoro::Task<void> KullaniciEkleGuncelle::kodListesiSec(QString anahtar)
{
    const YetkiTanim *t = yetkiTanimi(anahtar);
    if (!t)
        co_return;
    QPointer<KullaniciEkleGuncelle> self(this);
    // The item's reference kind decides which codes are asked for: "stok" gives the stock codes,
    // any other kind those of accounts.
    const std::optional<JsonArray> rows = co_await Api::rows(Paths::kodlarListesi, kodListesiGovdesi(t->referansTuru == u"stok"_s));
    // Covers two cases: the form was closed during the request, or the request gave no rows. The
    // message for an empty list comes only after this test.
    if (!self || !rows)
        co_return;
    JsonArray satirlar(*rows, boost::json::storage_ptr());
    if (satirlar.empty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Bu tür için tanımlı yetki kodu bulunamadı."_s);
        co_return;
    }
    // The ticks start from the codes held at this moment, read after the request and not before
    // it.
    const QVariant secim = co_await kodSeciciGoster(t->seciciBasligi, std::move(satirlar), seciliKodlar(*t));
    if (!self || !secim.isValid())
        co_return;
    kodListesiAta(*t, secim.toStringList());
}

QCoro::Task<std::optional<Json>> KullaniciEkleGuncelle::listedenSec(QString gosterimAlani, QString baslik, QString yol)
{
    QPointer<KullaniciEkleGuncelle> self(this);
    const std::optional<JsonArray> rows = co_await Api::rows(yol, aramaGovdesi());
    if (!self || !rows)
        co_return std::nullopt;
    JsonArray satirlar(*rows, boost::json::storage_ptr());
    if (satirlar.empty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Kayıt bulunamadı."_s);
        co_return std::nullopt;
    }
    const QVariant secilen = co_await listeSeciciGoster(baslik, gosterimAlani, std::move(satirlar));
    // A tapped row answers with a Json value, a cancelled dialog with something else, so the type
    // of the answer tells them apart. No member is used after this wait, and the caller checks for
    // itself whether the form still exists.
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
    // Each kind of reference has its own picker and its own field for the display name: an account
    // is shown by "cariUnvani", a warehouse by "depoAdi", and a general list by the field its
    // schema item names. An unknown kind ends without a change.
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
    // Ends when the form was closed behind the picker or nothing was chosen; the stored reference
    // then stays as it was.
    if (!self || !secilen)
        co_return;
    const QByteArray ad = adAlani.toUtf8();
    const Json *id = json::member(*secilen, "id");
    referansAta(*t, id ? *id : Json(), metinOf(json::member(*secilen, sv(ad))));
}

// ---- views ----------------------------------------------------------------------------------------


void KullaniciEkleGuncelle::switchCard(const QString &subtitle, const QString &title, std::function<bool()> value,
    const QString &icon, Theme::Role colour, std::function<void(bool)> callback, QBoxLayout *into)
{
    // The value function is called once for the first state and again at each refresh, so what it
    // captures has to live as long as the form. The callback only has to change the state and call
    // yenile; the switch is then set from value.
    auto *card = kartDekor(u"switchCard"_s, into);
    card->setProperty("baslik", title);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(14);
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(icon, colour, 24).pixmap(24, 24));
    row->addWidget(ikon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    row->addLayout(texts, 1);
    auto *t = new QLabel(title);
    t->setFont(appFont(13, QFont::DemiBold));
    auto *s = new QLabel(subtitle);
    s->setFont(appFont(11));
    Theme::setTextRole(s, Theme::Role::muted);
    texts->addWidget(t);
    texts->addWidget(s);
    auto *sw = new NuvSwitch(value(), std::move(callback));
    sw->setObjectName(u"anahtar"_s);
    row->addWidget(sw);
    m_yenileyiciler << [sw, value] { sw->setValue(value()); };
}

void KullaniciEkleGuncelle::durumKartlari(QBoxLayout *into)
{
    auto *w = new QWidget;
    into->addWidget(w);
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    // The switches work with true and false, while the record keeps 1 and 0; the lambdas convert
    // in both directions.
    switchCard(
        u"Kullanıcı sisteme giriş yapabilsin"_s, u"Aktif"_s, [this] { return m_aktif == 1; }, u"check_circle"_s,
        Theme::Role::green,
        [this](bool on) {
            m_aktif = on ? 1 : 0;
            yenile();
        },
        col);
    switchCard(
        u"Kullanıcı tüm yetkilere sahip olsun"_s, u"Yönetici (Admin)"_s, [this] { return m_admin == 1; }, u"shield"_s,
        Theme::Role::blue,
        [this](bool on) {
            m_admin = on ? 1 : 0;
            yenile();
        },
        col);
}

void KullaniciEkleGuncelle::yetkilerTab(QBoxLayout *into)
{
    auto *sekme = new QWidget;
    into->addWidget(sekme);
    auto *col = new QVBoxLayout(sekme);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *ust = new QWidget;
    col->addWidget(ust);
    Theme::setBackground(ust, Theme::Role::surface);
    auto *row = new QHBoxLayout(ust);
    row->setContentsMargins(16, 8, 16, 8);
    auto *sayac = new QLabel;
    sayac->setObjectName(u"sayfaSayaci"_s);
    sayac->setFont(appFont(12, QFont::DemiBold));
    sayac->setContentsMargins(10, 4, 10, 4);
    Theme::setTint(sayac, Theme::Role::accent, 0.10, 0);
    Theme::setTextRole(sayac, Theme::Role::accent);
    row->addWidget(sayac);
    row->addStretch();
    auto *ac = metinButonu(u"Tümünü Aç"_s, Theme::Role::green);
    ac->setObjectName(u"tumunuAc"_s);
    ac->setIcon(Theme::icon(u"select_all"_s, Theme::Role::green, 18));
    auto *kapat = metinButonu(u"Tümünü Kapat"_s, Theme::Role::red);
    kapat->setObjectName(u"tumunuKapat"_s);
    kapat->setIcon(Theme::icon(u"deselect"_s, Theme::Role::red, 18));
    connect(ac, &QPushButton::clicked, this, [this] { tumunuToggle(true); });
    connect(kapat, &QPushButton::clicked, this, [this] { tumunuToggle(false); });
    row->addWidget(ac);
    row->addWidget(kapat);
    col->addWidget(ayirici());
    // Counts over the map and not over the rows, so the total is the number of known page keys.
    // With 12 of 40 on, the label reads "12 / 40 aktif".
    m_yenileyiciler << [this, sayac] {
        int acik = 0;
        for (const auto &kv : m_sayfaYetkileri)
            acik += kv.value().is_bool() && kv.value().as_bool() ? 1 : 0;
        sayac->setText(u"%1 / %2 aktif"_s.arg(acik).arg(m_sayfaYetkileri.size()));
    };

    auto *icerik = new QWidget;
    col->addWidget(icerik);
    auto *liste = new QVBoxLayout(icerik);
    liste->setContentsMargins(0, 12, 0, 0);
    liste->setSpacing(8);
    for (const YetkiGrubu &g : yetkiSemasi) {
        if (g.sayfaMi())
            grupKarti(g, liste);
    }
}

void KullaniciEkleGuncelle::grupKarti(const YetkiGrubu &grup, QBoxLayout *into)
{
    // Collects the group's keys that are present in the page map. Keys and labels are added in
    // pairs, so the same index belongs to the same permission in both lists. A group without such
    // keys gets no card.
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
        return;

    auto *card = kartDekor(u"sayfaGrubu"_s, into);
    card->setProperty("grup", grup.grupBasligi);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // The body and the arrow are made before the header because the header's tap handler captures
    // them.
    auto *govde = new QWidget;
    govde->setObjectName(u"grupGovdesi"_s);
    auto *ok = new QLabel;
    ok->setPixmap(materialIcon(u"expand_more"_s, gri, 22).pixmap(22, 22));
    auto *baslik = new TiklanabilirAlan([govde, ok] {
        govde->setVisible(!govde->isVisible());
        ok->setPixmap(materialIcon(govde->isVisible() ? u"expand_less"_s : u"expand_more"_s, gri, 22).pixmap(22, 22));
    });
    baslik->setObjectName(u"grupBasligi"_s);
    col->addWidget(baslik);
    col->addWidget(govde);
    // The group starts closed, in line with the arrow set above; its rows are still built and
    // refreshed while hidden.
    govde->hide();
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

    // Used by the button's click and by its refresher, so the text on the button and what it does
    // cannot disagree. It keeps its own copy of the keys, because the local list is gone by the
    // time it runs.
    const auto hepsiAcik = [this, anahtarlar] {
        for (const QString &a : anahtarlar) {
            const QByteArray key = a.toUtf8();
            const Json *v = m_sayfaYetkileri.if_contains(sv(key));
            if (!v || !v->is_bool() || !v->as_bool())
                return false;
        }
        return true;
    };
    // The handlers keep a pointer to the schema entry, so the schema has to stay in place as long
    // as the form exists.
    const YetkiGrubu *g = &grup;
    // Closes the group only when all of it is open: with 3 of 5 on, the first click opens the
    // other two and the next one closes all five.
    connect(chip, &QPushButton::clicked, this, [this, g, hepsiAcik] { grupTumunuToggle(*g, !hepsiAcik()); });

    auto *govdeCol = new QVBoxLayout(govde);
    govdeCol->setContentsMargins(0, 0, 0, 4);
    govdeCol->setSpacing(0);
    for (int i = 0; i < anahtarlar.size(); ++i)
        yetkiSatiri(anahtarlar[i], etiketler[i], govdeCol);

    m_yenileyiciler << [this, anahtarlar, hap, chip, hepsiAcik] {
        int acik = 0;
        for (const QString &a : anahtarlar) {
            const QByteArray key = a.toUtf8();
            const Json *v = m_sayfaYetkileri.if_contains(sv(key));
            acik += v && v->is_bool() && v->as_bool() ? 1 : 0;
        }
        // With 3 of 5 on, the label reads "3/5"; it is green as soon as one page is on, while the
        // button changes only when all are.
        hap->setText(u"%1/%2"_s.arg(acik).arg(anahtarlar.size()));
        Theme::setTint(hap, acik > 0 ? Theme::Role::green : Theme::Role::hint, 1.0, 0);
        const bool hepsi = hepsiAcik();
        chip->setText(hepsi ? u"Tümünü Kapat"_s : u"Tümünü Aç"_s);
        Theme::setButtonStyle(chip, Theme::Button::muted);
        Theme::setTextRole(chip, hepsi ? Theme::Role::green : Theme::Role::grey);
    };
}

void KullaniciEkleGuncelle::yetkiSatiri(const QString &anahtar, const QString &etiket, QBoxLayout *into)
{
    auto *satir = new QWidget;
    satir->setObjectName(u"sayfaYetkiSatiri"_s);
    satir->setProperty("anahtar", anahtar);
    into->addWidget(satir);
    auto *col = new QVBoxLayout(satir);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(ayirici());
    auto *row = new QHBoxLayout;
    row->setContentsMargins(16, 6, 14, 6);
    row->setSpacing(10);
    col->addLayout(row);
    auto *ikon = new QLabel;
    ikon->setObjectName(u"durumIkonu"_s);
    auto *ad = new QLabel(etiket);
    ad->setObjectName(u"etiket"_s);
    // Starts as off whatever the map says; the refresher registered below sets the real state.
    auto *sw = new NuvSwitch(false, [this, anahtar](bool on) { sayfaYetkisiAta(anahtar, on); });
    sw->setObjectName(u"anahtar"_s);
    row->addWidget(ikon);
    row->addWidget(ad, 1);
    row->addWidget(sw);
    // Captured as bytes in the refresher, so the key does not have to be converted at each run and
    // the view made from it stays valid. A missing key is shown as off.
    const QByteArray key = anahtar.toUtf8();
    m_yenileyiciler << [this, key, ikon, ad, sw] {
        const Json *v = m_sayfaYetkileri.if_contains(sv(key));
        const bool acik = v && v->is_bool() && v->as_bool();
        ikon->setPixmap(
            materialIcon(acik ? u"check_circle"_s : u"radio_button_unchecked"_s, acik ? Theme::color(Theme::Role::green) : gri, 20).pixmap(20, 20));
        ad->setFont(appFont(13, acik ? QFont::DemiBold : QFont::Normal));
        Theme::setTextRole(ad, acik ? Theme::Role::text : Theme::Role::hint);
        sw->setValue(acik);
    };
}

void KullaniciEkleGuncelle::semaTab(const QString &tur, QBoxLayout *into)
{
    auto *icerik = new QWidget;
    icerik->setObjectName(u"semaTab_"_s + tur);
    into->addWidget(icerik);
    auto *col = new QVBoxLayout(icerik);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (const YetkiGrubu &g : yetkiSemasi) {
        // Page groups have a tab of their own and do not match the kinds passed in by the
        // constructor. A group without items is left out, so that no heading stands alone.
        if (g.tur != tur || g.tanimlar.isEmpty())
            continue;
        auto *baslik = bolumBasligi(g.grupBasligi);
        // Replaces the name set by bolumBasligi, so the headings of these tabs can be told from
        // the others.
        baslik->setObjectName(u"semaGrupBasligi"_s);
        col->addWidget(baslik);
        col->addSpacing(8);
        grupIcerik(g, col);
        col->addSpacing(12);
    }
}

// The group's cards, 8 apart.
void KullaniciEkleGuncelle::grupIcerik(const YetkiGrubu &grup, QBoxLayout *into)
{
    bool ilk = true;
    // The plan is temporary, but its pointers lead into the group's own list, so the handlers made
    // by the card functions may keep them. The single cards use first() because the plan puts
    // exactly one item in each.
    for (const Kart &k : grupIcerikPlani(grup.tanimlar)) {
        if (!ilk)
            into->addSpacing(8);
        ilk = false;
        switch (k.tur) {
        case KartTuru::anahtarGrubu:
            anahtarGrubu(k.tanimlar, into);
            break;
        case KartTuru::secenekGrubu:
            secenekGrubu(k.tanimlar, into);
            break;
        case KartTuru::referans:
            referansKarti(*k.tanimlar.first(), into);
            break;
        case KartTuru::kodListesi:
            kodListesiKarti(*k.tanimlar.first(), into);
            break;
        case KartTuru::oran:
            oranKarti(*k.tanimlar.first(), into);
            break;
        }
    }
}

void KullaniciEkleGuncelle::anahtarGrubu(const QList<const YetkiTanim *> &tanimlar, QBoxLayout *into)
{
    satirKarti(
        u"anahtarGrubu"_s, u"islemYetkiSatiri"_s, 12, tanimlar,
        [this](const YetkiTanim *t, QHBoxLayout *row) {
            auto *kare = ikonKare(32);
            // Painted once and not in the refresher, because this icon's colour comes from the
            // schema and does not depend on the switch.
            ikonKareBoya(kare, t->ikon, renkOf(*t), tint(renkOf(*t), 0.10), 18);
            row->addWidget(kare);
            auto *ad = new QLabel(t->etiket);
            ad->setObjectName(u"etiket"_s);
            ad->setFont(appFont(13, QFont::Medium));
            row->addWidget(ad, 1);
            // Goes through anahtarAta and not straight to the map, because that is where the
            // opposed permission is turned off.
            auto *sw = new NuvSwitch(false, [this, t](bool on) { anahtarAta(*t, on); });
            sw->setObjectName(u"anahtar"_s);
            row->addWidget(sw);
            const QByteArray key = t->yetkiAnahtari.toUtf8();
            m_yenileyiciler << [this, key, ad, sw] {
                const Json *v = m_islemYetkiDegerleri.if_contains(sv(key));
                const bool acik = v && v->is_bool() && v->as_bool();
                Theme::setTextRole(ad, acik ? Theme::Role::text : Theme::Role::hint);
                sw->setValue(acik);
            };
        },
        into);
}

void KullaniciEkleGuncelle::secenekGrubu(const QList<const YetkiTanim *> &tanimlar, QBoxLayout *into)
{
    satirKarti(
        u"secenekGrubu"_s, u"secenekSatiri"_s, 8, tanimlar,
        [this](const YetkiTanim *t, QHBoxLayout *row) {
            auto *ad = new QLabel(t->etiket);
            ad->setFont(appFont(13, QFont::Medium));
            row->addWidget(ad, 1);
            const QByteArray key = t->yetkiAnahtari.toUtf8();
            for (const YetkiSecenegi &s : t->secenekler) {
                auto *b = new QPushButton(s.etiket);
                // A click on a checkable button first flips the button itself. The refresh that
                // follows sets each button from the stored number, so clicking the chosen option
                // again leaves it checked, and choosing another one unchecks the old one.
                b->setCheckable(true);
                b->setCursor(Qt::PointingHandCursor);
                row->addWidget(b);
                Theme::setButtonStyle(b, Theme::Button::chip);
                const qint64 deger = s.deger;
                connect(b, &QPushButton::clicked, this, [this, key, deger] {
                    m_islemYetkiDegerleri[sv(key)] = deger;
                    yenile();
                });
                // Compared through tamSayi, so an option stored as text still finds its button. A
                // missing or unreadable value counts as 0 and checks the button with the value 0,
                // if the item has one.
                m_yenileyiciler <<
                    [this, key, deger, b] { b->setChecked(tamSayi(m_islemYetkiDegerleri.if_contains(sv(key))) == deger); };
            }
        },
        into);
}

void KullaniciEkleGuncelle::oranKarti(const YetkiTanim &tanim, QBoxLayout *into)
{
    auto *card = kartDekor(u"oranKarti"_s, into);
    card->setProperty("anahtar", tanim.yetkiAnahtari);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    auto *kare = ikonKare(40);
    QColor zemin = renkOf(tanim);
    zemin.setAlphaF(0.10);
    ikonKareBoya(kare, tanim.ikon, renkOf(tanim), zemin, 20);
    row->addWidget(kare);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    row->addLayout(texts, 1);
    auto *ad = new QLabel(tanim.etiket);
    ad->setFont(appFont(13, QFont::DemiBold));
    Theme::setTextRole(ad, Theme::Role::text);
    auto *alt = new QLabel;
    alt->setObjectName(u"oranAlt"_s);
    alt->setFont(appFont(11));
    Theme::setTextRole(alt, Theme::Role::muted);
    texts->addWidget(ad);
    texts->addWidget(alt);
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
    Theme::setTextRole(deger, Theme::Role::accent);
    row->addWidget(deger);
    const YetkiTanim *t = &tanim;
    // The slider only knows whole numbers, so position 37 stands for 18.5 percent.
    connect(slider, &QSlider::valueChanged, this, [this, t](int v) { oranAta(*t, v / 2.0); });
    const QByteArray key = tanim.yetkiAnahtari.toUtf8();
    // The labels show the stored rate as it is, while the slider shows the nearest step within 0
    // to 100. A stored 18.3 gives 36.6 and so position 37, and a stored 150 puts the slider at its
    // end. Neither changes the stored rate until the user moves the slider.
    m_yenileyiciler << [this, key, alt, deger, slider] {
        const Json *v = m_islemYetkiDegerleri.if_contains(sv(key));
        const double oran = v ? json::numberOf(*v).value_or(0) : 0;
        alt->setText(oranMetni(oran));
        deger->setText(oranMetni(oran));
        // Without the blocker, setValue would emit valueChanged, and oranAta would overwrite the
        // stored rate with the rounded or limited one and start another refresh inside this one.
        const QSignalBlocker blocker(slider);
        slider->setValue(int(std::lround(qBound(0.0, oran, 100.0) * 2)));
    };
}

void KullaniciEkleGuncelle::kodListesiKarti(const YetkiTanim &tanim, QBoxLayout *into)
{
    const DegerKarti k = degerKarti(u"kodListesiKarti"_s, tanim, u"kisitiKaldir"_s, u"Kısıtı Kaldır"_s, into);
    // The title lists all chosen codes, so it may need more than one line.
    k.baslik->setWordWrap(true);
    k.alt->setText(tanim.yetkiAciklamasi);
    const YetkiTanim *t = &tanim;
    // Lifting the restriction means storing an empty list; the same refresh then hides the clear
    // button.
    connect(k.temizle, &QToolButton::clicked, this, [this, t] { kodListesiAta(*t, {}); });
    // The returned task is not awaited. A QCoro task starts at once and runs on after its
    // temporary object is gone, so the form may close before it ends, and the picker guards itself
    // with a QPointer.
    connect(k.ara, &QToolButton::clicked, this, [this, t] { kodListesiSec(t->yetkiAnahtari); });
    m_yenileyiciler << [this, t, k] {
        const QStringList kodlar = seciliKodlar(*t);
        degerKartiBoya(k, *t, !kodlar.isEmpty(), kodlar.join(u", "_s));
    };
}

void KullaniciEkleGuncelle::referansKarti(const YetkiTanim &tanim, QBoxLayout *into)
{
    const DegerKarti k = degerKarti(u"referansKarti"_s, tanim, u"temizle"_s, u"Temizle"_s, into);
    const YetkiTanim *t = &tanim;
    // Clearing stores id 0 with an empty name, so no name of the earlier choice is left in the
    // saved text.
    connect(k.temizle, &QToolButton::clicked, this, [this, t] { referansAta(*t, Json(0), QString()); });
    connect(k.ara, &QToolButton::clicked, this, [this, t] { referansSec(t->yetkiAnahtari); });
    const QByteArray key = tanim.yetkiAnahtari.toUtf8();
    // Empty when the item has no name key; the refresher then shows no name and does not look up
    // an empty key.
    const QByteArray adKey = tanim.adAnahtari.toUtf8();
    m_yenileyiciler << [this, t, key, adKey, k] {
        const qint64 id = tamSayi(m_islemYetkiDegerleri.if_contains(sv(key)));
        // Only a positive id counts as chosen, so 0, a missing value and unreadable text all show
        // the card as empty.
        const bool secili = id > 0;
        const QString ad = adKey.isEmpty() ? QString() : metinOf(m_islemYetkiDegerleri.if_contains(sv(adKey)));
        degerKartiBoya(k, *t, secili, ad);
        // degerKartiBoya leaves the subtitle alone, so it is set here for both states: a chosen
        // account with id 42 reads "ID: 42", and the other cases show the item's description.
        k.alt->setText(secili && t->referansTuru == u"cari"_s ? u"ID: "_s + QString::number(id) : t->yetkiAciklamasi);
    };
}
