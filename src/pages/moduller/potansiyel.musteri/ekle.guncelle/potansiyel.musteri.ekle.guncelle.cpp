/*
 * Shows one prospect record as a form and saves it back through m_back. The constructor builds the
 * inputs with girdi, which registers each under a key, and then fills them from m_kayit; kaydet
 * reads them by the same keys into a copy of the record. m_kayit is replaced only after the
 * service accepts the copy, so a failed save leaves it untouched. An id of 0 marks a new record
 * and decides titles, time stamps and messages.
 */
#include "pages/moduller/potansiyel.musteri/ekle.guncelle/potansiyel.musteri.ekle.guncelle.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/nuv.form.field.h"
#include "library/components/page/busy.scope.h"
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A section heading: icon, bold text and a one-pixel line that takes the remaining width.
QWidget *baslik(const QString &metin, const QString &ikon)
{
    auto *w = new QWidget;
    w->setObjectName(u"bolumBasligi"_s);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 8, 0, 4);
    auto *i = new QLabel;
    i->setPixmap(Theme::icon(ikon, Theme::Role::accent, 18).pixmap(18, 18));
    h->addWidget(i);
    auto *l = new QLabel(metin);
    Theme::setType(l, Theme::Type::bodyStrong);
    h->addWidget(l);
    auto *cizgi = new QWidget;
    cizgi->setFixedHeight(1);
    Theme::setLineRole(cizgi, Theme::Role::border);
    h->addWidget(cizgi, 1);
    return w;
}

// Turns a blank input into no value, so that an optional column is saved empty instead of as an
// empty string.
std::optional<QString> bosIseYok(const QString &t)
{
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

} // namespace

// The title reads kayit.id while the base is being constructed, before kayit is moved into
// m_kayit. In the body below only m_kayit may be used.
PotansiyelMusteriFormPage::PotansiyelMusteriFormPage(TblPotansiyelMusteri kayit, QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::accent,
                       .title = kayit.id != 0 ? u"Düzenle"_s : u"Yeni Potansiyel Müşteri"_s,
                       .leading = ScaffoldBar::Leading::back },
          .maxWidth = 720 },
          parent)
    , m_kayit(std::move(kayit))
{
    setObjectName(u"PotansiyelMusteriFormPage"_s);
    addBarAction(u"ustKaydet"_s, u"save"_s, u"Kaydet"_s, Theme::Role::onAccent, [this] { kaydet(); });
    auto *kart = new QWidget;
    kart->setObjectName(u"kart"_s);
    Theme::setCard(kart);
    auto *v = new QVBoxLayout(kart);
    // Puts two inputs side by side at equal width.
    const auto ikili = [v](QWidget *a, QWidget *b) {
        auto *h = new QHBoxLayout;
        h->addWidget(a, 1);
        h->addWidget(b, 1);
        v->addLayout(h);
    };
    v->addWidget(baslik(u"Temel Bilgiler"_s, u"store"_s));
    v->addWidget(girdi(u"isyeriAdi"_s, u"İşyeri Adı *"_s, u"Firma / kişi adı"_s, u"business"_s));
    v->addWidget(girdi(u"tamAdres"_s, u"Tam Adres"_s, u"Açık adres"_s, u"location_on"_s, false, 2));
    ikili(girdi(u"isletmeDurumu"_s, u"İşletme Durumu"_s, u"OPERATIONAL..."_s, u"info"_s),
        girdi(u"tipler"_s, u"Tipler"_s, u"accounting, finance..."_s, u"label"_s));
    ikili(girdi(u"puan"_s, u"Puan"_s, u"4,5"_s, u"star"_s),
        girdi(u"toplamDegerlendirme"_s, u"Toplam Değerlendirme"_s, u"0"_s, {}, true));
    v->addWidget(baslik(u"Konum"_s, u"map"_s));
    ikili(girdi(u"enlem"_s, u"Enlem"_s, u"37,xxxxxx"_s, {}), girdi(u"boylam"_s, u"Boylam"_s, u"30,xxxxxx"_s, {}));
    ikili(girdi(u"plusCodeGlobal"_s, u"Plus Code (Global)"_s, u"8G9GRG2P+QR"_s, {}, true),
        girdi(u"plusCodeBolge"_s, u"Plus Code (Bölge)"_s, u"RG2P+QR Isparta..."_s, {}, true));
    v->addWidget(baslik(u"Meta"_s, u"tune"_s));
    v->addWidget(girdi(u"placeId"_s, u"Place ID"_s, u"ChIJ..."_s, u"fingerprint"_s, true));
    v->addWidget(girdi(u"aramaMetni"_s, u"Arama Metni"_s, u"Eczane Isparta..."_s, u"search"_s));
    // Must be set before the toggle is created, which takes its starting value from it.
    m_kayitli = m_kayit.kayitYapildiMi.value_or(false);
    m_kayitYapildi = new NuvFormField({ .label = u"Kayıt Yapıldı"_s, .fieldType = NuvFormField::FieldType::toggle,
        .toggleValue = m_kayitli, .activeText = u"Evet"_s, .passiveText = u"Hayır"_s });
    m_kayitYapildi->setObjectName(u"kayitYapildiMi"_s);
    // m_kayitli is what kaydet saves, so it has to change together with the shown toggle.
    m_kayitYapildi->setOnToggleChanged([this](bool on) {
        m_kayitli = on;
        m_kayitYapildi->setToggleValue(on);
    });
    v->addWidget(m_kayitYapildi);
    m_kaydet = new QPushButton(m_kayit.id == 0 ? u"Kaydet"_s : u"Güncelle"_s);
    m_kaydet->setObjectName(u"kaydetButonu"_s);
    m_kaydet->setIcon(Theme::icon(u"save"_s, Theme::Role::onAccent, 20));
    m_kaydet->setMinimumHeight(46);
    Theme::setButtonStyle(m_kaydet, Theme::Button::filled);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    v->addWidget(m_kaydet);
    column()->addWidget(kart);

    const auto metin = [](const std::optional<QString> &t) { return t.value_or(QString()); };
    // A real as its field reads it back (41.008 is "41,008", never "41.008", which reads 41008).
    const auto gercek = [](const std::optional<double> &d) { return d ? Ortak::formatInput(*d) : QString(); };
    alan(u"isyeriAdi"_s)->setText(metin(m_kayit.isyeriAdi));
    alan(u"tamAdres"_s)->setText(metin(m_kayit.tamAdres));
    alan(u"isletmeDurumu"_s)->setText(metin(m_kayit.isletmeDurumu));
    alan(u"tipler"_s)->setText(metin(m_kayit.tipler));
    alan(u"puan"_s)->setText(gercek(m_kayit.puan));
    // A missing count gives an empty field rather than "0", and kaydet reads the empty field back
    // as no value.
    alan(u"toplamDegerlendirme"_s)->setText(m_kayit.toplamDegerlendirme ? QString::number(*m_kayit.toplamDegerlendirme) : QString());
    alan(u"enlem"_s)->setText(gercek(m_kayit.enlem));
    alan(u"boylam"_s)->setText(gercek(m_kayit.boylam));
    alan(u"aramaMetni"_s)->setText(metin(m_kayit.aramaMetni));
    alan(u"placeId"_s)->setText(metin(m_kayit.placeId));
    alan(u"plusCodeGlobal"_s)->setText(metin(m_kayit.plusCodeGlobal));
    alan(u"plusCodeBolge"_s)->setText(metin(m_kayit.plusCodeBolge));
}

// Creates an input and files it under key in m_alanlar. The key is also its object name, and it
// must be spelled the same here, where the constructor fills the field and where kaydet reads it.
NuvFormField *PotansiyelMusteriFormPage::girdi(
    const QString &key, const QString &label, const QString &hint, const QString &icon, bool readOnly, int lines)
{
    NuvFormField::Args a;
    a.label = label;
    a.hint = hint;
    if (!icon.isEmpty())
        a.icon = IconGlyph(icon);
    a.maxLines = lines;
    a.enabled = !readOnly;
    // The keyboard depends on the key: the rating and the two coordinates take decimals, the
    // review count whole numbers, and the rest keep the default.
    if (key == u"puan"_s || key == u"enlem"_s || key == u"boylam"_s)
        a.keyboardType = NuvFormField::KeyboardType::decimal;
    else if (key == u"toplamDegerlendirme"_s)
        a.keyboardType = NuvFormField::KeyboardType::number;
    auto *f = new NuvFormField(a);
    f->setObjectName(key);
    m_alanlar.insert(key, f);
    return f;
}

// Gives no value when the text is not a number; kaydet tells an unreadable entry from a blank one
// by looking at the text itself.
std::optional<double> PotansiyelMusteriFormPage::gercekOku(const QString &text)
{
    return Ortak::parseNumber(text);
}

// Validates, builds the record to save, sends it and closes the page on success. Each check that
// fails shows an alert and returns before anything is sent, leaving the page open with its input.
QCoro::Task<void> PotansiyelMusteriFormPage::kaydet()
{
    // The bar action and the button at the bottom both come here. The scope lives as long as this
    // coroutine, alerts included, and started() turns away a second run in that time.
    BusyScope busy(this, m_kaydet);
    if (!busy.started())
        co_return;
    const auto t = [this](const char *key) { return alan(QString::fromLatin1(key))->text().trimmed(); };
    if (t("isyeriAdi").isEmpty()) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"İşyeri adı zorunludur."_s);
        co_return;
    }
    // Starting from the stored record keeps the members that have no input on this page, such as
    // the id and the registration time.
    TblPotansiyelMusteri k = m_kayit;
    // These three are saved as text even when blank, unlike the ones below that pass through
    // bosIseYok.
    k.isyeriAdi = t("isyeriAdi");
    k.tamAdres = t("tamAdres");
    k.placeId = t("placeId");
    k.isletmeDurumu = bosIseYok(t("isletmeDurumu"));
    k.tipler = bosIseYok(t("tipler"));
    k.aramaMetni = bosIseYok(t("aramaMetni"));
    k.plusCodeGlobal = bosIseYok(t("plusCodeGlobal"));
    k.plusCodeBolge = bosIseYok(t("plusCodeBolge"));
    // Read as the screens write numbers ("4,5" is 4.5); an empty field is saved empty, and one that
    // cannot be read is refused.
    k.puan = gercekOku(t("puan"));
    k.enlem = gercekOku(t("enlem"));
    k.boylam = gercekOku(t("boylam"));
    bool tamSayi = false;
    // The field is read-only and was filled by QString::number, so it holds plain digits or
    // nothing. "12" gives 12, while an empty text fails to convert and is saved as no value.
    const qint64 toplam = t("toplamDegerlendirme").toLongLong(&tamSayi);
    k.toplamDegerlendirme = tamSayi ? std::optional<qint64>(toplam) : std::nullopt;
    // Pairs each decimal field with whether it was read. "abc" as the rating has text but no
    // value, so the alert names that field; a blank one passes.
    const std::pair<const char *, bool> okunan[] = { { "puan", k.puan.has_value() }, { "enlem", k.enlem.has_value() },
        { "boylam", k.boylam.has_value() } };
    for (const auto &[key, var] : okunan) {
        if (!var && !t(key).isEmpty()) {
            co_await NuvDialogs::showAlert(u"Uyarı"_s, alan(QString::fromLatin1(key))->label() + u": sayı okunamadı."_s);
            co_return;
        }
    }
    // A record that never had this flag is saved with false, and a stored value is kept.
    k.simdiAcikMi = k.simdiAcikMi.value_or(false);
    k.kayitYapildiMi = m_kayitli;
    const QDateTime simdi = platform::clock().now();
    // A new record goes out without an update time. An existing one gets the current time, and the
    // same moment as its registration time if it had none.
    k.guncellemeTarihi = k.id != 0 ? std::optional<QDateTime>(simdi) : std::nullopt;
    if (k.id != 0 && !k.kayitTarihi)
        k.kayitTarihi = simdi;
    auto istek = m_back.ekleGuncelle(k);
    const bool ok = co_await std::move(istek);
    // busy is tested again after the wait and before m_kayit and closePage are used.
    if (!busy || !ok)
        co_return;
    m_kayit = k;
    NuvDialogs::showSnackBar(u"Bilgi"_s, k.id != 0 ? u"Güncellendi."_s : u"Kayıt eklendi."_s, NuvDialogs::green, 2000);
    closePage(true);
}
