#include "library/classes/pim.http.h"

#include "library/classes/installation.settings.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

#include <qcoro/qcoronetworkreply.h>

using namespace Qt::StringLiterals;

namespace {

const QString kopukMesaji = u"Sunucuyla olan bağlantınız koptu. Lütfen Yetkilinizle İletişime geçiniz."_s;

// The answer's text in the character set its content type names.
// The body as text by the charset its type names (UTF-8 for JSON, else Latin-1); nothing when the
// bytes are not text in that charset.
std::optional<QString> decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    auto decoded = [&body](QStringDecoder decoder) -> std::optional<QString> {
        QString text = decoder.decode(body);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    };
    const QByteArray type = contentType.toLower();
    const qsizetype at = type.indexOf("charset=");
    if (at >= 0) {
        QByteArray charset = type.mid(at + 8);
        const qsizetype end = charset.indexOf(';');
        if (end >= 0)
            charset.truncate(end);
        charset = charset.trimmed();
        if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
            charset = charset.mid(1, charset.size() - 2);
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoded(std::move(decoder));
        return QString::fromLatin1(body);
    }
    if (type.startsWith("application/json"))
        return decoded(QStringDecoder(QStringDecoder::Utf8));
    return QString::fromLatin1(body);
}

} // namespace

PimHttp &PimHttp::instance()
{
    static PimHttp client;
    return client;
}

QNetworkAccessManager &PimHttp::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager;
    return *m_network;
}

QString PimHttp::getUrl(const QString &path) const
{
    return InstallationSettings::get().servisAdres + u"/api"_s + path;
}

QList<QPair<QByteArray, QByteArray>> PimHttp::getHeaders() const
{
    const std::optional<QString> token = Ortak::token();
    return {
        {"authorization", "Bearer " + (token ? token->toUtf8() : QByteArray("null"))},
        {"Content-Type", "application/json"},
        {"Access-Control-Allow-Origin", "*"},
        {"Accept", "*/*"},
    };
}

Json PimHttp::yetkiKodKisitiEkle(const QString &path, const Json &body) const
{
    if (body.is_null() || Static::isAdmin())
        return body;
    const char *key = nullptr;
    if (path == u"/Stok/StokListele"_s)
        key = "StokYetkiKodlari";
    else if (path == u"/CariKart/CariListele"_s)
        key = "CariYetkiKodlari";
    if (!key || !body.is_object())
        return body;
    const JsonObject &islem = Static::islemYetkileri();
    const Json *value = islem.if_contains(key);
    const QString codes = value && !value->is_null() ? json::textOf(*value).trimmed() : QString();
    if (codes.isEmpty())
        return body;
    JsonObject restricted = body.get_object();
    restricted["kullaniciYetkiKodlari"] = json::fromQString(codes);
    return restricted;
}

QCoro::Task<Json> PimHttp::httpRequest(QString path, HttpArgs args)
{
    static_assert(std::is_trivially_destructible_v<HttpArgs>);
    const Json body = yetkiKodKisitiEkle(path, args.body.get());
    const LoadingToken overlay = args.showLoading ? NuvDialogs::showLoading() : LoadingToken();

    Json result = nullptr;
    std::optional<QString> failure;
    std::optional<QString> statusAlert;
    try {
        QNetworkRequest request{QUrl(getUrl(path))};
        for (const auto &[name, value] : getHeaders())
            request.setRawHeader(name, value);
        const bool noBody = body.is_null();
        const QByteArray data = json::writeBytes(body); // "null" without a body

        QNetworkReply *reply = nullptr;
        switch (args.requestType) {
        case RequestType::get:
            reply = noBody ? network().get(request) : network().post(request, data);
            break;
        case RequestType::put:
            reply = network().put(request, data);
            break;
        case RequestType::delete_:
            reply = network().sendCustomRequest(request, "DELETE", data);
            break;
        case RequestType::post:
            reply = network().post(request, data);
            break;
        }
        co_await reply;
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) {
            failure = reply->errorString();
        } else {
            const QByteArray type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            const QByteArray body = reply->readAll();
            const std::optional<QString> text = decodeBody(body, type);
            if (status.toInt() == 200) {
                std::string error;
                if (!text)
                    failure = u"FormatException: the body is not text in its charset"_s;
                else if (auto decoded = json::parse(text->toUtf8(), &error))
                    result = std::move(*decoded);
                else
                    failure = u"FormatException: "_s + QString::fromStdString(error);
            } else if (status.toInt() != 401) {
                statusAlert = text.value_or(QString::fromUtf8(body)); // shown as well as it reads
            }
        }
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }

    if (failure) {
        qDebug().noquote() << u"STACK → "_s + *failure;
        if (args.uyariVer)
            co_await NuvDialogs::showAlert(u"Uyarı"_s, kopukMesaji + u"\n\n"_s + *failure);
    } else if (statusAlert && args.uyariVer) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, *statusAlert);
    }
    NuvDialogs::closeLoading(overlay);
    co_return result;
}
