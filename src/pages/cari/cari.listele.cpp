/*
 * Shows the accounts as a grid or as cards and starts from a row the work that belongs to that
 * account. cariListesi describes columns, filters and card for the ListPage base, and the
 * constructor ties the row actions, menu and footer to handlers. Some handlers wait for the page
 * they open and then load the list again, others open a page and return at once. Pictures come as
 * Base64 text inside the rows and are decoded on a worker, so the code that resumes after a
 * co_await checks through a QPointer that its widget still lives. extendBody decides whether a
 * request asks for all accounts.
 */
#include "pages/cari/cari.listele.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/page/field.spec.h"
#include "library/components/page/row.delete.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.cari.h"
#include "pages/cari/cari.ekle.guncelle.h"
#include "pages/cari/cari.hareket/cari.ekstre.h"
#include "pages/cari/cari.hareket/cari.hareket.listesi.h"
#include "platform/picture.decode.h"
#include "yardimci/pim.mobile.list.card.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <qcoro/qcorofuture.h>

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A round picture of the account from its picture decoded to cover `size`; nothing for no picture.
QPixmap yuvarlakResim(const QImage &image, int size)
{
    if (image.isNull())
        return {};
    QPixmap out(size, size);
    // A new QPixmap holds undefined pixels, and the clip below keeps the corners from being
    // painted, so they must be made transparent first.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, size, size));
    p.setClipPath(clip);
    // A picture that covers the square is centred and its overhang clipped away: 100 by 56 for
    // size 56 is drawn at x (56 - 100) / 2 = -22 and y 0, losing 22 pixels on each side.
    p.drawImage(QPoint((size - image.width()) / 2, (size - image.height()) / 2), image);
    return out;
}

// The account's picture decoded on a worker, covering `size`.
QFuture<platform::DecodedPicture> resimCoz(QByteArray bytes, int size)
{
    return platform::decodePictureOnWorker(
        std::move(bytes), QSize(size, size), platform::PictureFit::cover, platform::PictureGrowth::toBound);
}

// Shows the round picture in `label` once decoded, if the label still lives.
QCoro::Task<void> resmiKoy(QPointer<QLabel> label, QByteArray bytes, int size)
{
    // The coroutine holds the bytes and the guarded label in its own frame, so the caller may
    // return before the decode ends. The label may be deleted in the meantime, hence the test
    // after the co_await.
    auto cozulen = resimCoz(std::move(bytes), size);
    const QImage image = (co_await std::move(cozulen)).image;
    if (label)
        label->setPixmap(yuvarlakResim(image, size));
}

// An account without a picture gives an empty array, which the callers take as the sign to show
// the icon.
QByteArray resimBytes(const Json &row)
{
    const QString text = Api::text(row, "cariResim");
    return text.isEmpty() ? QByteArray() : QByteArray::fromBase64(text.toLatin1());
}

// The picture cell of the grid: the picture in a circle, or the business icon on a light circle;
// 56 across where the row is tall enough.
class ResimHucresi : public QWidget {
public:
    // Keeps the bytes undecoded: the diameter is known only when the cell is painted, and a cell
    // that is never painted costs no decode.
    explicit ResimHucresi(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
        setObjectName(u"cariResmi"_s);
    }
    QSize sizeHint() const override { return { 56, 56 }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The diameter follows the shorter side, held between 8 and 56: a cell of 90 by 40 gets a
        // circle of 40 starting at x (90 - 40) / 2 = 25, and a cell without height still gets 8.
        const int d = qMax(8, qMin(56, qMin(width(), height())));
        const QRect circle((width() - d) / 2, (height() - d) / 2, d, d);
        // std::exchange empties m_bytes as the decode starts, so paints that come while it runs do
        // not start another. It also means one attempt per cell: if the decode yields no image,
        // the icon stays. The returned task can be dropped, since a QCoro task starts at once and
        // runs on without its handle.
        if (m_pixmap.isNull() && !m_bytes.isEmpty())
            coz(std::exchange(m_bytes, {}), d); // the icon until then
        if (!m_pixmap.isNull()) {
            // The pixmap keeps the diameter of the paint that started the decode; if the cell has
            // changed size since, it is scaled into the new circle rather than decoded again.
            p.drawPixmap(circle, m_pixmap);
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::color(Theme::Role::accentTint));
        p.drawEllipse(circle);
        const qreal icon = d / 2.0;
        // QRect::center() gives whole pixels, rounded down, so half a pixel is added: for a circle
        // of 55 at 0 the centre is 27 and the true middle 27.5.
        IconGlyph(u"business"_s)
            .paint(p, QRectF(circle.center().x() - icon / 2 + 0.5, circle.center().y() - icon / 2 + 0.5, icon, icon),
                Theme::color(Theme::Role::accent), icon);
    }

private:
    // Called from paintEvent, and ends with update() so that the next paint finds m_pixmap filled
    // and draws it in place of the icon.
    QCoro::Task<void> coz(QByteArray bytes, int d)
    {
        // Taken before the co_await because the cell can be destroyed during the decode; no member
        // may be touched after it until self has been tested.
        QPointer<ResimHucresi> self(this);
        auto cozulen = resimCoz(std::move(bytes), d);
        const QImage image = (co_await std::move(cozulen)).image;
        if (!self)
            co_return;
        m_pixmap = yuvarlakResim(image, d);
        update();
    }

    QByteArray m_bytes;
    QPixmap m_pixmap;
};

// A column of set width, for values whose space is chosen here; the three money columns go through
// autoColumn instead.
NwCell sabit(const QString &title, const QString &key, double width)
{
    NwCell c = gridColumn(title, key);
    c.fixedWidth = width;
    return c;
}

QList<NwCell> sutunlar()
{
    NwCell resim = sabit(u"Resim"_s, u"cariResim"_s, 90);
    resim.cellBuilder = [](const Json &row) -> QWidget * { return new ResimHucresi(resimBytes(row)); };
    QList<NwCell> list { resim, sabit(u"ID"_s, u"id"_s, 70), sabit(u"Cari Kodu"_s, u"cariKodu"_s, 160),
        sabit(u"Cari Ünvanı"_s, u"cariUnvani"_s, 260), autoColumn(u"Borç"_s, u"borc"_s, FieldKind::money), autoColumn(u"Alacak"_s, u"alacak"_s, FieldKind::money),
        autoColumn(u"Bakiye"_s, u"bakiye"_s, FieldKind::money), sabit(u"Telefon"_s, u"cariTelefon"_s, 140), sabit(u"E-Posta"_s, u"cariEposta"_s, 200),
        sabit(u"Yetkili"_s, u"cariYetkili"_s, 180), sabit(u"Adres"_s, u"cariAdres"_s, 220), sabit(u"İlçe"_s, u"cariIlce"_s, 120),
        sabit(u"Şehir"_s, u"cariSehir"_s, 120), sabit(u"Ülke"_s, u"cariUlke"_s, 120),
        sabit(u"Posta Kodu"_s, u"cariPostaKodu"_s, 100), sabit(u"Vergi No"_s, u"cariVergiNo"_s, 120),
        sabit(u"Vergi Dairesi"_s, u"cariVergiDairesi"_s, 160), sabit(u"Risk Limiti"_s, u"cariRiskLimiti"_s, 130),
        sabit(u"Döviz Tipi"_s, u"cariDovizTipi"_s, 100), sabit(u"İndirim %"_s, u"cariIndirimOrani"_s, 110),
        sabit(u"B2B Aktif"_s, u"b2bAktif"_s, 90), sabit(u"B2B Kullanıcı"_s, u"b2bKullaniciAdi"_s, 160),
        sabit(u"ERP Id"_s, u"erpId"_s, 90), sabit(u"ERP Kod"_s, u"erpKod"_s, 120) };
    // The first special code has no digit in its key: the keys run cariOzelKod, cariOzelKod2 up to
    // cariOzelKod5, while the titles count from 1.
    for (int i = 1; i <= 5; ++i)
        list << sabit(u"Özel Kod %1"_s.arg(i), i == 1 ? u"cariOzelKod"_s : u"cariOzelKod%1"_s.arg(i), 120);
    return list;
}

// The mobile card's parts: the round picture (or the business icon) and the balance badge.
QWidget *kartResmi(const Json &row)
{
    QByteArray bytes = resimBytes(row);
    QLabel *label = nullptr;
    // The bytes are tested before a label is made, because the avatar takes a null label as the
    // case for the icon. A label that exists stays blank until resmiKoy has its pixmap.
    if (platform::isDecodablePicture(bytes)) {
        label = new QLabel;
        // The pixmap is decoded for 48 pixels; scaling lets it fill whatever size the label is
        // given.
        label->setScaledContents(true);
        resmiKoy(label, std::move(bytes), 48);
    }
    return new PimMobileAvatar(label, IconGlyph(u"business"_s));
}

QWidget *kartBakiyesi(const Json &row)
{
    const std::optional<double> bakiye = Api::number(row, "bakiye");
    // The same test as borcBakiyesi, which picks the letter in the badge text, so colour and
    // letter agree: 1234.5 gives (B) in the success colours, -150 gives (A) in the danger colours.
    // A missing or zero balance counts as credit.
    const bool borclu = bakiye.value_or(0.0) > 0;
    auto *rozet = new QLabel(CariListele::bakiyeRozeti(bakiye));
    rozet->setObjectName(u"bakiyeRozeti"_s);
    rozet->setProperty("borclu", borclu);
    rozet->setFont(appFont(12, QFont::Bold));
    rozet->setContentsMargins(8, 4, 8, 4);
    Theme::setTint(rozet, borclu ? Theme::Role::success : Theme::Role::danger, 0.12, 0);
    Theme::setTextRole(rozet, borclu ? Theme::Role::onSuccessTint : Theme::Role::onDangerTint);
    return rozet;
}

// Builds the description the base page works from. mod affects only the pick mode; columns,
// filters and card are the same for the menu page and both pickers.
ListSpec cariListesi(int mod, std::optional<QString> secimBasligi)
{
    const QList<FilterOption> aktiflik = { { 1, u"Aktif"_s, u"check_circle"_s }, { 0, u"Pasif"_s, u"block"_s },
        { -1, u"Tümü"_s, u"list"_s } };
    const QList<FilterOption> bakiye = { { -1, u"Tümü"_s, u"list"_s }, { 0, u"Borçlular"_s, u"trending_up"_s },
        { 1, u"Alacaklılar"_s, u"trending_down"_s } };
    QList<Filter> filters = {
        Filter::toggle(u"tumunuGetir"_s, u"Tümünü Getir"_s, u"Tüm kayıtlar yüklenir"_s, u"Varsayılan limit (250)"_s)
            .in(u"Kayıt Limiti"_s, u"storage"_s),
        Filter::tiles(u"aktiflik"_s, aktiflik, 1).in(u"Aktiflik Durumu"_s, u"toggle_on"_s),
        Filter::tiles(u"cariBorcAlacak"_s, bakiye, -1).in(u"Bakiye Durumu"_s, u"account_balance_wallet"_s),
        Filter::sort(u"siralama"_s, CariListele::siralamaSecenekleri()).in(u"Sıralama"_s, u"sort"_s),
        Filter::text(u"yetkiKodu"_s, u"Yetki Kodu"_s, u"vpn_key"_s).in(u"Filtre Alanları"_s, u"filter_alt"_s),
        Filter::text(u"sehir"_s, u"Şehir"_s, u"location_city"_s).in(u"Filtre Alanları"_s, u"filter_alt"_s),
    };
    // The field order for the request body, which differs from the drawer's order: sehir comes
    // after the special codes here. aranan is no filter of this list, and siralama is not named.
    QStringList order { u"aranan"_s, u"yetkiKodu"_s };
    for (int i = 1; i <= 5; ++i) {
        // These keys carry a digit from the first one on, ozelKodu1 to ozelKodu5, unlike the
        // column keys in sutunlar. Key and order entry are added in the same pass so that they
        // stay matched.
        filters << Filter::text(u"ozelKodu%1"_s.arg(i), u"Özel Kodu %1"_s.arg(i), u"label"_s).in(u"Filtre Alanları"_s, u"filter_alt"_s);
        order << u"ozelKodu%1"_s.arg(i);
    }
    order << u"sehir"_s << u"cariBorcAlacak"_s << u"aktiflik"_s << u"tumunuGetir"_s;
    return { .path = Paths::cariListele,
        .tableKey = u"cariListesi"_s,
        .columns = sutunlar(),
        .pick = pickModeOf(mod),
        .pickTitle = std::move(secimBasligi),
        .card = { .title = u"cariUnvani"_s, .subtitle = u"cariKodu"_s, .leading = kartResmi, .trailing = kartBakiyesi,
            .searchHint = u"Cari ara..."_s },
        .filters = filters,
        .bodyOrder = order,
        .drawerTitle = u"Filtreleme & Sıralama"_s,
        .clearButton = true,
        .footer = { { u"person_add"_s, u"Yeni Cari"_s }, { u"filter_list"_s, u"Filtrele"_s } },
        .search = SearchMode::sent,
        .keepRowsWithoutResult = true,
        .showPdf = false,
        .selectionText = u"%1 cari seçildi"_s };
}

QString unvanOf(const Json &cari)
{
    return Api::text(cari, "cariUnvani");
}

} // namespace

CariListele::CariListele(int mod, std::optional<QString> secimBasligi, QWidget *parent)
    : ListPage(cariListesi(mod, std::move(secimBasligi)), parent)
{
    setObjectName(u"cariListele"_s);
    // The same two entries stand in the footer below and, as icon and label, in the footer of
    // cariListesi; a change to one belongs in all three.
    setMenu({ { u"person_add"_s, u"Yeni Cari"_s, [this] { yeniCari(); } }, { u"filter_list"_s, u"Filtrele"_s, [this] { openFilters(); } } });
    using R = Theme::Role;
    // Handlers are plain lambdas that return a task made elsewhere. A lambda that used co_await
    // itself would read its captures from the lambda object, which would then have to outlive the
    // wait. The leading numbers identify the actions and do not follow the display order.
    setActions({
        { 2, u"Değiştir"_s, u"edit"_s, R::accent,
            [this](Json c) { return openAndReload(Openers::cariEkleGuncelle(rowId(c), unvanOf(c)), false); } },
        { 3, u"Satış işlemleri"_s, u"point_of_sale"_s, R::green,
            [this](Json c) { return altMenu(satisIslemleri(2), unvanOf(c) + u" - Satış işlemleri"_s, c); } },
        { 4, u"Satınalma işlemleri"_s, u"shopping_cart"_s, R::orange,
            [this](Json c) { return altMenu(satisIslemleri(1), unvanOf(c) + u" - Satınalma işlemleri"_s, c); } },
        { 5, u"Tahsilat - Ödeme"_s, u"payments"_s, R::teal,
            [this](Json c) { return altMenu(tahsilatOdeme(), unvanOf(c) + u" - Tahsilat / Ödeme"_s, c); } },
        { 6, u"Ekstre"_s, u"receipt_long"_s, R::violet,
            [](Json c) {
                // Not waited for: the list does not load again.
                Ortak::navPush(new CariEkstre(rowId(c), unvanOf(c)));
                return finished();
            } },
        { 7, u"Cari hareketleri"_s, u"swap_horiz"_s, R::lightBlue,
            [](Json c) {
                // Opened like the statement above, without waiting. The last argument false asks
                // for movements rather than account vouchers.
                Ortak::navPush(new CariHareketListesi(rowId(c), unvanOf(c), false));
                return finished();
            } },
        { 9, u"Stok hareketleri"_s, u"inventory"_s, R::brown,
            [this](Json c) { return openAndReload(Openers::stokHareketleri(rowId(c), -1, -1, true), false); } },
        { 8, u"İlişkili Belgeler"_s, u"link"_s, R::blueGrey,
            [this](Json c) { return runActions(iliskiliBelgeler(), unvanOf(c) + u" - İlişkili Belgeler"_s, c); } },
        { 14, u"Çıkar"_s, u"delete"_s, R::danger, [this](Json c) { return cariSil(c); } },
    });
    setFooter({ { u"person_add"_s, u"Yeni Cari"_s, [this] { yeniCari(); } }, { u"filter_list"_s, u"Filtrele"_s, [this] { openFilters(); } } });
}

QCoro::Task<std::optional<Json>> CariListele::sec(std::optional<QString> secimBasligi)
{
    // The mode and the helper belong together: mod 2 with pickOne for a single row, mod 3 with
    // pickMany for an array.
    return pickOne(new CariListele(2, std::move(secimBasligi)));
}

QCoro::Task<std::optional<JsonArray>> CariListele::secCoklu(std::optional<QString> secimBasligi)
{
    return pickMany(new CariListele(3, std::move(secimBasligi)));
}

const QList<SortOption> &CariListele::siralamaSecenekleri()
{
    // Static, so the returned reference stays valid after the call. The first flag is set on the
    // options that sort downwards, the second on the two that sort by balance.
    static const QList<SortOption> list = {
        { u""_s, u"Varsayılan"_s },
        { u"kodAZ"_s, u"Kodu A→Z"_s, u"cariKodu"_s },
        { u"kodZA"_s, u"Kodu Z→A"_s, u"cariKodu"_s, true },
        { u"adiAZ"_s, u"Ünvanı A→Z"_s, u"cariUnvani"_s },
        { u"adiZA"_s, u"Ünvanı Z→A"_s, u"cariUnvani"_s, true },
        { u"bakiyeBK"_s, u"Bakiye ↓ Büyükten Küçüğe"_s, u"bakiye"_s, true, true },
        { u"bakiyeKB"_s, u"Bakiye ↑ Küçükten Büyüğe"_s, u"bakiye"_s, false, true },
    };
    return list;
}

QString CariListele::bakiyeRozeti(const std::optional<double> &bakiye)
{
    // The sign moves into the letter and the amount is shown without it: -150 becomes "150,00
    // (A)". No balance is treated as 0 and also ends in (A).
    const double b = bakiye.value_or(0.0);
    return Ortak::formatMoney(std::fabs(b)) + (borcBakiyesi(b) ? u" (B)"_s : u" (A)"_s);
}

void CariListele::extendBody(JsonObject &body) const
{
    // A client sort needs every account, not the service's first page.
    const bool hepsi = filterValue(u"tumunuGetir"_s).is_bool() && filterValue(u"tumunuGetir"_s).get_bool();
    // A chosen sort forces true even while the toggle is off: with bakiyeBK chosen the largest
    // balance could otherwise lie beyond the default limit and be absent. A toggle value that is
    // not a bool counts as off.
    body["tumunuGetir"] = !filterText(u"siralama"_s).isEmpty() || hepsi;
}

QCoro::Task<void> CariListele::yeniCari()
{
    co_await openAndReload(Openers::cariEkleGuncelle(-1), false);
}

// A sub-menu of a row: its entry's page, then the list loads again whatever was chosen.
QCoro::Task<void> CariListele::altMenu(QList<RowAction> menu, QString baslik, Json cari)
{
    // The page can be closed while the sub-menu or the page opened from it is still up, and this
    // would then dangle; self is what tells.
    QPointer<CariListele> self(this);
    co_await runActions(std::move(menu), std::move(baslik), cari);
    if (self)
        co_await reload();
}

QList<RowAction> CariListele::satisIslemleri(int fisTur) const
{
    // fisTur 2: sales (invoice kind 8), 1: purchases (invoice kind 1).
    const int fatura = fisTur == 2 ? 8 : 1;
    using R = Theme::Role;
    // The handlers capture the codes by value because they run after this function has returned.
    // Order, delivery note and invoice start with id 0, a new record. The last argument of
    // faturaEkle separates the two kinds: satisIslemleri(1) opens a delivery note with (0, 1,
    // account, 1) and an invoice with (0, 1, account, 2).
    return {
        { 1, u"Yeni sipariş"_s, u"shopping_bag"_s, R::green,
            [fisTur](Json c) { return openPage(Openers::siparisEkle(0, fisTur, rowId(c)), false); } },
        { 2, u"Yeni irsaliye"_s, u"local_shipping"_s, R::lightBlue,
            [fatura](Json c) { return openPage(Openers::faturaEkle(0, fatura, rowId(c), 1), false); } },
        { 3, u"Yeni fatura"_s, u"description"_s, R::purple,
            [fatura](Json c) { return openPage(Openers::faturaEkle(0, fatura, rowId(c), 2), false); } },
    };
}

QList<RowAction> CariListele::tahsilatOdeme() const
{
    using R = Theme::Role;
    // Each of the three helpers takes a voucher kind and returns the row handler for it, so the
    // table below pairs a label with a kind. The inner lambda copies fisTur, as the helper's
    // parameter is gone when the handler runs.
    auto kasa = [](int fisTur) { return [fisTur](Json c) { return openPage(Openers::kasaHareketEkle(-1, fisTur, rowId(c), false)); }; };
    auto banka = [](int fisTur) { return [fisTur](Json c) { return openPage(Openers::bankaHareketiEkle(-1, fisTur, rowId(c), false)); }; };
    auto fis = [](int fisTur) { return [fisTur](Json c) { return openPage(Openers::cariHareketiEkle(-1, fisTur, rowId(c))); }; };
    // Money coming in stands first with odd numbers, money going out after it with even ones. The
    // voucher kinds differ by page: 1 and 2 for cash and account vouchers, 15, 4, 16 and 5 for the
    // bank.
    return {
        { 1, u"Nakit Tahsilat"_s, u"arrow_downward"_s, R::success, kasa(1) },
        { 5, u"Kredi Kartı Tahsilat"_s, u"credit_card"_s, R::success, banka(15) },
        { 3, u"Gelen Havale"_s, u"account_balance_wallet"_s, R::success, banka(4) },
        { 7, u"Borç Dekontu"_s, u"receipt_long"_s, R::success, fis(1) },
        { 2, u"Nakit Ödeme"_s, u"arrow_upward"_s, R::danger, kasa(2) },
        { 6, u"Kredi Kartı Ödeme"_s, u"credit_card_off"_s, R::danger, banka(16) },
        { 4, u"Gönderilen Havale"_s, u"send"_s, R::danger, banka(5) },
        { 8, u"Alacak Dekontu"_s, u"description"_s, R::danger, fis(2) },
    };
}

QList<RowAction> CariListele::iliskiliBelgeler() const
{
    using R = Theme::Role;
    // Not waited for, and no reload.
    auto ac = [](std::function<QWidget *(qint64 id, const QString &unvan)> make) {
        // make is copied into the handler and called only when the entry is chosen, so building
        // the menu creates no page.
        return [make](Json c) {
            NuvDialogs::showPageInModal(make(rowId(c), unvanOf(c)));
            return finished();
        };
    };
    return {
        { 11, u"Siparişler"_s, u"shopping_bag"_s, R::green,
            ac([](qint64 id, const QString &u) { return Openers::siparisListele(-1, 1, id, u); }) },
        { 12, u"İrsaliyeler"_s, u"local_shipping"_s, R::lightBlue,
            ac([](qint64 id, const QString &u) { return Openers::irsaliyeListele(-1, 1, id, 1, u); }) },
        { 13, u"Faturalar"_s, u"request_quote"_s, R::purple,
            ac([](qint64 id, const QString &u) { return Openers::faturaListele(-1, 1, id, 2, u, false); }) },
        { 1, u"Kasa Fişleri"_s, u"account_balance_wallet"_s, R::teal,
            ac([](qint64 id, const QString &u) { return Openers::kasaHareketleri(-1, id, u); }) },
        { 2, u"Banka Fişleri"_s, u"account_balance"_s, R::accent,
            ac([](qint64 id, const QString &u) { return Openers::bankaHareketleri(-1, id, u); }) },
    };
}

QCoro::Task<void> CariListele::cariSil(Json cari)
{
    QPointer<CariListele> self(this);
    // The order matters: self is read after the deletion has been awaited, when the page may be
    // gone. If nothing was deleted the list stays as it is.
    if (co_await askAndDelete(this, Paths::cariSil, rowId(cari)) && self)
        co_await reload();
}
