/*
 * Shows the printers in a grid with a delete button per row, and edits one printer through a
 * declarative form plus two hand-built parts, the branch card and the pair of kind buttons. Those
 * two parts keep their values in m_depoId and m_yaziciTuru: recordLoaded fills them from the
 * record, validate checks the branch, and extendBody writes both into the request. The branch name
 * is looked up in a list that loads separately from the record, so adiCoz runs after either one
 * arrives.
 */
#include "pages/moduller/cafe.restorant/tanimlar/yazici.listele.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/page/field.spec.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.cafe.h"
#include "library/services/paths.tanimlar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

NwCell yaziciKolonu(NwCell c, double width)
{
    c.fixedWidth = width;
    return c;
}

// A missing kind becomes -1 and so takes the same "-" as a number other than 0 and 1.
QString turAdi(const Json &row)
{
    switch (Api::integer(row, "yaziciTuru").value_or(-1)) {
    case 0:
        return u"Mutfak Yazıcısı"_s;
    case 1:
        return u"Hesap Yazıcısı"_s;
    default:
        return u"-"_s;
    }
}

// The Slot names must match the ones the editor's constructor fills. bodyOrder also lists
// yaziciTuru and depoId, which are no form fields but are added by extendBody.
RecordForm yaziciFormu()
{
    return {
        .titles = { u"Yazıcı Ekle"_s, u"Yazıcı Düzenle"_s },
        .paths = { Paths::yaziciGetirId, Paths::yaziciEkleGuncelle, {} },
        .fields = {
            { u"yaziciAdi"_s, u"Yazıcı Adı"_s, FieldKind::text, { .icon = u"print"_s, .required = true, .maxLength = 200 } },
            { u"yaziciIp"_s, u"Yazıcı IP"_s, FieldKind::text, { .icon = u"lan"_s, .maxLength = 50 } },
            { u"bolum"_s, u"Bölüm"_s, FieldKind::text, { .icon = u"room_service"_s, .maxLength = 100 } },
        },
        .layout = Column { Section { u"Yazıcı Bilgileri"_s, Slot { u"subeKarti"_s }, "yaziciAdi", "yaziciIp", "bolum" },
            Section { u"Seçim Tipi"_s, Slot { u"yaziciTuru"_s } } },
        .bodyOrder = { u"id"_s, u"yaziciAdi"_s, u"yaziciIp"_s, u"bolum"_s, u"yaziciTuru"_s, u"depoId"_s },
        .failureText = u"Kaydedilemedi."_s,
    };
}

} // namespace

// --- the list ---

namespace {

QList<NwCell> yaziciSutunlari(YaziciListele *self)
{
    // The kind column is not a member of the row: its cell reads "yaziciTuru".
    NwCell tur = yaziciKolonu(gridColumn(u"Yazıcı Türü"_s, u"yaziciTuru1"_s), 150);
    tur.cellBuilder = [](const Json &row) -> QWidget * {
        auto *l = new QLabel(turAdi(row));
        l->setObjectName(u"yaziciTuru"_s);
        return l;
    };
    NwCell sil = yaziciKolonu(gridColumn(u"Sil"_s, u"sil"_s), 70);
    sil.cellBuilder = [self](const Json &row) -> QWidget * {
        auto *b = new QToolButton;
        b->setObjectName(u"silButonu"_s);
        b->setToolTip(u"Sil"_s);
        b->setAutoRaise(true);
        b->setIcon(Theme::icon(u"delete"_s, Theme::Role::red, 20));
        // The id is copied out now, because the click comes later and the row is only a reference
        // passed to the builder.
        const qint64 id = ListPage::rowId(row);
        // With self as the context object, Qt drops the connection when the page is destroyed.
        QObject::connect(b, &QToolButton::clicked, self, [self, id] { self->sil(id); });
        return b;
    };
    return { yaziciKolonu(gridColumn(u"Id"_s, u"id"_s), 80), autoColumn(u"Yazıcı Adı"_s, u"yaziciAdi"_s),
        yaziciKolonu(gridColumn(u"IP Adresi"_s, u"yaziciIp"_s), 180), autoColumn(u"Bölüm"_s, u"bolum"_s), tur, sil };
}

} // namespace

// The this pointer is passed on before ListPage is constructed, so yaziciSutunlari may only store
// it in its lambdas and must not call anything through it.
YaziciListele::YaziciListele(QWidget *parent)
    : ListPage({ .path = Paths::yaziciListele,
                   .tableKey = u"YaziciListele"_s,
                   .columns = yaziciSutunlari(this),
                   .editor = [](qint64 id) { return new YaziciEkleGuncelle(id); },
                   .showLoading = true },
          parent)
{
    setObjectName(u"YaziciListele"_s);
}

QCoro::Task<void> YaziciListele::sil(qint64 id)
{
    QPointer<YaziciListele> self(this);
    // The page can close while the question is open, so self is tested after the answer and before
    // anything is sent.
    if (!co_await NuvDialogs::showAlert(u"Yazıcı Sil"_s, u"Bu yazıcıyı silmek istediğinize emin misiniz?"_s, true) || !self)
        co_return;
    co_await Api::call(Paths::yaziciSil, Api::idBody(id));
    // The list is loaded again whatever the call answered, so the grid shows what the service
    // holds.
    if (self)
        co_await reload();
}

// --- the editor ---

YaziciEkleGuncelle::YaziciEkleGuncelle(qint64 id, QWidget *parent)
    : TanimEditoru(id, yaziciFormu(), parent)
{
    setObjectName(u"YaziciEkleGuncelle"_s);
    m_subeKarti = new QPushButton;
    m_subeKarti->setObjectName(u"subeKarti"_s);
    m_subeKarti->setMinimumHeight(52);
    m_subeKarti->setIcon(Theme::icon(u"store"_s, Theme::Role::accent, 20));
    Theme::setButtonStyle(m_subeKarti, Theme::Button::outlined);
    connect(m_subeKarti, &QPushButton::clicked, this, [this] { depoSec(); });
    m_subeTemizle = new QToolButton;
    m_subeTemizle->setObjectName(u"subeTemizle"_s);
    m_subeTemizle->setAutoRaise(true);
    m_subeTemizle->setIcon(Theme::icon(u"close"_s, Theme::Role::red, 18));
    // Id and name are cleared together, since karti takes the text from the name and the
    // visibility of this button from the id.
    connect(m_subeTemizle, &QToolButton::clicked, this, [this] {
        m_depoId.reset();
        m_depoAdi.clear();
        karti();
    });
    auto *kart = new QWidget;
    auto *row = new QHBoxLayout(kart);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_subeKarti, 1);
    row->addWidget(m_subeTemizle);
    slot(u"subeKarti"_s)->layout()->addWidget(kart);

    auto *turler = new QWidget;
    auto *turSatiri = new QHBoxLayout(turler);
    turSatiri->setContentsMargins(0, 0, 0, 0);
    m_mutfak = new QPushButton(Theme::icon(u"restaurant"_s, Theme::Role::accent, 20), u"Mutfak Yazıcısı"_s);
    m_hesap = new QPushButton(Theme::icon(u"receipt_long"_s, Theme::Role::accent, 20), u"Hesap Yazıcısı"_s);
    m_mutfak->setObjectName(u"mutfakYazicisi"_s);
    m_hesap->setObjectName(u"hesapYazicisi"_s);
    for (QPushButton *b : { m_mutfak, m_hesap }) {
        b->setCheckable(true);
        b->setMinimumHeight(44);
        turSatiri->addWidget(b, 1);
    }
    // Qt has already flipped the check state of a checkable button when clicked arrives.
    // setYaziciTuru sets both states anew, so a second click on the chosen kind does not leave
    // neither chosen.
    connect(m_mutfak, &QPushButton::clicked, this, [this] { setYaziciTuru(0); });
    connect(m_hesap, &QPushButton::clicked, this, [this] { setYaziciTuru(1); });
    slot(u"yaziciTuru"_s)->layout()->addWidget(turler);
    setYaziciTuru(0);
    karti();
    // Started last: its answer ends in karti, which needs the branch card and its clear button.
    depoListele();
}

// Keeps the value and makes the two buttons follow it. A number other than 0 or 1 leaves both
// unchecked but is still kept and sent by extendBody.
void YaziciEkleGuncelle::setYaziciTuru(int value)
{
    m_yaziciTuru = value;
    m_mutfak->setChecked(value == 0);
    m_hesap->setChecked(value == 1);
    Theme::setButtonStyle(m_mutfak, value == 0 ? Theme::Button::filled : Theme::Button::outlined);
    Theme::setButtonStyle(m_hesap, value == 1 ? Theme::Button::filled : Theme::Button::outlined);
}

// The text goes by the name and the clear button by the id. A loaded record whose branch list has
// not arrived yet therefore shows the prompt with the clear button beside it.
void YaziciEkleGuncelle::karti()
{
    m_subeKarti->setText(m_depoAdi.isEmpty() ? u"Şube Seçiniz *"_s : u"Şube\n"_s + m_depoAdi);
    m_subeTemizle->setVisible(bool(m_depoId));
}

QCoro::Task<void> YaziciEkleGuncelle::depoListele()
{
    QPointer<YaziciEkleGuncelle> self(this);
    const std::optional<JsonArray> rows = co_await Api::rows(Paths::depoListesi, JsonObject { { "aranan", "" } }, { .showLoading = false });
    if (!self)
        co_return;
    // A call without rows leaves an empty list and still counts as loaded; names then stay
    // unresolved.
    m_depolar = rows.value_or(JsonArray {});
    m_depolarYuklendi = true;
    adiCoz();
}

// If the record with depoId 4 comes first, the list is still empty and nothing is found; when the
// list brings id 4, the second call sets the name. A failed lookup leaves m_depoAdi as it was, so
// a name given by the picker is not wiped.
void YaziciEkleGuncelle::adiCoz()
{
    // Both loads end here, so the name is found whichever answers last.
    if (std::optional<QString> ad = subeAdiBul(m_depolar, m_depoId))
        m_depoAdi = std::move(*ad);
    karti();
}

void YaziciEkleGuncelle::recordLoaded(const Json &record)
{
    // A record without a kind opens as 0, the same kind a new printer starts with.
    setYaziciTuru(json::narrowInt(Api::integer(record, "yaziciTuru")).value_or(0));
    m_depoId = Api::integer(record, "depoId");
    adiCoz();
}

// The picked row carries its own name, so this works before the branch list has loaded.
void YaziciEkleGuncelle::depoSecildi(const Json &depo)
{
    m_depoId = Api::integer(depo, "id");
    m_depoAdi = Api::text(depo, "depoAdi");
    karti();
}

QCoro::Task<void> YaziciEkleGuncelle::depoSec()
{
    QPointer<YaziciEkleGuncelle> self(this);
    const std::optional<Json> depo = co_await Openers::depoSec();
    if (self && depo && depo->is_object())
        depoSecildi(*depo);
}

// The first rule that fails gives the message, and an empty string means both hold. A name made
// only of spaces counts as missing.
QString YaziciEkleGuncelle::validate() const
{
    if (text(u"yaziciAdi"_s).trimmed().isEmpty())
        return u"Yazıcı adı zorunludur!"_s;
    if (!m_depoId)
        return u"Şube seçimi zorunludur!"_s;
    return {};
}

// Adds the two values that have no form field; an absent branch is written as null rather than
// left out.
void YaziciEkleGuncelle::extendBody(JsonObject &body) const
{
    body["yaziciTuru"] = m_yaziciTuru;
    body["depoId"] = m_depoId ? Json(*m_depoId) : Json(nullptr);
}
