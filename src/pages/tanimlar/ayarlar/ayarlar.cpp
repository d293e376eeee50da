/*
 * Edits the firm record through RecordEditor: a form description gives the text fields and their
 * sections, and the page puts its own cards for logo, e-invoice switch, integrator and SQL version
 * into the form's named slots. recordLoaded() copies a loaded row into members and views, taps and
 * the image picker change them, and extendBody() adds logo, switch and integrator to the save
 * body. The logo is held twice, as bytes in m_logo for saving and as a decoder in m_logoResmi for
 * drawing, so both have to be set or cleared together, followed by logoGoster().
 */
#include "pages/tanimlar/ayarlar/ayarlar.h"

#include "library/classes/firm.logo.h"
#include "library/classes/nuv.dialogs.h"
#include "library/components/icons.h"
#include "library/components/nuv.form.field.h"
#include "library/services/api.h"
#include "library/services/paths.tanimlar.h"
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
    // A press that is dragged off the option and released outside does nothing. The option doesn't
    // select itself; it reports its value, and the page then sets the state of all options
    // together.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped(m_value);
}

void EntegratorSecenegi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = m_secim.seviye();
    // The border is drawn centred on the outline and grows from 1 to 2 as t goes from 0 to 1, so
    // at most 1 pixel falls outside r and the inset of 1.5 keeps it from being clipped.
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const QColor accent = Theme::color(Theme::Role::accent);
    const QColor fill = Theme::color(Theme::Role::accent, 0.08 * t);
    const QColor border = m_secim.karisim(Theme::color(Theme::Role::border), accent);
    p.setPen(QPen(border, 1 + t));
    // The tint's opacity follows t, for example 0.04 at t = 0.5. At t = 0 it is fully transparent,
    // and the plain surface colour is painted instead so the option still has a background.
    p.setBrush(fill.alpha() ? QBrush(fill) : QBrush(Theme::color(Theme::Role::surface)));
    p.drawRoundedRect(r, 12, 12);
    // Ink and font weight can't be blended like the border, so they switch once, past the middle
    // of the animation.
    const QColor ink = t > 0.5 ? accent : Theme::color(Theme::Role::grey);
    IconGlyph(m_icon).paint(p, QRectF(r.left(), r.top() + 8, r.width(), 26), ink, 22);
    QFont f = appFont(13, t > 0.5 ? QFont::Bold : QFont::Medium);
    p.setFont(f);
    p.setPen(ink);
    // The tick follows the choice itself, not the animation, so it appears or goes at once.
    const QString text = m_secim.secili() ? m_label + u" ✓"_s : m_label;
    p.drawText(QRectF(r.left(), r.top() + 36, r.width(), 26), Qt::AlignCenter, text);
}

// ---- page ---------------------------------------------------------------------------------

const QList<const char *> &Ayarlar::metinAnahtarlari()
{
    // The order matches bodyOrder in ayarFormu() with "id", "firmaEfatura", "firmaLogo" and
    // "firmaEfaturaEntegrator" left out. A text key added in one place has to be added in the
    // other.
    static const QList<const char *> keys { "firmaUnvan", "firmaAciklama", "firmaAdres", "firmaSehir", "firmaIlce", "firmaUlke",
        "firmaTel", "firmaMail", "firmaYetkili", "firmaYetkiliAd", "firmaVergiNo", "firmaVergiDairesi", "firmaMersis",
        "firmaSicilNo", "firmaEfaturaGb", "firmaEfaturaPk", "firmaEfaturaKullaniciAdi", "firmaEfaturaSifre", "ayarlarJson" };
    return keys;
}

namespace {

RecordForm ayarFormu()
{
    using K = FieldKind;
    using KT = NuvFormField::KeyboardType;
    // Labels hold Turkish letters and are read as UTF-8; the keys are plain ASCII, for which
    // Latin-1 is enough.
    auto metin = [](const char *key, const char *label, FieldOptions o = {}) {
        return FieldSpec { QString::fromLatin1(key), QString::fromUtf8(label), K::text, o };
    };
    // These keys are listed in save order, which differs from the order on screen: "firmaYetkili"
    // is ninth here but third among the fields below.
    const QStringList firma { u"firmaUnvan"_s, u"firmaAciklama"_s, u"firmaAdres"_s, u"firmaSehir"_s, u"firmaIlce"_s,
        u"firmaUlke"_s, u"firmaTel"_s, u"firmaMail"_s, u"firmaYetkili"_s, u"firmaYetkiliAd"_s, u"firmaVergiNo"_s,
        u"firmaVergiDairesi"_s, u"firmaMersis"_s, u"firmaSicilNo"_s };
    // "ayarlarJson" is a field without a label and has no place in the layout: it isn't shown, yet
    // it is named in bodyOrder so that it goes back with the record. The slot "efaturaAyrintilari"
    // encloses the integrator slot and four fields, which lets setEfatura() show or hide them as
    // one. Slot names must match those used in the constructor and in efaturaAyrintilari().
    return {
        .paths = { Paths::ayarlarListele, Paths::ayarGuncelle },
        .fields = { metin("firmaUnvan", "Firma Ünvanı", { .required = true }), metin("firmaAciklama", "Açıklama", { .lines = 2 }),
            metin("firmaYetkili", "Yetkili"), metin("firmaYetkiliAd", "Yetkili Adı"), metin("firmaTel", "Telefon", { .keyboard = KT::phone }),
            metin("firmaMail", "E-Posta", { .keyboard = KT::email }), metin("firmaAdres", "Adres", { .lines = 2 }),
            metin("firmaIlce", "İlçe"), metin("firmaSehir", "Şehir"), metin("firmaUlke", "Ülke"),
            metin("firmaVergiNo", "Vergi No", { .keyboard = KT::number }), metin("firmaVergiDairesi", "Vergi Dairesi"),
            metin("firmaMersis", "MERSİS No"), metin("firmaSicilNo", "Sicil No"), metin("firmaEfaturaGb", "E-Fatura GB"),
            metin("firmaEfaturaPk", "E-Fatura PK"), metin("firmaEfaturaKullaniciAdi", "Kullanıcı Adı"),
            metin("firmaEfaturaSifre", "Şifre", { .secret = true }), { u"ayarlarJson"_s } },
        .layout = Column {
            Slot { u"logo"_s },
            Section { u"Firma Bilgileri"_s, "firmaUnvan", "firmaAciklama" },
            Section { u"Yetkili Bilgileri"_s, "firmaYetkili", "firmaYetkiliAd" },
            Section { u"İletişim"_s, "firmaTel", "firmaMail" },
            Section { u"Adres"_s, "firmaAdres", "firmaIlce", "firmaSehir", "firmaUlke" },
            Section { u"Vergi & Resmi Bilgiler"_s, "firmaVergiNo", "firmaVergiDairesi", "firmaMersis", "firmaSicilNo" },
            Section { u"E-Fatura"_s, Slot { u"efaturaKarti"_s },
                Slot { u"efaturaAyrintilari"_s, Slot { u"entegrator"_s }, "firmaEfaturaGb", "firmaEfaturaPk",
                    "firmaEfaturaKullaniciAdi", "firmaEfaturaSifre" } },
            Section { u"Sistem Bilgisi"_s, Slot { u"sql"_s } },
        },
        .bodyOrder = QStringList { u"id"_s } + firma
            + QStringList { u"firmaEfatura"_s, u"firmaEfaturaGb"_s, u"firmaEfaturaPk"_s, u"firmaLogo"_s, u"firmaEfaturaEntegrator"_s,
                u"firmaEfaturaKullaniciAdi"_s, u"firmaEfaturaSifre"_s, u"ayarlarJson"_s },
        .bar = ScaffoldBar::Style::none,
        .firstRowOfList = true,
        .savedMessage = u"Ayarlar kaydedildi"_s,
        .margins = { 16, 16, 16, 12 },
        .barredSections = true,
    };
}

} // namespace

Ayarlar::Ayarlar(QWidget *parent)
    : RecordEditor(0, ayarFormu(), parent)
{
    setObjectName(u"Ayarlar"_s);
    slot(u"logo"_s)->layout()->addWidget(logoWidget());
    slot(u"efaturaKarti"_s)->layout()->addWidget(switchCard());
    slot(u"entegrator"_s)->layout()->addWidget(entegratorKarti());
    slot(u"sql"_s)->layout()->addWidget(readonlyCard());
    // These two calls need the switch and the options, so they come after the cards are built.
    // They put the page into the state of a record without e-invoice until a row arrives.
    setEfatura(0);
    setEntegrator(1);
    m_secilenLogo = new FirmLogo(this);
    // Either decoder can report a change while the other one, or none, is on show, so the handler
    // redraws only for the one m_logoResmi points to at that moment. With the page as context, the
    // connection to the shared logo ends when the page is destroyed.
    for (FirmLogo *logo : { &FirmLogo::shared(), m_secilenLogo }) {
        connect(logo, &FirmLogo::changed, this, [this, logo] {
            if (logo == m_logoResmi)
                logoGoster();
        });
    }
    logoGoster();
}

Ayarlar::~Ayarlar() = default;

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
    Theme::setCard(m_logoKutusu, 16);
    Theme::setTextRole(m_logoKutusu, Theme::Role::muted);
    connect(m_logoKutusu, &QPushButton::clicked, this, [this] { logoSec(); });
    col->addWidget(m_logoKutusu, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_logoDegistir = new QPushButton(u"Değiştir"_s);
    m_logoDegistir->setObjectName(u"logoDegistir"_s);
    Theme::setButtonStyle(m_logoDegistir, Theme::Button::flat);
    connect(m_logoDegistir, &QPushButton::clicked, this, [this] { logoSec(); });
    m_logoSil = new QPushButton(u"Sil"_s);
    m_logoSil->setObjectName(u"logoSil"_s);
    Theme::setButtonStyle(m_logoSil, Theme::Button::flat);
    Theme::setTextRole(m_logoSil, Theme::Role::danger);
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
    // Without a logo or a decoder the pixmap stays null and the cases below decide what the box
    // shows. The limit of 118 leaves 6 pixels on each side of the 130 box.
    const QPixmap logo = m_logo && m_logoResmi ? m_logoResmi->fitted(QSize(118, 118), devicePixelRatioF()) : QPixmap();
    if (!logo.isNull()) {
        // Icon sizes are in logical pixels: a pixmap 236 pixels wide with a device ratio of 2
        // gives 118 here.
        m_logoKutusu->setIconSize(logo.deviceIndependentSize().toSize());
        m_logoKutusu->setIcon(QIcon(logo));
        m_logoKutusu->setText(QString());
    } else if (m_logo) {
        // Bytes that are no picture still count as a logo; the box stays empty (also while it decodes).
        m_logoKutusu->setIcon(QIcon());
        m_logoKutusu->setText(QString());
    } else {
        m_logoKutusu->setIcon(Theme::icon(u"add_photo_alternate"_s, Theme::Role::hint, 36));
        m_logoKutusu->setIconSize(QSize(36, 36));
        m_logoKutusu->setText(u"\nLogo Ekle"_s);
    }
    // Changing and removing make sense only with a logo; without one, the box itself opens the
    // picker.
    m_logoDegistir->setVisible(m_logo.has_value());
    m_logoSil->setVisible(m_logo.has_value());
}

void Ayarlar::logoCoz(const QString &base64)
{
    // The firm's own logo is decoded once for every screen; another one (a picked file) here.
    FirmLogo &firma = FirmLogo::ofFirm();
    // This only chooses the decoder and draws nothing. Its callers run logoGoster() right
    // afterwards, which shows a picture that is already decoded; one that is ready later arrives
    // through the changed signal.
    if (base64 == firma.base64()) {
        m_logoResmi = &firma;
    } else {
        m_secilenLogo->setBase64(base64);
        m_logoResmi = m_secilenLogo;
    }
}

QWidget *Ayarlar::switchCard()
{
    auto *card = ayarlar::kart(u"efaturaKarti"_s);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QLabel(u"E-Fatura Aktif"_s);
    title->setFont(appFont(14, QFont::DemiBold));
    auto *sub = new QLabel(u"Firma e-fatura kullanıcısıdır"_s);
    Theme::setType(sub, Theme::Type::label);
    Theme::setTextRole(sub, Theme::Role::muted);
    texts->addWidget(title);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    // A tap goes through the same setter as a loaded record, so the stored value, the switch and
    // the visible details stay in step.
    m_efaturaSwitch = new NuvSwitch(false, [this](bool on) { setEfatura(on ? 1 : 0); });
    m_efaturaSwitch->setObjectName(u"efaturaSwitch"_s);
    row->addWidget(m_efaturaSwitch);
    return card;
}

QWidget *Ayarlar::entegratorKarti()
{
    auto *card = ayarlar::kart(u"entegratorKarti"_s);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(16, 12, 16, 14);
    col->setSpacing(10);
    auto *title = new QLabel(u"Entegratör"_s);
    title->setFont(appFont(14, QFont::DemiBold));
    col->addWidget(title);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // The numbers are the values written to the record as "firmaEfaturaEntegrator", so they have
    // to stay tied to their labels.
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
    auto *card = ayarlar::kart(u"sqlKarti"_s);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *caption = new QLabel(u"SQL Versiyon"_s);
    Theme::setType(caption, Theme::Type::label);
    Theme::setTextRole(caption, Theme::Role::muted);
    // The dash stands until a record brings a version. The value is for display only: extendBody()
    // doesn't write it and bodyOrder doesn't name it.
    m_sqlMetni = new QLabel(u"-"_s);
    m_sqlMetni->setObjectName(u"sqlVersiyon"_s);
    m_sqlMetni->setFont(appFont(16, QFont::DemiBold));
    texts->addWidget(caption);
    texts->addWidget(m_sqlMetni);
    row->addLayout(texts, 1);
    auto *tag = new QLabel(u"Salt Okunur"_s);
    tag->setObjectName(u"saltOkunur"_s);
    tag->setContentsMargins(8, 4, 8, 4);
    Theme::setType(tag, Theme::Type::caption);
    Theme::setTint(tag, Theme::Role::blueGrey, 0.12, 0);
    Theme::setTextRole(tag, Theme::Role::blueGrey);
    row->addWidget(tag);
    return card;
}

void Ayarlar::setEfatura(int value)
{
    // The number is kept as it came, and only 1 counts as on. A record with 2 would show the
    // switch off and the details hidden, and would be saved with 2 again unless the switch is
    // used.
    m_efatura = value;
    m_efaturaSwitch->setValue(value == 1);
    efaturaAyrintilari()->setVisible(value == 1);
}

void Ayarlar::setEntegrator(int value)
{
    // A value that matches none of the options leaves them all unselected, but it is still kept
    // and saved.
    m_entegrator = value;
    for (EntegratorSecenegi *o : std::as_const(m_secenekler))
        o->setSecili(o->value() == value);
}

void Ayarlar::recordLoaded(const Json &row)
{
    // Where the row gives no usable integer, the page falls back to its starting values: e-invoice
    // off and integrator 1.
    setEfatura(json::narrowInt(Api::integer(row, "firmaEfatura")).value_or(0));
    setEntegrator(json::narrowInt(Api::integer(row, "firmaEfaturaEntegrator")).value_or(1));
    m_sqlVersiyon = Api::integer(row, "sqlVersiyon");
    m_sqlMetni->setText(m_sqlVersiyon ? QString::number(*m_sqlVersiyon) : u"-"_s);
    // The previous logo is dropped first, so a row without one can't leave an earlier picture on
    // show or in the next save.
    m_logo.reset();
    m_logoResmi = nullptr;
    const QString logo = Api::text(row, "firmaLogo");
    if (!logo.isEmpty()) {
        // Decoding is strict: by default Qt skips characters that aren't Base64 and would return
        // bytes even for damaged text. The row's own text, not a new encoding, goes to logoCoz(),
        // where it is compared with the firm's logo.
        const auto decoded = QByteArray::fromBase64Encoding(logo.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded) {
            m_logo = *decoded;
            logoCoz(logo);
        }
    }
    logoGoster();
}

QCoro::Task<void> Ayarlar::logoSec()
{
    // The page may be closed while the picker is open, so it is checked before any member is used.
    QPointer<Ayarlar> self(this);
    const platform::PickedImage picked = co_await platform::imagePicker().pickImage(800, 800, 90);
    if (!self)
        co_return;
    // Without bytes the current logo stays as it is, and a message appears only if the picker gave
    // a reason.
    if (!picked.bytes) {
        if (!picked.refusal.isEmpty())
            NuvDialogs::showSnackBar(u"Hata"_s, picked.refusal, NuvDialogs::red);
        co_return;
    }
    m_logo = *picked.bytes;
    // The picked bytes are encoded because logoCoz() compares text: picking the firm's present
    // logo again reuses its decoder. The choice stays on the page until the record is saved.
    logoCoz(QString::fromLatin1(m_logo->toBase64()));
    logoGoster();
}

void Ayarlar::logoKaldir()
{
    // With the decoder pointer cleared as well, a decode that finishes late no longer matches and
    // can't redraw the box. The next save then sends null for the logo.
    m_logo.reset();
    m_logoResmi = nullptr;
    logoGoster();
}

void Ayarlar::extendBody(JsonObject &body) const
{
    // These three values have no form field, so they are added here under the names that bodyOrder
    // lists. A missing logo is written as an explicit null, so the key is present in either case.
    // Base64 makes 4 characters of every 3 bytes, so a logo of 300,000 bytes adds 400,000
    // characters to the body.
    body["firmaEfatura"] = m_efatura;
    body["firmaLogo"] = m_logo ? Json(json::fromQString(QString::fromLatin1(m_logo->toBase64()))) : Json(nullptr);
    body["firmaEfaturaEntegrator"] = m_entegrator;
}
