#include "pages/tanimlar/ayarlar/ayarlar.h"

#include "library/components/icons.h"
#include "library/components/nuv.form.field.h"
#include "pages/tanimlar/ayarlar/ayar.parcalari.h"
#include "platform/image.picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor accent(0x15, 0x65, 0xC0);

using KT = NuvFormField::KeyboardType;

// "the integer written in" a member: an integer, or a text that reads as one.
std::optional<qint64> yaziliTamSayi(const Json &row, const char *key)
{
    const Json *v = json::member(row, key);
    if (!v || v->is_null())
        return std::nullopt;
    if (auto n = json::intOf(*v); n && v->is_int64())
        return n;
    if (v->is_uint64())
        return qint64(v->as_uint64());
    bool ok = false;
    const qint64 n = json::textOf(*v).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString metinDegeri(const Json &row, const char *key)
{
    const Json *v = json::member(row, key);
    return v && !v->is_null() ? json::textOf(*v) : QString();
}

} // namespace

// ---- integrator option --------------------------------------------------------------------

EntegratorSecenegi::EntegratorSecenegi(int value, const QString &label, const QString &icon, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_label(label)
    , m_icon(icon)
    , m_secim(this)
{
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(72);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize EntegratorSecenegi::sizeHint() const
{
    return { 160, 72 };
}

void EntegratorSecenegi::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped(m_value);
}

void EntegratorSecenegi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = m_secim.seviye();
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QColor fill = accent;
    fill.setAlphaF(0.08 * t);
    const QColor border = m_secim.karisim(QColor(0xE0, 0xE0, 0xE0), accent);
    p.setPen(QPen(border, 1 + t));
    p.setBrush(fill.alpha() ? QBrush(fill) : QBrush(Qt::white));
    p.drawRoundedRect(r, 12, 12);
    const QColor ink = t > 0.5 ? accent : QColor(0x61, 0x61, 0x61);
    IconGlyph(m_icon).paint(p, QRectF(r.left(), r.top() + 8, r.width(), 26), ink, 22);
    QFont f = appFont(13, t > 0.5 ? QFont::Bold : QFont::Medium);
    p.setFont(f);
    p.setPen(ink);
    const QString text = m_secim.secili() ? m_label + u" ✓"_s : m_label;
    p.drawText(QRectF(r.left(), r.top() + 36, r.width(), 26), Qt::AlignCenter, text);
}

// ---- page ---------------------------------------------------------------------------------

const QList<const char *> &Ayarlar::metinAnahtarlari()
{
    static const QList<const char *> keys { "firmaUnvan", "firmaAciklama", "firmaAdres", "firmaSehir", "firmaIlce", "firmaUlke",
        "firmaTel", "firmaMail", "firmaYetkili", "firmaYetkiliAd", "firmaVergiNo", "firmaVergiDairesi", "firmaMersis",
        "firmaSicilNo", "firmaEfaturaGb", "firmaEfaturaPk", "firmaEfaturaKullaniciAdi", "firmaEfaturaSifre", "ayarlarJson" };
    return keys;
}

Ayarlar::Ayarlar(QWidget *parent)
    : AyarSayfasi(u"ayarlarIci"_s, 16, u"Ayarlar kaydedildi"_s, parent)
{
    setObjectName(u"Ayarlar"_s);
    QVBoxLayout *col = sutun();
    col->addWidget(logoWidget(), 0, Qt::AlignHCenter);

    col->addWidget(sectionTitle(u"Firma Bilgileri"_s));
    metinAlani(col, u"firmaUnvan"_s, u"Firma Ünvanı"_s, int(KT::text), 1, true);
    metinAlani(col, u"firmaAciklama"_s, u"Açıklama"_s, int(KT::text), 2);
    col->addWidget(sectionTitle(u"Yetkili Bilgileri"_s));
    metinAlani(col, u"firmaYetkili"_s, u"Yetkili"_s, int(KT::text));
    metinAlani(col, u"firmaYetkiliAd"_s, u"Yetkili Adı"_s, int(KT::text));
    col->addWidget(sectionTitle(u"İletişim"_s));
    metinAlani(col, u"firmaTel"_s, u"Telefon"_s, int(KT::phone));
    metinAlani(col, u"firmaMail"_s, u"E-Posta"_s, int(KT::email));
    col->addWidget(sectionTitle(u"Adres"_s));
    metinAlani(col, u"firmaAdres"_s, u"Adres"_s, int(KT::text), 2);
    metinAlani(col, u"firmaIlce"_s, u"İlçe"_s, int(KT::text));
    metinAlani(col, u"firmaSehir"_s, u"Şehir"_s, int(KT::text));
    metinAlani(col, u"firmaUlke"_s, u"Ülke"_s, int(KT::text));
    col->addWidget(sectionTitle(u"Vergi & Resmi Bilgiler"_s));
    metinAlani(col, u"firmaVergiNo"_s, u"Vergi No"_s, int(KT::number));
    metinAlani(col, u"firmaVergiDairesi"_s, u"Vergi Dairesi"_s, int(KT::text));
    metinAlani(col, u"firmaMersis"_s, u"MERSİS No"_s, int(KT::text));
    metinAlani(col, u"firmaSicilNo"_s, u"Sicil No"_s, int(KT::text));

    col->addWidget(sectionTitle(u"E-Fatura"_s));
    col->addWidget(switchCard());
    m_efaturaAyrintilari = new QWidget;
    m_efaturaAyrintilari->setObjectName(u"efaturaAyrintilari"_s);
    auto *ecol = new QVBoxLayout(m_efaturaAyrintilari);
    ecol->setContentsMargins(0, 0, 0, 0);
    ecol->setSpacing(10);
    ecol->addWidget(entegratorKarti());
    metinAlani(ecol, u"firmaEfaturaGb"_s, u"E-Fatura GB"_s, int(KT::text));
    metinAlani(ecol, u"firmaEfaturaPk"_s, u"E-Fatura PK"_s, int(KT::text));
    metinAlani(ecol, u"firmaEfaturaKullaniciAdi"_s, u"Kullanıcı Adı"_s, int(KT::text));
    metinAlani(ecol, u"firmaEfaturaSifre"_s, u"Şifre"_s, int(KT::text), 1, false, true);
    col->addWidget(m_efaturaAyrintilari);

    col->addWidget(sectionTitle(u"Sistem Bilgisi"_s));
    col->addWidget(readonlyCard());

    setEfatura(0);
    setEntegrator(1);
    logoGoster();
    setYukleniyor(true);
    alanlariDoldur();
}

Ayarlar::~Ayarlar() = default;

QWidget *Ayarlar::sectionTitle(const QString &text)
{
    return ayarlar::bolumBasligi(text);
}

NuvFormField *Ayarlar::metinAlani(
    QVBoxLayout *into, const QString &key, const QString &label, int keyboard, int lines, bool required, bool obscure)
{
    NuvFormField::Args args;
    args.label = label;
    args.isRequired = required;
    args.keyboardType = KT(keyboard);
    args.maxLines = lines;
    args.obscureText = obscure;
    auto *f = new NuvFormField(args);
    f->setObjectName(key);
    m_alanlar.insert(key, f);
    into->addWidget(f);
    return f;
}

QWidget *Ayarlar::logoWidget()
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 8, 0, 8);
    col->setSpacing(4);
    m_logoKutusu = new QPushButton;
    m_logoKutusu->setObjectName(u"logoKutusu"_s);
    m_logoKutusu->setFixedSize(130, 130);
    m_logoKutusu->setCursor(Qt::PointingHandCursor);
    m_logoKutusu->setStyleSheet(u"QPushButton{background:white;border:1px solid #E0E0E0;border-radius:16px;"
                                "color:#757575;font-size:13px;}QPushButton:hover{border-color:#1565C0;}"_s);
    connect(m_logoKutusu, &QPushButton::clicked, this, [this] { logoSec(); });
    col->addWidget(m_logoKutusu, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_logoDegistir = new QPushButton(u"Değiştir"_s);
    m_logoDegistir->setObjectName(u"logoDegistir"_s);
    m_logoDegistir->setFlat(true);
    m_logoDegistir->setCursor(Qt::PointingHandCursor);
    m_logoDegistir->setStyleSheet(u"QPushButton{color:#1565C0;border:none;font-size:12px;padding:4px 8px;}"_s);
    connect(m_logoDegistir, &QPushButton::clicked, this, [this] { logoSec(); });
    m_logoSil = new QPushButton(u"Sil"_s);
    m_logoSil->setObjectName(u"logoSil"_s);
    m_logoSil->setFlat(true);
    m_logoSil->setCursor(Qt::PointingHandCursor);
    m_logoSil->setStyleSheet(u"QPushButton{color:#D32F2F;border:none;font-size:12px;padding:4px 8px;}"_s);
    connect(m_logoSil, &QPushButton::clicked, this, [this] { logoKaldir(); });
    buttons->addStretch(1);
    buttons->addWidget(m_logoDegistir);
    buttons->addWidget(m_logoSil);
    buttons->addStretch(1);
    col->addLayout(buttons);
    return w;
}

void Ayarlar::logoGoster()
{
    QPixmap pixmap;
    if (m_logo)
        pixmap.loadFromData(*m_logo);
    if (m_logo && !pixmap.isNull()) {
        const QPixmap fitted = pixmap.scaled(QSize(118, 118), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_logoKutusu->setIcon(QIcon(fitted));
        m_logoKutusu->setIconSize(fitted.size());
        m_logoKutusu->setText(QString());
    } else if (m_logo) {
        // Bytes that are no picture still count as a logo; the box stays empty.
        m_logoKutusu->setIcon(QIcon());
        m_logoKutusu->setText(QString());
    } else {
        m_logoKutusu->setIcon(materialIcon(u"add_photo_alternate"_s, QColor(0x9E, 0x9E, 0x9E), 36));
        m_logoKutusu->setIconSize(QSize(36, 36));
        m_logoKutusu->setText(u"\nLogo Ekle"_s);
    }
    m_logoDegistir->setVisible(m_logo.has_value());
    m_logoSil->setVisible(m_logo.has_value());
}

QWidget *Ayarlar::switchCard()
{
    auto *card = ayarlar::kart();
    card->setObjectName(u"efaturaKarti"_s);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QLabel(u"E-Fatura Aktif"_s);
    title->setFont(appFont(14, QFont::DemiBold));
    auto *sub = new QLabel(u"Firma e-fatura kullanıcısıdır"_s);
    sub->setStyleSheet(u"color:#757575;font-size:12px;"_s);
    texts->addWidget(title);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    m_efaturaSwitch = new NuvSwitch(false, [this](bool on) { setEfatura(on ? 1 : 0); });
    m_efaturaSwitch->setObjectName(u"efaturaSwitch"_s);
    row->addWidget(m_efaturaSwitch);
    return card;
}

QWidget *Ayarlar::entegratorKarti()
{
    auto *card = ayarlar::kart();
    card->setObjectName(u"entegratorKarti"_s);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(16, 12, 16, 14);
    col->setSpacing(10);
    auto *title = new QLabel(u"Entegratör"_s);
    title->setFont(appFont(14, QFont::DemiBold));
    col->addWidget(title);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    for (const auto &[value, label, icon] :
        { std::tuple { 1, u"RuvoDuzavoz"_s, u"cloud"_s }, std::tuple { 2, u"ELogo"_s, u"receipt_long"_s } }) {
        auto *o = new EntegratorSecenegi(value, label, icon);
        o->setObjectName(u"entegrator%1"_s.arg(value));
        connect(o, &EntegratorSecenegi::tapped, this, [this](int v) { setEntegrator(v); });
        m_secenekler << o;
        row->addWidget(o, 1);
    }
    col->addLayout(row);
    return card;
}

QWidget *Ayarlar::readonlyCard()
{
    auto *card = ayarlar::kart();
    card->setObjectName(u"sqlKarti"_s);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *caption = new QLabel(u"SQL Versiyon"_s);
    caption->setStyleSheet(u"color:#757575;font-size:12px;"_s);
    m_sqlMetni = new QLabel(u"-"_s);
    m_sqlMetni->setObjectName(u"sqlVersiyon"_s);
    m_sqlMetni->setFont(appFont(16, QFont::DemiBold));
    texts->addWidget(caption);
    texts->addWidget(m_sqlMetni);
    row->addLayout(texts, 1);
    auto *tag = new QLabel(u"Salt Okunur"_s);
    tag->setStyleSheet(u"background:#ECEFF1;color:#546E7A;border-radius:8px;padding:4px 8px;font-size:11px;"_s);
    row->addWidget(tag);
    return card;
}

void Ayarlar::setEfatura(int value)
{
    m_efatura = value;
    m_efaturaSwitch->setValue(value == 1);
    m_efaturaAyrintilari->setVisible(value == 1);
}

void Ayarlar::setEntegrator(int value)
{
    m_entegrator = value;
    for (EntegratorSecenegi *o : std::as_const(m_secenekler))
        o->setSecili(o->value() == value);
}

QString Ayarlar::metin(const QString &key) const
{
    if (key == u"ayarlarJson"_s)
        return m_ayarlarJson;
    NuvFormField *f = m_alanlar.value(key);
    return f ? f->text() : QString();
}

void Ayarlar::kayitAl(const Json &row)
{
    m_id = yaziliTamSayi(row, "id").value_or(0);
    for (const char *key : metinAnahtarlari()) {
        const QString text = metinDegeri(row, key);
        if (NuvFormField *f = m_alanlar.value(QString::fromLatin1(key)))
            f->setText(text);
        else
            m_ayarlarJson = text;
    }
    const Json *ef = json::member(row, "firmaEfatura");
    setEfatura(ef ? int(json::intOf(*ef).value_or(0)) : 0);
    setEntegrator(int(yaziliTamSayi(row, "firmaEfaturaEntegrator").value_or(1)));
    m_sqlVersiyon = yaziliTamSayi(row, "sqlVersiyon");
    m_sqlMetni->setText(m_sqlVersiyon ? QString::number(*m_sqlVersiyon) : u"-"_s);
    m_logo.reset();
    const QString logo = metinDegeri(row, "firmaLogo");
    if (!logo.isEmpty()) {
        const auto decoded = QByteArray::fromBase64Encoding(logo.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            m_logo = *decoded;
    }
    logoGoster();
}

QCoro::Task<void> Ayarlar::logoSec()
{
    QPointer<Ayarlar> self(this);
    const std::optional<QByteArray> picked = co_await platform::imagePicker().pickImage(800, 800, 90);
    if (!self || !picked)
        co_return;
    m_logo = *picked;
    logoGoster();
}

void Ayarlar::logoKaldir()
{
    m_logo.reset();
    logoGoster();
}

Json Ayarlar::kayitGovdesi() const
{
    JsonObject b;
    b["id"] = m_id;
    auto text = [this](const char *key) { return json::fromQString(metin(QString::fromLatin1(key))); };
    for (const char *key : { "firmaUnvan", "firmaAciklama", "firmaAdres", "firmaSehir", "firmaIlce", "firmaUlke", "firmaTel",
             "firmaMail", "firmaYetkili", "firmaYetkiliAd", "firmaVergiNo", "firmaVergiDairesi", "firmaMersis", "firmaSicilNo" })
        b[key] = text(key);
    b["firmaEfatura"] = m_efatura;
    b["firmaEfaturaGb"] = text("firmaEfaturaGb");
    b["firmaEfaturaPk"] = text("firmaEfaturaPk");
    if (m_logo)
        b["firmaLogo"] = json::fromQString(QString::fromLatin1(m_logo->toBase64()));
    else
        b["firmaLogo"] = nullptr;
    b["firmaEfaturaEntegrator"] = m_entegrator;
    b["firmaEfaturaKullaniciAdi"] = text("firmaEfaturaKullaniciAdi");
    b["firmaEfaturaSifre"] = text("firmaEfaturaSifre");
    b["ayarlarJson"] = json::fromQString(m_ayarlarJson);
    return b;
}
