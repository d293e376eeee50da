/*
 * Builds a page of setting cards from a static table and keeps their values in one JSON object,
 * m_ayarlar, which starts from the defaults. recordLoaded copies the firm record and lets
 * parseAyarlar merge its settings text, after which kartlariGuncelle redraws the cards. A tap goes
 * through setAyar, which changes m_ayarlar and redraws in the same way, so the cards show what
 * that object holds. On save, extendBody turns the object back into text. A setting is tied
 * together by its key, which has to be the same in the table and in the defaults.
 */
#include "pages/tanimlar/ayarlar/sistem.ayarlari.h"

#include "library/classes/static.h"
#include "library/components/icons.h"
#include "library/components/nuv.form.field.h"
#include "library/services/paths.tanimlar.h"
#include "pages/tanimlar/ayarlar/ayar.parcalari.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace {

// The firm keys the save sends back from the loaded record, after "id" and "ayarlarJson".
const char *const firmaAnahtarlari[] = { "firmaUnvan", "firmaAciklama", "firmaAdres", "firmaSehir", "firmaIlce", "firmaUlke",
    "firmaTel", "firmaMail", "firmaYetkili", "firmaYetkiliAd", "firmaVergiNo", "firmaVergiDairesi", "firmaMersis", "firmaSicilNo",
    "firmaEfatura", "firmaEfaturaGb", "firmaEfaturaPk", "firmaLogo", "firmaEfaturaEntegrator", "firmaEfaturaKullaniciAdi",
    "firmaEfaturaSifre" };

AyarTanim anahtarTanimi(
    const char *key, const QString &title, const QString &description, const QString &icon, Theme::Role color)
{
    AyarTanim t;
    t.key = QString::fromLatin1(key);
    t.title = title;
    t.description = description;
    t.icon = icon;
    t.iconColor = color;
    t.tip = AyarTip::anahtar;
    return t;
}

} // namespace

QString ayarTipMetni(AyarTip tip)
{
    return tip == AyarTip::anahtar ? u"_AyarTip.anahtar"_s : u"_AyarTip.secim"_s;
}

const QList<AyarBolum> &SistemAyarlari::bolumler()
{
    // Built once on the first call and shared from then on, so the returned reference stays valid.
    // The order here is the order of the sections and cards on the page.
    static const QList<AyarBolum> table = [] {
        AyarBolum satis;
        satis.title = u"Satış Ayarları"_s;
        satis.ayarlar << anahtarTanimi("StokNegatifSatisaKapali", u"Negatif Stoğa Satış Kapalı"_s,
            u"Stok kalmayan üründe satış engellensin"_s, u"remove_shopping_cart"_s, Theme::Role::red)
                      << anahtarTanimi("VeresiyeSatisYapilabilsin", u"Veresiye Satış Yapılabilsin"_s,
                             u"Cari bakiyesi olmadan borca satışa izin ver"_s, u"credit_score"_s, Theme::Role::green)
                      << anahtarTanimi("OtomatikFisYazdirmaAktif", u"Otomatik Fiş Yazdırma"_s,
                             u"Fatura/irsaliye/sipariş kaydedildikten sonra fiş otomatik yazdırılsın"_s, u"print"_s,
                             Theme::Role::accent)
                      << anahtarTanimi("ResmiBelgeOndeger", u"Öndeğer E-Belge Oluştur"_s,
                             u"Yeni belge açılışında öndeğer resmiyet durumu"_s, u"description"_s, Theme::Role::indigo)
                      << anahtarTanimi("FisYaziciLogolu", u"Fiş Yazıcıya firma logosu ile yazdırılsın"_s,
                             u"Perakende fişi ve Cafe hesap fişi firma logosu ile yazdırılsın"_s, u"image"_s,
                             Theme::Role::cyan);
        AyarBolum cafe;
        cafe.title = u"Cafe Restoran Ayarları"_s;
        AyarTanim adisyon;
        adisyon.key = u"AdisyonFaturalamaTuru"_s;
        adisyon.title = u"Adisyon Faturalama Türü"_s;
        adisyon.description = u"Adisyonlar faturalanırken birebir mi toplu mu işlensin (öndeğer)"_s;
        adisyon.icon = u"receipt_long"_s;
        adisyon.iconColor = Theme::Role::orange;
        adisyon.tip = AyarTip::secim;
        // The numbers are what is stored, the labels are only shown. They start at 1, which leaves
        // 0 free for kartlariGuncelle to mean that no option matches.
        adisyon.options = { { u"Birebir"_s, 1 }, { u"Toplu"_s, 2 } };
        cafe.ayarlar << adisyon;
        return QList<AyarBolum> { satis, cafe };
    }();
    return table;
}

JsonObject SistemAyarlari::varsayilanAyarlar()
{
    // The type of each default matters as much as its value: parseAyarlar converts a stored member
    // by the type found here, and takes a key missing here for an unknown one. Members keep their
    // insertion order, so this is also their order in the saved text.
    JsonObject m;
    m["VeresiyeSatisYapilabilsin"] = true;
    m["ResmiBelgeOndeger"] = false;
    m["OtomatikFisYazdirmaAktif"] = false;
    m["StokNegatifSatisaKapali"] = false;
    m["FisYaziciLogolu"] = false;
    m["AdisyonFaturalamaTuru"] = 1;
    return m;
}

namespace {

// The firm keys the save sends back from the loaded record, after "id" and "ayarlarJson".
RecordForm sistemFormu()
{
    // Gives 23 keys: id, ayarlarJson and the 21 firm keys. The form declares no fields, its only
    // content is the slot that the constructor fills with cards.
    QStringList order { u"id"_s, u"ayarlarJson"_s };
    for (const char *key : firmaAnahtarlari)
        order << QString::fromLatin1(key);
    return {
        .paths = { Paths::ayarlarListele, Paths::ayarGuncelle },
        .layout = Column { Slot { u"ayarlar"_s } },
        .bodyOrder = order,
        .unwritableText = u"Kayıt yapılamadı: ayarlarda yazılamayan bir değer var (sayı olmayan bir ondalık)."_s,
        .bar = ScaffoldBar::Style::none,
        .firstRowOfList = true,
        .savedMessage = u"Sistem ayarları kaydedildi"_s,
        .margins = { 16, 8, 16, 12 },
        .barredSections = true,
    };
}

} // namespace

// The base has to build the layout first, since the cards go into its slot, and m_ayarlar needs
// its defaults before the closing kartlariGuncelle puts them on the new cards.
SistemAyarlari::SistemAyarlari(QWidget *parent)
    : RecordEditor(0, sistemFormu(), parent)
    , m_ayarlar(varsayilanAyarlar())
{
    setObjectName(u"SistemAyarlari"_s);
    QLayout *col = slot(u"ayarlar"_s)->layout();
    for (const AyarBolum &bolum : bolumler()) {
        col->addWidget(sectionTitle(bolum.title));
        for (const AyarTanim &tanim : bolum.ayarlar)
            col->addWidget(ayarKarti(tanim));
    }
    kartlariGuncelle();
}

SistemAyarlari::~SistemAyarlari() = default;

NuvSwitch *SistemAyarlari::anahtar(const QString &key) const
{
    return m_anahtarlar.value(key);
}

QList<QPushButton *> SistemAyarlari::secimButonlari(const QString &key) const
{
    return m_secimler.value(key);
}

QWidget *SistemAyarlari::ayarKarti(const AyarTanim &tanim)
{
    return tanim.tip == AyarTip::anahtar ? switchCard(tanim) : secimCard(tanim);
}

namespace {

// The labels have no parent yet; they get one when the caller adds the returned layout to the
// card's own. The text column has stretch 1, so a widget added after it, such as the switch, is
// pushed to the far edge.
QHBoxLayout *kartBasi(QFrame *card, const AyarTanim &tanim)
{
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    auto *icon = new QLabel;
    icon->setObjectName(u"ayarIkonu"_s);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Theme::icon(tanim.icon, tanim.iconColor, 22).pixmap(22, 22));
    Theme::setTint(icon, tanim.iconColor, 0.10, 0);
    head->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QLabel(tanim.title);
    title->setFont(appFont(14, QFont::DemiBold));
    title->setWordWrap(true);
    auto *desc = new QLabel(tanim.description);
    desc->setWordWrap(true);
    Theme::setType(desc, Theme::Type::label);
    Theme::setTextRole(desc, Theme::Role::hint);
    texts->addWidget(title);
    texts->addWidget(desc);
    head->addLayout(texts, 1);
    Q_UNUSED(card);
    return head;
}

} // namespace

QWidget *SistemAyarlari::switchCard(const AyarTanim &tanim)
{
    QFrame *card = ayarlar::kart(tanim.key);
    auto *row = new QVBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    QHBoxLayout *head = kartBasi(card, tanim);
    const QString key = tanim.key;
    auto *sw = new NuvSwitch(false, [this, key](bool on) { setAyar(key, on); });
    sw->setObjectName(u"anahtar"_s);
    head->addWidget(sw, 0, Qt::AlignVCenter);
    row->addLayout(head);
    m_anahtarlar.insert(key, sw);
    return card;
}

QWidget *SistemAyarlari::secimCard(const AyarTanim &tanim)
{
    QFrame *card = ayarlar::kart(tanim.key);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(16, 12, 16, 14);
    col->setSpacing(12);
    col->addLayout(kartBasi(card, tanim));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    const QString key = tanim.key;
    QList<QPushButton *> list;
    for (const SecimSecenek &o : tanim.options) {
        auto *b = new QPushButton(o.label);
        b->setCursor(Qt::PointingHandCursor);
        // In a dialog a QPushButton is auto-default, so Enter could press an option; this prevents
        // it.
        b->setAutoDefault(false);
        b->setFixedHeight(40);
        // kartlariGuncelle compares this property with the stored number to find the chosen
        // button.
        b->setProperty("deger", o.value);
        const int value = o.value;
        connect(b, &QPushButton::clicked, this, [this, key, value] { setAyar(key, value); });
        buttons->addWidget(b, 1);
        list << b;
    }
    col->addLayout(buttons);
    m_secimler.insert(key, list);
    return card;
}

// Adds the key if it is not there yet. The cards send a bool or an int, which keeps the type
// parseAyarlar looks for. Redrawing also unmarks the option chosen before.
void SistemAyarlari::setAyar(const QString &key, const Json &value)
{
    m_ayarlar[key.toStdString()] = value;
    kartlariGuncelle();
}

void SistemAyarlari::kartlariGuncelle()
{
    for (auto it = m_anahtarlar.cbegin(); it != m_anahtarlar.cend(); ++it) {
        const Json *v = m_ayarlar.if_contains(it.key().toStdString());
        // A missing member, or one that is not a bool, counts as off.
        it.value()->setValue(v && v->is_bool() && v->as_bool());
    }
    for (auto it = m_secimler.cbegin(); it != m_secimler.cend(); ++it) {
        const Json *v = m_ayarlar.if_contains(it.key().toStdString());
        // Without a usable number current is 0, which is no option's value, so no button is
        // marked. With 2 stored, the button with deger 2 turns solid and the one with 1 muted.
        const qint64 current = v ? json::intOf(*v).value_or(0) : 0;
        for (QPushButton *b : it.value()) {
            const bool on = b->property("deger").toLongLong() == current;
            b->setProperty("secili", on);
            Theme::setButtonStyle(b, on ? Theme::Button::solid : Theme::Button::muted);
        }
    }
}

// Anything but an object leaves both maps as they were. The walk goes over m_ayarlar rather than
// the stored text, so a setting missing there keeps its present value and the order stays fixed.
void SistemAyarlari::parseAyarlar(const Json &decoded)
{
    if (!decoded.is_object())
        return;
    const JsonObject &stored = decoded.as_object();
    for (auto &member : m_ayarlar) {
        const Json *v = stored.if_contains(member.key());
        if (!v)
            continue;
        Json &current = member.value();
        if (current.is_bool()) {
            current = Static::ayarDegeriAcik(*v);
        } else if (current.is_int64() || current.is_uint64()) {
            // The value is read as text and replaces the present number only if all of it
            // converts: 2 is taken, abc leaves the number as it was.
            bool ok = false;
            const qint64 n = json::textOf(*v).toLongLong(&ok);
            if (ok)
                current = n;
        } else {
            // Copied into the default memory resource, as a plain copy would go on using the
            // resource of the source.
            current = Json(*v, boost::json::storage_ptr());
        }
    }
    m_bilinmeyenler.clear();
    for (const auto &member : stored) {
        if (!m_ayarlar.contains(member.key()))
            m_bilinmeyenler[member.key()] = Json(member.value(), boost::json::storage_ptr());
    }
}

void SistemAyarlari::recordLoaded(const Json &kayit)
{
    // as_object throws for anything but an object, so the caller must pass one. The deep copy
    // outlives the argument, and text below points into this copy.
    m_firmaKaydi = JsonObject(kayit.as_object(), boost::json::storage_ptr());
    const Json *text = m_firmaKaydi.if_contains("ayarlarJson");
    if (text && text->is_string() && !text->as_string().empty()) {
        if (std::optional<Json> decoded = json::parse(std::string_view(text->as_string())))
            parseAyarlar(*decoded);
    }
    kartlariGuncelle();
}

QString SistemAyarlari::ayarlarMetni() const
{
    JsonObject out = m_ayarlar;
    for (const auto &member : m_bilinmeyenler)
        out[member.key()] = member.value();
    return json::writeText(out);
}

void SistemAyarlari::extendBody(JsonObject &body) const
{
    // Goes in as a string holding JSON, not as a nested object, which is the form recordLoaded
    // reads.
    body["ayarlarJson"] = json::fromQString(ayarlarMetni());
}
