/*
 * Lists the menu items and edits one item at a time. MenuListele opens MenuEkleGuncelle with a row
 * id, or with 0 for a new item, and deletes a row after a question. The editor leaves price and
 * VAT to the form of TanimEditoru and keeps stock, branch, printers and option group in its own
 * members. These are filled by recordLoaded or by the choosers, shown by kartlariGoster, checked
 * by validate and written by extendBody. The printer and group lists load separately from the
 * record, so either may arrive first.
 */
#include "pages/moduller/cafe.restorant/tanimlar/menu.listele.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/drag.scrolling.h"
#include "library/components/page/field.spec.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.cafe.h"
#include "pages/moduller/cafe.restorant/tanimlar/menu.toplu.ekle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A text column of fixed width, made from the same gridColumn as the flexible ones.
NwCell menuKolonu(const QString &title, const QString &key, double width)
{
    NwCell c = gridColumn(title, key);
    c.fixedWidth = width;
    return c;
}

QList<NwCell> menuSutunlari()
{
    // Every column is text: price and VAT show as the service wrote them.
    NwCell sube = gridColumn(u"Şube"_s, u"depoAdi"_s);
    return { menuKolonu(u"Id"_s, u"id"_s, 70), menuKolonu(u"Stok Kodu"_s, u"stokKodu"_s, 130), autoColumn(u"Stok Adı"_s, u"stokAdi"_s),
        menuKolonu(u"Fiyat (KDV Dahil)"_s, u"urunFiyatKdvDahil"_s, 160), menuKolonu(u"KDV"_s, u"stokKdv"_s, 80), sube,
        menuKolonu(u"Yazıcı 1"_s, u"yaziciAdi"_s, 140), menuKolonu(u"Yazıcı 2"_s, u"yaziciAdi2"_s, 140), menuKolonu(u"Yazıcı 3"_s, u"yaziciAdi3"_s, 140) };
}

// Describes the form to TanimEditoru. The slots are empty places that the editor's constructor
// fills by name, so a slot renamed here must be renamed there too. bodyOrder lists the form's own
// fields together with the keys that extendBody adds.
RecordForm menuFormu()
{
    using KB = NuvFormField::KeyboardType;
    return {
        .titles = { u"Menü Ekle"_s, u"Menü Düzenle"_s },
        .paths = { Paths::menuGetirId, Paths::menuEkleGuncelle, {} },
        .fields = {
            // Read as the screens write numbers; an empty text is 0.
            { u"urunFiyatKdvDahil"_s, u"Fiyat (KDV Dahil)"_s, FieldKind::decimal, { .keyboard = KB::decimal, .empty = Json(0.0) } },
            { u"stokKdv"_s, u"KDV (%)"_s, FieldKind::decimal, { .keyboard = KB::decimal, .empty = Json(0.0) } },
        },
        .layout = Column {
            Section { u"Ürün Bilgileri"_s, Slot { u"stokKarti"_s }, Slot { u"depoKarti"_s }, "urunFiyatKdvDahil", "stokKdv" },
            Section { u"Yazıcı Tanımları"_s, Slot { u"yazicilar"_s } },
            Section { u"Diğer Ayarlar"_s, Slot { u"aciklamaGrubu"_s } },
        },
        .bodyOrder = { u"id"_s, u"stokId"_s, u"depoId"_s, u"urunFiyatKdvDahil"_s, u"stokKdv"_s, u"yaziciId"_s, u"yaziciId2"_s,
            u"yaziciId3"_s, u"aciklamaGrupId"_s },
        .failureText = u"Kaydedilemedi."_s,
    };
}

// Indexed by printer slot 0 to 2. The first key has no digit, so the keys cannot be built from the
// index: slot 0 is yaziciId, slot 2 is yaziciId3. Both tables must keep the same order.
const char *const kYaziciIdAnahtari[3] = { "yaziciId", "yaziciId2", "yaziciId3" };
const char *const kYaziciAdAnahtari[3] = { "yaziciAdi", "yaziciAdi2", "yaziciAdi3" };

// An unset id becomes an explicit JSON null, so the key stays in the body and does not turn into
// 0.
Json idYaDaNull(const std::optional<qint64> &id)
{
    return id ? Json(*id) : Json(nullptr);
}

QPushButton *kartDugmesi(const QString &name)
{
    auto *b = new QPushButton;
    b->setObjectName(name);
    b->setMinimumHeight(52);
    Theme::setButtonStyle(b, Theme::Button::outlined);
    return b;
}

QToolButton *temizleDugmesi(const QString &name)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setToolTip(u"Temizle"_s);
    b->setAutoRaise(true);
    b->setIcon(Theme::icon(u"close"_s, Theme::Role::muted, 18));
    return b;
}

// Puts two widgets in one row; the first takes the spare width and the second keeps its own size.
// Both become children of the returned widget.
QWidget *yanYana(QWidget *a, QWidget *b)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(a, 1);
    row->addWidget(b);
    return w;
}

// The printer chooser of a slot: every loaded printer, name over address; the tapped row or nothing.
QCoro::Task<std::optional<Json>> yaziciSecimi(QString etiket, JsonArray satirlar)
{
    // The title and the rows are taken by value because this coroutine waits for the dialog and
    // still needs the rows afterwards, when the editor that passed them may be gone.
    auto *page = new PageScaffold({ .bar = { .style = ScaffoldBar::Style::surface, .title = etiket } });
    page->setObjectName(u"yaziciSecimi"_s);
    page->setFixedWidth(360);
    auto *liste = new QListWidget;
    liste->setObjectName(u"yaziciListesi"_s);
    liste->setMaximumHeight(300);
    DragScrolling::enable(liste);
    for (const Json &row : satirlar) {
        auto *item = new QListWidgetItem(Theme::icon(u"print"_s, Theme::Role::accent, 20),
            Api::text(row, "yaziciAdi") + u'\n' + Api::text(row, "yaziciIp"));
        liste->addItem(item);
    }
    // The dialog returns the position of the item, which serves as the index into the rows. The
    // items must therefore stay in the order of the rows, without sorting or filtering.
    QObject::connect(liste, &QListWidget::itemClicked, page, [page, liste](QListWidgetItem *item) { page->closePage(liste->row(item)); });
    page->column()->addWidget(liste);
    const QVariant chosen = co_await NuvDialogs::showPageInModal(page, ModalSizeType::small);
    // Closing without a choice gives no valid number and so no printer. With four printers,
    // positions 0 to 3 are accepted, and 2 returns the third row.
    bool ok = false;
    const int row = chosen.toInt(&ok);
    if (!chosen.isValid() || !ok || row < 0 || row >= int(satirlar.size()))
        co_return std::nullopt;
    co_return satirlar[size_t(row)];
}

} // namespace

// --- the list ---

MenuListele::MenuListele(QWidget *parent)
    : ListPage({ .path = Paths::menuListele,
                   .tableKey = u"MenuListele"_s,
                   .columns = menuSutunlari(),
                   .filters = { Filter::fixed(u"depoId"_s, -1) },
                   .addButton = false,
                   .search = SearchMode::sent,
                   .showLoading = true },
          parent)
{
    setObjectName(u"MenuListele"_s);
    // The edit action hands the row's id to the editor; the menu entry below passes 0 for an item
    // that does not exist yet.
    setActions({ { 1, u"Düzenle"_s, u"edit"_s, [this](Json row) { return openAndReload(new MenuEkleGuncelle(rowId(row))); } },
        { 2, u"Sil"_s, u"delete"_s, Theme::Role::red, [this](Json row) { return sil(std::move(row)); } } });
    setMenu({ { u"add"_s, u"Yeni Ürün"_s, [this] { openAndReload(new MenuEkleGuncelle(0)); } },
        { u"playlist_add"_s, u"Toplu Ürün Ekle"_s, [this] { openAndReload(new MenuTopluEkle); } } });
}

// Asks, deletes and reloads. The row is held by value because it is needed again after the
// question has been answered.
QCoro::Task<void> MenuListele::sil(Json row)
{
    QPointer<MenuListele> self(this);
    const QString soru = u"'"_s + Api::text(row, "stokAdi") + u"' ürününü menüden silmek istediğinize emin misiniz?"_s;
    // The order matters: the answer is awaited first, and only then is the page tested, since it
    // may have been destroyed while the question was open.
    if (!co_await NuvDialogs::showAlert(u"Silinecek"_s, soru, true) || !self)
        co_return;
    const Json answer = co_await Api::call(Paths::menuSil, Api::idBody(rowId(row)), { .showLoading = true });
    if (!self)
        co_return;
    // Only result code 0 counts as deleted and reloads the list. Otherwise the list stays as it is
    // and the service's message is shown, or a general text if that is empty.
    if (Api::integer(answer, "resultCode") == 0) {
        co_await reload();
        co_return;
    }
    const QString mesaj = Api::text(answer, "resultMessage");
    co_await NuvDialogs::showAlert(u"Hata"_s, mesaj.isEmpty() ? u"Silinemedi."_s : mesaj);
}

// --- the editor ---

MenuEkleGuncelle::MenuEkleGuncelle(qint64 id, QWidget *parent)
    : TanimEditoru(id, menuFormu(), parent)
{
    setObjectName(u"MenuEkleGuncelle"_s);
    // The card is a button placed into the slot of the same name from menuFormu; its text comes
    // from kartlariGoster.
    m_stokKarti = kartDugmesi(u"stokKarti"_s);
    connect(m_stokKarti, &QPushButton::clicked, this, [this] { stokSec(); });
    slot(u"stokKarti"_s)->layout()->addWidget(m_stokKarti);

    m_depoKarti = kartDugmesi(u"depoKarti"_s);
    m_depoKarti->setIcon(Theme::icon(u"store"_s, Theme::Role::accent, 20));
    m_depoTemizle = temizleDugmesi(u"depoTemizle"_s);
    connect(m_depoKarti, &QPushButton::clicked, this, [this] { depoSec(); });
    // Clears id and name together. validate then rejects the item until another branch is chosen.
    connect(m_depoTemizle, &QToolButton::clicked, this, [this] {
        m_depoId.reset();
        m_depoAdi.clear();
        kartlariGoster();
    });
    slot(u"depoKarti"_s)->layout()->addWidget(yanYana(m_depoKarti, m_depoTemizle));

    // The three printer rows differ only in their index. It is captured by value, as the loop
    // variable is gone when a button is clicked. Object names and titles count from 1, the array
    // from 0.
    for (int i = 0; i < 3; ++i) {
        Yazici &y = m_yazicilar[i];
        y.kart = kartDugmesi(u"yaziciKarti%1"_s.arg(i + 1));
        y.kart->setIcon(Theme::icon(u"print"_s, Theme::Role::accent, 20));
        y.temizle = temizleDugmesi(u"yaziciTemizle%1"_s.arg(i + 1));
        connect(y.kart, &QPushButton::clicked, this, [this, i] { yaziciSec(i); });
        connect(y.temizle, &QToolButton::clicked, this, [this, i] { yaziciSecildi(i, std::nullopt, {}); });
        slot(u"yazicilar"_s)->layout()->addWidget(yanYana(y.kart, y.temizle));
    }

    // No empty entry: a chosen group can be replaced, not removed.
    m_grupKutusu = new QComboBox;
    m_grupKutusu->setObjectName(u"aciklamaGrubu"_s);
    m_grupKutusu->setPlaceholderText(u"Seçiniz"_s);
    m_grupKutusu->setMinimumHeight(44);
    // activated fires only when the user picks an entry. Filling the box or setting its index from
    // code does not reach this handler, so redrawing cannot overwrite the stored group id.
    connect(m_grupKutusu, &QComboBox::activated, this,
        [this](int index) { m_aciklamaGrupId = m_grupKutusu->itemData(index).toLongLong(); });
    slot(u"aciklamaGrubu"_s)->layout()->addWidget(m_grupKutusu);

    // The cards are drawn once before any data is there, so a new item shows its prompts. The
    // lists then load without holding up the constructor.
    kartlariGoster();
    destekVerileriniYukle();
}

// Loads the printers and then the option groups, one call after the other. The members are set
// only after both answers and a last test that the editor still exists.
QCoro::Task<void> MenuEkleGuncelle::destekVerileriniYukle()
{
    QPointer<MenuEkleGuncelle> self(this);
    const Json aranan = JsonObject { { "aranan", "" } };
    const std::optional<JsonArray> yazicilar = co_await Api::rows(Paths::yaziciListele, aranan, { .showLoading = false });
    if (!self)
        co_return;
    const std::optional<JsonArray> gruplar = co_await Api::rows(Paths::aciklamaGrubuListele, aranan, { .showLoading = false });
    if (!self)
        co_return;
    // A failed call counts as an empty list, and m_destekYuklendi is set all the same: it means
    // that loading is over, not that it succeeded.
    m_yaziciSatirlari = yazicilar.value_or(JsonArray {});
    m_grupSatirlari = gruplar.value_or(JsonArray {});
    // Emptying the box drops its selection, but the chosen group lives in m_aciklamaGrupId, and
    // kartlariGoster selects it again below.
    m_grupKutusu->clear();
    for (const Json &g : m_grupSatirlari)
        m_grupKutusu->addItem(Api::text(g, "siparisGrupAdi"), QVariant::fromValue(ListPage::rowId(g)));
    m_destekYuklendi = true;
    kartlariGoster();
}

// Replaces all the choices with those of the record. Names are taken along with the ids, so the
// cards can be drawn without waiting for the printer list.
void MenuEkleGuncelle::recordLoaded(const Json &record)
{
    m_stokId = Api::integer(record, "stokId");
    m_stokAdi = Api::text(record, "stokAdi");
    m_stokKodu = Api::text(record, "stokKodu");
    m_depoId = Api::integer(record, "depoId");
    m_depoAdi = Api::text(record, "depoAdi");
    for (int i = 0; i < 3; ++i) {
        m_yazicilar[i].id = Api::integer(record, kYaziciIdAnahtari[i]);
        m_yazicilar[i].ad = Api::text(record, kYaziciAdAnahtari[i]);
    }
    m_aciklamaGrupId = Api::integer(record, "aciklamaGrupId");
    kartlariGoster();
}

// Redraws the cards, the clear buttons and the group box from the members. It changes none of
// them, so it can follow any change.
void MenuEkleGuncelle::kartlariGoster()
{
    m_stokKarti->setText(m_stokId ? m_stokAdi + u'\n' + m_stokKodu : u"Stok seçmek için tıklayın *"_s);
    m_depoKarti->setText(m_depoId ? u"Şube\n"_s + m_depoAdi : u"Şube Seçiniz *"_s);
    m_depoKarti->setProperty("secili", bool(m_depoId));
    m_depoTemizle->setVisible(bool(m_depoId));
    // Printer cards go by the name, unlike the stock and branch cards, which go by the id.
    for (int i = 0; i < 3; ++i) {
        const Yazici &y = m_yazicilar[i];
        const QString ad = y.ad.isEmpty() ? u"Seçmek için tıklayın"_s : y.ad;
        y.kart->setText(u"Yazıcı %1\n"_s.arg(i + 1) + ad);
        y.temizle->setVisible(!y.ad.isEmpty());
    }
    // If the groups have not loaded or the id is not among them, findData gives -1 and the box
    // shows its placeholder. The id itself stays in the member and is still sent on saving.
    m_grupKutusu->setCurrentIndex(m_aciklamaGrupId ? m_grupKutusu->findData(QVariant::fromValue(*m_aciklamaGrupId)) : -1);
}

void MenuEkleGuncelle::stokSecildi(const TblStokKart &stok)
{
    // The name and code may be missing in the stock card and then become empty texts; the id alone
    // decides whether a stock counts as chosen.
    m_stokId = stok.stokId;
    m_stokAdi = stok.aciklama.value_or(QString());
    m_stokKodu = stok.kod.value_or(QString());
    // A positive sales VAT replaces the VAT text; the price stays.
    if (stok.kdvSatis.value_or(0) > 0)
        setText(u"stokKdv"_s, QString::number(*stok.kdvSatis));
    kartlariGoster();
}

void MenuEkleGuncelle::depoSecildi(const Json &depo)
{
    m_depoId = Api::integer(depo, "id");
    m_depoAdi = Api::text(depo, "depoAdi");
    kartlariGoster();
}

// Sets or clears one printer; the clear button passes no id and an empty name. slot must be 0 to
// 2, as it is used as an index without a check.
void MenuEkleGuncelle::yaziciSecildi(int slot, std::optional<qint64> id, const QString &ad)
{
    m_yazicilar[slot].id = id;
    m_yazicilar[slot].ad = ad;
    kartlariGoster();
}

QCoro::Task<void> MenuEkleGuncelle::stokSec()
{
    // The editor can be closed while the chooser is open, so it is tested before the choice is
    // stored. Without a choice the present stock stays.
    QPointer<MenuEkleGuncelle> self(this);
    const std::optional<TblStokKart> stok = co_await Openers::stokSec(QString(), false);
    if (self && stok)
        stokSecildi(*stok);
}

QCoro::Task<void> MenuEkleGuncelle::depoSec()
{
    QPointer<MenuEkleGuncelle> self(this);
    const std::optional<Json> depo = co_await Openers::depoSec();
    // The answer must be an object before its id and name are read; otherwise the branch stays
    // unchanged.
    if (self && depo && depo->is_object())
        depoSecildi(*depo);
}

QCoro::Task<void> MenuEkleGuncelle::yaziciSec(int slot)
{
    QPointer<MenuEkleGuncelle> self(this);
    // Offers the printers loaded so far; before they have arrived the chooser is empty. The slot
    // number is turned into the title, so slot 0 asks for "Yazıcı 1".
    const std::optional<Json> row = co_await yaziciSecimi(u"Yazıcı %1"_s.arg(slot + 1), m_yaziciSatirlari);
    if (self && row)
        yaziciSecildi(slot, ListPage::rowId(*row), Api::text(*row, "yaziciAdi"));
}

// Returns the first problem found, with the stock checked before the branch; an empty text means
// that there is none. Printers and option group may stay unset.
QString MenuEkleGuncelle::validate() const
{
    if (!m_stokId)
        return u"Stok seçimi zorunludur!"_s;
    if (!m_depoId)
        return u"Şube seçimi zorunludur!"_s;
    return {};
}

// Adds the choices that are not form fields. Each key is written even when nothing is chosen, so a
// cleared printer is sent as null instead of being left out.
void MenuEkleGuncelle::extendBody(JsonObject &body) const
{
    body["stokId"] = idYaDaNull(m_stokId);
    body["depoId"] = idYaDaNull(m_depoId);
    for (int i = 0; i < 3; ++i)
        body[kYaziciIdAnahtari[i]] = idYaDaNull(m_yazicilar[i].id);
    body["aciklamaGrupId"] = idYaDaNull(m_aciklamaGrupId);
}
