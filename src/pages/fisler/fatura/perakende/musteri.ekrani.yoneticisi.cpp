/*
 * Delivers the sales basket to a separate display window: guncelle() stores the newest basket in
 * m_bekleyen, and gonder() is the loop that sends from there until nothing is pending. Baskets are
 * compared by their JSON text, so an unchanged one is not queued again. ac() accepts baskets while
 * the window is still opening and starts the loop once it is there. ac() and gonder() can resume
 * after the manager is gone, so they copy m_canli before waiting and test it before touching a
 * member.
 */
#include "pages/fisler/fatura/perakende/musteri.ekrani.yoneticisi.h"

#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "platform/display.window.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

using namespace Qt::StringLiterals;

MusteriEkraniYoneticisi::MusteriEkraniYoneticisi() = default;

MusteriEkraniYoneticisi::~MusteriEkraniYoneticisi()
{
    *m_canli = false;
}

JsonObject MusteriEkraniYoneticisi::sepetVerisi(const QList<TblSiparisDetay> &sepet, double genelToplam)
{
    JsonArray items;
    for (const TblSiparisDetay &l : sepet) {
        JsonObject i;
        i["ad"] = json::fromQString(l.stokAdi.value_or(QString()));
        i["miktar"] = double(l.miktar);
        // The amount shown for a line includes its VAT: net 100 and VAT 20 give 120.
        i["tutar"] = double(l.netToplam + l.kdvTutari);
        items.push_back(std::move(i));
    }
    JsonObject veri;
    veri["items"] = std::move(items);
    veri["toplam"] = double(genelToplam);
    veri["musteriUnvan"] = json::fromQString(Ortak::musteriUnvan());
    const JsonObject &ayarlar = Static::genelAyarlar();
    if (const Json *logo = ayarlar.if_contains("FirmaLogo"); logo && !logo->is_null())
        veri["firmaLogoBase64"] = *logo;
    return veri;
}

QCoro::Task<void> MusteriEkraniYoneticisi::ac()
{
    // m_aciliyor stops a second call from opening another window while the first is still waiting.
    // It is set after the checks below, so their early returns leave it false.
    if (m_pencere || m_aciliyor)
        co_return;
    if (!Static::islemBayragiAcikMi(u"MusteriEkraniAktif"_s))
        co_return;
    platform::DisplayWindows &pencereler = platform::displayWindows();
    if (pencereler.screens().size() < 2)
        co_return;
    const std::shared_ptr<bool> canli = m_canli;
    m_aciliyor = true;
    auto t = pencereler.open(u"musteri_ekrani"_s);
    std::shared_ptr<platform::DisplayWindow> pencere = co_await std::move(t);
    // The manager went while the window was opening. Nothing else here would close that window, so
    // it is told to close now, using locals alone.
    if (!*canli) {
        if (pencere) {
            auto k = pencere->call(u"kapat"_s, nullptr);
            co_await std::move(k);
        }
        co_return;
    }
    m_aciliyor = false;
    // A null result leaves m_pencere empty, and a later ac() may try again.
    m_pencere = std::move(pencere);
    if (m_pencere && m_bekleyen && !m_gonderiliyor)
        gonder();
}

void MusteriEkraniYoneticisi::guncelle(const QList<TblSiparisDetay> &sepet, double genelToplam)
{
    if (!m_pencere && !m_aciliyor)
        return;
    JsonObject veri = sepetVerisi(sepet, genelToplam);
    const QString metin = json::writeText(veri);
    // A pending basket is compared first, as it is newer than the accepted one. With A accepted
    // and B pending, a return to A must replace B; comparing with m_sonVeri would drop A and let B
    // be shown.
    if (m_bekleyen ? json::writeText(*m_bekleyen) == metin : m_sonVeri == metin)
        return;
    m_bekleyen = std::move(veri);
    if (m_pencere && !m_gonderiliyor)
        gonder();
}

QCoro::Task<void> MusteriEkraniYoneticisi::gonder()
{
    const std::shared_ptr<bool> canli = m_canli;
    m_gonderiliyor = true;
    int deneme = 0;
    while (m_bekleyen && m_pencere) {
        // Copied, because guncelle() may replace m_bekleyen while the call below is waiting.
        const JsonObject veri = *m_bekleyen;
        const QString metin = json::writeText(veri);
        if (m_sonVeri == metin) {
            m_bekleyen.reset();
            break;
        }
        // The local pointer keeps the window object alive during the call even if kapat() empties
        // m_pencere meanwhile.
        std::shared_ptr<platform::DisplayWindow> pencere = m_pencere;
        ++m_gonderim;
        auto t = pencere->call(u"sepetGuncelle"_s, veri);
        const bool ok = co_await std::move(t);
        if (!*canli)
            co_return;
        const bool ayni = m_bekleyen && json::writeText(*m_bekleyen) == metin;
        if (ok) {
            m_sonVeri = metin;
            if (ayni)
                m_bekleyen.reset();
            deneme = 0;
            continue;
        }
        if (!ayni) { // a newer basket came meanwhile: it is sent instead
            deneme = 0;
            continue;
        }
        // The counter starts at 0, so with kAzamiDeneme at 5 a basket gets one send and five
        // repeats, 300 ms apart, and is dropped after the sixth failure.
        if (deneme >= kAzamiDeneme) {
            m_bekleyen.reset();
            break;
        }
        ++deneme;
        QTimer bekle;
        bekle.setSingleShot(true);
        bekle.start(kBeklemeMs);
        co_await bekle;
        if (!*canli)
            co_return;
    }
    m_gonderiliyor = false;
}

QCoro::Task<void> MusteriEkraniYoneticisi::kapat()
{
    // The members are emptied before the wait, so acik() turns false at once and a running
    // gonder() finds nothing to go on with. No member is touched after the wait, so no life check
    // is needed.
    std::shared_ptr<platform::DisplayWindow> pencere = std::move(m_pencere);
    m_pencere.reset();
    m_sonVeri.reset();
    m_bekleyen.reset();
    if (!pencere)
        co_return;
    auto t = pencere->call(u"kapat"_s, nullptr);
    co_await std::move(t); // a failure is ignored
}
