/*
 * Edits a service record, either new or stored. The constructor builds the form, sets defaults for
 * a new record and starts veriYukle(), which fetches the service types and, for a stored record,
 * its full data. Texts live in fields kept in m_alanlar under a key, while dates, choices and
 * picked ids live in members; kayit() gathers both into one ServisModel that kaydet() sends. A
 * stored record cannot be saved before its load has answered, because values the form does not
 * edit are copied from the loaded record.
 */
#include "pages/moduller/servis/servis.kayitlari/servis.form.page.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/nuv.form.field.h"
#include "library/components/page/busy.scope.h"
#include "library/components/page/yuzen.buton.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A missing and an invalid date both show the prompt to choose one.
QString gun(const std::optional<QDateTime> &d)
{
    return d && d->isValid() ? d->toString(u"dd.MM.yyyy"_s) : u"Seçiniz"_s;
}

// The result holds a value even for a blank field, so clearing a text sends an empty string and
// not a missing value.
std::optional<QString> kirpik(const NuvFormField *f)
{
    return f->text().trimmed();
}

// Adds a titled card to the column and returns it, so that yanYana() and ekle() can append rows to
// it. Its layout must remain a QVBoxLayout, because yanYana() casts to that type.
QWidget *bolum(QVBoxLayout *sutun, const QString &baslik, const QString &ikon)
{
    auto *kart = new QWidget;
    kart->setObjectName(u"kart"_s);
    Theme::setCard(kart);
    auto *v = new QVBoxLayout(kart);
    v->setContentsMargins(16, 12, 16, 16);
    auto *bas = new QWidget;
    bas->setObjectName(u"bolumBasligi"_s);
    auto *h = new QHBoxLayout(bas);
    h->setContentsMargins(0, 0, 0, 4);
    auto *simge = new QLabel;
    simge->setPixmap(Theme::icon(ikon, Theme::Role::accent, 18).pixmap(18, 18));
    Theme::setTint(simge, Theme::Role::accent);
    h->addWidget(simge);
    auto *yazi = new QLabel(baslik);
    Theme::setType(yazi, Theme::Type::bodyStrong);
    h->addWidget(yazi);
    // A line one pixel high; its stretch lets it fill the width left beside the title.
    auto *cizgi = new QWidget;
    cizgi->setFixedHeight(1);
    Theme::setLineRole(cizgi, Theme::Role::border);
    h->addWidget(cizgi, 1);
    v->addWidget(bas);
    sutun->addWidget(kart);
    return kart;
}

// Puts the widgets in one row of equal shares at the bottom of the card. The row is returned so a
// caller can add something that should not share the width, as the stock button does.
QHBoxLayout *yanYana(QWidget *kart, std::initializer_list<QWidget *> ogeler)
{
    auto *h = new QHBoxLayout;
    h->setSpacing(12);
    for (QWidget *w : ogeler)
        h->addWidget(w, 1);
    // The cast is unchecked and holds because the cards come from bolum(), which gives them a
    // vertical box layout.
    static_cast<QVBoxLayout *>(kart->layout())->addLayout(h);
    return h;
}

void ekle(QWidget *kart, QWidget *w)
{
    kart->layout()->addWidget(w);
}

// Created without text; tarihleriGoster() and cariGoster() fill it in from the members.
QPushButton *kutu(const QString &name, const QString &icon)
{
    auto *b = new QPushButton;
    b->setObjectName(name);
    b->setMinimumHeight(44);
    b->setIcon(Theme::icon(icon, Theme::Role::accent, 20));
    Theme::setButtonStyle(b, Theme::Button::box);
    return b;
}

// A label above a box, as the text fields show theirs.
QWidget *etiketli(const QString &etiket, QWidget *w)
{
    auto *c = new QWidget;
    auto *v = new QVBoxLayout(c);
    // Without margins of its own the wrapper lines up with the text fields beside it.
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto *l = new QLabel(etiket);
    Theme::setTextRole(l, Theme::Role::muted);
    v->addWidget(l);
    v->addWidget(w);
    return c;
}

} // namespace

// Changes the input in place and accepts whatever it gets, so it converts and never rejects: "34
// abc 123" becomes "34 ABC 123", and a small "i" becomes "I" without a dot.
QValidator::State UpperCaseTextFormatter::validate(QString &input, int &) const
{
    // QString::toUpper follows the Unicode default mapping, not the Turkish locale.
    input = input.toUpper();
    return Acceptable;
}

// The title reads the parameter while the base class is being built, before it is moved into
// m_verilen. The body must therefore ask m_verilen whether a stored record is being edited.
ServisFormPage::ServisFormPage(std::optional<ServisModel> kayit, QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::accent,
                       .title = kayit ? u"Servis Düzenle"_s : u"Yeni Servis Kaydı"_s,
                       .leading = ScaffoldBar::Leading::back },
                       .loadingView = true },
          parent)
    , m_verilen(std::move(kayit))
{
    setObjectName(u"ServisFormPage"_s);
    if (m_verilen && m_verilen->servisNo) {
        m_altBaslik = new QLabel(u"# "_s + *m_verilen->servisNo);
        m_altBaslik->setObjectName(u"altBaslik"_s);
        Theme::setTextRole(m_altBaslik, Theme::Role::onAccent);
        addBarRow(m_altBaslik);
    }
    QVBoxLayout *sutun = column();

    QWidget *temel = bolum(sutun, u"Temel Bilgiler"_s, u"info"_s);
    // Starts without options; veriYukle() supplies them once the service types have arrived.
    m_servisTipi = secim(u"Servis Tipi"_s, u"build_circle"_s, {}, m_servisTipId);
    m_durum = secim(u"Durum"_s, u"circle"_s,
        { { 1, u"Beklemede"_s }, { 2, u"İşlemde"_s }, { 3, u"Tamamlandı"_s }, { 4, u"İptal"_s } }, m_durumKodu);
    yanYana(temel, { m_servisTipi, m_durum });
    ekle(temel, metin(u"servisNo"_s, u"Servis No"_s, u"SRV-001"_s, u"tag"_s));
    m_tarihKutusu = kutu(u"tarihKutusu"_s, u"calendar_today"_s);
    m_teslimKutusu = kutu(u"teslimKutusu"_s, u"calendar_today"_s);
    // Both boxes share one handler, and the flag tells it which of the two dates to change.
    connect(m_tarihKutusu, &QPushButton::clicked, this, [this] { tarihSec(false); });
    connect(m_teslimKutusu, &QPushButton::clicked, this, [this] { tarihSec(true); });
    yanYana(temel, { etiketli(u"Randevu Tarihi"_s, m_tarihKutusu), etiketli(u"Tahmini Teslim Tarihi"_s, m_teslimKutusu) });

    QWidget *musteri = bolum(sutun, u"Müşteri / Cari"_s, u"person"_s);
    m_cariKutusu = kutu(u"cariKutusu"_s, u"person"_s);
    connect(m_cariKutusu, &QPushButton::clicked, this, [this] { cariSec(); });
    ekle(musteri, etiketli(u"Cari / Müşteri"_s, m_cariKutusu));
    NuvFormField *telefon = metin(u"musteriTelefon"_s, u"Telefon"_s, u"0500 000 00 00"_s, u"phone"_s);
    yanYana(musteri, { telefon, metin(u"musteriAciklama"_s, u"Açıklama"_s, u"İsteğe bağlı not"_s) });

    QWidget *urun = bolum(sutun, u"Ürün Bilgileri"_s, u"directions_car"_s);
    NuvFormField *urunAlani = metin(u"urunAciklamasi"_s, u"Ürün Açıklaması"_s, u"Ürün hakkında detay..."_s);
    auto *stoktan = new QToolButton;
    stoktan->setObjectName(u"stoktanSec"_s);
    stoktan->setToolTip(u"Stoktan seç"_s);
    stoktan->setAutoRaise(true);
    stoktan->setIcon(Theme::icon(u"search"_s, Theme::Role::accent, 22));
    connect(stoktan, &QToolButton::clicked, this, [this] { stoksec(); });
    QHBoxLayout *urunSatiri = yanYana(urun, { urunAlani });
    // Added without a stretch, the button keeps its own width and leaves the rest to the field.
    // The bottom alignment sets it level with the input instead of the label above.
    urunSatiri->addWidget(stoktan, 0, Qt::AlignBottom);
    yanYana(urun, { metin(u"marka"_s, u"Marka"_s, u"Toyota, BMW..."_s), metin(u"model"_s, u"Model"_s, u"Corolla, X5..."_s) });
    NuvFormField *plaka = metin(u"plakaNo"_s, u"Plaka No"_s, u"34 ABC 123"_s, u"push_pin"_s);
    // setValidator() does not take ownership, so the field is given as parent and deletes the
    // validator with itself.
    plaka->lineEdit()->setValidator(new UpperCaseTextFormatter(plaka));
    NuvFormField *km = metin(u"kmDegeri"_s, u"KM Değeri"_s, u"75000"_s, u"speed"_s);
    yanYana(urun, { plaka, km });
    yanYana(urun, { metin(u"motorSasiNo"_s, u"Motor/Şasi No"_s, u"Şasi numarası"_s), metin(u"seriNo"_s, u"Seri No"_s, u"Ürün seri no"_s) });

    QWidget *garanti = bolum(sutun, u"Garanti Durumu"_s, u"verified"_s);
    m_garantiDurumu = secim(u"Garanti Durumu"_s, {}, { { 0, u"Belirsiz"_s }, { 1, u"Garantili"_s }, { 2, u"Garantisiz"_s } },
        m_garantiDurumKodu);
    m_garantiBelgesi = secim(u"Garanti Belgesi"_s, {}, { { 0, u"Yok"_s }, { 1, u"Var"_s } }, m_garantiBelgeKodu);
    yanYana(garanti, { m_garantiDurumu, m_garantiBelgesi });

    QWidget *detay = bolum(sutun, u"Servis Detayları"_s, u"build"_s);
    ekle(detay, metin(u"musteriSikayeti"_s, u"Müşteri Şikayeti"_s, u"Müşterinin belirttiği sorun..."_s));
    yanYana(detay, { metin(u"fizikselKontrol"_s, u"Fiziksel Kontrol"_s, u"Kontrol notları..."_s),
                       metin(u"fizikselDurumAciklama"_s, u"Fiziksel Durum"_s, u"Durum açıklaması..."_s) });
    ekle(detay, metin(u"sonucAciklama"_s, u"Sonuç Açıklaması"_s, u"Sonuç Açıklaması..."_s, {}, 3));

    m_kaydet = floatingButton(u"kaydetButonu"_s, u"save"_s, {}, [this] { kaydet(); }, u"Kaydet"_s);

    // A new record starts with the current time for both dates, status 1 and a suggested number. A
    // stored one gets its values later from formDoldur().
    if (!m_verilen) {
        const QDateTime simdi = platform::clock().now();
        m_tarih = simdi;
        m_tahmini = simdi;
        m_durumKodu = 1;
        // Assigning the member does not move the select, so the widget is told separately.
        m_durum->setSelectValue(qint64(1));
        // Runs alongside veriYukle() below; neither waits for the other.
        kodVer();
    } else {
        m_kaydet->setEnabled(false); // until the stored record has loaded
    }
    // The boxes were created without text, so they are filled now even though a stored record will
    // replace the values after loading.
    tarihleriGoster();
    cariGoster();
    veriYukle();
}

// Creates a text field and registers it under its key. formDoldur() and kayit() reach the field by
// that same key, so a renamed key has to change in all of these places.
NuvFormField *ServisFormPage::metin(const QString &key, const QString &label, const QString &hint, const QString &icon, int lines)
{
    NuvFormField::Args a;
    a.label = label;
    a.hint = hint;
    if (!icon.isEmpty())
        a.icon = IconGlyph(icon);
    a.maxLines = lines;
    // The keyboard type is picked by key, so a new phone or number field needs its own case here.
    if (key == u"musteriTelefon"_s)
        a.keyboardType = NuvFormField::KeyboardType::phone;
    else if (key == u"kmDegeri"_s)
        a.keyboardType = NuvFormField::KeyboardType::decimal;
    auto *f = new NuvFormField(a);
    f->setObjectName(key);
    m_alanlar.insert(key, f);
    return f;
}

// Creates a select bound to a member. The reference must point to something that lives as long as
// the field, which holds for the page's members passed in the constructor.
NuvFormField *ServisFormPage::secim(
    const QString &label, const QString &icon, const QList<QPair<qint64, QString>> &items, std::optional<qint64> &value)
{
    NuvFormField::Args a;
    a.label = label;
    a.fieldType = NuvFormField::FieldType::select;
    // Selects given no icon also get no "Seçiniz" hint; the two warranty selects are built that
    // way.
    if (!icon.isEmpty()) {
        a.icon = IconGlyph(icon);
        a.hint = u"Seçiniz"_s;
    }
    // Each option is a map with "id" and "ad". veriYukle() builds the service types in the same
    // shape.
    for (const auto &[kod, metin] : items)
        a.items << QVariant::fromValue(QVariantMap { { u"id"_s, kod }, { u"ad"_s, metin } });
    a.itemLabel = [](const QVariant &e) { return e.toMap().value(u"ad"_s).toString(); };
    a.itemValue = [](const QVariant &e) { return e.toMap().value(u"id"_s); };
    auto *f = new NuvFormField(a);
    f->setObjectName(label);
    // The handler runs long after this call has returned, so it keeps a pointer to the member
    // itself.
    std::optional<qint64> *hedef = &value;
    // An invalid value means no choice and empties the member, which is different from choosing an
    // option with code 0.
    f->setOnSelectChanged([f, hedef](const QVariant &v) {
        *hedef = v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
        f->setSelectValue(v);
    });
    return f;
}

void ServisFormPage::tarihleriGoster()
{
    m_tarihKutusu->setText(gun(m_tarih));
    m_teslimKutusu->setText(gun(m_tahmini));
}

// Goes by the name, not the id: a record with a customer id but no name shows the prompt until
// cariAdiniDoldur() has fetched the name.
void ServisFormPage::cariGoster()
{
    const bool var = !m_cariUnvani.isEmpty();
    m_cariKutusu->setText(var ? m_cariUnvani : u"Cari seçmek için tıklayın..."_s);
    m_cariKutusu->setIcon(Theme::icon(var ? u"swap_horiz"_s : u"person_search"_s, Theme::Role::accent, 20));
    m_cariKutusu->setProperty("secili", var);
    Theme::setTint(m_cariKutusu, var ? Theme::Role::accent : Theme::Role::border);
}

// An empty result means the text gave no number; kaydet() tells a blank field from an unreadable
// one by looking at the text first.
std::optional<double> ServisFormPage::kmOku(const QString &text)
{
    return Ortak::parseNumber(text);
}

// Asks for a number to suggest for a new record. Text already in the field is sent as a prefix;
// called from the constructor, the field is still empty and no prefix goes out.
QCoro::Task<void> ServisFormPage::kodVer()
{
    QPointer<ServisFormPage> self(this);
    const QString onEk = alan(u"servisNo"_s)->text();
    auto istek = Ortak::fisNoGetir(60, 0, onEk.isEmpty() ? std::nullopt : std::optional<QString>(onEk));
    const std::optional<QString> no = co_await std::move(istek);
    // A number the user typed meanwhile stays.
    if (self && no && self->alan(u"servisNo"_s)->text().isEmpty())
        self->alan(u"servisNo"_s)->setText(*no);
}

// Loads in a fixed order: service types, then the record, then the customer's current details. The
// types come first so that the record's type finds its option when it is selected. The retry
// button runs the whole sequence again.
QCoro::Task<void> ServisFormPage::veriYukle()
{
    QPointer<ServisFormPage> self(this);
    auto tipIstegi = m_back.servisTipleriniGetir();
    const QList<ServisTipItem> tipler = co_await std::move(tipIstegi);
    if (!self)
        co_return;
    QVariantList items;
    for (const ServisTipItem &t : tipler)
        items << QVariant::fromValue(QVariantMap { { u"id"_s, t.id }, { u"ad"_s, t.servisTipi } });
    m_servisTipi->setItems(items, [](const QVariant &e) { return e.toMap().value(u"ad"_s).toString(); },
        [](const QVariant &e) { return e.toMap().value(u"id"_s); });
    // The options have just been replaced, so a type already held is selected again.
    if (m_servisTipId)
        m_servisTipi->setSelectValue(*m_servisTipId);
    if (m_verilen) {
        auto yukleme = m_back.getirId(m_verilen->id);
        // The loaded copy is kept, not just shown: kayit() needs it for the values without a
        // field, and kaydet() takes it as proof that loading succeeded.
        m_yuklenen = co_await std::move(yukleme);
        if (!self)
            co_return;
        if (!m_yuklenen) {
            // Saving waits for the stored record: say so, and offer the load again.
            showLoadFailure(u"Servis kaydı yüklenemedi."_s, [this] {
                setLoading(true);
                veriYukle();
            });
            co_return;
        }
        formDoldur(*m_yuklenen);
        // The record may carry an old customer name or none, so it is refreshed from the customer
        // card when there is an id.
        if (m_cariId.value_or(0) > 0) {
            auto cari = cariAdiniDoldur(*m_cariId);
            co_await std::move(cari);
            if (!self)
                co_return;
        }
        // Comes after the fields are filled, so a half-loaded form cannot be saved. For a new
        // record the button was never disabled.
        m_kaydet->setEnabled(m_yuklenen.has_value());
    }
    // A failed record load returns before this line and leaves the failure view with its retry in
    // charge.
    setLoading(false);
}

// Overwrites the whole form with the record's values. A missing text clears its field, so nothing
// from an earlier load remains.
void ServisFormPage::formDoldur(const ServisModel &k)
{
    const QList<QPair<QString, std::optional<QString>>> metinler = { { u"servisNo"_s, k.servisNo },
        { u"musteriAciklama"_s, k.musteriAciklama }, { u"musteriTelefon"_s, k.musteriTelefon },
        { u"urunAciklamasi"_s, k.urunAciklamasi }, { u"plakaNo"_s, k.plakaNo }, { u"motorSasiNo"_s, k.motorSasiNo },
        { u"marka"_s, k.marka }, { u"model"_s, k.model }, { u"seriNo"_s, k.seriNo }, { u"musteriSikayeti"_s, k.musteriSikayeti },
        { u"fizikselKontrol"_s, k.fizikselKontrol }, { u"sonucAciklama"_s, k.sonucAciklama },
        { u"fizikselDurumAciklama"_s, k.fizikselDurumAciklama } };
    for (const auto &[key, value] : metinler)
        alan(key)->setText(value.value_or(QString()));
    // A missing odometer value shows as an empty field, not as 0.
    alan(u"kmDegeri"_s)->setText(k.kmDegeri ? Ortak::formatInput(*k.kmDegeri) : QString());
    // A record without a date gets the current time, which is then saved with it, whereas a
    // missing delivery date stays missing.
    m_tarih = k.tarih ? k.tarih : std::optional<QDateTime>(platform::clock().now());
    m_tahmini = k.tahminiTeslimTarihi;
    m_servisTipId = k.servisTipId;
    m_cariId = k.cariId;
    m_urunId = k.urunId;
    m_cariUnvani = k.cariUnvani.value_or(QString());
    // The fallback to 1 guarantees a value, so the member can be dereferenced below without a
    // check.
    m_durumKodu = k.durum.value_or(1);
    m_garantiDurumKodu = k.garantiDurumu;
    m_garantiBelgeKodu = k.garantiBelgesi;
    // An empty member is passed as an invalid QVariant, the same form the handler in secim() reads
    // as no choice.
    m_servisTipi->setSelectValue(m_servisTipId ? QVariant(*m_servisTipId) : QVariant());
    m_durum->setSelectValue(*m_durumKodu);
    m_garantiDurumu->setSelectValue(m_garantiDurumKodu ? QVariant(*m_garantiDurumKodu) : QVariant());
    m_garantiBelgesi->setSelectValue(m_garantiBelgeKodu ? QVariant(*m_garantiBelgeKodu) : QVariant());
    tarihleriGoster();
    cariGoster();
}

// Refreshes the name from the customer card. If the card cannot be fetched, the name stored in the
// record stays.
QCoro::Task<void> ServisFormPage::cariAdiniDoldur(qint64 id)
{
    QPointer<ServisFormPage> self(this);
    auto istek = Ortak().cariGetirId(id);
    const std::optional<TblCariKart> kart = co_await std::move(istek);
    if (!self || !kart)
        co_return;
    m_cariId = kart->id;
    m_cariUnvani = kart->cariUnvani.value_or(QString());
    // The phone is filled only when the field is blank, so a number noted for this job is kept.
    // cariSec() differs: picking another customer replaces it.
    if (alan(u"musteriTelefon"_s)->text().trimmed().isEmpty())
        alan(u"musteriTelefon"_s)->setText(kart->cariTelefon.value_or(QString()));
    cariGoster();
}

QCoro::Task<void> ServisFormPage::cariSec()
{
    // The scope is given the box itself here, where stoksec() passes a name.
    BusyScope busy(this, m_cariKutusu);
    if (!busy.started())
        co_return;
    auto secim = Openers::cariSec();
    const std::optional<Json> cari = co_await std::move(secim);
    if (!busy || !cari)
        co_return;
    // A pick without a name changes nothing, because cariGoster() would show it as if no customer
    // were chosen.
    const Json *unvan = json::member(*cari, "cariUnvani");
    if (!unvan || unvan->is_null())
        co_return;
    m_cariId = Api::integer(*cari, "id");
    m_cariUnvani = Api::text(*cari, "cariUnvani");
    // The note and phone belong to the previous customer, so both are overwritten, even when the
    // new customer has no phone.
    alan(u"musteriAciklama"_s)->setText(m_cariUnvani);
    alan(u"musteriTelefon"_s)->setText(Api::text(*cari, "cariTelefon"));
    cariGoster();
}

// Takes the description and id from a stock card; a card without an id is ignored. Editing the
// description afterwards does not clear m_urunId, so the record stays linked to the picked
// product.
QCoro::Task<void> ServisFormPage::stoksec()
{
    BusyScope busy(this, "stoksec");
    if (!busy.started())
        co_return;
    auto secim = Openers::stokSec({}, false);
    const std::optional<TblStokKart> kart = co_await std::move(secim);
    if (!busy || !kart || !kart->stokId)
        co_return;
    alan(u"urunAciklamasi"_s)->setText(kart->aciklama.value_or(QString()));
    m_urunId = kart->stokId;
}

// Changes one of the two dates. Only the day is kept: a pick of 5 March at 14:30 is stored as 5
// March at 00:00, while the untouched default of a new record keeps its time of day.
QCoro::Task<void> ServisFormPage::tarihSec(bool tahmini)
{
    BusyScope busy(this, tahmini ? m_teslimKutusu : m_tarihKutusu);
    if (!busy.started())
        co_return;
    // The picker opens on the date already set, or on today when there is none.
    const std::optional<QDateTime> simdiki = tahmini ? m_tahmini : m_tarih;
    auto secim = NuvDialogs::tarihSec(simdiki.value_or(platform::clock().now()), QDate(1970, 1, 1), QDate(2100, 12, 31));
    const std::optional<QDateTime> secilen = co_await std::move(secim);
    // A cancelled picker keeps the date.
    if (!busy || !secilen)
        co_return;
    (tahmini ? m_tahmini : m_tarih) = QDateTime(secilen->date(), QTime(0, 0));
    tarihleriGoster();
}

// Gathers the form into a model without changing anything. An id of 0 goes with a new record,
// otherwise the id of the record the page was opened with.
ServisModel ServisFormPage::kayit() const
{
    ServisModel k;
    k.id = m_verilen ? m_verilen->id : 0;
    k.tarih = m_tarih;
    k.tahminiTeslimTarihi = m_tahmini;
    k.servisNo = kirpik(alan(u"servisNo"_s));
    k.servisTipId = m_servisTipId;
    k.cariId = m_cariId;
    // Without a picked product 0 is sent, while a missing customer or service type stays missing.
    k.urunId = m_urunId.value_or(0);
    k.musteriAciklama = kirpik(alan(u"musteriAciklama"_s));
    k.musteriTelefon = kirpik(alan(u"musteriTelefon"_s));
    k.urunAciklamasi = kirpik(alan(u"urunAciklamasi"_s));
    k.plakaNo = kirpik(alan(u"plakaNo"_s));
    k.motorSasiNo = kirpik(alan(u"motorSasiNo"_s));
    k.marka = kirpik(alan(u"marka"_s));
    k.model = kirpik(alan(u"model"_s));
    k.seriNo = kirpik(alan(u"seriNo"_s));
    k.musteriSikayeti = kirpik(alan(u"musteriSikayeti"_s));
    k.fizikselKontrol = kirpik(alan(u"fizikselKontrol"_s));
    k.fizikselDurumAciklama = kirpik(alan(u"fizikselDurumAciklama"_s));
    k.sonucAciklama = kirpik(alan(u"sonucAciklama"_s));
    k.kmDegeri = kmOku(alan(u"kmDegeri"_s)->text());
    k.durum = m_durumKodu;
    k.garantiDurumu = m_garantiDurumKodu;
    k.garantiBelgesi = m_garantiBelgeKodu;
    // What the form does not edit goes back as loaded: sent empty, an invoiced record would lose
    // its invoice and could be invoiced twice.
    if (m_yuklenen) {
        // A model value that has no field on the form has to be added to this list, or saving
        // would clear it.
        k.ruhsatSeriNo = m_yuklenen->ruhsatSeriNo;
        k.teslimAlanPersonelId = m_yuklenen->teslimAlanPersonelId;
        k.faturalanmaDurum = m_yuklenen->faturalanmaDurum;
        k.faturaNo = m_yuklenen->faturaNo;
    }
    return k;
}

// Saves the form and closes the page with true if that worked. After a failure the page stays open
// with everything typed.
QCoro::Task<void> ServisFormPage::kaydet()
{
    BusyScope busy(this, m_kaydet);
    if (!busy.started())
        co_return;
    if (m_verilen && !m_yuklenen)
        co_return; // a stored record saves only after its load answered
    // An odometer that does not read is refused here: saved as nothing it would erase the stored one.
    NuvFormField *km = alan(u"kmDegeri"_s);
    // A blank field passes and is saved as no value. Text such as "abc" is refused, and the focus
    // moves to the field so the user sees which one is meant.
    if (!km->text().trimmed().isEmpty() && !kmOku(km->text())) {
        km->lineEdit()->setFocus();
        NuvDialogs::showSnackBar(u"Uyarı"_s, km->label() + u": sayı okunamadı."_s, NuvDialogs::orange);
        co_return;
    }
    // The model is built before the await, so edits made while the request is running are not part
    // of it.
    auto istek = m_back.ekleGuncelle(kayit());
    const bool ok = co_await std::move(istek);
    if (busy && ok)
        closePage(true);
}
