#include "pages/cari/cari.hesap.fisleri/cari.hareketi.ekle.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/components/icons.h"
#include "library/components/nuv.form.field.h"
#include "library/components/page.parts.h"
#include "library/models/tbl.cari.kart.h"
#include "pages/cari/cari.listele.h"
#include "pages/tanimlar/yuzen.buton.h" // completes the floating buttons the account list holds
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor accent(0x15, 0x65, 0xC0);
const QColor yesil(0x38, 0x8E, 0x3C);
const QColor kirmizi(0xD3, 0x2F, 0x2F);
const QColor zemin(0xF5, 0xF6, 0xFA);

const QString kFisPath = u"/CariKart/CariHareketEkleGuncelle"_s;

// The voucher record in the service's order of keys.
JsonObject fisGovdesi(qint64 id, qint64 cariId, int fisTur, const QDateTime &tarih, const QString &fisNo, const QString &belgeNo,
    const QString &aciklama, const QString &ozelKod, const QString &yetkiKod, double tutar, int girisCikisTur)
{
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

JsonObject idGovdesi(qint64 id)
{
    JsonObject b;
    b["id"] = id;
    return b;
}

// The description of one half of a transfer: it names the other side.
QString virmanAciklamasi(const QString &aciklama, const QString &kod, const QString &unvan)
{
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
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QColor(0xE0, 0xE0, 0xE0));
        p.setBrush(Qt::white);
        p.drawRoundedRect(r, 12, 12);
        IconGlyph(u"calendar_today"_s).paint(p, QRectF(14, 0, 24, height()), accent, 22);
        p.setPen(QColor(0x21, 0x21, 0x21));
        p.setFont(appFont(15, QFont::DemiBold));
        p.drawText(QRectF(50, 0, width() - 60, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (hasFocus()) {
            p.setPen(QPen(accent, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r, 12, 12);
        }
    }
};

} // namespace

// ---- CariSecimKarti ------------------------------------------------------------------------------

CariSecimKarti::CariSecimKarti(
    const QString &etiket, const QString &ikon, const QColor &renk, const QString &rozet, QWidget *parent)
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

void CariSecimKarti::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath kart;
    kart.addRoundedRect(r, 12, 12);
    p.fillPath(kart, Qt::white);
    p.save();
    p.setClipPath(kart);
    p.fillRect(QRectF(0, 0, 3, height()), m_renk);
    p.restore();
    p.setPen(hasFocus() ? QPen(m_renk, 1.5) : QPen(QColor(0xE0, 0xE0, 0xE0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(kart);

    IconGlyph(m_ikon).paint(p, QRectF(14, 0, 26, height()), m_renk, 24);
    const qreal x = 52;
    qreal sag = width() - 36;
    IconGlyph(u"chevron_right"_s).paint(p, QRectF(width() - 34, 0, 24, height()), QColor(0x9E, 0x9E, 0x9E), 22);
    if (!m_rozet.isEmpty()) {
        QFont f = appFont(10.5 * 4 / 3, QFont::ExtraBold);
        const qreal w = QFontMetricsF(f).horizontalAdvance(m_rozet) + 16;
        const QRectF chip(sag - w, (height() - 22) / 2.0, w, 22);
        QColor tint = m_renk;
        tint.setAlphaF(0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(chip, 11, 11);
        p.setPen(m_renk);
        p.setFont(f);
        p.drawText(chip, Qt::AlignCenter, m_rozet);
        sag = chip.left() - 8;
    }
    p.setPen(m_renk);
    p.setFont(appFont(11 * 4 / 3.0, QFont::Bold));
    p.drawText(QRectF(x, 10, sag - x, 20), Qt::AlignLeft | Qt::AlignVCenter, m_etiket);
    QFont deger = appFont(15, m_unvan.isEmpty() ? QFont::Normal : QFont::DemiBold);
    p.setFont(deger);
    p.setPen(m_unvan.isEmpty() ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x21, 0x21, 0x21));
    const QString metin = QFontMetricsF(deger).elidedText(gosterilenMetin(), Qt::ElideRight, sag - x);
    p.drawText(QRectF(x, 32, sag - x, 24), Qt::AlignLeft | Qt::AlignVCenter, metin);
}

// ---- CariHareketiEkle ----------------------------------------------------------------------------

CariHareketiEkle::CariHareketiEkle(qint64 id, int fisTur, qint64 cariId, QWidget *parent)
    : QWidget(parent)
    , m_id(id)
    , m_fisTur(fisTur)
    , m_tarih(platform::clock().now())
    , m_yuklendi(id < 1)
{
    setObjectName(u"CariHareketiEkle"_s);
    build();
    if (cariId > 0)
        cariGetir(cariId);
    if (m_id < 1)
        kodVer();
    else
        alanlariDoldur();
}

CariHareketiEkle::~CariHareketiEkle() = default;

QCoro::Task<bool> CariHareketiEkle::ac(qint64 id, int fisTur, qint64 cariId)
{
    const QVariant sonuc = co_await NuvDialogs::showPageInModal(new CariHareketiEkle(id, fisTur, cariId));
    co_return sonuc.toBool();
}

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

std::optional<double> CariHareketiEkle::tutarOku(const QString &text)
{
    if (text.isEmpty())
        return 0.0;
    QString s = text;
    s.replace(u',', u'.');
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString CariHareketiEkle::baslik() const
{
    return baslikMetni(m_fisTur, m_id >= 1);
}

bool CariHareketiEkle::kaydetAcik() const
{
    return m_kaydet->isEnabled();
}

void CariHareketiEkle::build()
{
    fillBackground(this, zemin);

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *bar = new QWidget;
    bar->setObjectName(u"baslikCubugu"_s);
    fillBackground(bar, accent);
    bar->setFixedHeight(56);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 8, 0);
    auto *kapat = routeCloseButton(u"kapat"_s, u"close"_s, u"Kapat"_s, this);
    kapat->setStyleSheet(u"QToolButton{background:transparent;border:none;}"_s);
    barRow->addWidget(kapat);
    m_baslik = new QLabel;
    m_baslik->setObjectName(u"baslik"_s);
    m_baslik->setAlignment(Qt::AlignCenter);
    m_baslik->setStyleSheet(u"color:white;font-size:19px;font-weight:600;"_s);
    barRow->addWidget(m_baslik, 1);
    barRow->addSpacing(40); // balances the close button so the title stays centred
    col->addWidget(bar);

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *icerik = new QWidget;
    icerik->setAutoFillBackground(false);
    auto *form = new QVBoxLayout(icerik);
    form->setContentsMargins(16, 16, 16, 96); // room under the floating button
    form->setSpacing(12);

    m_tarihKarti = new TarihKarti;
    m_tarihKarti->setObjectName(u"tarihKarti"_s);
    connect(m_tarihKarti, &QAbstractButton::clicked, this, [this] { tarihSec(); });
    form->addWidget(m_tarihKarti);

    auto alan
        = [&](const QString &ad, const QString &etiket, const QString &ikon, NuvFormField::KeyboardType klavye, int satir = 1) {
              auto *f = new NuvFormField({ .label = etiket, .icon = ikon, .keyboardType = klavye, .maxLines = satir });
              f->setObjectName(ad);
              return f;
          };
    m_fisNo = alan(u"fisNo"_s, u"Fiş No"_s, u"confirmation_number"_s, NuvFormField::KeyboardType::text);
    m_belgeNo = alan(u"belgeNo"_s, u"Belge No"_s, u"description"_s, NuvFormField::KeyboardType::text);
    form->addWidget(m_fisNo);
    form->addWidget(m_belgeNo);

    m_tekKart = new QWidget;
    auto *tek = new QVBoxLayout(m_tekKart);
    tek->setContentsMargins(0, 0, 0, 0);
    m_cariKarti = new CariSecimKarti(u"Cari"_s, u"person"_s, accent, QString());
    m_cariKarti->setObjectName(u"cariKarti"_s);
    connect(m_cariKarti, &QAbstractButton::clicked, this, [this] { cariSec(); });
    tek->addWidget(m_cariKarti);
    form->addWidget(m_tekKart);

    m_virmanKartlari = new QWidget;
    auto *virman = new QVBoxLayout(m_virmanKartlari);
    virman->setContentsMargins(0, 0, 0, 0);
    virman->setSpacing(12);
    m_borcluKarti = new CariSecimKarti(u"Borçlandırılacak Cari (Borç)"_s, u"arrow_upward"_s, yesil, u"BORÇ"_s);
    m_borcluKarti->setObjectName(u"borcluKarti"_s);
    connect(m_borcluKarti, &QAbstractButton::clicked, this, [this] { borcluCariSec(); });
    m_alacakliKarti = new CariSecimKarti(u"Alacaklandırılacak Cari (Alacak)"_s, u"arrow_downward"_s, kirmizi, u"ALACAK"_s);
    m_alacakliKarti->setObjectName(u"alacakliKarti"_s);
    connect(m_alacakliKarti, &QAbstractButton::clicked, this, [this] { alacakliCariSec(); });
    virman->addWidget(m_borcluKarti);
    virman->addWidget(m_alacakliKarti);
    form->addWidget(m_virmanKartlari);

    m_tutar = alan(u"tutar"_s, u"Tutar"_s, u"payments"_s, NuvFormField::KeyboardType::decimal);
    m_aciklama = alan(u"aciklama"_s, u"Açıklama"_s, u"notes"_s, NuvFormField::KeyboardType::multiline, 3);
    m_ozelKod = alan(u"ozelKod"_s, u"Özel Kod"_s, u"label"_s, NuvFormField::KeyboardType::text);
    m_yetkiKod = alan(u"yetkiKod"_s, u"Yetki Kodu"_s, u"admin_panel_settings"_s, NuvFormField::KeyboardType::text);
    form->addWidget(m_tutar);
    form->addWidget(m_aciklama);
    form->addWidget(m_ozelKod);
    form->addWidget(m_yetkiKod);
    form->addStretch(1);
    m_scroll->setWidget(icerik);
    col->addWidget(m_scroll, 1);

    m_kaydet = new QPushButton(materialIcon(u"save"_s, Qt::white, 22), u"Kaydet"_s, this);
    m_kaydet->setObjectName(u"kaydet"_s);
    m_kaydet->setCursor(Qt::PointingHandCursor);
    m_kaydet->setIconSize(QSize(22, 22));
    m_kaydet->setFixedHeight(52);
    m_kaydet->setStyleSheet(u"QPushButton{background:#1565C0;color:white;border:none;border-radius:16px;"
                            "padding:0 22px;font-size:15px;font-weight:600;}"
                            "QPushButton:disabled{background:#90A4AE;}"_s);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydetBas(); });
    m_kaydet->raise();

    yenile();
}

void CariHareketiEkle::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_kaydet->adjustSize();
    const QSize s(std::max(m_kaydet->sizeHint().width(), 132), 52);
    m_kaydet->setGeometry(width() - s.width() - 16, height() - s.height() - 16, s.width(), s.height());
    m_kaydet->raise();
}

void CariHareketiEkle::kartlariYenile()
{
    m_cariKarti->setSecili(m_cariUnvani);
    m_borcluKarti->setSecili(m_borcluCariUnvani);
    m_alacakliKarti->setSecili(m_alacakliCariUnvani);
}

void CariHareketiEkle::yenile()
{
    m_baslik->setText(baslik());
    const QDate gun = m_tarih.toLocalTime().date(); // a date loaded in UTC shows the user's day
    m_tarihKarti->setText(QStringLiteral("%1.%2.%3").arg(gun.day()).arg(gun.month()).arg(gun.year()));
    m_tarihKarti->update();
    m_tekKart->setVisible(!virmanMi());
    m_virmanKartlari->setVisible(virmanMi());
    kartlariYenile();
    kaydetDurumu();
}

void CariHareketiEkle::kaydetDurumu()
{
    m_kaydet->setEnabled(m_yuklendi && !m_mesgul);
}

// Once the debit half is saved, the credit half posts what the debit half was saved with: the
// entries it copies are no longer editable.
void CariHareketiEkle::virmanKilitle()
{
    for (QWidget *w : std::initializer_list<QWidget *> {
             m_tarihKarti, m_borcluKarti, m_alacakliKarti, m_fisNo, m_belgeNo, m_tutar, m_aciklama, m_ozelKod, m_yetkiKod })
        w->setEnabled(false);
}

QCoro::Task<void> CariHareketiEkle::kodVer()
{
    QPointer<CariHareketiEkle> self(this);
    const auto no = co_await Ortak::fisNoGetir(11, 0);
    if (!self || !no)
        co_return;
    m_fisNo->setText(*no);
}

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

QCoro::Task<void> CariHareketiEkle::alanlariDoldur()
{
    QPointer<CariHareketiEkle> self(this);
    const Json body = idGovdesi(m_id);
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/CariKart/CariHareketGetirId"_s, { .body = body });
    if (!self)
        co_return;
    const Json *ro = json::member(cevap, "resultObject");
    if (!ro || !ro->is_object())
        co_return; // nothing loaded: saving stays closed, so the stored voucher is never overwritten
    const Json *tur = json::member(*ro, "fisTur");
    m_fisTur = int(tur ? json::intOf(*tur).value_or(1) : 1);
    const Json *cari = json::member(*ro, "cariId");
    m_cariId = cari ? json::intOf(*cari) : std::nullopt;
    m_fisNo->setText(json::stringOr(*ro, "fisNo"));
    m_belgeNo->setText(json::stringOr(*ro, "belgeNo"));
    m_aciklama->setText(json::stringOr(*ro, "aciklama"));
    m_ozelKod->setText(json::stringOr(*ro, "ozelKod"));
    m_yetkiKod->setText(json::stringOr(*ro, "yetkiKod"));
    const Json *tutar = json::member(*ro, "tutar");
    m_tutar->setText(tutar && !tutar->is_null() ? json::textOf(*tutar) : QString());
    const Json *tarih = json::member(*ro, "tarih");
    if (tarih && !tarih->is_null()) {
        // Kept with its zone: a date in UTC or with an offset is saved as the same moment.
        const QDateTime t = QDateTime::fromString(json::textOf(*tarih), Qt::ISODateWithMs);
        m_tarih = t.isValid() ? t : platform::clock().now();
    }
    m_yuklendi = true;
    yenile();
    if (m_cariId && *m_cariId > 0)
        cariGetir(*m_cariId);
}

QCoro::Task<void> CariHareketiEkle::cariSec()
{
    QPointer<CariHareketiEkle> self(this);
    const auto cari = co_await CariListele::sec();
    if (!self || !cari)
        co_return;
    m_cariId = cari->id;
    m_cariUnvani = cari->cariUnvani.value_or(QString());
    kartlariYenile();
}

QCoro::Task<void> CariHareketiEkle::borcluCariSec()
{
    QPointer<CariHareketiEkle> self(this);
    const auto cari = co_await CariListele::sec(u"Borçlandırılacak (borç yazılacak) cariyi seçin"_s);
    if (!self || !cari)
        co_return;
    m_borcluCariId = cari->id;
    m_borcluCariUnvani = cari->cariUnvani.value_or(QString());
    m_borcluCariKodu = cari->cariKodu.value_or(QString());
    kartlariYenile();
}

QCoro::Task<void> CariHareketiEkle::alacakliCariSec()
{
    QPointer<CariHareketiEkle> self(this);
    const auto cari = co_await CariListele::sec(u"Alacaklandırılacak (alacak yazılacak) cariyi seçin"_s);
    if (!self || !cari)
        co_return;
    m_alacakliCariId = cari->id;
    m_alacakliCariUnvani = cari->cariUnvani.value_or(QString());
    m_alacakliCariKodu = cari->cariKodu.value_or(QString());
    kartlariYenile();
}

QCoro::Task<void> CariHareketiEkle::tarihSec()
{
    QPointer<CariHareketiEkle> self(this);
    // Days from 1 January 2000 to 1 January 2100; a cancel keeps the date.
    const auto gun = co_await NuvDialogs::tarihSec(m_tarih.toLocalTime(), QDate(2000, 1, 1), QDate(2100, 1, 1));
    if (!self || !gun)
        co_return;
    m_tarih = QDateTime(gun->date(), QTime(0, 0));
    yenile();
}

QCoro::Task<void> CariHareketiEkle::kaydetBas()
{
    if (m_mesgul || !m_yuklendi)
        co_return;
    QPointer<CariHareketiEkle> self(this);
    m_mesgul = true;
    kaydetDurumu();
    if (virmanMi())
        co_await kaydetVirman();
    else
        co_await kaydet();
    if (!self)
        co_return;
    m_mesgul = false;
    kaydetDurumu();
}

QCoro::Task<void> CariHareketiEkle::kaydet()
{
    QPointer<CariHareketiEkle> self(this);
    if (!m_cariId || *m_cariId == 0) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Cari seçmeden kayıt yapamazsınız."_s);
        co_return;
    }
    // An amount that cannot be read is refused rather than saved as 0.
    const auto tutar = tutarOku(m_tutar->text());
    if (!tutar) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Tutar giriniz."_s);
        co_return;
    }
    // The direction follows the kind that is saved, so a loaded voucher keeps kind and direction together.
    m_girisCikisTur = m_fisTur == 1 ? 1 : 0;
    const Json body = fisGovdesi(m_id, *m_cariId, m_fisTur, m_tarih, m_fisNo->text(), m_belgeNo->text(), m_aciklama->text(),
        m_ozelKod->text(), m_yetkiKod->text(), *tutar, m_girisCikisTur);
    const Json cevap = co_await PimHttp::instance().httpRequest(kFisPath, { .body = body });
    if (!self || cevap.is_null())
        co_return;
    Navigator::popRouteOf(this, true);
}

QCoro::Task<void> CariHareketiEkle::kaydetVirman()
{
    QPointer<CariHareketiEkle> self(this);
    if (m_bekleyenAlacak) {
        // The debit note is on the service already: post only the credit note.
        co_await alacakDekontuKaydet();
        co_return;
    }
    if (!m_borcluCariId || *m_borcluCariId == 0 || !m_alacakliCariId || *m_alacakliCariId == 0) {
        co_await NuvDialogs::showAlert(
            u"Uyarı"_s, u"Virman için borçlandırılacak ve alacaklandırılacak cariyi seçmelisiniz."_s);
        co_return;
    }
    if (*m_borcluCariId == *m_alacakliCariId) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Borçlandırılacak ve alacaklandırılacak cari aynı olamaz."_s);
        co_return;
    }
    const double tutar = tutarOku(m_tutar->text()).value_or(0.0);
    if (!(tutar > 0)) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Tutar giriniz."_s);
        co_return;
    }

    const QString aciklama = m_aciklama->text();
    const Json borc = fisGovdesi(0, *m_borcluCariId, 1, m_tarih, m_fisNo->text(), m_belgeNo->text(),
        virmanAciklamasi(aciklama, m_alacakliCariKodu, m_alacakliCariUnvani), m_ozelKod->text(), m_yetkiKod->text(), tutar, 1);
    // The credit half as it must go out, kept before the debit half is sent (its number comes later).
    const Json alacak = fisGovdesi(0, *m_alacakliCariId, 2, m_tarih, m_fisNo->text(), m_belgeNo->text(),
        virmanAciklamasi(aciklama, m_borcluCariKodu, m_borcluCariUnvani), m_ozelKod->text(), m_yetkiKod->text(), tutar, 0);
    const Json cevap = co_await PimHttp::instance().httpRequest(kFisPath, { .body = borc });
    if (!self)
        co_return;
    if (cevap.is_null()) {
        co_await NuvDialogs::showAlert(u"Hata"_s, u"Borç dekontu oluşturulamadı."_s);
        co_return;
    }
    m_bekleyenAlacak = alacak;
    virmanKilitle();
    co_await alacakDekontuKaydet();
}

QCoro::Task<void> CariHareketiEkle::alacakDekontuKaydet()
{
    QPointer<CariHareketiEkle> self(this);
    if (!m_alacakFisNo) {
        const auto no = co_await Ortak::fisNoGetir(11, 0);
        if (!self)
            co_return;
        m_alacakFisNo = no.value_or(m_fisNo->text());
    }
    Json body = *m_bekleyenAlacak;
    body.as_object()["fisNo"] = json::fromQString(*m_alacakFisNo);
    const Json cevap = co_await PimHttp::instance().httpRequest(kFisPath, { .body = body });
    if (!self)
        co_return;
    if (cevap.is_null()) {
        co_await NuvDialogs::showAlert(
            u"Hata"_s, u"Borç dekontu oluşturuldu ancak alacak dekontu oluşturulamadı, lütfen kontrol edin."_s);
        co_return;
    }
    m_bekleyenAlacak.reset();
    Navigator::popRouteOf(this, true);
}
