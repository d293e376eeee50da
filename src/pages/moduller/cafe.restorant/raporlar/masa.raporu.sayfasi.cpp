/*
 * Loads the sales per table and shows them as ranked cards that can be sorted and narrowed to one
 * area. A filter report starts getir, which stores the newest answer in m_masalar, rebuilds cards
 * and area chips in kartlariKur and lets ciz choose between spinner, empty text and grid. Sorting
 * and area choice send no request: they change m_siralama or m_bolge, and kartlariYerlestir places
 * the existing cards again. Card i belongs to table i of the answer throughout, so m_kartlar and
 * m_masalar must be replaced together; gorunenler returns indexes that are valid for both.
 */
#include "pages/moduller/cafe.restorant/raporlar/masa.raporu.sayfasi.h"

#include "library/classes/ortak.h"
#include "library/components/icons.h"
#include "library/components/progress.ring.h"
#include "library/components/tema.etiketi.h"
#include "library/services/api.h"
#include "library/services/paths.cafe.rapor.h"
#include "pages/moduller/cafe.restorant/secim.dugmesi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

constexpr int kKartYuksekligi = 124;
// A target and not the final width: sutunSayisi derives the number of columns from it, and the
// cards then share the row equally.
constexpr int kKartGenisligi = 380;
constexpr int kAralik = 12;
constexpr int kKenar = 16;
constexpr int kCipSuresi = 150;

// The card grid: places its cards itself whenever its width changes.
class MasaKartIzgarasi : public QWidget {
public:
    // Set by the page after construction; until then a resize places nothing.
    std::function<void()> yerlestir;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The grid's width can change without the page being resized, for instance when the
        // vertical scroll bar appears, so the page's own resizeEvent is not enough.
        QWidget::resizeEvent(event);
        if (yerlestir)
            yerlestir();
    }
};

// A caption in a fixed column and its chips in a strip that scrolls sideways.
QWidget *secimSatiri(const QString &caption, const QString &icon, QHBoxLayout **cipler)
{
    auto *satir = new QWidget;
    auto *row = new QHBoxLayout(satir);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *bas = new QWidget;
    bas->setFixedWidth(86);
    auto *basDuzen = new QHBoxLayout(bas);
    basDuzen->setContentsMargins(0, 0, 0, 0);
    basDuzen->setSpacing(4);
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(icon, Theme::Role::muted, 16).pixmap(16, 16));
    basDuzen->addWidget(ikon);
    basDuzen->addWidget(temaEtiketi(caption, Theme::Type::label, Theme::Role::muted));
    basDuzen->addStretch();
    row->addWidget(bas);
    auto *serit = new QWidget;
    *cipler = new QHBoxLayout(serit);
    (*cipler)->setContentsMargins(0, 0, 0, 0);
    (*cipler)->setSpacing(6);
    QScrollArea *kaydir = clearScrollOver(serit);
    kaydir->setWidgetResizable(true);
    kaydir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydir->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Theme::setThinScrollBar(kaydir->horizontalScrollBar());
    // A fixed height keeps the row from growing or shrinking when the horizontal scroll bar comes
    // and goes.
    kaydir->setFixedHeight(40);
    row->addWidget(kaydir, 1);
    return satir;
}

} // namespace

MasaRaporuSayfasi::MasaRaporuSayfasi(QWidget *parent)
    : PageScaffold(
        ScaffoldSpec { .bar = {}, .scroll = false, .margins = { 0, 0, 0, 0 }, .background = Theme::Role::reportPage }, parent)
{
    setObjectName(u"MasaRaporuSayfasi"_s);
    column()->setSpacing(0);
    column()->addWidget(new CafeRaporBaslikCubugu(u"table_restaurant"_s, u"MASA RAPORU"_s));

    auto *ust = new QWidget;
    auto *ustDuzen = new QVBoxLayout(ust);
    ustDuzen->setContentsMargins(kKenar, 12, kKenar, 0);
    ustDuzen->setSpacing(10);
    // The callback runs after the bar's first frame, when the widgets created below already exist.
    m_filtreBar = new CafeRaporFiltreBar([this](const CafeRaporFiltreDegerleri &d) { filtreDegisti(d); }, onTanimliDepoIdGetir());
    ustDuzen->addWidget(m_filtreBar);
    m_ozet = new CafeRaporOzetCubugu(
        { { u"MASA SAYISI"_s, u"0"_s }, { u"TOPLAM TUTAR"_s, cafeRaporTutari(0), Theme::Role::accent } });
    ustDuzen->addWidget(m_ozet);

    // The controls: the sort chips always, the area chips when the answer has more than one area.
    m_kontroller = new QFrame;
    m_kontroller->setObjectName(u"kontroller"_s);
    Theme::setCard(m_kontroller);
    auto *kontrolDuzen = new QVBoxLayout(m_kontroller);
    kontrolDuzen->setContentsMargins(12, 6, 12, 6);
    kontrolDuzen->setSpacing(2);
    QHBoxLayout *siraCipleri = nullptr;
    kontrolDuzen->addWidget(secimSatiri(u"SIRALA"_s, u"sort"_s, &siraCipleri));
    const QStringList siraAdlari { u"Tutara Göre"_s, u"Siparişe Göre"_s, u"Ada Göre"_s };
    // The position in siraAdlari is the sort mode that gorunenler switches on: 0 amount, 1 orders,
    // 2 name. Reordering the names means reordering those cases too.
    for (int mod = 0; mod < siraAdlari.size(); ++mod) {
        auto *c = new CafeSecimDugmesi(siraAdlari[mod], CafeSecimDugmesi::Gorunum::cip, kCipSuresi);
        c->setObjectName(u"siraCipi%1"_s.arg(mod));
        connect(c, &QPushButton::clicked, this, [this, mod] { setSiralama(mod); });
        siraCipleri->addWidget(c);
        m_siraCipleri << c;
    }
    siraCipleri->addStretch();
    m_bolgeSatiri = secimSatiri(u"BÖLGE"_s, u"map"_s, &m_bolgeCipleri);
    m_bolgeSatiri->setObjectName(u"bolgeSatiri"_s);
    kontrolDuzen->addWidget(m_bolgeSatiri);
    ustDuzen->addWidget(m_kontroller);
    column()->addWidget(ust);

    // The order of adding matters, since ciz picks pages by number: 0 spinner, 1 empty text, 2
    // card grid.
    m_govde = new QStackedWidget;
    auto *bekle = new QWidget;
    auto *bv = new QVBoxLayout(bekle);
    bv->addWidget(new ProgressRing(Theme::color(Theme::Role::accent), 36), 0, Qt::AlignCenter);
    m_govde->addWidget(bekle);
    m_bos = temaEtiketi(u"Bu aralıkta satış kaydı yok"_s, Theme::Type::body, Theme::Role::muted, u"bosMetin"_s);
    m_bos->setAlignment(Qt::AlignCenter);
    m_govde->addWidget(m_bos);
    auto *izgara = new MasaKartIzgarasi;
    izgara->setObjectName(u"kartIzgarasi"_s);
    izgara->yerlestir = [this] { kartlariYerlestir(); };
    m_izgara = izgara;
    m_kaydirma = clearScrollOver(m_izgara);
    m_kaydirma->setWidgetResizable(true);
    m_govde->addWidget(m_kaydirma);
    column()->addWidget(m_govde, 1);
    // Both calls need the chips, the summary strip, the controls and the stack, so they stay at
    // the end of the constructor.
    cipleriGuncelle();
    ciz();
}

MasaRaporuSayfasi::~MasaRaporuSayfasi() = default;

// --- reading the answer ----------------------------------------------------------------------------

double MasaRaporuSayfasi::sayi(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    // A missing key and a value that is not a JSON number both give 0, so a number sent as text
    // sorts and shows as 0.
    return v && v->is_number() ? v->to_number<double>() : 0.0;
}

QString MasaRaporuSayfasi::bolgeAdi(const Json &row)
{
    // Chips, the area filter and the cards all take the name from here, so " Teras " and "Teras"
    // are one area and tables with a blank area share one chip.
    const QString ad = Api::text(row, "masaBolge").trimmed();
    return ad.isEmpty() ? u"Bölgesiz"_s : ad;
}

QStringList MasaRaporuSayfasi::bolgeler() const
{
    QSet<QString> gorulen;
    QStringList out;
    for (const Json &m : m_masalar) {
        const QString ad = bolgeAdi(m);
        if (!gorulen.contains(ad)) {
            gorulen.insert(ad);
            out << ad;
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Gives each table its place by sales among all tables, whatever sort or area is chosen, so a card
// keeps its badge when it moves. Sales of 50, 200 and 120 sort to the indexes 1, 2, 0 and give the
// ranks 3, 1, 2. Equal sales get different ranks, in the order of the answer.
QList<int> MasaRaporuSayfasi::siralar() const
{
    QList<int> sira(qsizetype(m_masalar.size()));
    std::iota(sira.begin(), sira.end(), 0);
    std::stable_sort(sira.begin(), sira.end(),
        [this](int a, int b) { return sayi(m_masalar[size_t(a)], "toplamSatis") > sayi(m_masalar[size_t(b)], "toplamSatis"); });
    QList<int> rank(sira.size());
    for (int i = 0; i < sira.size(); ++i)
        rank[sira[i]] = i + 1;
    return rank;
}

// The indexes of the tables to show, in display order: first narrowed to the chosen area, then
// sorted. The sorts are stable, so ties keep the order of the answer.
QList<int> MasaRaporuSayfasi::gorunenler() const
{
    QList<int> out;
    for (int i = 0; i < int(m_masalar.size()); ++i)
        if (!m_bolge || bolgeAdi(m_masalar[size_t(i)]) == *m_bolge)
            out << i;
    const auto anahtar = [this](int i, std::string_view key) { return sayi(m_masalar[size_t(i)], key); };
    switch (m_siralama) {
    case 1:
        std::stable_sort(
            out.begin(), out.end(), [&](int a, int b) { return anahtar(a, "siparisSayisi") > anahtar(b, "siparisSayisi"); });
        break;
    case 2:
        std::stable_sort(out.begin(), out.end(), [this](int a, int b) {
            // Names are compared as lower-case text, so upper and lower case do not separate them.
            return Api::text(m_masalar[size_t(a)], "masaAdi").toLower() < Api::text(m_masalar[size_t(b)], "masaAdi").toLower();
        });
        break;
    // Mode 0 and any value without a case of its own sort by sales, highest first.
    default:
        std::stable_sort(
            out.begin(), out.end(), [&](int a, int b) { return anahtar(a, "toplamSatis") > anahtar(b, "toplamSatis"); });
    }
    return out;
}

Theme::Role MasaRaporuSayfasi::siraRengi(int sira)
{
    switch (sira) {
    case 1:
        return Theme::Role::rankGold;
    case 2:
        return Theme::Role::rankSilver;
    case 3:
        return Theme::Role::rankBronze;
    default:
        return Theme::Role::accent;
    }
}

// Rounds up, so cards get narrower instead of leaving a gap. A width of 1000 leaves 968 inside the
// edges; 968 / 392 is 2.47, which gives 3 columns. A grid that has no width yet gives 1, which
// keeps the caller's division valid.
int MasaRaporuSayfasi::sutunSayisi(int genislik)
{
    const int kullanilan = genislik - 2 * kKenar;
    return std::max(1, int(std::ceil(kullanilan / double(kKartGenisligi + kAralik))));
}

// --- loading ---------------------------------------------------------------------------------------

void MasaRaporuSayfasi::filtreDegisti(const CafeRaporFiltreDegerleri &degerler)
{
    m_filtre = degerler;
    // The task is not awaited: a QCoro coroutine starts at once and runs on after its handle is
    // dropped.
    getir();
}

QCoro::Task<void> MasaRaporuSayfasi::getir()
{
    // Without a reported filter there is no request body to send.
    if (!m_filtre)
        co_return;
    // The page may be closed while the request is under way, so after the await no member may be
    // touched before this pointer has been checked.
    QPointer<MasaRaporuSayfasi> self(this);
    // Numbers the loads. If the filter changes during load 1, load 2 raises m_istek to 2; answer 1
    // then finds 1 != 2 and leaves, and the spinner stays until answer 2.
    const int istek = ++m_istek;
    m_yukleniyor = true;
    ciz();
    auto t = Api::resultObject(Paths::cafeMasaRaporu, m_filtre->govde(), { .showLoading = false });
    const std::optional<Json> sonuc = co_await std::move(t);
    if (!self)
        co_return;
    // Counts every answer that reaches a living page, including the ones dropped just below.
    ++m_cevaplar;
    // Only the newest load counts: an older answer belongs to filters no longer shown.
    if (istek != m_istek)
        co_return;
    // Emptied first, so a failed call or an unexpected shape ends as the empty text and not as the
    // previous tables. From here to kartlariKur nothing is awaited, so no resize can place old
    // cards by the new tables' indexes.
    m_masalar = JsonArray();
    m_toplam = 0;
    if (sonuc && sonuc->is_object()) {
        if (const Json *liste = json::member(*sonuc, "masalar"); liste && liste->is_array())
            m_masalar = liste->as_array();
        m_toplam = Api::number(*sonuc, "toplamTutar").value_or(0);
    }
    // A chosen area survives a reload as long as the new answer contains it. Otherwise every card
    // would be filtered out with no area chip marked. This has to precede kartlariKur, which
    // already places cards by m_bolge.
    if (m_bolge && !bolgeler().contains(*m_bolge))
        m_bolge.reset();
    m_yukleniyor = false;
    kartlariKur();
    cipleriGuncelle();
    ciz();
}

// --- the page --------------------------------------------------------------------------------------

void MasaRaporuSayfasi::setSiralama(int mod)
{
    m_siralama = mod;
    cipleriGuncelle();
    // ciz is not needed here: the choice changes neither the totals nor which page of the stack is
    // shown.
    kartlariYerlestir();
}

void MasaRaporuSayfasi::setBolge(std::optional<QString> bolge)
{
    m_bolge = std::move(bolge);
    cipleriGuncelle();
    kartlariYerlestir();
}

void MasaRaporuSayfasi::cipleriGuncelle()
{
    for (int i = 0; i < m_siraCipleri.size(); ++i)
        m_siraCipleri[i]->setSecili(i == m_siralama);
    for (CafeSecimDugmesi *c : std::as_const(m_bolgeCipListesi)) {
        const QString ad = c->property("bolge").toString();
        // The chip for all areas is known by its "tumu" property and not by its text, so an area
        // with the same name is not confused with it. Other chips lack the property, which reads
        // as false.
        c->setSecili(c->property("tumu").toBool() ? !m_bolge : m_bolge && *m_bolge == ad);
    }
}

void MasaRaporuSayfasi::ciz()
{
    // Count and amount cover the whole answer, not just the chosen area.
    m_ozet->setDeger(0, QString::number(m_masalar.size()));
    m_ozet->setDeger(1, cafeRaporTutari(m_toplam));
    // The sort and area chips are hidden while loading and when there is nothing to arrange.
    m_kontroller->setVisible(!m_yukleniyor && !m_masalar.empty());
    m_govde->setCurrentIndex(m_yukleniyor ? 0 : m_masalar.empty() ? 1 : 2);
}

// Cards and area chips are made once per answer; a sort or an area choice only places them again.
void MasaRaporuSayfasi::kartlariKur()
{
    // Deleting a card also takes it out of the grid, as Qt widgets leave their parent when
    // destroyed. The list is cleared straight away so that no dangling pointers remain.
    qDeleteAll(m_kartlar);
    m_kartlar.clear();
    const QList<int> sira = siralar();
    for (int i = 0; i < int(m_masalar.size()); ++i) {
        QWidget *k = kart(m_masalar[size_t(i)], sira[i]);
        // Qt hides a widget when its parent changes; the card appears when kartlariYerlestir makes
        // it visible.
        k->setParent(m_izgara);
        m_kartlar << k;
    }
    // Chips may be deleted directly because this runs only for a new answer, never from a chip's
    // own click.
    qDeleteAll(m_bolgeCipListesi);
    m_bolgeCipListesi.clear();
    // Removes what the deleted chips leave in the layout, such as the closing stretch; otherwise
    // each answer would add another one. takeAt passes ownership on, hence the delete.
    while (QLayoutItem *item = m_bolgeCipleri->takeAt(0))
        delete item;
    const QStringList adlar = bolgeler();
    // With a single area there is nothing to choose, so the row is hidden and gets no chips.
    m_bolgeSatiri->setVisible(adlar.size() > 1);
    if (adlar.size() > 1) {
        auto *tumu = new CafeSecimDugmesi(u"Tümü"_s, CafeSecimDugmesi::Gorunum::cip, kCipSuresi);
        tumu->setObjectName(u"bolgeTumu"_s);
        tumu->setProperty("tumu", true);
        connect(tumu, &QPushButton::clicked, this, [this] { setBolge(std::nullopt); });
        m_bolgeCipListesi << tumu;
        for (const QString &ad : adlar) {
            auto *c = new CafeSecimDugmesi(ad, CafeSecimDugmesi::Gorunum::cip, kCipSuresi);
            c->setObjectName(u"bolgeCipi"_s);
            c->setProperty("bolge", ad);
            connect(c, &QPushButton::clicked, this, [this, ad] { setBolge(ad); });
            m_bolgeCipListesi << c;
        }
        for (CafeSecimDugmesi *c : std::as_const(m_bolgeCipListesi))
            m_bolgeCipleri->addWidget(c);
        m_bolgeCipleri->addStretch();
    }
    kartlariYerlestir();
}

void MasaRaporuSayfasi::kartlariYerlestir()
{
    // A resize can arrive before the constructor has created the grid.
    if (!m_izgara)
        return;
    const QList<int> gorunen = gorunenler();
    const int genislik = m_izgara->width();
    const int sutun = sutunSayisi(genislik);
    // At a width of 1000 with 3 columns this is (1000 - 32 - 24) / 3 = 314. The second card then
    // starts at x = 16 + 326 = 342, and the fourth opens the next row at x = 16, y = 16 + 136 =
    // 152. The lower limit of 1 covers a grid that is still narrower than its edges.
    const int kartGenisligi = std::max(1, (genislik - 2 * kKenar - (sutun - 1) * kAralik) / sutun);
    QSet<int> gosterilen(gorunen.begin(), gorunen.end());
    // Cards outside the chosen area are hidden but kept, so changing the area creates nothing.
    for (int i = 0; i < m_kartlar.size(); ++i)
        m_kartlar[i]->setVisible(gosterilen.contains(i));
    for (int n = 0; n < gorunen.size(); ++n) {
        const int x = kKenar + (n % sutun) * (kartGenisligi + kAralik);
        const int y = kKenar + (n / sutun) * (kKartYuksekligi + kAralik);
        m_kartlar[gorunen[n]]->setGeometry(x, y, kartGenisligi, kKartYuksekligi);
    }
    // Division rounded up: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows.
    const int satir = (int(gorunen.size()) + sutun - 1) / sutun;
    // The cards are in no layout, so the scroll area learns the content's height only from this
    // minimum. Three rows need 32 + 372 + 24 = 428 pixels.
    m_izgara->setMinimumHeight(satir > 0 ? 2 * kKenar + satir * kKartYuksekligi + (satir - 1) * kAralik : 0);
}

// The cards in the order they are shown, which differs from the order in m_kartlar after a sort or
// an area choice.
QList<QWidget *> MasaRaporuSayfasi::kartlar() const
{
    QList<QWidget *> out;
    for (int i : gorunenler())
        out << m_kartlar[i];
    return out;
}

void MasaRaporuSayfasi::resizeEvent(QResizeEvent *event)
{
    PageScaffold::resizeEvent(event);
    kartlariYerlestir();
}

// Builds a card with its texts fixed, so a new answer needs new cards. It has no parent yet;
// kartlariKur gives it one and owns the placing.
QWidget *MasaRaporuSayfasi::kart(const Json &row, int sira)
{
    auto *k = new QFrame;
    k->setObjectName(u"masaKarti"_s);
    k->setProperty("sira", sira);
    Theme::setCard(k);
    auto *v = new QVBoxLayout(k);
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(8);
    auto *ust = new QHBoxLayout;
    ust->setSpacing(10);
    const Theme::Role renk = siraRengi(sira);
    auto *rozet = new QLabel(QString::number(sira));
    rozet->setObjectName(u"siraRozeti"_s);
    rozet->setFixedSize(32, 32);
    rozet->setAlignment(Qt::AlignCenter);
    rozet->setFont(appFont(13, QFont::Bold));
    // The radius is half of the 32-pixel badge, which makes it a circle, with the rank's colour as
    // a faint fill behind the number.
    Theme::setPanel(rozet, { .fill = Theme::color(renk, 0.14), .radius = 16, .text = Theme::color(renk) });
    ust->addWidget(rozet, 0, Qt::AlignTop);
    auto *adlar = new QVBoxLayout;
    adlar->setSpacing(1);
    auto *ad = temaEtiketi(Api::text(row, "masaAdi", u"-"_s), Theme::Type::bodyStrong, Theme::Role::strongText, u"masaAdi"_s);
    ad->setFont(appFont(14, QFont::Bold));
    // Ignoring the name's own width lets a long name be squeezed instead of pushing the amount out
    // of the card.
    ad->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    adlar->addWidget(ad);
    adlar->addWidget(temaEtiketi(bolgeAdi(row), Theme::Type::caption, Theme::Role::muted, u"bolgeAdi"_s));
    ust->addLayout(adlar, 1);
    auto *tutar = new QLabel(cafeRaporTutari(sayi(row, "toplamSatis")));
    tutar->setObjectName(u"tutar"_s);
    tutar->setFont(appFont(18, QFont::Bold));
    Theme::setTextRole(tutar, Theme::Role::accent);
    ust->addWidget(tutar, 0, Qt::AlignTop);
    v->addLayout(ust);
    // Takes up the spare height of the fixed-size card, so the order count sits at the bottom.
    v->addStretch();
    auto *alt = new QHBoxLayout;
    alt->setSpacing(6);
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(u"receipt_long"_s, Theme::Role::muted, 16).pixmap(16, 16));
    alt->addWidget(ikon);
    alt->addWidget(temaEtiketi(Ortak::formatQuantity(std::trunc(sayi(row, "siparisSayisi"))) + u" sipariş"_s, Theme::Type::caption,
        Theme::Role::muted, u"siparisSayisi"_s));
    alt->addStretch();
    v->addLayout(alt);
    return k;
}
