/*
 * Builds the form for one cash or bank voucher and the painted card that opens its pickers. A
 * settings table chosen by Defter supplies paths, JSON keys and texts, so both sides share the
 * same logic. Chosen ids, names and the date live in members; pickers and server answers change
 * them and then call yenile, which pushes them into the widgets. The box or bank list and a stored
 * voucher may arrive in either order, so two flags decide which one resolves the names. For a
 * save, validate reports the first problem and extendBody writes the request body.
 */
#include "pages/kasa/kasa.hareket.ekle.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/icons.h"
#include "library/components/page/list.page.h"
#include "library/models/tbl.cari.kart.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.kasa.h"
#include "library/services/paths.tanimlar.h"
#include "platform/platform.h"
#include "yardimci/helper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

// ---- SecimKarti ----------------------------------------------------------------------------------

SecimKarti::SecimKarti(const QString &baslik, const QString &ipucu, const QString &ikon, QWidget *parent)
    : QAbstractButton(parent)
    , m_baslik(baslik)
    , m_ipucu(ipucu)
    , m_ikon(ikon)
{
    setCursor(Qt::PointingHandCursor);
    // The card paints itself, so it needs keyboard focus for the accent border in paintEvent, and
    // an accessible name because the painted text is not exposed to screen readers.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(baslik);
}

void SecimKarti::setSecili(const QString &ad)
{
    m_ad = ad;
    update();
}

QString SecimKarti::gosterilenMetin() const
{
    return m_ad.isEmpty() ? m_ipucu : m_ad;
}

// Disabling the button also stops its clicked signal, so no picker opens; the repaint drops the
// chevron and the " *".
void SecimKarti::setDegistirilebilir(bool on)
{
    m_degistirilebilir = on;
    setEnabled(on);
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void SecimKarti::setZorunlu(bool on)
{
    m_zorunlu = on;
    update();
}

QSize SecimKarti::sizeHint() const
{
    return { 320, 64 };
}

void SecimKarti::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel border on pixel centres, so it stays sharp and
    // inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(hasFocus() ? QPen(Theme::color(Theme::Role::accent), 1.5) : QPen(Theme::color(Theme::Role::border)));
    p.setBrush(Theme::color(Theme::Role::surface));
    p.drawRoundedRect(r, 12, 12);
    IconGlyph(m_ikon).paint(p, QRectF(14, 0, 26, height()), Theme::color(Theme::Role::accent), 22);
    const qreal x = 52;
    // Right limit of both texts. At width 320 it is 308, or 284 with the chevron, which leaves 284
    // - 52 = 232 pixels for the text.
    qreal sag = width() - 12;
    if (m_degistirilebilir) {
        IconGlyph(u"chevron_right"_s).paint(p, QRectF(width() - 34, 0, 24, height()), Theme::color(Theme::Role::hint), 22);
        sag = width() - 36;
    }
    p.setFont(appFont(11 * 4 / 3.0, QFont::Bold));
    p.setPen(Theme::color(Theme::Role::muted));
    const QString baslik = m_degistirilebilir && m_zorunlu ? m_baslik + u" *"_s : m_baslik;
    p.drawText(QRectF(x, 8, sag - x, 20), Qt::AlignLeft | Qt::AlignVCenter, baslik);
    // The same font must measure and draw the value, or the elided text would not fit the space it
    // was cut for.
    const QFont deger = appFont(15, m_ad.isEmpty() ? QFont::Normal : QFont::DemiBold);
    p.setFont(deger);
    p.setPen(m_ad.isEmpty() ? Theme::color(Theme::Role::hint) : Theme::color(Theme::Role::text));
    p.drawText(QRectF(x, 30, sag - x, 24), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(deger).elidedText(gosterilenMetin(), Qt::ElideRight, sag - x));
}

// ---- KasaHareketEkle -----------------------------------------------------------------------------

namespace {

// What differs between the cash and the bank form.
struct Ayar {
    QString listePath, getPath, savePath;
    int seri;
    const char *sahipKey; // "kasaId"
    const char *adKey; // "kasaAciklamasi"
    const char *virmanKey; // "virmanKasaId"
    QString baslik, virmanBaslik, ipucu, seciliAd, ikon;
    QString sahipYok, virmanYok;
};

// Both tables are static, so the returned reference stays valid across the waits of the coroutines
// that use it.
const Ayar &ayar(Defter d)
{
    static const Ayar kasa { Paths::kasaListesi, Paths::kasaFisGetirId, Paths::kasaFisiOlustur, 4, "kasaId", "kasaAciklamasi",
        "virmanKasaId", u"Kasa"_s, u"Virman Yapılacak Kasa"_s, u"Kasa seçmek için tıklayın"_s, u"Seçili Kasa"_s,
        u"account_balance_wallet"_s, u"Kasa seçmeden kayıt yapamazsınız."_s, u"Virman yapılacak kasayı seçmelisiniz."_s };
    static const Ayar banka { Paths::bankaListesi, Paths::bankaFisGetirId, Paths::bankaFisiOlustur, 5, "bankaId", "bankaAdi",
        "virmanBankaId", u"Banka"_s, u"Virman Yapılacak Banka"_s, u"Banka seçmek için tıklayın"_s, u"Seçili Banka"_s,
        u"account_balance"_s, u"Banka seçmeden kayıt yapamazsınız."_s, u"Virman yapılacak bankayı seçmelisiniz."_s };
    return d == Defter::kasa ? kasa : banka;
}

// Describes the fields and their layout. The slot names are a contract with the constructor and
// yenile, which look up "rozet", "tarih", "sahip", "cari" and "doviz" by the same text. The two
// foreign currency fields sit inside "doviz", so hiding that slot hides both.
RecordForm fisFormu(Defter d)
{
    using K = FieldKind;
    using KT = NuvFormField::KeyboardType;
    FieldChoices dovizler;
    for (const auto &t : dovizTurleri())
        dovizler.append({ t.first, t.second });
    const Ayar &a = ayar(d);
    return {
        .paths = { a.getPath, a.savePath },
        .fields = {
            { u"fisNo"_s, u"Fiş No"_s, K::text, { .icon = u"confirmation_number"_s, .hint = u"Fiş numarası"_s } },
            { u"belgeNo"_s, u"Belge No"_s, K::text, { .icon = u"description"_s, .hint = u"Belge numarası"_s } },
            // Amounts are read by tutarOku as the screens write numbers; a text that is no number is refused.
            { u"tutar"_s, u"Tutar"_s, K::text, { .icon = u"payments"_s, .hint = u"0,00"_s, .required = true, .keyboard = KT::decimal } },
            { u"dovizTuru"_s, u"Döviz Türü"_s, K::choice, { .icon = u"currency_exchange"_s, .empty = Json(0), .choices = dovizler } },
            { u"dovizliTutar"_s, u"Dövizli Tutar"_s, K::text, { .icon = u"payments"_s, .hint = u"0,00"_s, .keyboard = KT::decimal } },
            { u"dovizKuru"_s, u"Döviz Kuru"_s, K::text, { .icon = u"trending_up"_s, .hint = u"0,00"_s, .keyboard = KT::decimal } },
            { u"aciklama"_s, u"Açıklama"_s, K::text, { .icon = u"notes"_s, .hint = u"Açıklama giriniz"_s, .lines = 3 } },
            { u"ozelKod"_s, u"Özel Kod"_s, K::text, { .icon = u"label"_s, .hint = u"Özel kod"_s } },
            { u"yetkiKod"_s, u"Yetki Kodu"_s, K::text, { .icon = u"admin_panel_settings"_s, .hint = u"Yetki kodu"_s } },
        },
        .layout = Column { Slot { u"rozet"_s }, Section { u"Genel Bilgiler"_s, Slot { u"tarih"_s }, "fisNo", "belgeNo" },
            Section { a.baslik, Slot { u"sahip"_s } }, Slot { u"cari"_s }, Section { u"Tutar Bilgileri"_s, "tutar", "dovizTuru" },
            Slot { u"doviz"_s, "dovizliTutar", "dovizKuru" }, Section { u"Diğer Bilgiler"_s, "aciklama", "ozelKod", "yetkiKod" } },
        .alertChecks = true,
    };
}

const FisTurleri &formTurleri(Defter d)
{
    if (d == Defter::kasa)
        return kasaFisTurleri();
    // The bank form names every bank kind but 10.
    static const FisTurleri banka = [] {
        // Works on a copy, since the shared bank table must keep kind 10 for its other users. In
        // this form turAdi therefore names a bank voucher of kind 10 "Fiş".
        FisTurleri t = bankaFisTurleri();
        t.removeIf([](const auto &k) { return k.first == 10; });
        return t;
    }();
    return banka;
}

// Turns an unreadable text into 0. validate refuses such a text first in the amounts it checks;
// the foreign amount and rate are left unchecked while the currency is 0, so there an unreadable
// text goes out as 0.
Json metinSayi(const QString &text)
{
    return KasaHareketEkle::tutarOku(text).value_or(0.0);
}

} // namespace

// Fills the slots first, because yenile touches every card and label, and starts the requests
// last. m_tarih starts as the current time, so a new voucher has a date without the user picking
// one.
KasaHareketEkle::KasaHareketEkle(Defter defter, qint64 id, int fisTur, qint64 cariId, bool viewOnly, QWidget *parent)
    : RecordEditor(id, fisFormu(defter), parent)
    , m_defter(defter)
    , m_acanCariId(cariId)
    , m_viewOnly(viewOnly)
    , m_fisTur(fisTur)
    , m_tarih(platform::clock().now())
{
    setObjectName(defter == Defter::kasa ? u"KasaHareketEkle"_s : u"BankaHareketiEkle"_s);
    const Ayar &a = ayar(defter);

    m_rozet = new QWidget;
    m_rozet->setObjectName(u"turRozeti"_s);
    auto *rozet = new QHBoxLayout(m_rozet);
    rozet->setContentsMargins(12, 8, 12, 8);
    rozet->setSpacing(8);
    m_rozetIkonu = new QLabel(m_rozet);
    m_rozetMetni = new QLabel(m_rozet);
    m_rozetMetni->setObjectName(u"turAdi"_s);
    Theme::setType(m_rozetMetni, Theme::Type::bodyStrong);
    rozet->addWidget(m_rozetIkonu);
    rozet->addWidget(m_rozetMetni, 1);
    slot(u"rozet"_s)->layout()->addWidget(m_rozet);

    // Needs no hint, as yenile always gives it a formatted date.
    m_tarihKarti = new SecimKarti(u"Tarih"_s, QString(), u"calendar_today"_s);
    m_tarihKarti->setObjectName(u"tarihKarti"_s);
    connect(m_tarihKarti, &QAbstractButton::clicked, this, [this] { tarihSec(); });
    slot(u"tarih"_s)->layout()->addWidget(m_tarihKarti);

    m_sahipKarti = new SecimKarti(a.baslik, a.ipucu, a.ikon);
    m_sahipKarti->setObjectName(u"sahipKarti"_s);
    connect(m_sahipKarti, &QAbstractButton::clicked, this, [this] { sahipSec(false); });
    m_virmanKarti = new SecimKarti(a.virmanBaslik, a.ipucu, a.ikon);
    m_virmanKarti->setObjectName(u"virmanKarti"_s);
    connect(m_virmanKarti, &QAbstractButton::clicked, this, [this] { sahipSec(true); });
    slot(u"sahip"_s)->layout()->addWidget(m_sahipKarti);
    slot(u"sahip"_s)->layout()->addWidget(m_virmanKarti);

    // The title goes into the slot with the card, so hiding the slot for kinds without an account
    // leaves no empty heading.
    slot(u"cari"_s)->layout()->addWidget(sectionTitle(u"Cari"_s));
    m_cariKarti = new SecimKarti(u"Cari"_s, u"Cari seçmek için tıklayın"_s, u"person"_s);
    m_cariKarti->setObjectName(u"cariKarti"_s);
    connect(m_cariKarti, &QAbstractButton::clicked, this, [this] { cariSec(); });
    slot(u"cari"_s)->layout()->addWidget(m_cariKarti);

    // The currency is the one field that changes which parts are visible, so the others need no
    // refresh.
    connect(this, &RecordEditor::fieldChanged, this, [this](const QString &key) {
        if (key == u"dovizTuru"_s)
            yenile();
    });

    if (m_viewOnly) {
        for (const char *key : { "fisNo", "belgeNo", "tutar", "dovizTuru", "dovizliTutar", "dovizKuru", "aciklama", "ozelKod", "yetkiKod" })
            field(QString::fromLatin1(key))->setEnabled(false);
        for (SecimKarti *k : { m_tarihKarti, m_sahipKarti, m_virmanKarti, m_cariKarti })
            k->setDegistirilebilir(false);
        saveButton()->hide();
    }
    // Shows the right title, badge and slots before any answer has come.
    yenile();
    // The returned tasks are dropped on purpose: a QCoro task starts at once and goes on running
    // without its Task object. With kind -1 the account test below is false, so no account is
    // preset.
    sahipleriGetir();
    if (cariGerekli(m_defter, m_fisTur) && cariId > 0)
        cariGetir(cariId);
}

KasaHareketEkle::~KasaHareketEkle() = default;

QString KasaHareketEkle::turAdi(Defter defter, int fisTur)
{
    return fisTurAdi(formTurleri(defter), fisTur).value_or(u"Fiş"_s);
}

// The sides must be told apart: kind 4 needs an account as a bank transfer received, but not as a
// cash opening.
bool KasaHareketEkle::cariGerekli(Defter defter, int fisTur)
{
    if (defter == Defter::kasa)
        return fisTur == 1 || fisTur == 2;
    return fisTur == 4 || fisTur == 5 || fisTur == 15 || fisTur == 16;
}

bool KasaHareketEkle::virmanGerekli(Defter defter, int fisTur)
{
    return fisTur == (defter == Defter::kasa ? 8 : 3);
}

std::optional<double> KasaHareketEkle::tutarOku(const QString &text)
{
    // Lets an untouched optional amount pass as 0; the required amount is tested for emptiness in
    // validate.
    if (text.isEmpty())
        return 0.0;
    return Ortak::parseNumber(text);
}

int KasaHareketEkle::dovizTuru() const
{
    // A value that gives no int counts as 0, the local currency, which hides the foreign amount
    // and rate.
    return json::narrowInt(json::intOf(value(u"dovizTuru"_s))).value_or(0);
}

// The one place that copies members into widgets. Call it after changing the kind, date, a name or
// an account, or the form keeps showing the old state. It can run any number of times, since it
// just sets values.
void KasaHareketEkle::yenile()
{
    setTitle(turAdi(m_defter, m_fisTur) + (!isNew() && !m_viewOnly ? u" Düzenle"_s : QString()));
    const Theme::Role renk = fisTurRengi(m_fisTur);
    Theme::setTint(m_rozet, renk, 0.10, 0.30);
    m_rozetIkonu->setPixmap(Theme::icon(fisTurIkonu(m_fisTur), renk, 20).pixmap(20, 20));
    // A pixmap cannot tell which icon it was made from, so the name is kept as a property; the
    // colour role is kept the same way on the label.
    m_rozetIkonu->setProperty("ikon", fisTurIkonu(m_fisTur));
    m_rozetMetni->setText(turAdi(m_defter, m_fisTur));
    m_rozetMetni->setProperty("renk", int(renk));
    Theme::setTextRole(m_rozetMetni, renk);
    m_tarihKarti->setSecili(m_tarih.toString(u"dd.MM.yyyy"_s));
    m_sahipKarti->setSecili(m_sahipAdi);
    m_virmanKarti->setSecili(m_virmanAdi);
    m_virmanKarti->setVisible(virmanGerekli(m_defter, m_fisTur));
    m_cariKarti->setSecili(m_cariAdi);
    slot(u"cari"_s)->setVisible(cariGerekli(m_defter, m_fisTur));
    slot(u"doviz"_s)->setVisible(dovizTuru() != 0);
}

QCoro::Task<void> KasaHareketEkle::sahipleriGetir()
{
    // The form can be closed while the request runs. The QPointer turns null then, and it has to
    // be tested after each wait before a member is touched.
    QPointer<KasaHareketEkle> self(this);
    auto task = Api::rows(ayar(m_defter).listePath, JsonObject { { "aranan", "" } }, { .showLoading = true });
    const std::optional<JsonArray> rows = co_await std::move(task);
    if (!self)
        co_return;
    // Without an answer the names keep what the voucher itself supplied, and a new voucher still
    // goes on to ask for its number.
    if (rows) {
        m_sahipler = *rows;
        m_sahiplerGeldi = true;
        // A new cash voucher starts with the first box; a bank voucher with none.
        if (m_defter == Defter::kasa && isNew() && !m_viewOnly && !m_sahipler.empty()) {
            m_sahipId = ListPage::rowId(m_sahipler.front());
            m_sahipAdi = Api::text(m_sahipler.front(), ayar(m_defter).adKey);
        }
        // If the voucher came first, its names are resolved here; if the list came first,
        // recordLoaded does it.
        if (m_kayitGeldi)
            adlariBul();
        yenile();
    }
    if (isNew() && !m_viewOnly)
        co_await kodVer();
    // Tested again because the form may also have been closed during the wait in kodVer.
    if (self)
        m_hazir = true;
}

QCoro::Task<void> KasaHareketEkle::kodVer()
{
    QPointer<KasaHareketEkle> self(this);
    // A number already in the field goes along with the request, an empty field as no value. When
    // no number comes back the field is left as it is.
    const QString typed = text(u"fisNo"_s);
    auto task = Ortak::fisNoGetir(ayar(m_defter).seri, 0, typed.isEmpty() ? std::nullopt : std::optional<QString>(typed));
    const auto no = co_await std::move(task);
    if (!self || !no)
        co_return;
    setText(u"fisNo"_s, *no);
}

QCoro::Task<void> KasaHareketEkle::cariGetir(qint64 id)
{
    QPointer<KasaHareketEkle> self(this);
    // The temporary Ortak lives until the end of the full expression, so it outlasts the wait.
    const auto cari = co_await Ortak().cariGetirId(id);
    if (!self || !cari)
        co_return;
    // The id is set together with the title, so until the answer comes validate still treats the
    // account as missing.
    m_cariId = cari->id;
    const QString unvan = cari->cariUnvani.value_or(QString());
    m_cariAdi = unvan.isEmpty() ? u"Seçili Cari"_s : unvan;
    yenile();
}

// Fetches the title alone, as the id is already known from the voucher. If no title comes, the id
// stays and is still saved.
QCoro::Task<void> KasaHareketEkle::cariAdiniGetir(qint64 id)
{
    QPointer<KasaHareketEkle> self(this);
    const auto unvan = co_await Helper::cariAdiGetir(id);
    if (!self)
        co_return;
    m_cariAdi = unvan.value_or(QString());
    yenile();
}

// Gives an empty text for a missing id, for 0, and for an id that is not in the list.
QString KasaHareketEkle::listedekiAd(std::optional<qint64> id) const
{
    if (!id || *id == 0)
        return {};
    for (const Json &row : m_sahipler) {
        if (ListPage::rowId(row) == *id)
            return Api::text(row, ayar(m_defter).adKey);
    }
    return {};
}

// Overwrites both names, and an id outside the list gets an empty one. It must therefore wait
// until both the list and the voucher are there: run before the list, it would blank the names the
// voucher brought.
void KasaHareketEkle::adlariBul()
{
    m_sahipAdi = listedekiAd(m_sahipId);
    m_virmanAdi = listedekiAd(m_virmanId);
}

void KasaHareketEkle::recordLoaded(const Json &kayit)
{
    const Ayar &a = ayar(m_defter);
    // The account title is looked up for the kind the form was opened with, or an account it was given.
    const bool cariAdiAranir = cariGerekli(m_defter, m_fisTur) || m_acanCariId > 0;
    // Must come after the test above, which needs the kind the form was opened with. Opened with
    // -1 and no account, the title is not looked up even if the loaded kind needs one. A missing
    // kind becomes 1.
    m_fisTur = json::narrowInt(Api::integer(kayit, "fisTur")).value_or(1);
    m_sahipId = Api::integer(kayit, a.sahipKey);
    m_sahipAdi = Api::text(kayit, a.adKey);
    m_virmanId = Api::integer(kayit, a.virmanKey);
    for (const char *key : { "tutar", "dovizliTutar", "dovizKuru" })
        showNumber(QString::fromLatin1(key), json::member(kayit, key));
    m_cariId = Api::integer(kayit, "cariId");
    m_cariAdi.clear();
    const QString tarih = Api::text(kayit, "tarih");
    // A voucher without a date keeps the time the form was opened, and one with an unreadable date
    // gets the current time.
    if (!tarih.isEmpty()) {
        const QDateTime t = QDateTime::fromString(tarih, Qt::ISODateWithMs);
        m_tarih = t.isValid() ? t : platform::clock().now();
    }
    // Set before the list is checked, so a list that arrives later knows it has names to resolve.
    m_kayitGeldi = true;
    if (m_sahiplerGeldi)
        adlariBul();
    yenile();
    if (cariAdiAranir && m_cariId && *m_cariId > 0)
        cariAdiniGetir(*m_cariId);
}

// Serves both cards: the flag says whether the picked row becomes the voucher's own box or bank,
// or the transfer target.
QCoro::Task<void> KasaHareketEkle::sahipSec(bool virmanMi)
{
    if (m_viewOnly)
        co_return;
    QPointer<KasaHareketEkle> self(this);
    auto task = m_defter == Defter::kasa ? Openers::kasaSec() : Openers::bankaSec();
    const std::optional<Json> row = co_await std::move(task);
    if (!self || !row)
        co_return;
    const QString ad = Api::text(*row, ayar(m_defter).adKey);
    // A row without a name gets a placeholder, because an empty name would make the card show its
    // hint as if nothing were chosen.
    const QString gosterilen = ad.isEmpty() ? ayar(m_defter).seciliAd : ad;
    if (virmanMi) {
        m_virmanId = ListPage::rowId(*row);
        m_virmanAdi = gosterilen;
    } else {
        m_sahipId = ListPage::rowId(*row);
        m_sahipAdi = gosterilen;
    }
    yenile();
}

QCoro::Task<void> KasaHareketEkle::cariSec()
{
    if (m_viewOnly)
        co_return;
    QPointer<KasaHareketEkle> self(this);
    auto secim = cariKartiSec();
    const std::optional<std::pair<qint64, QString>> cari = co_await std::move(secim);
    if (!self || !cari)
        co_return;
    m_cariId = cari->first;
    m_cariAdi = cari->second;
    yenile();
}

QCoro::Task<void> KasaHareketEkle::tarihSec()
{
    if (m_viewOnly)
        co_return;
    QPointer<KasaHareketEkle> self(this);
    // Days from 2000 to 2100 can be picked; closing the dialog leaves the date untouched.
    const auto gun = co_await NuvDialogs::tarihSec(m_tarih, QDate(2000, 1, 1), QDate(2100, 1, 1));
    if (!self || !gun)
        co_return;
    // A picked day starts at midnight, while a date that is not changed keeps its time of day.
    m_tarih = QDateTime(gun->date(), QTime(0, 0));
    yenile();
}

// Returns the first problem found, or an empty text when the voucher can be saved. An id of 0
// counts as not chosen, matching the 0 that extendBody sends for a missing id.
QString KasaHareketEkle::validate() const
{
    const Ayar &a = ayar(m_defter);
    if (!m_sahipId || *m_sahipId == 0)
        return a.sahipYok;
    if (cariGerekli(m_defter, m_fisTur) && (!m_cariId || *m_cariId == 0))
        return u"Cari seçmeden kayıt yapamazsınız."_s;
    if (virmanGerekli(m_defter, m_fisTur) && (!m_virmanId || *m_virmanId == 0))
        return a.virmanYok;
    // The amount is required, and one that cannot be read is refused rather than saved as 0.
    if (text(u"tutar"_s).trimmed().isEmpty())
        return u"Tutar alanı zorunludur."_s;
    // The foreign amount and rate are checked when their slot is visible. With currency 1 and an
    // empty rate the check passes, since tutarOku reads an empty text as 0.
    QStringList tutarlar { u"tutar"_s };
    if (dovizTuru() != 0)
        tutarlar << u"dovizliTutar"_s << u"dovizKuru"_s;
    for (const QString &key : tutarlar) {
        if (!tutarOku(text(key)))
            return u"Geçerli bir tutar giriniz."_s;
    }
    return {};
}

// Builds a fresh object and replaces the whole body with it, so nothing the caller had put there
// survives; a new field of the form has to be added here to be sent.
void KasaHareketEkle::extendBody(JsonObject &body) const
{
    const Ayar &a = ayar(m_defter);
    JsonObject b;
    b["id"] = bodyId();
    b["fisTur"] = m_fisTur;
    b["tarih"] = json::fromQString(Ortak::isoText(m_tarih));
    b["fisNo"] = json::fromQString(text(u"fisNo"_s));
    b["belgeNo"] = json::fromQString(text(u"belgeNo"_s));
    // Ids are sent whatever the kind: a loaded cash voucher of kind 1 with transfer target 7 sends
    // 7 back, although its card is hidden.
    b[a.sahipKey] = m_sahipId.value_or(0);
    b["cariId"] = m_cariId.value_or(0);
    b["tutar"] = metinSayi(text(u"tutar"_s));
    b["dovizliTutar"] = metinSayi(text(u"dovizliTutar"_s));
    b["dovizKuru"] = metinSayi(text(u"dovizKuru"_s));
    b["dovizTuru"] = dovizTuru();
    b["aciklama"] = json::fromQString(text(u"aciklama"_s));
    b["ozelKod"] = json::fromQString(text(u"ozelKod"_s));
    b["yetkiKod"] = json::fromQString(text(u"yetkiKod"_s));
    b[a.virmanKey] = m_virmanId.value_or(0);
    body = std::move(b);
}
