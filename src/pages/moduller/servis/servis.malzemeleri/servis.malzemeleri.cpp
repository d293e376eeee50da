/*
 * Edits the materials of one service record and saves them as one list. m_satirlar holds the rows
 * as JSON and m_kartlar the card of the row at the same index, so the two must stay in step.
 * Loading, adding and removing rebuild the cards through kartlariKur; a changed quantity or an
 * edited row redraws one card with kartiGoster and then the totals with ozetiGoster. Changes stay
 * local until kaydet sends the rows through govde. The edit dialog works on a copy of a row and
 * hands it back when it closes.
 */
#include "pages/moduller/servis/servis.malzemeleri/servis.malzemeleri.h"

#include "library/classes/json.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/nuv.form.field.h"
#include "library/components/page/busy.scope.h"
#include "library/components/page/yuzen.buton.h"
#include "library/models/model.helpers.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.servis.h"
#include "library/services/session.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A number of a row; the service may send it as text in the point form ("2.5").
double uyeSayisi(const Json &o, std::string_view key, double bos)
{
    // bos is the result when the member yields no number.
    return model::readReal(json::member(o, key)).value_or(bos);
}

// A missing quantity counts as 1 and a missing price as 0, so an unpriced row adds nothing.
// Quantity 2.5 at price 40 gives 100; "kdv" is not added.
double tutar(const Json &row)
{
    return uyeSayisi(row, "miktar", 1) * uyeSayisi(row, "birimFiyat", 0);
}

// The object name matters beyond styling: kartiGoster finds a card's labels by it.
QLabel *kartEtiketi(const QString &name, const QString &text, Theme::Role role = Theme::Role::text)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    Theme::setTextRole(l, role);
    return l;
}

} // namespace

// Builds the widgets once; what they show is set later by ozetiGoster and kartiGoster.
ServisMalzemeleri::ServisMalzemeleri(qint64 servisId, QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::accent, .title = u"Servis Malzemeleri"_s,
                       .leading = ScaffoldBar::Leading::back },
          .scroll = false },
          parent)
    , m_servisId(servisId)
{
    setObjectName(u"ServisMalzemeleri"_s);
    auto *alt = kartEtiketi(u"altBaslik"_s, u"Servis #"_s + QString::number(servisId), Theme::Role::onAccent);
    addBarRow(alt);
    m_toplamCipi = kartEtiketi(u"toplamCipi"_s, {}, Theme::Role::onAccent);
    addBarWidget(m_toplamCipi);

    auto *arama = new QHBoxLayout;
    m_arama = new QLineEdit;
    m_arama->setObjectName(u"stokArama"_s);
    m_arama->setPlaceholderText(u"Stok ara..."_s);
    m_arama->setProperty("field", u"outlined"_s);
    m_arama->setMinimumHeight(40);
    m_arama->addAction(Theme::icon(u"search"_s, Theme::Role::muted, 18), QLineEdit::LeadingPosition);
    connect(m_arama, &QLineEdit::returnPressed, this, [this] { stokEkle(); });
    auto *ekle = new QToolButton;
    ekle->setObjectName(u"ekleButonu"_s);
    ekle->setToolTip(u"Malzeme Ekle"_s);
    ekle->setIcon(Theme::icon(u"add"_s, Theme::Role::onAccent, 22));
    ekle->setFixedSize(40, 40);
    Theme::setButtonStyle(ekle, Theme::Button::filled);
    connect(ekle, &QToolButton::clicked, this, [this] { stokEkle(); });
    arama->addWidget(m_arama, 1);
    arama->addWidget(ekle);
    column()->addLayout(arama);

    m_serit = new QWidget;
    m_serit->setObjectName(u"ozetSeridi"_s);
    auto *serit = new QHBoxLayout(m_serit);
    m_seritSol = kartEtiketi(u"malzemeSayisi"_s, {}, Theme::Role::muted);
    m_seritSag = kartEtiketi(u"toplam"_s, {}, Theme::Role::strongText);
    serit->addWidget(m_seritSol);
    serit->addStretch(1);
    serit->addWidget(m_seritSag);
    column()->addWidget(m_serit);

    m_govde = new QStackedWidget;
    auto *yukleme = kartEtiketi(u"yukleniyor"_s, u"Yükleniyor..."_s, Theme::Role::muted);
    yukleme->setAlignment(Qt::AlignCenter);
    auto *kartlar = new QWidget;
    m_kartSutunu = new QVBoxLayout(kartlar);
    m_kartSutunu->setContentsMargins(0, 0, 0, 72);
    // This stretch stays behind the cards, which kartlariKur inserts in front of it, and so keeps
    // a short list at the top.
    m_kartSutunu->addStretch(1);
    QScrollArea *kaydirma = clearScrollOver(kartlar);
    auto *bos = new QWidget;
    bos->setObjectName(u"bosGorunum"_s);
    auto *bv = new QVBoxLayout(bos);
    bv->addStretch(1);
    for (auto [name, text] : { std::pair { u"bosBaslik"_s, u"Henüz malzeme eklenmedi"_s },
             std::pair { u"bosAciklama"_s, u"Yukarıdan stok arayarak ekleyebilirsiniz"_s } }) {
        QLabel *l = kartEtiketi(name, text, Theme::Role::muted);
        l->setAlignment(Qt::AlignCenter);
        bv->addWidget(l);
    }
    auto *malzemeEkle = new QPushButton(u"Malzeme Ekle"_s);
    malzemeEkle->setObjectName(u"malzemeEkleButonu"_s);
    Theme::setButtonStyle(malzemeEkle, Theme::Button::filled);
    connect(malzemeEkle, &QPushButton::clicked, this, [this] { stokEkle(); });
    bv->addWidget(malzemeEkle, 0, Qt::AlignCenter);
    bv->addStretch(1);
    // The order of these three pages is fixed by the indexes in ozetiGoster: 0 loading, 1 cards, 2
    // empty.
    m_govde->addWidget(yukleme);
    m_govde->addWidget(kaydirma);
    m_govde->addWidget(bos);
    column()->addWidget(m_govde, 1);

    m_kaydet = floatingButton(u"kaydetButonu"_s, u"save"_s, u"0 Malzeme Kaydet"_s, [this] { kaydet(); });
    // These two calls come last because both reach ozetiGoster, which uses the total labels, the
    // strip, the stack and the save button created above.
    kartlariKur();
    getir();
}

// Brings a loaded row into the shape the page works with: quantity and price are numbers ("2.5" as
// text becomes 2.5) and the description is never null. Other members stay as they came. A row that
// is no object becomes one, so the later as_object calls hold.
JsonObject ServisMalzemeleri::normalize(const Json &row)
{
    JsonObject o = row.is_object() ? row.as_object() : JsonObject();
    o["miktar"] = uyeSayisi(row, "miktar", 1);
    const Json *aciklama = json::member(row, "urunSatirAciklama");
    if (!aciklama || aciklama->is_null())
        o["urunSatirAciklama"] = "";
    o["birimFiyat"] = uyeSayisi(row, "birimFiyat", 0);
    return o;
}

// Builds the body of the save, an object whose "liste" has one entry per row. Only eight members
// go out; the names shown on the card, such as "stokKodu" and "birimAdi", are left behind. Rows
// added on this page carry id 0.
Json ServisMalzemeleri::govde(qint64 servisId, const JsonArray &satirlar)
{
    JsonArray liste;
    for (const Json &r : satirlar) {
        // A member the row lacks is sent as null rather than left out.
        const auto uye = [&r](std::string_view k) {
            const Json *v = json::member(r, k);
            return v ? *v : Json(nullptr);
        };
        QString aciklama = Api::text(r, "urunSatirAciklama");
        // An empty description is replaced by the stock name in what is sent; the row itself keeps
        // its empty text.
        if (aciklama.isEmpty())
            aciklama = Api::text(r, "stokAdi");
        const Json *kdv = json::member(r, "kdv");
        liste.push_back(JsonObject { { "id", Api::integer(r, "id").value_or(0) }, { "servisId", servisId },
            { "urunId", uye("urunId") }, { "urunBirimId", uye("urunBirimId") }, { "urunSatirAciklama", json::fromQString(aciklama) },
            { "birimFiyat", json::member(r, "birimFiyat") && !uye("birimFiyat").is_null() ? uye("birimFiyat") : Json(0) },
            { "kdv", kdv && !kdv->is_null() ? *kdv : Json(0) }, { "miktar", uyeSayisi(r, "miktar", 1) } });
    }
    return JsonObject { { "liste", std::move(liste) } };
}

QString ServisMalzemeleri::miktarMetni(double miktar)
{
    return Ortak::formatQuantity(miktar);
}

// Also reads the edit dialog's fields, where an empty result makes the save refuse the text.
std::optional<double> ServisMalzemeleri::sayiOku(const QString &text)
{
    return Ortak::parseNumber(text);
}

// Adds the unrounded row amounts and formats once at the end: 2 at 10.5 and 3 at 4 make 33.
QString ServisMalzemeleri::toplamMetni() const
{
    double toplam = 0;
    for (const Json &r : m_satirlar)
        toplam += tutar(r);
    return Ortak::formatMoney(toplam) + u" ₺"_s;
}

// Brings everything that depends on the whole list up to date. It must run after each change to
// m_satirlar or m_yukleniyor, otherwise count, total and visible view go stale.
void ServisMalzemeleri::ozetiGoster()
{
    const bool var = !m_satirlar.empty();
    m_toplamCipi->setVisible(var);
    m_toplamCipi->setText(toplamMetni());
    m_serit->setVisible(var);
    m_seritSol->setText(QString::number(m_satirlar.size()) + u" malzeme"_s);
    m_seritSag->setText(u"Toplam: "_s + toplamMetni());
    m_kaydet->setVisible(var);
    // During a save the button reads "Kaydediliyor...", and a quantity changed meanwhile must not
    // overwrite that; kaydet puts the count back itself.
    if (!BusyScope::running(m_kaydet))
        m_kaydet->setText(QString::number(m_satirlar.size()) + u" Malzeme Kaydet"_s);
    // Loading wins over the row count, so a reload hides the cards of the rows held so far.
    m_govde->setCurrentIndex(m_yukleniyor ? 0 : var ? 1 : 2);
}

// Builds a card with empty labels; kartiGoster fills them. The index is not used, because the
// handlers look up the card's position when they fire.
QWidget *ServisMalzemeleri::malzemeKarti(int index)
{
    auto *kart = new QPushButton;
    kart->setObjectName(u"malzemeKarti"_s);
    kart->setFlat(true);
    kart->setMinimumHeight(76);
    kart->setCursor(Qt::PointingHandCursor);
    Theme::setCard(kart);
    auto *h = new QHBoxLayout(kart);
    auto *sol = new QVBoxLayout;
    sol->addWidget(kartEtiketi(u"stokAdi"_s, {}, Theme::Role::strongText));
    QLabel *aciklama = kartEtiketi(u"aciklama"_s, {}, Theme::Role::muted);
    aciklama->setWordWrap(true);
    sol->addWidget(aciklama);
    sol->addWidget(kartEtiketi(u"cipler"_s, {}, Theme::Role::muted));
    h->addLayout(sol, 1);
    auto *sag = new QVBoxLayout;
    auto *adim = new QHBoxLayout;
    auto *eksi = new QToolButton;
    eksi->setObjectName(u"eksiButonu"_s);
    eksi->setIcon(Theme::icon(u"remove"_s, Theme::Role::accent, 18));
    auto *arti = new QToolButton;
    arti->setObjectName(u"artiButonu"_s);
    arti->setIcon(Theme::icon(u"add"_s, Theme::Role::accent, 18));
    adim->addWidget(eksi);
    adim->addWidget(kartEtiketi(u"miktar"_s, {}, Theme::Role::strongText));
    adim->addWidget(arti);
    sag->addLayout(adim);
    sag->addWidget(kartEtiketi(u"tutar"_s, {}), 0, Qt::AlignRight);
    h->addLayout(sag);
    // A card already replaced by kartlariKur but not yet deleted is no longer in m_kartlar;
    // indexOf then gives -1, which the called methods turn away.
    connect(eksi, &QToolButton::clicked, this, [this, kart] { azalt(int(m_kartlar.indexOf(kart))); });
    connect(arti, &QToolButton::clicked, this, [this, kart] { arttir(int(m_kartlar.indexOf(kart))); });
    connect(kart, &QPushButton::clicked, this, [this, kart] { duzenle(int(m_kartlar.indexOf(kart))); });
    // The card's menu stands in for the swipe of touch screens.
    auto *sil = new QAction(u"Sil"_s, kart);
    sil->setObjectName(u"silEylemi"_s);
    connect(sil, &QAction::triggered, this, [this, kart] { cikar(int(m_kartlar.indexOf(kart))); });
    kart->addAction(sil);
    // With this policy Qt builds the context menu from the widget's own actions, so adding the
    // action to the card is enough.
    kart->setContextMenuPolicy(Qt::ActionsContextMenu);
    Q_UNUSED(index);
    return kart;
}

// Writes one row into its card. An index outside either list is ignored.
void ServisMalzemeleri::kartiGoster(int index)
{
    if (index < 0 || index >= m_kartlar.size() || index >= int(m_satirlar.size()))
        return;
    QWidget *kart = m_kartlar[index];
    const Json &r = m_satirlar[std::size_t(index)];
    const QString ad = Api::text(r, "stokAdi");
    kart->findChild<QLabel *>(u"stokAdi"_s)->setText(ad.isEmpty() ? u"—"_s : ad);
    const QString aciklama = Api::text(r, "urunSatirAciklama");
    auto *aciklamaEtiketi = kart->findChild<QLabel *>(u"aciklama"_s);
    aciklamaEtiketi->setText(aciklama);
    aciklamaEtiketi->setVisible(!aciklama.isEmpty());
    QStringList cipler;
    for (const char *k : { "stokKodu", "birimAdi" }) {
        if (const QString t = Api::text(r, k); !t.isEmpty())
            cipler << t;
    }
    // A rate of 0 or a missing one adds no chip.
    if (uyeSayisi(r, "kdv", 0) > 0)
        cipler << u"KDV %"_s + Api::text(r, "kdv");
    kart->findChild<QLabel *>(u"cipler"_s)->setText(cipler.join(u"  ·  "_s));
    kart->findChild<QLabel *>(u"miktar"_s)->setText(miktarMetni(uyeSayisi(r, "miktar", 1)));
    auto *tutarEtiketi = kart->findChild<QLabel *>(u"tutar"_s);
    const double t = tutar(r);
    // An amount of 0 shows the prompt to enter a price instead, in the hint colour; a row just
    // added from stock starts that way.
    tutarEtiketi->setText(t > 0 ? Ortak::formatMoney(t) + u" ₺"_s : u"Fiyat gir"_s);
    Theme::setTextRole(tutarEtiketi, t > 0 ? Theme::Role::strongText : Theme::Role::hint);
}

// Rebuilds all cards from m_satirlar, which restores the match between card and row indexes after
// rows were added, removed or replaced.
void ServisMalzemeleri::kartlariKur()
{
    for (QWidget *k : std::as_const(m_kartlar))
        k->deleteLater();
    m_kartlar.clear();
    for (int i = 0; i < int(m_satirlar.size()); ++i) {
        QWidget *k = malzemeKarti(i);
        // Old cards may still sit in the layout here; inserting at i puts the new ones in row
        // order ahead of them and of the stretch.
        m_kartSutunu->insertWidget(i, k);
        // The card has to be in m_kartlar before kartiGoster, which finds it by index and would
        // otherwise leave it blank.
        m_kartlar << k;
        kartiGoster(i);
    }
    ozetiGoster();
}

// Loads the record's rows and replaces the local ones, including changes not yet saved. If no rows
// come back, those held so far stay.
QCoro::Task<void> ServisMalzemeleri::getir()
{
    QPointer<ServisMalzemeleri> self(this);
    m_yukleniyor = true;
    ozetiGoster();
    JsonObject body { { "id", m_servisId }, { "aranan", "" } };
    const SessionLoad oturum;
    auto istek = Api::rows(Paths::servisMalzemeListele, std::move(body), { .showLoading = false });
    const std::optional<JsonArray> rows = co_await std::move(istek);
    if (!self)
        co_return;
    // oturum was created before the request; without rows it is given this same load to run again.
    if (!rows)
        oturum.againAfterSignIn(this, [this] { getir(); });
    if (rows) {
        m_satirlar.clear();
        for (const Json &r : *rows)
            m_satirlar.push_back(normalize(r));
    }
    // Cleared before the rebuild, because the ozetiGoster call at its end chooses the view from
    // this flag and would stay on the loading page.
    m_yukleniyor = false;
    kartlariKur();
}

// Reached from the return key and both add buttons; the named BusyScope lets only one selection
// run at a time.
QCoro::Task<void> ServisMalzemeleri::stokEkle()
{
    BusyScope busy(this, "stokEkle");
    if (!busy.started())
        co_return;
    auto secim = Openers::stokSecCoklu(m_arama->text(), true);
    const std::optional<QList<TblStokKart>> kartlar = co_await std::move(secim);
    if (!busy || !kartlar)
        co_return;
    for (const TblStokKart &k : *kartlar) {
        bool bulundu = false;
        for (Json &r : m_satirlar) {
            // A card already listed gets one more instead of a second row. Rows added in this loop
            // are searched too, so a new card chosen twice ends as one row with quantity 2. The
            // check on stokId matters because two empty optionals compare equal: without it, a
            // card without an id would merge into a row without one.
            if (k.stokId && Api::integer(r, "urunId") == k.stokId) {
                r.as_object()["miktar"] = uyeSayisi(r, "miktar", 1) + 1;
                bulundu = true;
                break;
            }
        }
        if (bulundu)
            continue;
        // Takes the shape normalize gives loaded rows, with numeric quantity and price and an
        // empty description; id 0 sets it apart from stored rows.
        m_satirlar.push_back(JsonObject { { "id", 0 }, { "urunId", model::toValue(k.stokId) },
            { "urunBirimId", model::toValue(k.birimId) }, { "stokAdi", json::fromQString(k.aciklama.value_or(QString())) },
            { "stokKodu", json::fromQString(k.kod.value_or(QString())) },
            { "birimAdi", json::fromQString(k.birimAciklamasi.value_or(QString())) }, { "miktar", 1.0 },
            { "birimFiyat", 0.0 }, { "kdv", k.kdvSatis.value_or(0) }, { "urunSatirAciklama", "" } });
    }
    // Reached only after a selection; a cancelled one leaves the search text in place.
    m_arama->clear();
    kartlariKur();
}

// Steps by 1 and keeps fractions, so 2.5 becomes 3.5. The number of rows is unchanged, so one card
// and the totals are enough to redraw.
void ServisMalzemeleri::arttir(int index)
{
    if (index < 0 || index >= int(m_satirlar.size()))
        return;
    Json &r = m_satirlar[std::size_t(index)];
    r.as_object()["miktar"] = uyeSayisi(r, "miktar", 1) + 1;
    kartiGoster(index);
    ozetiGoster();
}

void ServisMalzemeleri::azalt(int index)
{
    if (index < 0 || index >= int(m_satirlar.size()))
        return;
    Json &r = m_satirlar[std::size_t(index)];
    const double miktar = uyeSayisi(r, "miktar", 1);
    // Quantities of 1 or less stay as they are. Since only the value before the step is tested,
    // 1.5 still goes down to 0.5. Taking a row off the list is left to cikar.
    if (miktar <= 1)
        return;
    r.as_object()["miktar"] = miktar - 1;
    kartiGoster(index);
    ozetiGoster();
}

// The dialog gets a copy of the row, so nothing changes here until it returns one.
QCoro::Task<void> ServisMalzemeleri::duzenle(int index)
{
    QPointer<ServisMalzemeleri> self(this);
    if (index < 0 || index >= int(m_satirlar.size()))
        co_return;
    auto acilis = NuvDialogs::showPageInModal(new MalzemeDuzenleDialog(m_satirlar[std::size_t(index)].as_object()), ModalSizeType::small);
    const QVariant sonuc = co_await std::move(acilis);
    // Cancelling closes the dialog without a value, so the result is no Json and the row stays.
    // The index is checked again because the list may have become shorter during the wait.
    if (!self || sonuc.metaType() != QMetaType::fromType<Json>() || index >= int(m_satirlar.size()))
        co_return;
    m_satirlar[std::size_t(index)] = sonuc.value<Json>();
    kartiGoster(index);
    ozetiGoster();
}

QCoro::Task<void> ServisMalzemeleri::cikar(int index)
{
    QPointer<ServisMalzemeleri> self(this);
    if (index < 0 || index >= int(m_satirlar.size()))
        co_return;
    // The card is remembered instead of the index, which could point to another row after a
    // rebuild while the question is open.
    QPointer<QWidget> kart = m_kartlar.value(index);
    auto soru = NuvDialogs::showAlert(u"Sil"_s, u"Bu malzemeyi listeden çıkarmak istiyor musunuz?"_s, true);
    const bool evet = co_await std::move(soru);
    if (!self || !evet || !kart)
        co_return;
    // If the card was deleted meanwhile, the QPointer is null; if it was replaced but still
    // exists, it is not found here. Either way no row is removed.
    const qsizetype i = m_kartlar.indexOf(kart.data());
    if (i < 0)
        co_return;
    // Only the local list loses the row; the service hears of it with the next save, whose list no
    // longer has it.
    m_satirlar.erase(m_satirlar.begin() + i);
    kartlariKur();
}

// Sends the whole list and closes the page on success; after a failure the page stays open with
// its rows.
QCoro::Task<void> ServisMalzemeleri::kaydet()
{
    BusyScope busy(this, m_kaydet);
    if (!busy.started())
        co_return;
    m_kaydet->setText(u"Kaydediliyor..."_s);
    // The body is built before the wait, so a quantity changed while the request runs is not part
    // of it.
    auto istek = Api::save(Paths::servisMalzemeEkleGuncelle, govde(m_servisId, m_satirlar), u"Kaydedilemedi."_s);
    const Api::Saved saved = co_await std::move(istek);
    if (!busy)
        co_return;
    // Set directly because the BusyScope is still alive here, and ozetiGoster leaves the text
    // alone while it runs.
    m_kaydet->setText(QString::number(m_satirlar.size()) + u" Malzeme Kaydet"_s);
    const Json *ro = json::member(saved.answer, "resultObject");
    // Success takes both the ok flag and a result that is not null.
    if (saved.ok && ro && !ro->is_null()) {
        closePage();
        NuvDialogs::showSnackBar(u"Başarılı"_s, u"Malzemeler kaydedildi."_s, NuvDialogs::green);
        co_return;
    }
    // A refusal has shown its own alert; a missing answer or result is told here.
    if (!Api::refused(saved.answer))
        NuvDialogs::showSnackBar(u"Hata"_s, u"Kaydedilemedi."_s, NuvDialogs::red);
}

// ---- the edit dialog ----------------------------------------------------------------------------

MalzemeDuzenleDialog::MalzemeDuzenleDialog(JsonObject satir, QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::surface,
                       .title = Api::text(satir, "stokAdi").isEmpty() ? u"Malzeme Düzenle"_s : Api::text(satir, "stokAdi") },
          .maxWidth = 400 },
          parent)
    , m_satir(std::move(satir))
{
    setObjectName(u"MalzemeDuzenleDialog"_s);
    // Missing numbers open as 1 for the quantity and 0 for the price, the defaults normalize uses.
    const auto duz = [](const Json &o, std::string_view k, double bos) { return Ortak::formatInput(uyeSayisi(o, k, bos)); };
    m_miktar = new NuvFormField({ .label = u"Miktar"_s, .text = duz(m_satir, "miktar", 1),
        .keyboardType = NuvFormField::KeyboardType::decimal });
    m_miktar->setObjectName(u"miktar"_s);
    m_fiyat = new NuvFormField({ .label = u"Birim Fiyat (₺)"_s, .text = duz(m_satir, "birimFiyat", 0),
        .keyboardType = NuvFormField::KeyboardType::decimal });
    m_fiyat->setObjectName(u"birimFiyat"_s);
    // The stock name is offered only when the description is absent or null; an empty one opens as
    // an empty field.
    const Json *aciklama = m_satir.if_contains("urunSatirAciklama");
    m_aciklama = new NuvFormField({ .label = u"Satır Açıklaması"_s,
        .text = aciklama && !aciklama->is_null() ? Api::text(m_satir, "urunSatirAciklama") : Api::text(m_satir, "stokAdi") });
    m_aciklama->setObjectName(u"urunSatirAciklama"_s);
    column()->addWidget(m_miktar);
    column()->addWidget(m_fiyat);
    column()->addWidget(m_aciklama);
    auto *h = new QHBoxLayout;
    auto *iptal = new QPushButton(u"İptal"_s);
    Theme::setButtonStyle(iptal, Theme::Button::flat);
    // Closing without a value is what tells duzenle to leave the row alone.
    connect(iptal, &QPushButton::clicked, this, [this] { closePage(); });
    auto *kaydet = new QPushButton(u"Kaydet"_s);
    kaydet->setObjectName(u"kaydetButonu"_s);
    kaydet->setIcon(Theme::icon(u"check"_s, Theme::Role::onAccent, 18));
    Theme::setButtonStyle(kaydet, Theme::Button::filled);
    // this-> is needed, since the plain name is the local button here and not the method.
    connect(kaydet, &QPushButton::clicked, this, [this] { this->kaydet(); });
    h->addStretch(1);
    h->addWidget(iptal);
    h->addWidget(kaydet);
    column()->addLayout(h);
}

QCoro::Task<void> MalzemeDuzenleDialog::kaydet()
{
    BusyScope busy(this, "kaydet");
    if (!busy.started())
        co_return;
    // Empty fields take their defaults; text that is no number is refused, never taken as 0.
    const QString miktarMetni = m_miktar->text().trimmed();
    const QString fiyatMetni = m_fiyat->text().trimmed();
    // An empty field gives a value, so only typed text that cannot be read leaves the optional
    // empty and reaches the refusal below.
    const std::optional<double> miktar = miktarMetni.isEmpty() ? 1.0 : ServisMalzemeleri::sayiOku(miktarMetni);
    const std::optional<double> fiyat = fiyatMetni.isEmpty() ? 0.0 : ServisMalzemeleri::sayiOku(fiyatMetni);
    if (!miktar || !fiyat) {
        // When both fields are unreadable, the quantity is named first. The dialog stays open with
        // what was typed.
        co_await NuvDialogs::showAlert(u"Uyarı"_s, !miktar ? u"Miktar okunamadı."_s : u"Birim fiyat okunamadı."_s);
        co_return;
    }
    m_satir["miktar"] = *miktar;
    m_satir["birimFiyat"] = *fiyat;
    m_satir["urunSatirAciklama"] = json::fromQString(m_aciklama->text());
    // The full row goes back, so members not edited here, such as "id" and "urunId", survive the
    // replacement. It must travel as Json: duzenle compares the exact type and would ignore a
    // JsonObject.
    closePage(QVariant::fromValue(Json(m_satir)));
}
