/*
 * Prints kitchen slips and bills on network receipt printers, as ESC/POS bytes sent over TCP. The
 * printing coroutines first wait for yazicilariYukle, which fills the shared printer list, then
 * choose printers from it, build the slip in memory and pass the bytes to gonder. Problems come
 * back as texts for the user. The service can be destroyed during a wait, so a QPointer is checked
 * before its members are used again.
 */
#include "library/classes/cafe.yazici.servisi.h"

#include "library/classes/json.h"
#include "library/classes/ortak.h"
#include "library/classes/print.logo.h"
#include "library/classes/static.h"
#include "library/classes/tcp.baglanti.h"
#include "library/services/api.h"
#include "library/services/paths.cafe.h"
#include "platform/platform.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointer>

#include <qcoro/qcorosignal.h>

using namespace Qt::StringLiterals;

Q_DECLARE_LOGGING_CATEGORY(lcCafeYazici)

namespace {

QString adresi(const TblCrYazici &y)
{
    // A missing address and one of blanks both become empty, which callers treat as a printer that
    // cannot be used.
    return y.yaziciIp.value_or(QString()).trimmed();
}

QString baglanamadi(const TblCrYazici &y)
{
    return y.yaziciAdi.value_or(QString()) + u" ("_s + y.yaziciIp.value_or(QString()) + u") bağlanamadı"_s;
}

} // namespace

QCoro::Task<void> CafeYaziciServisi::yazicilariYukle()
{
    if (m_yuklendi)
        co_return;
    QPointer<CafeYaziciServisi> self(this);
    if (m_yukleniyor) {
        // One load: a second caller waits for the first.
        co_await qCoro(this, &CafeYaziciServisi::yuklemeBitti);
        co_return;
    }
    m_yukleniyor = true;
    JsonObject body;
    body["aranan"] = "";
    auto t = Api::rows(Paths::yaziciListele, std::move(body), { .showLoading = false, .alerts = false });
    const std::optional<JsonArray> rows = co_await std::move(t);
    // The service may have gone while the answer was awaited; touching a member would then be a
    // use after free.
    if (!self)
        co_return;
    m_yazicilar.clear();
    if (rows)
        for (const Json &r : *rows)
            m_yazicilar.append(TblCrYazici::fromJson(r));
    // The list and both flags are set before the signal, so callers woken by it find the load
    // complete.
    m_yuklendi = true;
    m_yukleniyor = false;
    Q_EMIT yuklemeBitti();
}

std::optional<TblCrYazici> CafeYaziciServisi::hesapYazicisi() const
{
    // The first printer of type 1 with an address wins, so the order of the list decides between
    // several.
    for (const TblCrYazici &y : m_yazicilar)
        if (y.yaziciTuru.value_or(0) == 1 && !adresi(y).isEmpty())
            return y;
    return std::nullopt;
}

QString CafeYaziciServisi::mutfakMiktari(double miktar)
{
    // When wholeText gives nothing, one decimal is printed, so 1.5 stays "1.5"; the bill's
    // hesapMiktari prints "1.50".
    return json::wholeText(miktar).value_or(QString::number(miktar, 'f', 1));
}

QString CafeYaziciServisi::hesapMiktari(double miktar)
{
    return json::wholeText(miktar).value_or(QString::number(miktar, 'f', 2));
}

// True means that connecting and writing reported no error. Nothing is read back from the printer,
// so it does not prove that paper came out.
QCoro::Task<bool> CafeYaziciServisi::gonder(QString adres, QByteArray bytes)
{
    const QString hedef = adres + u":"_s + QString::number(kPort);
    qCInfo(lcCafeYazici).noquote() << u"[YAZICI] Bağlanılıyor -> "_s + hedef + u" ("_s + QString::number(bytes.size())
            + u" byte)"_s;
    TcpBaglanti baglanti;
    QElapsedTimer sure;
    sure.start();
    auto baglan = baglanti.baglan(adres, kPort, kBaglanMs);
    // hata keeps the error of the connect or, after that succeeded, of the write, so both failures
    // share the logging below.
    std::optional<QString> hata = co_await std::move(baglan);
    if (!hata) {
        qCInfo(lcCafeYazici).noquote() << u"[YAZICI] Bağlantı OK ("_s + QString::number(sure.elapsed()) + u" ms)"_s;
        auto yaz = baglanti.yaz(bytes, 30000);
        hata = co_await std::move(yaz);
    }
    if (hata) {
        qCWarning(lcCafeYazici).noquote() << u"[YAZICI] HATA -> "_s + hedef;
        qCWarning(lcCafeYazici).noquote() << u"[YAZICI] Exception: "_s + *hata;
        qCWarning(lcCafeYazici).noquote() << u"[YAZICI] Tip: SocketException"_s;
        if (QTcpSocket *s = baglanti.socket())
            qCWarning(lcCafeYazici).noquote()
                << u"[YAZICI] OS Error: "_s + QString::number(int(s->error())) + u" - "_s + s->errorString();
        co_return false;
    }
    qCInfo(lcCafeYazici).noquote() << u"[YAZICI] Veri gönderildi, kapatılıyor"_s;
    co_await baglanti.kapat();
    co_return true;
}

void CafeYaziciServisi::firmaBasligiBas(EscPos &b)
{
    // Centring stays in force after this header; hesapFisi returns to the left edge after its
    // title.
    b.ortala();
    if (Static::sistemAyarAktif(u"FisYaziciLogolu"_s)) {
        // hesapFisiYazdir prepares the logo beforehand, so normally the finished raster is only
        // appended. A prepared logo without a raster is logged and the bill goes on without it.
        if (const PrintLogo::Printed *kept = PrintLogo::shared().ready()) {
            if (kept->hesapRasteri)
                b.bytes += *kept->hesapRasteri;
            else
                qCInfo(lcCafeYazici).noquote() << u"[YAZICI] Logo basılamadı: "_s + u"resim okunamadı"_s;
        } else if (const std::optional<QByteArray> logo = Static::firmaLogo()) {
            b.logo(*logo); // a bill built outside a print: decoded here
        }
    }
    if (const QString unvan = Static::firmaUnvan(); !unvan.isEmpty()) {
        b.kalin(true);
        b.paragraf(unvan);
        b.kalin(false);
        b.ciftYukseklik(false);
    }
    const FirmaSatirlari f = firmaSatirlari();
    if (!f.adres.isEmpty())
        b.paragraf(f.adres);
    if (!f.tel.isEmpty())
        b.satir(f.tel);
    if (!f.vergi.isEmpty())
        b.satir(f.vergi);
    b.bytes.append('\n');
}

CafeYaziciServisi::FirmaSatirlari CafeYaziciServisi::firmaSatirlari()
{
    FirmaSatirlari f;
    QStringList ilceSehir;
    // Blank parts are dropped before joining, so no separator is left hanging: a district and a
    // city give "district / city", a city alone just "city".
    for (const QString &t : { Static::firmaIlce(), Static::firmaSehir() })
        if (!t.trimmed().isEmpty())
            ilceSehir << t;
    QStringList adres;
    for (const QString &t : { Static::firmaAdres(), ilceSehir.join(u" / "_s) })
        if (!t.trimmed().isEmpty())
            adres << t;
    f.adres = adres.join(u"  "_s);
    if (const QString tel = Static::firmaTel(); !tel.isEmpty())
        f.tel = u"Tel: "_s + tel;
    // With neither tax office nor number the joined text is empty, and firmaBasligiBas then prints
    // no line for it.
    QStringList vergi;
    if (const QString vd = Static::firmaVergiDairesi(); !vd.isEmpty())
        vergi << u"VD: "_s + vd;
    if (const QString vn = Static::firmaVergiNo(); !vn.isEmpty())
        vergi << u"VN: "_s + vn;
    f.vergi = vergi.join(u"  "_s);
    return f;
}

// Builds one printer's slip: centred heading, table, time and waiter, then its items. Sizes and
// bold are raw ESC/POS commands, each switched off again before the text that should print
// normally.
QByteArray CafeYaziciServisi::mutfakFisi(
    const TblCrYazici &yazici, const QString &masa, const QList<TblCrSiparisDetay> &satirlar, const QDateTime &zaman)
{
    EscPos b;
    b.bytes.append("\x1B\x61\x01", 3);
    if (const QString unvan = Static::firmaUnvan(); !unvan.isEmpty())
        b.satir(unvan);
    // GS ! 0x11 doubles width and height and ESC E 1 turns bold on.
    b.bytes.append("\x1D\x21\x11\x1B\x45\x01", 6);
    b.satir(u"* MUTFAK *"_s);
    // The explicit length is needed: these commands contain zero bytes, at which a plain C string
    // would end.
    b.bytes.append("\x1D\x21\x00\x1B\x45\x00", 6);
    const QString bolum = yazici.bolum.value_or(QString());
    // The slip is headed by the printer's department, or by its name when no department is set.
    b.satir(bolum.isEmpty() ? yazici.yaziciAdi.value_or(QString()) : bolum);
    b.bytes.append("\x1B\x61\x00", 3);
    b.ayrac();
    b.bytes.append("\x1D\x21\x01\x1B\x45\x01", 6);
    b.satir(u"MASA: "_s + masa);
    b.bytes.append("\x1B\x45\x00\x1D\x21\x00", 6);
    b.satir(u"Tarih: "_s + zaman.toString(u"dd.MM.yyyy HH:mm"_s));
    b.bytes.append("\x1D\x21\x00", 3);
    b.satir(u"Personel: "_s + Ortak::kullaniciTamAd());
    b.ayrac();
    for (const TblCrSiparisDetay &d : satirlar) {
        // GS ! 1 doubles the height only. It is set anew for each item because the reset below
        // lets the note print in normal size.
        b.bytes.append("\x1D\x21\x01\x1B\x45\x01", 6);
        b.satir(mutfakMiktari(d.miktar.value_or(0)) + u" x "_s + d.stokAdi.value_or(QString()));
        b.bytes.append("\x1B\x45\x00\x1D\x21\x00", 6);
        if (const QString not_ = d.aciklamalar.value_or(QString()).trimmed(); !not_.isEmpty())
            b.satir(u"   >> "_s + not_);
    }
    b.ayrac();
    b.kes();
    return b.bytes;
}

// Sorts the order lines by printer and sends each printer one slip. An empty list means there is
// nothing to report; otherwise it holds one message for each printer that got no slip.
QCoro::Task<QStringList> CafeYaziciServisi::mutfakSiparisiYazdir(QString masa, MenuBul menuBul, QList<TblCrSiparisDetay> satirlar)
{
    QStringList mesajlar;
    if (satirlar.isEmpty())
        co_return mesajlar;
    QPointer<CafeYaziciServisi> self(this);
    auto yukle = yazicilariYukle();
    co_await std::move(yukle);
    if (!self)
        co_return mesajlar;
    // Taken once, so the slips of one order carry the same time on every printer.
    const QDateTime zaman = platform::clock().now();
    // QHash keeps no order, so sira remembers the printers in the order they first appear.
    QList<qint64> sira;
    QHash<qint64, QList<TblCrSiparisDetay>> gruplar;
    for (const TblCrSiparisDetay &d : satirlar) {
        const std::optional<TblCrMenu> urun = menuBul(d.stokId);
        // A line whose product menuBul does not find goes to no printer.
        if (!urun)
            continue;
        QList<qint64> ids;
        // Unset, non-positive and repeated ids are left out, so printers 4, 4 and 0 give only 4
        // and the item appears once on that slip.
        for (const std::optional<qint64> &id : { urun->yaziciId, urun->yaziciId2, urun->yaziciId3 })
            if (id.value_or(0) > 0 && !ids.contains(*id))
                ids.append(*id);
        for (qint64 id : ids) {
            // If the first line goes to 4 and the second to 7 and 4, sira is 4, 7; slip 4 has both
            // lines, slip 7 only the second.
            if (!gruplar.contains(id))
                sira.append(id);
            gruplar[id].append(d);
        }
    }
    // A copy, because the iterator into it is used again after a wait, during which m_yazicilar
    // could change.
    const QList<TblCrYazici> yazicilar = m_yazicilar;
    for (qint64 id : sira) {
        const auto it = std::find_if(yazicilar.begin(), yazicilar.end(), [id](const TblCrYazici &y) { return y.id == id; });
        // An unusable printer adds a message and the loop goes on, so the others still get their
        // slips.
        if (it == yazicilar.end() || adresi(*it).isEmpty()) {
            mesajlar << u"Yazıcı #"_s + QString::number(id) + u" tanımsız/IP yok"_s;
            continue;
        }
        auto g = gonder(adresi(*it), mutfakFisi(*it, masa, gruplar.value(id), zaman));
        const bool ok = co_await std::move(g);
        if (!ok)
            mesajlar << baglanamadi(*it);
    }
    co_return mesajlar;
}

// Lays out the bill as bytes without sending it. The totals are printed as given and not summed
// from the lines, so the caller must pass figures that agree with them.
QByteArray CafeYaziciServisi::hesapFisi(const QString &cariAdi, const QString &belgeNo, const QString &masa,
    const QList<TblCrSiparisDetay> &satirlar, double araToplam, double genelToplam, double iskontoToplam, double kdvToplam,
    const std::optional<QString> &odemeTuru, const QDateTime &zaman)
{
    EscPos b;
    firmaBasligiBas(b);
    b.bytes.append("\x1B\x45\x01", 3);
    b.satir(u"HESAP FİŞİ"_s);
    b.bytes.append("\x1D\x21\x00\x1B\x45\x00", 6);
    b.bytes.append('\n');
    // ESC a 0 ends the centring begun in firmaBasligiBas, before the two-column rows start.
    b.bytes.append("\x1B\x61\x00", 3);
    b.solSag(u"MASA: "_s + masa, Ortak::formatDateandtime(zaman));
    if (!cariAdi.isEmpty())
        b.satir(u"Cari : "_s + cariAdi);
    if (!belgeNo.isEmpty())
        b.satir(u"Fiş No: "_s + belgeNo);
    b.ayrac();
    for (const TblCrSiparisDetay &d : satirlar) {
        // State 2 leaves the line off the bill; state 1 prints "İKRAM" in place of the amount and
        // shows no discount.
        const qint64 durum = d.satirIkramIptalDurum.value_or(0);
        if (durum == 2)
            continue;
        // The unit price is shown with VAT and before the line's discount, which gets a row of its
        // own below.
        const double birim = d.birimFiyat.value_or(0) * (1 + d.kdvOrani.value_or(0) / 100);
        b.bytes.append("\x1B\x45\x01", 3);
        b.solSag(
            d.stokAdi.value_or(QString()) + u" "_s + hesapMiktari(d.miktar.value_or(0)) + u" x "_s + Ortak::formatMoney(birim),
            durum == 1 ? u"İKRAM"_s : Ortak::formatMoney(d.kdvliTutar.value_or(0)));
        b.bytes.append("\x1B\x45\x00", 3);
        if (const QString not_ = d.aciklamalar.value_or(QString()).trimmed(); !not_.isEmpty())
            b.satir(u"   "_s + not_);
        if (d.indirimTutari.value_or(0) > 0 && durum != 1)
            b.solSag(u"   İndirim"_s, u"-"_s + Ortak::formatMoney(d.indirimTutari.value_or(0)));
    }
    b.ayrac();
    b.solSag(u"ARA TOPLAM"_s, Ortak::formatMoney(araToplam));
    if (iskontoToplam > 0)
        b.solSag(u"İNDİRİM"_s, u"-"_s + Ortak::formatMoney(iskontoToplam));
    b.solSag(u"KDV"_s, Ortak::formatMoney(kdvToplam));
    // Double height and bold for the grand total only; the reset after it keeps the payment part
    // in normal size.
    b.bytes.append("\x1D\x21\x01\x1B\x45\x01", 6);
    b.solSag(u"GENEL TOPLAM"_s, Ortak::formatMoney(genelToplam));
    b.bytes.append("\x1B\x45\x00\x1D\x21\x00", 6);
    if (odemeTuru && !odemeTuru->isEmpty()) {
        b.ayrac();
        b.bytes.append("\x1B\x45\x01", 3);
        b.satir(u"ÖDEME: "_s + *odemeTuru);
        b.bytes.append("\x1B\x45\x00", 3);
    }
    b.ayrac();
    b.bytes.append("\x1B\x61\x01", 3);
    b.satir(u"Bizi tercih ettiğiniz için"_s);
    b.satir(u"teşekkür ederiz"_s);
    b.satir(u"*** MALİ DEĞERİ YOKTUR ***"_s);
    b.kes();
    return b.bytes;
}

// Returns a text only when sending failed. Without a bill printer it returns nothing, just as
// after a successful print, whereas hamYazdir reports that case.
QCoro::Task<std::optional<QString>> CafeYaziciServisi::hesapFisiYazdir(QString cariAdi, QString belgeNo, QString masa,
    QList<TblCrSiparisDetay> satirlar, double araToplam, double genelToplam, double iskontoToplam, double kdvToplam,
    std::optional<QString> odemeTuru)
{
    QPointer<CafeYaziciServisi> self(this);
    auto yukle = yazicilariYukle();
    co_await std::move(yukle);
    if (!self)
        co_return std::nullopt;
    const std::optional<TblCrYazici> yazici = hesapYazicisi();
    if (!yazici)
        co_return std::nullopt;
    if (Static::sistemAyarAktif(u"FisYaziciLogolu"_s)) {
        // hesapFisi is an ordinary function and cannot wait, so the logo must be ready before it
        // is called.
        co_await PrintLogo::shared().prepare();
        // The second wait needs its own check; the one after loading the printers says nothing
        // about this moment.
        if (!self)
            co_return std::nullopt;
    }
    auto g = gonder(adresi(*yazici),
        hesapFisi(cariAdi, belgeNo, masa, satirlar, araToplam, genelToplam, iskontoToplam, kdvToplam, odemeTuru,
            platform::clock().now()));
    const bool ok = co_await std::move(g);
    if (!ok)
        co_return baglanamadi(*yazici);
    co_return std::nullopt;
}

// Sends bytes the caller has already built to the bill printer, adding no header, logo or cut. The
// builder is taken by value, so it lives through the waits.
QCoro::Task<std::optional<QString>> CafeYaziciServisi::hamYazdir(EscPos builder)
{
    QPointer<CafeYaziciServisi> self(this);
    auto yukle = yazicilariYukle();
    co_await std::move(yukle);
    if (!self)
        co_return std::nullopt;
    const std::optional<TblCrYazici> yazici = hesapYazicisi();
    if (!yazici)
        co_return u"Hesap yazıcısı tanımlı değil"_s;
    auto g = gonder(adresi(*yazici), builder.bytes);
    const bool ok = co_await std::move(g);
    if (!ok)
        co_return baglanamadi(*yazici);
    co_return std::nullopt;
}
