/*
 * Builds the editor for one price of a stock on top of RecordEditor, which gets the plain fields
 * from a form description. Stock, account, dates and price type are not form fields but members,
 * shown on buttons placed in the named slots of the layout. The pickers and recordLoaded change
 * those members and then call goster, which redraws the buttons from them. validate and extendBody
 * read the members together with the field texts, and submit sends the result. A new record can
 * also store its purchase and sale prices in one go, as two saves in a row.
 */
#include "pages/stok/fiyatlar/fiyat.ekle.guncelle.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/nuv.form.field.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.stok.h"
#include "pages/stok/stok.back.h"
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Describes the form for RecordEditor. The slot names used in the layout have to match those the
// constructor passes to slot(), and the field names those read through text(), field() and flag().
// ikinciFiyat is left out of bodyOrder because its value belongs to a second record, which submit
// builds.
RecordForm fiyatFormu()
{
    using K = FieldKind;
    using KB = NuvFormField::KeyboardType;
    // The number of a choice is the value of the doviz field and the text is only its label, so
    // reordering the rows is harmless while renumbering them changes what existing records mean.
    const FieldChoices dovizler = { { 0, u"TRY — Türk Lirası"_s }, { 1, u"USD — Amerikan Doları"_s }, { 2, u"EUR — Euro"_s },
        { 3, u"GBP — İngiliz Sterlini"_s }, { 4, u"CHF — İsviçre Frangı"_s } };
    return {
        .titles = { u"Fiyat Ekle"_s, u"Fiyat Düzenle"_s },
        .paths = { Paths::fiyatGetirId, Paths::fiyatEkleGuncelle, Paths::stokFiyatSil },
        .fields = {
            { u"kod"_s, u"Kod"_s, K::text, { .icon = u"qr_code"_s, .hint = u"Fiyat kodu"_s, .maxLength = 50 } },
            { u"cariOzelKod"_s, u"Cari Özel Kod"_s, K::text, { .icon = u"label"_s, .hint = u"Cari özel kodu"_s } },
            { u"cariYetkiKodu"_s, u"Cari Yetki Kodu"_s, K::text, { .icon = u"vpn_key"_s, .hint = u"Yetki kodu"_s } },
            { u"cariGrupKodu"_s, u"Cari Grup Kodu"_s, K::text, { .icon = u"group_work"_s, .hint = u"Grup kodu"_s } },
            { u"fiyat"_s, u"Fiyat"_s, K::text, { .icon = u"sell"_s, .hint = u"0,00"_s, .required = true, .keyboard = KB::decimal } },
            { u"ikinciFiyat"_s, u"Alış Fiyatı"_s, K::text, { .icon = u"sell"_s, .hint = u"0,00"_s, .required = true, .keyboard = KB::decimal } },
            { u"enDusukFiyat"_s, u"En Düşük Fiyat"_s, K::text, { .icon = u"trending_down"_s, .hint = u"0,00"_s, .keyboard = KB::decimal } },
            { u"fiyatGrubu"_s, u"Fiyat Grubu"_s, K::text, { .icon = u"category"_s, .hint = u"Fiyat grubu"_s } },
            { u"doviz"_s, u"Döviz"_s, K::choice, { .icon = u"currency_exchange"_s, .hint = u"Döviz"_s, .empty = nullptr, .choices = dovizler } },
            { u"kdvDahil"_s, u"KDV"_s, K::flag,
                { .icon = u"percent"_s, .flagAsNumber = true, .activeText = u"KDV Dahil"_s, .passiveText = u"KDV Hariç"_s } },
        },
        .layout = Column {
            Section { u"Genel Bilgiler"_s, "kod" },
            Section { u"Stok"_s, Slot { u"stokKarti"_s } },
            Section { u"Cari Bilgileri"_s, Slot { u"cariKarti"_s }, "cariOzelKod", "cariYetkiKodu", "cariGrupKodu" },
            Section { u"Geçerlilik Tarihleri"_s, Slot { u"tarihler"_s } },
            Section { u"Fiyat Bilgileri"_s, Slot { u"fiyatTipi"_s }, "fiyat", Slot { u"ikili"_s, "ikinciFiyat" }, "enDusukFiyat",
                "fiyatGrubu", "doviz", "kdvDahil" },
        },
        .bodyOrder = { u"id"_s, u"kod"_s, u"stokId"_s, u"varyantId"_s, u"stokBirimId"_s, u"cariId"_s, u"cariOzelKod"_s,
            u"cariYetkiKodu"_s, u"cariGrupKodu"_s, u"baslamaTarihi"_s, u"bitisTarihi"_s, u"fiyatTipi"_s, u"fiyat"_s, u"doviz"_s,
            u"kdvDahil"_s, u"fiyatGrubu"_s, u"enDusukFiyat"_s },
        .bar = ScaffoldBar::Style::accent,
        .leading = ScaffoldBar::Leading::back,
    };
}

// An unset id becomes an explicit JSON null, so the key stays in the body instead of disappearing
// from it.
Json sayiYaDaNull(const std::optional<qint64> &v)
{
    return v ? Json(*v) : Json(nullptr);
}

// The day of a date as the service takes it: the date part of the local ISO text.
Json gunMetni(const std::optional<QDateTime> &t)
{
    // 2024-05-14T10:30:00 is cut at the T and gives 2024-05-14. A date that is not set is sent as
    // null.
    return t ? json::fromQString(t->toString(Qt::ISODate).section(u'T', 0, 0)) : Json(nullptr);
}

// The button is created without a parent; the layout it is added to gives it one, and with that an
// owner.
QPushButton *kartDugmesi(const QString &name)
{
    auto *b = new QPushButton;
    b->setObjectName(name);
    b->setMinimumHeight(48);
    Theme::setButtonStyle(b, Theme::Button::outlined);
    return b;
}

} // namespace

// Sets the defaults first, then fills the slots and calls goster last, since goster touches
// buttons that have to exist by then. A given stock only prefills the name, id and unit;
// recordLoaded overwrites them for a stored record.
FiyatEkleGuncelle::FiyatEkleGuncelle(qint64 id, std::optional<Json> stok, QWidget *parent)
    : RecordEditor(id, fiyatFormu(), parent)
{
    setObjectName(u"FiyatEkleGuncelle"_s);
    const QDateTime now = platform::clock().now();
    // The default period runs from yesterday to the last day of the current year. Opened on 1
    // January 2025, it goes from 31 December 2024 to 31 December 2025.
    m_baslama = now.addSecs(-86400);
    m_bitis = QDateTime(QDate(now.date().year(), 12, 31), QTime(0, 0));
    if (stok) {
        m_stokAdi = Api::text(*stok, "aciklama");
        m_stokId = StokBack::stokIdOf(*stok);
        m_stokBirimId = Api::integer(*stok, "birimId");
    }
    setFlag(u"kdvDahil"_s, false);

    m_stokKarti = kartDugmesi(u"stokKarti"_s);
    connect(m_stokKarti, &QPushButton::clicked, this, [this] { stokSec(); });
    slot(u"stokKarti"_s)->layout()->addWidget(m_stokKarti);

    m_cariKarti = kartDugmesi(u"cariKarti"_s);
    connect(m_cariKarti, &QPushButton::clicked, this, [this] { cariSec(); });
    m_cariTemizle = new QPushButton(u"Cari Seçimini Temizle"_s);
    m_cariTemizle->setObjectName(u"cariTemizle"_s);
    Theme::setButtonStyle(m_cariTemizle, Theme::Button::flat);
    connect(m_cariTemizle, &QPushButton::clicked, this, [this] { cariTemizle(); });
    slot(u"cariKarti"_s)->layout()->addWidget(m_cariKarti);
    slot(u"cariKarti"_s)->layout()->addWidget(m_cariTemizle);

    auto *tarihler = new QWidget;
    auto *row = new QHBoxLayout(tarihler);
    row->setContentsMargins(0, 0, 0, 0);
    m_baslamaKutusu = kartDugmesi(u"baslamaTarihi"_s);
    m_bitisKutusu = kartDugmesi(u"bitisTarihi"_s);
    connect(m_baslamaKutusu, &QPushButton::clicked, this, [this] { tarihSec(true); });
    connect(m_bitisKutusu, &QPushButton::clicked, this, [this] { tarihSec(false); });
    row->addWidget(m_baslamaKutusu, 1);
    row->addWidget(m_bitisKutusu, 1);
    slot(u"tarihler"_s)->layout()->addWidget(tarihler);

    auto *tipler = new QWidget;
    auto *tipSatiri = new QHBoxLayout(tipler);
    tipSatiri->setContentsMargins(0, 0, 0, 0);
    tipSatiri->addWidget(new QLabel(u"Fiyat Tipi"_s));
    m_alis = kartDugmesi(u"alisSegmenti"_s);
    m_satis = kartDugmesi(u"satisSegmenti"_s);
    m_alis->setText(u"Alış"_s);
    m_satis->setText(u"Satış"_s);
    // Checkable buttons flip themselves on a click. The click handler ends in goster, which sets
    // both states from m_fiyatTipi, so clicking the active one again does not leave the pair
    // without a choice.
    for (QPushButton *b : { m_alis, m_satis })
        b->setCheckable(true);
    connect(m_alis, &QPushButton::clicked, this, [this] { setFiyatTipi(1); });
    connect(m_satis, &QPushButton::clicked, this, [this] { setFiyatTipi(2); });
    tipSatiri->addWidget(m_alis, 1);
    tipSatiri->addWidget(m_satis, 1);
    slot(u"fiyatTipi"_s)->layout()->addWidget(tipler);

    // The pair switch is created only for a new record. For a stored one the whole slot is hidden,
    // and the second price field inside it goes with it.
    if (isNew()) {
        m_ikiliAnahtar = new QPushButton(u"Alış ve Satış fiyatını birlikte ekle\nTek seferde her iki fiyat türü de kaydedilir"_s);
        m_ikiliAnahtar->setObjectName(u"ikiliEkleme"_s);
        m_ikiliAnahtar->setCheckable(true);
        Theme::setButtonStyle(m_ikiliAnahtar, Theme::Button::outlined);
        connect(m_ikiliAnahtar, &QPushButton::toggled, this, [this](bool on) { setIkiliEkleme(on); });
        // insertWidget belongs to the box layout and not to QLayout, hence the cast. Index 0 puts
        // the switch above the second price field already in the slot.
        auto *ikili = qobject_cast<QVBoxLayout *>(slot(u"ikili"_s)->layout());
        ikili->insertWidget(0, m_ikiliAnahtar);
    } else {
        slot(u"ikili"_s)->hide();
    }
    goster();
}

// A widget receives a show event every time it is shown again, so m_basladi limits the code
// request to the first one. Without it, reopening the window would replace the code in the field.
void FiyatEkleGuncelle::showEvent(QShowEvent *event)
{
    RecordEditor::showEvent(event);
    if (m_basladi)
        return;
    m_basladi = true;
    if (isNew())
        kodVer();
}

// Copies the members to the buttons and never the other way round, so it can be called after any
// change. An empty stock name counts as no stock chosen and shows the prompt, while the clear
// button follows the account id and not its name.
void FiyatEkleGuncelle::goster()
{
    m_stokKarti->setText(m_stokAdi.isEmpty() ? u"Stok *\nStok seçmek için tıklayın"_s : u"Stok *\n"_s + m_stokAdi + u"  ✓"_s);
    m_stokKarti->setProperty("eksik", m_stokAdi.isEmpty());
    m_cariKarti->setText(m_cariAdi.isEmpty() ? u"Cari\nCari seçmek için tıklayın (isteğe bağlı)"_s : u"Cari\n"_s + m_cariAdi);
    m_cariTemizle->setVisible(m_cariId.has_value());
    auto gun = [](const std::optional<QDateTime> &t) { return t ? t->toString(u"dd.MM.yyyy"_s) : u"Seç"_s; };
    m_baslamaKutusu->setText(u"Başlama Tarihi\n"_s + gun(m_baslama));
    m_bitisKutusu->setText(u"Bitiş Tarihi\n"_s + gun(m_bitis));
    m_alis->setChecked(m_fiyatTipi == 1);
    m_satis->setChecked(m_fiyatTipi == 2);
    // The second price field is labelled after the counterpart type, so the label has to be
    // renewed whenever the price type changes, and the field shows only while the pair switch is
    // on.
    if (NuvFormField *f = field(u"ikinciFiyat"_s)) {
        f->setLabel(digerTipAdi());
        f->setVisible(m_ikili);
    }
}

void FiyatEkleGuncelle::setFiyatTipi(int tip)
{
    // Whatever is not 1 becomes 2, so the two buttons always have exactly one match.
    m_fiyatTipi = tip == 1 ? 1 : 2;
    goster();
}

void FiyatEkleGuncelle::setIkiliEkleme(bool on)
{
    // Pair entry needs a new record, so a request to turn it on for a stored one ends as off.
    m_ikili = on && isNew();
    // setChecked emits toggled, which calls this method again. The comparison skips that when the
    // switch already agrees, as it does after a user's click.
    if (m_ikiliAnahtar && m_ikiliAnahtar->isChecked() != m_ikili)
        m_ikiliAnahtar->setChecked(m_ikili);
    goster();
}

// Asks for a code, passing the text already in the field as a prefix, or no prefix when it is
// empty. The editor may be closed while the answer is pending, so the QPointer is tested before
// the field is touched. Without an answer the field keeps its text.
QCoro::Task<void> FiyatEkleGuncelle::kodVer()
{
    QPointer<FiyatEkleGuncelle> self(this);
    const QString onEk = text(u"kod"_s);
    auto istek = Ortak::fisNoGetir(10, 0, onEk.isEmpty() ? std::nullopt : std::optional<QString>(onEk));
    const std::optional<QString> kod = co_await std::move(istek);
    if (self && kod)
        setText(u"kod"_s, *kod);
}

// Takes over the members that have no form field of their own, plus the numbers and the flag that
// need converting, and redraws at the end.
void FiyatEkleGuncelle::recordLoaded(const Json &r)
{
    m_stokId = Api::integer(r, "stokId");
    m_stokAdi = Api::text(r, "stokAdi");
    m_varyantId = Api::integer(r, "varyantId");
    m_stokBirimId = Api::integer(r, "stokBirimId");
    m_cariId = Api::integer(r, "cariId");
    if (m_cariId && *m_cariId <= 0)
        m_cariId.reset(); // -1: every account
    m_cariAdi = Api::text(r, "cariAdi");
    // A record without a usable type falls back to 2, the sale price.
    m_fiyatTipi = json::narrowInt(Api::integer(r, "fiyatTipi")).value_or(2);
    for (const char *key : { "fiyat", "enDusukFiyat" })
        showNumber(QString::fromLatin1(key), json::member(r, key));
    setFlag(u"kdvDahil"_s, Api::integer(r, "kdvDahil").value_or(0) == 1);
    for (const char *k : { "baslamaTarihi", "bitisTarihi" }) {
        if (!json::member(r, k))
            continue; // an absent key keeps the default
        // Both keys start with b, so the second letter decides: "ba" is the start, "bi" the end. A
        // value that is present but does not parse clears the date, which then shows as not chosen
        // and is sent as null.
        const QDateTime t = QDateTime::fromString(Api::text(r, k), Qt::ISODateWithMs);
        (k[0] == 'b' && k[1] == 'a' ? m_baslama : m_bitis) = t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
    }
    goster();
}

// Cancelling the picker or getting a card without a positive id leaves the current stock, unit and
// variant as they were.
QCoro::Task<void> FiyatEkleGuncelle::stokSec()
{
    QPointer<FiyatEkleGuncelle> self(this);
    const std::optional<TblStokKart> kart = co_await Openers::stokSec();
    if (!self || !kart || kart->stokId.value_or(0) <= 0)
        co_return;
    m_stokId = kart->stokId;
    // A card without a description still needs a name here, because goster takes an empty name for
    // no stock at all.
    m_stokAdi = kart->aciklama.value_or(u"Seçili Stok"_s);
    // The chosen card brings its own unit; a variant of the former card does not apply to it.
    m_stokBirimId = kart->birimId;
    m_varyantId.reset();
    goster();
}

QCoro::Task<void> FiyatEkleGuncelle::cariSec()
{
    QPointer<FiyatEkleGuncelle> self(this);
    const std::optional<Json> cari = co_await Openers::cariSec();
    if (!self || !cari || Api::integer(*cari, "id").value_or(0) <= 0)
        co_return;
    m_cariId = Api::integer(*cari, "id");
    m_cariAdi = u"Seçili Cari"_s;
    // The first of the three keys with a non-empty text gives the name, and the generic one set
    // above remains if none has any.
    for (const char *k : { "cariUnvani", "cariAciklama", "cariAdi" }) {
        if (!Api::text(*cari, k).isEmpty()) {
            m_cariAdi = Api::text(*cari, k);
            break;
        }
    }
    goster();
}

// Without an id extendBody sends cariId as null, which validate accepts, since the account is
// optional.
void FiyatEkleGuncelle::cariTemizle()
{
    m_cariId.reset();
    m_cariAdi.clear();
    goster();
}

QCoro::Task<void> FiyatEkleGuncelle::tarihSec(bool baslama)
{
    QPointer<FiyatEkleGuncelle> self(this);
    // The current date is copied before the dialog opens. If it is not set, the picker starts at
    // today.
    const std::optional<QDateTime> simdiki = baslama ? m_baslama : m_bitis;
    QDateTime ilk = simdiki.value_or(platform::clock().now());
    // The upper bound is exclusive here: 31 December 2099 is kept as the starting day, while 1
    // January 2100 is replaced by today.
    if (ilk.date() < QDate(2000, 1, 1) || ilk.date() >= QDate(2100, 1, 1))
        ilk = platform::clock().now(); // a stored date the picker cannot show
    const std::optional<QDateTime> secilen = co_await NuvDialogs::tarihSec(ilk, QDate(2000, 1, 1), QDate(2100, 1, 1));
    if (!self || !secilen)
        co_return;
    (baslama ? m_baslama : m_bitis) = *secilen;
    goster();
}

std::optional<double> FiyatEkleGuncelle::fiyatOku(const QString &text)
{
    return StokBack::ondalikOku(text);
}

// Returns the message for the first rule broken, or an empty string when the record may be sent.
// The stock comes first, then the price, which must read as a number above zero; the second price
// is checked the same way, but only while pair entry is on.
QString FiyatEkleGuncelle::validate() const
{
    if (m_stokId.value_or(0) == 0)
        return u"Lütfen stok seçiniz."_s;
    const std::optional<double> fiyat = fiyatOku(text(u"fiyat"_s));
    if (!fiyat || *fiyat <= 0)
        return u"Geçerli bir fiyat giriniz."_s;
    if (m_ikili) {
        const std::optional<double> ikinci = fiyatOku(text(u"ikinciFiyat"_s));
        if (!ikinci || *ikinci <= 0)
            return u"Geçerli bir "_s + digerTipAdi() + u" giriniz."_s;
    }
    // An empty lowest price is none; one that does not read is refused rather than sent as none.
    const QString enDusuk = text(u"enDusukFiyat"_s);
    if (!enDusuk.trimmed().isEmpty() && !fiyatOku(enDusuk))
        return field(u"enDusukFiyat"_s)->label() + u": sayı okunamadı."_s;
    return {};
}

// Writes the members and the converted field values into the body. The second price is not written
// here; submit reads it from its field.
void FiyatEkleGuncelle::extendBody(JsonObject &body) const
{
    body["id"] = isNew() ? 0 : loadedId();
    body["stokId"] = sayiYaDaNull(m_stokId);
    body["varyantId"] = sayiYaDaNull(m_varyantId);
    body["stokBirimId"] = sayiYaDaNull(m_stokBirimId);
    body["cariId"] = sayiYaDaNull(m_cariId);
    body["baslamaTarihi"] = gunMetni(m_baslama);
    body["bitisTarihi"] = gunMetni(m_bitis);
    body["fiyatTipi"] = m_fiyatTipi;
    // The fallback of 0.0 is not reached once validate has passed, as it refuses a price that does
    // not read.
    body["fiyat"] = fiyatOku(text(u"fiyat"_s)).value_or(0.0);
    body["kdvDahil"] = flag(u"kdvDahil"_s) ? 1 : 0;
    const std::optional<double> enDusuk = fiyatOku(text(u"enDusukFiyat"_s));
    // An empty lowest price goes out as null and not as 0, so no limit stays distinct from a limit
    // of zero.
    body["enDusukFiyat"] = enDusuk ? Json(*enDusuk) : Json(nullptr);
    for (const char *k : { "kod", "cariOzelKod", "cariYetkiKodu", "cariGrupKodu", "fiyatGrubu" })
        body[k] = json::fromQString(text(QString::fromLatin1(k)));
}

// The record, then (a new record with the pair switch on) its counterpart of the other price type,
// only once the first was accepted.
QCoro::Task<void> FiyatEkleGuncelle::submit(Json body)
{
    QPointer<FiyatEkleGuncelle> self(this);
    auto ilk = Api::save(Paths::fiyatEkleGuncelle, body);
    const Api::Saved kaydedildi = co_await std::move(ilk);
    // If the first save is refused the editor stays open with its contents, and no counterpart is
    // sent.
    if (!self || !kaydedildi.ok)
        co_return;
    if (m_ikili && isNew()) {
        const QString onEk = text(u"kod"_s);
        auto kodIstegi = Ortak::fisNoGetir(10, 0, onEk.isEmpty() ? std::nullopt : std::optional<QString>(onEk));
        const std::optional<QString> kod = co_await std::move(kodIstegi);
        if (!self)
            co_return;
        // The counterpart starts as a copy of the accepted body, so stock, account, dates and
        // currency match. Only the id, code, type and price are replaced: a sale price of type 2
        // gets a purchase record of type 1 with the second price.
        JsonObject ikinci = body.as_object();
        ikinci["id"] = 0;
        // The first code serves as the prefix for the new one and is reused as it is when no code
        // comes back.
        ikinci["kod"] = json::fromQString(kod.value_or(onEk));
        ikinci["fiyatTipi"] = m_fiyatTipi == 1 ? 2 : 1;
        ikinci["fiyat"] = fiyatOku(text(u"ikinciFiyat"_s)).value_or(0.0);
        const QString ad = digerTipAdi();
        auto istek = Api::save(Paths::fiyatEkleGuncelle, Json(std::move(ikinci)));
        const Api::Saved sonuc = co_await std::move(istek);
        if (!self)
            co_return;
        if (sonuc.answer.is_null())
            NuvDialogs::showSnackBar(u"Uyarı"_s, ad + u" eklenemedi, lütfen kontrol edin."_s, NuvDialogs::orange);
    }
    // Closes even after the warning above. The first record is already stored by then, and
    // submitting again from an open editor would send it once more with id 0.
    closeEditor(true);
}

// The callback only notes that the deletion happened. The flag lives in the coroutine frame, so
// the reference stays valid during the wait, and the editor closes afterwards only if it still
// exists and the flag was set.
QCoro::Task<void> FiyatEkleGuncelle::deleteFlow()
{
    QPointer<FiyatEkleGuncelle> self(this);
    bool silindi = false;
    co_await Ortak::satirSil(Api::idBody(id()), self.data(), Paths::stokFiyatSil, [&silindi] { silindi = true; });
    if (self && silindi)
        closeEditor();
}
