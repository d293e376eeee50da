/*
 * Talks to the device bridge with one JSON line each way on a fresh TCP connection, and reads the
 * scale through it. degis carries an exchange from connect to decoded reply; TeraziBridge::oku
 * turns that reply into a weight or a text for the user, and sabitOku repeats oku until the weight
 * settles. The scale's request numbers come from one counter shared by its readings.
 */
#include "library/classes/bridge.istemci.h"

#include "library/classes/tcp.baglanti.h"

#include <QDeadlineTimer>

#include <qcoro/qcorotimer.h>

#include <chrono>

using namespace Qt::StringLiterals;

ZamanAsimi BridgeIstemci::zamanAsimi(const QString &cmd, const Json &params)
{
    if (cmd == u"terazi_oku")
        return {2000, 2000};
    if (cmd == u"sale_transaction") {
        const Json *payments = json::member(params, "payments");
        // Missing payments count as none. Two payments give (90 + 150 × 2) × 1000 = 390000 ms for
        // the reply.
        const int count = payments && payments->is_array() ? int(payments->get_array().size()) : 0;
        return {5000, (90 + 150 * count) * 1000};
    }
    if (cmd == u"barkod_yazdir") {
        qint64 labels = 0;
        if (const Json *records = json::member(params, "kayitlar"); records && records->is_array()) {
            for (const Json &r : records->get_array()) {
                const Json *adet = json::member(r, "adet");
                // A record without a usable "adet" counts as one label: records with 3 and with
                // none make 4 labels, so 34000 ms.
                labels += adet ? json::intOf(*adet).value_or(1) : 1;
            }
        }
        return {4000, int((30 + labels) * 1000)};
    }
    return {4000, 20000};
}

QByteArray BridgeIstemci::istekSatiri(const QString &id, const QString &cmd, const Json &params)
{
    JsonObject request;
    request["id"] = json::fromQString(id);
    request["cmd"] = json::fromQString(cmd);
    request["params"] = params;
    // The line feed ends the message; JSON escapes line feeds inside strings, so none can split
    // the request.
    return json::writeBytes(request) + '\n';
}

QCoro::Task<BridgeIstemci::Yanit> BridgeIstemci::degis(QString host, int port, QString cmd, Json params,
    std::function<QString()> id, ZamanAsimi zaman)
{
    // Calls whose arguments own data are made before the co_await (g++ 12 destroys the arguments of
    // a call inside a co_await expression twice).
    TcpBaglanti baglanti;
    auto connectTask = baglanti.baglan(host, port, zaman.baglanMs);
    if (auto hata = co_await std::move(connectTask))
        co_return Yanit {std::nullopt, *hata, true};
    // id() is called only after the connection opened, so a failed connect uses up no number.
    const QByteArray line = istekSatiri(id(), cmd, params);
    auto writeTask = baglanti.yaz(line, zaman.baglanMs);
    if (auto hata = co_await std::move(writeTask)) {
        co_await baglanti.kapat();
        co_return Yanit {std::nullopt, *hata, true};
    }
    // The request is written by now, so failures from here on leave baglanamadi false: the bridge
    // may already have acted on the command.
    const TcpBaglanti::Satir satir = co_await baglanti.ilkSatir(zaman.yanitMs);
    co_await baglanti.kapat();
    if (!satir.satir)
        co_return Yanit {std::nullopt, satir.hata, false};
    std::string error;
    const auto decoded = json::parse(satir.satir->toUtf8(), &error);
    if (!decoded || !decoded->is_object())
        co_return Yanit {std::nullopt, u"Yanıt bir JSON nesnesi değil: "_s + *satir.satir, false};
    // The copy is made on the default memory resource, so the returned object does not depend on
    // the storage of the parsed value.
    co_return Yanit {Json(*decoded, boost::json::storage_ptr()).get_object(), {}, false};
}

bool BridgeIstemci::basarili(const JsonObject &reply)
{
    const auto it = reply.find("ok");
    // A text "true" or a number 1 is not success.
    return it != reply.end() && it->value().is_bool() && it->value().get_bool();
}

QCoro::Task<bool> BridgeIstemci::yokla(QString host, int port)
{
    TcpBaglanti baglanti;
    auto connectTask = baglanti.baglan(host, port, kYoklamaMs);
    const auto hata = co_await std::move(connectTask);
    co_await baglanti.kapat();
    co_return !hata.has_value();
}

int BridgeIstemci::portNo(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok, 10);
    // Text that is no number, the empty text included, gives the default port.
    return ok ? port : kVarsayilanPort;
}

BridgeIstemci::Adres BridgeIstemci::adresAyir(const QString &text)
{
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon < 0)
        return {text.trimmed(), kVarsayilanPort};
    // "kasa:9000" gives host "kasa" and port 9000; "kasa:" keeps the host and falls back to 17800.
    return {text.left(colon).trimmed(), portNo(text.mid(colon + 1))};
}

namespace {
qint64 s_teraziSayaci = 1;
}

QCoro::Task<CihazSonucu<TeraziOkuma>> TeraziBridge::oku(QString host, int port)
{
    const QString cmd = u"terazi_oku"_s;
    const Json params = JsonObject();
    auto task = BridgeIstemci::degis(host, port, cmd, params,
        []() -> QString { return u"t"_s + QString::number(s_teraziSayaci++); }, BridgeIstemci::zamanAsimi(cmd, params));
    const BridgeIstemci::Yanit y = co_await std::move(task);
    if (!y.yanit) {
        // Only a failed connect or write names the host and port; a later failure passes on its
        // own text.
        if (y.baglanamadi)
            co_return CihazSonucu<TeraziOkuma>::hatali(
                u"Bridge'e bağlanılamadı ("_s + host + u':' + QString::number(port) + u")."_s);
        co_return CihazSonucu<TeraziOkuma>::hatali(y.hata);
    }
    const JsonObject &reply = *y.yanit;
    if (!BridgeIstemci::basarili(reply)) {
        const auto e = reply.find("error");
        // The bridge's own error text wins; a missing or null "error" gets the fixed text.
        const bool has = e != reply.end() && !e->value().is_null();
        co_return CihazSonucu<TeraziOkuma>::hatali(has ? json::textOf(e->value()) : u"Terazi okunamadı"_s);
    }
    // Without "data" the defaults stand, 0 kg and unstable, which makes sabitOku read again.
    TeraziOkuma okuma;
    if (const auto d = reply.find("data"); d != reply.end() && !d->value().is_null()) {
        if (!d->value().is_object())
            co_return CihazSonucu<TeraziOkuma>::hatali(u"Terazi yanıtı geçersiz: \"data\" bir nesne değil"_s);
        const Json &data = d->value();
        if (const Json *kg = json::member(data, "kg")) {
            const auto value = json::numberOf(*kg);
            // A null "kg" reads as 0, while any other value that is no number is an error.
            if (!value && !kg->is_null())
                co_return CihazSonucu<TeraziOkuma>::hatali(u"Terazi yanıtı geçersiz: \"kg\" bir sayı değil"_s);
            okuma.kg = value.value_or(0.0);
        }
        const Json *sabit = json::member(data, "sabit");
        okuma.sabit = sabit && sabit->is_bool() && sabit->get_bool();
    }
    co_return CihazSonucu<TeraziOkuma>::basarili(okuma);
}

QCoro::Task<CihazSonucu<TeraziOkuma>> TeraziBridge::sabitOku(QString host, int port)
{
    using namespace std::chrono_literals;
    // The deadline is tested between readings only; one already begun runs to its own time-outs.
    const QDeadlineTimer deadline(3000);
    auto first = oku(host, port);
    CihazSonucu<TeraziOkuma> sonuc = co_await std::move(first);
    // A failed reading ends the loop at once and is returned as it is; only unstable ones are
    // repeated.
    while (sonuc && !sonuc.deger->sabit && !deadline.hasExpired()) {
        co_await QCoro::sleepFor(200ms);
        auto again = oku(host, port);
        sonuc = co_await std::move(again);
    }
    if (!sonuc || sonuc.deger->sabit)
        co_return sonuc;
    // Still unstable at the deadline becomes an error, so callers never receive an unsettled
    // weight from here.
    co_return CihazSonucu<TeraziOkuma>::hatali(u"Tartı sabitlenmedi, ürünün oynamadığından emin olun."_s);
}
