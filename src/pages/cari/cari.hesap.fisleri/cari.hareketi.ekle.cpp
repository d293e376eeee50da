/*
 * Edits one account voucher (debit note, credit note) or posts a transfer between two accounts,
 * and draws the cards used to pick the date and the accounts. A plain voucher goes through the
 * base editor's submit with the body from extendBody. A transfer is posted as two vouchers, the
 * debit half first and then the credit half, which is kept in m_bekleyenAlacak until it is saved,
 * so that a second submit sends only what is still owed. Pickers and lookups are coroutines that
 * write the members and then refresh the cards; each checks that the form still exists after
 * waiting.
 */
#include "pages/cari/cari.hesap.fisleri/cari.hareketi.ekle.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/icons.h"
#include "library/models/tbl.cari.kart.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.cari.h"
#include "platform/platform.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {


// The voucher record in the service's order of keys.
JsonObject fisGovdesi(qint64 id, qint64 cariId, int fisTur, const QDateTime &tarih, const QString &fisNo, const QString &belgeNo,
    const QString &aciklama, const QString &ozelKod, const QString &yetkiKod, double tutar, int girisCikisTur)
{
    // Plain vouchers and both transfer halves are built here, so they carry the same set of keys.
    // An id of 0 is passed for each transfer half; modulId and belgeId go out as 0 for every
    // voucher.
    JsonObject b;
    b["id"] = id;
    b["cariId"] = cariId;
    b["fisTur"] = fisTur;
    b["modulId"] = 0;
    b["tarih"] = json::fromQString(Ortak::isoText(tarih));
    b["fisNo"] = json::fromQString(fisNo);
    b["belgeNo"] = json::fromQString(belgeNo);
    b["aciklama"] = json::fromQString(aciklama);
    b["ozelKod"] = json::fromQString(ozelKod);
    b["yetkiKod"] = json::fromQString(yetkiKod);
    b["tutar"] = tutar;
    b["girisCikisTur"] = girisCikisTur;
    b["belgeId"] = 0;
    return b;
}

// The description of one half of a transfer: it names the other side.
QString virmanAciklamasi(const QString &aciklama, const QString &kod, const QString &unvan)
{
    // With "Ocak", "C01" and "B Cari" this gives "Ocak C01 | B Cari  cari virmanı"; an empty
    // description leaves a leading space.
    return aciklama + u" "_s + kod + u" | "_s + unvan + u"  cari virmanı"_s;
}

// The date card at the top of the form.
class TarihKarti : public QAbstractButton {
public:
    explicit TarihKarti(QWidget *parent = nullptr)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    QSize sizeHint() const override { return { 240, 56 }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts a one-pixel outline on pixel centres and keeps it inside the
        // widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Theme::color(Theme::Role::border));
        p.setBrush(Theme::color(Theme::Role::surface));
        p.drawRoundedRect(r, 12, 12);
        IconGlyph(u"calendar_today"_s).paint(p, QRectF(14, 0, 24, height()), Theme::color(Theme::Role::accent), 22);
        p.setPen(Theme::color(Theme::Role::text));
        p.setFont(appFont(15, QFont::DemiBold));
        p.drawText(QRectF(50, 0, width() - 60, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (hasFocus()) {
            p.setPen(QPen(Theme::color(Theme::Role::accent), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r, 12, 12);
        }
    }
};

} // namespace

// ---- CariSecimKarti ------------------------------------------------------------------------------

CariSecimKarti::CariSecimKarti(
    const QString &etiket, const QString &ikon, Theme::Role renk, const QString &rozet, QWidget *parent)
    : QAbstractButton(parent)
    , m_etiket(etiket)
    , m_ikon(ikon)
    , m_renk(renk)
    , m_rozet(rozet)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(etiket);
}

// An empty title puts the card back to its prompt text.
void CariSecimKarti::setSecili(const QString &unvan)
{
    m_unvan = unvan;
    update();
}

QString CariSecimKarti::gosterilenMetin() const
{
    return m_unvan.isEmpty() ? u"Cari seçmek için tıklayın"_s : m_unvan;
}

QSize CariSecimKarti::sizeHint() const
{
    return { 320, 68 };
}

// Paints from the back forward: surface, colour strip, outline, icons, then the badge, which takes
// its room from the right before the two text lines are laid out in what is left.
void CariSecimKarti::paintEvent(QPaintEvent *)
{
    const QColor renk = Theme::color(m_renk);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath kart;
    kart.addRoundedRect(r, 12, 12);
    p.fillPath(kart, Theme::color(Theme::Role::surface));
    p.save();
    // The clip rounds the strip's left corners with the card; restore must follow, or the later
    // drawing would be clipped as well.
    p.setClipPath(kart);
    p.fillRect(QRectF(0, 0, 3, height()), renk);
    p.restore();
    p.setPen(hasFocus() ? QPen(renk, 1.5) : QPen(Theme::color(Theme::Role::border)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(kart);

    IconGlyph(m_ikon).paint(p, QRectF(14, 0, 26, height()), renk, 24);
    const qreal x = 52;
    // Right edge for the texts. On a card 320 wide it starts at 284; a badge text 40 wide makes a
    // chip of 56 from 228 to 284, and the edge moves to 220, leaving 168 for the texts from x =
    // 52.
    qreal sag = width() - 36;
    IconGlyph(u"chevron_right"_s).paint(p, QRectF(width() - 34, 0, 24, height()), Theme::color(Theme::Role::hint), 22);
    if (!m_rozet.isEmpty()) {
        QFont f = appFont(10.5 * 4 / 3, QFont::ExtraBold);
        const qreal w = QFontMetricsF(f).horizontalAdvance(m_rozet) + 16;
        const QRectF chip(sag - w, (height() - 22) / 2.0, w, 22);
        const QColor tint = Theme::color(m_renk, 0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(chip, 11, 11);
        p.setPen(renk);
        p.setFont(f);
        p.drawText(chip, Qt::AlignCenter, m_rozet);
        sag = chip.left() - 8;
    }
    p.setPen(renk);
    p.setFont(appFont(11 * 4 / 3.0, QFont::Bold));
    p.drawText(QRectF(x, 10, sag - x, 20), Qt::AlignLeft | Qt::AlignVCenter, m_etiket);
    QFont deger = appFont(15, m_unvan.isEmpty() ? QFont::Normal : QFont::DemiBold);
    p.setFont(deger);
    p.setPen(m_unvan.isEmpty() ? Theme::color(Theme::Role::hint) : Theme::color(Theme::Role::text));
    // Measured with the same font that draws it, since the weight differs between the prompt and a
    // chosen title; a long title is cut with an ellipsis before the badge.
    const QString metin = QFontMetricsF(deger).elidedText(gosterilenMetin(), Qt::ElideRight, sag - x);
    p.drawText(QRectF(x, 32, sag - x, 24), Qt::AlignLeft | Qt::AlignVCenter, metin);
}

// ---- CariHareketiEkle ----------------------------------------------------------------------------

namespace {

// The tarih, cari and virman slots are empty places that the constructor fills with cards. Both
// account slots are always in the layout, and yenile shows one of them according to the kind.
RecordForm fisFormu(int fisTur)
{
    using K = FieldKind;
    using KT = NuvFormField::KeyboardType;
    return {
        .titles = { CariHareketiEkle::baslikMetni(fisTur, false), CariHareketiEkle::baslikMetni(fisTur, true) },
        .paths = { Paths::cariHareketGetirId, Paths::cariHareketEkleGuncelle },
        .fields = {
            { u"fisNo"_s, u"Fiş No"_s, K::text, { .icon = u"confirmation_number"_s } },
            { u"belgeNo"_s, u"Belge No"_s, K::text, { .icon = u"description"_s } },
            // Read by tutarOku as the screens write numbers; a text that is no number is refused.
            { u"tutar"_s, u"Tutar"_s, K::text, { .icon = u"payments"_s, .keyboard = KT::decimal } },
            { u"aciklama"_s, u"Açıklama"_s, K::text, { .icon = u"notes"_s, .lines = 3 } },
            { u"ozelKod"_s, u"Özel Kod"_s, K::text, { .icon = u"label"_s } },
            { u"yetkiKod"_s, u"Yetki Kodu"_s, K::text, { .icon = u"admin_panel_settings"_s } },
        },
        .layout = Column { Slot { u"tarih"_s }, "fisNo", "belgeNo", Slot { u"cari"_s }, Slot { u"virman"_s }, "tutar",
            "aciklama", "ozelKod", "yetkiKod" },
        .bar = ScaffoldBar::Style::accent,
        .alertChecks = true,
        .margins = { 16, 16, 16, 16 },
    };
}

} // namespace

// The date starts as now and the kind as the one passed in; recordLoaded may replace both. The
// cards must be in their slots before yenile runs, because it writes to them.
CariHareketiEkle::CariHareketiEkle(qint64 id, int fisTur, qint64 cariId, QWidget *parent)
    : RecordEditor(id, fisFormu(fisTur), parent)
    , m_fisTur(fisTur)
    , m_tarih(platform::clock().now())
{
    setObjectName(u"CariHareketiEkle"_s);
    m_tarihKarti = new TarihKarti;
    m_tarihKarti->setObjectName(u"tarihKarti"_s);
    connect(m_tarihKarti, &QAbstractButton::clicked, this, [this] { tarihSec(); });
    slot(u"tarih"_s)->layout()->addWidget(m_tarihKarti);

    m_cariKarti = new CariSecimKarti(u"Cari"_s, u"person"_s, Theme::Role::accent, QString());
    m_cariKarti->setObjectName(u"cariKarti"_s);
    connect(m_cariKarti, &QAbstractButton::clicked, this, [this] { cariSec(); });
    slot(u"cari"_s)->layout()->addWidget(m_cariKarti);

    m_borcluKarti = new CariSecimKarti(u"Borçlandırılacak Cari (Borç)"_s, u"arrow_upward"_s, Theme::Role::success, u"BORÇ"_s);
    m_borcluKarti->setObjectName(u"borcluKarti"_s);
    connect(m_borcluKarti, &QAbstractButton::clicked, this, [this] { borcluCariSec(); });
    m_alacakliKarti
        = new CariSecimKarti(u"Alacaklandırılacak Cari (Alacak)"_s, u"arrow_downward"_s, Theme::Role::danger, u"ALACAK"_s);
    m_alacakliKarti->setObjectName(u"alacakliKarti"_s);
    connect(m_alacakliKarti, &QAbstractButton::clicked, this, [this] { alacakliCariSec(); });
    slot(u"virman"_s)->layout()->addWidget(m_borcluKarti);
    slot(u"virman"_s)->layout()->addWidget(m_alacakliKarti);

    yenile();
    // Neither lookup is awaited, so the form is usable at once and the account title and voucher
    // number appear when their answers arrive.
    if (cariId > 0)
        cariGetir(cariId);
    if (isNew())
        kodVer();
}

CariHareketiEkle::~CariHareketiEkle() = default;

// Yields true only when the modal's result converts to true; a modal that closes without a result
// gives an empty QVariant, which reads as false.
QCoro::Task<bool> CariHareketiEkle::ac(qint64 id, int fisTur, qint64 cariId)
{
    const QVariant sonuc = co_await NuvDialogs::showPageInModal(new CariHareketiEkle(id, fisTur, cariId));
    co_return sonuc.toBool();
}

// Kind 1 gives "Borç Dekontu (+)" for a new voucher and "Borç Dekontu (+) Düzenle" for an edited
// one; an unknown kind falls back to "Cari Fiş".
QString CariHareketiEkle::baslikMetni(int fisTur, bool duzenle)
{
    QString t;
    switch (fisTur) {
    case 1:
        t = u"Borç Dekontu (+)"_s;
        break;
    case 2:
        t = u"Alacak Dekontu (-)"_s;
        break;
    case 3:
        t = u"Virman"_s;
        break;
    default:
        t = u"Cari Fiş"_s;
    }
    return duzenle ? t + u" Düzenle"_s : t;
}

// Tells empty from unreadable: an empty text is 0, while a text that is no number gives nothing.
// Callers rely on this, as validate accepts the first for a plain voucher and refuses the second.
std::optional<double> CariHareketiEkle::tutarOku(const QString &text)
{
    if (text.isEmpty())
        return 0.0;
    return Ortak::parseNumber(text);
}

// Copies the titles held by the form into all three cards, hidden ones included, so a picker need
// not know which slot is showing.
void CariHareketiEkle::kartlariYenile()
{
    m_cariKarti->setSecili(m_cariUnvani);
    m_borcluKarti->setSecili(m_borcluCariUnvani);
    m_alacakliKarti->setSecili(m_alacakliCariUnvani);
}

// Brings title, date and visible slots in line with the members; call it after m_fisTur or m_tarih
// changes.
void CariHareketiEkle::yenile()
{
    setTitle(baslikMetni(m_fisTur, !isNew()));
    const QDate gun = m_tarih.toLocalTime().date(); // a date loaded in UTC shows the user's day
    // Day and month are not padded: 5 January 2025 shows as 5.1.2025.
    m_tarihKarti->setText(QStringLiteral("%1.%2.%3").arg(gun.day()).arg(gun.month()).arg(gun.year()));
    m_tarihKarti->update();
    slot(u"cari"_s)->setVisible(!virmanMi());
    slot(u"virman"_s)->setVisible(virmanMi());
    kartlariYenile();
}

// Once the debit half is saved, the credit half posts what the debit half was saved with: the
// entries it copies are no longer editable.
void CariHareketiEkle::virmanKilitle()
{
    // The list type is spelled out because the cards are of different classes and a plain braced
    // list could not deduce one pointer type.
    for (QWidget *w : std::initializer_list<QWidget *> { m_tarihKarti, m_borcluKarti, m_alacakliKarti })
        w->setEnabled(false);
    for (const char *key : { "fisNo", "belgeNo", "tutar", "aciklama", "ozelKod", "yetkiKod" })
        field(QString::fromLatin1(key))->setEnabled(false);
}

// If no number comes back, the field is left as it is and the user can type one.
QCoro::Task<void> CariHareketiEkle::kodVer()
{
    QPointer<CariHareketiEkle> self(this);
    const auto no = co_await Ortak::fisNoGetir(11, 0);
    if (!self || !no)
        co_return;
    setText(u"fisNo"_s, *no);
}

// Fills in the title for an id that is already known. On failure the members stay untouched, so an
// id set by recordLoaded can still be saved without its title.
QCoro::Task<void> CariHareketiEkle::cariGetir(qint64 id)
{
    QPointer<CariHareketiEkle> self(this);
    const auto cari = co_await Ortak().cariGetirId(id);
    if (!self || !cari)
        co_return;
    m_cariId = cari->id;
    m_cariUnvani = cari->cariUnvani.value_or(QString());
    kartlariYenile();
}

void CariHareketiEkle::recordLoaded(const Json &kayit)
{
    // The record's kind replaces the one the form was opened with, and a kind that cannot be read
    // counts as 1, a debit note.
    m_fisTur = json::narrowInt(Api::integer(kayit, "fisTur")).value_or(1);
    m_cariId = Api::integer(kayit, "cariId");
    showNumber(u"tutar"_s, json::member(kayit, "tutar"));
    const QString tarih = Api::text(kayit, "tarih");
    // Without a date in the record the form keeps the one it has; a date that cannot be parsed
    // becomes now.
    if (!tarih.isEmpty()) {
        // Kept with its zone: a date in UTC or with an offset is saved as the same moment.
        const QDateTime t = QDateTime::fromString(tarih, Qt::ISODateWithMs);
        m_tarih = t.isValid() ? t : platform::clock().now();
    }
    // The loaded kind can change the title and which account slot shows, so the whole form is
    // refreshed before the account title is looked up.
    yenile();
    if (m_cariId && *m_cariId > 0)
        cariGetir(*m_cariId);
}

// A cancelled pick leaves the former account in place. A picked row without a readable id is
// stored as 0, which validate treats as no account.
QCoro::Task<void> CariHareketiEkle::cariSec()
{
    QPointer<CariHareketiEkle> self(this);
    const std::optional<Json> cari = co_await Openers::cariSec();
    if (!self || !cari)
        co_return;
    m_cariId = Api::integer(*cari, "id").value_or(0);
    m_cariUnvani = Api::text(*cari, "cariUnvani");
    kartlariYenile();
}

// Also keeps the account's code, because the credit half names this account by code and title in
// its description.
QCoro::Task<void> CariHareketiEkle::borcluCariSec()
{
    QPointer<CariHareketiEkle> self(this);
    const std::optional<Json> cari = co_await Openers::cariSec(u"Borçlandırılacak (borç yazılacak) cariyi seçin"_s);
    if (!self || !cari)
        co_return;
    m_borcluCariId = Api::integer(*cari, "id").value_or(0);
    m_borcluCariUnvani = Api::text(*cari, "cariUnvani");
    m_borcluCariKodu = Api::text(*cari, "cariKodu");
    kartlariYenile();
}

// The mirror of borcluCariSec: the code and title kept here go into the description of the debit
// half.
QCoro::Task<void> CariHareketiEkle::alacakliCariSec()
{
    QPointer<CariHareketiEkle> self(this);
    const std::optional<Json> cari = co_await Openers::cariSec(u"Alacaklandırılacak (alacak yazılacak) cariyi seçin"_s);
    if (!self || !cari)
        co_return;
    m_alacakliCariId = Api::integer(*cari, "id").value_or(0);
    m_alacakliCariUnvani = Api::text(*cari, "cariUnvani");
    m_alacakliCariKodu = Api::text(*cari, "cariKodu");
    kartlariYenile();
}

QCoro::Task<void> CariHareketiEkle::tarihSec()
{
    QPointer<CariHareketiEkle> self(this);
    // Days from 1 January 2000 to 1 January 2100; a cancel keeps the date.
    const auto gun = co_await NuvDialogs::tarihSec(m_tarih.toLocalTime(), QDate(2000, 1, 1), QDate(2100, 1, 1));
    if (!self || !gun)
        co_return;
    // The picked day is stored as local midnight, so the time of day and zone of the former date
    // are dropped.
    m_tarih = QDateTime(gun->date(), QTime(0, 0));
    yenile();
}

// Returns the message to show, or an empty text when the form may be saved. kaydetVirman
// dereferences both account ids without a test of its own and so depends on the checks made here.
QString CariHareketiEkle::validate() const
{
    if (virmanMi()) {
        if (m_bekleyenAlacak)
            return {}; // the debit note is on the service already: only the credit note is posted
        if (!m_borcluCariId || *m_borcluCariId == 0 || !m_alacakliCariId || *m_alacakliCariId == 0)
            return u"Virman için borçlandırılacak ve alacaklandırılacak cariyi seçmelisiniz."_s;
        // A transfer to the same account would post a debit and a credit that cancel out.
        if (*m_borcluCariId == *m_alacakliCariId)
            return u"Borçlandırılacak ve alacaklandırılacak cari aynı olamaz."_s;
        // Stricter than for a plain voucher: empty, unreadable, zero and negative amounts are all
        // refused. The negated comparison would also catch a NaN, which no direct test against
        // zero does.
        if (!(tutarOku(text(u"tutar"_s)).value_or(0.0) > 0))
            return u"Tutar giriniz."_s;
        return {};
    }
    if (!m_cariId || *m_cariId == 0)
        return u"Cari seçmeden kayıt yapamazsınız."_s;
    // An amount that cannot be read is refused rather than saved as 0.
    if (!tutarOku(text(u"tutar"_s)))
        return u"Tutar giriniz."_s;
    return {};
}

void CariHareketiEkle::extendBody(JsonObject &body) const
{
    // The direction follows the kind that is saved, so a loaded voucher keeps kind and direction together.
    body = fisGovdesi(bodyId(), m_cariId.value_or(0), m_fisTur, m_tarih, text(u"fisNo"_s), text(u"belgeNo"_s),
        text(u"aciklama"_s), text(u"ozelKod"_s), text(u"yetkiKod"_s), tutarOku(text(u"tutar"_s)).value_or(0.0),
        m_fisTur == 1 ? 1 : 0);
}

// For a transfer the prepared body is dropped, since one body cannot hold two vouchers;
// kaydetVirman builds its own pair.
QCoro::Task<void> CariHareketiEkle::submit(Json body)
{
    if (virmanMi())
        co_await kaydetVirman();
    else
        co_await RecordEditor::submit(std::move(body));
}

// Posts the debit half and, once that is accepted, hands over to the credit half. The order
// matters: m_bekleyenAlacak is the mark that the debit half exists, and a further submit then
// skips straight to the credit half instead of debiting twice.
QCoro::Task<void> CariHareketiEkle::kaydetVirman()
{
    QPointer<CariHareketiEkle> self(this);
    if (m_bekleyenAlacak) {
        // The debit note is on the service already: post only the credit note.
        co_await alacakDekontuKaydet();
        co_return;
    }
    const double tutar = tutarOku(text(u"tutar"_s)).value_or(0.0);
    const QString aciklama = text(u"aciklama"_s);
    // Each half names the opposite account. For 100 from A to be debited and B to be credited, A
    // gets kind 1, direction 1 and B's name, and B gets kind 2, direction 0 and A's name, both
    // with amount 100.
    const Json borc = fisGovdesi(0, *m_borcluCariId, 1, m_tarih, text(u"fisNo"_s), text(u"belgeNo"_s),
        virmanAciklamasi(aciklama, m_alacakliCariKodu, m_alacakliCariUnvani), text(u"ozelKod"_s), text(u"yetkiKod"_s), tutar, 1);
    // The credit half as it must go out, kept before the debit half is sent (its number comes later).
    const Json alacak = fisGovdesi(0, *m_alacakliCariId, 2, m_tarih, text(u"fisNo"_s), text(u"belgeNo"_s),
        virmanAciklamasi(aciklama, m_borcluCariKodu, m_borcluCariUnvani), text(u"ozelKod"_s), text(u"yetkiKod"_s), tutar, 0);
    const Api::Saved saved = co_await Api::save(Paths::cariHareketEkleGuncelle, borc, u"Borç dekontu oluşturulamadı."_s);
    if (!self)
        co_return;
    // No answer at all gets an alert here, while a refusal has already been shown by the save; in
    // both cases nothing is pending and the form stays editable.
    if (saved.answer.is_null()) {
        co_await NuvDialogs::showAlert(u"Hata"_s, u"Borç dekontu oluşturulamadı."_s);
        co_return;
    }
    if (!saved.ok)
        co_return; // refused: shown by the save rule; nothing was posted
    // Set only after the debit half is accepted, and before the next wait, so a failure of the
    // credit half leaves the form ready to retry.
    m_bekleyenAlacak = alacak;
    virmanKilitle();
    co_await alacakDekontuKaydet();
}

// Needs m_bekleyenAlacak to hold a body. On any failure that body stays, the form stays open and
// the next submit comes back here.
QCoro::Task<void> CariHareketiEkle::alacakDekontuKaydet()
{
    QPointer<CariHareketiEkle> self(this);
    // The number is fetched once and kept, so a retry sends the credit half under the same number
    // instead of drawing another.
    if (!m_alacakFisNo) {
        const auto no = co_await Ortak::fisNoGetir(11, 0);
        if (!self)
            co_return;
        // Without a fetched number the credit half takes the debit half's, still in the locked
        // field.
        m_alacakFisNo = no.value_or(text(u"fisNo"_s));
    }
    // Works on a copy, so the pending body stays whole if the save fails.
    Json body = *m_bekleyenAlacak;
    body.as_object()["fisNo"] = json::fromQString(*m_alacakFisNo);
    const QString eksik = u"Borç dekontu oluşturuldu ancak alacak dekontu oluşturulamadı, lütfen kontrol edin."_s;
    const Api::Saved saved = co_await Api::save(Paths::cariHareketEkleGuncelle, body, eksik);
    if (!self)
        co_return;
    if (saved.answer.is_null()) {
        co_await NuvDialogs::showAlert(u"Hata"_s, eksik);
        co_return;
    }
    if (!saved.ok)
        co_return;
    // Both halves are posted: the pending mark is cleared before the editor closes with true.
    m_bekleyenAlacak.reset();
    closeEditor(true);
}
