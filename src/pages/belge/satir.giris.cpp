/*
 * Builds the line-entry screen of a document: a search row, the line cards, a totals bar and an
 * end drawer with the header fields. stokSec finds stocks and hands them to detayEkle, while
 * satirYap prices a stock and makes its line. When m_model changes, its degisti signal runs
 * toplamlariYaz, which rewrites the captions and totals. Header values live in members that the
 * drawer shows, and basligiDoldur gathers them into m_baslik for saving. The flows are coroutines,
 * so after waiting they check that the page is still there before touching it.
 */
#include "pages/belge/satir.giris.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/barcode.scanner.page.h"
#include "library/components/belge.tiles.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/busy.scope.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.belge.h"
#include "pages/belge/siparis.detay.ekle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

using namespace Qt::StringLiterals;

SatirGirisi::SatirGirisi(const QString &title, Ayarlar ayarlar, QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::accent, .title = title, .leading = ScaffoldBar::Leading::back },
                       .scroll = false,
                       .maxWidth = QWIDGETSIZE_MAX },
          parent)
    , m_tarih(QDateTime::currentDateTime())
    , m_ayarlar(std::move(ayarlar))
{
    m_altBaslik = new QLabel;
    m_altBaslik->setObjectName(u"altBaslik"_s);
    Theme::setType(m_altBaslik, Theme::Type::caption);
    Theme::setTextRole(m_altBaslik, Theme::Role::onAccent);
    m_altBaslik->hide();
    addBarRow(m_altBaslik);
    auto *kaydetButonu = new QPushButton(Theme::icon(u"save"_s, Theme::Role::onAccent, 18), u"Kaydet"_s);
    kaydetButonu->setObjectName(u"baslikKaydet"_s);
    Theme::setButtonStyle(kaydetButonu, Theme::Button::flat);
    Theme::setTextRole(kaydetButonu, Theme::Role::onAccent);
    connect(kaydetButonu, &QPushButton::clicked, this, [this] { kaydetAc(); });
    addBarWidget(kaydetButonu);

    QVBoxLayout *col = column();
    // The search row.
    auto *arama = new QHBoxLayout;
    m_arama = new QLineEdit;
    m_arama->setObjectName(u"stokArama"_s);
    m_arama->setPlaceholderText(m_ayarlar.aramaIpucu);
    m_arama->addAction(Theme::icon(u"search"_s, Theme::Role::hint, 18), QLineEdit::LeadingPosition);
    connect(m_arama, &QLineEdit::returnPressed, this, [this] {
        // stokSec runs at once up to its first wait and has copied the text by then, so clearing
        // the box straight after this call does not lose the search.
        stokSec();
        if (m_ayarlar.islemler)
            m_arama->clear(); // the document screen empties the box at once
    });
    if (m_ayarlar.kamera) {
        QAction *kamera = m_arama->addAction(Theme::icon(u"photo_camera"_s, Theme::Role::accent, 18), QLineEdit::TrailingPosition);
        kamera->setObjectName(u"barkodOkut"_s);
        connect(kamera, &QAction::triggered, this, [this]() -> QCoro::Task<void> {
            // The page may be destroyed while the scanner is open; self is tested before m_arama
            // is used again.
            QPointer<SatirGirisi> self(this);
            const QVariant kod = co_await Ortak::navPush(new BarcodeScannerPage);
            if (!self || kod.toString().isEmpty())
                co_return;
            // stokSec reads its search text from the box, so a scanned code is put there and then
            // takes the same path as a typed one.
            m_arama->setText(kod.toString());
            co_await stokSec();
            if (self)
                m_arama->clear();
        });
    }
    auto *arti = new QToolButton;
    arti->setObjectName(u"stokEkle"_s);
    arti->setIcon(Theme::icon(u"add"_s, Theme::Role::onAccent, 22));
    Theme::setButtonStyle(arti, Theme::Button::solid);
    connect(arti, &QToolButton::clicked, this, [this] { stokSec(); });
    arama->addWidget(m_arama, 1);
    arama->addWidget(arti);
    col->addLayout(arama);

    // The caption with the bin or the actions menu.
    auto *baslikSatiri = m_baslikSatiri = new QHBoxLayout;
    m_urunler = new QLabel;
    m_urunler->setObjectName(u"urunlerBasligi"_s);
    Theme::setType(m_urunler, Theme::Type::section);
    baslikSatiri->addWidget(m_urunler, 1);
    // With the actions menu no bin is made, which is why toplamlariYaz tests m_cop before using
    // it.
    if (!m_ayarlar.islemler) {
        auto *cop = new QToolButton;
        cop->setObjectName(u"listeyiTemizle"_s);
        cop->setIcon(Theme::icon(u"delete_sweep"_s, Theme::Role::danger, 22));
        cop->setToolTip(u"Listeyi Temizle"_s);
        connect(cop, &QToolButton::clicked, this, [this] { temizleSor(); });
        baslikSatiri->addWidget(cop);
        m_cop = cop;
    }
    col->addLayout(baslikSatiri);

    // The cards, or the empty view.
    m_model = new SatirModeli(this);
    // A card text function given in the settings replaces standartKart.
    m_liste = new SatirListesi(m_model, m_ayarlar.kartMetni ? m_ayarlar.kartMetni : &SatirGirisi::standartKart);
    connect(m_liste, &SatirListesi::satirTiklandi, this, [this](int row) { detayDuzenle(row); });
    connect(m_liste, &SatirListesi::silmeIstendi, this, [this](int row) { silSor(row); });
    connect(m_liste, &SatirListesi::menuIstendi, this, [this](int row) { satirMenusu(row); });
    auto *bos = new QWidget;
    bos->setObjectName(u"bosUrunler"_s);
    auto *bosKolon = new QVBoxLayout(bos);
    bosKolon->addStretch(1);
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(u"inventory_2"_s, Theme::Role::hint, 72).pixmap(72, 72));
    ikon->setAlignment(Qt::AlignCenter);
    auto *bosMetin = new QLabel(u"Henüz ürün eklenmedi"_s);
    bosMetin->setAlignment(Qt::AlignCenter);
    Theme::setTextRole(bosMetin, Theme::Role::muted);
    auto *urunEkle = new QPushButton(u"Ürün Ekle"_s);
    urunEkle->setObjectName(u"urunEkle"_s);
    Theme::setButtonStyle(urunEkle, Theme::Button::flat);
    connect(urunEkle, &QPushButton::clicked, this, [this] { stokSec(); });
    bosKolon->addWidget(ikon);
    bosKolon->addWidget(bosMetin);
    bosKolon->addWidget(urunEkle, 0, Qt::AlignHCenter);
    bosKolon->addStretch(2);
    m_govde = new QStackedWidget;
    // The empty view must be added first: toplamlariYaz picks index 0 for no lines and 1 for the
    // list.
    m_govde->addWidget(bos);
    m_govde->addWidget(m_liste);
    col->addWidget(m_govde, 1);

    // The totals bar.
    m_toplamBar = new QWidget;
    m_toplamBar->setObjectName(u"altToplam"_s);
    m_toplamBar->setAttribute(Qt::WA_StyledBackground);
    Theme::setCard(m_toplamBar, Theme::radius);
    auto *bar = new QHBoxLayout(m_toplamBar);
    auto *sol = new QVBoxLayout;
    m_araKdv = new QLabel;
    m_araKdv->setObjectName(u"araKdv"_s);
    Theme::setTextRole(m_araKdv, Theme::Role::muted);
    m_genel = new QLabel;
    m_genel->setObjectName(u"genelToplam"_s);
    Theme::setType(m_genel, Theme::Type::heading);
    Theme::setTextRole(m_genel, Theme::Role::accent);
    sol->addWidget(m_araKdv);
    sol->addWidget(m_genel);
    bar->addLayout(sol, 1);
    m_adet = new QLabel;
    m_adet->setObjectName(u"urunSayisi"_s);
    bar->addWidget(m_adet);
    if (m_ayarlar.temizleButonu) {
        auto *temizle = new QPushButton(Theme::icon(u"delete"_s, Theme::Role::danger, 18), u"Temizle"_s);
        temizle->setObjectName(u"temizle"_s);
        Theme::setButtonStyle(temizle, Theme::Button::danger);
        connect(temizle, &QPushButton::clicked, this, [this] { temizleSor(); });
        bar->addWidget(temizle);
    }
    col->addWidget(m_toplamBar);

    // The drawer gets a function instead of a finished widget. cekmeceIcerigi builds the content
    // from the members as they are at that moment, so a rebuild shows changed values.
    m_cekmece = new NwEndDrawer(this, [this] { return cekmeceIcerigi(); });
    connect(m_model, &SatirModeli::degisti, this, &SatirGirisi::toplamlariYaz);
    // The model has not reported a change yet, so this first call sets the empty view and hides
    // the totals bar.
    toplamlariYaz();
}

SatirGirisi::~SatirGirisi() = default;

QString SatirGirisi::altBaslik() const
{
    // isHidden tells whether the label itself was hidden. isVisible would also be false while the
    // page is not on screen. toplamBariGorunur asks in the same way.
    return m_altBaslik->isHidden() ? QString() : m_altBaslik->text();
}

void SatirGirisi::setAltBaslik(const QString &text)
{
    m_altBaslik->setText(text);
    m_altBaslik->setVisible(!text.isEmpty());
}

QString SatirGirisi::urunlerBasligi() const
{
    return m_urunler->text();
}

QStringList SatirGirisi::toplamMetinleri() const
{
    return { m_araKdv->text(), m_genel->text(), m_adet->text() };
}

bool SatirGirisi::toplamBariGorunur() const
{
    return !m_toplamBar->isHidden();
}

void SatirGirisi::toplamlariYaz()
{
    const int n = m_model->rowCount();
    m_urunler->setText((m_ayarlar.buyukBaslik ? u"ÜRÜNLER ("_s : u"Ürünler ("_s) + QString::number(n) + u")"_s);
    if (m_cop)
        m_cop->setVisible(n > 0);
    m_govde->setCurrentIndex(n > 0 ? 1 : 0);
    m_toplamBar->setVisible(n > 0);
    // With no lines the bar is hidden and its labels keep their last texts, so toplamMetinleri can
    // still return the totals of removed lines.
    if (n == 0)
        return;
    m_adet->setText(QString::number(n) + u" ürün"_s);
    if (m_ayarlar.toplamMetni) {
        // The function returns the small text first and the large one second. value() gives an
        // empty string for a missing entry, and an empty second text hides its label.
        const QStringList texts = m_ayarlar.toplamMetni(m_model->satirlar());
        m_araKdv->setText(texts.value(0));
        m_genel->setText(texts.value(1));
        m_genel->setVisible(!texts.value(1).isEmpty());
        return;
    }
    const Belge::Toplamlar t = Belge::toplamlar(m_model->satirlar());
    m_araKdv->setText(u"Ara: "_s + Ortak::formatMoney(t.araToplam) + m_ayarlar.araAyraci + u"KDV: "_s + Ortak::formatMoney(t.kdvToplam) + u" ₺"_s);
    m_genel->setText(u"Genel Toplam: "_s + Ortak::formatMoney(t.netToplam) + u" ₺"_s);
    m_adet->setText(QString::number(n) + u" ürün"_s);
}

// ---- the flows ----

QCoro::Task<void> SatirGirisi::stokSec()
{
    // Enter, the plus button, the empty view's button and the camera all end up here; a call whose
    // scope does not start returns without doing anything.
    BusyScope busy(this, "stokSec");
    if (!busy.started())
        co_return;
    const QString text = m_arama->text().trimmed();
    // The picker's cards with their quantities.
    QList<StokMiktari> secilen;
    // Tells a picker closed without an answer from one that returned an empty list: the first
    // leaves the search text in place, the second goes on to clear it.
    bool secildi = false;
    // Brings both pickers to one result type; the one without quantities gives each card 1.0. The
    // captured this lives in the lambda object and not in the coroutine's frame, so secici has to
    // stay alive until its task has been awaited.
    auto secici = [this](QString aranan) -> QCoro::Task<std::optional<QList<StokMiktari>>> {
        if (miktarliSecim()) {
            auto t = Openers::stokSecMiktarli(std::move(aranan), false);
            co_return co_await std::move(t);
        }
        auto t = Openers::stokSecCoklu(std::move(aranan), true);
        const std::optional<QList<TblStokKart>> kartlar = co_await std::move(t);
        if (!kartlar)
            co_return std::nullopt;
        QList<StokMiktari> out;
        for (const TblStokKart &k : *kartlar)
            out.append(StokMiktari(k, 1.0));
        co_return out;
    };
    if (text.isEmpty()) {
        auto t = secici(QString());
        const auto cevap = co_await std::move(t);
        if (!busy)
            co_return;
        secildi = cevap.has_value();
        secilen = cevap.value_or(QList<StokMiktari>());
    } else {
        JsonObject body;
        body["aranan"] = json::fromQString(text);
        auto t = Api::rows(Paths::stokListele, std::move(body));
        const std::optional<JsonArray> rows = co_await std::move(t);
        if (!busy || !rows)
            co_return;
        if (rows->empty()) {
            NuvDialogs::showSnackBar(u"Uyarı"_s, u"Ürün bulunamadı"_s, NuvDialogs::orange);
            co_return;
        }
        // A single hit goes in directly with quantity 1. With several hits the picker opens on the
        // same text.
        if (rows->size() == 1) {
            auto ekle = detayEkle(TblStokKart::fromJson(rows->front()), 1.0);
            co_await std::move(ekle);
            if (busy)
                m_arama->clear();
            co_return;
        }
        auto s = secici(text);
        const auto cevap = co_await std::move(s);
        if (!busy)
            co_return;
        secildi = cevap.has_value();
        secilen = cevap.value_or(QList<StokMiktari>());
    }
    if (!secildi)
        co_return;
    // One after another: each waits for its price (and its serial/lot pick).
    for (const StokMiktari &m : secilen) {
        // detayEkle is awaited inside the loop, so the lines enter in the order of the pick and
        // two serial/lot pickers are not open at once.
        auto ekle = detayEkle(m.stok, m.miktar);
        co_await std::move(ekle);
        if (!busy)
            co_return;
    }
    m_arama->clear();
}

QCoro::Task<void> SatirGirisi::detayDuzenle(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        co_return;
    BusyScope busy(this, "detayDuzenle");
    if (!busy.started())
        co_return;
    // A copy, kept to recognise the line later. The list may change while the editor is open, and
    // the row number alone could then point at another line; if the line at that row no longer
    // equals the copy, the answer is dropped.
    const TblSiparisDetay acilan = m_model->satir(row);
    auto t = SiparisDetayEkle::duzenle(acilan, fiyatYetkiKey());
    const std::optional<TblSiparisDetay> cevap = co_await std::move(t);
    if (!busy || !cevap)
        co_return;
    // The answer replaces the line it was opened for (loaded documents may repeat numbers).
    if (row < m_model->rowCount() && m_model->satir(row) == acilan)
        m_model->degistir(row, *cevap);
}

QCoro::Task<void> SatirGirisi::silSor(int row)
{
    BusyScope busy(this, "silSor");
    if (!busy.started())
        co_return;
    const bool evet = co_await NuvDialogs::showAlert(u"Satırı Sil"_s, u"Bu satırı silmek istediğinize emin misiniz?"_s, true);
    if (!busy)
        co_return;
    // Runs for yes and no alike, and before sil, while row still stands for the card that was
    // asked about.
    m_liste->geriGetir(row);
    // The range is checked after the dialog, since the list may have become shorter in the
    // meantime.
    if (!evet || row < 0 || row >= m_model->rowCount())
        co_return;
    m_model->sil(row);
    m_model->numarala();
}

QCoro::Task<void> SatirGirisi::temizleSor()
{
    BusyScope busy(this, "temizleSor");
    if (!busy.started())
        co_return;
    const bool evet
        = co_await NuvDialogs::showAlert(u"Listeyi Temizle"_s, u"Tüm ürünleri silmek istediğinize emin misiniz?"_s, true);
    // A page that went away during the question, or a no, leaves the list as it is.
    if (busy && evet)
        m_model->temizle();
}

QCoro::Task<void> SatirGirisi::depoSec()
{
    QPointer<SatirGirisi> self(this);
    auto t = Openers::depoSec();
    const std::optional<Json> row = co_await std::move(t);
    if (!self || !row)
        co_return;
    m_baslik.depoId = Api::integer(*row, "id");
    const QString ad = Api::text(*row, "depoAdi");
    // An unnamed choice still needs a text: temelSatirlar takes an empty m_depoAdi to mean that
    // nothing is chosen and would show "Seçiniz".
    m_depoAdi = ad.isEmpty() ? u"Seçili Depo"_s : ad;
    cekmeceyiYenile();
}

QCoro::Task<void> SatirGirisi::tarihSec()
{
    QPointer<SatirGirisi> self(this);
    auto t = NuvDialogs::tarihSec(m_tarih, QDate(2000, 1, 1), QDate(2100, 1, 1));
    const std::optional<QDateTime> secilen = co_await std::move(t);
    if (!self || !secilen)
        co_return;
    // Only the day of the choice is kept. Until one is made m_tarih holds the moment the page was
    // created; afterwards it is midnight of the chosen day.
    m_tarih = QDateTime(secilen->date(), QTime(0, 0));
    cekmeceyiYenile();
}

QCoro::Task<void> SatirGirisi::kaydetAc()
{
    m_cekmece->open();
    co_return;
}

QCoro::Task<void> SatirGirisi::kodVer(int seri, int modulNo)
{
    QPointer<SatirGirisi> self(this);
    // An empty m_fisNo is sent as no value, any other text goes along as onEk. A caller that wants
    // to ask without one has to clear m_fisNo first.
    const std::optional<QString> onEk = m_fisNo.isEmpty() ? std::nullopt : std::optional<QString>(m_fisNo);
    auto t = Ortak::fisNoGetir(seri, modulNo, onEk);
    const std::optional<QString> no = co_await std::move(t);
    // Without an answer the number already in m_fisNo stays.
    if (!self || !no)
        co_return;
    m_fisNo = *no;
    cekmeceyiYenile();
}

void SatirGirisi::cekmeceyiYenile()
{
    // Only an open drawer is rebuilt. The flows assign the changed member first and call this
    // last, because the rebuild reads the members.
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
}

QCoro::Task<void> SatirGirisi::cekmeceyiKapat()
{
    if (!m_cekmece->isOpen())
        co_return;
    m_cekmece->close();
    // Gives the drawer 200 ms after close() before the caller goes on, for example to close the
    // page. The timer lives in the coroutine's frame, so it survives the wait, and no member is
    // touched afterwards.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(200);
    co_await timer;
}

void SatirGirisi::ekranTamam()
{
    // cekmeceIcerigi reads this flag when it creates the save button, so a button already built
    // keeps its state until the next rebuild.
    m_yuklendi = true;
}

// Call it right before sending: the header receives copies of the members and the totals of the
// lines as they are now, and later edits do not reach it. The depot is not set here because
// depoSec writes it straight into m_baslik.
void SatirGirisi::basligiDoldur(qint64 id, qint64 fisTur, qint64 cariId)
{
    m_baslik.id = id;
    m_baslik.fisTur = fisTur;
    m_baslik.cariId = cariId;
    m_baslik.fisNo = m_fisNo;
    m_baslik.belgeNo = m_belgeNo;
    m_baslik.aciklama = m_aciklama;
    m_baslik.ozelKod = m_ozelKod;
    m_baslik.tarih = m_tarih;
    Belge::toplamlariYaz(m_baslik, Belge::toplamlar(m_model->satirlar()));
}

QCoro::Task<std::optional<TblSiparisDetay>> SatirGirisi::satirYap(
    TblStokKart kart, double miktar, int fiyatTipi, qint64 cariId, double indirim1, qint64 fisId, bool seriLotSor)
{
    const double kdv = double(kart.kdvSatis.value_or(0));
    auto fiyatIstegi = Belge::stokFiyatGetir(kart.stokId.value_or(0), cariId, fiyatTipi, kdv);
    // The price stays optional to the end: the line is calculated with 0 when it is missing, while
    // the last step must still be able to tell a missing price from a real 0.
    const std::optional<double> fiyat = co_await std::move(fiyatIstegi);
    TblSiparisDetay l = Belge::stoktanSatir(kart, fiyat.value_or(0), miktar, indirim1, fisId);
    // Asks only when the caller wants it and the stock's izleme is set and not 0. Closing that
    // picker without a row gives up the whole line, so callers must expect an empty result.
    if (seriLotSor && kart.izleme.value_or(0) != 0) {
        auto t = Openers::seriLotSec(kart.stokId.value_or(0));
        const std::optional<Json> row = co_await std::move(t);
        if (!row)
            co_return std::nullopt;
        l.seriLotNo = Api::text(*row, "no");
    }
    // Comes after the serial/lot pick, so a line given up there reports no failed price.
    Belge::fiyatVeyaSifir(fiyat, kart.aciklama.value_or(QString())); // the line goes in: a failed lookup is told
    co_return l;
}

void SatirGirisi::temelSatirlar(QVBoxLayout *rows, bool cariGoster, const QString &cariUnvani)
{
    // The date, customer and depot tiles get finished texts, so a new choice appears only once the
    // drawer is rebuilt.
    rows->addWidget(drawerSelectTile(u"Tarih"_s, m_tarih.toString(u"dd.MM.yyyy"_s), u"event"_s, [this] { tarihSec(); }));
    if (cariGoster)
        rows->addWidget(
            drawerSelectTile(u"Cari"_s, cariUnvani.isEmpty() ? u"Seçiniz"_s : cariUnvani, u"person"_s, [this] { cariSec(); }));
    rows->addWidget(drawerTextTile(m_fisNo, u"Fiş No"_s, u"tag"_s));
    rows->addWidget(drawerTextTile(m_belgeNo, u"Belge No"_s, u"description"_s));
    rows->addWidget(drawerSelectTile(u"Depo"_s, m_depoAdi.isEmpty() ? u"Seçiniz"_s : m_depoAdi, u"warehouse"_s, [this] { depoSec(); }));
    rows->addWidget(drawerTextTile(m_aciklama, u"Açıklama"_s, u"notes"_s));
    rows->addWidget(drawerTextTile(m_ozelKod, u"Özel Kod"_s, u"qr_code"_s));
}

KartMetni SatirGirisi::standartKart(const TblSiparisDetay &l)
{
    KartMetni k;
    k.onEk = QString::number(l.satirNo.value_or(0));
    // A line without a name falls back to its stock id, as in "Stok #42", and to "Stok #—" when
    // the id is missing too.
    k.baslik = l.stokAdi.value_or(QString()).isEmpty()
        ? u"Stok #"_s + (l.stokId ? QString::number(*l.stokId) : u"—"_s)
        : *l.stokAdi;
    // Added even when empty, so the code always holds the first place among the lower rows; the
    // serial/lot row appears only when there is one.
    k.altSatirlar.append(l.stokKodu.value_or(QString()));
    if (!l.seriLotNo.value_or(QString()).isEmpty())
        k.altSatirlar.append(u"S/L: "_s + *l.seriLotNo);
    // A missing unit reads as "adet": quantity 2 at unit price 50 gives "2,00 adet × 50,00 ₺".
    const QString birim = l.birimAdi.value_or(QString()).isEmpty() ? u"adet"_s : *l.birimAdi;
    // A unit stays on the line of its number (no-break spaces).
    k.altSatirlar.append(Ortak::formatMoney(l.miktar) + u"\u00a0"_s + birim + u" × "_s + Ortak::formatMoney(l.birimFiyat) + u"\u00a0₺"_s);
    k.rozetler = Belge::indirimMetinleri(l);
    k.sagUst = Ortak::formatMoney(l.netToplam) + u" ₺"_s;
    k.sagOrta = u"KDV: "_s + Ortak::formatMoney(l.kdvTutari) + u" ₺"_s;
    // The discount total is held as a positive amount, so the minus is written here; without a
    // discount sagAlt stays unset.
    if (l.indirimToplam > 0)
        k.sagAlt = u"-"_s + Ortak::formatMoney(l.indirimToplam) + u" ₺"_s;
    return k;
}

QWidget *SatirGirisi::cekmeceIcerigi()
{
    // Created without a parent on each call and returned to the drawer that asked for it.
    auto *w = new QWidget;
    w->setObjectName(u"cekmeceIcerik"_s);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 12);
    auto *bant = new QLabel(cekmeceBasligi());
    bant->setObjectName(u"cekmeceBasligi"_s);
    bant->setAttribute(Qt::WA_StyledBackground);
    Theme::setBackground(bant, Theme::Role::accent);
    Theme::setTextRole(bant, Theme::Role::onAccent);
    Theme::setType(bant, Theme::Type::heading);
    bant->setContentsMargins(16, 24, 16, 16);
    bant->setWordWrap(true);
    v->addWidget(bant);
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(12, 8, 12, 0);
    rows->setSpacing(8);
    // The page's own rows go between the heading and the stretch that pushes the save button to
    // the bottom.
    cekmeceSatirlari(rows);
    v->addLayout(rows);
    v->addStretch(1);
    auto *kaydetButonu = new QPushButton(Theme::icon(u"save"_s, Theme::Role::onAccent, 18), u"Kaydet"_s);
    kaydetButonu->setObjectName(u"cekmeceKaydet"_s);
    kaydetButonu->setEnabled(m_yuklendi);
    Theme::setButtonStyle(kaydetButonu, Theme::Button::filled);
    // This button saves through kaydet. The one with the same caption in the title bar calls
    // kaydetAc, which opens this drawer.
    connect(kaydetButonu, &QPushButton::clicked, this, [this] { kaydet(); });
    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(12, 0, 12, 0);
    alt->addWidget(kaydetButonu);
    v->addLayout(alt);
    return w;
}
