/*
 * Shows the searchable stock card list, whose mode decides what a tap on a row does: 2 closes with
 * the card, 3 toggles it in a selection, 4 adds one to its quantity, and other modes open the row
 * menu. m_secim holds the selection; changes to it go through secimDegistir or miktarGuncelle, and
 * secimiGoster then brings cells and floating button in line. Cell widgets are made again at
 * times, so the typed text, the focused stock id and the cursor live in the page. sec, secCoklu
 * and secMiktarli open the page in modes 2, 3 and 4 and check the type of its answer.
 */
#include "pages/stok/stok.listele.h"

#include "library/classes/json.h"
#include "library/classes/nuv.dialogs.h"
#include "library/components/page/row.delete.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/barcode.scanner.page.h"
#include "library/components/icons.h"
#include "library/components/page/field.spec.h"
#include "library/components/pim.input.h"
#include "library/components/resim.lightbox.h"
#include "library/components/typed.number.validator.h"
#include "library/services/api.h"
#include "library/services/paths.stok.h"
#include "pages/stok/fiyatlar/fiyatlar.h"
#include "pages/stok/hareketler/stok.hareketleri.h"
#include "pages/stok/seri.lot/seri.lot.liste.page.h"
#include "pages/stok/stok.depo.durumlari.h"
#include "pages/stok/stok.ekle.guncelle.h"
#include "pages/stok/stok.resim.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

qint64 stokIdOf(const Json &kart)
{
    return StokBack::stokIdOf(kart);
}

NwCell sabit(const QString &title, const QString &key, double width, FieldKind kind = FieldKind::text)
{
    NwCell c = gridColumn(title, key, kind);
    c.fixedWidth = width;
    return c;
}

// Shared by the grid cell (56 with an icon of 40) and the narrow card's avatar (48 with an icon of
// 24).
QWidget *resimHucresi(const Json &kart, int boyut, int ikon)
{
    const QString adres = Api::text(kart, "urunResimUrl");
    auto *resim = new StokResmi(adres, { .boyut = boyut, .yuvarlak = true, .ikonBoyutu = ikon });
    resim->setOnTap([resim, adres] { resimBuyut(resim, adres); });
    return resim;
}

// The chips of a mobile card: the remaining quantity with its unit, the barcode, the tracking mark.
QList<PimMobileChip> kartCipleri(const Json &kart)
{
    QList<PimMobileChip> chips;
    const double kalan = Api::number(kart, "kalan").value_or(0.0);
    // Zero or a missing quantity gives no chip, while a negative stock such as -3 does show.
    if (kalan != 0) {
        chips << PimMobileChip { Ortak::formatMoney(kalan) + u" "_s + Api::text(kart, "birimAciklamasi"),
            IconGlyph(u"inventory_2"_s) };
    }
    const QString barkod = Api::text(kart, "barkod");
    if (!barkod.isEmpty())
        chips << PimMobileChip { barkod, IconGlyph(u"qr_code"_s) };
    // A card without "izleme" counts as tracked.
    if (Api::integer(kart, "izleme").value_or(1) != 0)
        chips << PimMobileChip { u"Seri/Lot"_s, IconGlyph(u"qr_code_2"_s) };
    return chips;
}

QWidget *kartResmi(const Json &kart)
{
    // An address of spaces alone counts as no picture, and the avatar then has only its icon.
    if (Api::text(kart, "urunResimUrl").trimmed().isEmpty())
        return new PimMobileAvatar(nullptr, IconGlyph(u"inventory_2"_s));
    return new PimMobileAvatar(resimHucresi(kart, 48, 24), IconGlyph(u"inventory_2"_s));
}

// Keeps a tap inside the quantity entry from reaching the row under it.
class TiklamaYutucu : public QFrame {
public:
    using QFrame::QFrame;

protected:
    // An accepted mouse event stops here; a plain frame would ignore it and Qt would pass it on to
    // the parent, where it would count as a tap on the row.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
};

} // namespace

// The text field of a quantity entry: reports its focus and text to the page by stock id.
class MiktarAlani : public QLineEdit {
public:
    MiktarAlani(StokListelePage *page, Json kart)
        : m_page(page)
        , m_kart(std::move(kart))
        , m_id(stokIdOf(m_kart))
    {
    }

protected:
    // Selecting the text waits one turn of the event loop, because the mouse press that brought
    // the focus still places the cursor afterwards and would undo the selection. The focus that
    // miktarGirisi gives back has another reason, so it keeps the cursor instead.
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        if (m_page)
            m_page->odakAldi(m_id);
        // A tap selects the whole text.
        if (event->reason() == Qt::MouseFocusReason || event->reason() == Qt::TabFocusReason)
            QTimer::singleShot(0, this, [this] { selectAll(); });
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        // A field hidden because the grid makes its cells again keeps the focus for its successor.
        if (event->reason() == Qt::OtherFocusReason)
            return;
        // Once odakBirakti has set m_odak to -1, as Enter makes it do, losing the focus does not
        // commit the same text a second time.
        if (m_page && m_page->m_odak == m_id)
            m_page->odakBirakti(m_id, m_kart, text());
    }
    // Enter commits the text first and then gives up the focus. The key is accepted and not passed
    // to QLineEdit, so it does nothing else.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            if (m_page)
                m_page->odakBirakti(m_id, m_kart, text());
            clearFocus();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    // The page can be destroyed before its fields, so every use tests this pointer.
    QPointer<StokListelePage> m_page;
    Json m_kart;
    // Must stay declared after m_kart: the constructor moves the card into m_kart and then reads
    // the id from there, and members are initialized in the order of their declaration.
    qint64 m_id;
};

// liste runs before the base class and m_mod are initialized, which is why the mode is passed to
// it as an argument.
StokListelePage::StokListelePage(const QString &aranan, int mod, bool appBarGoster, QWidget *parent)
    : ListPage(liste(this, mod, appBarGoster), parent)
    , m_mod(mod)
{
    setObjectName(u"stokListele"_s);
    setSearchText(aranan);
    // The same buttons as the list's own footer, in its order.
    QList<PageAction> footer;
    // A footer of two entries means liste included "Yeni Stok"; the size stands in for testing
    // mode and permission again.
    if (spec().footer.size() == 2)
        footer << PageAction { u"add"_s, u"Yeni Stok"_s, [this] { yeniStok(); } };
    footer << PageAction { u"filter_list"_s, u"Filtrele"_s, [this] { openFilters(); } };
    setFooter(footer);
    guncelleFab();
}

// Runs while the page is still under construction, so self may only be captured here, not used.
// The closures use it later, when cells are made.
ListSpec StokListelePage::liste(StokListelePage *self, int mod, bool appBarGoster)
{
    QList<NwCell> columns;
    if (mod == 3) {
        NwCell c = sabit(u"Seçim"_s, u"id"_s, 90);
        c.cellBuilder = [self](const Json &row) { return self->secimKutusu(row); };
        columns << c;
    }
    if (mod == 4) {
        NwCell c = sabit(u"Miktar"_s, u"miktar_giris"_s, 160);
        c.cellBuilder = [self](const Json &row) { return self->miktarGirisi(row); };
        columns << c;
    }
    // In these modes a tap already has a meaning, so the row menu needs a button of its own;
    // elsewhere the tap opens it.
    if (mod >= 2 && mod <= 4) {
        NwCell c = sabit(u"Menü"_s, u"menu"_s, 70);
        c.cellBuilder = [self](const Json &row) -> QWidget * {
            auto *b = new QToolButton;
            b->setObjectName(u"menuButonu"_s);
            b->setToolTip(u"Menü"_s);
            b->setAutoRaise(true);
            b->setIcon(Theme::icon(u"more_vert"_s, Theme::Role::muted, 20));
            const Json kart(row, boost::json::storage_ptr());
            // The button is the context of the connection, so the handler lives as long as the
            // button; the pointer covers a page that has gone earlier.
            QPointer<StokListelePage> page(self);
            QObject::connect(b, &QToolButton::clicked, b, [page, kart] {
                if (page)
                    page->satirClick(kart, true);
            });
            return b;
        };
        columns << c;
    }
    NwCell resim = sabit(u"Resim"_s, u"urunResimUrl"_s, 90);
    resim.cellBuilder = [](const Json &row) { return resimHucresi(row, 56, 40); };
    NwCell giren = gridColumn(u"Giriş Miktarı"_s, u"giren"_s, FieldKind::money);
    NwCell cikan = gridColumn(u"Çıkış Miktarı"_s, u"cikan"_s, FieldKind::money);
    columns << resim << sabit(u"Kodu"_s, u"kod"_s, 160) << sabit(u"Stok Adı"_s, u"aciklama"_s, 260)
            << sabit(u"Stok Adı 2"_s, u"aciklama2"_s, 140) << sabit(u"Stok Adı 3"_s, u"aciklama3"_s, 200) << giren << cikan
            << sabit(u"Kalan Miktar"_s, u"kalan"_s, 130, FieldKind::money) << autoColumn(u"Birim"_s, u"birimAciklamasi"_s)
            << autoColumn(u"Barkod"_s, u"barkod"_s) << sabit(u"Özel Kod"_s, u"ozelKod"_s, 180);
    // Gives the keys "ozelKod2" to "ozelKod5"; the first one has no number and is added above.
    for (int i = 2; i <= 5; ++i)
        columns << sabit(u"Özel Kod %1"_s.arg(i), u"ozelKod%1"_s.arg(i), 180);
    columns << sabit(u"Yetki Kodu"_s, u"yetkiKodu"_s, 220) << sabit(u"Kdv Alış"_s, u"kdvAlis"_s, 120)
            << sabit(u"Kdv Satış"_s, u"kdvSatis"_s, 120)
            << sabit(u"Ekleme Tarihi"_s, u"eklemeTarihi"_s, 120, FieldKind::dateTime);

    const QList<FilterOption> aktiflik
        = { { 1, u"Aktif"_s, u"check_circle"_s }, { 0, u"Pasif"_s, u"block"_s }, { -1, u"Tümü"_s, u"list"_s } };
    QList<Filter> filters = {
        Filter::toggle(u"tumunuGetir"_s, u"Tümünü Getir"_s, u"Tüm kayıtlar yüklenir"_s, u"Varsayılan limit"_s)
            .in(u"Kayıt Limiti"_s, u"storage"_s),
        Filter::tiles(u"aktiflik"_s, aktiflik, 1).in(u"Aktiflik Durumu"_s, u"toggle_on"_s),
        Filter::sort(u"siralama"_s, siralamaSecenekleri()).in(u"Sıralama"_s, u"sort"_s),
        Filter::text(u"yetkiKodu"_s, u"Yetki Kodu"_s, u"vpn_key"_s).in(u"Filtre Alanları"_s, u"filter_alt"_s),
    };
    // "siralama" is left out of the request's members: its only effect on the request is through
    // extendBody, which asks for all cards when a sort is chosen.
    QStringList order { u"aranan"_s, u"yetkiKodu"_s };
    for (int i = 1; i <= 5; ++i) {
        // The filter keys end in a number from 1 and read "ozelKodu1", unlike the row keys
        // "ozelKod" and "ozelKod2", so the two cannot be exchanged.
        filters << Filter::text(u"ozelKodu%1"_s.arg(i), u"Özel Kodu %1"_s.arg(i), u"label"_s)
                       .in(u"Filtre Alanları"_s, u"filter_alt"_s);
        order << u"ozelKodu%1"_s.arg(i);
    }
    order << u"aktiflik"_s << u"tumunuGetir"_s;

    CardSpec card { .title = u"aciklama"_s,
        .subtitle = u"kod"_s,
        .leading = kartResmi,
        .searchHint = u"Stok ara..."_s,
        .chips = kartCipleri,
        .selected = [self](const Json &row) { return self->m_secim.secili(stokIdOf(row)); },
        .emptyTitle = u"Stok bulunamadı"_s,
        .emptyIcon = u"inventory"_s };
    // The narrow card gets the same entry as the grid column, so both layouts feed the same maps
    // by stock id.
    if (mod == 4)
        card.trailing = [self](const Json &row) { return self->miktarGirisi(row); };

    // Without appBarGoster the bar stays as default-constructed; the modal callers ask for that.
    ScaffoldBar bar;
    if (appBarGoster)
        bar = { .style = ScaffoldBar::Style::accent, .title = u"Stok Listesi"_s, .leading = ScaffoldBar::Leading::back };
    // The footer loses "Yeni Stok" in mode 4 and without the permission. The constructor builds
    // its own footer from the number of entries here, so both lists must stay in step.
    return { .path = Paths::stokListele,
        .tableKey = u"stokListesi111"_s,
        .columns = columns,
        .pick = mod == 2 ? PickMode::one : PickMode::none,
        .card = card,
        .filters = filters,
        .bodyOrder = order,
        .drawerTitle = u"Filtreleme & Sıralama"_s,
        .clearButton = true,
        .footer = mod == 4 || !Yetki::var(u"StokEkleme"_s)
            ? QList<PageAction> { { u"filter_list"_s, u"Filtrele"_s } }
            : QList<PageAction> { { u"add"_s, u"Yeni Stok"_s }, { u"filter_list"_s, u"Filtrele"_s } },
        .search = SearchMode::sent,
        .showLoading = true,
        .keepRowsWithoutResult = true,
        .showPdf = false,
        .bar = bar };
}

const QList<SortOption> &StokListelePage::siralamaSecenekleri()
{
    // Static, so the returned reference stays valid. The first option has an empty key, which
    // extendBody reads as no sort.
    static const QList<SortOption> list = {
        { u""_s, u"Varsayılan"_s },
        { u"kodAZ"_s, u"Kodu A→Z"_s, u"kod"_s },
        { u"kodZA"_s, u"Kodu Z→A"_s, u"kod"_s, true },
        { u"adiAZ"_s, u"Adı A→Z"_s, u"aciklama"_s },
        { u"adiZA"_s, u"Adı Z→A"_s, u"aciklama"_s, true },
        { u"miktarBK"_s, u"Miktar ↓ Büyükten Küçüğe"_s, u"kalan"_s, true, true },
        { u"miktarKB"_s, u"Miktar ↑ Küçükten Büyüğe"_s, u"kalan"_s, false, true },
    };
    return list;
}

bool StokListelePage::stokEkleyebilir() const
{
    return Yetki::var(u"StokEkleme"_s);
}

void StokListelePage::extendBody(JsonObject &body) const
{
    // A client sort needs every card, not the service's first page.
    const Json hepsi = filterValue(u"tumunuGetir"_s);
    // With "kodAZ" chosen this is true even when the switch is off. Without a sort the switch
    // decides, and a value that is not a bool counts as off.
    body["tumunuGetir"] = !filterText(u"siralama"_s).isEmpty() || (hepsi.is_bool() && hepsi.get_bool());
}

QCoro::Task<std::optional<TblStokKart>> StokListelePage::sec(QString aranan, bool modal)
{
    auto *page = new StokListelePage(aranan, 2, !modal);
    const QVariant result = modal ? co_await NuvDialogs::showPageInModal(page) : co_await Ortak::navPush(page);
    // Closing without a pick gives a result of another type and so nullopt. satirClick closes mode
    // 2 with a Json, which is the type expected here.
    if (result.metaType() == QMetaType::fromType<Json>())
        co_return TblStokKart::fromJson(result.value<Json>());
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<TblStokKart>>> StokListelePage::secCoklu(QString aranan, bool modal)
{
    auto *page = new StokListelePage(aranan, 3, !modal);
    const QVariant result = modal ? co_await NuvDialogs::showPageInModal(page) : co_await Ortak::navPush(page);
    // The type must match exactly what cokluSecimiOnayla closes mode 3 with; a changed element
    // type there would turn every answer into nullopt.
    if (result.metaType() != QMetaType::fromType<QList<TblStokKart>>())
        co_return std::nullopt;
    co_return result.value<QList<TblStokKart>>();
}

QCoro::Task<std::optional<QList<StokMiktari>>> StokListelePage::secMiktarli(QString aranan, bool modal)
{
    auto *page = new StokListelePage(aranan, 4, !modal);
    const QVariant result = modal ? co_await NuvDialogs::showPageInModal(page) : co_await Ortak::navPush(page);
    // Mode 4 is confirmed with quantities, so another list type is expected than in secCoklu.
    if (result.metaType() != QMetaType::fromType<QList<StokMiktari>>())
        co_return std::nullopt;
    co_return result.value<QList<StokMiktari>>();
}

void StokListelePage::resizeEvent(QResizeEvent *event)
{
    // The narrow layout's search field may not exist yet at one of the two events, so resizing and
    // showing both try to add the camera.
    ListPage::resizeEvent(event);
    kameraDugmesi();
}

void StokListelePage::showEvent(QShowEvent *event)
{
    ListPage::showEvent(event);
    kameraDugmesi();
}

// The narrow layout's search field scans a barcode from its end.
void StokListelePage::kameraDugmesi()
{
    QLineEdit *arama = mobileSearch() ? mobileSearch()->lineEdit() : nullptr;
    // The mark sits on the field itself, so repeated calls add one camera only, and a newly made
    // field would get its own.
    if (!arama || arama->property("kameraVar").toBool())
        return;
    arama->setProperty("kameraVar", true);
    QAction *kamera = arama->addAction(Theme::icon(u"photo_camera"_s, Theme::Role::accent, 18), QLineEdit::TrailingPosition);
    kamera->setObjectName(u"barkodOkut"_s);
    kamera->setToolTip(u"Barkod Okut"_s);
    connect(kamera, &QAction::triggered, this, [this] { barkodOkut(); });
}

// ---- taps and the row menu ----------------------------------------------------------------------

QCoro::Task<void> StokListelePage::rowTapped(Json row)
{
    // false marks a plain tap, which the mode may claim; the menu button passes true.
    co_await satirClick(std::move(row), false);
}

QCoro::Task<void> StokListelePage::satirClick(Json kart, bool actionAc)
{
    // The card is held across the waits below, so it is copied into the default memory resource
    // and does not depend on the row's storage.
    kart = Json(kart, boost::json::storage_ptr());
    if (!actionAc) {
        switch (m_mod) {
        case 2:
            closePage(QVariant::fromValue(kart));
            co_return;
        case 3:
            secimDegistir(kart);
            co_return;
        case 4:
            artir(kart);
            co_return;
        default:
            break;
        }
    }
    co_await runActions(satirMenusu(kart), {}, kart);
}

QList<RowAction> StokListelePage::satirMenusu(const Json &kart)
{
    using R = Theme::Role;
    // Taken once and captured by value, so the actions that ignore their card argument still open
    // the right one.
    const qint64 id = stokIdOf(kart);
    QList<RowAction> menu {
        { 1, u"Düzenle"_s, u"edit"_s, R::accent,
            [this, id](Json k) { return openAndReload(new StokEkleGuncelle(id, Api::text(k, "aciklama")), false); } },
        { 2, u"Fiyatlar"_s, u"sell"_s, R::green, [](Json k) { return openPage(new Fiyatlar(k, true, 0), false); } },
        { 3, u"Malzeme Hareketleri"_s, u"swap_horiz"_s, R::lightBlue,
            [id](Json) { return openPage(new StokHareketleri(-1, -1, id, true, 0), false); } },
        { 4, u"Depo Durumları"_s, u"warehouse"_s, R::brown, [](Json k) { return openPage(new StokDepoDurumlari(k), true); } },
    };
    // A card without "izleme" counts as tracked.
    if (Api::integer(kart, "izleme").value_or(1) != 0) {
        menu.append({ 5, u"Seri/Lot Bilgileri"_s, u"qr_code_2"_s, R::purple,
            [id](Json) { return openPage(new SeriLotListePage(id, 1), false); } });
    }
    // Deleting is offered only for a card without any movement. 5 in and 5 out leaves nothing in
    // stock but still keeps the action away; missing totals count as 0.
    if (Api::number(kart, "giren").value_or(0.0) == 0 && Api::number(kart, "cikan").value_or(0.0) == 0)
        menu.append({ 14, u"Çıkar"_s, u"delete"_s, R::danger, [this](Json k) { return stokSil(k); } });
    return menu;
}

QCoro::Task<void> StokListelePage::yeniStok()
{
    // The buttons are already left out without the permission; this test holds for any other way
    // in.
    if (!stokEkleyebilir())
        co_return;
    // An id below 1 makes the editor start a new card.
    co_await openAndReload(new StokEkleGuncelle(-1), false);
}

QCoro::Task<void> StokListelePage::stokSil(Json kart)
{
    QPointer<StokListelePage> self(this);
    // co_await binds tighter than &&, so the page pointer is tested after the dialog and the
    // request are over, and the list is loaded again only after a deletion.
    if (co_await askAndDelete(this, Paths::stokSil, stokIdOf(kart)) && self)
        co_await reload();
}

QCoro::Task<void> StokListelePage::barkodOkut()
{
    QPointer<StokListelePage> self(this);
    const QVariant okunan = co_await Ortak::navPush(new BarcodeScannerPage);
    const QString kod = okunan.toString();
    // A scanner closed without a code gives an empty text, and the list stays as it is.
    if (!self || kod.isEmpty())
        co_return;
    // Set before the reload because the request takes its search text from the field.
    setSearchText(kod);
    co_await reload();
    if (self)
        setSearchText({}); // the list stays as loaded for the code; the field is ready for the next scan
}

// ---- selection and quantities -------------------------------------------------------------------

void StokListelePage::secimDegistir(const Json &kart)
{
    // The selection changes first, since secimiGoster compares it with what is drawn.
    m_secim.degistir(kart);
    secimiGoster(stokIdOf(kart));
}

// Taps, plus, minus and typed text all meet here, so selection, text and drawing change together.
// The selection is updated first because the steps after it read from it.
void StokListelePage::miktarGuncelle(const Json &kart, double miktar)
{
    const qint64 id = stokIdOf(kart);
    m_secim.miktarGuncelle(kart, miktar);
    // A quantity of zero becomes an empty text, so the field shows its placeholder "0". Cards that
    // have no text yet are left out; miktarGirisi gives them one when their entry is made.
    if (m_metinler.contains(id))
        m_metinler[id] = miktar > 0 ? StokBack::miktarMetni(miktar) : QString();
    miktarAlaniniGoster(id);
    secimiGoster(id);
}

void StokListelePage::artir(const Json &kart)
{
    miktarGuncelle(kart, m_secim.miktar(stokIdOf(kart)) + 1);
}

void StokListelePage::azalt(const Json &kart)
{
    const double miktar = m_secim.miktar(stokIdOf(kart));
    // At zero the minus does nothing.
    if (miktar > 0)
        miktarGuncelle(kart, miktar - 1);
}

void StokListelePage::odakBirakti(qint64 stokId, const Json &kart, const QString &metin)
{
    // Cleared before anything is redrawn, so an entry made again on the way does not take the
    // focus back.
    m_odak = -1;
    // Storing the raw text makes sure the card has an entry in the map, which miktarGuncelle then
    // replaces with the quantity in its standard form.
    m_metinler[stokId] = metin;
    const std::optional<double> miktar = StokBack::miktarOku(metin);
    // Refused at its field: the quantity stays, and the field shows it again.
    if (!miktar)
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Miktar okunamadı."_s, NuvDialogs::orange);
    // For an unreadable text such as "abc" the current quantity is set once more, which puts its
    // text back into the field.
    miktarGuncelle(kart, miktar.value_or(m_secim.miktar(stokId)));
}

void StokListelePage::cokluSecimiOnayla()
{
    // Each mode closes with its own list type; secMiktarli and secCoklu recognize their answer by
    // it.
    if (m_mod == 4)
        closePage(QVariant::fromValue(m_secim.miktarlar()));
    else
        closePage(QVariant::fromValue(m_secim.kartlar()));
}

// The cells on screen follow the selection; cells made later read it themselves. Only a change of
// the card's state is drawn again (a "+" on a chosen card changes its text alone).
void StokListelePage::secimiGoster(qint64 stokId)
{
    const bool secili = m_secim.secili(stokId);
    // m_isaretli remembers what is drawn as chosen. Going from 0 to 1 differs from it and redraws;
    // going from 1 to 2 does not, and only the floating button below is updated.
    if (secili != m_isaretli.contains(stokId)) {
        if (secili)
            m_isaretli.insert(stokId);
        else
            m_isaretli.remove(stokId);
        // A card that has no cell yet gives null here and is skipped.
        if (QCheckBox *box = m_kutular.value(stokId)) {
            // The box's toggled signal leads to secimDegistir, which would flip the selection
            // straight back.
            const QSignalBlocker quiet(box);
            box->setChecked(secili);
        }
        if (QWidget *giris = m_girisler.value(stokId))
            Theme::setTint(giris, Theme::Role::accent, secili ? 0.10 : 0.0, secili ? 0.3 : 0.1);
        if (mobileView())
            refresh(); // the cards carry the selection
    }
    guncelleFab();
}

void StokListelePage::miktarAlaniniGoster(qint64 stokId)
{
    QLineEdit *alan = m_alanlar.value(stokId);
    // setText moves the cursor to the end, so a field that already shows the text is left alone.
    if (alan && alan->text() != m_metinler.value(stokId))
        alan->setText(m_metinler.value(stokId));
}

// Shows either the confirm button or the menu. It runs after each change of the selection, so
// every branch must be able to run repeatedly without building things twice.
void StokListelePage::guncelleFab()
{
    const qsizetype n = m_secim.sayi();
    const bool onay = (m_mod == 3 || m_mod == 4) && n > 0;
    if (onay) {
        QString text;
        // Three chosen cards give "Onayla (3)". Mode 4 also names the total, rounded to a whole
        // number, so 3.5 counts as 4.
        if (m_mod == 3)
            text = u"Onayla ("_s + QString::number(n) + u")"_s;
        else
            text
                = u"Ekle ("_s + QString::number(n) + u" ürün · "_s + Ortak::formatQuantity(std::round(m_secim.toplam())) + u"\u00a0adet)"_s;
        if (!m_onay) {
            // The menu gives up its place first. While the button exists, later calls change only
            // its text.
            setMenu({});
            m_onay = floatingButton(u"onaylaButonu"_s, u"check"_s, text, [this] { cokluSecimiOnayla(); });
            m_onay->show();
        }
        m_onay->setText(text);
        // A new text can change the button's width, so it is placed again after each one.
        m_onay->yerlestir();
        return;
    }
    if (m_onay) {
        // Hidden at once because deleteLater acts only when control is back in the event loop. The
        // pointer is cleared so that the next selection makes a new button.
        m_onay->hide();
        m_onay->deleteLater();
        m_onay = nullptr;
    }
    // Mode 3 has no menu, so nothing floats until a card is chosen.
    if (m_mod == 3) {
        setMenu({});
        return;
    }
    if (!menu()) {
        QList<PageAction> entries;
        if (stokEkleyebilir())
            entries << PageAction { u"add"_s, u"Yeni Stok"_s, [this] { yeniStok(); } };
        entries << PageAction { u"filter_list"_s, u"Filtrele"_s, [this] { openFilters(); } };
        setMenu(entries);
    }
}

QWidget *StokListelePage::secimKutusu(const Json &kart)
{
    auto *box = new QCheckBox;
    box->setObjectName(u"secimKutusu"_s);
    const qint64 id = stokIdOf(kart);
    box->setProperty("stokId", id);
    // Set before toggled is connected; otherwise building the cell of a chosen card would take it
    // out of the selection.
    box->setChecked(m_secim.secili(id));
    // A cell made again replaces the former one under the same id, so secimiGoster reaches the
    // newest box.
    m_kutular.insert(id, box);
    const Json copy(kart, boost::json::storage_ptr());
    connect(box, &QCheckBox::toggled, this, [this, copy](bool) { secimDegistir(copy); });
    return box;
}

// The quantity entry of mode 4: minus, the text field, plus. Its text and focus live in the page by
// stock id; a field made again (scroll, reload) takes them back.
QWidget *StokListelePage::miktarGirisi(const Json &kart)
{
    const qint64 id = stokIdOf(kart);
    const Json copy(kart, boost::json::storage_ptr());
    // Only the first entry of a card takes its text from the selection. Later ones keep what the
    // map holds, including text that is typed but not yet committed.
    if (!m_metinler.contains(id)) {
        const double miktar = m_secim.miktar(id);
        m_metinler.insert(id, miktar > 0 ? StokBack::miktarMetni(miktar) : QString());
    }
    auto *giris = new TiklamaYutucu;
    m_girisler.insert(id, giris);
    giris->setObjectName(u"miktarGirisi"_s);
    giris->setProperty("stokId", id);
    // The same strengths as in secimiGoster; they have to agree, or a new cell would look
    // different from an updated one.
    Theme::setTint(giris, Theme::Role::accent, m_secim.secili(id) ? 0.10 : 0.0, m_secim.secili(id) ? 0.3 : 0.1);
    auto *row = new QHBoxLayout(giris);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    auto dugme = [&](const QString &name, const QString &icon) {
        auto *b = new QToolButton;
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setIcon(Theme::icon(icon, Theme::Role::accent, 18));
        return b;
    };
    QToolButton *eksi = dugme(u"azaltButonu"_s, u"remove"_s);
    QToolButton *arti = dugme(u"artirButonu"_s, u"add"_s);
    auto *alan = new MiktarAlani(this, copy);
    m_alanlar.insert(id, alan);
    alan->setObjectName(u"miktarAlani"_s);
    alan->setProperty("stokId", id);
    alan->setFixedWidth(46);
    alan->setAlignment(Qt::AlignCenter);
    alan->setPlaceholderText(u"0"_s);
    guardNumberInput(alan, {});
    alan->setText(m_metinler.value(id));
    // textEdited fires for typing but not for setText, so redrawing the field does not come back
    // here. Typing stores only the text; the quantity changes when the field is left or Enter is
    // pressed.
    connect(alan, &QLineEdit::textEdited, this, [this, id](const QString &text) { m_metinler[id] = text; });
    connect(eksi, &QToolButton::clicked, this, [this, copy] { azalt(copy); });
    connect(arti, &QToolButton::clicked, this, [this, copy] { artir(copy); });
    row->addWidget(eksi);
    row->addWidget(alan);
    row->addWidget(arti);
    if (m_odak == id) {
        // The field that had the focus before the cells were made again takes it back.
        const int imlec = m_imlec;
        // Waits one turn because the entry is not yet placed in its row. The field is the timer's
        // context, so nothing runs if it is deleted before that.
        QTimer::singleShot(0, alan, [alan, imlec] {
            alan->setFocus(Qt::OtherFocusReason);
            alan->setCursorPosition(imlec);
        });
    }
    // Connected after the text is set, since setText moves the cursor and would overwrite the
    // remembered position. Only the focused card's field may record it.
    connect(alan, &QLineEdit::cursorPositionChanged, this, [this, id](int, int now) {
        if (m_odak == id)
            m_imlec = now;
    });
    return giris;
}
