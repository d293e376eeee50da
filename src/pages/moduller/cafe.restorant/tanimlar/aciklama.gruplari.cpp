/*
 * Manages groups of order descriptions and the options inside them through two lists and two
 * editors. The group list opens the group editor for a row, and its menu button opens the list of
 * that group's options, which in turn opens the option editor with the group's id. The forms are
 * declared as RecordForm values; what they cannot express, the selection type and the group box,
 * is placed in named slots by the constructors and added to the request in extendBody.
 * recordLoaded carries the stored values the other way.
 */
#include "pages/moduller/cafe.restorant/tanimlar/aciklama.gruplari.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/page/field.spec.h"
#include "library/services/api.h"
#include "library/services/paths.cafe.h"
#include "pages/moduller/cafe.restorant/secim.dugmesi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

NwCell grupKolonu(NwCell c, double width)
{
    c.fixedWidth = width;
    return c;
}

// The failure text of a save answered without its record.
constexpr const char *kKaydedilemedi = "Kaydedilemedi.";

// secimDurumu and personelId have no field here: extendBody supplies them. The name of the slot
// must match the one the editor's constructor asks for.
RecordForm grupFormu()
{
    return {
        .titles = { u"Açıklama Grubu Ekle"_s, u"Açıklama Grubu Düzenle"_s },
        .paths = { Paths::aciklamaGrubuGetirId, Paths::aciklamaGrubuEkleGuncelle, {} },
        .fields = { { u"siparisGrupAdi"_s, u"Açıklama Grubu"_s, FieldKind::text, { .required = true, .maxLength = 200 } } },
        .layout = Column { Section { u"Açıklama Grup Bilgileri"_s, "siparisGrupAdi" }, Section { u"Seçim Tipi"_s, Slot { u"secimTipi"_s } } },
        .bodyOrder = { u"id"_s, u"siparisGrupAdi"_s, u"secimDurumu"_s, u"personelId"_s },
        .failureText = QString::fromUtf8(kKaydedilemedi),
    };
}

// The slot "grup" takes the combo box built in the editor's constructor, and grupId reaches the
// body through extendBody.
RecordForm aciklamaFormu()
{
    return {
        .titles = { u"Açıklama Ekle"_s, u"Açıklama Düzenle"_s },
        .paths = { Paths::aciklamaGetirId, Paths::aciklamalarEkleGuncelle, {} },
        .fields = {
            { u"aciklama"_s, u"Açıklama"_s, FieldKind::text, { .required = true, .maxLength = 500 } },
            // Read as the screens write numbers; an empty price is 0.
            { u"ekFiyatKdvDahil"_s, u"Ek Fiyat (KDV Dahil)"_s, FieldKind::decimal, { .empty = Json(0.0) } },
        },
        .layout = Column { Section { u"AÇIKLAMA BİLGİLERİ"_s, Slot { u"grup"_s }, "aciklama", "ekFiyatKdvDahil" } },
        .bodyOrder = { u"id"_s, u"grupId"_s, u"aciklama"_s, u"ekFiyatKdvDahil"_s },
        .failureText = QString::fromUtf8(kKaydedilemedi),
        .checkSnackMs = 4000, // "Lütfen bir açıklama grubu seçin." stays four seconds
    };
}

// The options of a group open from the row's own button; the groups are not loaded again after.
NwCell secenekSutunu()
{
    NwCell menu = grupKolonu(gridColumn(u"Menü"_s, u"menu"_s), 70);
    menu.cellBuilder = [](const Json &row) -> QWidget * {
        auto *b = new QToolButton;
        b->setObjectName(u"menuButonu"_s);
        b->setToolTip(u"Menü"_s);
        b->setAutoRaise(true);
        b->setIcon(Theme::icon(u"menu"_s, Theme::Role::accent, 20));
        // The id is copied out now and captured by value, so the later click does not depend on
        // the row.
        const qint64 id = ListPage::rowId(row);
        QObject::connect(b, &QToolButton::clicked, b, [id] { ListPage::openPage(new AciklamalarListele(id)); });
        return b;
    };
    return menu;
}

} // namespace

// --- the group list ---

AciklamaGruplari::AciklamaGruplari(QWidget *parent)
    : ListPage({ .path = Paths::aciklamaGrubuListele,
                   .tableKey = u"AciklamaGruplari"_s,
                   .columns = { grupKolonu(gridColumn(u"Id"_s, u"id"_s), 100), autoColumn(u"Grup Adı"_s, u"siparisGrupAdi"_s),
                       grupKolonu(gridColumn(u"Kayıt Tarihi"_s, u"kayitTarihi"_s, FieldKind::dateTime), 250), secenekSutunu() },
                   .editor = [](qint64 id) { return new AciklamaGrupEkleGuncelle(id); },
                   .showLoading = true },
          parent)
{
    setObjectName(u"AciklamaGruplari"_s);
}

// --- the group editor ---

AciklamaGrupEkleGuncelle::AciklamaGrupEkleGuncelle(qint64 id, QWidget *parent)
    : TanimEditoru(id, grupFormu(), parent)
{
    setObjectName(u"AciklamaGrupEkleGuncelle"_s);
    auto *satir = new QWidget;
    auto *row = new QHBoxLayout(satir);
    row->setContentsMargins(0, 0, 0, 0);
    // The chosen one eases to filled and raised, the other to outlined, over 200 ms.
    m_tekli = new CafeSecimDugmesi(u"Tekli Seçim"_s, CafeSecimDugmesi::Gorunum::dolgulu, 200);
    m_coklu = new CafeSecimDugmesi(u"Çoklu Seçim"_s, CafeSecimDugmesi::Gorunum::dolgulu, 200);
    m_tekli->setIcon(Theme::icon(u"radio_button_checked"_s, Theme::Role::accent, 20));
    m_coklu->setIcon(Theme::icon(u"check_box"_s, Theme::Role::accent, 20));
    m_tekli->setObjectName(u"tekliSecim"_s);
    m_coklu->setObjectName(u"cokluSecim"_s);
    for (QPushButton *b : { m_tekli, m_coklu }) {
        b->setMinimumHeight(44);
        row->addWidget(b, 1);
    }
    // The buttons are not in an exclusive group. Each click goes through setSecimDurumu, which
    // sets both, so clicking the chosen one leaves it chosen.
    connect(m_tekli, &QPushButton::clicked, this, [this] { setSecimDurumu(0); });
    connect(m_coklu, &QPushButton::clicked, this, [this] { setSecimDurumu(1); });
    slot(u"secimTipi"_s)->layout()->addWidget(satir);
    setSecimDurumu(0);
}

// m_secimDurumu is what gets saved; the buttons merely show it. 0 is single, 1 is several, and
// another value would be kept while neither button appears chosen.
void AciklamaGrupEkleGuncelle::setSecimDurumu(int value)
{
    m_secimDurumu = value;
    m_tekli->setSecili(value == 0);
    m_coklu->setSecili(value == 1);
}

// A record without a usable selection type is treated as single choice.
void AciklamaGrupEkleGuncelle::recordLoaded(const Json &record)
{
    setSecimDurumu(json::narrowInt(Api::integer(record, "secimDurumu")).value_or(0));
}

// Adds the selection type and the id of the current user, neither of which is a form field.
void AciklamaGrupEkleGuncelle::extendBody(JsonObject &body) const
{
    body["secimDurumu"] = m_secimDurumu;
    body["personelId"] = Ortak::kullaniciId();
}

QCoro::Task<void> AciklamaGrupEkleGuncelle::submit(Json body)
{
    // A blank name saves nothing and says nothing; the name is sent as typed.
    if (text(u"siparisGrupAdi"_s).trimmed().isEmpty())
        co_return;
    co_await TanimEditoru::submit(std::move(body));
}

// --- the options of a group ---

AciklamalarListele::AciklamalarListele(qint64 grupId, QWidget *parent)
    : ListPage({ .path = Paths::aciklamalarListele,
                   .tableKey = u"Aciklamalar"_s,
                   .columns = { grupKolonu(gridColumn(u"Id"_s, u"id"_s), 80), grupKolonu(gridColumn(u"Grup"_s, u"grupId"_s), 120),
                       autoColumn(u"Açıklama"_s, u"aciklama"_s),
                       grupKolonu(gridColumn(u"Ek Fiyat (KDV Dahil)"_s, u"ekFiyatKdvDahil"_s, FieldKind::money), 180) },
                   .filters = { Filter::fixed(u"id"_s, grupId) },
                   .editor = [grupId](qint64 id) { return new AciklamalarEkleGuncelle(id, grupId); },
                   .showLoading = true,
                   .bar = { .style = ScaffoldBar::Style::surface, .title = {}, .leading = ScaffoldBar::Leading::close } },
          parent)
{
    setObjectName(u"AciklamalarListele"_s);
}

// --- the option editor ---

AciklamalarEkleGuncelle::AciklamalarEkleGuncelle(qint64 id, qint64 grupId, QWidget *parent)
    : TanimEditoru(id, aciklamaFormu(), parent)
    , m_acilanGrupId(grupId)
{
    setObjectName(u"AciklamalarEkleGuncelle"_s);
    m_grupKutusu = new QComboBox;
    m_grupKutusu->setObjectName(u"grupKutusu"_s);
    m_grupKutusu->setPlaceholderText(u"Açıklama Grubu Seç"_s);
    m_grupKutusu->setMinimumHeight(44);
    // activated fires for a choice by the user and not for setCurrentIndex, so showing a group
    // from code does not write back to m_grupId.
    connect(m_grupKutusu, &QComboBox::activated, this, [this](int index) {
        m_grupId = m_grupKutusu->itemData(index).toLongLong();
    });
    slot(u"grup"_s)->layout()->addWidget(m_grupKutusu);
}

void AciklamalarEkleGuncelle::showEvent(QShowEvent *event)
{
    // The groups load first; the option after that call has ended, whatever its outcome.
    PageScaffold::showEvent(event);
    // The title is set just when this page is itself the content of the route, not when it sits
    // inside another page.
    if (Route *route = Navigator::routeOf(this); route && route->content() == this)
        route->setTitle(title());
    // A page can be shown more than once; the flag keeps a later showing from loading again and
    // overwriting what the user has entered.
    if (m_basladi)
        return;
    m_basladi = true;
    gruplariYukle();
}

// Fills the group box, then settles which group is chosen. An existing option is loaded next and
// brings its group through recordLoaded; a new one takes the group it was opened from. If the
// groups fail to load, the box stays as it was and the rest still runs.
QCoro::Task<void> AciklamalarEkleGuncelle::gruplariYukle()
{
    QPointer<AciklamalarEkleGuncelle> self(this);
    const std::optional<JsonArray> rows = co_await Api::rows(Paths::aciklamaGrubuListele, JsonObject { { "aranan", "" } }, { .showLoading = false });
    // The page may be gone after the wait, so this check has to come before any member is used.
    if (!self)
        co_return;
    if (rows) {
        m_gruplar = *rows;
        const QIcon klasor = Theme::icon(u"folder"_s, Theme::Role::accent, 18);
        m_grupKutusu->clear();
        // The ids are stored as variants made from the row id; findData below compares against
        // variants built the same way.
        for (const Json &g : m_gruplar)
            m_grupKutusu->addItem(klasor, Api::text(g, "siparisGrupAdi"), QVariant::fromValue(ListPage::rowId(g)));
        ++m_gruplarYuklendi;
    }
    if (!isNew()) {
        co_await load();
        co_return;
    }
    // The suggested group is accepted if it is positive and really in the list. Otherwise m_grupId
    // stays unset and validate asks for a choice.
    if (m_acilanGrupId > 0 && m_grupKutusu->findData(QVariant::fromValue(m_acilanGrupId)) >= 0)
        m_grupId = m_acilanGrupId;
    grubuGoster();
}

// Shows m_grupId in the box. Both an unset group and an id that is not in the list give index -1,
// which shows the placeholder; in the second case m_grupId keeps its value and is still what gets
// saved.
void AciklamalarEkleGuncelle::grubuGoster()
{
    m_grupKutusu->setCurrentIndex(m_grupId ? m_grupKutusu->findData(QVariant::fromValue(*m_grupId)) : -1);
}

// Relies on the groups having been loaded already, since grubuGoster can select only what the box
// contains.
void AciklamalarEkleGuncelle::recordLoaded(const Json &record)
{
    m_grupId = Api::integer(record, "grupId");
    grubuGoster();
}

// Tests m_grupId and not the box, so an option whose group is missing from the list still passes.
// An empty text means there is no complaint.
QString AciklamalarEkleGuncelle::validate() const
{
    return m_grupId ? QString() : u"Lütfen bir açıklama grubu seçin."_s;
}

// Sends the chosen id, or an explicit null when there is none, so the key is present in both
// cases.
void AciklamalarEkleGuncelle::extendBody(JsonObject &body) const
{
    body["grupId"] = m_grupId ? Json(*m_grupId) : Json(nullptr);
}
