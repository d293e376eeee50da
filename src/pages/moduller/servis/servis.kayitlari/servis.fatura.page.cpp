/*
 * Builds an invoice out of a service record's materials. The constructor lays out the page and
 * queues acilis(), which finds a stock card for each material, turns it into a line through
 * detayEkle() and then ends the loading state. Later additions, edits and removals change
 * m_detaylar and call goster(), which rebuilds the cards and totals from that list. The drawer
 * writes the header values into members, and faturala() joins them with the lines in one request.
 * Coroutines that touch the page after an await first check that it still exists, because the user
 * may close it while an answer is pending.
 */
#include "pages/moduller/servis/servis.kayitlari/servis.fatura.page.h"

#include "library/classes/belge.model.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/busy.scope.h"
#include "library/models/model.helpers.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.servis.h"
#include "library/services/paths.stok.h"
#include "platform/platform.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The object name is more than a label for styling: goster() finds the "satirSayisi" label again
// through it.
QLabel *faturaEtiketi(const QString &name, const QString &text, Theme::Role role = Theme::Role::text)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    Theme::setTextRole(l, role);
    return l;
}

// Also formats the quantity in satirKarti(), so quantities and prices share one number format
// there.
QString para(double d)
{
    return Ortak::formatMoney(d);
}

// The value becomes part of the button text here, so a later change shows only once the drawer is
// rebuilt.
QPushButton *cekmeceSatiri(const QString &name, const QString &label, const QString &value)
{
    auto *b = new QPushButton(label + u": "_s + value);
    b->setObjectName(name);
    b->setMinimumHeight(44);
    Theme::setButtonStyle(b, Theme::Button::box);
    return b;
}

// Takes the start text at creation; cekmeceIcerigi() connects the field to its member afterwards,
// so filling it does not count as an edit.
QLineEdit *cekmeceMetni(const QString &name, const QString &hint, const QString &text)
{
    auto *e = new QLineEdit(text);
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setProperty("field", u"outlined"_s);
    e->setMinimumHeight(40);
    return e;
}

} // namespace

// The document number starts as the service number. It is read from m_servisNo, because the
// parameter has already been moved from at that point, and this relies on m_servisNo being
// declared before m_belgeNo: members initialise in declaration order, not in the order of this
// list.
ServisFaturalaPage::ServisFaturalaPage(qint64 servisId, qint64 cariId, JsonArray malzemeler, QString servisNo, QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::accent, .title = u"Servis Faturala"_s,
                       .leading = ScaffoldBar::Leading::back },
          .scroll = false },
          parent)
    , m_servisId(servisId)
    , m_cariId(cariId)
    , m_malzemeler(std::move(malzemeler))
    , m_servisNo(std::move(servisNo))
    , m_tarih(platform::clock().now())
    , m_belgeNo(m_servisNo)
{
    setObjectName(u"ServisFaturalaPage"_s);
    m_altBaslik = faturaEtiketi(u"altBaslik"_s, {}, Theme::Role::onAccent);
    m_altBaslik->hide();
    addBarRow(m_altBaslik);
    // The drawer receives a builder instead of a finished widget, so its content is made from the
    // members' current values. Handlers that change a value shown on a row call rebuild() for that
    // reason.
    m_cekmece = new NwEndDrawer(this, [this] { return cekmeceIcerigi(); });
    // Opens the drawer and saves nothing yet; the request goes out from the button inside it.
    addBarAction(u"kaydetButonu"_s, u"receipt_long"_s, u"Kaydet"_s, Theme::Role::onAccent, [this] { m_cekmece->open(); });

    auto *arama = new QHBoxLayout;
    m_arama = new QLineEdit;
    m_arama->setObjectName(u"stokArama"_s);
    m_arama->setPlaceholderText(u"Stok ara..."_s);
    m_arama->setProperty("field", u"outlined"_s);
    m_arama->setMinimumHeight(40);
    m_arama->addAction(Theme::icon(u"search"_s, Theme::Role::muted, 18), QLineEdit::LeadingPosition);
    // Enter, the add button and the button of the empty view all lead to stokSec(), whose
    // BusyScope stops a second run while one is under way.
    connect(m_arama, &QLineEdit::returnPressed, this, [this] { stokSec(); });
    auto *ekle = new QToolButton;
    ekle->setObjectName(u"ekleButonu"_s);
    ekle->setToolTip(u"Ürün Ekle"_s);
    ekle->setIcon(Theme::icon(u"add"_s, Theme::Role::onAccent, 22));
    ekle->setFixedSize(40, 40);
    Theme::setButtonStyle(ekle, Theme::Button::filled);
    connect(ekle, &QToolButton::clicked, this, [this] { stokSec(); });
    arama->addWidget(m_arama, 1);
    arama->addWidget(ekle);
    column()->addLayout(arama);

    auto *baslik = new QHBoxLayout;
    m_baslikEtiketi = faturaEtiketi(u"urunlerBasligi"_s, {}, Theme::Role::muted);
    Theme::setType(m_baslikEtiketi, Theme::Type::bodyStrong);
    baslik->addWidget(m_baslikEtiketi);
    baslik->addStretch(1);
    QLabel *cip = faturaEtiketi(u"servisCipi"_s, u"Servis #"_s + QString::number(servisId), Theme::Role::accent);
    Theme::setTint(cip, Theme::Role::accent);
    baslik->addWidget(cip);
    column()->addLayout(baslik);

    m_govde = new QStackedWidget;
    auto *yukleme = faturaEtiketi(u"yukleniyor"_s, u"Servis ürünleri yükleniyor..."_s, Theme::Role::muted);
    yukleme->setAlignment(Qt::AlignCenter);
    auto *kartlar = new QWidget;
    m_kartSutunu = new QVBoxLayout(kartlar);
    // The stretch stays last and pushes the cards to the top; goster() inserts cards in front of
    // it.
    m_kartSutunu->addStretch(1);
    auto *bos = new QWidget;
    bos->setObjectName(u"bosGorunum"_s);
    auto *bv = new QVBoxLayout(bos);
    bv->addStretch(1);
    QLabel *bosYazi = faturaEtiketi(u"bosBaslik"_s, u"Henüz ürün eklenmedi"_s, Theme::Role::muted);
    bosYazi->setAlignment(Qt::AlignCenter);
    bv->addWidget(bosYazi);
    auto *urunEkle = new QPushButton(u"Ürün Ekle"_s);
    urunEkle->setObjectName(u"urunEkleButonu"_s);
    Theme::setButtonStyle(urunEkle, Theme::Button::filled);
    connect(urunEkle, &QPushButton::clicked, this, [this] { stokSec(); });
    bv->addWidget(urunEkle, 0, Qt::AlignCenter);
    bv->addStretch(1);
    // The order of these three calls fixes the indexes that goster() selects: 0 for loading, 1 for
    // the cards, 2 for the empty view.
    m_govde->addWidget(yukleme);
    m_govde->addWidget(clearScrollOver(kartlar));
    m_govde->addWidget(bos);
    column()->addWidget(m_govde, 1);

    m_altCubuk = new QWidget;
    m_altCubuk->setObjectName(u"altCubuk"_s);
    Theme::setCard(m_altCubuk);
    auto *ah = new QHBoxLayout(m_altCubuk);
    auto *av = new QVBoxLayout;
    m_toplamlar = faturaEtiketi(u"toplamlar"_s, {}, Theme::Role::muted);
    m_genelToplam = faturaEtiketi(u"genelToplam"_s, {}, Theme::Role::strongText);
    Theme::setType(m_genelToplam, Theme::Type::bodyStrong);
    av->addWidget(m_toplamlar);
    av->addWidget(m_genelToplam);
    ah->addLayout(av, 1);
    ah->addWidget(faturaEtiketi(u"satirSayisi"_s, {}, Theme::Role::muted));
    column()->addWidget(m_altCubuk);

    // m_yukleniyor is still true here, so this first call shows the loading text and hides the
    // bottom bar.
    goster();
    // After the first frame, as the page is shown.
    QMetaObject::invokeMethod(this, [this] { acilis(); }, Qt::QueuedConnection);
}

double ServisFaturalaPage::netFiyat(double fiyat, bool kdvDahil, double oran)
{
    // A price of 120 with 20 percent VAT included gives 120 / 1.2 = 100. A rate of 0 or below
    // returns the price unchanged.
    return kdvDahil && oran > 0 ? fiyat / (1 + oran / 100) : fiyat;
}

// Computes the amounts from quantity, net unit price and rate, without any discount. Quantity 2 at
// 50 with 20 percent VAT gives a total of 100, VAT of 20 and a net total of 120.
TblSiparisDetay ServisFaturalaPage::satir(
    const TblStokKart &kart, int satirNo, std::optional<double> miktar, double fiyat, std::optional<double> kdvOrani)
{
    TblSiparisDetay d;
    d.id = 0;
    d.fisId = 0;
    d.stokId = kart.stokId;
    d.stokErpId = kart.stokErpId;
    d.satirNo = satirNo;
    d.miktar = miktar.value_or(1);
    d.birimFiyat = fiyat;
    d.toplam = d.miktar * d.birimFiyat;
    // A given rate of 0 is kept and does not fall back to the card's rate. detayEkle() has already
    // settled the rate and passes it in, so the fallback serves direct callers.
    d.kdvOrani = kdvOrani.value_or(double(kart.kdvSatis.value_or(0)));
    d.kdvTutari = d.toplam * d.kdvOrani / 100;
    d.netToplam = d.toplam + d.kdvTutari;
    // Code, name and unit are copied into the line, so satirKarti() can draw it without looking
    // the card up again.
    d.stokKodu = kart.kod;
    d.stokAdi = kart.aciklama;
    d.birimAdi = kart.birimAciklamasi;
    return d;
}

// The chosen customer is held here for the price lookup, the drawer and the invoice header. A
// customer without a title hides the row under the page title instead of leaving an empty strip.
void ServisFaturalaPage::setCari(const TblCariKart &cari)
{
    m_cari = cari;
    const QString unvan = m_cari.cariUnvani.value_or(QString());
    m_altBaslik->setText(unvan);
    m_altBaslik->setVisible(!unvan.isEmpty());
}

// The order matters: the customer comes first because stokFiyatGetir() sends m_cari.id with its
// price request. Materials priced before that would be asked for without the customer.
QCoro::Task<void> ServisFaturalaPage::acilis()
{
    QPointer<ServisFaturalaPage> self(this);
    // Without a customer id, or when the card cannot be fetched, the page still opens; faturala()
    // then refuses until a customer is picked in the drawer.
    if (m_cariId > 0) {
        auto istek = Ortak().cariGetirId(m_cariId);
        const std::optional<TblCariKart> kart = co_await std::move(istek);
        if (!self)
            co_return;
        if (kart)
            setCari(*kart);
    }
    // Collects what could not be added, so one missing card does not stop the remaining materials.
    QStringList eklenemeyen;
    for (const Json &m : m_malzemeler) {
        const QString kod = Api::text(m, "stokKodu").trimmed();
        // A material without a code cannot be searched for. It is reported by its name, or without
        // a name by "#" and its product id, with "?" standing in for a missing id.
        if (kod.isEmpty()) {
            const QString ad = Api::text(m, "stokAdi");
            eklenemeyen << (ad.isEmpty() ? u"#"_s + Api::text(m, "urunId", u"?"_s) : ad);
            continue;
        }
        // Materials are handled one after the other, not in parallel, so the lines keep the
        // record's order and get consecutive numbers.
        auto arama = stokAra(kod);
        const std::optional<TblStokKart> kart = co_await std::move(arama);
        if (!self)
            co_return;
        if (!kart) {
            eklenemeyen << kod;
            continue;
        }
        // A number may come as text in the point form ("2.5").
        const auto deger = [&m](std::string_view k) { return model::readReal(json::member(m, k)); };
        // A missing rate is passed on as missing, which lets detayEkle() use the card's rate. A
        // present one is converted because detayEkle() takes an integer.
        const std::optional<double> kdv = deger("kdv");
        auto ekle = detayEkle(*kart, deger("miktar"), deger("birimFiyat"),
            kdv ? json::truncatedInt(*kdv) : std::nullopt);
        co_await std::move(ekle);
        if (!self)
            co_return;
    }
    // If no number comes back, the field is left as it is and can be filled in the drawer.
    auto no = Ortak::fisNoGetir(1, 8);
    const std::optional<QString> fisNo = co_await std::move(no);
    if (!self)
        co_return;
    if (fisNo)
        m_fisNo = *fisNo;
    // The flag must fall before goster() runs, or the page would stay on the loading text.
    // detayEkle() did not redraw during loading, so this one call shows all the lines together.
    m_yukleniyor = false;
    goster();
    // Emitted after the redraw, so a listener finds cards and totals in place, and before the
    // warning below is shown.
    Q_EMIT hazir();
    // Materials that could not become lines are named, so none is dropped unnoticed.
    if (!eklenemeyen.isEmpty())
        NuvDialogs::showAlert(u"Uyarı"_s, u"Faturaya eklenemeyen malzemeler: "_s + eklenemeyen.join(u", "_s));
}

// Looks a card up in two steps: first with the code in its own request field, then as a general
// search text. Returns nothing when neither step finds a card, and acilis() then reports the code.
QCoro::Task<std::optional<TblStokKart>> ServisFaturalaPage::stokAra(QString kod)
{
    JsonObject tam { { "aranan", "" }, { "kodu", json::fromQString(kod) }, { "tumunuGetir", true } };
    auto istek = Api::rows(Paths::stokListele, std::move(tam), { .showLoading = false, .alerts = false });
    const std::optional<JsonArray> rows = co_await std::move(istek);
    // The first row is taken without comparing its code, since the request itself asked for that
    // code. A failed request and an empty answer both move on to the second search.
    if (rows && !rows->empty())
        co_return TblStokKart::fromJson(rows->front());
    JsonObject gevsek { { "aranan", json::fromQString(kod) }, { "tumunuGetir", true } };
    auto istek2 = Api::rows(Paths::stokListele, std::move(gevsek), { .showLoading = false, .alerts = false });
    const std::optional<JsonArray> rows2 = co_await std::move(istek2);
    // A general search can return cards that do not carry this code, so a row counts only if its
    // code is equal apart from case and outer spaces: " abc-1 " matches "ABC-1". A failed request
    // is treated as an empty list.
    for (const Json &r : rows2.value_or(JsonArray())) {
        if (Api::text(r, "kod").trimmed().toLower() == kod.toLower())
            co_return TblStokKart::fromJson(r);
    }
    co_return std::nullopt;
}

// The card is taken by value so that it lives in the coroutine's own frame; it is read again after
// the await, when a caller's object might be gone.
QCoro::Task<double> ServisFaturalaPage::stokFiyatGetir(TblStokKart kart, double oran)
{
    auto istek = Belge::stokFiyatGetir(kart.stokId.value_or(0), m_cari.id, 2, oran);
    const std::optional<double> fiyat = co_await std::move(istek);
    // Turns a missing price into a plain number, so detayEkle() can add the line either way.
    co_return Belge::fiyatVeyaSifir(fiyat, kart.aciklama.value_or(QString()));
}

// The one way in for new lines, both from the opening and from stokSec(). A given price is used as
// it is, even 0; only a missing one starts a lookup.
QCoro::Task<void> ServisFaturalaPage::detayEkle(
    TblStokKart kart, std::optional<double> miktar, std::optional<double> fiyat, std::optional<qint64> kdv)
{
    QPointer<ServisFaturalaPage> self(this);
    // The rate is settled first because the price lookup takes it too: the given rate, else the
    // card's, else 0.
    const double oran = kdv ? double(*kdv) : double(kart.kdvSatis.value_or(0));
    double birimFiyat = 0;
    if (fiyat) {
        birimFiyat = *fiyat;
    } else {
        auto istek = stokFiyatGetir(kart, oran);
        birimFiyat = co_await std::move(istek);
        if (!self)
            co_return;
    }
    // The line number is worked out after the await, so a line added in the meantime is counted.
    // With three lines present the new one becomes 4. Size plus one is free because satirSil()
    // keeps the numbers running from 1 without gaps.
    m_detaylar << satir(kart, int(m_detaylar.size()) + 1, miktar, birimFiyat, oran);
    // During the opening acilis() redraws once at the end; redrawing here would rebuild the cards
    // for each material.
    if (!m_yukleniyor)
        goster();
}

// Draws one line as a clickable card. The handlers hold the card, not its position, and look the
// position up in m_kartlar when they fire; m_kartlar runs parallel to m_detaylar. A card no longer
// in that list yields -1, which detayDuzenle() and satirSil() reject.
QWidget *ServisFaturalaPage::satirKarti(const TblSiparisDetay &d)
{
    auto *kart = new QPushButton;
    kart->setObjectName(u"satirKarti"_s);
    kart->setFlat(true);
    // A push button takes its size from its own text, which is empty here, so the minimum height
    // makes room for the labels laid out inside.
    kart->setMinimumHeight(72);
    Theme::setCard(kart);
    auto *h = new QHBoxLayout(kart);
    h->addWidget(faturaEtiketi(u"satirNo"_s, QString::number(d.satirNo.value_or(0)), Theme::Role::accent));
    auto *orta = new QVBoxLayout;
    // A line without a name shows its stock id instead, and a dash if that is missing too.
    const QString ad = d.stokAdi.value_or(QString());
    orta->addWidget(faturaEtiketi(u"stokAdi"_s,
        !ad.isEmpty() ? ad : d.stokId ? u"Stok #"_s + QString::number(*d.stokId) : u"—"_s, Theme::Role::strongText));
    orta->addWidget(faturaEtiketi(u"stokKodu"_s, d.stokKodu.value_or(QString()), Theme::Role::muted));
    const QString birim = d.birimAdi.value_or(QString());
    orta->addWidget(faturaEtiketi(u"miktarFiyat"_s,
        para(d.miktar) + u' ' + (birim.isEmpty() ? u"adet"_s : birim) + u" × "_s + para(d.birimFiyat) + u" ₺"_s,
        Theme::Role::muted));
    // Badges keep the number of their discount slot: with 10, 0 and 5 the card shows "İnd.1" and
    // "İnd.3". Percentages are rounded to whole numbers for display, so 12.5 reads as 13 while the
    // line keeps its exact value.
    if (d.indirimToplam > 0) {
        QStringList rozetler;
        const double ind[] = { d.indirim1, d.indirim2, d.indirim3 };
        for (int i = 0; i < 3; ++i) {
            if (ind[i] > 0)
                rozetler << u"İnd.%1: "_s.arg(i + 1) + Ortak::formatPercent(std::round(ind[i]), 0);
        }
        orta->addWidget(faturaEtiketi(u"indirimler"_s, rozetler.join(u"  "_s), Theme::Role::orange));
    }
    h->addLayout(orta, 1);
    auto *sag = new QVBoxLayout;
    sag->addWidget(faturaEtiketi(u"netToplam"_s, para(d.netToplam) + u" ₺"_s, Theme::Role::strongText), 0, Qt::AlignRight);
    sag->addWidget(faturaEtiketi(u"kdvTutari"_s, u"KDV: "_s + para(d.kdvTutari) + u" ₺"_s, Theme::Role::muted), 0, Qt::AlignRight);
    if (d.indirimToplam > 0)
        sag->addWidget(faturaEtiketi(u"indirimToplam"_s, u"-"_s + para(d.indirimToplam) + u" ₺"_s, Theme::Role::danger), 0, Qt::AlignRight);
    h->addLayout(sag);
    connect(kart, &QPushButton::clicked, this, [this, kart] { detayDuzenle(int(m_kartlar.indexOf(kart))); });
    // The card's menu stands in for the swipe of touch screens.
    auto *sil = new QAction(u"Sil"_s, kart);
    sil->setObjectName(u"silEylemi"_s);
    connect(sil, &QAction::triggered, this, [this, kart] { satirSil(int(m_kartlar.indexOf(kart))); });
    kart->addAction(sil);
    // With this policy Qt shows the card's own actions as its context menu; adding the action
    // alone would not bring one up.
    kart->setContextMenuPolicy(Qt::ActionsContextMenu);
    return kart;
}

// Redraws everything from m_detaylar. Call it after each change to that list; cards and totals are
// not updated on their own.
void ServisFaturalaPage::goster()
{
    // Deletion is deferred because a redraw can follow from a signal of one of these very cards.
    for (QWidget *k : std::as_const(m_kartlar))
        k->deleteLater();
    m_kartlar.clear();
    for (int i = 0; i < m_detaylar.size(); ++i) {
        QWidget *k = satirKarti(m_detaylar[i]);
        // The old cards sit in the layout until their deferred deletion. Inserting at 0, 1, 2 and
        // so on puts the new ones in line order ahead of them and of the stretch.
        m_kartSutunu->insertWidget(i, k);
        m_kartlar << k;
    }
    // Adds up the amounts stored in the lines without recomputing them. faturala() sums the same
    // fields, so the screen and the posted header agree.
    double ara = 0, kdv = 0, net = 0;
    for (const TblSiparisDetay &d : std::as_const(m_detaylar)) {
        ara += d.toplam;
        kdv += d.kdvTutari;
        net += d.netToplam;
    }
    m_baslikEtiketi->setText(u"ÜRÜNLER ("_s + QString::number(m_detaylar.size()) + u")"_s);
    m_toplamlar->setText(u"Ara: "_s + para(ara) + u" ₺  ·  KDV: "_s + para(kdv) + u" ₺"_s);
    m_genelToplam->setText(u"Genel Toplam: "_s + para(net) + u" ₺"_s);
    m_altCubuk->findChild<QLabel *>(u"satirSayisi"_s)->setText(QString::number(m_detaylar.size()) + u" ürün"_s);
    // The totals stay hidden while loading and when there are no lines, where they would only show
    // zeros.
    m_altCubuk->setVisible(!m_yukleniyor && !m_detaylar.isEmpty());
    m_govde->setCurrentIndex(m_yukleniyor ? 0 : m_detaylar.isEmpty() ? 2 : 1);
}

// Adds products by search. Text with exactly one hit is added at once, text without a hit gives a
// warning, and several hits or an empty box open the picker.
QCoro::Task<void> ServisFaturalaPage::stokSec()
{
    BusyScope busy(this, "stokSec");
    if (!busy.started())
        co_return;
    const QString metin = m_arama->text().trimmed();
    if (!metin.isEmpty()) {
        auto istek = Api::rows(Paths::stokListele, JsonObject { { "aranan", json::fromQString(metin) } });
        const std::optional<JsonArray> rows = co_await std::move(istek);
        // A failed request has no rows at all and ends here; an answer with zero rows goes on to
        // the "not found" message.
        if (!busy || !rows)
            co_return;
        if (rows->empty()) {
            NuvDialogs::showSnackBar(u"Uyarı"_s, u"Ürün bulunamadı"_s, NuvDialogs::orange);
            co_return;
        }
        if (rows->size() == 1) {
            auto ekle = detayEkle(TblStokKart::fromJson(rows->front()));
            co_await std::move(ekle);
            if (busy)
                m_arama->clear();
            co_return;
        }
    }
    // Reached with empty text or with several hits. The text is handed over, so the picker can
    // start from the same search.
    auto secim = Openers::stokSecCoklu(metin, false);
    const std::optional<QList<TblStokKart>> kartlar = co_await std::move(secim);
    if (!busy || !kartlar)
        co_return;
    // Awaiting each card in turn keeps the lines in the order of the selection, even when price
    // lookups take different times.
    for (const TblStokKart &k : *kartlar) {
        auto ekle = detayEkle(k);
        co_await std::move(ekle);
        if (!busy)
            co_return;
    }
    // Cancelling the picker returns earlier and so leaves the search text in place.
    m_arama->clear();
}

// Opens one line in the editor and puts the result back. The index is used only before the await.
QCoro::Task<void> ServisFaturalaPage::detayDuzenle(int index)
{
    QPointer<ServisFaturalaPage> self(this);
    // Also catches the -1 that indexOf() gives for a card already replaced by a redraw.
    if (index < 0 || index >= m_detaylar.size())
        co_return;
    // The price opens only to users allowed to change invoice prices.
    auto duzenleme = Openers::siparisDetayEkle(m_detaylar[index], u"FaturaFiyatDegistirebilsin"_s);
    const std::optional<TblSiparisDetay> yeni = co_await std::move(duzenleme);
    if (!self || !yeni)
        co_return;
    // The line is found again by its number, since the list may have changed while the editor was
    // open. If no line has that number, the result is dropped.
    for (TblSiparisDetay &d : m_detaylar) {
        if (d.satirNo == yeni->satirNo) {
            // Replaces the whole line, amounts included; nothing is recalculated here.
            d = *yeni;
            goster();
            co_return;
        }
    }
}

QCoro::Task<void> ServisFaturalaPage::satirSil(int index)
{
    QPointer<ServisFaturalaPage> self(this);
    if (index < 0 || index >= m_detaylar.size())
        co_return;
    // The number is remembered before the question is asked, because the index may no longer fit
    // once the answer arrives.
    const std::optional<qint64> satirNo = m_detaylar[index].satirNo;
    auto soru = NuvDialogs::showAlert(u"Satırı Sil"_s, u"Bu satırı silmek istediğinize emin misiniz?"_s, true);
    const bool evet = co_await std::move(soru);
    if (!self || !evet)
        co_return;
    // Stops right after the removal, as removeAt() shifts the later lines down by one.
    for (qsizetype i = 0; i < m_detaylar.size(); ++i) {
        if (m_detaylar[i].satirNo == satirNo) {
            m_detaylar.removeAt(i);
            break;
        }
    }
    // Closes the gap in the numbering: removing 2 from 1, 2, 3 leaves 1, 3, which becomes 1, 2.
    // Without it the next line from detayEkle() would get 3 a second time, and detayDuzenle()
    // finds lines by that number.
    for (qsizetype i = 0; i < m_detaylar.size(); ++i)
        m_detaylar[i] = m_detaylar[i].copyWith({ .satirNo = i + 1 });
    goster();
}

// Builds the drawer from the members each time it is called. Typed text goes straight into those
// members, so a rebuild after picking a date or customer loses nothing.
QWidget *ServisFaturalaPage::cekmeceIcerigi()
{
    auto *w = new QWidget;
    w->setObjectName(u"faturaCekmecesi"_s);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(16, 16, 16, 16);
    const QString unvan = m_cari.cariUnvani.value_or(QString());
    QLabel *baslik = faturaEtiketi(u"cekmeceBasligi"_s, unvan.isEmpty() ? u"Servis Faturası"_s : unvan, Theme::Role::strongText);
    Theme::setType(baslik, Theme::Type::heading);
    v->addWidget(baslik);
    QPushButton *tarih = cekmeceSatiri(u"tarihSatiri"_s, u"Tarih"_s, m_tarih.toString(u"dd.MM.yyyy"_s));
    connect(tarih, &QPushButton::clicked, this, [this] { tarihSec(); });
    v->addWidget(tarih);
    QPushButton *cari = cekmeceSatiri(u"cariSatiri"_s, u"Cari"_s, unvan.isEmpty() ? u"Seçiniz"_s : unvan);
    connect(cari, &QPushButton::clicked, this, [this] { cariSec(); });
    v->addWidget(cari);
    // Ties a text field to a member through a pointer. The pointer stays valid because it points
    // into the page, and the connection ends with the page as its context object.
    const auto metin = [this, v](const QString &name, const QString &hint, QString *hedef) {
        QLineEdit *e = cekmeceMetni(name, hint, *hedef);
        connect(e, &QLineEdit::textChanged, this, [hedef](const QString &t) { *hedef = t; });
        v->addWidget(e);
    };
    metin(u"fisNo"_s, u"Fiş No"_s, &m_fisNo);
    metin(u"belgeNo"_s, u"Belge No"_s, &m_belgeNo);
    QPushButton *depo = cekmeceSatiri(u"depoSatiri"_s, u"Depo"_s, m_depoAdi.isEmpty() ? u"Seçiniz"_s : m_depoAdi);
    connect(depo, &QPushButton::clicked, this, [this] { depoSec(); });
    v->addWidget(depo);
    metin(u"aciklama"_s, u"Açıklama"_s, &m_aciklama);
    metin(u"ozelKod"_s, u"Özel Kod"_s, &m_ozelKod);
    v->addStretch(1);
    // While a save is running the button is disabled and says so. It reads the flag at build time,
    // which is why faturala() rebuilds an open drawer whenever the flag changes.
    auto *faturala = new QPushButton(m_kaydediliyor ? u"Kaydediliyor..."_s : u"Faturala"_s);
    faturala->setObjectName(u"faturalaButonu"_s);
    faturala->setMinimumHeight(46);
    faturala->setEnabled(!m_kaydediliyor);
    Theme::setButtonStyle(faturala, Theme::Button::filled);
    // The local button has the same name as the method and hides it, so the call needs "this->".
    connect(faturala, &QPushButton::clicked, this, [this] { this->faturala(); });
    v->addWidget(faturala);
    return w;
}

// Cancelling keeps the old date. The rebuild is needed because the row's text was fixed when it
// was created.
QCoro::Task<void> ServisFaturalaPage::tarihSec()
{
    BusyScope busy(this, "tarihSec");
    if (!busy.started())
        co_return;
    auto secim = NuvDialogs::tarihSec(m_tarih, QDate(2000, 1, 1), QDate(2100, 1, 1));
    const std::optional<QDateTime> secilen = co_await std::move(secim);
    if (!busy || !secilen)
        co_return;
    m_tarih = *secilen;
    m_cekmece->rebuild();
}

QCoro::Task<void> ServisFaturalaPage::cariSec()
{
    BusyScope busy(this, "cariSec");
    if (!busy.started())
        co_return;
    auto secim = Openers::cariSec();
    const std::optional<Json> cari = co_await std::move(secim);
    // A record without a positive id is treated like a cancelled pick, since faturala() would
    // refuse such a customer anyway.
    if (!busy || !cari || Api::integer(*cari, "id").value_or(0) <= 0)
        co_return;
    // Lines already added keep their prices; only later price lookups use the new customer.
    setCari(TblCariKart::fromJson(*cari));
    m_cekmece->rebuild();
}

QCoro::Task<void> ServisFaturalaPage::depoSec()
{
    BusyScope busy(this, "depoSec");
    if (!busy.started())
        co_return;
    auto secim = Openers::depoSec();
    const std::optional<Json> depo = co_await std::move(secim);
    if (!busy || !depo)
        co_return;
    // The id goes directly into the header object, where faturala() leaves it untouched; m_depoAdi
    // serves the drawer row alone.
    m_baslik.depoId = Api::integer(*depo, "id");
    const QString ad = Api::text(*depo, "depoAdi");
    m_depoAdi = ad.isEmpty() ? u"Seçili Depo"_s : ad;
    m_cekmece->rebuild();
}

// Checks the input, sums the lines, fills the header and posts both. The page closes with true on
// success and stays open with its lines and header values on failure, so the user can try again.
QCoro::Task<void> ServisFaturalaPage::faturala()
{
    BusyScope busy(this, "faturala");
    if (!busy.started() || m_kaydediliyor)
        co_return;
    if (m_detaylar.isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Faturaya eklenecek ürün yok"_s, NuvDialogs::orange);
        co_return;
    }
    if (m_cari.id <= 0) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Lütfen önce cari seçiniz"_s, NuvDialogs::orange);
        co_return;
    }
    if (!Belge::gidebilir(m_detaylar, false))
        co_return;
    // Set only after the checks have passed, so none of the early returns above can leave the
    // button disabled.
    m_kaydediliyor = true;
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
    double ara = 0, indirim = 0, kdv = 0, net = 0;
    JsonArray satirlar;
    for (const TblSiparisDetay &d : std::as_const(m_detaylar)) {
        ara += d.toplam;
        indirim += d.indirimToplam;
        kdv += d.kdvTutari;
        net += d.netToplam;
        satirlar.push_back(d.toJson());
    }
    // The header is filled at this late point so that it carries the last values typed in the
    // drawer.
    m_baslik.id = 0;
    m_baslik.fisTur = 8;
    m_baslik.fisNo = m_fisNo;
    m_baslik.tarih = m_tarih;
    m_baslik.cariId = m_cari.id;
    m_baslik.belgeNo = m_belgeNo;
    m_baslik.ozelKod = m_ozelKod;
    m_baslik.aciklama = m_aciklama;
    m_baslik.araToplam = ara;
    m_baslik.indirimToplam = indirim;
    m_baslik.kdvToplam = kdv;
    m_baslik.netToplam = net;
    // The record's id travels beside the document, not inside its header.
    JsonObject body { { "siparisBilgileri", JsonObject { { "fisBaslik", m_baslik.toJson() }, { "fisDetaylar", std::move(satirlar) } } },
        { "servisId", m_servisId } };
    auto istek = Api::save(Paths::servisFaturala, std::move(body), u"Fatura oluşturulamadı."_s);
    const Api::Saved saved = co_await std::move(istek);
    if (!busy)
        co_return;
    // Cleared before the drawer is rebuilt below, so the button comes back enabled after a
    // failure.
    m_kaydediliyor = false;
    const Json *ro = json::member(saved.answer, "resultObject");
    // Success needs both the ok flag and a result object that is not null; an ok answer without
    // one is handled as a failure.
    if (saved.ok && ro && !ro->is_null()) {
        const QString mesaj = Api::text(saved.answer, "resultMessage").trimmed();
        NuvDialogs::showSnackBar(u"Başarılı"_s, mesaj.isEmpty() ? u"Faturalama tamamlandı."_s : mesaj, NuvDialogs::green);
        m_cekmece->close();
        closePage(true);
        co_return;
    }
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
    // A refusal has shown its own alert.
    if (!Api::refused(saved.answer)) {
        const QString mesaj = Api::text(saved.answer, "resultMessage").trimmed();
        NuvDialogs::showSnackBar(u"Hata"_s, mesaj.isEmpty() ? u"Fatura oluşturulamadı."_s : mesaj, NuvDialogs::red);
    }
}
