/*
 * Provides two screens built on a shared base: one enters or edits an order, the other turns an
 * existing order into an invoice or a delivery note. The base keeps the header, the account and
 * the lines, loads a document into them and posts them together. Each screen queues ac() from its
 * constructor, which loads the order and then settles the account. Saving has two steps: kaydetAc
 * opens the drawer and obtains a number where one is needed, then kaydet fills the header, posts
 * through gonder and closes the page with true. The waits may outlast the page, so a QPointer or
 * the BusyScope is checked before members are used again.
 */
#include "pages/belge/siparis.ekle.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/busy.scope.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.belge.h"

#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Order entry's card: the quantity with the decimals it has, the price with two; a unit stays on
// the line of its number (no-break spaces).
KartMetni siparisKarti(const TblSiparisDetay &l)
{
    // Starts from the standard card and replaces only its lower lines.
    KartMetni k = SatirGirisi::standartKart(l);
    const QString birim = l.birimAdi.value_or(QString()).isEmpty() ? u"adet"_s : *l.birimAdi;
    // The only ordinary spaces are those around the ×, so a narrow card breaks there and keeps
    // each number with its unit or currency sign.
    k.altSatirlar = { l.stokKodu.value_or(QString()),
        Ortak::formatQuantity(l.miktar) + u"\u00a0"_s + birim + u" × "_s + Ortak::formatMoney(l.birimFiyat) + u"\u00a0₺"_s };
    return k;
}

// Only order entry swaps the card text; the shipment screen runs with the default settings.
SatirGirisi::Ayarlar ayarlar(bool siparis)
{
    SatirGirisi::Ayarlar a;
    if (siparis)
        a.kartMetni = &siparisKarti;
    return a;
}

QString mesaj(const Json &cevap)
{
    const QString m = Api::text(cevap, "resultMessage");
    return m.isEmpty() ? u"Kayıt yapılamadı"_s : m;
}

} // namespace

// ---- what both share ----

SiparisSatirlari::SiparisSatirlari(const QString &title, int turu, Ayarlar ayarlar, QWidget *parent)
    : SatirGirisi(title, std::move(ayarlar), parent)
    , m_turu(turu)
{
}

// Id, name, subtitle and drawer change together here, so a newly chosen or fetched account shows
// everywhere at once. An empty name is replaced by a placeholder, which keeps the subtitle from
// going blank.
void SiparisSatirlari::cariyiAyarla(qint64 id, const QString &unvan)
{
    m_cariId = id;
    m_cariUnvani = unvan.isEmpty() ? u"Seçili Cari"_s : unvan;
    setAltBaslik(*m_cariUnvani);
    cekmeceyiYenile();
}

// Closing the chooser, or a row without a positive id, leaves the present account in place.
QCoro::Task<void> SiparisSatirlari::cariSec()
{
    QPointer<SiparisSatirlari> self(this);
    auto t = Openers::cariSec();
    const std::optional<Json> row = co_await std::move(t);
    if (!self || !row)
        co_return;
    const qint64 id = Api::integer(*row, "id").value_or(0);
    if (id > 0)
        cariyiAyarla(id, Api::text(*row, "cariUnvani"));
}

// When no card comes back the account is left as it was, without a message from here.
QCoro::Task<void> SiparisSatirlari::cariGetir(qint64 id)
{
    QPointer<SiparisSatirlari> self(this);
    auto t = Ortak().cariGetirId(id);
    const std::optional<TblCariKart> kart = co_await std::move(t);
    if (self && kart)
        cariyiAyarla(kart->id, kart->cariUnvani.value_or(QString()));
}

QCoro::Task<bool> SiparisSatirlari::siparisiYukle(qint64 id, bool fisNoAlinir)
{
    co_return co_await belgeyiYukle(Belge::siparis, id, fisNoAlinir);
}

// Fills header, lines, account and drawer values from one loaded document. If the load fails or
// the page is gone it returns false before changing anything. With fisNoAlinir false m_fisNo is
// left alone, as the shipment screen needs for a document that gets its own number.
QCoro::Task<bool> SiparisSatirlari::belgeyiYukle(int islemTur, qint64 id, bool fisNoAlinir)
{
    QPointer<SiparisSatirlari> self(this);
    auto t = Belge::belgeYukle(islemTur, id);
    const std::optional<Belge::BelgeYuklemesi> y = co_await std::move(t);
    if (!self || !y)
        co_return false;
    m_baslik = y->baslik;
    satirModeli()->setSatirlar(y->detaylar);
    m_cariId = y->cariId;
    m_cariUnvani = y->cariUnvani;
    setAltBaslik(y->cariUnvani);
    // Must follow the assignment of the whole header above, which would otherwise overwrite this
    // warehouse.
    m_baslik.depoId = y->depoId;
    m_depoAdi = y->depoAdi;
    if (fisNoAlinir)
        m_fisNo = y->baslik.fisNo.value_or(QString());
    m_belgeNo = y->baslik.belgeNo.value_or(QString());
    m_aciklama = y->baslik.aciklama.value_or(QString());
    m_ozelKod = y->baslik.ozelKod.value_or(QString());
    // A document without a date keeps the date the screen already has.
    if (y->baslik.tarih)
        m_tarih = *y->baslik.tarih;
    ekranTamam();
    cekmeceyiYenile();
    co_return true;
}

// The number handed in by the caller is not used. The price type follows from the order type and
// m_turu, and a new order passes 0 as its id.
QCoro::Task<void> SiparisSatirlari::detayEkle(TblStokKart kart, double)
{
    QPointer<SiparisSatirlari> self(this);
    // An order line carries no serial or lot number.
    auto t = satirYap(
        std::move(kart), 1, Belge::fiyatTipi(Belge::siparis, m_turu), cariId(), 0, m_baslik.id.value_or(0), false);
    std::optional<TblSiparisDetay> l = co_await std::move(t);
    if (!self || !l)
        co_return;
    // Counted after the wait, so lines added in the meantime are included: with three rows present
    // the new one gets number 4.
    l->satirNo = satirModeli()->rowCount() + 1;
    satirModeli()->sonaEkle(*l);
}

void SiparisSatirlari::cekmeceSatirlari(QVBoxLayout *rows)
{
    temelSatirlar(rows, Belge::cariGerekli(m_turu), cariUnvani());
}

// Posts header and lines as they stand, so the caller has to fill m_baslik first. nullopt means
// the lines were not fit to send or the save failed; callers just stop on it. After the wait no
// member is touched, so no guard is needed here.
QCoro::Task<std::optional<Json>> SiparisSatirlari::gonder(QString path, bool iade)
{
    if (!Belge::gidebilir(satirlar(), iade))
        co_return std::nullopt;
    const Json govde = Belge::EntSiparisveDetaylar { m_baslik, satirlar() }.toJson();
    auto t = Api::save(std::move(path), govde, u"Kayıt yapılamadı"_s);
    const Api::Saved cevap = co_await std::move(t);
    // No answer at all gets its own message; an answer that is present but not ok has already been
    // reported.
    if (cevap.answer.is_null()) {
        NuvDialogs::showSnackBar(u"Hata"_s, u"Kayıt yapılamadı"_s, NuvDialogs::red);
        co_return std::nullopt;
    }
    if (!cevap.ok)
        co_return std::nullopt; // the refusal has been shown
    co_return cevap.answer;
}

// ---- order entry ----

SiparisEkle::SiparisEkle(qint64 id, int turu, qint64 cariId, QWidget *parent)
    : SiparisSatirlari(turu == 2 ? u"Satış Siparişi"_s : u"Alış Siparişi"_s, turu, ayarlar(true), parent)
    , m_id(id)
    , m_acilisCariId(cariId)
{
    setObjectName(u"SiparisEkle"_s);
    // A new order has nothing to load and can be saved at once; an existing one starts as not
    // loaded, and kaydet refuses it in that state.
    m_yuklendi = m_id < 1;
    // Runs from the event loop, once construction is complete, because ac() may open the account
    // chooser.
    QTimer::singleShot(0, this, [this] { ac(); });
}

// The load comes first so that an account passed by the opener replaces the one stored in the
// order. Only a new order without a given account asks for one; an existing order otherwise keeps
// its own.
QCoro::Task<void> SiparisEkle::ac()
{
    QPointer<SiparisEkle> self(this);
    if (m_id > 0) {
        auto t = siparisiYukle(m_id, true);
        co_await std::move(t);
        if (!self)
            co_return;
    }
    if (m_acilisCariId > 0) {
        auto t = cariGetir(m_acilisCariId);
        co_await std::move(t);
    } else if (m_id < 1) {
        auto t = cariSec();
        co_await std::move(t);
    }
}

QString SiparisEkle::cekmeceBasligi() const
{
    return cariUnvani().isEmpty() ? (satisMi() ? u"Satış Siparişi"_s : u"Alış Siparişi"_s) : cariUnvani();
}

// Only a new order asks for a number. The old one is cleared and the drawer refreshed first, so no
// earlier number shows while the request runs. An existing order keeps the number it was loaded
// with.
QCoro::Task<void> SiparisEkle::kaydetAc()
{
    cekmece()->open();
    if (m_id < 1) {
        m_fisNo.clear();
        cekmeceyiYenile();
        auto t = kodVer(7, m_turu);
        co_await std::move(t);
    }
}

// Does nothing until the order is loaded, so a half-opened one cannot be written back empty.
QCoro::Task<void> SiparisEkle::kaydet()
{
    BusyScope busy(this, "kaydet");
    if (!busy.started() || !m_yuklendi)
        co_return;
    // Has to precede gonder, which serialises m_baslik. An id of 0 marks a new order.
    basligiDoldur(m_id >= 1 ? m_id : 0, m_turu, cariId());
    m_baslik.durum = 0;
    auto t = gonder(Paths::siparisOlustur);
    const std::optional<Json> cevap = co_await std::move(t);
    if (!busy || !cevap)
        co_return;
    // Success is judged by a non-null "resultObject", unlike the shipment, which goes by
    // "resultCode".
    const Json *ro = json::member(*cevap, "resultObject");
    if (!ro || ro->is_null()) {
        co_await NuvDialogs::showAlert(u"Hata"_s, mesaj(*cevap));
        co_return;
    }
    NuvDialogs::showSnackBar(u"Başarılı"_s, u"Sipariş başarıyla kaydedildi"_s, NuvDialogs::green);
    // The drawer is closed and waited for before the page itself; busy is then asked again because
    // the page may have gone meanwhile.
    auto kapat = cekmeceyiKapat();
    co_await std::move(kapat);
    if (busy)
        closePage(true);
}

// ---- order shipment ----

SiparisSevkIslemi::SiparisSevkIslemi(qint64 siparisId, int turu, qint64 cariId, int belgeTur, QString fisNo, QWidget *parent)
    : SiparisSatirlari((belgeTur == 2 ? u"Fatura"_s : u"İrsaliye"_s) + u" Oluştur | ("_s + fisNo + u")"_s, turu, ayarlar(false), parent)
    , m_siparisId(siparisId)
    , m_acilisCariId(cariId)
    , m_belgeTur(belgeTur)
{
    setObjectName(u"SiparisSevkIslemi"_s);
    // There is always an order to load here, so saving stays blocked at first.
    m_yuklendi = false;
    QTimer::singleShot(0, this, [this] { ac(); });
}

// The order's own number is not taken over, since the result is a separate document. A given
// account is applied after the load and therefore wins over the order's.
QCoro::Task<void> SiparisSevkIslemi::ac()
{
    QPointer<SiparisSevkIslemi> self(this);
    auto t = siparisiYukle(m_siparisId, false);
    co_await std::move(t);
    if (self && m_acilisCariId > 0) {
        auto c = cariGetir(m_acilisCariId);
        co_await std::move(c);
    }
}

QString SiparisSevkIslemi::cekmeceBasligi() const
{
    // Both values are mapped to the numbers the title lookup takes: belgeTur 2 with m_turu 1 asks
    // for (2, 1), while belgeTur 1 with m_turu 2 asks for (1, 8).
    return cariUnvani().isEmpty() ? Belge::getAppBarTitleByIslemTur(m_belgeTur == 2 ? 2 : 1, m_turu == 1 ? 1 : 8) : cariUnvani();
}

// Each opening clears the number and requests another, as a shipment creates a new document every
// time. For belgeTur 2 with m_turu 1 the request is kodVer(1, 1); for belgeTur 1 with m_turu 2 it
// is kodVer(8, 8).
QCoro::Task<void> SiparisSevkIslemi::kaydetAc()
{
    cekmece()->open();
    m_fisNo.clear();
    cekmeceyiYenile();
    auto t = kodVer(m_belgeTur == 2 ? 1 : 8, m_turu == 1 ? 1 : 8);
    co_await std::move(t);
}

QCoro::Task<void> SiparisSevkIslemi::kaydet()
{
    BusyScope busy(this, "kaydet");
    // An order that did not load is never shipped (it would go out empty).
    if (!busy.started() || !m_yuklendi)
        co_return;
    // The header carries the id of the source order; the kind of document to create travels
    // separately, in the query of the path.
    basligiDoldur(m_siparisId, m_turu, cariId());
    auto t = gonder(Paths::siparistenBelgeOlustur + u"?belgeTur="_s + QString::number(m_belgeTur));
    const std::optional<Json> cevap = co_await std::move(t);
    if (!busy || !cevap)
        co_return;
    // A missing "resultCode" compares unequal to 0 and so counts as a failure too.
    if (Api::integer(*cevap, "resultCode") != 0) {
        co_await NuvDialogs::showAlert(u"Hata"_s, mesaj(*cevap));
        co_return;
    }
    NuvDialogs::showSnackBar(u"Başarılı"_s, hedefBelgeAdi() + u" başarıyla oluşturuldu"_s, NuvDialogs::green);
    auto kapat = cekmeceyiKapat();
    co_await std::move(kapat);
    if (busy)
        closePage(true);
}
