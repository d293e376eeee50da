/*
 * Edits one cheque or note on top of RecordEditor: cekFormu describes the plain fields and leaves
 * named slots, which the constructor fills with a kind badge, date cards, an account card and an
 * endorsement card. What the cards stand for is held in members, not in form fields; the pickers
 * and recordLoaded change those members and then call yenile, which redraws the widgets from them.
 * validate reads both sources, and extendBody merges them into the object to be saved. Endorsement
 * is offered only for a new paper whose kind is neither 1 nor 2, and it fills the form from a
 * picked paper.
 */
#include "pages/kasa/cek.senet.ekle.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/page/list.page.h"
#include "library/models/tbl.cari.kart.h"
#include "library/services/api.h"
#include "library/services/paths.kasa.h"
#include "pages/kasa/cek.senet.hareketleri.h"
#include "pages/kasa/fis.turleri.h"
#include "pages/kasa/kasa.hareket.ekle.h"
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// The field keys serve three times: as names in the loaded record, in the calls to text() and
// setText() below, and in the saved body. The slot names must match those the constructor and
// yenile ask for.
RecordForm cekFormu()
{
    using K = FieldKind;
    using KT = NuvFormField::KeyboardType;
    // The choices come from the same status table the list page uses for its badges and its
    // filter.
    FieldChoices durumlar;
    for (const auto &d : cekSenetDurumlari())
        durumlar.append({ d.first, d.second });
    // Shorthand for an optional free-text field; fields with a keyboard, a default or a required
    // mark are spelled out in full.
    auto metin = [](const char *key, const QString &label, const QString &hint, const QString &icon) {
        return FieldSpec { QString::fromLatin1(key), label, K::text, { .icon = icon, .hint = hint } };
    };
    // The endorsement slots are nested: "ciroBolumu" holds the whole section with its switch,
    // while "ciroSecimi" inside it holds only the picker card. yenile can thus hide everything, or
    // keep the switch and hide just the card.
    return {
        .paths = { Paths::cekSenetGetirId, Paths::cekSenetEkle },
        .fields = {
            metin("cekSenetPortfoyNo", u"Portföy No"_s, u"Portföy numarası"_s, u"folder"_s),
            metin("cekSenetBordroNo", u"Bordro No"_s, u"Bordro numarası"_s, u"list_alt"_s),
            metin("cekSenetSeriNo", u"Seri No"_s, u"Seri numarası"_s, u"confirmation_number"_s),
            { u"cekSenetSonDurum"_s, u"Son Durum"_s, K::choice, { .icon = u"flag"_s, .empty = Json(1), .choices = durumlar } },
            { u"ciro"_s, u"Ciro"_s, K::flag, { .icon = u"swap_horiz"_s, .activeText = u"Açık"_s, .passiveText = u"Kapalı"_s } },
            // Read after the "," step; an empty text is refused, as is one that is no number.
            { u"cekSenetTutar"_s, u"Tutar"_s, K::text, { .icon = u"payments"_s, .hint = u"0,00"_s, .required = true, .keyboard = KT::decimal } },
            metin("cekSenetBankaAdi", u"Banka Adı"_s, u"Banka adı"_s, u"account_balance"_s),
            metin("cekSenetSube", u"Şube"_s, u"Şube adı"_s, u"store"_s),
            metin("cekSenetIban", u"IBAN"_s, u"TR00 0000 0000 0000 0000 0000 00"_s, u"credit_card"_s),
            metin("cekSenetHesapNo", u"Hesap No"_s, u"Hesap numarası"_s, u"numbers"_s),
            metin("cekSenetOdemeYeri", u"Ödeme Yeri"_s, u"Ödeme yeri"_s, u"place"_s),
            metin("cekSenetAsilBorclu", u"Asıl Borçlu"_s, u"Asıl borçlu adı"_s, u"person"_s),
            { u"cekSenetTcVergiNo"_s, u"TC / Vergi No"_s, K::text, { .icon = u"badge"_s, .hint = u"TC kimlik veya vergi numarası"_s, .keyboard = KT::number } },
            metin("cekSenetKefil", u"Kefil"_s, u"Kefil adı"_s, u"person_outline"_s),
            metin("cekSenetOzelKod", u"Özel Kod"_s, u"Özel kod"_s, u"label"_s),
            metin("cekSenetYetkiKod", u"Yetki Kodu"_s, u"Yetki kodu"_s, u"admin_panel_settings"_s),
        },
        .layout = Column { Slot { u"rozet"_s },
            Section { u"Genel Bilgiler"_s, Slot { u"tarihler"_s }, "cekSenetPortfoyNo", "cekSenetBordroNo", "cekSenetSeriNo" },
            Section { u"Son Durum"_s, "cekSenetSonDurum" }, Slot { u"ciroBolumu"_s, Section { u"Ciro"_s, "ciro", Slot { u"ciroSecimi"_s } } },
            Section { u"Cari"_s, Slot { u"cari"_s } }, Section { u"Tutar"_s, "cekSenetTutar", Slot { u"ciroNotu"_s } },
            Section { u"Banka Bilgileri"_s, "cekSenetBankaAdi", "cekSenetSube", "cekSenetIban", "cekSenetHesapNo", "cekSenetOdemeYeri" },
            Section { u"Borçlu & Kefil"_s, "cekSenetAsilBorclu", "cekSenetTcVergiNo", "cekSenetKefil" },
            Section { u"Diğer Bilgiler"_s, "cekSenetOzelKod", "cekSenetYetkiKod" } },
        .bar = ScaffoldBar::Style::accent,
        .alertChecks = true,
    };
}

// A date as the service sends it; nothing when it does not read.
std::optional<QDateTime> tarihOku(const Json &kayit, const char *key)
{
    const QString t = Api::text(kayit, key);
    // Text that does not parse, an empty one included, gives an invalid QDateTime, so it ends as
    // nullopt and not as some default day.
    const QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt;
}

Json tarihMetni(const std::optional<QDateTime> &d)
{
    // An unset date goes out as an explicit JSON null, not as an empty text.
    return d ? Json(json::fromQString(Ortak::isoText(*d))) : Json(nullptr);
}

} // namespace

// The entry date starts at the current time, so a new paper has one from the outset, while
// maturity and issue stay unset. The title, the badge and the visible sections are left to yenile
// at the end, which needs the widgets to exist by then.
CekSenetEkle::CekSenetEkle(qint64 id, int cekSenetTipi, QWidget *parent)
    : RecordEditor(id, cekFormu(), parent)
    , m_tip(cekSenetTipi)
    , m_kayit(platform::clock().now())
{
    setObjectName(u"CekSenetEkle"_s);
    m_rozet = new QWidget;
    m_rozet->setObjectName(u"tipRozeti"_s);
    auto *rozet = new QHBoxLayout(m_rozet);
    rozet->setContentsMargins(12, 8, 12, 8);
    rozet->setSpacing(8);
    m_rozetIkonu = new QLabel(m_rozet);
    m_rozetMetni = new QLabel(m_rozet);
    Theme::setType(m_rozetMetni, Theme::Type::bodyStrong);
    rozet->addWidget(m_rozetIkonu);
    rozet->addWidget(m_rozetMetni, 1);
    slot(u"rozet"_s)->layout()->addWidget(m_rozet);

    // The index is the contract for the date cards: 0 entry, 1 maturity, 2 issue. tarihSec and the
    // array in yenile use the same order.
    const QString basliklar[3] = { u"Kayıt Tarihi"_s, u"Vade Tarihi"_s, u"Basım Tarihi"_s };
    const QString ipuclari[3] = { QString(), u"Vade tarihi seçin"_s, u"Basım tarihi seçin"_s };
    const QString adlar[3] = { u"kayitTarihiKarti"_s, u"vadeTarihiKarti"_s, u"basimTarihiKarti"_s };
    for (int i = 0; i < 3; ++i) {
        m_tarihKartlari[i] = new SecimKarti(basliklar[i], ipuclari[i], u"calendar_today"_s);
        m_tarihKartlari[i]->setObjectName(adlar[i]);
        m_tarihKartlari[i]->setZorunlu(i == 0);
        connect(m_tarihKartlari[i], &QAbstractButton::clicked, this, [this, i] { tarihSec(i); });
        slot(u"tarihler"_s)->layout()->addWidget(m_tarihKartlari[i]);
    }

    // These texts are fixed from the kind given to the constructor. recordLoaded may change the
    // kind later, but only for an edit, where the endorsement section is hidden.
    m_ciroKarti = new SecimKarti(u"Ciro Edilen "_s + (m_tip == 3 ? u"Çek"_s : u"Senet"_s), u"Seçmek için tıklayın"_s,
        u"receipt_long"_s);
    m_ciroKarti->setObjectName(u"ciroKarti"_s);
    connect(m_ciroKarti, &QAbstractButton::clicked, this, [this] { ciroCekSec(); });
    slot(u"ciroSecimi"_s)->layout()->addWidget(m_ciroKarti);
    m_ciroNotu = new QLabel(u"Ciro edilen "_s + (m_tip == 3 ? u"çekin"_s : u"senedin"_s)
        + u" tutarı otomatik geldi, değiştirilemez."_s);
    m_ciroNotu->setObjectName(u"ciroNotu"_s);
    Theme::setType(m_ciroNotu, Theme::Type::caption);
    Theme::setTextRole(m_ciroNotu, Theme::Role::muted);
    slot(u"ciroNotu"_s)->layout()->addWidget(m_ciroNotu);

    m_cariKarti = new SecimKarti(u"Cari"_s, u"Cari seçmek için tıklayın"_s, u"person"_s);
    m_cariKarti->setObjectName(u"cariKarti"_s);
    connect(m_cariKarti, &QAbstractButton::clicked, this, [this] { cariSec(); });
    slot(u"cari"_s)->layout()->addWidget(m_cariKarti);

    // Only the switch matters here. ciroDegisti writes the amount field, and a change reported for
    // that key is ignored, so it does not call itself again.
    connect(this, &RecordEditor::fieldChanged, this, [this](const QString &key) {
        if (key == u"ciro"_s)
            ciroDegisti();
    });
    yenile();
}

CekSenetEkle::~CekSenetEkle() = default;

QString CekSenetEkle::tipAdi(int tip)
{
    return fisTurAdi(cekSenetTipleri(), tip).value_or(u"Çek/Senet"_s);
}

bool CekSenetEkle::ciroAktif() const
{
    // The switch counts only while the section is offered, so for an edit, or for kinds 1 and 2,
    // the answer is false whatever the flag holds.
    return ciroSunulur() && flag(u"ciro"_s);
}

bool CekSenetEkle::ciroSunulur() const
{
    // With kind 3, a new paper gives true and an edit gives false; with kind 1 both give false. A
    // kind outside 1 to 4 is treated like an exit paper.
    return isNew() && m_tip != 1 && m_tip != 2;
}

// Pushes the whole state into the widgets and changes no member, so it can be called at any time
// after construction. Code that alters a date, the account, the kind or the endorsement has to
// call it, or the cards show old values.
void CekSenetEkle::yenile()
{
    setTitle(tipAdi(m_tip) + (isNew() ? QString() : u" Düzenle"_s));
    // Kinds 1 and 2 count as incoming and get green with a downward arrow; other kinds get red
    // with an upward one.
    const bool giris = m_tip == 1 || m_tip == 2;
    const Theme::Role renk = giris ? Theme::Role::green : Theme::Role::red;
    Theme::setTint(m_rozet, renk, 0.10, 0.30);
    m_rozetIkonu->setPixmap(Theme::icon(giris ? u"arrow_downward"_s : u"arrow_upward"_s, renk, 20).pixmap(20, 20));
    m_rozetMetni->setText(tipAdi(m_tip));
    Theme::setTextRole(m_rozetMetni, renk);
    const std::optional<QDateTime> tarihler[3] = { m_kayit, m_vade, m_basim };
    for (int i = 0; i < 3; ++i)
        m_tarihKartlari[i]->setSecili(tarihler[i] ? tarihler[i]->toString(u"dd.MM.yyyy"_s) : QString());
    m_cariKarti->setSecili(m_cariUnvani);
    slot(u"ciroBolumu"_s)->setVisible(ciroSunulur());
    const bool ciro = ciroAktif();
    slot(u"ciroSecimi"_s)->setVisible(ciro);
    slot(u"ciroNotu"_s)->setVisible(ciro);
    m_ciroKarti->setSecili(m_ciroEtiketi);
    // While endorsement is on, the amount belongs to the picked paper and cannot be typed.
    field(u"cekSenetTutar"_s)->setEnabled(!ciro);
}

void CekSenetEkle::ciroDegisti()
{
    // Switching on clears nothing: an amount typed earlier stays in the now locked field until a
    // paper is picked. Switching off empties it, since the field opens for typing again.
    if (!ciroAktif()) {
        // Off: the link and the amount go; the other copied values stay.
        m_ciroId.reset();
        m_ciroEtiketi.clear();
        setText(u"cekSenetTutar"_s, QString());
    }
    yenile();
}

QCoro::Task<void> CekSenetEkle::cariGetir(qint64 id)
{
    QPointer<CekSenetEkle> self(this);
    // The temporary Ortak lives to the end of the full expression, so it outlasts the await.
    const auto cari = co_await Ortak().cariGetirId(id);
    if (!self)
        co_return;
    // If no account is found only the name becomes empty; m_cariId is kept and the record can
    // still be saved.
    m_cariUnvani = cari ? cari->cariUnvani.value_or(QString()) : QString();
    yenile();
}

void CekSenetEkle::recordLoaded(const Json &kayit)
{
    // The kind in the record replaces the one given to the constructor, with 1 when it yields no
    // int.
    m_tip = json::narrowInt(Api::integer(kayit, "cekSenetTipi")).value_or(1);
    m_cariId = Api::integer(kayit, "cekSenetCariId");
    m_cariUnvani.clear();
    // A record without a status shows 1, the same default as in the form description.
    if (!Api::integer(kayit, "cekSenetSonDurum"))
        setValue(u"cekSenetSonDurum"_s, 1);
    // These two have no field on the form. They are kept only so that extendBody can send them
    // back; otherwise an edit would overwrite them with 0.
    m_satisElemani = Api::integer(kayit, "cekSenetSatisElemani").value_or(0);
    m_ciro = Api::integer(kayit, "cekSenetCiro").value_or(0);
    // A missing or null entry date leaves m_kayit as it was; one that is present but unreadable
    // becomes the current time.
    if (const Json *k = json::member(kayit, "cekSenetKayitTarihi"); k && !k->is_null())
        m_kayit = tarihOku(kayit, "cekSenetKayitTarihi").value_or(platform::clock().now());
    m_vade = tarihOku(kayit, "cekSenetVadeTarihi");
    m_basim = tarihOku(kayit, "cekSenetBasimTarihi");
    showNumber(u"cekSenetTutar"_s, json::member(kayit, "cekSenetTutar"));
    yenile();
    // Not awaited: the form appears at once with an empty account name, and cariGetir redraws the
    // card when the name arrives. A missing or zero id needs no lookup.
    if (m_cariId && *m_cariId > 0)
        cariGetir(*m_cariId);
}

QCoro::Task<void> CekSenetEkle::cariSec()
{
    QPointer<CekSenetEkle> self(this);
    auto secim = cariKartiSec();
    const std::optional<std::pair<qint64, QString>> cari = co_await std::move(secim);
    // A cancelled pick leaves the earlier account in place.
    if (!self || !cari)
        co_return;
    m_cariId = cari->first;
    m_cariUnvani = cari->second;
    yenile();
}

QCoro::Task<void> CekSenetEkle::ciroCekSec()
{
    QPointer<CekSenetEkle> self(this);
    // Only received papers of the same sort that are still in the portfolio.
    auto task = ListPage::pickOne(new CekSenetHareketleri(2, m_tip == 3 ? 1 : 2, 1));
    // The picker was opened with the incoming kind that matches this paper: 1 for an outgoing 3,
    // otherwise 2. Its last argument fixes the status to 1.
    const std::optional<Json> row = co_await std::move(task);
    if (!self || !row)
        co_return;
    m_ciroId = ListPage::rowId(*row);
    const Json *tutar = json::member(*row, "cekSenetTutar");
    // An amount that is missing or not a JSON number counts as 0.
    const double t = tutar && tutar->is_number() ? tutar->to_number<double>() : 0.0;
    m_ciroEtiketi = Api::text(*row, "cariUnvani") + u" • "_s + Ortak::formatMoney(t) + u" ₺"_s;
    // The label above gets the money format with a currency sign, while the field gets the input
    // format, because tutarOku reads it back on saving.
    setText(u"cekSenetTutar"_s, Ortak::formatInput(t));
    // Overwrites what was typed in these fields. The portfolio number, the two codes and the
    // account are not copied, so the account still has to be chosen for the new paper.
    for (const char *key : { "cekSenetBordroNo", "cekSenetBankaAdi", "cekSenetSube", "cekSenetIban", "cekSenetHesapNo",
             "cekSenetOdemeYeri", "cekSenetSeriNo", "cekSenetAsilBorclu", "cekSenetTcVergiNo", "cekSenetKefil" })
        setText(QString::fromLatin1(key), Api::text(*row, key));
    m_vade = tarihOku(*row, "cekSenetVadeTarihi");
    m_basim = tarihOku(*row, "cekSenetBasimTarihi");
    yenile();
}

QCoro::Task<void> CekSenetEkle::tarihSec(int hangi)
{
    QPointer<CekSenetEkle> self(this);
    const QDateTime simdi = platform::clock().now();
    // The parentheses apply value_or to the optional dates only; m_kayit always holds a value. An
    // unset maturity or issue date opens the calendar at the current day.
    const QDateTime baslangic = hangi == 0 ? m_kayit : (hangi == 1 ? m_vade : m_basim).value_or(simdi);
    const auto gun = co_await NuvDialogs::tarihSec(baslangic, QDate(2000, 1, 1), QDate(2100, 1, 1));
    if (!self || !gun)
        co_return;
    // Only the day is kept: an entry time of 14:35 becomes 00:00 once a date is picked, even if
    // the day is the same.
    const QDateTime secilen(gun->date(), QTime(0, 0));
    if (hangi == 0)
        m_kayit = secilen;
    else if (hangi == 1)
        m_vade = secilen;
    else
        m_basim = secilen;
    yenile();
}

QString CekSenetEkle::validate() const
{
    // The checks run in order and the first failure is the one reported. An id of 0 counts as no
    // account, because extendBody sends 0 when none is set.
    if (!m_cariId || *m_cariId == 0)
        return u"Cari seçmeden kayıt yapamazsınız."_s;
    const QString tutar = text(u"cekSenetTutar"_s);
    if (tutar.isEmpty())
        return u"Tutar alanı zorunludur."_s;
    if (ciroAktif() && (!m_ciroId || *m_ciroId == 0))
        return u"Ciro edilen çek/senedi seçmelisiniz."_s;
    // An amount that does not read is refused rather than saved as 0.
    if (!KasaHareketEkle::tutarOku(tutar))
        return u"Geçerli bir tutar giriniz."_s;
    return {};
}

void CekSenetEkle::extendBody(JsonObject &body) const
{
    // Built from scratch and moved over the object passed in, so nothing already in that object is
    // kept. A field added to cekFormu is not saved until its key is written here too.
    JsonObject b;
    b["id"] = bodyId() > 0 ? bodyId() : 0;
    // The endorsement switch is not sent itself; it shows only as this link, which is null when
    // the switch is off.
    b["ilgiliCekSenetId"] = ciroAktif() && m_ciroId ? Json(*m_ciroId) : Json(nullptr);
    b["cekSenetTipi"] = m_tip;
    b["cekSenetCariId"] = m_cariId.value_or(0);
    b["cekSenetSonDurum"] = json::intOf(value(u"cekSenetSonDurum"_s)).value_or(1);
    b["cekSenetSatisElemani"] = m_satisElemani;
    for (const char *key : { "cekSenetPortfoyNo", "cekSenetBordroNo", "cekSenetSeriNo" })
        b[key] = json::fromQString(text(QString::fromLatin1(key)));
    // validate refuses an amount that does not read, so the 0.0 applies only to a body built
    // without that check.
    b["cekSenetTutar"] = KasaHareketEkle::tutarOku(text(u"cekSenetTutar"_s)).value_or(0.0);
    for (const char *key : { "cekSenetBankaAdi", "cekSenetSube", "cekSenetIban", "cekSenetHesapNo", "cekSenetKefil",
             "cekSenetAsilBorclu", "cekSenetTcVergiNo", "cekSenetOdemeYeri", "cekSenetOzelKod", "cekSenetYetkiKod" })
        b[key] = json::fromQString(text(QString::fromLatin1(key)));
    // The value carried over from the loaded record, not the id of the picked paper, which is
    // m_ciroId above.
    b["cekSenetCiro"] = m_ciro;
    b["cekSenetKayitTarihi"] = json::fromQString(Ortak::isoText(m_kayit));
    b["cekSenetVadeTarihi"] = tarihMetni(m_vade);
    b["cekSenetBasimTarihi"] = tarihMetni(m_basim);
    body = std::move(b);
}
