/*
 * Runs the entry page of a document: opens it empty, prefilled or loaded, collects lines and an
 * account, and posts header and lines as one body. The constructor only queues ac(), which decides
 * how the page is filled. From then on the lines live in satirModeli(), the account in m_cari and
 * the header in m_baslik, and kaydet() joins the three. The page can be closed during a wait, so
 * coroutines that go on using it afterwards hold a QPointer or a BusyScope and test it first.
 */
#include "pages/belge/fatura.ekle.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/classes/tasarim.h"
#include "library/components/nuv.actions.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/busy.scope.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "pages/belge/excel.fatura.helper.h"
#include "pages/belge/maliyet.sayfasi.h"
#include "pages/belge/toplu.indirim.belge.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A free function because it is called for the base class's constructor, before the members of
// FaturaEkle exist; kartMetni is static and can be passed for the same reason.
SatirGirisi::Ayarlar ayarlar()
{
    return { .aramaIpucu = u"Stok ara / barkod okut"_s,
        .kamera = true,
        .islemler = true,
        .buyukBaslik = true,
        .temizleButonu = true,
        .araAyraci = u" ₺  ·  "_s,
        .kartMetni = &FaturaEkle::kartMetni };
}

} // namespace

FaturaEkle::FaturaEkle(qint64 id, int turu, qint64 cariId, int islemTur, std::function<void()> onSaved, OnAyarlar onAyarlar,
    QWidget *parent)
    : SatirGirisi(Belge::getAppBarTitleByIslemTur(islemTur, turu), ayarlar(), parent)
    , m_id(id)
    , m_turu(turu)
    , m_cariId(cariId)
    , m_islemTur(islemTur)
    , m_onSaved(std::move(onSaved))
    , m_onAyarlar(std::move(onAyarlar))
    , m_ebelge(Static::sistemAyarAktif(u"ResmiBelgeOndeger"_s))
{
    setObjectName(u"FaturaEkle"_s);
    m_cari.id = 0;
    // A new document has nothing to load and may be saved at once. For a stored one this starts
    // false, and kaydet() refuses as long as it stays so.
    m_yuklendi = m_id < 1;

    // The actions menu beside the lines' caption.
    auto *islemler = new QToolButton;
    islemler->setObjectName(u"islemler"_s);
    islemler->setText(u"İşlemler"_s);
    islemler->setPopupMode(QToolButton::InstantPopup);
    islemler->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Theme::setButtonStyle(islemler, Theme::Button::chip);
    auto *menu = new QMenu(islemler);
    menu->addAction(u"Toplu İskonto Uygula"_s, this, [this] { topluIskontoUygula(); })->setObjectName(u"toplu_iskonto"_s);
    menu->addAction(u"Maliyetler"_s, this, [this] { maliyetleriAc(); })->setObjectName(u"maliyetler"_s);
    menu->addAction(u"Excel İçeri Al"_s, this, [this] { excelIceriAl(); })->setObjectName(u"iceri"_s);
    menu->addAction(u"Excel Dışarı Al"_s, this, [this] { excelDisiAl(); })->setObjectName(u"disari"_s);
    islemler->setMenu(menu);
    baslikSatiri()->addWidget(islemler);
    // Runs ac() from the event loop, once the constructor is done; with this as context the call
    // is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { ac(); });
}

void FaturaEkle::setEbelge(bool on)
{
    m_ebelge = on;
}

void FaturaEkle::cariyiGoster()
{
    setAltBaslik(m_cari.cariUnvani.value_or(QString()));
    cekmeceyiYenile();
}

// Three starts: an id of 1 or more loads the stored document, otherwise a preset account brings
// its presets along, otherwise the page starts empty. The presets' lines, warehouse, number and
// date are read only when they come with an account.
QCoro::Task<void> FaturaEkle::ac()
{
    QPointer<FaturaEkle> self(this);
    if (m_id >= 1) {
        auto t = alanlariDoldur();
        co_await std::move(t);
        if (!self)
            co_return;
    } else if (m_onAyarlar.cari) {
        m_cari = *m_onAyarlar.cari;
        if (m_onAyarlar.detaylar)
            satirModeli()->setSatirlar(*m_onAyarlar.detaylar);
        if (m_onAyarlar.depoId) {
            m_baslik.depoId = *m_onAyarlar.depoId;
            m_depoAdi = m_onAyarlar.depoAdi.value_or(QString());
        }
        if (m_onAyarlar.belgeNo)
            m_belgeNo = *m_onAyarlar.belgeNo;
        if (m_onAyarlar.tarih)
            m_tarih = *m_onAyarlar.tarih;
        cariyiGoster();
    }
    // Comes last, so the fetched card replaces one loaded or preset above. A new document with
    // m_cariId 25 fetches that card; with -1, no preset account and m_islemTur 1 or 2 it opens the
    // picker, if the kind needs an account.
    if (m_cariId > 0) {
        auto t = cariGetir(m_cariId);
        co_await std::move(t);
    } else if (m_id < 1 && !m_onAyarlar.cari && (m_islemTur == 1 || m_islemTur == 2) && cariGerekli()) {
        auto t = cariSec();
        co_await std::move(t);
    }
}

QCoro::Task<void> FaturaEkle::alanlariDoldur()
{
    QPointer<FaturaEkle> self(this);
    auto t = Belge::belgeYukle(m_islemTur, m_id);
    const std::optional<Belge::BelgeYuklemesi> y = co_await std::move(t);
    if (!self || !y)
        co_return;
    m_baslik = y->baslik;
    satirModeli()->setSatirlar(y->detaylar);
    // Only the id and the title are filled in here; the card's other fields stay at their defaults
    // unless ac() fetches the full card next.
    m_cari = TblCariKart {};
    m_cari.id = y->cariId;
    m_cari.cariUnvani = y->cariUnvani;
    // Has to follow the copy of the whole header above, which would overwrite it.
    m_baslik.depoId = y->depoId;
    m_depoAdi = y->depoAdi;
    m_ebelge = y->etipi && *y->etipi != 0;
    m_fisNo = y->baslik.fisNo.value_or(QString());
    m_belgeNo = y->baslik.belgeNo.value_or(QString());
    m_aciklama = y->baslik.aciklama.value_or(QString());
    m_ozelKod = y->baslik.ozelKod.value_or(QString());
    if (y->baslik.tarih)
        m_tarih = *y->baslik.tarih;
    ekranTamam();
    cariyiGoster();
}

QCoro::Task<void> FaturaEkle::cariGetir(qint64 id)
{
    QPointer<FaturaEkle> self(this);
    auto t = Ortak().cariGetirId(id);
    const std::optional<TblCariKart> kart = co_await std::move(t);
    if (!self || !kart)
        co_return;
    m_cari = *kart;
    cariyiGoster();
}

QCoro::Task<void> FaturaEkle::cariSec()
{
    QPointer<FaturaEkle> self(this);
    auto t = Openers::cariSec();
    const std::optional<Json> row = co_await std::move(t);
    if (!self || !row)
        co_return;
    const TblCariKart kart = TblCariKart::fromJson(*row);
    if (kart.id <= 0)
        co_return;
    m_cari = kart;
    cariyiGoster();
}

QCoro::Task<std::optional<double>> FaturaEkle::stokFiyatGetir(qint64 stokId, double kdvOrani)
{
    return Belge::stokFiyatGetir(stokId, m_cari.id, Belge::fiyatTipi(Belge::fatura, m_turu), kdvOrani);
}

QCoro::Task<void> FaturaEkle::detayEkle(TblStokKart kart, double miktar)
{
    QPointer<FaturaEkle> self(this);
    auto t = satirYap(std::move(kart), miktar, Belge::fiyatTipi(Belge::fatura, m_turu), m_cari.id,
        m_cari.cariIndirimOrani.value_or(0), m_baslik.id.value_or(0));
    const std::optional<TblSiparisDetay> l = co_await std::move(t);
    if (!self || !l)
        co_return;
    // The new line goes to the top and moves the others down by one, so the numbers are given
    // afresh afterwards.
    satirModeli()->basaEkle(*l);
    satirModeli()->numarala();
}

// Rewrites the right side of the standard card. A line with toplam 200, indirimToplam 20 and
// netToplam 216 shows 180 and 216 at the top and the discount of 20 below; without a discount the
// lower text is empty.
KartMetni FaturaEkle::kartMetni(const TblSiparisDetay &l)
{
    KartMetni k = standartKart(l);
    k.onEk.clear(); // the line menu's button
    k.sagUst = Ortak::formatMoney(l.toplam - l.indirimToplam) + u" | "_s + Ortak::formatMoney(l.netToplam) + u" ₺"_s;
    k.sagOrta.clear();
    k.sagAlt = l.indirimToplam > 0 ? u"İndirim -"_s + Ortak::formatMoney(l.indirimToplam) + u" ₺"_s : QString();
    return k;
}

void FaturaEkle::satirMenusu(int row)
{
    if (row < 0 || row >= satirModeli()->rowCount() || satirModeli()->satir(row).stokId.value_or(0) <= 0)
        return;
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine's frame; captures would die with the temporary lambda while the menu is still
    // open.
    [](QPointer<FaturaEkle> self, int row) -> QCoro::Task<void> {
        const QList<NuvTableActions> entries = { { .label = u"Stok Detayları"_s, .id = 1 }, { .label = u"Tanımlı Fiyatlar"_s, .id = 2 },
            { .label = u"Geçmiş Fiyatlar"_s, .id = 3 }, { .label = u"Depo Durumları"_s, .id = 4 } };
        const int id = co_await NuvActions::actionClick(entries);
        if (self && id > 0)
            co_await self->satirIslemi(row, id);
    }(this, row);
}

QCoro::Task<void> FaturaEkle::satirIslemi(int row, int id)
{
    QPointer<FaturaEkle> self(this);
    if (row < 0 || row >= satirModeli()->rowCount())
        co_return;
    // A copy, since the list may change while a page or dialog opened below is waited for.
    const TblSiparisDetay l = satirModeli()->satir(row);
    const qint64 stokId = l.stokId.value_or(0);
    JsonObject kart;
    kart["stokId"] = stokId;
    kart["kod"] = json::fromQString(l.stokKodu.value_or(QString()));
    kart["aciklama"] = json::fromQString(l.stokAdi.value_or(QString()));
    switch (id) {
    case 1:
        co_await Ortak::navPush(Openers::stokEkleGuncelle(stokId, l.stokAdi));
        break;
    case 2:
        co_await Ortak::navPush(Openers::fiyatlar(Json(kart), true, 0));
        break;
    case 3: {
        // The row is checked again in gecmisFiyatUygula(), as the list may have become shorter
        // during this wait.
        auto t = Openers::stokFiyatGecmisi(stokId, l.stokAdi.value_or(QString()), m_cari.id, m_cari.cariUnvani.value_or(QString()));
        const std::optional<Json> hareket = co_await std::move(t);
        // Repricing is changing the price: only where the price permission unlocks it.
        if (self && hareket && Yetki::var(fiyatYetkiKey()))
            gecmisFiyatUygula(row, *hareket);
        break;
    }
    case 4:
        co_await NuvDialogs::showPageInModal(Openers::stokDepoDurumlari(Json(kart)));
        break;
    default: break;
    }
}

void FaturaEkle::gecmisFiyatUygula(int row, const Json &hareket)
{
    if (row < 0 || row >= satirModeli()->rowCount())
        return;
    TblSiparisDetay l = satirModeli()->satir(row);
    // A history row without a birimFiyat keeps the line's price; the line is worked out again
    // either way.
    if (const auto fiyat = Api::number(hareket, "birimFiyat"))
        l.birimFiyat = *fiyat;
    satirModeli()->degistir(row, Belge::satirHesapla(l));
}

JsonArray FaturaEkle::satirlarJson() const
{
    JsonArray out;
    out.reserve(size_t(satirlar().size()));
    for (const TblSiparisDetay &l : satirlar())
        out.push_back(l.toJson());
    return out;
}

// Replaces the list instead of adding to it: the import hands back the current lines followed by
// the new ones, so 3 lines and 2 imported ones arrive as 5.
void FaturaEkle::satirlariAl(const JsonArray &lines)
{
    QList<TblSiparisDetay> out;
    out.reserve(qsizetype(lines.size()));
    for (const Json &l : lines)
        out.append(TblSiparisDetay::fromJson(l));
    satirModeli()->setSatirlar(std::move(out));
}

QCoro::Task<void> FaturaEkle::topluIskontoUygula()
{
    QPointer<FaturaEkle> self(this);
    // The dialog's flow gates the three discount rights and says "Satır bulunmuyor".
    auto t = TopluIndirimBelge::topluIskontoUygula(satirlar());
    std::optional<QList<TblSiparisDetay>> yeni = co_await std::move(t);
    if (self && yeni)
        satirModeli()->setSatirlar(std::move(*yeni));
}

void FaturaEkle::maliyetleriAc()
{
    const Belge::SatisFiyatlari f = Belge::satisFiyatlari(satirlar());
    Ortak::navPush(new StokMaliyetSayfasi(f.stokIdler, f.fiyatlar)); // not waited for
}

QCoro::Task<void> FaturaEkle::excelIceriAl()
{
    QPointer<FaturaEkle> self(this);
    auto t = FaturaExcelHelper::iceriAl(
        this, m_baslik.toJson(), satirlarJson(),
        [self](qint64 stokId, double kdv) -> QCoro::Task<std::optional<double>> {
            // With the page gone there is no account to price for; nullopt counts as a failed
            // lookup.
            if (!self)
                co_return std::nullopt;
            auto fiyat = self->stokFiyatGetir(stokId, kdv);
            co_return co_await std::move(fiyat);
        },
        [self](JsonArray lines) {
            if (self)
                self->satirlariAl(lines);
        },
        fiyatYetkiKey());
    co_await std::move(t);
}

QCoro::Task<void> FaturaEkle::excelDisiAl()
{
    // Works from the lines on the screen, so unsaved ones are exported too.
    auto t = FaturaExcelHelper::disiAl(this, satirlarJson());
    co_await std::move(t);
}

QCoro::Task<void> FaturaEkle::kaydetAc()
{
    cekmece()->open();
    // A new document asks for a number each time this runs; the old one is cleared and the drawer
    // redrawn first, so it does not show while the new one is fetched. A stored document keeps its
    // number.
    if (m_id < 1) {
        m_fisNo.clear();
        cekmeceyiYenile();
        auto t = kodVer(Belge::fisNoSerisi(m_islemTur), m_turu);
        co_await std::move(t);
    }
}

QString FaturaEkle::cekmeceBasligi() const
{
    return m_cari.cariUnvani.value_or(QString());
}

void FaturaEkle::cekmeceSatirlari(QVBoxLayout *rows)
{
    temelSatirlar(rows, cariGerekli(), m_cari.cariUnvani.value_or(QString()));
    auto *ebelge = new QCheckBox(u"e-Belge"_s);
    ebelge->setObjectName(u"ebelge"_s);
    // Set before the connect, so filling in the box does not count as a change by the user.
    ebelge->setChecked(m_ebelge);
    connect(ebelge, &QCheckBox::toggled, this, &FaturaEkle::setEbelge);
    rows->addWidget(ebelge);
}

// True lets the save go on. No warning passes, kontrol 1 leaves the decision to the user, and
// another value shows the message and refuses.
QCoro::Task<bool> FaturaEkle::riskKontrolEt()
{
    const auto uyari = Belge::riskUyarisi(m_cari, Belge::toplamlar(satirlar()).netToplam);
    if (!uyari)
        co_return true;
    if (uyari->kontrol == 1)
        co_return co_await NuvDialogs::showAlert(uyari->baslik, uyari->mesaj, true);
    co_await NuvDialogs::showAlert(uyari->baslik, uyari->mesaj, false);
    co_return false;
}

QCoro::Task<void> FaturaEkle::kaydet()
{
    BusyScope busy(this, "kaydet");
    // A stored document that did not load is never saved over.
    if (!busy.started() || !m_yuklendi || !Belge::gidebilir(satirlar(), Belge::iadeMi(m_islemTur, m_turu)))
        co_return;
    // The print's load runs without the overlay: nothing leaves or changes the document until the
    // save ends.
    setEnabled(false);
    // Enables the page again on every way out, the early returns included; the QPointer covers a
    // page destroyed in the meantime.
    const auto bitince = qScopeGuard([self = QPointer<FaturaEkle>(this)] {
        if (self)
            self->setEnabled(true);
    });
    // The credit risk is looked at for new documents of kind 7 or 8 only, before the header is
    // filled for sending.
    if (m_id < 1 && (m_turu == 7 || m_turu == 8)) {
        auto risk = riskKontrolEt();
        const bool devam = co_await std::move(risk);
        if (!busy || !devam)
            co_return;
    }
    if (m_islemTur == Belge::siparis)
        m_baslik.durum = 0;
    // An id below 1 is passed on as 0, so a page opened with -1 saves like one opened with 0.
    basligiDoldur(m_id >= 1 ? m_id : 0, m_turu, m_cari.id);
    m_baslik.ebelge = m_ebelge;
    const Json govde = Belge::EntSiparisveDetaylar { m_baslik, satirlar() }.toJson();
    auto t = Api::save(kaydetEndpoint(), govde, u"Kayıt yapılamadı"_s);
    const Api::Saved cevap = co_await std::move(t);
    if (!busy)
        co_return;
    // Three failures are told apart: no answer, a refusal, and an accepted answer without a
    // resultObject, which still counts as not saved. None of them closes the page, so the entered
    // lines stay for another try.
    if (cevap.answer.is_null()) {
        NuvDialogs::showSnackBar(u"Hata"_s, u"Kayıt yapılamadı"_s, NuvDialogs::red);
        co_return;
    }
    if (!cevap.ok)
        co_return; // the refusal has been shown
    const Json *ro = json::member(cevap.answer, "resultObject");
    if (!ro || ro->is_null()) {
        const QString m = Api::text(cevap.answer, "resultMessage");
        co_await NuvDialogs::showAlert(u"Hata"_s, m.isEmpty() ? u"Kayıt yapılamadı"_s : m);
        co_return;
    }
    // After the save, in this order: the message, the opener's action, the active tab, the print, close.
    NuvDialogs::showSnackBar(u"Başarılı"_s, u"Kayıt başarıyla tamamlandı"_s, NuvDialogs::green);
    // The callback is optional, and calling an empty std::function throws.
    if (m_onSaved)
        m_onSaved();
    if (Openers::slots().aktifSekmeyiYenile)
        Openers::slots().aktifSekmeyiYenile();
    if (Static::sistemAyarAktif(u"OtomatikFisYazdirmaAktif"_s)) {
        const Json *fb = json::member(*ro, "fisBaslik");
        // The id is taken from the answer, because a new document's m_id is still below 1 here;
        // without an id the print is skipped.
        const qint64 id = fb ? Api::integer(*fb, "id").value_or(0) : 0;
        if (id > 0) {
            auto yaz = otomatikYazdir(id);
            co_await std::move(yaz);
            if (!busy)
                co_return;
        }
    }
    auto kapat = cekmeceyiKapat();
    co_await std::move(kapat);
    if (busy)
        closePage(true);
}

QCoro::Task<void> FaturaEkle::otomatikYazdir(qint64 id)
{
    QPointer<FaturaEkle> self(this);
    const int modul = Belge::tasarimModulu(m_islemTur);
    // A print that cannot load its document is dropped without a word: the save is done.
    auto t = Api::resultObject(alEndpoint(), Api::idBody(id), { .showLoading = false, .alerts = false });
    const std::optional<Json> ro = co_await std::move(t);
    if (!self)
        co_return;
    // The pointers taken here lead into ro, which lives in this coroutine's frame until the print
    // has ended.
    const Json *baslik = ro ? json::member(*ro, "baslik") : nullptr;
    if (!baslik || !baslik->is_object())
        co_return;
    const Json *d = json::member(*ro, "detaylar");
    // Missing lines do not stop the print: the header is required, the list may be empty.
    JsonArray detaylar = d && d->is_array() ? d->as_array() : JsonArray();
    auto yaz = Tasarim::belgeYazdirDynamic(baslik->as_object(), std::move(detaylar), modul);
    co_await std::move(yaz);
}
