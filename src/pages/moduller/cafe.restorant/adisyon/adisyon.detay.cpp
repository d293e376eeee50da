/*
 * Shows one bill, loaded by its id, either as a receipt that can be printed again or as a log of
 * its lines. The constructor puts up a waiting ring and starts getir(), which fills m_baslik and
 * m_satirlar and hands over to ciz() to add the empty state, the receipt or the log to the stack.
 * Totals, receipt, log and print job are all worked out from m_satirlar, while the table and
 * account names come from the row the page was opened with. hesapFisineGonder() runs one print at
 * a time, with m_yazdiriliyor as its lock and yazdirmaDurumu() showing that state on the buttons.
 */
#include "pages/moduller/cafe.restorant/adisyon/adisyon.detay.h"

#include "library/classes/cafe.yazici.servisi.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/progress.ring.h"
#include "library/components/tema.etiketi.h"
#include "library/models/tbl.cr.siparis.h"
#include "library/services/api.h"
#include "library/services/paths.cafe.h"
#include "pages/moduller/cafe.restorant/ortak/cafe.fis.gorunumu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

// A line's member read as the bill reads it: the state as an integer and amounts as decimals, 0 when
// missing or unreadable.
int durumOf(const Json &satir)
{
    return json::narrowInt(Api::integer(satir, "satirIkramIptalDurum")).value_or(0);
}

double sayiOf(const Json &satir, std::string_view key)
{
    const double d = Api::number(satir, key).value_or(0);
    // One non-finite amount would spoil every sum it is added to, so it counts as 0.
    return std::isfinite(d) ? d : 0;
}

std::optional<QDateTime> tarihOf(const Json &o, std::string_view key)
{
    const QString t = Api::text(o, key);
    if (t.isEmpty())
        return std::nullopt;
    // ISO text with milliseconds is tried first, then plain ISO. Text that fits neither counts as
    // no date, and the log sorts such a line last.
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// A column of at most its maximum width, centred, taking the width it may have.
void ortala(QVBoxLayout *kolon, QWidget *w)
{
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    // The weight of 100 against 1 on each side gives the widget nearly all the width until its
    // maximum is reached, and the rest is then shared equally. A card limited to 420 in a 900 wide
    // column leaves about 240 on each side.
    h->addWidget(w, 100);
    h->addStretch(1);
    kolon->addLayout(h);
    // The closing stretch takes the spare height, so short content stays at the top.
    kolon->addStretch();
}

// The unit price with VAT.
double kdvliBirimFiyat(const Json &satir)
{
    // The rate is a percentage: a price of 100 with a rate of 10 gives 110, and a missing rate
    // leaves the price unchanged.
    return sayiOf(satir, "birimFiyat") * (1 + sayiOf(satir, "kdvOrani") / 100);
}

// The log's dot and the thin line below it to the next entry.
class ZamanCizgisi : public QWidget {
public:
    ZamanCizgisi(const QColor &renk, bool baglanti)
        : m_renk(renk)
        , m_baglanti(baglanti)
    {
        setFixedWidth(20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int x = width() / 2;
        if (m_baglanti) {
            p.setPen(QPen(Theme::color(Theme::Role::border), 2));
            // The dot's centre at 12 and radius of 6 put its lower edge at 18, so the line starts
            // just below it. It runs to the widget's full height and so grows with the card beside
            // it.
            p.drawLine(x, 20, x, height());
        }
        p.setPen(QPen(Theme::color(Theme::Role::surface), 2));
        p.setBrush(m_renk);
        p.drawEllipse(QPoint(x, 12), 6, 6);
    }

private:
    QColor m_renk;
    bool m_baglanti;
};

} // namespace

// The row is copied onto the default storage, so m_satir does not depend on the memory resource of
// the value passed in. Anything but an object becomes an empty object, and reads by key then find
// nothing. A gorunum other than log is treated as the receipt.
AdisyonDetay::AdisyonDetay(qint64 siparisId, int gorunum, Json satir, QWidget *parent)
    : PageScaffold(ScaffoldSpec { .bar = { .style = ScaffoldBar::Style::surface,
                                      .title = gorunum == log ? u"İzleme Kayıtları"_s : u"Adisyon Detayı"_s },
                       .scroll = false,
                       .maxWidth = 900,
                       .margins = { 12, 8, 12, 8 } },
        parent)
    , m_siparisId(siparisId)
    , m_gorunum(gorunum)
    , m_satir(satir.is_object() ? Json(satir, boost::json::storage_ptr()) : Json(JsonObject {}))
    , m_yaziciServisi(std::make_shared<CafeYaziciServisi>())
{
    setObjectName(u"AdisyonDetay"_s);
    // The log has no print command, so m_yazdirAksiyon stays null there and later uses must test
    // it. On the receipt it stays hidden until ciz() has found lines.
    if (m_gorunum != log) {
        m_yazdirAksiyon = addBarAction(u"hesapFisineGonder"_s, u"print"_s, u"Hesap Fişine Gönder"_s, Theme::Role::accent,
            [this] { hesapFisineGonder(); });
        m_yazdirAksiyon->hide();
    }
    // Only the opener's row can supply the number at this point. ciz() finds this label by its
    // object name and sets it again once the header is loaded.
    auto *alt = temaEtiketi(fisNo(), Theme::Type::caption, Theme::Role::muted);
    alt->setObjectName(u"altBaslik"_s);
    alt->setAlignment(Qt::AlignCenter);
    addBarRow(alt);

    m_govde = new QStackedWidget;
    m_govde->setObjectName(u"govde"_s);
    auto *bekle = new QWidget;
    (new QVBoxLayout(bekle))->addWidget(new ProgressRing(Theme::color(Theme::Role::accent), 36), 0, Qt::AlignCenter);
    // A stacked widget shows the first page it is given, so the ring is visible until ciz()
    // switches to the content.
    m_govde->addWidget(bekle);
    column()->addWidget(m_govde, 1);
    // This comes last because the coroutine starts running at once and ends in ciz(), which needs
    // the label and m_govde to exist.
    getir();
}

AdisyonDetay::~AdisyonDetay() = default;

// --- values -------------------------------------------------------------------------------------------

double AdisyonDetay::araToplam() const
{
    // State 2 marks a cancelled line, which stays in m_satirlar for the log but is left out of all
    // four totals. Lines of 10, 20 and 5 with the second one cancelled give 15.
    double t = 0;
    for (const Json &s : m_satirlar)
        if (durumOf(s) != 2)
            t += sayiOf(s, "toplamTutar");
    return t;
}

double AdisyonDetay::indirimToplam() const
{
    double t = 0;
    for (const Json &s : m_satirlar)
        if (durumOf(s) != 2)
            t += sayiOf(s, "indirimTutari");
    return t;
}

double AdisyonDetay::kdvToplam() const
{
    double t = 0;
    for (const Json &s : m_satirlar)
        if (durumOf(s) != 2)
            t += sayiOf(s, "kdvTutari");
    return t;
}

double AdisyonDetay::netToplam() const
{
    // Adds each line's own amount with VAT instead of combining the other three totals, so the
    // grand total follows the amounts the lines carry.
    double t = 0;
    for (const Json &s : m_satirlar)
        if (durumOf(s) != 2)
            t += sayiOf(s, "kdvliTutar");
    return t;
}

QString AdisyonDetay::fisNo() const
{
    // The opener's row wins over the loaded header. The "-" also serves as the mark for "no
    // number": faturaGorunum() and hesapFisineGonder() compare against it, so it must be changed
    // in all these places together.
    const QString satirdaki = Api::text(m_satir, "fisNo");
    if (!satirdaki.isEmpty())
        return satirdaki;
    const QString baslikta = Api::text(m_baslik, "fisNo");
    return baslikta.isEmpty() ? u"-"_s : baslikta;
}

QString AdisyonDetay::masa() const
{
    // Read from the opener's row alone, so a page opened without one has no table name even after
    // the header is loaded.
    return Api::text(m_satir, "masaAdi");
}

QString AdisyonDetay::cari() const
{
    return Api::text(m_satir, "cariAciklama");
}

std::optional<QDateTime> AdisyonDetay::tarih() const
{
    // The row decides as soon as its "tarih" is present and not null. The header's date is used
    // only when it is missing or null, not when its text cannot be parsed.
    const Json *t = json::member(m_satir, "tarih");
    return t && !t->is_null() ? tarihOf(m_satir, "tarih") : tarihOf(m_baslik, "tarih");
}

QString AdisyonDetay::miktarStr(double miktar)
{
    return Ortak::formatQuantity(miktar);
}

QStringList AdisyonDetay::fisSatirlari() const
{
    // m_fis is made only when the receipt is drawn, so the list is empty before loading, in the
    // log view and for a bill without lines.
    return m_fis ? m_fis->satirlar() : QStringList();
}

// --- load ---------------------------------------------------------------------------------------------

QCoro::Task<void> AdisyonDetay::getir()
{
    // The page may be closed during the request, so no member may be touched after the wait until
    // this pointer has been tested.
    QPointer<AdisyonDetay> self(this);
    auto t = Api::resultObject(Paths::cafeSiparisveDetaylari, JsonObject { { "id", m_siparisId } }, { .showLoading = false });
    const std::optional<Json> cevap = co_await std::move(t);
    if (!self)
        co_return;
    // Without an answer m_satirlar stays empty, and ciz() shows the same state as for a bill
    // without lines.
    if (cevap) {
        const Json *baslik = json::member(*cevap, "baslik");
        // Header and lines are copied because the answer ends with this coroutine. A header that
        // is not an object is kept as null.
        m_baslik = baslik && baslik->is_object() ? *baslik : Json(nullptr);
        const Json *detaylar = json::member(*cevap, "detaylar");
        if (detaylar && detaylar->is_array())
            for (const Json &d : detaylar->as_array())
                m_satirlar.push_back(d);
    }
    m_yukleniyor = false;
    ciz();
}

void AdisyonDetay::ciz()
{
    if (auto *alt = findChild<QLabel *>(u"altBaslik"_s))
        alt->setText(fisNo());
    // Emptiness is tested before the view is chosen, so neither view builder is called here
    // without lines.
    QWidget *icerik = m_satirlar.empty() ? bosDurum() : m_gorunum == log ? logGorunum() : faturaGorunum();
    m_govde->addWidget(icerik);
    m_govde->setCurrentWidget(icerik);
    if (m_yazdirAksiyon)
        m_yazdirAksiyon->setVisible(!m_satirlar.empty());
    // Called after the view is built, so that a newly made button takes on the current print
    // state.
    yazdirmaDurumu();
}

QWidget *AdisyonDetay::bosDurum()
{
    auto *w = new QWidget;
    w->setObjectName(u"bosDurum"_s);
    auto *v = new QVBoxLayout(w);
    v->addStretch();
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(u"receipt_long"_s, Theme::Role::hint, 48).pixmap(48, 48));
    ikon->setAlignment(Qt::AlignCenter);
    v->addWidget(ikon);
    auto *yazi = temaEtiketi(u"Kayıt bulunamadı"_s, Theme::Type::body, Theme::Role::muted);
    yazi->setAlignment(Qt::AlignCenter);
    v->addWidget(yazi);
    v->addStretch();
    return w;
}

// --- the receipt --------------------------------------------------------------------------------------

QWidget *AdisyonDetay::faturaGorunum()
{
    // The scroll area is returned, while the column that takes its content comes back through this
    // pointer.
    QVBoxLayout *kolon = nullptr;
    QScrollArea *kaydirma = clearScrollColumn(&kolon);
    auto *kart = new QWidget;
    kart->setObjectName(u"fisKarti"_s);
    kart->setMaximumWidth(420);
    Theme::setCard(kart);
    auto *kv = new QVBoxLayout(kart);
    kv->setContentsMargins(4, 4, 4, 12);
    // The card becomes the owner through its layout. The member is kept so that fisSatirlari() can
    // read the lines back.
    m_fis = new CafeFisGorunumu;
    kv->addWidget(m_fis);
    CafeFisGorunumu &f = *m_fis;

    // The firm's header from its settings.
    if (const QString unvan = Static::firmaUnvan(); !unvan.isEmpty())
        f.yazi(unvan, true);
    const CafeYaziciServisi::FirmaSatirlari firma = CafeYaziciServisi::firmaSatirlari();
    for (const QString &satir : { firma.adres, firma.tel, firma.vergi })
        if (!satir.isEmpty())
            f.yazi(satir);
    f.bosluk(10);

    f.yazi(u"HESAP FİŞİ"_s, true, 15);
    f.bosluk(10);
    const std::optional<QDateTime> t = tarih();
    f.solSag(u"MASA: "_s + (masa().isEmpty() ? u"-"_s : masa()), t ? t->toString(u"dd.MM.yyyy HH:mm"_s) : u"-"_s);
    if (!cari().isEmpty())
        f.yazi(u"Cari : "_s + cari(), false, 0, false);
    if (fisNo() != u"-"_s)
        f.yazi(u"Fiş No: "_s + fisNo(), false, 0, false);
    f.cizgi();
    for (const Json &s : m_satirlar) {
        const int durum = durumOf(s);
        // Cancelled lines are left out here just as in the totals, so the rows and the sums below
        // them cover the same lines.
        if (durum == 2)
            continue;
        // The unit price includes VAT, like the amount on the right: two items at 50 with a rate
        // of 10 show 55 as the unit price. A line in state 1 shows a word in place of its amount.
        f.solSag(Api::text(s, "stokAdi") + u" "_s + miktarStr(sayiOf(s, "miktar")) + u" x "_s + Ortak::formatMoney(kdvliBirimFiyat(s)),
            durum == 1 ? u"İKRAM"_s : Ortak::formatMoney(sayiOf(s, "kdvliTutar")), true);
        // Trimming first means that a note of nothing but spaces adds no row.
        if (const QString not_ = Api::text(s, "aciklamalar").trimmed(); !not_.isEmpty())
            f.yazi(u"   "_s + not_, false, 0, false);
        // The discount row is skipped for state 1, where no amount is shown that it could explain.
        if (const double indirim = sayiOf(s, "indirimTutari"); indirim > 0 && durum != 1)
            f.solSag(u"   İndirim"_s, u"-"_s + Ortak::formatMoney(indirim));
        f.bosluk(4);
    }
    f.cizgi();
    f.solSag(u"ARA TOPLAM"_s, Ortak::formatMoney(araToplam()));
    // The discount total appears only above 0, whereas the VAT row is written even when it is 0.
    if (indirimToplam() > 0)
        f.solSag(u"İNDİRİM"_s, u"-"_s + Ortak::formatMoney(indirimToplam()));
    f.solSag(u"KDV"_s, Ortak::formatMoney(kdvToplam()));
    f.bosluk(4);
    f.solSag(u"GENEL TOPLAM"_s, Ortak::formatMoney(netToplam()), true, 16);
    f.cizgi();
    f.yazi(u"Bizi tercih ettiğiniz için"_s);
    f.yazi(u"teşekkür ederiz"_s);
    f.yazi(u"*** MALİ DEĞERİ YOKTUR ***"_s);
    f.bosluk(10);

    m_gonder = new QPushButton(u"HESAP FİŞİNE GÖNDER"_s);
    m_gonder->setObjectName(u"hesapFisineGonderButonu"_s);
    m_gonder->setIcon(Theme::icon(u"print"_s, Theme::Role::onAccent, 18));
    m_gonder->setFixedHeight(44);
    Theme::setButtonStyle(m_gonder, Theme::Button::filled);
    // The bar action calls the same method, so both buttons share one lock.
    connect(m_gonder, &QPushButton::clicked, this, [this] { hesapFisineGonder(); });
    // A layout set on the button itself places the ring on its face at the left. yazdirmaDurumu()
    // looks the ring up by its object name and shows it during a print.
    auto *gh = new QHBoxLayout(m_gonder);
    gh->setContentsMargins(12, 0, 0, 0);
    auto *halka = new ProgressRing(Theme::color(Theme::Role::onAccent), 16);
    halka->setObjectName(u"yazdirmaHalkasi"_s);
    halka->hide();
    gh->addWidget(halka, 0, Qt::AlignVCenter);
    gh->addStretch();
    auto *bh = new QHBoxLayout;
    bh->setContentsMargins(12, 0, 12, 0);
    bh->addWidget(m_gonder);
    kv->addLayout(bh);

    ortala(kolon, kart);
    return kaydirma;
}

// --- the activity log ---------------------------------------------------------------------------------

QWidget *AdisyonDetay::logGorunum()
{
    QVBoxLayout *kolon = nullptr;
    QScrollArea *kaydirma = clearScrollColumn(&kolon);
    auto *icerik = new QWidget;
    icerik->setMaximumWidth(720);
    auto *v = new QVBoxLayout(icerik);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto *ozet = new QWidget;
    ozet->setObjectName(u"logOzetBar"_s);
    Theme::setPanel(ozet, { .fill = Theme::color(Theme::Role::inverseSurface), .radius = Theme::radius, .padding = u"8px 12px"_s });
    auto *oh = new QHBoxLayout(ozet);
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(u"history"_s, Theme::Role::onAccent, 18).pixmap(18, 18));
    oh->addWidget(ikon);
    auto *baslik = new QLabel(masa().isEmpty() ? fisNo() : fisNo() + u" • "_s + masa());
    baslik->setObjectName(u"logOzetMetni"_s);
    baslik->setFont(CafeFisGorunumu::yaziTipi());
    Theme::setTextRole(baslik, Theme::Role::onAccent);
    oh->addWidget(baslik, 1);
    // The count takes in cancelled lines, because the log lists them too.
    auto *sayi = new QLabel(QString::number(m_satirlar.size()) + u" kayıt"_s);
    sayi->setObjectName(u"logKayitSayisi"_s);
    Theme::setType(sayi, Theme::Type::caption);
    Theme::setPanel(sayi, { .fill = Theme::color(Theme::Role::onAccent, 0.15), .radius = 8, .text = Theme::color(Theme::Role::onAccent),
                              .padding = u"2px 8px"_s });
    oh->addWidget(sayi);
    v->addWidget(ozet);
    v->addSpacing(12);

    // Dated lines by time; undated ones after them in their order.
    std::vector<const Json *> sirali;
    // Pointers are sorted instead of the lines, so m_satirlar keeps the order it was loaded in.
    // They are used only within this call, while the array does not change.
    for (const Json &s : m_satirlar)
        sirali.push_back(&s);
    // Entries at 10:00, without a date and at 09:00 come out as 09:00, 10:00, undated. Two undated
    // lines compare as equal in both directions, and the stable sort then leaves them as they
    // came.
    std::stable_sort(sirali.begin(), sirali.end(), [](const Json *a, const Json *b) {
        const std::optional<QDateTime> ta = tarihOf(*a, "tarih");
        const std::optional<QDateTime> tb = tarihOf(*b, "tarih");
        if (ta && tb)
            return *ta < *tb;
        return ta.has_value() && !tb.has_value();
    });
    // The text form is rebuilt along with the rows. Each entry is joined from the same strings the
    // labels use, so the two cannot drift apart.
    m_logSatirlari.clear();
    for (size_t i = 0; i < sirali.size(); ++i) {
        const Json &s = *sirali[i];
        const int durum = durumOf(s);
        const std::optional<QDateTime> t = tarihOf(s, "tarih");
        const QString saat = t ? t->toString(u"HH:mm"_s) : u"--:--"_s;
        const QString gun = t ? t->toString(u"dd.MM"_s) : QString();
        const QString ad = Api::text(s, "stokAdi").isEmpty() ? u"-"_s : Api::text(s, "stokAdi");
        // Any state other than 1 and 2 reads as normal, including the 0 that durumOf() gives for a
        // missing one.
        const QString durumYazisi = durum == 1 ? u"İKRAM"_s : durum == 2 ? u"İPTAL"_s : u"NORMAL"_s;
        const Theme::Role rol = durum == 1 ? Theme::Role::indigo : durum == 2 ? Theme::Role::amber : Theme::Role::green;
        const QString birim = Api::text(s, "birimAciklamasi").isEmpty() ? u"adet"_s : Api::text(s, "birimAciklamasi");
        // The no-break spaces keep the quantity with its unit and the price with its currency sign
        // if the text wraps.
        const QString miktar = Ortak::formatQuantity(sayiOf(s, "miktar")) + u"\u00a0"_s + birim + u" × "_s
            + Ortak::formatMoney(kdvliBirimFiyat(s)) + u"\u00a0₺"_s;
        const QString tutar = Ortak::formatMoney(sayiOf(s, "kdvliTutar")) + u" ₺"_s;
        m_logSatirlari << QStringList { saat, gun, ad, durumYazisi, miktar, tutar }.join(u" | "_s);

        auto *satir = new QWidget;
        satir->setObjectName(u"logSatir"_s);
        auto *h = new QHBoxLayout(satir);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        auto *zaman = new QWidget;
        // The fixed width puts the dots of all rows on one vertical line.
        zaman->setFixedWidth(52);
        auto *zv = new QVBoxLayout(zaman);
        zv->setContentsMargins(0, 4, 0, 0);
        zv->setSpacing(0);
        auto *saatEtiketi = new QLabel(saat);
        QFont mono = CafeFisGorunumu::yaziTipi();
        mono.setBold(true);
        saatEtiketi->setFont(mono);
        Theme::setTextRole(saatEtiketi, Theme::Role::strongText);
        zv->addWidget(saatEtiketi);
        zv->addWidget(temaEtiketi(gun, Theme::Type::caption, Theme::Role::muted));
        zv->addStretch();
        h->addWidget(zaman);
        // The last entry gets no connecting line: with three rows, indexes 0 and 1 have one and
        // index 2 does not.
        h->addWidget(new ZamanCizgisi(Theme::color(rol), i + 1 < sirali.size()));

        auto *kart = new QWidget;
        kart->setObjectName(u"logKarti"_s);
        Theme::setCard(kart, Theme::radius);
        auto *kv = new QVBoxLayout(kart);
        kv->setContentsMargins(10, 8, 10, 8);
        kv->setSpacing(4);
        auto *ust = new QHBoxLayout;
        auto *adEtiketi = temaEtiketi(ad, Theme::Type::bodyStrong, durum == 2 ? Theme::Role::muted : Theme::Role::strongText);
        auto *tutarEtiketi = temaEtiketi(tutar, Theme::Type::bodyStrong, durum == 2 ? Theme::Role::muted : Theme::Role::strongText);
        // A cancelled line keeps its name and amount in the log, muted and struck through,
        // although the totals leave it out.
        if (durum == 2)
            for (QLabel *l : { adEtiketi, tutarEtiketi }) {
                // Starting from the label's present font changes the strike-out alone and keeps
                // the size and weight it already has.
                QFont fnt = l->font();
                fnt.setStrikeOut(true);
                l->setFont(fnt);
            }
        ust->addWidget(adEtiketi, 1);
        auto *etiket = new QLabel(durumYazisi);
        etiket->setObjectName(u"durumEtiketi"_s);
        Theme::setType(etiket, Theme::Type::caption);
        Theme::setPanel(etiket, { .fill = Theme::color(rol, 0.1), .radius = 6, .text = Theme::color(rol), .padding = u"1px 6px"_s });
        ust->addWidget(etiket);
        kv->addLayout(ust);
        auto *alt = new QHBoxLayout;
        alt->addWidget(temaEtiketi(miktar, Theme::Type::caption, Theme::Role::muted), 1);
        alt->addWidget(tutarEtiketi);
        kv->addLayout(alt);
        h->addWidget(kart, 1);
        v->addWidget(satir);
        v->addSpacing(6);
    }
    ortala(kolon, icerik);
    return kaydirma;
}

// --- the reprint --------------------------------------------------------------------------------------

void AdisyonDetay::yazdirmaDurumu()
{
    // Both buttons can be missing: the log has neither, and a bill without lines has no m_gonder.
    if (m_yazdirAksiyon)
        m_yazdirAksiyon->setEnabled(!m_yazdiriliyor);
    if (m_gonder) {
        m_gonder->setEnabled(!m_yazdiriliyor);
        // The icon is taken away during a print because the ring appears at the left of the same
        // button.
        m_gonder->setIcon(m_yazdiriliyor ? QIcon() : Theme::icon(u"print"_s, Theme::Role::onAccent, 18));
        if (auto *halka = m_gonder->findChild<ProgressRing *>(u"yazdirmaHalkasi"_s))
            halka->setVisible(m_yazdiriliyor);
    }
}

QCoro::Task<void> AdisyonDetay::hesapFisineGonder()
{
    // A second click from either button stops here while a print is running.
    if (m_yazdiriliyor || m_satirlar.empty())
        co_return;
    QPointer<AdisyonDetay> self(this);
    // Set before the first wait, so that a click arriving during it already finds the lock.
    m_yazdiriliyor = true;
    yazdirmaDurumu();
    // The service lives on while a print runs, even when the page closes meanwhile.
    const std::shared_ptr<CafeYaziciServisi> servis = m_yaziciServisi;
    std::optional<QString> sonuc;
    bool yaziciYok = false;
    try {
        // The printers are loaded again for each print, before the check for a bill printer below.
        auto yukle = servis->yazicilariYukle();
        co_await std::move(yukle);
        if (!self)
            co_return;
        if (!servis->hesapYazicisi()) {
            yaziciYok = true;
        } else {
            QList<TblCrSiparisDetay> satirlar;
            for (const Json &s : m_satirlar)
                satirlar << TblCrSiparisDetay::fromJson(s);
            // The "-" placeholder is turned back into an empty text, so it is not passed on as a
            // bill number.
            auto yazdir = servis->hesapFisiYazdir(cari(), fisNo() == u"-"_s ? QString() : fisNo(), masa(), satirlar, araToplam(),
                netToplam(), indirimToplam(), kdvToplam());
            // An empty result means the job was sent, while a text is the message to show.
            sonuc = co_await std::move(yazdir);
            if (!self)
                co_return;
            if (sonuc)
                NuvDialogs::showSnackBar(u"Hesap Yazıcısı"_s, *sonuc);
            else
                NuvDialogs::showSnackBar(u"Hesap Fişi"_s, u"Hesap fişi yazıcıya gönderildi."_s);
        }
    } catch (const std::exception &e) {
        // An error while loading or printing becomes a message and goes on to the unlocking below,
        // so the buttons do not stay disabled. The page may be gone by then, hence the test.
        if (self)
            NuvDialogs::showSnackBar(u"Hesap Yazıcısı"_s, QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return;
    if (yaziciYok)
        NuvDialogs::showSnackBar(u"Hesap Yazıcısı"_s, u"Hesap yazıcısı tanımlı değil."_s);
    // Success, a missing printer and a caught error all arrive here. The early returns after the
    // lock is taken happen only when the page no longer exists, so there is no lock left to
    // release.
    m_yazdiriliyor = false;
    yazdirmaDurumu();
}
