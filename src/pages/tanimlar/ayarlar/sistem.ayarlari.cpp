#include "pages/tanimlar/ayarlar/sistem.ayarlari.h"

#include "library/components/icons.h"
#include "library/components/nuv.form.field.h"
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
    const char *key, const QString &title, const QString &description, const QString &icon, const QColor &color)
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

bool boolDegeri(const Json &v)
{
    if (v.is_bool())
        return v.as_bool();
    if (v.is_int64())
        return v.as_int64() == 1;
    if (v.is_uint64())
        return v.as_uint64() == 1;
    if (v.is_double())
        return v.as_double() == 1.0;
    if (v.is_string())
        return v.as_string() == "true";
    return false;
}

} // namespace

QString ayarTipMetni(AyarTip tip)
{
    return tip == AyarTip::anahtar ? u"_AyarTip.anahtar"_s : u"_AyarTip.secim"_s;
}

const QList<AyarBolum> &SistemAyarlari::bolumler()
{
    static const QList<AyarBolum> table = [] {
        AyarBolum satis;
        satis.title = u"Satış Ayarları"_s;
        satis.ayarlar << anahtarTanimi("StokNegatifSatisaKapali", u"Negatif Stoğa Satış Kapalı"_s,
            u"Stok kalmayan üründe satış engellensin"_s, u"remove_shopping_cart"_s, QColor(0xC6, 0x28, 0x28))
                      << anahtarTanimi("VeresiyeSatisYapilabilsin", u"Veresiye Satış Yapılabilsin"_s,
                             u"Cari bakiyesi olmadan borca satışa izin ver"_s, u"credit_score"_s, QColor(0x2E, 0x7D, 0x32))
                      << anahtarTanimi("OtomatikFisYazdirmaAktif", u"Otomatik Fiş Yazdırma"_s,
                             u"Fatura/irsaliye/sipariş kaydedildikten sonra fiş otomatik yazdırılsın"_s, u"print"_s,
                             QColor(0x15, 0x65, 0xC0))
                      << anahtarTanimi("ResmiBelgeOndeger", u"Öndeğer E-Belge Oluştur"_s,
                             u"Yeni belge açılışında öndeğer resmiyet durumu"_s, u"description"_s, QColor(0x6A, 0x1B, 0x9A))
                      << anahtarTanimi("FisYaziciLogolu", u"Fiş Yazıcıya firma logosu ile yazdırılsın"_s,
                             u"Perakende fişi ve Cafe hesap fişi firma logosu ile yazdırılsın"_s, u"image"_s,
                             QColor(0x00, 0x83, 0x8F));
        AyarBolum cafe;
        cafe.title = u"Cafe Restoran Ayarları"_s;
        AyarTanim adisyon;
        adisyon.key = u"AdisyonFaturalamaTuru"_s;
        adisyon.title = u"Adisyon Faturalama Türü"_s;
        adisyon.description = u"Adisyonlar faturalanırken birebir mi toplu mu işlensin (öndeğer)"_s;
        adisyon.icon = u"receipt_long"_s;
        adisyon.iconColor = QColor(0xEF, 0x6C, 0x00);
        adisyon.tip = AyarTip::secim;
        adisyon.options = { { u"Birebir"_s, 1 }, { u"Toplu"_s, 2 } };
        cafe.ayarlar << adisyon;
        return QList<AyarBolum> { satis, cafe };
    }();
    return table;
}

JsonObject SistemAyarlari::varsayilanAyarlar()
{
    JsonObject m;
    m["VeresiyeSatisYapilabilsin"] = true;
    m["ResmiBelgeOndeger"] = false;
    m["OtomatikFisYazdirmaAktif"] = false;
    m["StokNegatifSatisaKapali"] = false;
    m["FisYaziciLogolu"] = false;
    m["AdisyonFaturalamaTuru"] = 1;
    return m;
}

SistemAyarlari::SistemAyarlari(QWidget *parent)
    : AyarSayfasi(u"sistemAyarlariIci"_s, 8, u"Sistem ayarları kaydedildi"_s, parent)
    , m_ayarlar(varsayilanAyarlar())
{
    setObjectName(u"SistemAyarlari"_s);
    QVBoxLayout *col = sutun();
    for (const AyarBolum &bolum : bolumler()) {
        col->addWidget(ayarlar::bolumBasligi(bolum.title));
        for (const AyarTanim &tanim : bolum.ayarlar)
            col->addWidget(ayarKarti(tanim));
    }
    col->addStretch(1);

    kartlariGuncelle();
    setYukleniyor(true);
    alanlariDoldur();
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

QHBoxLayout *kartBasi(QFrame *card, const AyarTanim &tanim)
{
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    auto *icon = new QLabel;
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(materialIcon(tanim.icon, tanim.iconColor, 22).pixmap(22, 22));
    icon->setStyleSheet(u"background:rgba(%1,%2,%3,0.10);border-radius:10px;"_s.arg(tanim.iconColor.red())
                            .arg(tanim.iconColor.green())
                            .arg(tanim.iconColor.blue()));
    head->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QLabel(tanim.title);
    title->setFont(appFont(14, QFont::DemiBold));
    title->setWordWrap(true);
    auto *desc = new QLabel(tanim.description);
    desc->setWordWrap(true);
    desc->setStyleSheet(u"color:#9E9E9E;font-size:12px;"_s);
    texts->addWidget(title);
    texts->addWidget(desc);
    head->addLayout(texts, 1);
    Q_UNUSED(card);
    return head;
}

} // namespace

QWidget *SistemAyarlari::switchCard(const AyarTanim &tanim)
{
    QFrame *card = ayarlar::kart();
    card->setObjectName(tanim.key);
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
    QFrame *card = ayarlar::kart();
    card->setObjectName(tanim.key);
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
        b->setAutoDefault(false);
        b->setFixedHeight(40);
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

void SistemAyarlari::setAyar(const QString &key, const Json &value)
{
    m_ayarlar[key.toStdString()] = value;
    kartlariGuncelle();
}

void SistemAyarlari::kartlariGuncelle()
{
    for (auto it = m_anahtarlar.cbegin(); it != m_anahtarlar.cend(); ++it) {
        const Json *v = m_ayarlar.if_contains(it.key().toStdString());
        it.value()->setValue(v && v->is_bool() && v->as_bool());
    }
    for (auto it = m_secimler.cbegin(); it != m_secimler.cend(); ++it) {
        const Json *v = m_ayarlar.if_contains(it.key().toStdString());
        const qint64 current = v ? json::intOf(*v).value_or(0) : 0;
        for (QPushButton *b : it.value()) {
            const bool on = b->property("deger").toLongLong() == current;
            b->setProperty("secili", on);
            b->setStyleSheet(on ? u"QPushButton{background:#1565C0;color:white;border:none;border-radius:10px;"
                                  "font-weight:600;}"_s
                                : u"QPushButton{background:#EEEEEE;color:#616161;border:none;border-radius:10px;"
                                  "font-weight:600;}QPushButton:hover{background:#E0E0E0;}"_s);
        }
    }
}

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
            current = boolDegeri(*v);
        } else if (current.is_int64() || current.is_uint64()) {
            bool ok = false;
            const qint64 n = json::textOf(*v).toLongLong(&ok);
            if (ok)
                current = n;
        } else {
            current = Json(*v, boost::json::storage_ptr());
        }
    }
    m_bilinmeyenler.clear();
    for (const auto &member : stored) {
        if (!m_ayarlar.contains(member.key()))
            m_bilinmeyenler[member.key()] = Json(member.value(), boost::json::storage_ptr());
    }
}

void SistemAyarlari::kayitAl(const Json &kayit)
{
    const JsonObject &row = kayit.as_object();
    m_firmaKaydi = JsonObject(row, boost::json::storage_ptr());
    const Json *id = row.if_contains("id");
    bool ok = false;
    const qint64 n = id && id->is_int64() ? id->as_int64() : (id ? json::textOf(*id).toLongLong(&ok) : 0);
    m_id = (id && id->is_int64()) || ok ? n : 0;
    const Json *text = row.if_contains("ayarlarJson");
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

Json SistemAyarlari::kayitGovdesi() const
{
    JsonObject b;
    b["id"] = m_id;
    b["ayarlarJson"] = json::fromQString(ayarlarMetni());
    for (const char *key : firmaAnahtarlari) {
        const Json *v = m_firmaKaydi.if_contains(key);
        b[key] = v ? *v : Json(nullptr);
    }
    return b;
}
