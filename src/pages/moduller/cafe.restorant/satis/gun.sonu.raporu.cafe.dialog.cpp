/*
 * Fetches one set of end-of-day figures and renders it four ways: the receipt on the page, the
 * printer slip, the workbook rows and the HTML for the PDF. A changed filter goes through a setter
 * that stores it and calls getir, which fills m_rapor from the answer and has ciz redraw chips,
 * buttons and receipt. The renderers read only m_rapor, the filter members and the company title,
 * so they make no request of their own. The table from bolumler gives the titles and JSON keys of
 * the breakdowns, and its index is also the index into Rapor::bolumler. The page can be closed
 * during any wait, so coroutines that touch members afterwards check a QPointer first.
 */
#include "pages/moduller/cafe.restorant/satis/gun.sonu.raporu.cafe.dialog.h"

#include "pages/moduller/cafe.restorant/ortak/cafe.fis.gorunumu.h"

#include "library/classes/cafe.yazici.servisi.h"
#include "library/classes/installation.settings.h"
#include "library/classes/json.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/rapor.ciktisi.h"
#include "library/classes/static.h"
#include "library/components/nw.adv.table/nw.adv.table.back.h"
#include "library/components/progress.ring.h"
#include "library/components/tarih.secim.sheet.h"
#include "library/components/tema.etiketi.h"
#include "library/services/api.h"
#include "library/services/cafe.sube.h"
#include "library/services/openers.h"
#include "library/services/openers.kullanici.h"
#include "library/services/paths.cafe.h"
#include "library/services/paths.genel.h"
#include "platform/file.dialogs.h"
#include "platform/platform.h"
#include "platform/printing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A key that is missing or gives no number counts as 0, so an incomplete answer still yields a
// complete report with zeros in it.
double raporSayisi(const Json &o, std::string_view key)
{
    return Api::number(o, key).value_or(0);
}

// Gives the amount without a currency sign; callers add " TL" or " ₺" where one is wanted, and the
// detail rows go without.
QString raporTl(double value)
{
    return Ortak::formatMoney(value);
}

QString gunMetni(const QDateTime &d)
{
    return d.toString(u"dd.MM.yyyy"_s);
}

// A section row's name; a missing one is "-".
QString bolumAdi(const Json &row, std::string_view key)
{
    const QString ad = Api::text(row, key);
    // The member itself is tested, not the text: a missing or null name becomes "-", while a name
    // that is present but empty stays empty. The pointer test has to come first, as member gives
    // null for an absent key.
    return json::member(row, key) && !json::member(row, key)->is_null() ? ad : u"-"_s;
}

} // namespace

// Each row holds three titles (receipt, printer, workbook and HTML), the JSON keys of the list, of
// the name and of the count, and the count's column heading. getir stores list i at
// Rapor::bolumler[i] and every output reads it back by the same i, so a new row also needs both
// array sizes in the header raised. The printer title is spelled without Turkish letters. The keys
// are views of string literals, which live as long as the program.
const std::array<GunSonuRaporuCafeDialog::Bolum, 5> &GunSonuRaporuCafeDialog::bolumler()
{
    static const std::array<Bolum, 5> tablo { {
        { u"PERSONEL BAZLI SATIŞ"_s, u"PERSONEL BAZLI SATIS"_s, u"Personel Bazlı Satış"_s, "personelSatislari", "personel",
            "siparisSayisi", u"Adisyon"_s },
        { u"KATEGORİ BAZLI SATIŞ"_s, u"KATEGORI BAZLI SATIS"_s, u"Kategori Bazlı Satış"_s, "kategoriSatislari", "kategori",
            "miktar", u"Adet"_s },
        { u"VERESİYE SATIŞ"_s, u"VERESIYE SATIS"_s, u"Veresiye Satış"_s, "veresiyeSatislari", "cari", "siparisSayisi",
            u"Adisyon"_s },
        { u"MASA BAZLI SATIŞ"_s, u"MASA BAZLI SATIS"_s, u"Masa Bazlı Satış"_s, "masaSatislari", "masa", "siparisSayisi",
            u"Adisyon"_s },
        { u"BÖLGE BAZLI SATIŞ"_s, u"BOLGE BAZLI SATIS"_s, u"Bölge Bazlı Satış"_s, "bolgeSatislari", "bolge", "siparisSayisi",
            u"Adisyon"_s },
    } };
    return tablo;
}

// Starts with today at both ends, the branch given by CafeSube and all users. m_bitis copies
// m_baslangic, which works because m_baslangic is declared first in the class; reading the clock
// once also keeps the two equal.
GunSonuRaporuCafeDialog::GunSonuRaporuCafeDialog(QWidget *parent)
    : PageScaffold(ScaffoldSpec { .bar = { .style = ScaffoldBar::Style::surface,
                                      .title = u"GÜN SONU RAPORU"_s,
                                      .titleAlign = ScaffoldBar::TitleAlign::centre },
                       .scroll = false,
                       .maxWidth = 900,
                       .margins = { 16, 8, 16, 12 } },
        parent)
    , m_baslangic(platform::clock().now())
    , m_bitis(m_baslangic)
    , m_depoId(CafeSube::siparisSubesi())
    , m_personelAdi(u"Tüm Kullanıcılar"_s)
    , m_yaziciServisi(std::make_shared<CafeYaziciServisi>())
{
    setObjectName(u"GunSonuRaporuCafeDialog"_s);
    m_pdf = addBarAction(u"pdf"_s, u"picture_as_pdf"_s, u"PDF"_s, Theme::Role::red, [this] { pdfOlustur(); });
    m_excel = addBarAction(u"excel"_s, u"table_view"_s, u"Excel"_s, Theme::Role::green, [this] { excelOlustur(); });
    m_yazdir = addBarAction(u"yazdir"_s, u"print"_s, u"Yazdır"_s, Theme::Role::accent, [this] { yazdir(); });
    m_yazdir->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // While printing, a small ring stands where the printer icon was (a blank icon keeps the text in place).
    m_yazdirIkonu = m_yazdir->icon();
    QPixmap bos(m_yazdir->iconSize());
    bos.fill(Qt::transparent);
    m_bosIkon = QIcon(bos);
    // The layout sits on the button itself, so the ring becomes its child and is drawn over it;
    // the stretch holds the ring at the left edge.
    auto *halkaDuzeni = new QHBoxLayout(m_yazdir);
    halkaDuzeni->setContentsMargins(4, 0, 0, 0);
    m_yazdirHalka = new ProgressRing(Theme::color(Theme::Role::accent), 16);
    m_yazdirHalka->hide();
    halkaDuzeni->addWidget(m_yazdirHalka, 0, Qt::AlignVCenter);
    halkaDuzeni->addStretch();

    auto *cipler = new QHBoxLayout;
    // Chips are made without text, since ciz writes their labels from the current filters. The
    // helper captures cipler by reference, which is fine only because it is used within this
    // constructor; the click handler is copied into the connection and ends with the page.
    const auto cip = [&](const QString &name, const QString &icon, auto fn) {
        auto *b = new QToolButton;
        b->setObjectName(name);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIcon(Theme::icon(icon, Theme::Role::accent, 16));
        Theme::setButtonStyle(b, Theme::Button::chip);
        connect(b, &QToolButton::clicked, this, fn);
        cipler->addWidget(b);
        return b;
    };
    // These small buttons reset one filter each; ciz shows them only while that filter is
    // something other than "all".
    const auto temizle = [&](const QString &name, auto fn) {
        auto *b = new QToolButton;
        b->setObjectName(name);
        b->setIcon(Theme::icon(u"close"_s, Theme::Role::muted, 14));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, fn);
        cipler->addWidget(b);
        return b;
    };
    m_tarihCipi = cip(u"tarihCipi"_s, u"calendar_today"_s, [this] { tarihSec(); });
    m_depoCipi = cip(u"depoCipi"_s, u"warehouse"_s, [this] { depoSec(); });
    m_depoTemizle = temizle(u"tumDepolar"_s, [this] { tumDepolar(); });
    m_kullaniciCipi = cip(u"kullaniciCipi"_s, u"person"_s, [this] { personelSec(); });
    m_kullaniciTemizle = temizle(u"tumKullanicilar"_s, [this] { tumKullanicilar(); });
    cipler->addStretch();
    column()->addLayout(cipler);

    // The order of the two pages matters: ciz selects them by number, 0 for the waiting ring and 1
    // for the receipt.
    m_govde = new QStackedWidget;
    m_govde->setObjectName(u"govde"_s);
    auto *bekle = new QWidget;
    auto *bv = new QVBoxLayout(bekle);
    bv->addWidget(new ProgressRing(Theme::color(Theme::Role::accent), 36), 0, Qt::AlignCenter);
    m_govde->addWidget(bekle);
    QVBoxLayout *kolon = nullptr;
    QScrollArea *kaydirma = clearScrollColumn(&kolon);
    m_fis = new CafeFisGorunumu;
    m_fis->setFixedWidth(340);
    kolon->addWidget(m_fis, 0, Qt::AlignHCenter);
    kolon->addStretch();
    m_govde->addWidget(kaydirma);
    column()->addWidget(m_govde, 1);
    // Every chip, button and stack page must exist by now, because ciz touches them all and getir
    // calls ciz again before it waits. The load is not awaited; it carries on by itself once the
    // constructor has returned.
    ciz();
    getir();
}

GunSonuRaporuCafeDialog::~GunSonuRaporuCafeDialog() = default;

// --- texts ----------------------------------------------------------------------------------------

QString GunSonuRaporuCafeDialog::miktarStr(double value)
{
    return Ortak::formatQuantity(value);
}

// Escapes text for HTML content and for quoted attributes. Each input character is looked at once,
// so the ampersand of an entity just written is not escaped again: R&D becomes R&amp;D, and 1/2
// becomes 1&#x2F;2.
QString GunSonuRaporuCafeDialog::htmlKacis(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;"_s;
            break;
        case u'<':
            out += u"&lt;"_s;
            break;
        case u'>':
            out += u"&gt;"_s;
            break;
        case u'"':
            out += u"&quot;"_s;
            break;
        case u'\'':
            out += u"&#x27;"_s;
            break;
        case u'/':
            out += u"&#x2F;"_s;
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Only the dates are compared, so two different times on one day count as a single day. "Bugün" is
// checked against the clock at each call, so the same range loses that label after midnight.
QString GunSonuRaporuCafeDialog::tarihEtiket() const
{
    if (m_baslangic.date() == m_bitis.date())
        return m_baslangic.date() == platform::clock().now().date() ? u"Bugün"_s : gunMetni(m_baslangic);
    return gunMetni(m_baslangic) + u" – "_s + gunMetni(m_bitis);
}

// Unlike tarihEtiket it never says "Bugün": a receipt or printout is read later, when only the
// date itself still tells the day.
QString GunSonuRaporuCafeDialog::donemMetni() const
{
    if (m_baslangic.date() == m_bitis.date())
        return gunMetni(m_baslangic);
    return gunMetni(m_baslangic) + u" - "_s + gunMetni(m_bitis);
}

QStringList GunSonuRaporuCafeDialog::fisSatirlari() const
{
    return m_fis->satirlar();
}

// --- loading --------------------------------------------------------------------------------------

QCoro::Task<void> GunSonuRaporuCafeDialog::getir()
{
    // The page may be destroyed while the request runs. This pointer lives in the coroutine and
    // turns null then, which is the only thing that can be checked before a member is touched.
    QPointer<GunSonuRaporuCafeDialog> self(this);
    // Each load takes the next number. If load 1 is still waiting when a filter change starts load
    // 2, m_istek is 2, so answer 1 fails the comparison below and returns without ending the
    // loading state; the ring stays until answer 2 arrives.
    const int istek = ++m_istek;
    m_yukleniyor = true;
    ciz();
    JsonObject body;
    // Both ends are sent to the second and without a zone offset, as they stand in the members.
    body["tarihBaslangic"] = json::fromQString(m_baslangic.toString(u"yyyy-MM-ddTHH:mm:ss"_s));
    body["tarihBitis"] = json::fromQString(m_bitis.toString(u"yyyy-MM-ddTHH:mm:ss"_s));
    // Both ids go out as they are, with -1 when no single warehouse or user is chosen.
    body["depoId"] = m_depoId;
    body["personelId"] = m_personelId;
    // The call's own loading display is switched off because the page shows its ring in place of
    // the receipt.
    auto t = Api::resultObject(Paths::gunSonuRaporuCafe, std::move(body), { .showLoading = false });
    const std::optional<Json> sonuc = co_await std::move(t);
    if (self)
        ++m_cevaplar;
    // Only the newest load counts: an older answer belongs to filters no longer shown.
    if (!self || istek != m_istek)
        co_return;
    if (sonuc) {
        const Json &r = *sonuc;
        // Filled from a fresh value, not over m_rapor, so a list absent from this answer ends up
        // empty and does not keep rows of an earlier one.
        Rapor o;
        o.toplamSatis = raporSayisi(r, "toplamSatis");
        o.nakit = raporSayisi(r, "nakit");
        o.nakitOdeme = raporSayisi(r, "nakitOdeme");
        o.krediKarti = raporSayisi(r, "krediKarti");
        o.krediKartiOdeme = raporSayisi(r, "krediKartiOdeme");
        o.veresiye = raporSayisi(r, "veresiye");
        if (const Json *u = json::member(r, "urunler"); u && u->is_array())
            o.urunler = u->as_array();
        // A list that is missing or not an array leaves its slot empty, which the outputs treat as
        // a breakdown without records.
        for (size_t i = 0; i < bolumler().size(); ++i)
            if (const Json *b = json::member(r, bolumler()[i].liste); b && b->is_array())
                o.bolumler[i] = b->as_array();
        m_rapor = std::move(o);
        // The answer's name replaces the one set by depoAyarla. At first opening this is the only
        // source of the name, since the constructor knows just the id.
        m_depoAdi = Api::text(r, "depoAdi");
        const Json *p = json::member(r, "personelAdi");
        m_personelAdi = p && p->is_string() ? Api::text(r, "personelAdi") : u"Tüm Kullanıcılar"_s;
    }
    m_yukleniyor = false;
    ciz();
}

// The setters do not redraw: getir does so before it waits, so the chips show the new filter at
// once. Raising m_istek there also makes any load still under way outdated.
void GunSonuRaporuCafeDialog::araligiAyarla(const QDateTime &baslangic, const QDateTime &bitis)
{
    m_baslangic = baslangic;
    m_bitis = bitis;
    getir();
}

void GunSonuRaporuCafeDialog::depoAyarla(qint64 id, const QString &ad)
{
    m_depoId = id;
    m_depoAdi = ad;
    getir();
}

void GunSonuRaporuCafeDialog::personelAyarla(qint64 id, const QString &ad)
{
    m_personelId = id;
    m_personelAdi = ad;
    getir();
}

// An empty result from the sheet changes nothing and starts no load. The page is checked as well,
// as it may have gone while the sheet was open.
QCoro::Task<void> GunSonuRaporuCafeDialog::tarihSec()
{
    QPointer<GunSonuRaporuCafeDialog> self(this);
    auto t = TarihSecimSheet::sec(m_baslangic, m_bitis);
    const auto aralik = co_await std::move(t);
    if (self && aralik)
        araligiAyarla(aralik->first, aralik->second);
}

QCoro::Task<void> GunSonuRaporuCafeDialog::depoSec()
{
    QPointer<GunSonuRaporuCafeDialog> self(this);
    auto t = Openers::depoSec();
    const std::optional<Json> row = co_await std::move(t);
    // A row without a usable id falls back to -1, the value for all warehouses.
    if (self && row)
        depoAyarla(Api::integer(*row, "id").value_or(-1), Api::text(*row, "depoAdi"));
}

QCoro::Task<void> GunSonuRaporuCafeDialog::personelSec()
{
    QPointer<GunSonuRaporuCafeDialog> self(this);
    auto t = Openers::kullaniciSec();
    const std::optional<Json> row = co_await std::move(t);
    if (self && row)
        personelAyarla(Api::integer(*row, "id").value_or(-1), Api::text(*row, "adiSoyadi"));
}

// Does nothing when all warehouses are already chosen, which spares a needless request.
void GunSonuRaporuCafeDialog::tumDepolar()
{
    if (m_depoId != -1)
        depoAyarla(-1, u"Tüm Depolar"_s);
}

void GunSonuRaporuCafeDialog::tumKullanicilar()
{
    if (m_personelId != -1)
        personelAyarla(-1, u"Tüm Kullanıcılar"_s);
}

// --- the page ------------------------------------------------------------------------------------

void GunSonuRaporuCafeDialog::ciz()
{
    // Brings every control in line with the filters and the two flags. It is called after each
    // change of either flag and may be repeated freely, since it only sets values and rebuilds the
    // receipt from m_rapor.
    const auto kisalt = [](QToolButton *b, const QString &text) {
        // The label is cut to 120 pixels in the button's own font so that long names cannot
        // stretch the row; the tooltip keeps the full text.
        b->setText(b->fontMetrics().elidedText(text, Qt::ElideRight, 120));
        b->setToolTip(text);
    };
    kisalt(m_tarihCipi, tarihEtiket());
    // The id decides, not the name: -1 reads "Tüm Depolar" whatever m_depoAdi holds. A chosen
    // warehouse shows "-" while its name is still unknown, as before the first answer.
    kisalt(m_depoCipi, m_depoId == -1 ? u"Tüm Depolar"_s : m_depoAdi.isEmpty() ? u"-"_s : m_depoAdi);
    kisalt(m_kullaniciCipi, m_personelId == -1 ? u"Tüm Kullanıcılar"_s : m_personelAdi.isEmpty() ? u"-"_s : m_personelAdi);
    m_depoTemizle->setVisible(m_depoId != -1);
    m_kullaniciTemizle->setVisible(m_personelId != -1);
    m_pdf->setEnabled(!m_yukleniyor);
    m_excel->setEnabled(!m_yukleniyor);
    // Printing blocks only its own button; the workbook and the PDF stay available meanwhile.
    m_yazdir->setEnabled(!m_yukleniyor && !m_yazdiriliyor);
    m_yazdir->setText(m_yazdiriliyor ? u"Yazdırılıyor..."_s : u"Yazdır"_s);
    m_yazdir->setIcon(m_yazdiriliyor ? m_bosIkon : m_yazdirIkonu);
    m_yazdirHalka->setVisible(m_yazdiriliyor);
    m_govde->setCurrentIndex(m_yukleniyor ? 0 : 1);
    // During a load the receipt keeps its previous lines, hidden behind the ring, so fisSatirlari
    // still returns those until the answer is drawn.
    if (!m_yukleniyor)
        fisCiz();
}

void GunSonuRaporuCafeDialog::fisCiz()
{
    // The view is reused for each drawing, so without clearing it the new lines would follow the
    // old ones.
    m_fis->temizle();
    const auto ortala = [this](const QString &text, bool kalin = false, qreal boyut = 0) { m_fis->yazi(text, kalin, boyut); };
    const auto solSag = [this](const QString &sol, const QString &sag, bool kalin = false) { m_fis->solSag(sol, sag, kalin); };
    const auto cizgi = [this] { m_fis->cizgi(); };
    const Rapor &r = m_rapor;
    if (const QString unvan = Static::firmaUnvan(); !unvan.isEmpty())
        ortala(unvan, true);
    ortala(u"GÜN SONU RAPORU"_s, true, 17);
    if (!m_depoAdi.isEmpty())
        ortala(m_depoAdi);
    ortala(donemMetni());
    if (m_personelId != -1)
        ortala(m_personelAdi);
    cizgi();
    solSag(u"Toplam Satış"_s, raporTl(r.toplamSatis) + u" TL"_s);
    // Cash and card are shown after taking off their Odeme figures: nakit 1000 with nakitOdeme 150
    // gives 850. The same subtraction is repeated in the slip, the workbook and the HTML, so a
    // change must be made in all four.
    solSag(u"Nakit"_s, raporTl(r.nakit - r.nakitOdeme) + u" TL"_s);
    solSag(u"Kredi Kartı"_s, raporTl(r.krediKarti - r.krediKartiOdeme) + u" TL"_s);
    // A double may miss zero by a tiny remainder, so the row is left out up to half a hundredth:
    // 0.004 is hidden, 0.01 is shown. The absolute value keeps negative amounts visible.
    if (std::fabs(r.veresiye) > 0.005)
        solSag(u"Veresiye"_s, raporTl(r.veresiye) + u" TL"_s);
    cizgi();
    if (r.urunler.empty()) {
        ortala(u"Bu aralıkta satış kaydı yok"_s);
    } else {
        solSag(u"ÜRÜN BAZLI SATIŞ"_s, QString(), true);
        cizgi();
        for (const Json &u : r.urunler)
            solSag(miktarStr(raporSayisi(u, "miktar")) + u" x "_s + Api::text(u, "stokAdi"), raporTl(raporSayisi(u, "tutar")));
        cizgi();
    }
    // An empty breakdown still gets its title here, followed by "Kayıt yok"; the slip, the
    // workbook and the HTML leave such a breakdown out altogether.
    for (size_t i = 0; i < bolumler().size(); ++i) {
        const Bolum &b = bolumler()[i];
        solSag(b.ekran, QString(), true);
        cizgi();
        if (r.bolumler[i].empty())
            ortala(u"Kayıt yok"_s);
        for (const Json &row : r.bolumler[i])
            solSag(
                bolumAdi(row, b.ad) + u" ("_s + miktarStr(raporSayisi(row, b.sayi)) + u")"_s, raporTl(raporSayisi(row, "tutar")));
        cizgi();
    }
    m_fis->bosluk(4);
    ortala(u"Vorl Rezed"_s);
}

// --- outputs ---------------------------------------------------------------------------------------

EscPos GunSonuRaporuCafeDialog::yaziciFisi() const
{
    // Builds the slip as a value from the current figures without printing anything. yazdir hands
    // it to the printer service.
    const Rapor &r = m_rapor;
    EscPos b;
    b.ortala();
    if (const QString unvan = Static::firmaUnvan(); !unvan.isEmpty()) {
        b.kalin(true);
        b.satir(unvan);
        b.kalin(false);
    }
    // Printer modes stay on until they are switched off, so bold and double height are closed
    // right after the title; otherwise the rest of the slip would be printed in them.
    b.ciftYukseklik(true).kalin(true).satir(u"GUN SONU RAPORU"_s).kalin(false).ciftYukseklik(false);
    b.satir(m_depoAdi);
    b.satir(donemMetni());
    if (m_personelId != -1)
        b.satir(m_personelAdi);
    // Back to left alignment before the two-column rows; the lines above were centred.
    b.sola().ayrac();
    b.solSag(u"Toplam Satis"_s, raporTl(r.toplamSatis) + u" TL"_s);
    b.solSag(u"Nakit"_s, raporTl(r.nakit - r.nakitOdeme) + u" TL"_s);
    b.solSag(u"Kredi Karti"_s, raporTl(r.krediKarti - r.krediKartiOdeme) + u" TL"_s);
    b.ayrac();
    if (!r.urunler.empty()) {
        b.kalin(true).satir(u"URUN BAZLI SATIS"_s).kalin(false).ayrac();
        for (const Json &u : r.urunler)
            b.solSag(miktarStr(raporSayisi(u, "miktar")) + u" x "_s + Api::text(u, "stokAdi"), raporTl(raporSayisi(u, "tutar")));
        b.ayrac();
    }
    for (size_t i = 0; i < bolumler().size(); ++i) {
        // Skipping comes before the title, so an empty breakdown leaves neither a heading nor a
        // separator on the paper.
        if (r.bolumler[i].empty())
            continue;
        const Bolum &bl = bolumler()[i];
        b.kalin(true).satir(bl.yazici).kalin(false).ayrac();
        for (const Json &row : r.bolumler[i])
            b.solSag(bolumAdi(row, bl.ad) + u" ("_s + miktarStr(raporSayisi(row, bl.sayi)) + u")"_s,
                raporTl(raporSayisi(row, "tutar")));
        b.ayrac();
    }
    b.ortala().satir(u"Vorl Rezed"_s).kes();
    return b;
}

QCoro::Task<void> GunSonuRaporuCafeDialog::yazdir()
{
    // The button is disabled in both states, but this method is public and can be called directly.
    // The check prevents a second slip during a print and a slip of old figures during a load.
    if (m_yazdiriliyor || m_yukleniyor)
        co_return;
    QPointer<GunSonuRaporuCafeDialog> self(this);
    m_yazdiriliyor = true;
    ciz();
    // This copy keeps the service alive until the print ends, even if the page and its own pointer
    // are gone by then.
    const std::shared_ptr<CafeYaziciServisi> servis = m_yaziciServisi;
    // The slip is complete before the wait begins, so a filter changed during printing does not
    // alter what is printed.
    auto t = servis->hamYazdir(yaziciFisi());
    const std::optional<QString> hata = co_await std::move(t);
    if (!self)
        co_return;
    // Cleared on success and on failure alike, otherwise the button would stay disabled. An empty
    // hata means the slip was printed.
    m_yazdiriliyor = false;
    ciz();
    if (hata)
        NuvDialogs::showSnackBar(u"Yazdırma Hatası"_s, *hata);
    else
        NuvDialogs::showSnackBar(u"Başarılı"_s, u"Rapor yazdırıldı"_s);
}

// Each inner list is one sheet row and each string one cell. Amounts are written as formatted
// text, and the Veresiye row appears even at zero.
QList<QStringList> GunSonuRaporuCafeDialog::excelSatirlari() const
{
    const Rapor &r = m_rapor;
    QList<QStringList> s { { u"GÜN SONU RAPORU"_s }, { u"Depo"_s, m_depoAdi }, { u"Tarih Aralığı"_s, tarihEtiket() } };
    if (m_personelId != -1)
        s.append({ u"Kullanıcı"_s, m_personelAdi });
    // The type is spelled out so that one empty row is added as a spacer, not an empty list of
    // rows.
    s.append(QStringList {});
    s.append({ u"Toplam Satış"_s, raporTl(r.toplamSatis) });
    s.append({ u"Nakit"_s, raporTl(r.nakit - r.nakitOdeme) });
    s.append({ u"Kredi Kartı"_s, raporTl(r.krediKarti - r.krediKartiOdeme) });
    s.append({ u"Veresiye"_s, raporTl(r.veresiye) });
    const auto bolumYaz = [&](const QString &baslik, const QString &sayiBasligi, const JsonArray &rows, std::string_view ad,
                              std::string_view sayi) {
        // Returning before the spacer keeps a missing section from leaving a blank row or a lone
        // heading.
        if (rows.empty())
            return;
        s.append(QStringList {});
        s.append({ baslik });
        s.append({ u"Ad"_s, sayiBasligi, u"Tutar"_s });
        for (const Json &row : rows)
            s.append({ bolumAdi(row, ad), miktarStr(raporSayisi(row, sayi)), raporTl(raporSayisi(row, "tutar")) });
    };
    bolumYaz(u"Ürün Bazlı Satış"_s, u"Miktar"_s, r.urunler, "stokAdi", "miktar");
    for (size_t i = 0; i < bolumler().size(); ++i)
        bolumYaz(bolumler()[i].tablo, bolumler()[i].sayiBasligi, r.bolumler[i], bolumler()[i].ad, bolumler()[i].sayi);
    return s;
}

QCoro::Task<void> GunSonuRaporuCafeDialog::excelOlustur()
{
    // During a load m_rapor still holds the figures of the earlier filters, so nothing is written
    // until the new answer is in.
    if (m_yukleniyor)
        co_return;
    auto t = raporExcelKaydet(this, excelSatirlari(), u"Gün Sonu Raporu"_s, u"cafe-gun-sonu-raporu.xlsx"_s);
    co_await std::move(t);
}

// Builds the whole document as one string, with the stylesheet address taken from the installation
// settings. Names from the answer and the company title pass through htmlKacis; fixed headings and
// formatted amounts are inserted directly.
QString GunSonuRaporuCafeDialog::raporHtml() const
{
    const Rapor &r = m_rapor;
    const auto e = [](const QString &t) { return htmlKacis(t); };
    QString html = u"<html><head><meta charset='utf-8'><link rel='stylesheet' href='"_s
        + e(InstallationSettings::get().pdfStilAdres) + u"'></head><body>"_s;
    html += u"<h4>"_s + e(Static::firmaUnvan()) + u"</h4><h5>GÜN SONU RAPORU</h5><p>"_s + e(m_depoAdi) + u" | "_s + donemMetni();
    if (m_personelId != -1)
        html += u" | "_s + e(m_personelAdi);
    html += u"</p><table class='table table-bordered' style='width:50%'>"_s;
    // The braced list needs all its pairs to be of one type, here a QString and a double, and it
    // lives until the loop ends.
    for (const auto &[ad, tutar] :
        { std::pair { u"Toplam Satış"_s, r.toplamSatis }, std::pair { u"Nakit"_s, r.nakit - r.nakitOdeme },
            std::pair { u"Kredi Kartı"_s, r.krediKarti - r.krediKartiOdeme }, std::pair { u"Veresiye"_s, r.veresiye } })
        html += u"<tr><td>"_s + ad + u"</td><td style='text-align:right'>"_s + raporTl(tutar) + u" ₺</td></tr>"_s;
    html += u"</table>"_s;
    // The bolum flag separates breakdowns from products: a breakdown row without a name reads "-",
    // while a product row shows its stokAdi as it comes. An empty list adds nothing to the
    // document.
    const auto tablo = [&](const QString &baslik, const QString &adBasligi, const QString &sayiBasligi, const JsonArray &rows,
                           std::string_view ad, std::string_view sayi, bool bolum) {
        if (rows.empty())
            return;
        html += u"<h5>"_s + baslik + u"</h5><table class='table table-striped table-bordered'><thead><tr><th>"_s + adBasligi
            + u"</th><th style='text-align:right'>"_s + sayiBasligi
            + u"</th><th style='text-align:right'>Tutar</th></tr></thead><tbody>"_s;
        for (const Json &row : rows) {
            const QString adi = bolum ? bolumAdi(row, ad) : Api::text(row, ad);
            const QString sayisi = miktarStr(raporSayisi(row, sayi));
            html += u"<tr><td>"_s + e(adi) + u"</td><td style='text-align:right'>"_s + (bolum ? e(sayisi) : sayisi)
                + u"</td><td style='text-align:right'>"_s + raporTl(raporSayisi(row, "tutar")) + u"</td></tr>"_s;
        }
        html += u"</tbody></table>"_s;
    };
    tablo(u"Ürün Bazlı Satış"_s, u"Ürün"_s, u"Miktar"_s, r.urunler, "stokAdi", "miktar", false);
    for (size_t i = 0; i < bolumler().size(); ++i)
        tablo(bolumler()[i].tablo, u"Ad"_s, bolumler()[i].sayiBasligi, r.bolumler[i], bolumler()[i].ad, bolumler()[i].sayi, true);
    return html + u"</body></html>"_s;
}

// Like the workbook, this waits for no load but simply returns during one. The HTML is built
// before the wait, so later filter changes do not reach this PDF.
QCoro::Task<void> GunSonuRaporuCafeDialog::pdfOlustur()
{
    if (m_yukleniyor)
        co_return;
    auto t = raporPdfYazdir(this, raporHtml(), u"Gün Sonu Raporu"_s);
    co_await std::move(t);
}
