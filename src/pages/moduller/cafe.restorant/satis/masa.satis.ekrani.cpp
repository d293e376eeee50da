/*
 * Runs the sale screen of one café table: it loads the menu and the table's stored order, lets
 * lines be added, edited, cancelled, moved and saved, and starts payment. m_sepet holds the order,
 * its lines and the filtered menu, m_odeme what is known of payments, receipts and unanswered
 * sends; actions change these and then call ciz(), which redraws the widgets from them. One set of
 * search, basket and menu widgets is moved between a wide and a narrow layout. Start-up goes in
 * order through register settings, menu, stored order, customer and the close of an order already
 * paid. A save through siparisKaydi() first settles an earlier save that got no answer. Coroutines
 * that use the screen after a wait hold a QPointer to it and check that first.
 */
#include "pages/moduller/cafe.restorant/satis/masa.satis.ekrani.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/icons.h"
#include "library/components/kategori.girisi.h"
#include "library/components/satis.butonu.h"
#include "library/components/nuv.actions.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/page.scaffold.h"
#include "library/components/progress.ring.h"
#include "library/classes/cafe.yazici.servisi.h"
#include "library/models/tbl.cari.kart.h"
#include "library/services/bll.cr.menu.h"
#include "library/services/bll.cr.masa.h"
#include "library/services/bll.cr.siparis.h"
#include "library/services/cafe.sube.h"
#include "library/services/openers.h"
#include "library/services/session.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.gorunum.h"
#include "pages/moduller/cafe.restorant/satis/masa.tasi.dialog.h"
#include "pages/moduller/cafe.restorant/satis/ozellik.sec.dialog.h"
#include "pages/moduller/cafe.restorant/satis/satir.duzenle.h"
#include "platform/platform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Without a parent argument the label belongs to nobody until a caller puts it in a layout, whose
// widget then owns it.
QLabel *etiket(const QString &name, Theme::Type type, Theme::Role role, QWidget *parent = nullptr)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    Theme::setType(l, type);
    Theme::setTextRole(l, role);
    return l;
}

// The stretches above and below keep icon and texts in the vertical middle. The name is also the
// stem of the label names, so "bosSepet" gives "bosSepetBaslik" and "bosSepetAlt". With an empty
// alt, as for the menu note, the second label is not made at all.
QWidget *bosBildirim(const QString &name, const QString &icon, const QString &baslik, const QString &alt)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    auto *v = new QVBoxLayout(w);
    v->addStretch();
    auto *i = new QLabel;
    i->setPixmap(Theme::icon(icon, Theme::Role::hint, 56).pixmap(56, 56));
    i->setAlignment(Qt::AlignCenter);
    v->addWidget(i);
    auto *t = etiket(name + u"Baslik"_s, Theme::Type::heading, Theme::Role::muted);
    t->setText(baslik);
    t->setAlignment(Qt::AlignCenter);
    v->addWidget(t);
    if (!alt.isEmpty()) {
        auto *a = etiket(name + u"Alt"_s, Theme::Type::caption, Theme::Role::hint);
        a->setText(alt);
        a->setAlignment(Qt::AlignCenter);
        v->addWidget(a);
    }
    v->addStretch();
    return w;
}

// Returns the amount without a currency sign. Callers add it themselves: in front for the two
// grand totals, behind for the summary rows.
QString para(double tutar)
{
    return Ortak::formatMoney(tutar);
}

} // namespace

// The order of the steps matters. ciz() touches widgets of the app bar, both layouts, the shared
// pieces and the drawer, so it may run only when all of them exist. initGorevleri() comes last
// because its coroutine starts at once and runs up to its first real wait, where it may already
// redraw.
MasaSatisEkrani::MasaSatisEkrani(qint64 masaId, std::optional<QString> masaAdi, TblCrMasa masa, QWidget *parent)
    : QWidget(parent)
    , m_masaId(masaId)
    , m_masaAdi(std::move(masaAdi))
    , m_masa(std::move(masa))
    , m_sepet(masaId, platform::clock().now())
    , m_subeId(CafeSube::siparisSubesi())
{
    setObjectName(u"MasaSatisEkrani"_s);
    setFocusPolicy(Qt::StrongFocus);
    Theme::setBackground(this, Theme::Role::page);
    // A table without a name is called by its id here: id 7 gives "Masa 7". The app bar title uses
    // an empty text in that case.
    m_odeme.setAd(u"Masa "_s + m_masaAdi.value_or(QString::number(masaId)), masaId);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(appBarKur());

    // The pieces both layouts show; each layout takes them in when it is shown.
    m_aramaBar = aramaBarKur();
    m_sepetListesi = new SepetListesi(m_sepet);
    m_sepetListesi->onDuzenle = [this](int line) { detayDuzenle(line); };
    m_sepetListesi->onAksiyon = [this](int line) { satirAksiyonGoster(line); };
    // Page 0 is the note for an empty basket and page 1 the list; ciz() selects them by these
    // numbers, so the two addWidget() calls must keep their order.
    m_sepetYigini = new QStackedWidget;
    m_sepetYigini->addWidget(bosBildirim(u"bosSepet"_s, u"remove_shopping_cart"_s, u"Sepet boş"_s, u"Ürün eklemek için arama yapın"_s));
    m_sepetYigini->addWidget(m_sepetListesi);
    m_izgara = new MenuIzgarasi(m_sepet);
    m_izgara->onTap = [this](int i) {
        // The index comes from the grid and is checked against the filtered menu as it stands at
        // the tap, because at() must not be called with an index out of range.
        if (i >= 0 && i < m_sepet.gosterilenMenu().size())
            detayEkle(m_sepet.gosterilenMenu().at(i));
    };
    // Page 0 is the grid and page 1 the note for an empty result, the reverse of the basket stack,
    // where the note comes first.
    m_menuYigini = new QStackedWidget;
    m_menuYigini->addWidget(m_izgara);
    m_menuYigini->addWidget(bosBildirim(u"bosMenu"_s, u"inventory"_s, u"Stok bulunamadı"_s, {}));

    // The page numbers are used in duzeniUygula(): 0 for the progress ring, 1 for the wide body, 2
    // for the narrow one. Both bodies are built at once and stay alive, so a change of width only
    // switches the page and moves the shared pieces.
    m_govde = new QStackedWidget;
    auto *yukleniyor = new QWidget;
    auto *yv = new QVBoxLayout(yukleniyor);
    yv->addWidget(new ProgressRing(Theme::color(Theme::Role::accent), 36), 0, Qt::AlignCenter);
    m_govde->addWidget(yukleniyor);
    m_govde->addWidget(masaUstuKur());
    m_govde->addWidget(mobilKur());
    root->addWidget(m_govde, 1);

    // The drawer gets a function instead of a finished widget, so its content can be made anew
    // from the current state; ciz() asks for that with rebuild() while the drawer is open.
    m_cekmece = new NwEndDrawer(this, [this] { return cekmeceKur(); });

    m_aramaZamanlayici = new QTimer(this);
    m_aramaZamanlayici->setSingleShot(true);
    // Each edit restarts the single-shot timer, so the menu is filtered once typing pauses: edits
    // at 0, 100 and 200 ms lead to one filter run at 450 ms.
    m_aramaZamanlayici->setInterval(250);
    connect(m_aramaZamanlayici, &QTimer::timeout, this, &MasaSatisEkrani::aramaUygula);
    m_saatZamanlayici = new QTimer(this);
    m_saatZamanlayici->setInterval(1000);
    connect(m_saatZamanlayici, &QTimer::timeout, this, &MasaSatisEkrani::saatiGuncelle);
    m_saatZamanlayici->start();
    // The timer fires for the first time after a full second, so the clock is filled once by hand
    // to avoid an empty label until then.
    saatiGuncelle();
    m_ykPingZamanlayici = new QTimer(this);
    // Only the interval and the handler are set here; unlike the clock timer it is not started in
    // the constructor. kapat() stops it together with the other two.
    m_ykPingZamanlayici->setInterval(10000);
    connect(m_ykPingZamanlayici, &QTimer::timeout, this, [this] { ykPing(); });
    m_yaziciServisi = std::make_shared<CafeYaziciServisi>();
    m_yaziciServisi->yazicilariYukle();

    ciz();
    initGorevleri();
}

MasaSatisEkrani::~MasaSatisEkrani() = default;

// The bounds are tested from the largest down, so the first match wins. In the wide layout 1300
// gives 5 columns and 1299 gives 4; in the narrow one 380 gives 3 and 379 gives 2. The lowest
// counts, 3 and 2, have no lower bound.
int MasaSatisEkrani::menuSutunu(int g)
{
    if (!mobilGenislik(g))
        return g >= 1600 ? 6 : g >= 1300 ? 5 : g >= 1000 ? 4 : 3;
    return g >= 550 ? 4 : g >= 380 ? 3 : 2;
}

// Answers for the width of this moment, while m_mobilDuzen remembers the layout last applied.
// Comparing the two is how resizeEvent() and duzeniUygula() notice that the limit was crossed.
bool MasaSatisEkrani::mobilMi() const
{
    return mobilGenislik(width());
}

QString MasaSatisEkrani::tarihStr() const
{
    return m_sepet.tarih().toString(u"dd.MM.yyyy"_s);
}

// --- building --------------------------------------------------------------------------------------

QWidget *MasaSatisEkrani::appBarKur()
{
    auto *bar = new QWidget;
    bar->setObjectName(u"appBar"_s);
    Theme::setBackground(bar, Theme::Role::violet);
    bar->setFixedHeight(Theme::barHeight);
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(4, 0, 12, 0);
    h->setSpacing(0);
    auto *geri = new QToolButton;
    geri->setObjectName(u"geriButonu"_s);
    geri->setIcon(Theme::icon(u"arrow_back"_s, Theme::Role::onAccent, 24));
    geri->setAutoRaise(true);
    // The returned task is dropped, so the click handler comes back at the first wait and cikis()
    // carries on by itself. The other buttons start their coroutines in the same way.
    connect(geri, &QToolButton::clicked, this, [this] { cikis(); });
    h->addWidget(geri);
    m_baslikBoslugu = new QWidget;
    m_baslikBoslugu->setFixedWidth(16); // desktop only: the narrow title follows the arrow
    h->addWidget(m_baslikBoslugu);
    auto *basliklar = new QVBoxLayout;
    basliklar->setSpacing(0);
    m_baslik = etiket(u"baslik"_s, Theme::Type::pageTitle, Theme::Role::onAccent);
    m_baslik->setText(u"Masa : "_s + m_masaAdi.value_or(QString()));
    // Left without text here: ciz() writes the customer and hides the label while none is known.
    // The order number label below is treated likewise.
    m_cariBaslik = etiket(u"cariBaslik"_s, Theme::Type::caption, Theme::Role::onAccent);
    basliklar->addStretch();
    basliklar->addWidget(m_baslik);
    basliklar->addWidget(m_cariBaslik);
    basliklar->addStretch();
    h->addLayout(basliklar);
    h->addSpacing(12);
    m_acikSiparis = etiket(u"acikSiparis"_s, Theme::Type::label, Theme::Role::onAccent);
    h->addWidget(m_acikSiparis);
    h->addStretch(1);
    m_saatKutusu = new QWidget;
    auto *sh = new QHBoxLayout(m_saatKutusu);
    sh->setContentsMargins(0, 0, 12, 0);
    auto *saatIkon = new QLabel;
    saatIkon->setPixmap(Theme::icon(u"schedule"_s, Theme::Role::onAccent, 16).pixmap(16, 16));
    sh->addWidget(saatIkon);
    m_saat = etiket(u"saat"_s, Theme::Type::bodyStrong, Theme::Role::onAccent);
    // With digits of equal width the time keeps its length as the seconds change. The font is set
    // before holdClockWidth() because the width of a text depends on the font.
    QFont f = m_saat->font();
    f.setStyleHint(QFont::Monospace);
    f.setFamily(u"monospace"_s);
    m_saat->setFont(f);
    holdClockWidth(m_saat);
    sh->addWidget(m_saat);
    h->addWidget(m_saatKutusu);
    m_ykEtiketi = new QToolButton;
    m_ykEtiketi->setObjectName(u"ykEtiketi"_s);
    m_ykEtiketi->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_ykEtiketi->setAutoRaise(true);
    connect(m_ykEtiketi, &QToolButton::clicked, this, [this] { ykAyarDialogGoster(); });
    h->addWidget(m_ykEtiketi);
    // The caption is missing on purpose: duzeniUygula() sets it to "Detaylar" in the wide layout
    // and empties it in the narrow one, leaving the icon alone.
    m_detaylar = new QToolButton;
    m_detaylar->setObjectName(u"detaylar"_s);
    m_detaylar->setIcon(Theme::icon(u"tune"_s, Theme::Role::onAccent, 20));
    m_detaylar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_detaylar->setAutoRaise(true);
    Theme::setTextRole(m_detaylar, Theme::Role::onAccent);
    connect(m_detaylar, &QToolButton::clicked, this, [this] { m_cekmece->open(); });
    h->addWidget(m_detaylar);
    return bar;
}

// Builds the bar without placing it; duzeniUygula() puts this one instance into whichever layout
// is shown, so a typed text survives a change of layout.
QWidget *MasaSatisEkrani::aramaBarKur()
{
    auto *w = new QWidget;
    w->setObjectName(u"aramaBar"_s);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(10, 10, 10, 6);
    h->setSpacing(8);
    m_arama = new QLineEdit;
    m_arama->setObjectName(u"arama"_s);
    m_arama->setPlaceholderText(u"Stok ara veya barkod oku..."_s);
    m_arama->addAction(Theme::icon(u"search"_s, Theme::Role::hint, 20), QLineEdit::LeadingPosition);
    m_arama->setMinimumHeight(40);
    Theme::setFieldStyle(m_arama);
    // textEdited is sent for the user's own edits and not for changes made by code, so clearing
    // the field in kategoriSec() or aramaYap() does not start a new filter run.
    connect(m_arama, &QLineEdit::textEdited, this, [this] { m_aramaZamanlayici->start(); });
    connect(m_arama, &QLineEdit::returnPressed, this, [this] { stokSec(); });
    h->addWidget(m_arama, 1);
    auto *ekle = islemBtn(u"aramaEkle"_s, u"add"_s, QString(), Theme::Role::accent, [this] { stokSec(); }, true, 40);
    ekle->setFixedWidth(40);
    h->addWidget(ekle);
    return w;
}

// The object name is more than a label: ciz() looks buttons up by it to show, hide or recolour
// them, so a renamed button must be renamed there too. The button has no parent until the caller
// adds it to a layout.
SatisButonu *MasaSatisEkrani::islemBtn(const QString &name, const QString &icon, const QString &label, Theme::Role renk,
    std::function<void()> action, bool dolu, int yukseklik)
{
    auto *b = new SatisButonu(icon, label, renk, dolu);
    b->setObjectName(name);
    b->setFixedHeight(yukseklik);
    connect(b, &QAbstractButton::clicked, this, std::move(action));
    return b;
}

// Builds the wide body with gaps: search bar, basket and menu are absent, and duzeniUygula()
// inserts them into m_sepetPaneli and m_menuAlani. Those two layouts are kept as members for that
// reason.
QWidget *MasaSatisEkrani::masaUstuKur()
{
    auto *w = new QWidget;
    w->setObjectName(u"masaUstuGovde"_s);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);

    auto *sepetPanel = new QWidget;
    sepetPanel->setObjectName(u"sepetPaneli"_s);
    Theme::setBackground(sepetPanel, Theme::Role::surface);
    m_sepetPaneli = new QVBoxLayout(sepetPanel);
    m_sepetPaneli->setContentsMargins(0, 0, 0, 0);
    m_sepetPaneli->setSpacing(0);
    m_toplamPaneli = new QWidget;
    m_toplamPaneli->setObjectName(u"toplamPaneli"_s);
    Theme::setCard(m_toplamPaneli, Theme::cardRadius, Theme::Role::surface, true);
    auto *tv = new QVBoxLayout(m_toplamPaneli);
    auto *ilk = new QHBoxLayout;
    m_satirRozeti = etiket(u"satirRozeti"_s, Theme::Type::caption, Theme::Role::muted);
    m_urunRozeti = etiket(u"urunRozeti"_s, Theme::Type::caption, Theme::Role::muted);
    m_anlikTarih = etiket(u"anlikTarih"_s, Theme::Type::caption, Theme::Role::muted);
    // Adds the icon to the row at the moment of the call, so the calls have to alternate with the
    // addWidget() calls of the labels they stand in front of.
    const auto ikon = [&](const QString &name) {
        auto *i = new QLabel;
        i->setPixmap(Theme::icon(name, Theme::Role::muted, 14).pixmap(14, 14));
        ilk->addWidget(i);
    };
    ikon(u"shopping_cart"_s);
    ilk->addWidget(m_satirRozeti);
    ilk->addSpacing(8);
    ikon(u"inventory_2"_s);
    ilk->addWidget(m_urunRozeti);
    ilk->addStretch();
    ikon(u"schedule"_s);
    ilk->addWidget(m_anlikTarih);
    tv->addLayout(ilk);
    m_genelToplam = etiket(u"genelToplam"_s, Theme::Type::pageTitle, Theme::Role::strongText);
    QFont gf = m_genelToplam->font();
    // A font is sized either in pixels or in points, and the unit not in use reads as -1, so the
    // one in use is scaled by one and a half. Multiplying before dividing matters for whole
    // numbers: 15 * 3 / 2 is 22, whereas 3 / 2 taken first would be 1 and leave 15.
    if (gf.pixelSize() > 0)
        gf.setPixelSize(gf.pixelSize() * 3 / 2);
    else
        gf.setPointSizeF(gf.pointSizeF() * 1.5);
    gf.setBold(true);
    m_genelToplam->setFont(gf);
    m_genelToplam->setAlignment(Qt::AlignRight);
    tv->addWidget(m_genelToplam);
    m_sepetPaneli->addWidget(m_toplamPaneli);
    // The three columns share the width by the stretches 6, 2 and 10, so about 600, 200 and 1000
    // of 1800 pixels if no minimum size interferes. When the category list is hidden, the other
    // two divide everything as 6 to 10.
    h->addWidget(sepetPanel, 6);

    // The call hands back the scroll area and, through its first argument, the layout inside it.
    // kategorileriKur() fills that layout later, when the menu has brought its categories.
    m_kategoriListesi = clearScrollColumn(&m_kategoriSutunu, nullptr, DragScrolling::Mode::list);
    m_kategoriListesi->setObjectName(u"kategoriListesi"_s);
    m_kategoriSutunu->setContentsMargins(2, 6, 2, 6);
    m_kategoriSutunu->setSpacing(3);
    h->addWidget(m_kategoriListesi, 2);

    auto *menuAlani = new QWidget;
    m_menuAlani = new QHBoxLayout(menuAlani);
    m_menuAlani->setContentsMargins(0, 0, 0, 0);
    m_menuAlani->setSpacing(0);
    auto *panel = new QWidget;
    panel->setObjectName(u"islemPaneli"_s);
    // The action panel keeps this width; the menu, inserted in front of it with a stretch of 1,
    // takes all that is left.
    panel->setFixedWidth(150);
    Theme::setBackground(panel, Theme::Role::surface);
    auto *pv = new QVBoxLayout(panel);
    pv->setContentsMargins(6, 6, 6, 6);
    pv->setSpacing(6);
    // Only the upper buttons scroll. The payment buttons are added below the scroll area, so they
    // stay in view when the window is too low for the whole column.
    auto *ustScroll = new QScrollArea;
    ustScroll->setFrameShape(QFrame::NoFrame);
    ustScroll->setWidgetResizable(true);
    DragScrolling::enable(ustScroll);
    auto *ust = new QWidget;
    auto *uv = new QVBoxLayout(ust);
    uv->setContentsMargins(0, 0, 0, 0);
    uv->setSpacing(6);
    using R = Theme::Role;
    uv->addWidget(islemBtn(u"btnCari"_s, u"people"_s, u"CARİ"_s, R::indigo, [this] { cariSec(); }));
    uv->addWidget(islemBtn(u"btnTopluIndirim"_s, u"percent"_s, u"TOPLU İND."_s, R::purple, [this] { topluIndirimGoster(); }));
    uv->addWidget(islemBtn(u"btnParaUstu"_s, u"calculate"_s, u"PARA ÜSTÜ"_s, R::deepOrange, [this] { paraUstuGoster(); }));
    uv->addWidget(islemBtn(u"btnYazarkasa"_s, u"print"_s, u"YAZARKASA"_s, R::blueGrey, [this] { ykAyarDialogGoster(); }));
    uv->addWidget(islemBtn(u"btnMasaTasi"_s, u"swap_horiz"_s, u"MASA TAŞI"_s, R::brown, [this] { masaTasi(); }));
    uv->addWidget(islemBtn(u"btnMasaParcala"_s, u"call_split"_s, u"MASA PARÇALA"_s, R::brown, [this] { satirTasi(); }));
    uv->addWidget(islemBtn(u"btnHesapFisi"_s, u"receipt"_s, u"HESAP FİŞİ"_s, R::blueGreyDark, [this] { hesapFisiYazdir(); }));
    uv->addWidget(islemBtn(u"btnOnayla"_s, u"check_circle"_s, u"ONAYLA (F3)"_s, R::slate, [this] { kaydet(); }, true, 84));
    uv->addWidget(islemBtn(u"btnMasaKapat"_s, u"lock"_s, u"MASA KAPAT"_s, R::red, [this] { masaKapat(); }, true));
    uv->addWidget(islemBtn(u"btnCikis"_s, u"exit_to_app"_s, u"ÇIKIŞ"_s, R::red, [this] { cikis(); }));
    uv->addStretch();
    ustScroll->setWidget(ust);
    pv->addWidget(ustScroll, 1);
    auto *cizgi = new QFrame;
    cizgi->setFrameShape(QFrame::HLine);
    pv->addWidget(cizgi);
    pv->addWidget(islemBtn(u"btnVeresiye"_s, u"person"_s, u"VERESİYE"_s, R::purple, [this] { veresiyeKaydet(); }, true));
    pv->addWidget(islemBtn(u"btnParcali"_s, u"call_split"_s, u"PARÇALI ÖDEME"_s, R::purple, [this] { parcaliOdemeGoster(); }, true));
    // The number is the kind of payment handed to kaydetOdemeli(): 2 from the card button and 1
    // from the cash button. The narrow layout's buttons pass the same values and must stay in
    // step.
    pv->addWidget(islemBtn(u"btnKrediKarti"_s, u"credit_card"_s, u"KREDİ KARTI"_s, R::blue, [this] { kaydetOdemeli(2); }, true));
    pv->addWidget(islemBtn(u"btnNakit"_s, u"payments"_s, u"NAKİT"_s, R::green, [this] { kaydetOdemeli(1); }, true));
    m_menuAlani->addWidget(panel);
    h->addWidget(menuAlani, 10);
    return w;
}

// Builds the narrow body: two tab pages above a fixed bottom bar. As in the wide body, the shared
// widgets are missing until duzeniUygula() inserts them into m_urunlerSekmesi and m_sepetSekmesi.
QWidget *MasaSatisEkrani::mobilKur()
{
    auto *w = new QWidget;
    w->setObjectName(u"mobilGovde"_s);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_sekmeler = new QStackedWidget;
    auto *urunler = new QWidget;
    m_urunlerSekmesi = new QVBoxLayout(urunler);
    m_urunlerSekmesi->setContentsMargins(0, 0, 0, 0);
    m_urunlerSekmesi->setSpacing(0);
    // Both scroll bars are off because the strip is only 46 pixels high; it is moved by dragging,
    // which DragScrolling::enable() turns on below.
    m_kategoriSeridi = new QScrollArea;
    m_kategoriSeridi->setObjectName(u"kategoriSeridi"_s);
    m_kategoriSeridi->setFixedHeight(46);
    m_kategoriSeridi->setFrameShape(QFrame::NoFrame);
    m_kategoriSeridi->setWidgetResizable(true);
    m_kategoriSeridi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_kategoriSeridi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_kategoriCipleri = new QWidget;
    // kategorileriKur() casts this widget's layout to QHBoxLayout without a check, so it has to
    // stay a layout of that type.
    auto *ch = new QHBoxLayout(m_kategoriCipleri);
    ch->setContentsMargins(10, 6, 10, 6);
    ch->setSpacing(6);
    m_kategoriSeridi->setWidget(m_kategoriCipleri);
    DragScrolling::enable(m_kategoriSeridi);
    // The strip is the only entry for now. duzeniUygula() later puts the search bar at 0, which
    // moves the strip to 1, and the menu at 2.
    m_urunlerSekmesi->addWidget(m_kategoriSeridi);
    m_sekmeler->addWidget(urunler);

    auto *sepet = new QWidget;
    Theme::setBackground(sepet, Theme::Role::surface);
    m_sepetSekmesi = new QVBoxLayout(sepet);
    m_sepetSekmesi->setContentsMargins(0, 0, 0, 0);
    m_ozet = new QWidget;
    m_ozet->setObjectName(u"ozet"_s);
    auto *ov = new QVBoxLayout(m_ozet);
    // Returns the label for the value, which ciz() fills. The caption label gets the name with
    // "Etiket" added. Through the last argument a caller can also get the whole row, needed where
    // a row is hidden and not just emptied; null means it is not wanted.
    const auto ozetSatir = [&](const QString &name, const QString &label, Theme::Role renk, QWidget **row) {
        auto *r = new QWidget;
        auto *rh = new QHBoxLayout(r);
        rh->setContentsMargins(12, 2, 12, 2);
        auto *l = etiket(name + u"Etiket"_s, Theme::Type::caption, Theme::Role::muted);
        l->setText(label);
        auto *t = etiket(name, Theme::Type::bodyStrong, renk);
        rh->addWidget(l);
        rh->addStretch();
        rh->addWidget(t);
        ov->addWidget(r);
        if (row)
            *row = r;
        return t;
    };
    m_ozetAra = ozetSatir(u"ozetAraToplam"_s, u"Ara Toplam"_s, Theme::Role::blueGreyDark, nullptr);
    // The discount row is the one whose widget is kept, because ciz() shows it only when there is
    // a discount.
    m_ozetIndirim = ozetSatir(u"ozetIndirim"_s, u"İndirim"_s, Theme::Role::red, &m_ozetIndirimSatiri);
    m_ozetKdv = ozetSatir(u"ozetKdv"_s, u"KDV"_s, Theme::Role::blueGreyDark, nullptr);
    m_sepetSekmesi->addWidget(m_ozet);
    m_sekmeler->addWidget(sepet);
    v->addWidget(m_sekmeler, 1);

    auto *alt = new QWidget;
    alt->setObjectName(u"mobilAltBar"_s);
    Theme::setBackground(alt, Theme::Role::surface);
    auto *av = new QVBoxLayout(alt);
    av->setContentsMargins(8, 6, 8, 8);
    auto *r1 = new QHBoxLayout;
    using R = Theme::Role;
    // The tab is held in m_sekme and not only in the stacked widget: ciz() sets the page, the
    // marking of both buttons and the badge from it, so every redraw keeps the chosen tab.
    m_sekmeUrunler = islemBtn(u"sekmeUrunler"_s, u"grid_view"_s, u"ÜRÜNLER"_s, R::violet, [this] {
        m_sekme = 0;
        ciz();
    });
    m_sekmeSepet = islemBtn(u"sekmeSepet"_s, u"shopping_cart"_s, u"SEPET"_s, R::violet, [this] {
        m_sekme = 1;
        ciz();
    });
    for (SatisButonu *b : { m_sekmeUrunler, m_sekmeSepet }) {
        b->setBicim(SatisButonu::Bicim::sekme);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        b->setFixedSize(110, 44);
    }
    r1->addWidget(m_sekmeUrunler);
    r1->addSpacing(6);
    r1->addWidget(m_sekmeSepet);
    r1->addStretch();
    m_mobilToplam = etiket(u"mobilToplam"_s, Theme::Type::heading, R::accent);
    r1->addWidget(m_mobilToplam);
    av->addLayout(r1);
    auto *r2 = new QHBoxLayout;
    r2->setSpacing(4);
    auto *islemler = islemBtn(u"islemlerButonu"_s, u"more_horiz"_s, QString(), R::slate, [this] { mobilIslemlerSheet(); }, true);
    islemler->setFixedWidth(48);
    islemler->setSadeceSagUstYuvarlak(true);
    r2->addWidget(islemler);
    for (SatisButonu *b : { islemBtn(u"mobilKrediKarti"_s, u"credit_card"_s, u"K.KARTI"_s, R::blue, [this] { kaydetOdemeli(2); }, true),
             islemBtn(u"mobilNakit"_s, u"payments"_s, u"NAKİT"_s, R::green, [this] { kaydetOdemeli(1); }, true),
             islemBtn(u"mobilOnayla"_s, u"check"_s, u"ONAYLA"_s, R::slate, [this] { kaydet(); }, true) }) {
        b->setSadeceSagUstYuvarlak(true);
        r2->addWidget(b, 1);
    }
    av->addLayout(r2);
    v->addWidget(alt);
    return w;
}

// Called for each build of the drawer's content, so the values shown are those of that moment. The
// fields write back into members as they change; nothing has to be collected from them before a
// save.
QWidget *MasaSatisEkrani::cekmeceKur()
{
    auto *w = new QWidget;
    w->setObjectName(u"detayCekmecesi"_s);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto *ust = new QWidget;
    ust->setObjectName(u"cekmeceBasligi"_s);
    Theme::setBackground(ust, Theme::Role::accent);
    auto *uh = new QHBoxLayout(ust);
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(u"receipt_long"_s, Theme::Role::onAccent, 28).pixmap(28, 28));
    uh->addWidget(ikon);
    auto *uv = new QVBoxLayout;
    auto *ad = etiket(u"cekmeceMasa"_s, Theme::Type::heading, Theme::Role::onAccent);
    ad->setText(m_masaAdi.value_or(QString()));
    uv->addWidget(ad);
    if (m_cariUnvani) {
        auto *c = etiket(u"cekmeceCari"_s, Theme::Type::caption, Theme::Role::onAccent);
        c->setText(*m_cariUnvani);
        uv->addWidget(c);
    }
    uh->addLayout(uv, 1);
    v->addWidget(ust);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(12, 12, 12, 12);
    govde->setSpacing(8);
    const auto bolum = [&](const QString &t) {
        auto *l = etiket({}, Theme::Type::label, Theme::Role::muted);
        l->setText(Ortak::buyukHarf(t));
        govde->addWidget(l);
    };
    // The last parameter is auto because each caller passes a lambda of its own type. The value
    // label is named after the row, so "tarihSatiri" gives "tarihSatiriDeger". The rows go into
    // the layout in the order of the calls, between the section headings.
    const auto secim = [&](const QString &name, const QString &icon, const QString &baslik, const QString &deger, auto fn) {
        auto *b = new QPushButton;
        b->setObjectName(name);
        b->setFlat(true);
        auto *bh = new QHBoxLayout(b);
        auto *i = new QLabel;
        i->setPixmap(Theme::icon(icon, Theme::Role::accent, 20).pixmap(20, 20));
        bh->addWidget(i);
        auto *bv = new QVBoxLayout;
        auto *c = etiket({}, Theme::Type::caption, Theme::Role::muted);
        c->setText(baslik);
        auto *d = etiket(name + u"Deger"_s, Theme::Type::bodyStrong, Theme::Role::strongText);
        d->setText(deger);
        bv->addWidget(c);
        bv->addWidget(d);
        bh->addLayout(bv, 1);
        auto *ch = new QLabel;
        ch->setPixmap(Theme::icon(u"chevron_right"_s, Theme::Role::hint, 20).pixmap(20, 20));
        bh->addWidget(ch);
        b->setMinimumHeight(52);
        connect(b, &QPushButton::clicked, this, fn);
        govde->addWidget(b);
    };
    bolum(u"Belge Bilgileri"_s);
    secim(u"tarihSatiri"_s, u"calendar_today"_s, u"Tarih"_s, tarihStr(), [this] { tarihSec(); });
    secim(u"cariSatiri"_s, u"person"_s, u"Cari"_s, m_cariUnvani.value_or(u"Seçiniz"_s), [this] { cariSec(); });
    bolum(u"Fiş Detayları"_s);
    auto *fh = new QHBoxLayout;
    auto *fisNo = new QLineEdit(m_fisNo);
    fisNo->setObjectName(u"fisNo"_s);
    fisNo->setPlaceholderText(u"Fiş No"_s);
    fisNo->addAction(Theme::icon(u"receipt"_s, Theme::Role::hint, 18), QLineEdit::LeadingPosition);
    Theme::setFieldStyle(fisNo);
    // Stored at each change and not at the end of editing, because a redraw while the drawer is
    // open rebuilds this field from m_fisNo and would otherwise lose what was typed.
    connect(fisNo, &QLineEdit::textChanged, this, [this](const QString &t) { m_fisNo = t; });
    fh->addWidget(fisNo, 1);
    auto *yenile = new QToolButton;
    yenile->setObjectName(u"kodVer"_s);
    yenile->setIcon(Theme::icon(u"refresh"_s, Theme::Role::accent, 20));
    connect(yenile, &QToolButton::clicked, this, [this] { kodVer(); });
    fh->addWidget(yenile);
    govde->addLayout(fh);
    // The underscore is needed: "not" is an operator word in C++ and cannot name a variable.
    auto *not_ = new QLineEdit(m_genelAciklama);
    not_->setObjectName(u"genelAciklama"_s);
    not_->setPlaceholderText(u"Açıklama"_s);
    not_->addAction(Theme::icon(u"notes"_s, Theme::Role::hint, 18), QLineEdit::LeadingPosition);
    Theme::setFieldStyle(not_);
    connect(not_, &QLineEdit::textChanged, this, [this](const QString &t) { m_genelAciklama = t; });
    govde->addWidget(not_);
    govde->addStretch();
    auto *kaydetBtn = new QPushButton(Theme::icon(u"save"_s, Theme::Role::onAccent, 18), u"Kaydet"_s);
    kaydetBtn->setObjectName(u"cekmeceKaydet"_s);
    Theme::setButtonStyle(kaydetBtn, Theme::Button::filled);
    kaydetBtn->setMinimumHeight(44);
    connect(kaydetBtn, &QPushButton::clicked, this, [this] { kaydet(); });
    govde->addWidget(kaydetBtn);
    v->addLayout(govde, 1);
    return w;
}

// Moves the shared pieces into the layout of the current width.
void MasaSatisEkrani::duzeniUygula()
{
    const bool mobil = mobilMi();
    // The pieces are moved only when the layout really changes, which spares the work on every
    // step of a resize. Inserting a widget into the other layout also gives it a new parent, so it
    // leaves the old place by itself.
    if (m_mobilDuzen != mobil) {
        m_mobilDuzen = mobil;
        if (mobil) {
            // The positions count on the category strip already being there: search bar 0, strip
            // 1, menu 2. The menu gets the stretch and so the free height.
            m_urunlerSekmesi->insertWidget(0, m_aramaBar);
            m_urunlerSekmesi->insertWidget(2, m_menuYigini, 1);
            m_sepetSekmesi->insertWidget(0, m_sepetYigini, 1);
        } else {
            // Both go in front of the total panel, which therefore stays at the bottom of the
            // column: search bar, basket, total.
            m_sepetPaneli->insertWidget(0, m_aramaBar);
            m_sepetPaneli->insertWidget(1, m_sepetYigini, 1);
            m_menuAlani->insertWidget(0, m_menuYigini, 1);
        }
        m_saatKutusu->setVisible(!mobil);
        m_baslikBoslugu->setVisible(!mobil);
        m_detaylar->setText(mobil ? QString() : u"Detaylar"_s);
    }
    // Runs on every call, also without a change of layout, because the number of columns follows
    // the width within one layout too.
    m_izgara->setSutun(menuSutunu(width()), width() < 600);
    // While m_yukleniyor is set the ring covers either layout. The code that ends a load has to
    // clear the flag and redraw for the body to appear.
    m_govde->setCurrentIndex(m_yukleniyor ? 0 : mobil ? 2 : 1);
}

void MasaSatisEkrani::kategorileriKur()
{
    const QStringList &kategoriler = m_sepet.kategoriler();
    // The entries are rebuilt only when the list differs. A click on an entry arrives here through
    // kategoriSec() and ciz(), and rebuilding then would delete the very button whose click is
    // still being handled.
    if (kategoriler != m_kurulanKategoriler) {
        m_kurulanKategoriler = kategoriler;
        auto *ch = static_cast<QHBoxLayout *>(m_kategoriCipleri->layout());
        for (QBoxLayout *yer : { static_cast<QBoxLayout *>(m_kategoriSutunu), static_cast<QBoxLayout *>(ch) })
            while (QLayoutItem *item = yer->takeAt(0)) {
                // takeAt() hands the item over to the caller, so the widget and the item are both
                // deleted. The stretch at the end is an item without a widget; deleting its null
                // pointer does nothing.
                delete item->widget();
                delete item;
            }
        // Every category gets two buttons, one for the wide list and one for the narrow strip,
        // since a widget can stand in one place only. The lambda copies the name because k ends
        // with the loop pass.
        for (const QString &k : kategoriler) {
            auto *giris = new KategoriGirisi(k, KategoriGirisi::Bicim::liste);
            auto *cip = new KategoriGirisi(k, KategoriGirisi::Bicim::cip);
            for (KategoriGirisi *b : { giris, cip })
                connect(b, &QAbstractButton::clicked, this, [this, k] { kategoriSec(k); });
            m_kategoriSutunu->addWidget(giris);
            ch->addWidget(cip);
        }
        // The stretch keeps the entries together at the start. It counts as an item of the layout,
        // so the clearing loop above removes it and it is added again after each rebuild.
        m_kategoriSutunu->addStretch();
        ch->addStretch();
    }
    // Marks the chosen entry by comparing texts, in both layouts, so the marking is already right
    // when the width changes over. The button text must therefore remain exactly the category's
    // name.
    for (KategoriGirisi *k : m_kategoriListesi->findChildren<KategoriGirisi *>())
        k->setSecili(k->text() == m_sepet.seciliKategori());
    for (KategoriGirisi *k : m_kategoriCipleri->findChildren<KategoriGirisi *>())
        k->setSecili(k->text() == m_sepet.seciliKategori());
    // With one category or none there is nothing to choose, so the list and the strip give their
    // room to the menu.
    const bool var = kategoriler.size() > 1;
    m_kategoriListesi->setVisible(var);
    m_kategoriSeridi->setVisible(var);
}

// Everything drawn from the state; the rights are read here, at every redraw.
void MasaSatisEkrani::ciz()
{
    // Comes first so that the shared pieces stand in the right layout before they are filled; it
    // also brings m_mobilDuzen up to date, on which resizeEvent() relies.
    duzeniUygula();
    const auto &detaylar = m_sepet.detaylar();
    const bool bos = detaylar.isEmpty();
    const qint64 siparisId = m_sepet.siparis().id;
    const bool mobil = mobilMi();

    m_cariBaslik->setText(m_cariUnvani.value_or(QString()));
    m_cariBaslik->setVisible(m_cariUnvani.has_value());
    // An id above 0 means the order is stored. Order 42 is shown as "Açık Sipariş #42" in the wide
    // bar and as "#42" in the narrow one, where room is short.
    m_acikSiparis->setText(siparisId > 0 ? (mobil ? u"#"_s : u"Açık Sipariş #"_s) + QString::number(siparisId) : QString());
    m_acikSiparis->setVisible(siparisId > 0);

    m_sepetListesi->yenile();
    ++m_sepetYenileme;
    m_sepetYigini->setCurrentIndex(bos ? 0 : 1);
    m_izgara->yenile();
    m_menuYigini->setCurrentIndex(m_sepet.gosterilenMenu().isEmpty() ? 1 : 0);
    kategorileriKur();

    const double genel = m_sepet.genelToplam();
    m_toplamPaneli->setVisible(!bos);
    m_satirRozeti->setText(QString::number(detaylar.size()) + u" Satır"_s);
    m_urunRozeti->setText(Ortak::formatQuantity(m_sepet.miktarToplam()) + u" Ürün"_s);
    // This is the time of a redraw, not a running clock; saatiGuncelle() refreshes only the label
    // in the app bar.
    m_anlikTarih->setText(Ortak::formatDateandtime(platform::clock().now()));
    m_genelToplam->setText(u"₺"_s + para(genel));

    const bool indirim = Static::islemYetkisiVar(u"CafeIndirimYapabilsin"_s);
    const bool odeme = Static::islemYetkisiVar(u"CafeOdemeYapabilsin"_s);
    // Closing the table is offered only with an empty basket and the table in state 2; a missing
    // state counts as 0. mobilIslemlerSheet() tests the same condition for its own tile, so both
    // must be changed together.
    const bool masaKapat = bos && m_masa.durum.value_or(0) == 2;
    // Looks the button up by its object name and passes over a name that is not found without any
    // message, so a misspelt name shows itself only by a button that never changes.
    const auto goster = [this](const char *name, bool on) {
        if (auto *b = findChild<SatisButonu *>(QLatin1String(name)))
            b->setVisible(on);
    };
    goster("btnTopluIndirim", indirim);
    goster("btnHesapFisi", !bos);
    goster("btnMasaKapat", masaKapat);
    // Sale on credit needs two things: the right to take payments and the consent of
    // veresiyeGoster().
    goster("btnVeresiye", odeme && veresiyeGoster());
    if (auto *yk = findChild<SatisButonu *>(u"btnYazarkasa"_s)) {
        yk->setText(m_ykAktif ? u"YAZARKASA ✓"_s : u"YAZARKASA"_s);
        yk->setRenk(m_ykAktif ? Theme::Role::teal : Theme::Role::blueGrey);
    }
    // The connection label is for the wide layout only. In the narrow one the register's state is
    // seen on the tile of the actions sheet.
    m_ykEtiketi->setVisible(m_ykAktif && !mobil);
    m_ykEtiketi->setText(m_ykBagli ? u"YK BAĞLI"_s : u"YK BAĞLI DEĞİL"_s);
    m_ykEtiketi->setIcon(Theme::icon(m_ykBagli ? u"print"_s : u"print_disabled"_s, m_ykBagli ? Theme::Role::teal : Theme::Role::red, 18));
    Theme::setTextRole(m_ykEtiketi, m_ykBagli ? Theme::Role::teal : Theme::Role::red);
    goster("btnParcali", odeme);
    goster("btnKrediKarti", odeme);
    goster("btnNakit", odeme);
    goster("mobilKrediKarti", odeme);
    goster("mobilNakit", odeme);

    m_sekmeler->setCurrentIndex(m_sekme);
    m_sekmeUrunler->setSecili(m_sekme == 0);
    m_sekmeSepet->setSecili(m_sekme == 1);
    // The badge counts lines, not pieces: one line with a quantity of 5 shows 1. The sum of the
    // quantities appears in m_urunRozeti.
    m_sekmeSepet->setRozet(int(detaylar.size()));
    m_mobilToplam->setText(u"₺"_s + para(genel));
    m_ozet->setVisible(!bos);
    m_ozetAra->setText(para(m_sepet.netToplam()) + u" ₺"_s);
    const double iskonto = m_sepet.iskontoToplam();
    // The row is hidden unless the discount is above 0. The sum is kept positive and negated for
    // display, so the figures read as a deduction from the subtotal.
    m_ozetIndirimSatiri->setVisible(iskonto > 0);
    m_ozetIndirim->setText(para(-iskonto) + u" ₺"_s);
    m_ozetKdv->setText(para(m_sepet.kdvToplam()) + u" ₺"_s);
    // An open drawer shows values taken when it was built, so it is built again to follow a new
    // date, customer or receipt number.
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
}

// Only narrows the menu shown. Adding a product from the search text is left to stokSec(), which
// runs on Enter or the plus button.
void MasaSatisEkrani::aramaUygula()
{
    m_sepet.stoklariFiltrele(m_arama->text().trimmed());
    ciz();
}

void MasaSatisEkrani::saatiGuncelle()
{
    m_saat->setText(platform::clock().now().toString(u"HH:mm:ss"_s));
}

void MasaSatisEkrani::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool mobil = mobilMi();
    // Crossing the limit needs a full redraw, because some texts and visibilities depend on the
    // layout, such as the order number and the register label. Within a layout only the columns
    // have to follow.
    if (m_mobilDuzen != mobil)
        ciz();
    else
        duzeniUygula();
}

// A widget can be shown many times. Only the first time takes the focus, which F3 needs to reach
// keyPressEvent(); doing it again would pull the focus out of a field in use.
void MasaSatisEkrani::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_basladi) {
        m_basladi = true;
        setFocus();
    }
}

// Tells whether no other route lies above this screen. Without a navigator, or when the screen is
// not in a route, it counts as being on top, so F3 still works. The const_cast is there only
// because routeOf() takes a non-const pointer, and the screen is not changed.
bool MasaSatisEkrani::ustteMi() const
{
    Navigator *nav = Navigator::instance();
    const Route *route = Navigator::routeOf(const_cast<MasaSatisEkrani *>(this));
    return !nav || !route || nav->top() == route;
}

void MasaSatisEkrani::keyPressEvent(QKeyEvent *event)
{
    // F3 saves while the screen or one of its fields has the focus and no route stands above it.
    if (event->key() == Qt::Key_F3 && ustteMi()) {
        kaydet();
        event->accept();
        return;
    }
    // All other keys go on to the base class, which leaves them unaccepted so that they can reach
    // the parent.
    QWidget::keyPressEvent(event);
}

// The timers are stopped before the route is popped, so that no search, clock tick or ping runs on
// a screen already on its way out.
void MasaSatisEkrani::kapat()
{
    m_aramaZamanlayici->stop();
    m_saatZamanlayici->stop();
    m_ykPingZamanlayici->stop();
    Navigator::popRouteOf(this, true);
}

// --- start-up, menu, order, customer ---------------------------------------------------------------

QCoro::Task<void> MasaSatisEkrani::initGorevleri()
{
    // The pointer turns null when the screen is destroyed, which can happen during any of the
    // waits below. Each step therefore checks it before the next member is called.
    QPointer<MasaSatisEkrani> self(this);
    auto yk = ykAyarlariYukle();
    co_await std::move(yk);
    if (!self)
        co_return;
    auto menu = stoklariGetir();
    co_await std::move(menu);
    if (!self)
        co_return;
    // False means that the screen is gone or is closing because the order could not be read, so
    // neither a customer nor a close is offered after it.
    auto siparis = masaSiparisYukle();
    const bool okundu = co_await std::move(siparis);
    if (!self || !okundu)
        co_return;
    // Runs after the order because a stored order may bring its own customer, in which case
    // cariKontrol() leaves it alone.
    auto cari = cariKontrol();
    co_await std::move(cari);
    // The order was paid and its close failed: closing it is offered first.
    if (self) {
        auto kapa = odenmisSiparisiKapat();
        co_await std::move(kapa);
    }
}

// Runs at start-up and again when Enter is pressed in an empty search field, which makes that the
// way to refresh the menu.
QCoro::Task<void> MasaSatisEkrani::stoklariGetir()
{
    QPointer<MasaSatisEkrani> self(this);
    const SessionLoad oturum;
    auto t = BllCrMenu().listele(m_sepet.menu().isEmpty());
    QList<TblCrMenu> menu = co_await std::move(t);
    if (!self)
        co_return;
    // A menu the session's end refused stays as it was and loads again once the same user is back.
    if (menu.isEmpty() && oturum.againAfterSignIn(this, [this] { stoklariGetir(); }))
        co_return;
    // An empty menu for which no reload after sign-in is arranged is accepted as the answer; the
    // grid then gives way to the "Stok bulunamadı" note.
    m_sepet.setMenu(std::move(menu));
    ciz();
}

// Returns true when the table's state is known, with or without an open order, and false when the
// screen is gone or was closed after a failed read. Callers that go on working with the order
// depend on that difference.
QCoro::Task<bool> MasaSatisEkrani::masaSiparisYukle()
{
    QPointer<MasaSatisEkrani> self(this);
    // Without a table id there is nothing to ask for. The load counts as done, so start-up
    // continues and a customer can be set.
    if (m_masaId <= 0) {
        m_yukleniyor = false;
        ciz();
        co_return true;
    }
    auto t = BllCrSiparis::masaSiparisGetir(m_masaId);
    // Three outcomes are told apart: no value means no answer, a header id below 1 means an answer
    // without an open order, and any other id is the stored order.
    const std::optional<EntCafeSiparisveDetaylar> cevap = co_await std::move(t);
    if (!self)
        co_return false;
    if (!cevap) {
        // No answer is not "no open order": opening the table empty would invite a second order.
        auto uyari = NuvDialogs::showAlert(u"Hata"_s, u"Masanın siparişi okunamadı. Lütfen tekrar deneyin."_s);
        co_await std::move(uyari);
        if (self)
            kapat();
        co_return false;
    }
    if (cevap->fisBaslik.id < 1) {
        // The order is gone (moved or closed elsewhere): its lines and its sale leave the table, so
        // nothing of it is charged again here.
        m_sepet.siparisiBirak();
        m_yanitsizGonderim.reset();
        m_fark.reset();
        m_odeme.masadaSiparisYok();
        m_fisNo.clear();
        m_genelAciklama.clear();
        m_yukleniyor = false;
        ciz();
        // Not waited for, so the screen is usable at once whatever becomes of the call. State 2
        // together with an empty basket is also the condition under which closing the table is
        // offered.
        BllCrSiparis::masaDurumGuncelle(m_masaId, 2);
        // What is kept of an order this table had is let go once the open orders tell it is gone; one
        // moved to another table keeps it there.
        if (OdemeAkisi::masadaKayitVar(m_masaId)) {
            auto okuma = BllCrMasa().listeleModelDetayli();
            co_await std::move(okuma);
        }
        co_return true;
    }
    // Replaces what the basket held with the stored order, so lines not yet saved do not outlast a
    // reload. The steps after it bring the payment state and the header fields to the same order.
    m_sepet.siparisYukle(*cevap);
    // The basket is the stored order now: nothing of a save without an answer is left to post, and
    // what a paid order gained is read again before its close.
    m_yanitsizGonderim.reset();
    m_fark.reset();
    // What the register printed for this order, or has not answered yet, comes back with it.
    m_odeme.siparisAcildi(cevap->fisBaslik.id);
    m_fisNo = cevap->fisBaslik.fisNo.value_or(QString());
    m_genelAciklama = cevap->fisBaslik.genelAciklama.value_or(QString());
    m_yukleniyor = false;
    ciz();
    // Fetches the customer's name without waiting; the title appears with the redraw inside
    // cariGetirId(). The id already stands in the basket, so cariKontrol() does not put the retail
    // customer in its place.
    if (const auto cari = m_sepet.cariId())
        cariGetirId(*cari);
    co_return true;
}

QCoro::Task<void> MasaSatisEkrani::cariKontrol()
{
    if (m_sepet.cariId())
        co_return;
    // A value below 1 means that no retail customer is set up, and the user is asked to choose
    // one. Both ways are waited for, so that at start-up the question about closing a paid order
    // does not appear on top of the choice.
    const qint64 perakende = Static::perakendeCariHesapId();
    if (perakende < 1) {
        auto t = cariSec();
        co_await std::move(t);
    } else {
        auto t = cariGetirId(perakende);
        co_await std::move(t);
    }
}

// The customer is set only when the card arrives. Until then, or when it fails, the basket and the
// title keep what they had.
QCoro::Task<void> MasaSatisEkrani::cariGetirId(qint64 id)
{
    QPointer<MasaSatisEkrani> self(this);
    const SessionLoad oturum;
    auto t = Ortak().cariGetirId(id);
    const std::optional<TblCariKart> kart = co_await std::move(t);
    if (!self)
        co_return;
    if (!kart) {
        // Read again once the same user is back, unless another account has been chosen meanwhile.
        oturum.againAfterSignIn(this, [this, id] {
            // A basket without a customer counts as a match through value_or(id). With id 5 asked
            // for, the read is repeated if none or 5 is set, and dropped if 9 has been chosen
            // since.
            if (m_sepet.cariId().value_or(id) == id)
                cariGetirId(id);
        });
        co_return;
    }
    // The customer is held twice, in the basket and in the order header that goes to the service,
    // so both are set together. cariSec() does the same.
    m_sepet.setCariId(kart->id);
    m_cariUnvani = kart->cariUnvani.value_or(u"Seçili Cari"_s);
    m_sepet.siparis().cariId = kart->id;
    ciz();
}

QCoro::Task<void> MasaSatisEkrani::cariSec()
{
    QPointer<MasaSatisEkrani> self(this);
    auto t = Openers::cariSec();
    const std::optional<Json> kart = co_await std::move(t);
    if (!self || !kart)
        co_return;
    // A missing or unreadable id becomes 0 and is turned away by the check below, which leaves the
    // present customer in place.
    const qint64 id = json::intOf(json::member(*kart, "id") ? *json::member(*kart, "id") : Json()).value_or(0);
    if (id <= 0)
        co_return;
    m_sepet.setCariId(id);
    const QString unvan = json::stringOr(*kart, "cariUnvani");
    // A missing or empty name gets the placeholder, as the title and the drawer would otherwise
    // show a blank. cariGetirId() replaces only a missing name.
    m_cariUnvani = unvan.isEmpty() ? u"Seçili Cari"_s : unvan;
    m_sepet.siparis().cariId = id;
    ciz();
}

QCoro::Task<void> MasaSatisEkrani::kodVer()
{
    QPointer<MasaSatisEkrani> self(this);
    const SessionLoad oturum;
    // An empty field is passed as no value, not as an empty text, so the service can tell that
    // there is no present number.
    auto t = Ortak::fisNoGetir(10, 0, m_fisNo.isEmpty() ? std::nullopt : std::optional<QString>(m_fisNo));
    const std::optional<QString> no = co_await std::move(t);
    if (!self)
        co_return;
    if (!no) {
        // Asked again once the same user is back, unless the number has changed meanwhile (a sale
        // brought its own, or one was typed).
        oturum.againAfterSignIn(this, [this, istenen = m_fisNo] {
            if (m_fisNo == istenen)
                kodVer();
        });
        co_return;
    }
    // The field in the drawer is not tied to the member in this direction; the redraw that follows
    // rebuilds an open drawer and so shows the new number.
    m_fisNo = *no;
    ciz();
}

QCoro::Task<void> MasaSatisEkrani::tarihSec()
{
    QPointer<MasaSatisEkrani> self(this);
    auto t = NuvDialogs::tarihSec(m_sepet.tarih(), QDate(2000, 1, 1), QDate(2100, 1, 1));
    const std::optional<QDateTime> secilen = co_await std::move(t);
    if (!self || !secilen)
        co_return;
    // Only the day is taken from the answer and the time is set to midnight, so a sale whose date
    // was picked no longer carries the clock time it was opened with.
    m_sepet.setTarih(QDateTime(secilen->date(), QTime(0, 0)));
    ciz();
}

// --- menu and search -------------------------------------------------------------------------------

void MasaSatisEkrani::kategoriSec(const QString &kategori)
{
    // The search gives way to the category. Besides emptying the field, the timer must be stopped,
    // because an edit less than 250 ms old would still fire and filter a second time.
    m_arama->clear();
    m_aramaZamanlayici->stop();
    m_sepet.setSeciliKategori(kategori);
    m_sepet.stoklariFiltrele();
    ciz();
}

// The pending filter run is stopped first, since Enter acts at once and the delayed run would
// redraw the menu again behind it. An empty field reloads the menu, any other text is looked up as
// a product or barcode.
QCoro::Task<void> MasaSatisEkrani::stokSec()
{
    m_aramaZamanlayici->stop();
    const QString text = m_arama->text().trimmed();
    if (text.isEmpty()) {
        auto t = stoklariGetir();
        co_await std::move(t);
    } else {
        auto t = aramaYap(text);
        co_await std::move(t);
    }
}

QCoro::Task<void> MasaSatisEkrani::aramaYap(QString text)
{
    // ara() decides three separate things: whether the field is emptied, whether "not found" is
    // reported, and whether a product is to be added. The text is this coroutine's own copy, so
    // clearing the field does not alter the message.
    const MasaSatisSepeti::Arama a = m_sepet.ara(text);
    if (a.temizle)
        m_arama->clear();
    if (a.sonuc == MasaSatisSepeti::Arama::Sonuc::bulunamadi)
        NuvDialogs::showSnackBar(u"Bulunamadı"_s, u"'"_s + text + u"' menüde bulunamadı."_s);
    ciz();
    // A product found here goes through detayEkle() like a tap in the grid, including its question
    // about options. The redraw comes first, so the menu behind that dialog already shows the
    // result.
    if (a.urun) {
        auto t = detayEkle(*a.urun);
        co_await std::move(t);
    }
}

// The product is taken by value because the options dialog may stay open for long, and the menu it
// came from can be loaded anew in the meantime.
QCoro::Task<void> MasaSatisEkrani::detayEkle(TblCrMenu urun)
{
    QPointer<MasaSatisEkrani> self(this);
    std::optional<OzellikSecSonuc> secim;
    // Only a group id of 1 or more leads to the options dialog. Without one the product is added
    // directly and secim stays empty.
    if (urun.aciklamaGrupId.value_or(0) >= 1) {
        auto t = OzellikSecDialog::sec(*urun.aciklamaGrupId, urun.stokAdi.value_or(QString()));
        secim = co_await std::move(t);
        // Leaving the dialog without a choice adds nothing, so a product with options never enters
        // the basket without them by this way.
        if (!self || !secim)
            co_return;
    }
    m_sepet.detayEkle(urun, secim);
    ciz();
}

// --- line actions ----------------------------------------------------------------------------------

QCoro::Task<void> MasaSatisEkrani::logYaz(int tip, QString metin)
{
    // A sale without a customer is logged with customer id 0.
    auto t = Ortak::logKaydiEkle(tip, std::move(metin), m_sepet.cariId().value_or(0));
    co_await std::move(t);
}

// The line number is valid only until the first wait. After it the line is found again by its
// content, since the basket may have been reloaded or shortened.
QCoro::Task<void> MasaSatisEkrani::detayDuzenle(int line)
{
    if (line < 0 || line >= m_sepet.detaylar().size())
        co_return;
    QPointer<MasaSatisEkrani> self(this);
    // A copy on purpose: it goes to the editor and later serves as the mark by which the line is
    // recognised. A reference into the list could be left dangling by a change of the list.
    const TblCrSiparisDetay satir = m_sepet.detaylar().at(line);
    auto t = SatirDuzenle::ac(satir);
    const std::optional<SatirDuzenleSonuc> sonuc = co_await std::move(t);
    if (!self || !sonuc)
        co_return;
    // The editor can end with the wish to move the line. Then the other values of its answer are
    // not applied; satirTasi() is started with this line preselected by its id.
    if (sonuc->tasimaIstegi) {
        auto tasi = satirTasi(satir.id);
        co_await std::move(tasi);
        co_return;
    }
    // The line may have moved while the editor was open: find it again.
    auto &detaylar = m_sepet.detaylar();
    int i = line < detaylar.size() && detaylar[line] == satir ? line : -1;
    for (int k = 0; i < 0 && k < detaylar.size(); ++k)
        if (detaylar[k] == satir)
            i = k;
    // The line is gone or has been changed elsewhere, so the edit is dropped instead of being
    // written to another line.
    if (i < 0)
        co_return;
    TblCrSiparisDetay &d = detaylar[i];
    d.birimFiyat = sonuc->birimFiyat;
    // Without the discount right the line keeps its discount.
    if (Static::islemYetkisiVar(u"CafeIndirimYapabilsin"_s)) {
        d.indirimOrani = sonuc->indirimOrani;
        d.indirimTutari = sonuc->indirimTutari;
    }
    d.aciklamalar = sonuc->aciklama;
    // Has to follow the assignments, because the line's amounts are computed from the price and
    // discount just set.
    MasaSatisSepeti::fiyatHesapla(d);
    ciz();
}

QCoro::Task<void> MasaSatisEkrani::satirAksiyonGoster(int line)
{
    if (line < 0 || line >= m_sepet.detaylar().size())
        co_return;
    QPointer<MasaSatisEkrani> self(this);
    const TblCrSiparisDetay satir = m_sepet.detaylar().at(line);
    // One field holds both conditions: 1 for a gift, 2 for a cancelled line. The entries below
    // therefore work as switches whose caption depends on the present state.
    const bool ikram = satir.durum() == 1;
    const bool iptal = satir.durum() == 2;
    using R = Theme::Role;
    // The ids are what the branches below test, and they do not follow the order of the entries. A
    // new entry needs an id of its own and a branch for it.
    QList<NuvTableActions> secenekler {
        { .label = ikram ? u"İkramı Kaldır"_s : u"İkram"_s, .id = 1, .icon = IconGlyph(u"card_giftcard"_s), .color = Theme::color(R::purple) },
        { .label = iptal ? u"İptali Geri Al"_s : u"İptal"_s, .id = 2, .icon = IconGlyph(u"replay"_s), .color = Theme::color(R::orange) },
    };
    if (satir.tasinabilir())
        secenekler.append({ .label = u"Başka Masaya Taşı"_s, .id = 4, .icon = IconGlyph(u"swap_horiz"_s), .color = Theme::color(R::brown) });
    // Deleting is offered only for lines with id 0, which were never stored. A stored line can be
    // cancelled, which keeps it in the order with its state.
    if (satir.id == 0)
        secenekler.append({ .label = u"Sil"_s, .id = 3, .icon = IconGlyph(u"delete"_s), .color = Theme::color(R::red) });
    auto t = NuvActions::actionClick(secenekler, satir.stokAdi.value_or(u"Satır İşlemleri"_s));
    const int secilen = co_await std::move(t);
    if (!self || secilen < 0)
        co_return;
    auto &detaylar = m_sepet.detaylar();
    // Equality compares with the copy taken before the menu opened, so a line changed or removed
    // since then gives -1 and is left untouched.
    const int i = int(detaylar.indexOf(satir));
    // Stands before the test of i because the move works with the line's id and not with its
    // position in the basket.
    if (secilen == 4) {
        auto tasi = satirTasi(satir.id);
        co_await std::move(tasi);
        co_return;
    }
    if (i < 0)
        co_return;
    const QString mail = Ortak::kullaniciMail();
    const QString kod = satir.stokKodu.value_or(QString());
    const QString ad = satir.stokAdi.value_or(QString());
    const QString masa = m_masaAdi.value_or(QString());
    const QString miktar = QString::fromStdString(json::realText(satir.miktar.value_or(0))); // the log's plain form
    if (secilen == 1) {
        // The entry is visible to everyone and the right is tested only when it is chosen, so the
        // user is told why nothing happens. Cancelling works the same way with its own right.
        if (!Static::islemYetkisiVar(u"CafeIkramYetkisi"_s)) {
            NuvDialogs::showSnackBar(u"Yetkisiz İşlem"_s, u"İkram yetkiniz bulunmuyor."_s);
            co_return;
        }
        // Writing the new state replaces the old one: a cancelled line made a gift goes from 2 to
        // 1, and taking the gift back leads to 0, not back to 2.
        detaylar[i].satirIkramIptalDurum = ikram ? 0 : 1;
        MasaSatisSepeti::fiyatHesapla(detaylar[i]);
        ciz();
        auto log = logYaz(10, (ikram ? u"İkram kaldırıldı"_s : u"İkram yapıldı"_s) + u", "_s + mail + u" | "_s + kod + u" | "_s + ad);
        co_await std::move(log);
    } else if (secilen == 2) {
        if (!Static::islemYetkisiVar(u"CafeIptalYetkisi"_s)) {
            NuvDialogs::showSnackBar(u"Yetkisiz İşlem"_s, u"İptal yetkiniz bulunmuyor."_s);
            co_return;
        }
        detaylar[i].satirIkramIptalDurum = iptal ? 0 : 2;
        MasaSatisSepeti::fiyatHesapla(detaylar[i]);
        ciz();
        // The logged price is the unit price raised by the line's VAT rate. It is read from the
        // copy made before the change, so recomputing the line cannot alter what is logged.
        const double fiyat = satir.birimFiyat.value_or(0) * (1 + satir.kdvOrani.value_or(0) / 100);
        auto log = logYaz(11, u"Cafe "_s + (iptal ? u"satır iptali geri alındı"_s : u"satır iptal edildi"_s) + u", "_s + mail
                + u" | Masa "_s + masa + u" | "_s + kod + u" | "_s + ad + u" | "_s + miktar + u" x "_s + Ortak::formatMoney(fiyat) + u" ₺"_s);
        co_await std::move(log);
    } else if (secilen == 3) {
        // The log text below is made from the copy and the strings taken earlier, as the line
        // itself no longer exists after this.
        detaylar.removeAt(i);
        ciz();
        auto log = logYaz(12, u"Cafe satır silindi, "_s + mail + u" | Masa "_s + masa + u" | "_s + kod + u" | "_s + ad + u" | "_s + miktar + u" adet"_s);
        co_await std::move(log);
    }
}

// --- saving ----------------------------------------------------------------------------------------

QCoro::Task<std::optional<qint64>> MasaSatisEkrani::siparisiKaydet(QString odemeEtiketi)
{
    // A short form for callers that need only the id. Whether the user has already been told of a
    // failure is lost here; who needs that calls siparisKaydi() itself, as satirTasi() does.
    auto t = siparisKaydi(std::move(odemeEtiketi));
    co_return (co_await std::move(t)).id;
}

// Saves the basket and returns the order's id. Without an id the second member tells whether a
// message or question has already been shown, so that the caller does not add another one. A
// returned {} means a failure nobody has reported yet.
QCoro::Task<MasaSatisEkrani::SiparisKaydi> MasaSatisEkrani::siparisKaydi(QString odemeEtiketi)
{
    QPointer<MasaSatisEkrani> self(this);
    if (degisiklikEngellendi(true))
        co_return SiparisKaydi { std::nullopt, true };
    // An earlier save got no answer and its lines may be stored. Posting the basket again without
    // looking could write them twice, so this is settled first, and the save ends here if the user
    // declines.
    if (m_yanitsizGonderim) {
        auto coz = yanitsizGonderimiCoz();
        const bool devam = co_await std::move(coz);
        if (!self || !devam)
            co_return SiparisKaydi { std::nullopt, true };
    }
    // Puts receipt number, note, payment label and branch into the order header, so it must run
    // before the header is copied into the body to be sent.
    m_sepet.basligiHazirla(m_fisNo, m_genelAciklama, odemeEtiketi, m_subeId);
    // Records before the wait what is being sent: the order's id, 0 or less for a new order, and
    // the lines that are new. If no answer comes, this is what the stored order is compared with.
    const MasaSatisSepeti::Gonderim gonderim = m_sepet.gonderim();
    EntCafeSiparisveDetaylar govde { m_sepet.siparis(), m_sepet.detaylar() };
    auto t = m_odeme.siparisGonder(std::move(govde), satirAdlari(gonderim.yeniler));
    const BllCrSiparis::Kayit kayit = co_await std::move(t);
    if (!self)
        co_return {};
    const std::optional<EntCafeSiparisveDetaylar> &cevap = kayit.siparis;
    if (!cevap || cevap->fisBaslik.id <= 0) {
        // No answer is no refusal: a new order or new lines may stand, and the order is read back
        // before they go again.
        if (kayit.yanitsiz && (gonderim.siparisId <= 0 || !gonderim.yeniler.isEmpty())) {
            // Kept only when a repeat could create something twice. A save without an answer that
            // merely changed lines of a stored order, say order 40 with no new lines, falls
            // through to the plain failure below and may simply be sent again.
            m_yanitsizGonderim = gonderim;
            NuvDialogs::showSnackBar(u"Uyarı"_s,
                u"Siparişin kaydına yanıt gelmedi; satırlar kaydedilmiş olabilir. Bir sonraki kayıtta önce sipariş okunur."_s,
                NuvDialogs::orange);
            co_return SiparisKaydi { std::nullopt, true };
        }
        co_return {};
    }
    const qint64 id = cevap->fisBaslik.id;
    m_odeme.siparisKaydedildi(id);
    // The lines take their ids from the answer, so a later save does not post them again.
    if (!m_sepet.kaydedildi(*cevap)) {
        // The answer could not be matched to the basket's lines, so the stored order is read as a
        // whole and takes the basket's place.
        auto yukle = masaSiparisYukle();
        co_await std::move(yukle);
    }
    co_return SiparisKaydi { id };
}

// Returns true when the new save may go ahead. May be called only while m_yanitsizGonderim is set,
// as it is read without a check.
QCoro::Task<bool> MasaSatisEkrani::yanitsizGonderimiCoz()
{
    QPointer<MasaSatisEkrani> self(this);
    // A copy, because masaSiparisYukle() can clear the member while the read is under way.
    const MasaSatisSepeti::Gonderim gonderim = *m_yanitsizGonderim;
    // The order it went to, else the open order of the table.
    auto oku = gonderim.siparisId > 0 ? BllCrSiparis::siparisGetir(gonderim.siparisId) : BllCrSiparis::masaSiparisGetir(m_masaId);
    const std::optional<EntCafeSiparisveDetaylar> okunan = co_await std::move(oku);
    if (!self)
        co_return false;
    // A failed read counts as unclear and not as missing, since only an order actually read can
    // show that the lines are absent.
    MasaSatisSepeti::Bulgu bulgu = okunan ? m_sepet.gonderimiBul(gonderim, *okunan) : MasaSatisSepeti::Bulgu::belirsiz;
    // Lines missing sooner than the service may still be storing them tell nothing yet.
    const bool erken = bulgu == MasaSatisSepeti::Bulgu::yok && OdemeAkisi::siparisGonderimiSuruyor(m_odeme.satis());
    // Turning "missing" into "unclear" brings up the question below instead of sending the lines
    // again unasked. The wording then says that the server may still be storing them.
    if (erken)
        bulgu = MasaSatisSepeti::Bulgu::belirsiz;
    // Lines found need no question, and lines surely missing need none either: both go on to the
    // save. Only the unclear case is put to the user.
    if (bulgu == MasaSatisSepeti::Bulgu::var) {
        m_odeme.siparisKaydedildi(m_sepet.siparis().id);
        ciz();
    } else if (bulgu == MasaSatisSepeti::Bulgu::belirsiz) {
        auto soru = NuvDialogs::showAlert(u"Kayıt Belirsiz"_s,
            u"Siparişin son kaydına yanıt gelmedi; satırları ("_s + satirAdlari(gonderim.yeniler).join(u", "_s)
                + (erken ? u") henüz görünmüyor, sunucu hâlâ kaydediyor olabilir; biraz sonra yeniden deneyin."_s
                         : u") kaydedilmiş olabilir, kontrol edilemedi."_s)
                + u" Yeniden kaydedilirse iki kez yazılabilir. Yeniden kaydedilsin mi?"_s,
            true);
        // A refusal leaves before the reset below, so the send stays marked as unanswered and the
        // next save looks again.
        const bool evet = co_await std::move(soru);
        if (!self || !evet)
            co_return false;
    }
    // Reached only when the matter is settled, by the order read or by the user's consent. The
    // screen's record and the one in m_odeme are cleared together, so that degisiklikEngellendi()
    // does not take the old send for that of another screen.
    m_yanitsizGonderim.reset();
    m_odeme.siparisGonderimiCozuldu();
    co_return true;
}

// Gives one text per line in the form quantity, x, name. The texts appear in the question about an
// unclear save and are handed to m_odeme with the send.
QStringList MasaSatisEkrani::satirAdlari(const QList<TblCrSiparisDetay> &satirlar)
{
    QStringList adlar;
    for (const TblCrSiparisDetay &d : satirlar)
        adlar << SatirTasiSecDialog::miktarMetin(d.miktar.value_or(0)) + u" x "_s + d.stokAdi.value_or(QString());
    return adlar;
}

// Not a mere test: when it returns true it has already shown the reason, so callers add no message
// of their own. A send still open is blocking only if m_yanitsizGonderim is empty; this screen's
// own send is settled in siparisKaydi() instead.
bool MasaSatisEkrani::degisiklikEngellendi(bool kayit) const
{
    const OdemeAkisi::Satis &s = m_odeme.satis();
    // A save of this order another screen or run sent: the basket may lack what it stored, so nothing
    // is saved or paid on it.
    if (s.siparisGonderimi && !m_yanitsizGonderim) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, OdemeAkisi::siparisGonderimiEngeli(s), NuvDialogs::orange, NuvDialogs::kUntilClosed);
        return true;
    }
    // With no payment made or in doubt nothing is blocked here. Otherwise an actual save is always
    // refused, while a caller passing false is stopped only by unsaved changes: a paid order left
    // as stored passes with false and is refused with true.
    if ((!s.odendi && !s.yanitsiz) || (!kayit && !m_sepet.kaydedilmemisDegisiklikVar()))
        return false;
    NuvDialogs::showSnackBar(
        u"Uyarı"_s, OdemeAkisi::durumMetni(s) + u" Siparişteki değişiklikler bu durumda kaydedilemez."_s, NuvDialogs::orange);
    return true;
}

// --- closing ---------------------------------------------------------------------------------------

QCoro::Task<void> MasaSatisEkrani::cikis()
{
    // Any change not yet saved asks first, also on an order saved before.
    if (!m_sepet.kaydedilmemisDegisiklikVar()) {
        // Nothing is lost in this case, so the screen closes without a question.
        kapat();
        co_return;
    }
    QPointer<MasaSatisEkrani> self(this);
    // A sale with no stored order has nothing to keep its receipts: they are named before it goes.
    QStringList duran;
    // A sale without a stored order would take all its payment and receipt state with it, so the
    // full text is shown. With a stored order only a send still open is mentioned.
    if (m_odeme.satis().siparisId <= 0)
        duran << OdemeAkisi::durumMetni(m_odeme.satis());
    else
        duran << OdemeAkisi::siparisGonderimiMetni(m_odeme.satis());
    // Either text can be empty when there is nothing to report; removing it keeps the joined
    // question from starting with a blank.
    duran.removeAll(QString());
    duran << u"Sepette ürün var. Kaydetmeden çıkmak istiyor musunuz?"_s;
    auto t = NuvDialogs::showAlert(u"Uyarı"_s, duran.join(u' '), true);
    const bool evet = co_await std::move(t);
    if (self && evet)
        kapat();
}

// Sets the table to state 0 and leaves once the call has returned. It does not look at the basket
// itself: the button and the tile that lead here appear only when the basket is empty and the
// table is in state 2.
QCoro::Task<void> MasaSatisEkrani::masaKapat()
{
    QPointer<MasaSatisEkrani> self(this);
    auto t = BllCrSiparis::masaDurumGuncelle(m_masa.id, 0);
    co_await std::move(t);
    if (self)
        kapat();
}

// --- narrow layout's actions sheet -----------------------------------------------------------------

QCoro::Task<void> MasaSatisEkrani::mobilIslemlerSheet()
{
    // Without a navigator there is nothing to show the sheet on, so this is tested before any
    // widget is made.
    Navigator *nav = Navigator::instance();
    if (!nav)
        co_return;
    QPointer<MasaSatisEkrani> self(this);
    auto *sheet = new QWidget;
    sheet->setObjectName(u"islemlerSheet"_s);
    Theme::setBackground(sheet, Theme::Role::surface);
    auto *v = new QVBoxLayout(sheet);
    v->setContentsMargins(16, 8, 16, 16);
    auto *tutamac = new QFrame;
    tutamac->setFixedSize(40, 4);
    Theme::setBackground(tutamac, Theme::Role::border);
    v->addWidget(tutamac, 0, Qt::AlignHCenter);
    auto *baslik = etiket(u"sheetBaslik"_s, Theme::Type::heading, Theme::Role::strongText);
    baslik->setText(u"İşlemler"_s);
    v->addWidget(baslik);
    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    v->addLayout(grid);
    auto *route = new Route(Route::Kind::Modal, sheet);
    route->setTitle(u"İşlemler"_s);
    route->setBarrierDismissible(true);
    route->setBarrierColor(Theme::color(Theme::Role::scrim));
    // The tiles hold this guarded pointer instead of the plain one, as the route may have been
    // popped and deleted by the time an action wants to close it.
    QPointer<Route> rota(route);

    using R = Theme::Role;
    // Read once for the whole sheet. The tiles are not redrawn while it is open, so rights, basket
    // and register state are those of the moment it was opened.
    const bool bos = m_sepet.detaylar().isEmpty();
    int n = 0;
    // Places tiles three to a row: the fifth has n = 4 and lands in row 1, column 1, counted from
    // 0. Because n grows only for tiles actually made, one left out for want of a right leaves no
    // gap.
    const auto tile = [&](const QString &name, const QString &icon, const QString &label, R renk, bool dolu, std::function<void()> fn) {
        auto *b = new SatisButonu(icon, label, renk, dolu);
        b->setObjectName(name);
        b->setBicim(SatisButonu::Bicim::tile);
        b->setFixedHeight(60);
        connect(b, &QAbstractButton::clicked, sheet, std::move(fn));
        grid->addWidget(b, n / 3, n % 3);
        ++n;
    };
    // Closes the sheet, then starts the action (not waited for).
    const auto kapatVeCalistir = [rota](std::function<void()> fn) {
        // The action is captured by value, because the parameter fn is gone long before the tile
        // is tapped.
        return [rota, fn] {
            if (rota)
                rota->pop();
            fn();
        };
    };
    tile(u"tileCari"_s, u"people"_s, u"CARİ"_s, R::indigo, false, kapatVeCalistir([this] { cariSec(); }));
    if (Static::islemYetkisiVar(u"CafeIndirimYapabilsin"_s))
        tile(u"tileTopluIndirim"_s, u"percent"_s, u"TOPLU İND."_s, R::purple, false, kapatVeCalistir([this] { topluIndirimGoster(); }));
    tile(u"tileParaUstu"_s, u"calculate"_s, u"PARA ÜSTÜ"_s, R::deepOrange, false, kapatVeCalistir([this] { paraUstuGoster(); }));
    if (Static::islemYetkisiVar(u"CafeOdemeYapabilsin"_s))
        tile(u"tileParcali"_s, u"call_split"_s, u"PARÇALI"_s, R::purple, true, kapatVeCalistir([this] { parcaliOdemeGoster(); }));
    tile(u"tileYazarkasa"_s, u"print"_s, m_ykAktif ? u"YAZARKASA ✓"_s : u"YAZARKASA"_s, m_ykAktif ? R::teal : R::blueGrey, false,
        kapatVeCalistir([this] { ykAyarDialogGoster(); }));
    // The order move runs while the sheet stays open; the sheet closes once it has finished.
    tile(u"tileMasaTasi"_s, u"swap_horiz"_s, u"MASA TAŞI"_s, R::brown, false, [this, rota, self]() -> void {
        // The values are passed as parameters and not captured. Parameters are copied into the
        // coroutine's own storage, while the captures of this temporary lambda would vanish with
        // it at the first wait. Both pointers are tested at the end because a successful move
        // closes the screen itself.
        [](MasaSatisEkrani *screen, QPointer<Route> r, QPointer<MasaSatisEkrani> s) -> QCoro::Task<void> {
            auto t = screen->masaTasi();
            co_await std::move(t);
            if (r && s)
                r->pop();
        }(this, rota, self);
    });
    tile(u"tileMasaParcala"_s, u"call_split"_s, u"MASA PARÇALA"_s, R::brown, false, kapatVeCalistir([this] { satirTasi(); }));
    if (!bos)
        tile(u"tileHesapFisi"_s, u"receipt"_s, u"HESAP FİŞİ"_s, R::blueGreyDark, false, kapatVeCalistir([this] { hesapFisiYazdir(); }));
    if (bos && m_masa.durum.value_or(0) == 2)
        tile(u"tileMasaKapat"_s, u"lock"_s, u"MASA KAPAT"_s, R::red, true, kapatVeCalistir([this] { masaKapat(); }));
    tile(u"tileCikis"_s, u"exit_to_app"_s, u"ÇIKIŞ"_s, R::red, false, kapatVeCalistir([this] { cikis(); }));

    // Rounds up to full rows: 8 tiles give (8 + 2) / 3 = 3. The height is then 24 + 40 + 3 * 68 +
    // 16 = 284, where 68 is a tile of 60 plus the spacing of 8.
    const int satirlar = (n + 2) / 3;
    const int yukseklik = 24 + 40 + satirlar * 68 + 16;
    const QSize pencere = nav->size();
    // The inset at the top pushes the sheet to the lower edge: a window 600 high leaves 316 above
    // a sheet of 284. For a window lower than the sheet qMax keeps the inset at 0.
    route->setInsets(QMargins(0, qMax(0, pencere.height() - yukseklik), 0, 0));
    nav->push(route);
    auto t = Navigator::wait(route);
    co_await std::move(t);
    // The order move runs with the sheet open, and other tiles start their work as it closes, so
    // the screen is drawn again from the state once it is gone.
    if (self)
        ciz();
}

// --- moves -----------------------------------------------------------------------------------------

bool MasaSatisEkrani::hedefOdendi(qint64 masaId, const QString &sonuc) const
{
    // An empty text means that no payment is known for an order at that table. Otherwise the text
    // becomes the first half of the message and sonuc the second, so the user has been told when
    // true is returned.
    const QString duran = OdemeAkisi::masadakiOdeme(masaId);
    if (duran.isEmpty())
        return false;
    NuvDialogs::showSnackBar(u"Uyarı"_s, u"Hedef masanın siparişi: "_s + duran + u" "_s + sonuc, NuvDialogs::orange);
    return true;
}

QCoro::Task<void> MasaSatisEkrani::masaTasi()
{
    // The id is taken before the dialogs, so the move, the receipts and the log all speak of the
    // same order, whatever happens to the basket meanwhile.
    const qint64 siparisId = m_sepet.siparis().id;
    if (siparisId <= 0) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Taşınacak açık sipariş yok. Önce siparişi kaydedin."_s);
        co_return;
    }
    // Unsaved changes (new lines or changed saved ones) would be lost by the move.
    if (m_sepet.kaydedilmemisDegisiklikVar()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Kaydedilmemiş satırlar var. Önce ONAYLA ile kaydedin."_s);
        co_return;
    }
    QPointer<MasaSatisEkrani> self(this);
    auto sec = MasaTasiDialog::sec(m_masaId, false, u"Masa Taşı — Hedef Masa Seçin"_s);
    const std::optional<TblCrMasa> hedef = co_await std::move(sec);
    // hedefOdendi() must stay last: it needs a valid target and shows a message, which would be
    // out of place after a cancelled choice.
    if (!self || !hedef || hedef->id <= 0 || hedefOdendi(hedef->id, u"Sipariş bu masaya taşınamaz."_s))
        co_return;
    auto onay = NuvDialogs::showAlert(u"Masa Taşı"_s, u"Sipariş seçilen masaya taşınacak. Onaylıyor musunuz?"_s, true);
    const bool evet = co_await std::move(onay);
    if (!self || !evet)
        co_return;
    auto tasi = BllCrSiparis::masaTasi(siparisId, hedef->id);
    const bool tasindi = co_await std::move(tasi);
    if (!self)
        co_return;
    if (!tasindi) {
        NuvDialogs::showSnackBar(u"Hata"_s, u"Masa taşınamadı."_s);
        co_return;
    }
    // What the register printed for the order goes with it, under its new table's name.
    OdemeAkisi::siparisTasindi(siparisId, hedef->id, u"Masa "_s + hedef->masaAdi.value_or(QString::number(hedef->id)));
    // Names both tables by id, so the log shows where the order came from and where it went. It is
    // waited for before success is reported and the screen closes.
    auto log = logYaz(10, u"Masa taşındı, "_s + Ortak::kullaniciMail() + u" | Sipariş #"_s + QString::number(siparisId) + u" | "_s
            + QString::number(m_masaId) + u" -> "_s + QString::number(hedef->id));
    co_await std::move(log);
    // Uses nothing of the screen, so it may run even if the screen has gone during the log call;
    // only kapat() needs the check.
    NuvDialogs::showSnackBar(u"Başarılı"_s, u"Sipariş taşındı."_s);
    if (self)
        kapat();
}

// Moves chosen lines, or part of their quantity, to another table. The checks go before the
// dialogs, so the user makes no choice that would be refused anyway. An id passed in marks that
// line beforehand; from the panel button none is given.
QCoro::Task<void> MasaSatisEkrani::satirTasi(std::optional<qint64> onSeciliDetayId)
{
    const qint64 siparisId = m_sepet.siparis().id;
    const QList<TblCrSiparisDetay> detaylar = m_sepet.detaylar();
    if (siparisId <= 0) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Taşınacak açık sipariş yok. Önce siparişi kaydedin."_s);
        co_return;
    }
    // Only lines never stored stop the move. Changed but stored lines pass, unlike in masaTasi(),
    // because siparisKaydi() below saves them before the lines are moved.
    if (std::any_of(detaylar.begin(), detaylar.end(), [](const auto &d) { return d.id == 0; })) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Kaydedilmemiş satırlar var. Önce ONAYLA ile kaydedin."_s);
        co_return;
    }
    // Without this check the selection dialog would open with nothing that can be moved.
    if (std::none_of(detaylar.begin(), detaylar.end(), [](const auto &d) { return d.tasinabilir(); })) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Taşınabilir ürün bulunmuyor."_s);
        co_return;
    }
    // A receipt sent and not answered may still come for the lines as they stand.
    if (!m_odeme.satis().yazarkasada.isEmpty()) {
        NuvDialogs::showSnackBar(u"Yazarkasa"_s, u"Yazarkasa yanıtı bekleniyor. Yanıt gelince tekrar deneyin."_s);
        co_return;
    }
    // Lines of an order paid, or whose payment may stand booked, would be charged again at the other table.
    if (m_odeme.satis().odendi || m_odeme.satis().yanitsiz) {
        NuvDialogs::showSnackBar(
            u"Uyarı"_s, OdemeAkisi::durumMetni(m_odeme.satis()) + u" Ürünler başka masaya taşınamaz."_s, NuvDialogs::orange);
        co_return;
    }
    QPointer<MasaSatisEkrani> self(this);
    auto secim = SatirTasiSecDialog::sec(detaylar, onSeciliDetayId);
    const std::optional<QList<SatirTasiKalemi>> kalemler = co_await std::move(secim);
    if (!self || !kalemler || kalemler->isEmpty())
        co_return;
    auto hedefSec = MasaTasiDialog::sec(m_masaId, true, u"Ürünleri Taşı — Hedef Masa Seçin"_s);
    const std::optional<TblCrMasa> hedef = co_await std::move(hedefSec);
    if (!self || !hedef || hedef->id <= 0 || hedefOdendi(hedef->id, u"Ürünler bu masaya taşınamaz."_s))
        co_return;
    QStringList parcalar;
    for (const SatirTasiKalemi &k : *kalemler)
        parcalar << SatirTasiSecDialog::miktarMetin(k.miktar) + u" x "_s + k.ad;
    // Lines of a sale whose receipt stands go to the register again from the other table: the
    // question names the receipts.
    const QString fisler = OdemeAkisi::fisMetni(m_odeme.satis());
    // Both branches are turned into QString explicitly, so that the conditional has one type even
    // where + yields a string builder.
    const QString soru = fisler.isEmpty()
        ? QString(parcalar.join(u", "_s) + u" seçilen masaya taşınacak. Onaylıyor musunuz?"_s)
        : QString(fisler + u" "_s + parcalar.join(u", "_s)
              + u" seçilen masaya taşınacak ve orada yeni bir fişle kesilecek. Onaylıyor musunuz?"_s);
    auto onay = NuvDialogs::showAlert(u"Ürün Taşı"_s, soru, true);
    const bool evet = co_await std::move(onay);
    if (!self || !evet)
        co_return;
    // The order is saved before the move, so that the service splits the lines as they are shown
    // here. This also applies the block on paid orders once more, which could have changed while
    // the dialogs were open.
    auto kayit = siparisKaydi({});
    const SiparisKaydi k = co_await std::move(kayit);
    if (!self)
        co_return;
    if (!k.id) {
        // A message is added only when siparisKaydi() has not given one, so that a failure is
        // reported once.
        if (!k.soylendi)
            NuvDialogs::showSnackBar(u"Hata"_s, u"Sipariş kaydedilemedi"_s);
        co_return;
    }
    auto tasi = BllCrSiparis::satirTasi(*kalemler, Ortak::kullaniciMail(), Ortak::kullaniciId(), *k.id, hedef->id);
    const std::optional<JsonObject> cevap = co_await std::move(tasi);
    if (!self)
        co_return;
    // Success needs a field that is present, is a boolean and is true. No answer, a missing field
    // or another type all count as failure.
    const Json *basarili = cevap ? cevap->if_contains("basarili") : nullptr;
    if (basarili && basarili->is_bool() && basarili->get_bool()) {
        NuvDialogs::showSnackBar(u"Başarılı"_s, u"Ürünler taşındı."_s);
        // The move can use up the source order. Then its sale is ended in m_odeme and the screen
        // closes; a missing field is read as "still open" and leads to the reload below.
        const Json *kapandi = cevap->if_contains("kaynakKapandi");
        if (kapandi && kapandi->is_bool() && kapandi->get_bool()) {
            m_odeme.siparisBitti();
            kapat();
            co_return;
        }
        // Puts the progress ring over the body while the remaining lines are read, so that nobody
        // works on lines already at the other table. masaSiparisYukle() clears the flag once it
        // has an answer.
        m_yukleniyor = true;
        ciz();
        auto yukle = masaSiparisYukle();
        co_await std::move(yukle);
        co_return;
    }
    // The service's own explanation is preferred when it is a text; otherwise a general message
    // stands in for it.
    const Json *mesaj = cevap ? cevap->if_contains("mesaj") : nullptr;
    NuvDialogs::showSnackBar(u"Hata"_s, mesaj && mesaj->is_string() ? json::toQString(mesaj->get_string()) : u"Ürünler taşınamadı."_s);
}
