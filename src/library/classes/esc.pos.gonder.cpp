/*
 * Delivers finished ESC/POS bytes to a printer, either over TCP or as a raw job through the
 * spooler, and reports the outcome as a flag with a text for the user. EscPosGonder::gonder picks
 * the route from the settings, with the network printer taking precedence over the named one.
 * Failures come back as results at every step, and the test page takes the same route as any other
 * print.
 */
#include "library/classes/esc.pos.gonder.h"

#include "library/classes/esc.pos.fis.h"
#include "library/classes/tcp.baglanti.h"
#include "platform/raw.spooler.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

using namespace Qt::StringLiterals;

bool RawYazdir::gonderSenkron(const QString &yaziciAdi, const QByteArray &bytes)
{
    // A blank name is refused before the spooler is asked to open anything.
    if (yaziciAdi.trimmed().isEmpty())
        return false;
    std::unique_ptr<platform::RawPrinter> printer = platform::rawSpooler().open(yaziciAdi);
    if (!printer)
        return false;
    if (!printer->startDoc(kBelgeAdi, u"RAW"_s)) {
        printer->close();
        return false;
    }
    // Each failure undoes exactly what has succeeded so far, in reverse order: here the document
    // is ended and the printer closed, but no page is ended.
    if (!printer->startPage()) {
        printer->endDoc();
        printer->close();
        return false;
    }
    // A short write counts as failure, yet the page and document are still ended so that the job
    // is not left open. Success needs the full byte count and a good endDoc as well.
    const bool yazildi = printer->write(bytes) == bytes.size();
    printer->endPage();
    const bool bitti = printer->endDoc();
    printer->close();
    return yazildi && bitti;
}

QCoro::Task<bool> RawYazdir::gonder(QString yaziciAdi, QByteArray bytes)
{
    // The scheduler calls block; they run off the interface thread. The job is started before the
    // co_await: g++ 12 destroys a temporary of a co_await expression (here the lambda) twice.
    QFuture<bool> job = QtConcurrent::run([yaziciAdi, bytes] { return gonderSenkron(yaziciAdi, bytes); });
    co_return co_await job;
}

QCoro::Task<EscPosSonuc> EscPosGonder::agGonder(QString host, int port, QByteArray bytes)
{
    TcpBaglanti baglanti;
    // Calls whose arguments own data are made before the co_await (g++ 12 destroys the arguments of
    // a call inside a co_await expression twice).
    auto connectTask = baglanti.baglan(host, port, kBaglanMs);
    std::optional<QString> hata = co_await std::move(connectTask);
    // hata is empty on success. The bytes are written only over an established connection, and a
    // failure of either step ends in the same message with its own detail attached.
    if (!hata) {
        auto writeTask = baglanti.yaz(bytes, 30000);
        hata = co_await std::move(writeTask);
    }
    if (hata)
        co_return EscPosSonuc {false, u"Yaziciya baglanilamadi: "_s + *hata};
    co_await baglanti.kapat();
    co_return EscPosSonuc {true, u"Fis yaziciya iletildi"_s};
}

QCoro::Task<EscPosSonuc> EscPosGonder::gonder(YaziciAyar ayar, QByteArray bytes)
{
    if (ayar.agYazicisiAktif()) {
        auto task = agGonder(ayar.fisYaziciIp.trimmed(), ayar.fisYaziciPortNo(), bytes);
        co_return co_await std::move(task);
    }
    // Reached only without an active network printer; a blank name then means that no printer is
    // chosen at all.
    if (ayar.yaziciAdi.trimmed().isEmpty())
        co_return EscPosSonuc {false, u"ESC/POS icin yazici IP veya USB yazici secilmedi"_s};
    auto task = RawYazdir::gonder(ayar.yaziciAdi, bytes);
    const bool ok = co_await std::move(task);
    co_return EscPosSonuc {ok, ok ? u"Fis yazildi"_s : u"USB yaziciya RAW gonderim basarisiz"_s};
}

QCoro::Task<bool> EscPosGonder::testEt(YaziciAyar ayar)
{
    // Uses the character set and code table from the settings, so the page shows how those
    // settings really print. The result says only whether sending worked, not whether the letters
    // came out right.
    const QByteArray bytes = EscPosFis::karakterTesti(ayar.karakterSeti, ayar.kodSayfaNo);
    auto task = gonder(ayar, bytes);
    const EscPosSonuc sonuc = co_await std::move(task);
    co_return sonuc.basarili;
}
