/*
 * Builds the pieces that account pages share (title bar, search field setup, filter drawer, apply
 * button) and opens other screens with an account preset. The two account forms are created as
 * real widgets, while the trade, cash, bank and stock openers go through sonra, which returns a
 * placeholder page carrying the requested name and arguments. In a drawer the check button of the
 * title row and the button from uygulaDugmesi both just run the callback they were given. Nothing
 * is kept between calls: a widget belongs to the parent passed in, or to the caller when it is
 * returned without one.
 */
#include "pages/cari/cari.sayfalar.h"

#include "library/classes/navigator.h"
#include "library/components/icons.h"
#include "library/components/nw.filtre.alanlari.h"
#include "library/components/page.parts.h"
#include "library/components/yapim.asamasinda.page.h"
#include "pages/cari/cari.ekle.guncelle.h"
#include "pages/cari/cari.hesap.fisleri/cari.hareketi.ekle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <QVariant>

using namespace Qt::StringLiterals;

namespace CariSayfalar {

namespace {
// A screen of an area not built yet; it keeps what it was asked to open with.
QWidget *sonra(const char *name, const QVariantList &arguments)
{
    auto *page = new YapimAsamasindaPage;
    // Both values are dynamic properties, so they can be read back by these exact names without
    // knowing the page's class. The name is read as Latin-1, so callers must pass plain ASCII or
    // Latin-1 text.
    page->setProperty("bekleyenSayfa", QString::fromLatin1(name));
    page->setProperty("bekleyenArgumanlar", arguments);
    return page;
}
} // namespace

// The field starts with the controller's current text, so rebuilding the view keeps what was
// typed. The callbacks hold arama as a plain pointer: the controller must live at least as long as
// the field.
PimInput::Args mobilArama(const QString &hint, NwTextController *arama, std::function<void()> listele)
{
    InputDecoration d;
    d.hintText = hint;
    d.prefixIcon = IconGlyph(u"search"_s);
    d.border = InputDecoration::Border::outline;
    d.borderRadius = 12;
    d.borderColor = QColor(0xE0, 0xE0, 0xE0);
    d.contentPadding = QMargins(12, 10, 12, 10);
    PimInput::Args a;
    a.decoration = d;
    a.text = arama->text();
    a.onChanged = [arama](const QString &t) { arama->setText(t); };
    a.onSubmit = [arama, listele = std::move(listele)](const QString &t) {
        // The text is stored before listele runs, so a listing that reads the controller sees
        // exactly what was submitted.
        arama->setText(t);
        listele();
    };
    return a;
}

QWidget *baslikCubugu(const QString &title, QWidget *page)
{
    auto *bar = new QWidget(page);
    bar->setObjectName(u"cariAppBar"_s);
    bar->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names this one object, so the blue does not spread to the widgets placed inside
    // the bar. The styled-background attribute is what lets a plain QWidget paint it; the object
    // name and the selector must change together.
    bar->setStyleSheet(u"QWidget#cariAppBar { background: #1565C0; }"_s);
    bar->setFixedHeight(56);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 8, 0);
    row->setSpacing(4);
    auto *geri = routeCloseButton(u"geriButonu"_s, u"arrow_back"_s, u"Geri"_s, page);
    geri->setCursor(Qt::PointingHandCursor);
    row->addWidget(geri);
    auto *label = new QLabel(title, bar);
    label->setObjectName(u"appBarBaslik"_s);
    label->setFont(appFont(18, QFont::DemiBold));
    label->setStyleSheet(u"color: white;"_s);
    // The title takes all the spare width, so actions that a page appends to this layout end up at
    // the right edge.
    row->addWidget(label, 1);
    return bar;
}

QWidget *filtreBasligi(const QString &title, std::function<void()> uygula, QWidget *parent)
{
    auto *header = new QWidget(parent);
    header->setObjectName(u"drawerHeader"_s);
    header->setAttribute(Qt::WA_StyledBackground, true);
    header->setStyleSheet(u"QWidget#drawerHeader { background: #1565C0; }"_s);
    auto *headRow = new QHBoxLayout(header);
    headRow->setContentsMargins(16, 14, 8, 14);
    auto *icon = new QLabel(header);
    icon->setPixmap(IconGlyph(u"filter_list"_s).pixmap(Qt::white, 22, header->devicePixelRatioF()));
    headRow->addWidget(icon);
    auto *label = new QLabel(title, header);
    label->setFont(appFont(15, QFont::DemiBold));
    label->setStyleSheet(u"color: white;"_s);
    headRow->addWidget(label, 1);
    auto *check = new QToolButton(header);
    check->setObjectName(u"drawerUygula"_s);
    check->setToolTip(u"Uygula"_s);
    check->setAutoRaise(true);
    check->setIcon(materialIcon(u"check"_s, Qt::white, 22));
    check->setIconSize(QSize(22, 22));
    check->setCursor(Qt::PointingHandCursor);
    // The header is the context of the connection: once it is destroyed the callback can no longer
    // run. Whatever the callback captures must therefore live as long as the header.
    QObject::connect(check, &QToolButton::clicked, header, std::move(uygula));
    headRow->addWidget(check);
    return header;
}

// The drawer is returned without a parent, so the caller must place it or own it. The body passes
// to the scroll area, which deletes it along with itself. Because the area is resizable and has no
// horizontal bar, the body is fitted to the drawer's width and scrolls vertically.
QWidget *filtreCekmecesi(const QString &objectName, const QString &title, std::function<void()> uygula, QWidget *body)
{
    auto *root = new QWidget;
    root->setObjectName(objectName);
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(filtreBasligi(title, std::move(uygula), root));
    auto *scroll = new QScrollArea(root);
    scroll->setObjectName(u"drawerScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"_s);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    return root;
}

// The parent is also the context of the click connection, so it must not be null; the connection
// ends when either the button or the parent is destroyed.
QPushButton *uygulaDugmesi(std::function<void()> uygula, QWidget *parent)
{
    auto *button = new QPushButton(u"Uygula"_s, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(42);
    button->setStyleSheet(u"QPushButton { background: #1565C0; color: white; border: none; border-radius: 8px;"
                          " font-weight: 600; }"_s);
    QObject::connect(button, &QPushButton::clicked, parent, std::move(uygula));
    return button;
}

QWidget *cariEkleGuncelle(qint64 id, const QString &cariUnvani)
{
    // Only a null string counts as "no title given". An empty but non-null string is still passed
    // on as a title, which is why the test is isNull and not isEmpty.
    return new CariEkleGuncelle(id, cariUnvani.isNull() ? std::nullopt : std::optional<QString>(cariUnvani));
}

QWidget *cariHareketiEkle(qint64 id, int fisTur, qint64 cariId)
{
    return new CariHareketiEkle(id, fisTur, cariId);
}

QWidget *siparisEkle(qint64 id, int turu, qint64 cariId)
{
    // The arguments are stored by position and without names, here and in the openers below.
    // Whoever reads them back relies on this order, which follows the parameters, so a new
    // argument in the middle shifts those after it.
    return sonra("SiparisEkle", { id, turu, cariId });
}

QWidget *faturaEkle(qint64 id, int turu, qint64 cariId, int islemTur)
{
    return sonra("FaturaEkle", { id, turu, cariId, islemTur });
}

QWidget *siparisListele(int fisTur, int mod, qint64 cariId, const QString &cariUnvani)
{
    return sonra("SiparisListele", { fisTur, mod, cariId, cariUnvani });
}

QWidget *irsaliyeListele(int fisTur, int mod, qint64 cariId, int islemTur, const QString &cariUnvani)
{
    return sonra("IrsaliyeListele", { fisTur, mod, cariId, islemTur, cariUnvani });
}

QWidget *faturaListele(int fisTur, int mod, qint64 cariId, int islemTur, const QString &cariUnvani, bool sadeceresmi)
{
    return sonra("FaturaListele", { fisTur, mod, cariId, islemTur, cariUnvani, sadeceresmi });
}

QWidget *faturaIrsaliyeDetay(qint64 id, int belgeTuru)
{
    return sonra("FaturaIrsaliyeDetay", { id, belgeTuru });
}

QWidget *kasaHareketEkle(qint64 id, int fisTur, qint64 cariId, bool sadeceGoruntule)
{
    return sonra("KasaHareketEkle", { id, fisTur, cariId, sadeceGoruntule });
}

QWidget *bankaHareketiEkle(qint64 id, int fisTur, qint64 cariId, bool sadeceGoruntule)
{
    return sonra("BankaHareketiEkle", { id, fisTur, cariId, sadeceGoruntule });
}

QWidget *kasaHareketleri(qint64 kasaId, qint64 cariId, const QString &cariUnvani)
{
    return sonra("KasaHareketleri", { kasaId, cariId, cariUnvani });
}

QWidget *bankaHareketleri(qint64 bankaId, qint64 cariId, const QString &cariUnvani)
{
    return sonra("BankaHareketleri", { bankaId, cariId, cariUnvani });
}

QWidget *stokHareketleri(qint64 cariId, qint64 fisId, qint64 stokId, bool appBarGoster)
{
    return sonra("StokHareketleri", { cariId, fisId, stokId, appBarGoster });
}

} // namespace CariSayfalar
