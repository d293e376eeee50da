/*
 * Shows one account's card for editing: a table of fields and tabs is handed to RecordEditor, and
 * three slots are filled with parts built here, namely the code row, the picture box and the
 * e-invoice lookup. The form's values hold the card's data, and the picture box and alias cards
 * are redrawn from them. The lookup keeps its own state (running flag, answer, two alias lists),
 * which must be changed before sorguYenile or panelYenile draws it. Service calls and picture
 * decoding are coroutines that can outlive their widget, so they check that it still exists before
 * touching it.
 */
#include "pages/cari/cari.ekle.guncelle.h"

#include "library/classes/belge.model.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/icons.h"
#include "library/components/page/busy.scope.h"
#include "library/components/progress.ring.h"
#include "library/services/api.h"
#include "library/services/paths.cari.h"
#include "library/services/paths.genel.h"
#include "platform/image.picker.h"
#include "platform/picture.decode.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorofuture.h>

using namespace Qt::StringLiterals;

namespace {

// The picture box of the card: the picture scaled to cover it, or a camera icon over "Fotoğraf Ekle".
class ResimKutusu : public QAbstractButton {
public:
    // Has no Q_OBJECT and so no signals of its own; users connect to QAbstractButton::clicked. The
    // text set here doubles as the caption that paintEvent draws under the camera icon.
    explicit ResimKutusu(QWidget *parent = nullptr)
        : QAbstractButton(parent)
    {
        setFixedSize(110, 110);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setText(u"Fotoğraf Ekle"_s);
    }
    // Nothing is decoded here: the old image is dropped at once and coz brings the new one later.
    // Until then m_var is true while m_resim is null, and paintEvent draws just the background and
    // the border.
    void setResim(const std::optional<QByteArray> &bytes)
    {
        // Raised even when the picture is removed, so a decode still running for the earlier one
        // finds a different number and gives up. Example: picture A starts as 1, removal makes it
        // 2, and A's late result is thrown away instead of reappearing in an empty box.
        ++m_istek;
        m_resim = QImage();
        m_var = bytes.has_value();
        setText(m_var ? QString() : u"Fotoğraf Ekle"_s);
        if (bytes)
            coz(*bytes, m_istek);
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
        // The outline is drawn with a pen centred on the path, so the path is moved in by half a
        // pixel. In a box of 110 it runs from 0.5 to 109.5, and a 1 pixel pen then covers 0 to 1
        // and 109 to 110 without being cut at the widget's edge.
        kutu.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        p.fillPath(kutu, Theme::color(Theme::Role::page));
        if (m_var && !m_resim.isNull()) {
            p.save();
            // Clips the picture to the rounded corners. The clip has to be undone by restore
            // before the border is drawn, or the outer half of the border line would be cut away.
            p.setClipPath(kutu);
            const QSizeF kaplayan = m_resim.deviceIndependentSize();
            // Centres an image that may be larger than the box, so the overhang is lost equally on
            // both sides. An image 165 wide in a box of 110 starts at (110 - 165) / 2 = -27.5.
            p.drawImage(QPointF((width() - kaplayan.width()) / 2.0, (height() - kaplayan.height()) / 2.0), m_resim);
            p.restore();
        } else if (!m_var) {
            IconGlyph(u"photo_camera"_s).paint(p, QRectF(0, 22, width(), 36), Theme::color(Theme::Role::blueGrey), 32);
            p.setPen(Theme::color(Theme::Role::blueGrey));
            p.setFont(appFont(12, QFont::Medium));
            p.drawText(QRectF(0, 62, width(), 24), Qt::AlignCenter, text());
        }
        // The border comes last so that the picture cannot cover it; its colour and width are also
        // the sign of keyboard focus.
        p.setPen(QPen(hasFocus() ? Theme::color(Theme::Role::accent) : Theme::color(Theme::Role::border), hasFocus() ? 1.5 : 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(kutu);
    }

private:
    // Decoded on a worker, covering the box; a later picture drops it.
    QCoro::Task<void> coz(QByteArray bytes, quint64 istek)
    {
        // Taken before the wait because the box can be destroyed while the worker decodes. The
        // bytes are a by-value parameter for the same reason: the coroutine keeps its own copy
        // after setResim has returned.
        QPointer<ResimKutusu> self(this);
        const qreal dpr = devicePixelRatioF();
        // The bound is in device pixels: at a ratio of 2 the box of 110 asks for 220. Setting the
        // same ratio on the result brings its logical size back to the box's scale, which the
        // centring in paintEvent relies on.
        auto cozulen = platform::decodePictureOnWorker(
            std::move(bytes), size() * dpr, platform::PictureFit::cover, platform::PictureGrowth::toBound);
        QImage resim = (co_await std::move(cozulen)).image;
        // self is tested first, since m_istek may not be read once the box is gone. The ratio and
        // the image are then set on the GUI side, after the worker has finished.
        if (!self || istek != m_istek)
            co_return;
        resim.setDevicePixelRatio(dpr);
        m_resim = std::move(resim);
        update();
    }

    QImage m_resim;
    bool m_var = false;
    quint64 m_istek = 0; // counts the pictures set
};

// One alias of the lookup panel.
class AliasKarti : public QAbstractButton {
public:
    // Selection is fixed for the card's lifetime. A click does not change this object; it changes
    // the form field, and panelYenile then builds new cards with the new state.
    AliasKarti(const QString &alias, bool pk, bool secili, QWidget *parent = nullptr)
        : QAbstractButton(parent)
        , m_pk(pk)
        , m_secili(secili)
    {
        setText(alias);
        setObjectName(u"aliasKarti"_s);
        // The dynamic properties repeat the state for use from outside; painting goes by the text
        // and the two members, so changing a property later has no effect on the picture.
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
        const QColor accent = Theme::color(Theme::Role::accent);
        p.setPen(m_secili ? QPen(accent, 1.5) : QPen(Theme::color(Theme::Role::border)));
        p.setBrush(Theme::color(m_secili ? Theme::Role::accentTint : Theme::Role::surface));
        p.drawRoundedRect(r, 8, 8);
        IconGlyph(m_secili ? u"check_circle"_s : u"radio_button_unchecked"_s)
            .paint(p, QRectF(8, 0, 24, height()), m_secili ? accent : Theme::color(Theme::Role::hint), 20);
        // sag is the right edge left for the alias and moves left when the badge is drawn. At a
        // width of 300 it is 292, so the text from 40 on gets 252; with the badge at 260 it
        // becomes 254 and the text gets 214.
        qreal sag = width() - 8;
        if (m_secili) {
            const QString rozet = m_pk ? u"PK"_s : u"GB"_s;
            const QRectF chip(sag - 32, (height() - 20) / 2.0, 32, 20);
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawRoundedRect(chip, 10, 10);
            p.setPen(Theme::color(Theme::Role::onAccent));
            p.setFont(appFont(11, QFont::Bold));
            p.drawText(chip, Qt::AlignCenter, rozet);
            sag = chip.left() - 6;
        }
        p.setPen(Theme::color(Theme::Role::text));
        const QFont f = appFont(13, m_secili ? QFont::Bold : QFont::Normal);
        p.setFont(f);
        // Elided in the middle, so the beginning and the end of a long alias both stay readable.
        // The font measured must be the one painted, because the selected card's bold text is
        // wider.
        p.drawText(QRectF(40, 0, sag - 40, height()), Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetricsF(f).elidedText(text(), Qt::ElideMiddle, sag - 40));
    }

private:
    bool m_pk;
    bool m_secili;
};

// Describes the card as data: fields gives each key its kind and options, and layout places fields
// by key. A new text field therefore needs an entry in fields, a place in layout and its key in
// alanAnahtarlari, which feeds bodyOrder and filters the presets. cariSatisTemsilcisi has no label
// and no place in a tab but is still listed for the body; cariResim is shown through the slot
// "resim" instead.
RecordForm cariFormu(const std::optional<QString> &cariUnvani)
{
    using K = FieldKind;
    using KT = NuvFormField::KeyboardType;
    // The options come by value, so the shared tel and posta sets can be used for several fields
    // while each gets its own icon. Labels go through fromUtf8 because they hold Turkish letters;
    // keys and icon names are plain ASCII.
    auto metin = [](const char *key, const char *label, const char *icon, FieldOptions o = {}) {
        o.icon = QString::fromLatin1(icon);
        return FieldSpec { QString::fromLatin1(key), QString::fromUtf8(label), K::text, o };
    };
    auto tam = [](const char *key, const char *label, const char *icon) {
        return FieldSpec { QString::fromLatin1(key), QString::fromUtf8(label), K::integer, { .icon = QString::fromLatin1(icon) } };
    };
    auto ondalik = [](const char *key, const char *label, const char *icon) {
        return FieldSpec { QString::fromLatin1(key), QString::fromUtf8(label), K::decimal, { .icon = QString::fromLatin1(icon) } };
    };
    auto kod = [](const char *key, const char *label, const char *icon, int tip) {
        return FieldSpec { QString::fromLatin1(key), QString::fromUtf8(label), K::code, { .icon = QString::fromLatin1(icon), .codeType = tip } };
    };
    // The parameter on becomes the flag's empty value. It is true for aktif alone, so the other
    // flags count as off when nothing has been set.
    auto bayrak = [](const char *key, const char *label, bool on) {
        return FieldSpec { QString::fromLatin1(key), QString::fromUtf8(label), K::flag,
            { .icon = u"toggle_on"_s, .empty = on, .flagOnlyOne = true, .tinted = true, .activeText = u"Açık"_s, .passiveText = u"Kapalı"_s } };
    };
    const FieldOptions tel { .keyboard = KT::phone };
    const FieldOptions posta { .keyboard = KT::email };
    // The first title is for a new card, the second for a stored one. Both a missing cariUnvani
    // and a null QString fall back to "Cari Düzenle".
    return {
        .titles = { u"Yeni Cari"_s, cariUnvani && !cariUnvani->isNull() ? *cariUnvani : u"Cari Düzenle"_s },
        .paths = { Paths::cariGetirId, Paths::cariEkleGuncelle },
        // The 52 text fields in the order of the card record, then the flags and the picture.
        .fields = { metin("cariKodu", "Cari Kodu", "qr_code"), metin("cariUnvani", "Cari Ünvanı", "business"),
            kod("cariOzelKod", "Özel Kod 1", "label", 1), metin("cariOzelKod2", "Özel Kod 2", "label"),
            metin("cariOzelKod3", "Özel Kod 3", "label"), metin("cariOzelKod4", "Özel Kod 4", "label"),
            metin("cariOzelKod5", "Özel Kod 5", "label"), kod("cariYetkiKodu", "Yetki Kodu", "admin_panel_settings", 3),
            metin("cariVergiNo", "Vergi No", "receipt_long", { .maxLength = 10, .keyboard = KT::number }),
            metin("cariTckNo", "TC Kimlik No", "badge", { .maxLength = 11, .keyboard = KT::number }),
            kod("cariGrupKodu", "Grup Kodu", "category", 2), metin("cariAdres", "Adres", "home"),
            metin("cariIlce", "İlçe", "location_city"), tam("cariIlceKodu", "İlçe Kodu", "pin"),
            metin("cariSehir", "Şehir", "location_on"), tam("cariSehirKodu", "Şehir Kodu", "pin"),
            metin("cariUlke", "Ülke", "public"), metin("cariUlkeKodu", "Ülke Kodu", "pin"),
            { u"cariPostaKodu"_s, u"Posta Kodu"_s, K::integer, { .icon = u"markunread_mailbox"_s, .maxLength = 5 } }, metin("cariTelefon", "Telefon", "phone", tel),
            metin("cariTelefon2", "Telefon 2", "phone", tel), metin("cariTelefon3", "Telefon 3", "phone", tel),
            metin("cariVergiDairesi", "Vergi Dairesi", "account_balance"), metin("cariAdi", "Ad", "person"),
            metin("cariSoyadi", "Soyad", "person_outline"), metin("cariEposta", "E-Posta", "email", posta),
            metin("cariEposta2", "E-Posta 2", "email", posta), metin("cariEposta3", "E-Posta 3", "email", posta),
            metin("cariYetkili", "Yetkili Kişi", "support_agent"), tam("cariEfaturaTuru", "E-Fatura Türü", "description"),
            metin("cariEfaturaPk", "E-Fatura PK", "move_to_inbox"), metin("cariEfaturaGb", "E-Fatura GB", "outbox"),
            metin("cariEirsaliyePk", "E-İrsaliye PK", "move_to_inbox"), metin("cariEirsaliyeGb", "E-İrsaliye GB", "outbox"),
            tam("cariEfaturaGonderimSekli", "Gönderim Şekli", "send"), tam("cariDovizTipi", "Döviz Tipi", "currency_exchange"),
            ondalik("cariRiskLimiti", "Risk Limiti", "shield"),
            { u"cariRiskAsimKontrol"_s, u"Risk Aşım Kontrol"_s, K::choice,
                { .icon = u"rule"_s, .choices = { { 0, u"İşleme Devam Edilecek"_s }, { 1, u"Kullanıcı Uyarılacak"_s },
                                         { 2, u"İşlemi Durdurulacak"_s } } } },
            metin("cariAciklama", "Açıklama", "notes", { .lines = 4 }), { u"cariSatisTemsilcisi"_s, {}, K::integer },
            metin("cariWebAdresi", "Web Adresi", "language", { .hint = u"https://"_s, .keyboard = KT::url }),
            tam("cariVadeGunSayisi", "Vade Gün Sayısı", "event"), tam("cariRotaGunu", "Rota Günü", "today"),
            tam("cariRotaSirasi", "Rota Sırası", "format_list_numbered"), metin("cariIban", "IBAN", "account_balance_wallet"),
            metin("guid", "GUID", "fingerprint"), tam("erpId", "ERP ID", "tag"), metin("erpKod", "ERP Kodu", "code"),
            metin("b2bKullaniciAdi", "Kullanıcı Adı", "account_circle"), metin("b2bSifre", "Şifre", "lock", { .secret = true }),
            tam("kartTipi", "Kart Tipi", "style"), ondalik("cariIndirimOrani", "İndirim Oranı (%)", "percent"),
            bayrak("aktif", "Aktif", true), bayrak("cariSahisSirketi", "Şahıs Şirketi", false),
            bayrak("cariEfatura", "E-Fatura Kullanıcısı", false), bayrak("b2bAktif", "B2B Aktif", false),
            { u"cariResim"_s, {}, K::picture } },
        .layout = Tabs {
            Tab { u"Temel"_s,
                Card { u"GENEL BİLGİLER"_s, Slot { u"kodSatiri"_s, "cariKodu" }, "cariUnvani", Row { "cariYetkili", "cariTelefon" }, "cariEposta",
                    Heading { u"VERGİ BİLGİLERİ"_s }, "cariSahisSirketi", "cariVergiDairesi", Row { "cariVergiNo", "cariTckNo" },
                    Row { "cariAdi", "cariSoyadi" } },
                Card { u"ADRES BİLGİLERİ"_s, "cariAdres", Row { "cariIlce", "cariIlceKodu" }, Row { "cariSehir", "cariSehirKodu" },
                    Row { "cariUlke", "cariUlkeKodu" }, "cariPostaKodu", "aktif" } },
            Tab { u"Diğer"_s,
                Card { u"GRUPLAMA & KOD"_s, Row { "cariGrupKodu", "cariYetkiKodu" }, Row { "kartTipi", "cariOzelKod" },
                    Row { "cariOzelKod2", "cariOzelKod3" }, Row { "cariOzelKod4", "cariOzelKod5" } } },
            Tab { u"İletişim"_s, Card { u"TELEFON"_s, Row { "cariTelefon2", "cariTelefon3" } },
                Card { u"E-POSTA"_s, Row { "cariEposta2", "cariEposta3" } }, Card { u"DİĞER"_s, "cariWebAdresi" } },
            Tab { u"Finans"_s,
                Card { u"FİNANSAL"_s, Row { "cariDovizTipi", "cariRiskLimiti" }, Row { "cariRiskAsimKontrol", "cariIndirimOrani" },
                    "cariVadeGunSayisi", "cariIban" } },
            Tab { u"E-Belge"_s,
                Card { u"E-FATURA"_s, "cariEfatura", Row { "cariEfaturaTuru", "cariEfaturaGonderimSekli" },
                    Row { "cariEfaturaPk", "cariEfaturaGb" } },
                Card { u"E-İRSALİYE"_s, Row { "cariEirsaliyePk", "cariEirsaliyeGb" } }, Card { u"E-DEVLET SORGU"_s, Slot { u"sorgu"_s } } },
            Tab { u"Rota & Diğer"_s, Card { u"FİRMA RESMİ"_s, Slot { u"resim"_s } },
                Card { u"ROTA"_s, Row { "cariRotaGunu", "cariRotaSirasi" } },
                Card { u"ERP / ENTEGRASYON"_s, Row { "erpId", "erpKod" }, "guid" }, Card { u"AÇIKLAMA"_s, "cariAciklama" } },
            Tab { u"B2B"_s, Card { u"B2B PORTAL"_s, "b2bAktif", Row { "b2bKullaniciAdi", "b2bSifre" } } },
        },
        .bodyOrder = QStringList { u"id"_s, u"aktif"_s, u"cariSahisSirketi"_s, u"cariEfatura"_s, u"b2bAktif"_s, u"cariResim"_s }
            + CariEkleGuncelle::alanAnahtarlari(),
        .emptyTextIsNull = true,
        .bar = ScaffoldBar::Style::accent,
        .leading = ScaffoldBar::Leading::back,
        // A save whose answer carries no record leaves the card open.
        .closeNeedsResult = true,
    };
}

// The button shows an icon without text, so the tip is also set as its accessible name. It is made
// without a parent and gets one when the caller adds it to a layout.
QToolButton *ikonButonu(const QString &name, const QString &icon, const QString &tip)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    b->setIcon(Theme::icon(icon, Theme::Role::accent, 24));
    b->setIconSize(QSize(24, 24));
    return b;
}

} // namespace

// Serves two purposes: it is the tail of the form's bodyOrder, and it is the list of keys a preset
// may fill. The flags, the id and the picture are left out, so presets cannot reach them. The
// static list is built on the first call, and the returned reference stays valid afterwards.
const QStringList &CariEkleGuncelle::alanAnahtarlari()
{
    static const QStringList keys { u"cariKodu"_s, u"cariUnvani"_s, u"cariOzelKod"_s, u"cariOzelKod2"_s, u"cariOzelKod3"_s,
        u"cariOzelKod4"_s, u"cariOzelKod5"_s, u"cariYetkiKodu"_s, u"cariVergiNo"_s, u"cariTckNo"_s, u"cariGrupKodu"_s,
        u"cariAdres"_s, u"cariIlce"_s, u"cariIlceKodu"_s, u"cariSehir"_s, u"cariSehirKodu"_s, u"cariUlke"_s, u"cariUlkeKodu"_s,
        u"cariPostaKodu"_s, u"cariTelefon"_s, u"cariTelefon2"_s, u"cariTelefon3"_s, u"cariVergiDairesi"_s, u"cariAdi"_s,
        u"cariSoyadi"_s, u"cariEposta"_s, u"cariEposta2"_s, u"cariEposta3"_s, u"cariYetkili"_s, u"cariEfaturaTuru"_s,
        u"cariEfaturaPk"_s, u"cariEfaturaGb"_s, u"cariEirsaliyePk"_s, u"cariEirsaliyeGb"_s, u"cariEfaturaGonderimSekli"_s,
        u"cariDovizTipi"_s, u"cariRiskLimiti"_s, u"cariRiskAsimKontrol"_s, u"cariAciklama"_s, u"cariSatisTemsilcisi"_s,
        u"cariWebAdresi"_s, u"cariVadeGunSayisi"_s, u"cariRotaGunu"_s, u"cariRotaSirasi"_s, u"cariIban"_s, u"guid"_s, u"erpId"_s,
        u"erpKod"_s, u"b2bKullaniciAdi"_s, u"b2bSifre"_s, u"kartTipi"_s, u"cariIndirimOrani"_s };
    return keys;
}

QString CariEkleGuncelle::validate() const
{
    // The card's discount is a share of the price; one that does not read is the number check's.
    const std::optional<Json> oran = model::valueOfText(FieldKind::decimal, text(u"cariIndirimOrani"_s));
    // A field that yields no value, or something other than a number, skips the discount check and
    // ends in the empty string, so this method raises no message of its own for it.
    if (oran && oran->is_number())
        return Belge::indirimHatasi(u"İndirim Oranı"_s, oran->to_number<double>());
    return {};
}

CariEkleGuncelle::CariEkleGuncelle(qint64 id, std::optional<QString> cariUnvani, std::optional<OnDegerler> onDegerler,
    std::optional<bool> cariEfatura, QWidget *parent)
    : RecordEditor(id, cariFormu(cariUnvani), parent)
{
    setObjectName(u"CariEkleGuncelle"_s);
    // The three parts must be in their slots before resimYenile and sorguYenile run at the end of
    // the constructor, because those two work on the widgets made here.
    slot(u"kodSatiri"_s)->layout()->addWidget(kodSatiri());
    slot(u"resim"_s)->layout()->addWidget(resimKarti());
    slot(u"sorgu"_s)->layout()->addWidget(sorguKarti());
    // Keeps the alias cards in step with the two fields, whether the change came from typing or
    // from a card. aliasSec depends on this connection, as it sets the field and does not redraw
    // the panel itself.
    connect(this, &RecordEditor::fieldChanged, this, [this](const QString &key) {
        if (key == u"cariEfaturaPk"_s || key == u"cariEfaturaGb"_s)
            panelYenile();
    });
    if (isNew()) {
        // The returned task is dropped on purpose: a QCoro task starts at once and goes on without
        // its handle. The code field is read before the presets below are written, so a preset
        // code is not sent as the prefix.
        kodVer();
        if (onDegerler) {
            for (auto it = onDegerler->cbegin(); it != onDegerler->cend(); ++it) {
                // Unknown keys are skipped, and so are empty values, which would otherwise
                // overwrite what the form already holds.
                if (alanAnahtarlari().contains(it.key()) && !it.value().isEmpty())
                    setText(it.key(), it.value());
            }
        }
        if (cariEfatura.value_or(false))
            setFlag(u"cariEfatura"_s, true);
        // A new card starts with the first choice, "İşleme Devam Edilecek". This runs after the
        // presets, so it also replaces a preset for this key.
        setValue(u"cariRiskAsimKontrol"_s, 0);
    }
    // For a new card this shows the empty box and hides the picture buttons. A stored card gets
    // its picture from the second call, in recordLoaded.
    resimYenile();
    sorguYenile();
}

CariEkleGuncelle::~CariEkleGuncelle() = default;

QCoro::Task<bool> CariEkleGuncelle::ac(
    qint64 id, std::optional<QString> cariUnvani, std::optional<OnDegerler> onDegerler, std::optional<bool> cariEfatura)
{
    // An invalid QVariant converts to false, so the caller sees true just for a result that itself
    // converts to true.
    const QVariant sonuc
        = co_await Ortak::navPush(new CariEkleGuncelle(id, std::move(cariUnvani), std::move(onDegerler), cariEfatura));
    co_return sonuc.toBool();
}

std::optional<QByteArray> CariEkleGuncelle::resim() const
{
    // The form holds the picture as Base64 text. Anything that is not a string, such as the null
    // written by resimSil, means there is no picture.
    const Json v = value(u"cariResim"_s);
    if (!v.is_string())
        return std::nullopt;
    return QByteArray::fromBase64(json::toQString(v.get_string()).toLatin1());
}

void CariEkleGuncelle::recordLoaded(const Json &record)
{
    // A whole number on the service: shown with its five digits, as it was written.
    setText(u"cariPostaKodu"_s, Ortak::formatPostaKodu(json::member(record, "cariPostaKodu")));
    // The box is a widget of this class and not a field of the form, so it has to be told that the
    // record brought a new value.
    resimYenile();
}

void CariEkleGuncelle::extendBody(JsonObject &body) const
{
    // The card keeps the id it was opened with: a new one is saved as -1 every time.
    body["id"] = id();
}

// ---- the service -----------------------------------------------------------------------------------

QCoro::Task<void> CariEkleGuncelle::kodVer()
{
    // The card can be closed while the service is asked. The coroutine would still resume, so self
    // is tested before any member is used.
    QPointer<CariEkleGuncelle> self(this);
    const QString simdiki = text(u"cariKodu"_s);
    std::optional<QString> onEk;
    // An empty field is passed as no prefix at all rather than as an empty one.
    if (!simdiki.isEmpty())
        onEk = simdiki;
    const auto kod = co_await Ortak::kodVer(1, onEk);
    if (!self || !kod)
        co_return;
    setText(u"cariKodu"_s, *kod);
}

QCoro::Task<void> CariEkleGuncelle::resimSec()
{
    QPointer<CariEkleGuncelle> self(this);
    const platform::PickedImage picked = co_await platform::imagePicker().pickImage(512, 512, 85);
    if (!self)
        co_return;
    // Two cases end here: a refusal carries a text that is shown, while an empty refusal returns
    // silently. The card's present picture stays in both.
    if (!picked.bytes) {
        if (!picked.refusal.isEmpty())
            NuvDialogs::showSnackBar(u"Hata"_s, picked.refusal, NuvDialogs::red);
        co_return;
    }
    // JSON has no binary type, so the bytes are stored as Base64 and resim() turns them back.
    // Example: the bytes FF D8 FF become "/9j/".
    setValue(u"cariResim"_s, json::fromQString(QString::fromLatin1(picked.bytes->toBase64())));
    resimYenile();
}

void CariEkleGuncelle::resimSil()
{
    // Null rather than a removed key: resim() then reports no picture, and resimYenile brings back
    // the camera icon and hides the two buttons.
    setValue(u"cariResim"_s, nullptr);
    resimYenile();
}

QCoro::Task<void> CariEkleGuncelle::otomatikKodAl()
{
    // A second press would find the field emptied and ask without the prefix.
    BusyScope busy(this, "otomatikKod");
    // A run that did not get the "otomatikKod" scope leaves before it reads or empties the field.
    if (!busy.started())
        co_return;
    // The prefix has to be read before the field is emptied below. With "ABC" in the field, "ABC"
    // is sent as the prefix while the field stands empty during the wait.
    const QString simdiki = text(u"cariKodu"_s);
    std::optional<QString> onEk;
    if (!simdiki.isEmpty())
        onEk = simdiki;
    setText(u"cariKodu"_s, QString());
    const auto kod = co_await Ortak::kodVer(1, onEk);
    // busy is tested after the wait and before the field is touched, at the point where the other
    // coroutines test self.
    if (busy && kod)
        setText(u"cariKodu"_s, *kod);
}

QCoro::Task<void> CariEkleGuncelle::mukellefKontrol()
{
    // The button is disabled during a query, but the flag is the actual guard: a second run would
    // clear the lists that the first is about to fill.
    if (m_sorguCalisiyor)
        co_return;
    QPointer<CariEkleGuncelle> self(this);
    // The tax number has priority, and the identity number is used when the first is empty or just
    // spaces. With both filled in, cariTckNo is not sent.
    QString no = text(u"cariVergiNo"_s).trimmed();
    if (no.isEmpty())
        no = text(u"cariTckNo"_s).trimmed();
    if (no.isEmpty()) {
        co_await NuvDialogs::showSnackBar(
            u"Uyarı"_s, u"Lütfen Vergi No veya TC Kimlik No giriniz."_s, NuvDialogs::orange, 4000);
        co_return;
    }
    // The old answer and both lists are cleared before the redraw, so the panel of an earlier
    // number disappears while the new one is being looked up.
    m_sorguCalisiyor = true;
    m_sorguCevabi.reset();
    m_pkEtiketleri.clear();
    m_gbEtiketleri.clear();
    sorguYenile();

    JsonObject body;
    body["vknTckn"] = json::fromQString(no);
    // The general loading display is switched off because the ring inside the button shows the
    // progress.
    const std::optional<Json> ro = co_await Api::resultObject(Paths::efaturaKullanicisiMiV2, body, { .showLoading = false });
    if (!self)
        co_return;
    // Points into ro, so it is valid only as long as ro lives. There is no further wait below, and
    // what must last is copied into members.
    const Json *value = ro ? json::member(*ro, "value") : nullptr;
    // Reset ahead of both ways out; otherwise a failed query would leave the button disabled and
    // the ring turning.
    m_sorguCalisiyor = false;
    if (!value || !value->is_object()) {
        sorguYenile();
        co_return;
    }
    // Passing storage_ptr() makes a deep copy in the default memory resource, so the member does
    // not depend on the storage behind the answer.
    m_sorguCevabi = Json(*value, boost::json::storage_ptr());
    // Keeps the aliases whose "enabled" is the boolean true. Of three entries with true, false and
    // no "enabled", one remains. A missing list, or a value that is no array, gives an empty list.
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
    // Both lists are filled before the first setText below, because a changed alias field can
    // rebuild the panel from them.
    m_pkEtiketleri = acik(json::member(*value, "receiverboxAliases"));
    m_gbEtiketleri = acik(json::member(*value, "senderboxAliases"));
    // A single alias leaves nothing to choose, so it is written straight into the field. With two
    // PK aliases and one GB alias, the GB field is filled and the PK field waits for a click in
    // the panel.
    if (m_pkEtiketleri.size() == 1) {
        setText(u"cariEfaturaPk"_s, Api::text(m_pkEtiketleri.front(), "alias"));
        setFlag(u"cariEfatura"_s, true);
    }
    if (m_gbEtiketleri.size() == 1) {
        setText(u"cariEfaturaGb"_s, Api::text(m_gbEtiketleri.front(), "alias"));
        setFlag(u"cariEfatura"_s, true);
    }
    sorguYenile();
}

void CariEkleGuncelle::unvaniGuncelle()
{
    // The title is read again from the stored answer and not from the label, and it goes into the
    // form field; the card still has to be saved.
    if (!m_sorguCevabi)
        return;
    const Json *definition = json::member(*m_sorguCevabi, "definition");
    const Json *title = definition ? json::member(*definition, "title") : nullptr;
    // Without a registered title there is nothing to copy; "Bilinmiyor" is only a placeholder.
    if (!title || title->is_null())
        return;
    setText(u"cariUnvani"_s, json::textOf(*title));
    NuvDialogs::showSnackBar(u"Başarılı"_s, u"Cari ünvanı güncellendi."_s, NuvDialogs::green);
}

void CariEkleGuncelle::aliasSec(const QString &alias, bool pk)
{
    const QString key = pk ? u"cariEfaturaPk"_s : u"cariEfaturaGb"_s;
    // A second click on the selected alias clears the field. The e-invoice flag is switched on
    // with a selection but is not switched off here, since the other alias may still be set.
    if (text(key) == alias) {
        setText(key, QString());
    } else {
        setText(key, alias);
        setFlag(u"cariEfatura"_s, true);
    }
}

// ---- the card's own parts ----------------------------------------------------------------------------

QWidget *CariEkleGuncelle::kodSatiri()
{
    auto *w = new QWidget;
    auto *kr = new QHBoxLayout(w);
    kr->setContentsMargins(0, 0, 0, 0);
    kr->setSpacing(6);
    // The code field moves into this row, beside its button.
    slot(u"kodSatiri"_s)->layout()->removeWidget(field(u"cariKodu"_s));
    // Adding the field to this layout also gives it the row as its parent. The stretch of 1 hands
    // it the width that the button does not need.
    kr->addWidget(field(u"cariKodu"_s), 1);
    auto *oto = ikonButonu(u"otomatikKodAl"_s, u"auto_fix_high"_s, u"Otomatik Kod Al"_s);
    connect(oto, &QToolButton::clicked, this, [this] { otomatikKodAl(); });
    kr->addWidget(oto, 0, Qt::AlignVCenter);
    return w;
}

QWidget *CariEkleGuncelle::resimKarti()
{
    auto *kutu = new ResimKutusu;
    kutu->setObjectName(u"resimKutusu"_s);
    connect(kutu, &QAbstractButton::clicked, this, [this] { resimSec(); });
    // ResimKutusu is known in this source file alone, so the member has a more general type and
    // resimYenile casts it back. The cast holds as long as nothing but a ResimKutusu is stored
    // here.
    m_resimKutusu = kutu;

    // The two buttons share one container so that resimYenile can show or hide them together.
    m_resimButonlari = new QWidget;
    auto *r = new QHBoxLayout(m_resimButonlari);
    r->setContentsMargins(0, 0, 0, 0);
    auto *degistir = new QPushButton(u"Değiştir"_s);
    degistir->setObjectName(u"resimDegistir"_s);
    Theme::setButtonStyle(degistir, Theme::Button::flat);
    connect(degistir, &QPushButton::clicked, this, [this] { resimSec(); });
    auto *sil = new QPushButton(u"Sil"_s);
    sil->setObjectName(u"resimSil"_s);
    Theme::setButtonStyle(sil, Theme::Button::flat);
    Theme::setTextRole(sil, Theme::Role::danger);
    connect(sil, &QPushButton::clicked, this, [this] { resimSil(); });
    r->addWidget(degistir);
    r->addWidget(sil);
    r->addStretch(1);

    auto *w = new QWidget;
    auto *c = new QVBoxLayout(w);
    c->setContentsMargins(0, 0, 0, 0);
    c->addWidget(kutu, 0, Qt::AlignLeft);
    c->addWidget(m_resimButonlari);
    return w;
}

void CariEkleGuncelle::resimYenile()
{
    // Without the box there is nothing to draw, and m_resimButonlari is set up together with it in
    // resimKarti.
    if (!m_resimKutusu)
        return;
    const std::optional<QByteArray> bytes = resim();
    static_cast<ResimKutusu *>(m_resimKutusu)->setResim(bytes);
    m_resimButonlari->setVisible(bytes.has_value());
}

QWidget *CariEkleGuncelle::sorguKarti()
{
    auto *w = new QWidget;
    auto *c = new QVBoxLayout(w);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(10);

    m_sorguButonu = new QPushButton;
    m_sorguButonu->setObjectName(u"mukellefKontrol"_s);
    m_sorguButonu->setMinimumHeight(44);
    Theme::setButtonStyle(m_sorguButonu, Theme::Button::outlined);
    // A layout inside the button places the ring at its left edge over the button's own painting.
    // The text is still drawn by the button, and sorguYenile removes the icon while the ring is
    // visible.
    auto *ic = new QHBoxLayout(m_sorguButonu);
    ic->setContentsMargins(14, 0, 14, 0);
    m_sorguHalkasi = new ProgressRing(Theme::color(Theme::Role::accent), 16);
    ic->addWidget(m_sorguHalkasi, 0, Qt::AlignLeft | Qt::AlignVCenter);
    ic->addStretch(1);
    connect(m_sorguButonu, &QPushButton::clicked, this, [this] { mukellefKontrol(); });
    c->addWidget(m_sorguButonu);

    // An empty place below the button. panelYenile puts the result panel here and replaces it as a
    // whole.
    m_panelYeri = new QVBoxLayout;
    m_panelYeri->setContentsMargins(0, 0, 0, 0);
    c->addLayout(m_panelYeri);
    return w;
}

// Draws the button from m_sorguCalisiyor and then rebuilds the panel, so callers set the flag and
// the answer first. Icon and ring take turns: one is shown when idle, the other during a query.
void CariEkleGuncelle::sorguYenile()
{
    if (!m_sorguButonu)
        return;
    m_sorguButonu->setEnabled(!m_sorguCalisiyor);
    m_sorguButonu->setText(m_sorguCalisiyor ? u"Sorgulanıyor..."_s : u"Mükellef Kontrol"_s);
    m_sorguButonu->setIcon(m_sorguCalisiyor ? QIcon() : fontAwesomeIcon(u"search"_s, Theme::color(Theme::Role::accent), 18));
    m_sorguHalkasi->setVisible(m_sorguCalisiyor);
    panelYenile();
}

void CariEkleGuncelle::panelYenile()
{
    if (!m_panelYeri)
        return;
    if (m_panel) {
        // The rebuild can be started by a click on one of the panel's own alias cards, whose
        // signal is still being handled. Deleting the panel directly would destroy that card and
        // the alias its handler refers to; deleteLater waits for the event loop, and hide takes
        // the old panel off the screen until then.
        m_panel->hide();
        m_panel->deleteLater();
        m_panel = nullptr;
    }
    // Without an answer the old panel is just removed. This covers the time before the first
    // query, during one, and after one that brought no result.
    if (!m_sorguCevabi)
        return;
    m_panel = new QWidget;
    m_panel->setObjectName(u"sorguPaneli"_s);
    auto *c = new QVBoxLayout(m_panel);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(8);

    auto *kutu = new QFrame;
    kutu->setObjectName(u"sonucKutusu"_s);
    Theme::setTint(kutu, Theme::Role::success, 0.10, 0.25);
    auto *kr = new QHBoxLayout(kutu);
    kr->setContentsMargins(12, 10, 12, 10);
    auto *tik = new QLabel;
    tik->setPixmap(Theme::icon(u"verified"_s, Theme::Role::green, 26).pixmap(26, 26));
    kr->addWidget(tik);
    const Json *definition = json::member(*m_sorguCevabi, "definition");
    const Json *title = definition ? json::member(*definition, "title") : nullptr;
    const Json *type = definition ? json::member(*definition, "type") : nullptr;
    auto *yazilar = new QVBoxLayout;
    // A missing or null title shows a placeholder, and a missing type shows "-". unvaniGuncelle
    // tests the title in the same way, so the placeholder does not end up in the account's name.
    auto *unvan = new QLabel(title && !title->is_null() ? json::textOf(*title) : u"Bilinmiyor"_s);
    unvan->setObjectName(u"mukellefUnvani"_s);
    unvan->setWordWrap(true);
    Theme::setType(unvan, Theme::Type::bodyStrong);
    Theme::setTextRole(unvan, Theme::Role::onSuccessTint);
    auto *tur = new QLabel(u"E-Fatura mükellefi · "_s + (type && !type->is_null() ? json::textOf(*type) : u"-"_s));
    tur->setObjectName(u"mukellefTuru"_s);
    Theme::setType(tur, Theme::Type::label);
    Theme::setTextRole(tur, Theme::Role::success);
    yazilar->addWidget(unvan);
    yazilar->addWidget(tur);
    kr->addLayout(yazilar, 1);
    auto *guncelle = new QPushButton(u"Ünvanı Güncelle"_s);
    guncelle->setObjectName(u"unvaniGuncelle"_s);
    Theme::setButtonStyle(guncelle, Theme::Button::outlined);
    connect(guncelle, &QPushButton::clicked, this, [this] { unvaniGuncelle(); });
    kr->addWidget(guncelle, 0, Qt::AlignVCenter);
    c->addWidget(kutu);

    // Captures by reference, which is sound because it is called only inside this method. An empty
    // list adds neither heading nor cards.
    auto liste = [&](const QString &baslik, const JsonArray &etiketler, bool pk) {
        if (etiketler.empty())
            return;
        auto *l = new QLabel(baslik);
        l->setObjectName(u"etiketBasligi"_s);
        Theme::setType(l, Theme::Type::bodyStrong);
        Theme::setTextRole(l, Theme::Role::grey);
        c->addWidget(l);
        // The selection is read from the form field and not stored separately. An alias typed by
        // hand is therefore marked too if it matches exactly, and a value that is not in the list
        // leaves all cards unmarked.
        const QString secili = text(pk ? u"cariEfaturaPk"_s : u"cariEfaturaGb"_s);
        for (const Json &e : etiketler) {
            const QString alias = Api::text(e, "alias");
            auto *t = new AliasKarti(alias, pk, secili == alias);
            // alias is captured by value, since the loop's variable is gone by the time the card
            // is clicked.
            connect(t, &QAbstractButton::clicked, this, [this, alias, pk] { aliasSec(alias, pk); });
            c->addWidget(t);
        }
    };
    liste(u"PK Etiketi Seç"_s, m_pkEtiketleri, true);
    liste(u"GB Etiketi Seç"_s, m_gbEtiketleri, false);
    // The panel joins the card once it is complete; this also gives it a parent that owns it.
    m_panelYeri->addWidget(m_panel);
}
