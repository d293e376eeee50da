#include "pages/cari/cari.ekle.guncelle.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/components/icons.h"
#include "library/components/nuv.form.field.h"
#include "library/components/page.parts.h"
#include "library/components/progress.ring.h"
#include "pages/tanimlar/kodlar/kodlar.h"
#include "platform/image.picker.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor accent(0x15, 0x65, 0xC0);
const QColor zemin(0xF5, 0xF6, 0xFA);

struct AlanTanimi {
    const char *key;
    const char *label;
    const char *icon;
};

// The 52 text fields in the order of the card record.
const AlanTanimi kAlanlar[] = {
    { "cariKodu", "Cari Kodu", "qr_code" },
    { "cariUnvani", "Cari Ünvanı", "business" },
    { "cariOzelKod", "Özel Kod 1", "label" },
    { "cariOzelKod2", "Özel Kod 2", "label" },
    { "cariOzelKod3", "Özel Kod 3", "label" },
    { "cariOzelKod4", "Özel Kod 4", "label" },
    { "cariOzelKod5", "Özel Kod 5", "label" },
    { "cariYetkiKodu", "Yetki Kodu", "admin_panel_settings" },
    { "cariVergiNo", "Vergi No", "receipt_long" },
    { "cariTckNo", "TC Kimlik No", "badge" },
    { "cariGrupKodu", "Grup Kodu", "category" },
    { "cariAdres", "Adres", "home" },
    { "cariIlce", "İlçe", "location_city" },
    { "cariIlceKodu", "İlçe Kodu", "pin" },
    { "cariSehir", "Şehir", "location_on" },
    { "cariSehirKodu", "Şehir Kodu", "pin" },
    { "cariUlke", "Ülke", "public" },
    { "cariUlkeKodu", "Ülke Kodu", "pin" },
    { "cariPostaKodu", "Posta Kodu", "markunread_mailbox" },
    { "cariTelefon", "Telefon", "phone" },
    { "cariTelefon2", "Telefon 2", "phone" },
    { "cariTelefon3", "Telefon 3", "phone" },
    { "cariVergiDairesi", "Vergi Dairesi", "account_balance" },
    { "cariAdi", "Ad", "person" },
    { "cariSoyadi", "Soyad", "person_outline" },
    { "cariEposta", "E-Posta", "email" },
    { "cariEposta2", "E-Posta 2", "email" },
    { "cariEposta3", "E-Posta 3", "email" },
    { "cariYetkili", "Yetkili Kişi", "support_agent" },
    { "cariEfaturaTuru", "E-Fatura Türü", "description" },
    { "cariEfaturaPk", "E-Fatura PK", "move_to_inbox" },
    { "cariEfaturaGb", "E-Fatura GB", "outbox" },
    { "cariEirsaliyePk", "E-İrsaliye PK", "move_to_inbox" },
    { "cariEirsaliyeGb", "E-İrsaliye GB", "outbox" },
    { "cariEfaturaGonderimSekli", "Gönderim Şekli", "send" },
    { "cariDovizTipi", "Döviz Tipi", "currency_exchange" },
    { "cariRiskLimiti", "Risk Limiti", "shield" },
    { "cariRiskAsimKontrol", "Risk Aşım Kontrol", "rule" },
    { "cariAciklama", "Açıklama", "notes" },
    { "cariSatisTemsilcisi", "", "" },
    { "cariWebAdresi", "Web Adresi", "language" },
    { "cariVadeGunSayisi", "Vade Gün Sayısı", "event" },
    { "cariRotaGunu", "Rota Günü", "today" },
    { "cariRotaSirasi", "Rota Sırası", "format_list_numbered" },
    { "cariIban", "IBAN", "account_balance_wallet" },
    { "guid", "GUID", "fingerprint" },
    { "erpId", "ERP ID", "tag" },
    { "erpKod", "ERP Kodu", "code" },
    { "b2bKullaniciAdi", "Kullanıcı Adı", "account_circle" },
    { "b2bSifre", "Şifre", "lock" },
    { "kartTipi", "Kart Tipi", "style" },
    { "cariIndirimOrani", "İndirim Oranı (%)", "percent" },
};

const AlanTanimi &tanim(const QString &key)
{
    for (const AlanTanimi &t : kAlanlar)
        if (key == QLatin1String(t.key))
            return t;
    Q_UNREACHABLE();
}

NuvFormField::KeyboardType klavyeOf(const QString &key)
{
    using K = NuvFormField::KeyboardType;
    static const QHash<QString, K> ozel {
        { u"cariVergiNo"_s, K::number },
        { u"cariTckNo"_s, K::number },
        { u"cariTelefon"_s, K::phone },
        { u"cariTelefon2"_s, K::phone },
        { u"cariTelefon3"_s, K::phone },
        { u"cariEposta"_s, K::email },
        { u"cariEposta2"_s, K::email },
        { u"cariEposta3"_s, K::email },
        { u"cariWebAdresi"_s, K::url },
        { u"cariRiskLimiti"_s, K::decimal },
        { u"cariIndirimOrani"_s, K::decimal },
    };
    if (ozel.contains(key))
        return ozel.value(key);
    if (CariEkleGuncelle::tamSayiAnahtarlari().contains(key))
        return K::number;
    return K::text;
}

JsonObject idGovdesi(qint64 id)
{
    JsonObject b;
    b["id"] = id;
    return b;
}

JsonObject sorguGovdesi(const QString &no)
{
    JsonObject b;
    b["vknTckn"] = json::fromQString(no);
    return b;
}

bool birMi(const Json *v)
{
    if (!v || v->is_bool())
        return false;
    const auto n = json::intOf(*v);
    return n && *n == 1;
}

// The picture box of the card: the picture scaled to cover it, or a camera icon over "Fotoğraf Ekle".
class ResimKutusu : public QAbstractButton {
public:
    explicit ResimKutusu(QWidget *parent = nullptr)
        : QAbstractButton(parent)
    {
        setFixedSize(110, 110);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setText(u"Fotoğraf Ekle"_s);
    }
    void setResim(const std::optional<QByteArray> &bytes)
    {
        m_resim = bytes ? QImage::fromData(*bytes) : QImage();
        m_var = bytes.has_value();
        setText(m_var ? QString() : u"Fotoğraf Ekle"_s);
        update();
    }
    bool resimVar() const { return m_var; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath kutu;
        kutu.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        p.fillPath(kutu, QColor(0xEC, 0xEF, 0xF1));
        if (m_var && !m_resim.isNull()) {
            p.save();
            p.setClipPath(kutu);
            const QImage kaplayan = m_resim.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawImage(QPointF((width() - kaplayan.width()) / 2.0, (height() - kaplayan.height()) / 2.0), kaplayan);
            p.restore();
        } else if (!m_var) {
            IconGlyph(u"photo_camera"_s).paint(p, QRectF(0, 22, width(), 36), QColor(0x78, 0x90, 0x9C), 32);
            p.setPen(QColor(0x78, 0x90, 0x9C));
            p.setFont(appFont(12, QFont::Medium));
            p.drawText(QRectF(0, 62, width(), 24), Qt::AlignCenter, text());
        }
        p.setPen(QPen(hasFocus() ? accent : QColor(0xCF, 0xD8, 0xDC), hasFocus() ? 1.5 : 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(kutu);
    }

private:
    QImage m_resim;
    bool m_var = false;
};

// One alias of the lookup panel.
class AliasKarti : public QAbstractButton {
public:
    AliasKarti(const QString &alias, bool pk, bool secili, QWidget *parent = nullptr)
        : QAbstractButton(parent)
        , m_pk(pk)
        , m_secili(secili)
    {
        setText(alias);
        setObjectName(u"aliasKarti"_s);
        setProperty("alias", alias);
        setProperty("pk", pk);
        setProperty("secili", secili);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(40);
    }
    QSize sizeHint() const override { return { 300, 40 }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(m_secili ? QPen(accent, 1.5) : QPen(QColor(0xE0, 0xE0, 0xE0)));
        p.setBrush(m_secili ? QColor(0xE3, 0xF2, 0xFD) : QColor(Qt::white));
        p.drawRoundedRect(r, 8, 8);
        IconGlyph(m_secili ? u"check_circle"_s : u"radio_button_unchecked"_s)
            .paint(p, QRectF(8, 0, 24, height()), m_secili ? accent : QColor(0x9E, 0x9E, 0x9E), 20);
        qreal sag = width() - 8;
        if (m_secili) {
            const QString rozet = m_pk ? u"PK"_s : u"GB"_s;
            const QRectF chip(sag - 32, (height() - 20) / 2.0, 32, 20);
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawRoundedRect(chip, 10, 10);
            p.setPen(Qt::white);
            p.setFont(appFont(11, QFont::Bold));
            p.drawText(chip, Qt::AlignCenter, rozet);
            sag = chip.left() - 6;
        }
        p.setPen(QColor(0x21, 0x21, 0x21));
        const QFont f = appFont(13, m_secili ? QFont::Bold : QFont::Normal);
        p.setFont(f);
        p.drawText(QRectF(40, 0, sag - 40, height()), Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetricsF(f).elidedText(text(), Qt::ElideMiddle, sag - 40));
    }

private:
    bool m_pk;
    bool m_secili;
};

} // namespace

// ---- the record ------------------------------------------------------------------------------------

const QStringList &CariEkleGuncelle::alanAnahtarlari()
{
    static const QStringList keys = [] {
        QStringList k;
        for (const AlanTanimi &t : kAlanlar)
            k << QString::fromLatin1(t.key);
        return k;
    }();
    return keys;
}

const QStringList &CariEkleGuncelle::tamSayiAnahtarlari()
{
    static const QStringList keys { u"kartTipi"_s, u"cariIlceKodu"_s, u"cariSehirKodu"_s, u"cariPostaKodu"_s,
        u"cariDovizTipi"_s, u"cariRiskAsimKontrol"_s, u"cariSatisTemsilcisi"_s, u"cariVadeGunSayisi"_s, u"cariRotaGunu"_s,
        u"cariRotaSirasi"_s, u"cariEfaturaTuru"_s, u"cariEfaturaGonderimSekli"_s, u"erpId"_s };
    return keys;
}

const QStringList &CariEkleGuncelle::ondalikAnahtarlari()
{
    static const QStringList keys { u"cariRiskLimiti"_s, u"cariIndirimOrani"_s };
    return keys;
}

CariEkleGuncelle::CariEkleGuncelle(qint64 id, std::optional<QString> cariUnvani, std::optional<OnDegerler> onDegerler,
    std::optional<bool> cariEfatura, QWidget *parent)
    : QWidget(parent)
    , m_id(id)
    , m_cariUnvani(std::move(cariUnvani))
    , m_yuklendi(id < 1)
{
    setObjectName(u"CariEkleGuncelle"_s);
    m_gizliMetinler.insert(u"cariRiskAsimKontrol"_s, QString());
    m_gizliMetinler.insert(u"cariSatisTemsilcisi"_s, QString());
    build();
    if (m_id < 1) {
        kodVer();
        if (onDegerler) {
            for (auto it = onDegerler->cbegin(); it != onDegerler->cend(); ++it) {
                if (alanAnahtarlari().contains(it.key()) && !it.value().isEmpty())
                    setMetin(it.key(), it.value());
            }
        }
        if (cariEfatura.value_or(false))
            m_efatura = true;
        setMetin(u"cariRiskAsimKontrol"_s, u"0"_s);
        bayraklariYenile();
    } else {
        cariGetir();
    }
}

CariEkleGuncelle::~CariEkleGuncelle() = default;

QCoro::Task<bool> CariEkleGuncelle::ac(
    qint64 id, std::optional<QString> cariUnvani, std::optional<OnDegerler> onDegerler, std::optional<bool> cariEfatura)
{
    const QVariant sonuc
        = co_await Ortak::navPush(new CariEkleGuncelle(id, std::move(cariUnvani), std::move(onDegerler), cariEfatura));
    co_return sonuc.toBool();
}

QString CariEkleGuncelle::baslik() const
{
    if (m_id < 1)
        return u"Yeni Cari"_s;
    return m_cariUnvani && !m_cariUnvani->isNull() ? *m_cariUnvani : u"Cari Düzenle"_s;
}

QString CariEkleGuncelle::metin(const QString &key) const
{
    if (NuvFormField *f = m_alanlar.value(key))
        return f->text();
    return m_gizliMetinler.value(key);
}

void CariEkleGuncelle::setMetin(const QString &key, const QString &text)
{
    if (NuvFormField *f = m_alanlar.value(key)) {
        f->setText(text);
        if (f->lineEdit())
            f->lineEdit()->setCursorPosition(text.size());
    } else if (m_gizliMetinler.contains(key)) {
        m_gizliMetinler[key] = text;
        if (key == u"cariRiskAsimKontrol")
            riskYenile();
    }
    if (key == u"cariEfaturaPk" || key == u"cariEfaturaGb")
        panelYenile();
}

bool CariEkleGuncelle::kaydetAcik() const
{
    return m_kaydet->isEnabled();
}

Json CariEkleGuncelle::kayitGovdesi() const
{
    JsonObject b;
    b["id"] = m_id;
    b["aktif"] = m_aktif;
    b["cariSahisSirketi"] = m_sahisSirketi;
    b["cariEfatura"] = m_efatura;
    b["b2bAktif"] = m_b2bAktif;
    b["cariResim"] = m_resim ? Json(json::fromQString(QString::fromLatin1(m_resim->toBase64()))) : Json(nullptr);
    for (const QString &key : alanAnahtarlari()) {
        const QString text = metin(key);
        const QByteArray k = key.toLatin1();
        const std::string_view name(k.constData(), size_t(k.size()));
        if (tamSayiAnahtarlari().contains(key)) {
            bool ok = false;
            const qint64 n = text.toLongLong(&ok);
            b[name] = ok ? Json(n) : Json(nullptr);
        } else if (ondalikAnahtarlari().contains(key)) {
            QString s = text;
            s.replace(u',', u'.');
            bool ok = false;
            const double d = s.toDouble(&ok);
            b[name] = ok && std::isfinite(d) ? Json(d) : Json(nullptr);
        } else {
            b[name] = text.isEmpty() ? Json(nullptr) : Json(json::fromQString(text));
        }
    }
    return b;
}

// ---- the service -----------------------------------------------------------------------------------

QCoro::Task<void> CariEkleGuncelle::kodVer()
{
    QPointer<CariEkleGuncelle> self(this);
    const QString simdiki = metin(u"cariKodu"_s);
    std::optional<QString> onEk;
    if (!simdiki.isEmpty())
        onEk = simdiki;
    const auto kod = co_await Ortak::kodVer(1, onEk);
    if (!self || !kod)
        co_return;
    setMetin(u"cariKodu"_s, *kod);
}

QCoro::Task<void> CariEkleGuncelle::cariGetir()
{
    QPointer<CariEkleGuncelle> self(this);
    const Json body = idGovdesi(m_id);
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/CariKart/CariGetirId"_s, { .body = body });
    if (!self)
        co_return;
    const Json *ro = json::member(cevap, "resultObject");
    if (!ro || !ro->is_object())
        co_return; // nothing loaded: saving stays closed, so the stored card is never overwritten
    for (const QString &key : alanAnahtarlari()) {
        const QByteArray k = key.toLatin1();
        const Json *v = json::member(*ro, std::string_view(k.constData(), size_t(k.size())));
        setMetin(key, v && !v->is_null() ? json::textOf(*v) : QString());
    }
    const Json *aktif = json::member(*ro, "aktif");
    m_aktif = !aktif || aktif->is_null() || birMi(aktif);
    m_sahisSirketi = birMi(json::member(*ro, "cariSahisSirketi"));
    m_efatura = birMi(json::member(*ro, "cariEfatura"));
    m_b2bAktif = birMi(json::member(*ro, "b2bAktif"));
    const Json *resim = json::member(*ro, "cariResim");
    if (resim && resim->is_string())
        m_resim = QByteArray::fromBase64(json::toQString(resim->as_string()).toLatin1());
    bayraklariYenile();
    resimYenile();
    m_yuklendi = true;
    kaydetDurumu();
}

QCoro::Task<void> CariEkleGuncelle::kaydet()
{
    if (m_mesgul || !m_yuklendi)
        co_return;
    QPointer<CariEkleGuncelle> self(this);
    m_mesgul = true;
    kaydetDurumu();
    const Json body = kayitGovdesi();
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/CariKart/CariEkleGuncelle"_s, { .body = body });
    if (!self)
        co_return;
    m_mesgul = false;
    kaydetDurumu();
    const Json *ro = json::member(cevap, "resultObject");
    if (ro && !ro->is_null())
        Navigator::popRouteOf(this, true);
}

QCoro::Task<void> CariEkleGuncelle::resimSec()
{
    QPointer<CariEkleGuncelle> self(this);
    const auto bytes = co_await platform::imagePicker().pickImage(512, 512, 85);
    if (!self || !bytes)
        co_return;
    m_resim = *bytes;
    resimYenile();
}

void CariEkleGuncelle::resimSil()
{
    m_resim.reset();
    resimYenile();
}

QCoro::Task<void> CariEkleGuncelle::otomatikKodAl()
{
    // A second press would find the field emptied and ask without the prefix.
    if (m_kodAliniyor)
        co_return;
    QPointer<CariEkleGuncelle> self(this);
    m_kodAliniyor = true;
    const QString simdiki = metin(u"cariKodu"_s);
    std::optional<QString> onEk;
    if (!simdiki.isEmpty())
        onEk = simdiki;
    setMetin(u"cariKodu"_s, QString());
    const auto kod = co_await Ortak::kodVer(1, onEk);
    if (!self)
        co_return;
    m_kodAliniyor = false;
    if (kod)
        setMetin(u"cariKodu"_s, *kod);
}

QCoro::Task<void> CariEkleGuncelle::kodSec(QString key, int tip)
{
    QPointer<CariEkleGuncelle> self(this);
    const auto satir = co_await Kodlar::kodSec(tip, 1); // record kind 1: account codes
    if (!self || !satir)
        co_return;
    const Json *kod = json::member(*satir, "kod");
    setMetin(key, kod && !kod->is_null() ? json::textOf(*kod) : QString());
}

QCoro::Task<void> CariEkleGuncelle::mukellefKontrol()
{
    if (m_sorguCalisiyor)
        co_return;
    QPointer<CariEkleGuncelle> self(this);
    QString no = metin(u"cariVergiNo"_s).trimmed();
    if (no.isEmpty())
        no = metin(u"cariTckNo"_s).trimmed();
    if (no.isEmpty()) {
        co_await NuvDialogs::showSnackBar(
            u"Uyarı"_s, u"Lütfen Vergi No veya TC Kimlik No giriniz."_s, NuvDialogs::orange, 4000);
        co_return;
    }
    m_sorguCalisiyor = true;
    m_sorguCevabi.reset();
    m_pkEtiketleri.clear();
    m_gbEtiketleri.clear();
    sorguYenile();

    const Json body = sorguGovdesi(no);
    const Json cevap = co_await PimHttp::instance().httpRequest(
        u"/VuviEFatura/EFaturaKullanicisiMiV2"_s, { .body = body, .showLoading = false });
    if (!self)
        co_return;
    const Json *ro = json::member(cevap, "resultObject");
    const Json *value = ro ? json::member(*ro, "value") : nullptr;
    m_sorguCalisiyor = false;
    if (!value || !value->is_object()) {
        sorguYenile();
        co_return;
    }
    m_sorguCevabi = Json(*value, boost::json::storage_ptr());
    auto acik = [](const Json *liste) {
        JsonArray out;
        if (!liste || !liste->is_array())
            return out;
        for (const Json &e : liste->as_array()) {
            const Json *on = json::member(e, "enabled");
            if (e.is_object() && on && on->is_bool() && on->as_bool())
                out.push_back(Json(e, boost::json::storage_ptr()));
        }
        return out;
    };
    m_pkEtiketleri = acik(json::member(*value, "receiverboxAliases"));
    m_gbEtiketleri = acik(json::member(*value, "senderboxAliases"));
    if (m_pkEtiketleri.size() == 1) {
        setMetin(u"cariEfaturaPk"_s, json::stringOr(m_pkEtiketleri.front(), "alias"));
        m_efatura = true;
    }
    if (m_gbEtiketleri.size() == 1) {
        setMetin(u"cariEfaturaGb"_s, json::stringOr(m_gbEtiketleri.front(), "alias"));
        m_efatura = true;
    }
    bayraklariYenile();
    sorguYenile();
}

void CariEkleGuncelle::unvaniGuncelle()
{
    if (!m_sorguCevabi)
        return;
    const Json *definition = json::member(*m_sorguCevabi, "definition");
    const Json *title = definition ? json::member(*definition, "title") : nullptr;
    // Without a registered title there is nothing to copy; "Bilinmiyor" is only a placeholder.
    if (!title || title->is_null())
        return;
    setMetin(u"cariUnvani"_s, json::textOf(*title));
    NuvDialogs::showSnackBar(u"Başarılı"_s, u"Cari ünvanı güncellendi."_s, NuvDialogs::green);
}

void CariEkleGuncelle::aliasSec(const QString &alias, bool pk)
{
    const QString key = pk ? u"cariEfaturaPk"_s : u"cariEfaturaGb"_s;
    if (metin(key) == alias) {
        setMetin(key, QString());
    } else {
        setMetin(key, alias);
        m_efatura = true;
        bayraklariYenile();
    }
}

// ---- the view --------------------------------------------------------------------------------------

void CariEkleGuncelle::build()
{
    fillBackground(this, zemin);

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *bar = new QWidget;
    bar->setObjectName(u"baslikCubugu"_s);
    fillBackground(bar, accent);
    auto *barCol = new QVBoxLayout(bar);
    barCol->setContentsMargins(0, 0, 0, 0);
    barCol->setSpacing(0);
    auto *ust = new QHBoxLayout;
    ust->setContentsMargins(8, 8, 16, 4);
    auto *geri = routeCloseButton(u"geri"_s, u"arrow_back"_s, u"Geri"_s, this);
    geri->setStyleSheet(u"QToolButton{background:transparent;border:none;}"_s);
    ust->addWidget(geri);
    m_baslik = new QLabel(baslik());
    m_baslik->setObjectName(u"baslik"_s);
    m_baslik->setStyleSheet(u"color:white;font-size:20px;font-weight:600;"_s);
    ust->addWidget(m_baslik, 1);
    barCol->addLayout(ust);

    m_sekmeler = new QTabBar;
    m_sekmeler->setObjectName(u"sekmeler"_s);
    m_sekmeler->setExpanding(false);
    m_sekmeler->setUsesScrollButtons(true);
    m_sekmeler->setDrawBase(false);
    m_sekmeler->setStyleSheet(u"QTabBar{background:transparent;}"
                              "QTabBar::tab{background:transparent;color:rgba(255,255,255,0.72);padding:10px 16px;"
                              "border:none;border-bottom:3px solid transparent;font-weight:600;}"
                              "QTabBar::tab:selected{color:white;border-bottom:3px solid white;}"_s);
    for (const QString &t : { u"Temel"_s, u"Diğer"_s, u"İletişim"_s, u"Finans"_s, u"E-Belge"_s, u"Rota && Diğer"_s,
             u"B2B"_s }) // "&&": a plain ampersand, no mnemonic
        m_sekmeler->addTab(t);
    barCol->addWidget(m_sekmeler, 0, Qt::AlignLeft);
    col->addWidget(bar);

    m_govdeler = new QStackedWidget;
    m_govdeler->addWidget(tabTemel());
    m_govdeler->addWidget(tabAdres());
    m_govdeler->addWidget(tabIletisim());
    m_govdeler->addWidget(tabVergi());
    m_govdeler->addWidget(tabEBelge());
    m_govdeler->addWidget(tabDiger());
    m_govdeler->addWidget(tabB2B());
    col->addWidget(m_govdeler, 1);
    connect(m_sekmeler, &QTabBar::currentChanged, m_govdeler, &QStackedWidget::setCurrentIndex);

    m_kaydet = new QPushButton(materialIcon(u"save"_s, Qt::white, 22), u"Kaydet"_s, this);
    m_kaydet->setObjectName(u"kaydet"_s);
    m_kaydet->setCursor(Qt::PointingHandCursor);
    m_kaydet->setIconSize(QSize(22, 22));
    m_kaydet->setStyleSheet(u"QPushButton{background:#1565C0;color:white;border:none;border-radius:16px;"
                            "padding:0 22px;font-size:15px;font-weight:600;}"
                            "QPushButton:disabled{background:#90A4AE;}"_s);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });

    bayraklariYenile();
    riskYenile();
    resimYenile();
    sorguYenile();
    kaydetDurumu();
}

void CariEkleGuncelle::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = std::max(m_kaydet->sizeHint().width(), 132);
    m_kaydet->setGeometry(width() - w - 16, height() - 52 - 16, w, 52);
    m_kaydet->raise();
}

void CariEkleGuncelle::kaydetDurumu()
{
    m_kaydet->setEnabled(m_yuklendi && !m_mesgul);
}

QWidget *CariEkleGuncelle::sekme(const QList<QWidget *> &kartlar)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto *icerik = new QWidget;
    auto *c = new QVBoxLayout(icerik);
    c->setContentsMargins(16, 16, 16, 96); // room under the floating button
    c->setSpacing(14);
    for (QWidget *k : kartlar)
        c->addWidget(k);
    c->addStretch(1);
    scroll->setWidget(icerik);
    return scroll;
}

QWidget *CariEkleGuncelle::bolumBasligi(const QString &baslik)
{
    auto *l = new QLabel(baslik.toUpper());
    l->setObjectName(u"bolumBasligi"_s);
    l->setStyleSheet(u"color:#1565C0;font-size:12px;font-weight:800;letter-spacing:1px;"_s);
    return l;
}

QWidget *CariEkleGuncelle::kart(const QString &baslik, const QList<QWidget *> &icerik)
{
    auto *k = new QFrame;
    k->setObjectName(u"cariKart"_s);
    k->setProperty("baslik", baslik);
    k->setStyleSheet(u"QFrame#cariKart{background:white;border-radius:12px;border:1px solid #E3E6EA;}"_s);
    auto *c = new QVBoxLayout(k);
    c->setContentsMargins(16, 14, 16, 16);
    c->setSpacing(10);
    c->addWidget(bolumBasligi(baslik));
    for (QWidget *w : icerik)
        c->addWidget(w);
    return k;
}

QWidget *CariEkleGuncelle::satir(const QList<QWidget *> &alanlar)
{
    auto *w = new QWidget;
    auto *r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(10);
    for (QWidget *a : alanlar)
        r->addWidget(a, 1);
    return w;
}

NuvFormField *CariEkleGuncelle::alan(
    const QString &key, const QString &label, const QString &icon, int maxLength, bool gizli, int satirSayisi)
{
    NuvFormField::Args a;
    a.label = label;
    a.icon = icon;
    a.keyboardType = satirSayisi > 1 ? NuvFormField::KeyboardType::multiline : klavyeOf(key);
    a.maxLength = maxLength;
    a.maxLines = satirSayisi;
    a.obscureText = gizli;
    if (key == u"cariWebAdresi")
        a.hint = u"https://"_s;
    auto *f = new NuvFormField(a);
    f->setObjectName(key);
    if (QLineEdit *e = f->lineEdit()) {
        // The input filter of the key's kind.
        if (tamSayiAnahtarlari().contains(key))
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), e));
        else if (ondalikAnahtarlari().contains(key))
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.,]*"_s), e));
    }
    if (key == u"cariEfaturaPk" || key == u"cariEfaturaGb")
        f->setOnChanged([this](const QString &) { panelYenile(); });
    m_alanlar.insert(key, f);
    return f;
}

QWidget *CariEkleGuncelle::kodAlani(const QString &key, const QString &label, const QString &icon, int tip)
{
    auto *w = new QWidget;
    w->setObjectName(u"kodAlani"_s);
    auto *r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(4);
    r->addWidget(alan(key, label, icon), 1);
    auto *ara = new QToolButton;
    ara->setObjectName(key + u"Sec"_s);
    ara->setAutoRaise(true);
    ara->setIcon(materialIcon(u"search"_s, accent, 22));
    ara->setIconSize(QSize(22, 22));
    ara->setToolTip(u"Listeden sec"_s);
    connect(ara, &QToolButton::clicked, this, [this, key, tip] { kodSec(key, tip); });
    r->addWidget(ara, 0, Qt::AlignVCenter);
    return w;
}

QWidget *CariEkleGuncelle::anahtar(const QString &label, const QString &objectName, bool *bayrak)
{
    NuvFormField::Args a;
    a.label = label;
    a.icon = u"toggle_on"_s;
    a.fieldType = NuvFormField::FieldType::toggle;
    a.toggleValue = *bayrak;
    a.activeText = u"Açık"_s;
    a.passiveText = u"Kapalı"_s;
    auto *f = new NuvFormField(a);
    f->setObjectName(objectName);
    f->setOnToggleChanged([this, bayrak](bool on) {
        *bayrak = on;
        bayraklariYenile();
    });
    m_anahtarlar.insert(objectName, f);
    // The tile's frame carries the tint while the flag is on.
    auto *tile = new QFrame;
    tile->setObjectName(u"anahtarKarti"_s);
    auto *l = new QVBoxLayout(tile);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(f);
    return tile;
}

void CariEkleGuncelle::bayraklariYenile()
{
    const std::pair<const char *, bool> durumlar[] = { { "aktif", m_aktif }, { "cariSahisSirketi", m_sahisSirketi },
        { "cariEfatura", m_efatura }, { "b2bAktif", m_b2bAktif } };
    for (const auto &[name, on] : durumlar) {
        NuvFormField *f = m_anahtarlar.value(QString::fromLatin1(name));
        if (!f)
            continue;
        f->setToggleValue(on);
        f->parentWidget()->setStyleSheet(on ? u"QFrame#anahtarKarti{background:#E3F2FD;border-radius:10px;}"_s
                                            : u"QFrame#anahtarKarti{background:transparent;}"_s);
    }
}

QWidget *CariEkleGuncelle::riskKontrolDropdown()
{
    NuvFormField::Args a;
    a.label = u"Risk Aşım Kontrol"_s;
    a.icon = u"rule"_s;
    a.fieldType = NuvFormField::FieldType::select;
    a.items = QVariantList { qint64(0), qint64(1), qint64(2) };
    a.itemLabel = [](const QVariant &v) {
        switch (v.toLongLong()) {
        case 0:
            return u"İşleme Devam Edilecek"_s;
        case 1:
            return u"Kullanıcı Uyarılacak"_s;
        default:
            return u"İşlemi Durdurulacak"_s;
        }
    };
    m_risk = new NuvFormField(a);
    m_risk->setObjectName(u"cariRiskAsimKontrol"_s);
    m_risk->setOnSelectChanged(
        [this](const QVariant &v) { setMetin(u"cariRiskAsimKontrol"_s, QString::number(v.toLongLong())); });
    return m_risk;
}

void CariEkleGuncelle::riskYenile()
{
    if (!m_risk)
        return;
    bool ok = false;
    const qint64 n = m_gizliMetinler.value(u"cariRiskAsimKontrol"_s).toLongLong(&ok);
    const qint64 deger = ok ? n : 0;
    m_risk->setSelectValue(deger >= 0 && deger <= 2 ? QVariant(deger) : QVariant());
}

QWidget *CariEkleGuncelle::resimKarti()
{
    auto *kutu = new ResimKutusu;
    kutu->setObjectName(u"resimKutusu"_s);
    connect(kutu, &QAbstractButton::clicked, this, [this] { resimSec(); });
    m_resimKutusu = kutu;

    m_resimButonlari = new QWidget;
    auto *r = new QHBoxLayout(m_resimButonlari);
    r->setContentsMargins(0, 0, 0, 0);
    auto *degistir = new QPushButton(u"Değiştir"_s);
    degistir->setObjectName(u"resimDegistir"_s);
    degistir->setProperty("flat", true);
    degistir->setCursor(Qt::PointingHandCursor);
    degistir->setStyleSheet(u"QPushButton{color:#1565C0;border:none;background:transparent;font-weight:600;}"_s);
    connect(degistir, &QPushButton::clicked, this, [this] { resimSec(); });
    auto *sil = new QPushButton(u"Sil"_s);
    sil->setObjectName(u"resimSil"_s);
    sil->setProperty("flat", true);
    sil->setCursor(Qt::PointingHandCursor);
    sil->setStyleSheet(u"QPushButton{color:#D32F2F;border:none;background:transparent;font-weight:600;}"_s);
    connect(sil, &QPushButton::clicked, this, [this] { resimSil(); });
    r->addWidget(degistir);
    r->addWidget(sil);
    r->addStretch(1);

    auto *w = new QWidget;
    auto *c = new QVBoxLayout(w);
    c->setContentsMargins(0, 0, 0, 0);
    c->addWidget(kutu, 0, Qt::AlignLeft);
    c->addWidget(m_resimButonlari);
    return kart(u"FİRMA RESMİ"_s, { w });
}

void CariEkleGuncelle::resimYenile()
{
    if (!m_resimKutusu)
        return;
    static_cast<ResimKutusu *>(m_resimKutusu)->setResim(m_resim);
    m_resimButonlari->setVisible(m_resim.has_value());
}

QWidget *CariEkleGuncelle::sorguKarti()
{
    auto *w = new QWidget;
    auto *c = new QVBoxLayout(w);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(10);

    m_sorguButonu = new QPushButton;
    m_sorguButonu->setObjectName(u"mukellefKontrol"_s);
    m_sorguButonu->setCursor(Qt::PointingHandCursor);
    m_sorguButonu->setMinimumHeight(44);
    m_sorguButonu->setStyleSheet(u"QPushButton{background:white;color:#1565C0;border:1px solid #1565C0;"
                                 "border-radius:10px;font-weight:600;padding:0 16px;}"
                                 "QPushButton:disabled{color:#90A4AE;border-color:#CFD8DC;}"_s);
    auto *ic = new QHBoxLayout(m_sorguButonu);
    ic->setContentsMargins(14, 0, 14, 0);
    m_sorguHalkasi = new ProgressRing(accent, 16);
    ic->addWidget(m_sorguHalkasi, 0, Qt::AlignLeft | Qt::AlignVCenter);
    ic->addStretch(1);
    connect(m_sorguButonu, &QPushButton::clicked, this, [this] { mukellefKontrol(); });
    c->addWidget(m_sorguButonu);

    m_panelYeri = new QVBoxLayout;
    m_panelYeri->setContentsMargins(0, 0, 0, 0);
    c->addLayout(m_panelYeri);
    return kart(u"E-DEVLET SORGU"_s, { w });
}

void CariEkleGuncelle::sorguYenile()
{
    if (!m_sorguButonu)
        return;
    m_sorguButonu->setEnabled(!m_sorguCalisiyor);
    m_sorguButonu->setText(m_sorguCalisiyor ? u"Sorgulanıyor..."_s : u"Mükellef Kontrol"_s);
    m_sorguButonu->setIcon(m_sorguCalisiyor ? QIcon() : fontAwesomeIcon(u"search"_s, accent, 18));
    m_sorguHalkasi->setVisible(m_sorguCalisiyor);
    panelYenile();
}

void CariEkleGuncelle::panelYenile()
{
    if (!m_panelYeri)
        return;
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
        m_panel = nullptr;
    }
    if (!m_sorguCevabi)
        return;
    m_panel = new QWidget;
    m_panel->setObjectName(u"sorguPaneli"_s);
    auto *c = new QVBoxLayout(m_panel);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(8);

    auto *kutu = new QFrame;
    kutu->setObjectName(u"sonucKutusu"_s);
    kutu->setStyleSheet(u"QFrame#sonucKutusu{background:#E8F5E9;border-radius:10px;border:1px solid #C8E6C9;}"_s);
    auto *kr = new QHBoxLayout(kutu);
    kr->setContentsMargins(12, 10, 12, 10);
    auto *tik = new QLabel;
    tik->setPixmap(IconGlyph(u"verified"_s).pixmap(QColor(0x2E, 0x7D, 0x32), 26, devicePixelRatioF()));
    kr->addWidget(tik);
    const Json *definition = json::member(*m_sorguCevabi, "definition");
    const Json *title = definition ? json::member(*definition, "title") : nullptr;
    const Json *type = definition ? json::member(*definition, "type") : nullptr;
    auto *yazilar = new QVBoxLayout;
    auto *unvan = new QLabel(title && !title->is_null() ? json::textOf(*title) : u"Bilinmiyor"_s);
    unvan->setObjectName(u"mukellefUnvani"_s);
    unvan->setWordWrap(true);
    unvan->setStyleSheet(u"font-weight:700;color:#1B5E20;"_s);
    auto *tur = new QLabel(u"E-Fatura mükellefi · "_s + (type && !type->is_null() ? json::textOf(*type) : u"-"_s));
    tur->setObjectName(u"mukellefTuru"_s);
    tur->setStyleSheet(u"color:#388E3C;font-size:12px;"_s);
    yazilar->addWidget(unvan);
    yazilar->addWidget(tur);
    kr->addLayout(yazilar, 1);
    auto *guncelle = new QPushButton(u"Ünvanı Güncelle"_s);
    guncelle->setObjectName(u"unvaniGuncelle"_s);
    guncelle->setCursor(Qt::PointingHandCursor);
    guncelle->setStyleSheet(u"QPushButton{color:#1565C0;background:white;border:1px solid #BBDEFB;"
                            "border-radius:8px;padding:4px 10px;font-size:12px;font-weight:600;}"_s);
    connect(guncelle, &QPushButton::clicked, this, [this] { unvaniGuncelle(); });
    kr->addWidget(guncelle, 0, Qt::AlignVCenter);
    c->addWidget(kutu);

    auto liste = [&](const QString &baslik, const JsonArray &etiketler, bool pk) {
        if (etiketler.empty())
            return;
        auto *l = new QLabel(baslik);
        l->setObjectName(u"etiketBasligi"_s);
        l->setStyleSheet(u"font-weight:700;color:#424242;"_s);
        c->addWidget(l);
        const QString secili = metin(pk ? u"cariEfaturaPk"_s : u"cariEfaturaGb"_s);
        for (const Json &e : etiketler) {
            const QString alias = json::stringOr(e, "alias");
            auto *t = new AliasKarti(alias, pk, secili == alias);
            connect(t, &QAbstractButton::clicked, this, [this, alias, pk] { aliasSec(alias, pk); });
            c->addWidget(t);
        }
    };
    liste(u"PK Etiketi Seç"_s, m_pkEtiketleri, true);
    liste(u"GB Etiketi Seç"_s, m_gbEtiketleri, false);
    m_panelYeri->addWidget(m_panel);
}

// ---- the tabs --------------------------------------------------------------------------------------

QWidget *CariEkleGuncelle::tabTemel()
{
    auto *kodSatiri = new QWidget;
    auto *kr = new QHBoxLayout(kodSatiri);
    kr->setContentsMargins(0, 0, 0, 0);
    kr->setSpacing(6);
    kr->addWidget(alan(u"cariKodu"_s, u"Cari Kodu"_s, u"qr_code"_s), 1);
    auto *oto = new QToolButton;
    oto->setObjectName(u"otomatikKodAl"_s);
    oto->setToolTip(u"Otomatik Kod Al"_s);
    oto->setAccessibleName(u"Otomatik Kod Al"_s);
    oto->setAutoRaise(true);
    oto->setIcon(materialIcon(u"auto_fix_high"_s, accent, 24));
    oto->setIconSize(QSize(24, 24));
    connect(oto, &QToolButton::clicked, this, [this] { otomatikKodAl(); });
    kr->addWidget(oto, 0, Qt::AlignVCenter);

    auto f = [this](const char *key, int maxLength = 0) {
        const AlanTanimi &t = tanim(QString::fromLatin1(key));
        return alan(QString::fromLatin1(key), QString::fromUtf8(t.label), QString::fromLatin1(t.icon), maxLength);
    };
    QWidget *genel = kart(u"GENEL BİLGİLER"_s,
        { kodSatiri, f("cariUnvani"), satir({ f("cariYetkili"), f("cariTelefon") }), f("cariEposta"),
            bolumBasligi(u"VERGİ BİLGİLERİ"_s), anahtar(u"Şahıs Şirketi"_s, u"cariSahisSirketi"_s, &m_sahisSirketi),
            f("cariVergiDairesi"), satir({ f("cariVergiNo", 10), f("cariTckNo", 11) }),
            satir({ f("cariAdi"), f("cariSoyadi") }) });
    QWidget *adres = kart(u"ADRES BİLGİLERİ"_s,
        { f("cariAdres"), satir({ f("cariIlce"), f("cariIlceKodu") }), satir({ f("cariSehir"), f("cariSehirKodu") }),
            satir({ f("cariUlke"), f("cariUlkeKodu") }), f("cariPostaKodu"), anahtar(u"Aktif"_s, u"aktif"_s, &m_aktif) });
    return sekme({ genel, adres });
}

QWidget *CariEkleGuncelle::tabAdres()
{
    auto f = [this](const char *key) {
        const AlanTanimi &t = tanim(QString::fromLatin1(key));
        return alan(QString::fromLatin1(key), QString::fromUtf8(t.label), QString::fromLatin1(t.icon));
    };
    QWidget *k = kart(u"GRUPLAMA & KOD"_s,
        { satir({ kodAlani(u"cariGrupKodu"_s, u"Grup Kodu"_s, u"category"_s, 2),
              kodAlani(u"cariYetkiKodu"_s, u"Yetki Kodu"_s, u"admin_panel_settings"_s, 3) }),
            satir({ f("kartTipi"), kodAlani(u"cariOzelKod"_s, u"Özel Kod 1"_s, u"label"_s, 1) }),
            satir({ f("cariOzelKod2"), f("cariOzelKod3") }), satir({ f("cariOzelKod4"), f("cariOzelKod5") }) });
    return sekme({ k });
}

QWidget *CariEkleGuncelle::tabIletisim()
{
    auto f = [this](const char *key) {
        const AlanTanimi &t = tanim(QString::fromLatin1(key));
        return alan(QString::fromLatin1(key), QString::fromUtf8(t.label), QString::fromLatin1(t.icon));
    };
    return sekme({ kart(u"TELEFON"_s, { satir({ f("cariTelefon2"), f("cariTelefon3") }) }),
        kart(u"E-POSTA"_s, { satir({ f("cariEposta2"), f("cariEposta3") }) }), kart(u"DİĞER"_s, { f("cariWebAdresi") }) });
}

QWidget *CariEkleGuncelle::tabVergi()
{
    auto f = [this](const char *key) {
        const AlanTanimi &t = tanim(QString::fromLatin1(key));
        return alan(QString::fromLatin1(key), QString::fromUtf8(t.label), QString::fromLatin1(t.icon));
    };
    return sekme({ kart(u"FİNANSAL"_s,
        { satir({ f("cariDovizTipi"), f("cariRiskLimiti") }), satir({ riskKontrolDropdown(), f("cariIndirimOrani") }),
            f("cariVadeGunSayisi"), f("cariIban") }) });
}

QWidget *CariEkleGuncelle::tabEBelge()
{
    auto f = [this](const char *key) {
        const AlanTanimi &t = tanim(QString::fromLatin1(key));
        return alan(QString::fromLatin1(key), QString::fromUtf8(t.label), QString::fromLatin1(t.icon));
    };
    return sekme({ kart(u"E-FATURA"_s,
                       { anahtar(u"E-Fatura Kullanıcısı"_s, u"cariEfatura"_s, &m_efatura),
                           satir({ f("cariEfaturaTuru"), f("cariEfaturaGonderimSekli") }),
                           satir({ f("cariEfaturaPk"), f("cariEfaturaGb") }) }),
        kart(u"E-İRSALİYE"_s, { satir({ f("cariEirsaliyePk"), f("cariEirsaliyeGb") }) }), sorguKarti() });
}

QWidget *CariEkleGuncelle::tabDiger()
{
    auto f = [this](const char *key) {
        const AlanTanimi &t = tanim(QString::fromLatin1(key));
        return alan(QString::fromLatin1(key), QString::fromUtf8(t.label), QString::fromLatin1(t.icon));
    };
    return sekme({ resimKarti(), kart(u"ROTA"_s, { satir({ f("cariRotaGunu"), f("cariRotaSirasi") }) }),
        kart(u"ERP / ENTEGRASYON"_s, { satir({ f("erpId"), f("erpKod") }), f("guid") }),
        kart(u"AÇIKLAMA"_s, { alan(u"cariAciklama"_s, u"Açıklama"_s, u"notes"_s, 0, false, 4) }) });
}

QWidget *CariEkleGuncelle::tabB2B()
{
    return sekme({ kart(u"B2B PORTAL"_s,
        { anahtar(u"B2B Aktif"_s, u"b2bAktif"_s, &m_b2bAktif),
            satir({ alan(u"b2bKullaniciAdi"_s, u"Kullanıcı Adı"_s, u"account_circle"_s),
                alan(u"b2bSifre"_s, u"Şifre"_s, u"lock"_s, 0, true) }) }) });
}
