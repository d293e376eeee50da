#include "library/classes/pim.http.h"

#include "library/classes/bounded.download.h"
#include "library/classes/installation.settings.h"
#include "library/classes/static.h"
#include "library/services/session.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <memory>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcHttp, "vorl.http", QtWarningMsg)

namespace {

HttpPresenter *s_presenter = nullptr;

const QString kopukMesaji = u"Sunucuyla olan bağlantınız koptu. Lütfen Yetkilinizle İletişime geçiniz."_s;

// The charset a content type names, in lower case without quotes; nothing when it names none.
std::optional<QByteArray> charsetOf(const QByteArray &contentType)
{
    const QByteArray type = contentType.toLower();
    const qsizetype at = type.indexOf("charset=");
    if (at < 0)
        return std::nullopt;
    QByteArray charset = type.mid(at + 8);
    const qsizetype end = charset.indexOf(';');
    if (end >= 0)
        charset.truncate(end);
    charset = charset.trimmed();
    if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
        charset = charset.mid(1, charset.size() - 2);
    return charset;
}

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
    if (const std::optional<QByteArray> charset = charsetOf(contentType)) {
        QStringDecoder decoder(charset->constData());
        if (decoder.isValid())
            return decoded(std::move(decoder));
        return QString::fromLatin1(body);
    }
    if (contentType.toLower().startsWith("application/json"))
        return decoded(QStringDecoder(QStringDecoder::Utf8));
    return QString::fromLatin1(body);
}

// Whether the body's charset is UTF-8 (named, or JSON's own without a name).
bool utf8Body(const QByteArray &contentType)
{
    const std::optional<QByteArray> charset = charsetOf(contentType);
    if (!charset)
        return contentType.toLower().startsWith("application/json");
    return *charset == "utf-8" || *charset == "utf8";
}

// A 200 answer's body in UTF-8, decoded (shared: a future hands its result over by copy, and a copied
// Json would copy every member).
struct DecodedBody {
    std::optional<Json> value;
    std::optional<QString> failure;
};
constexpr qsizetype kWorkerDecodeBytes = 1 << 20; // from here the decode runs on a worker thread

// `stop`, when given, ends the parse early (the call was cancelled).
std::optional<Json> decodeJson(std::string_view text, std::string *error, json::Decoder decode, const std::atomic<bool> *stop = nullptr)
{
    return decode ? decode(text, error) : stop ? json::parseUnless(text, *stop, error) : json::parse(text, error);
}

std::shared_ptr<DecodedBody> decodeUtf8Json(const QByteArray &body, json::Decoder decode, const std::atomic<bool> *stop = nullptr)
{
    auto out = std::make_shared<DecodedBody>();
    std::string_view bytes(body.constData(), std::size_t(body.size()));
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3); // a byte order mark is not text
    // The parser refuses bytes that are not UTF-8; the text is checked apart only to say why.
    std::string error;
    if (out->value = decodeJson(bytes, &error, decode, stop); !out->value) {
        out->failure = QUtf8StringView(bytes).isValidUtf8() ? u"FormatException: "_s + QString::fromStdString(error)
                                                            : u"FormatException: the body is not text in its charset"_s;
    }
    return out;
}

// Up to this length (and the installation's limit) an answer that says its length is written by the
// transfer into one buffer of that size, and decoded from there.
constexpr qint64 kWholeBodyBytes = qint64(256) << 20;

// Of an error answer, what an alert can show.
constexpr qsizetype kAlertBytes = 16 << 10;

// The body of one request. It cannot be rewound, so the HTTP stack cannot send the request again by
// itself (it does when a connection closes before the answer, after the service may have done the work):
// the resend fails instead and the user is told. Redirects are followed by hand, each with a new body.
class OneShotBody final : public QIODevice {
public:
    OneShotBody(QByteArray data, QObject *parent) : QIODevice(parent), m_data(std::move(data))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_data.size(); }
    bool reset() override { return false; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 count = qBound<qint64>(0, m_data.size() - pos(), max);
        memcpy(out, m_data.constData() + pos(), size_t(count));
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
};

// Where a redirect answer sends the request next: the same verb and body for 307 and 308, a GET without
// a body for 301, 302 and 303 (as browsers do). Nothing when the answer is not a redirect to follow.
struct Redirect {
    QUrl url;
    bool keepsBody = true;
};

std::optional<Redirect> redirectOf(const QNetworkReply &reply, int status)
{
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
        return std::nullopt;
    const QByteArray location = reply.rawHeader("Location");
    if (location.isEmpty())
        return std::nullopt;
    return Redirect{reply.url().resolved(QUrl::fromEncoded(location)), status == 307 || status == 308};
}

constexpr int kMaxRedirects = 10;

// Scheme, host and port alike: a redirect elsewhere would hand the new host the session token and the body.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    const auto port = [](const QUrl &url) { return url.port(url.scheme() == u"https"_s ? 443 : 80); };
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && port(a) == port(b);
}

// What a failed transfer tells the user, in Turkish whatever the network layer said.
QString networkFailureText(QNetworkReply::NetworkError error, const QString &detail)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return u"Bağlantı reddedildi"_s;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError: // the connection closed before the answer
        return u"Bağlantı kapandı"_s;
    case QNetworkReply::HostNotFoundError:
        return u"Sunucu bulunamadı"_s;
    case QNetworkReply::TimeoutError:
        return u"Bağlantı zaman aşımına uğradı"_s;
    case QNetworkReply::OperationCanceledError:
        return u"İşlem iptal edildi"_s;
    case QNetworkReply::SslHandshakeFailedError:
        return u"Güvenli bağlantı kurulamadı"_s;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return u"Ağ bağlantısı kesildi"_s;
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return u"Vekil sunucuya bağlanılamadı"_s;
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::UnknownContentError: // its compressed body could not be read
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return u"Sunucunun yanıtı okunamadı"_s;
    default:
        return u"Bağlantı hatası (%1)"_s.arg(detail);
    }
}

} // namespace

struct HttpCancel::State {
    std::atomic<bool> cancelled = false; // read by the decode on a worker
    QPointer<QNetworkReply> reply; // the transfer under way
};

HttpCancel::HttpCancel() : m_state(std::make_shared<State>()) {}

void HttpCancel::cancel()
{
    m_state->cancelled = true;
    if (QNetworkReply *reply = m_state->reply)
        reply->abort();
}

bool HttpCancel::cancelled() const
{
    return m_state->cancelled;
}

void PimHttp::setPresenter(HttpPresenter *presenter)
{
    s_presenter = presenter;
}

HttpPresenter *PimHttp::presenter()
{
    return s_presenter;
}

PimHttp &PimHttp::instance()
{
    static PimHttp client;
    return client;
}

namespace {

// A manager whose worker thread ends before the application object goes: left running, it dispatched
// events into the application while its destructor ran (a crash at exit). Post routines run first
// thing in that destructor. Transfers still in flight end first, so that their waits resume and
// finish rather than being dropped with the replies.
QNetworkAccessManager *endedWithTheApplication(QNetworkAccessManager **slot)
{
    *slot = new QNetworkAccessManager;
    static QList<QNetworkAccessManager **> managers;
    if (managers.isEmpty())
        qAddPostRoutine([] {
            for (QNetworkAccessManager **manager : std::as_const(managers)) {
                if (!*manager)
                    continue;
                const auto replies = (*manager)->findChildren<QNetworkReply *>();
                for (QNetworkReply *reply : replies)
                    reply->abort();
                delete *manager;
                *manager = nullptr;
            }
            managers.clear();
        });
    if (!managers.contains(slot))
        managers.append(slot);
    return *slot;
}

} // namespace

QNetworkAccessManager &PimHttp::network()
{
    return m_network ? *m_network : *endedWithTheApplication(&m_network);
}

QNetworkAccessManager &PimHttp::pictureNetwork()
{
    return m_pictures ? *m_pictures : *endedWithTheApplication(&m_pictures);
}

QString PimHttp::getUrl(const QString &path) const
{
    return InstallationSettings::get().servisAdres + u"/api"_s + path;
}

QList<QPair<QByteArray, QByteArray>> PimHttp::getHeaders() const
{
    const std::optional<QString> token = Session::token();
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
    const std::shared_ptr<HttpCancel::State> cancel = args.cancel ? args.cancel->m_state : nullptr;
    const auto cancelled = [&cancel] { return cancel && cancel->cancelled; };
    const std::function<void()> closeOverlay
        = args.showLoading && s_presenter ? s_presenter->showLoading() : std::function<void()>();

    // Kept as parsed: assigning it to a value of another storage would copy every member.
    std::optional<Json> result;
    std::optional<QString> failure;
    std::optional<QString> statusAlert;
    bool sessionExpired = false;
    const std::optional<QString> token = Session::token();
    try {
        QNetworkRequest request{QUrl(getUrl(path))};
        for (const auto &[name, value] : getHeaders())
            request.setRawHeader(name, value);
        // Decoding costs many times the body's size, so a body past the installation's limit is not read.
        const qint64 limit = InstallationSettings::get().yanitSiniri;
        bool tooLarge = false;
        BoundedBody::prepare(request, limit, kWholeBodyBytes);
        // HTTP/1.1 only: the one-shot body below is what keeps a request from being sent twice.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        const bool noBody = body.is_null();
        const QByteArray data = json::writeBytes(body); // "null" without a body

        QByteArray verb;
        switch (args.requestType) {
        case RequestType::get: verb = "GET"; break;
        case RequestType::put: verb = "PUT"; break;
        case RequestType::delete_: verb = "DELETE"; break;
        case RequestType::post: verb = "POST"; break;
        }
        // A GET with a body goes as a POST, as it always has.
        if (args.requestType == RequestType::get && !noBody)
            verb = "POST";
        QByteArray sent = args.requestType == RequestType::get && noBody ? QByteArray() : data;
        // Redirects are followed here rather than by the stack, which would rewind and resend the body.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = nullptr;
        for (int redirects = 0;; ++redirects) {
            if (cancelled())
                break;
            auto *upload = new OneShotBody(sent, nullptr);
            reply = network().sendCustomRequest(request, verb, upload);
            upload->setParent(reply);
            BoundedBody::attach(reply, limit);
            if (cancel)
                cancel->reply = reply;
            co_await reply;
            reply->deleteLater();
            tooLarge = BoundedBody::of(reply)->tooLarge();
            if (cancelled() || tooLarge)
                break;
            const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const std::optional<Redirect> next = redirectOf(*reply, code);
            if (!next)
                break;
            if (redirects == kMaxRedirects) {
                failure = networkFailureText(QNetworkReply::TooManyRedirectsError, u"çok fazla yönlendirme"_s);
                break;
            }
            if (request.url().scheme() == u"https"_s && next->url.scheme() != u"https"_s) {
                failure = networkFailureText(QNetworkReply::InsecureRedirectError, u"güvensiz yönlendirme"_s);
                break;
            }
            if (!sameOrigin(request.url(), next->url)) {
                failure = networkFailureText(QNetworkReply::InsecureRedirectError, u"başka sunucuya yönlendirme"_s);
                break;
            }
            request.setUrl(next->url);
            if (!next->keepsBody) {
                verb = "GET";
                sent.clear();
            }
        }
        const QVariant status = reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
        if (cancelled()) {
            // stopped by the caller: nothing to read or to say
        } else if (tooLarge) {
            failure = BoundedBody::tooLargeText(limit);
        } else if (failure) {
            // a redirect not followed
        } else if (!status.isValid() || BoundedBody::transferFailed(reply)) {
            // No answer, or one cut short or unreadable on its way: what the transfer says, not its body.
            failure = networkFailureText(reply->error(), reply->errorString());
        } else {
            const QByteArray type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            const BoundedBody::Body whole = BoundedBody::of(reply)->take();
            const QByteArray &body = whole.bytes;
            const bool utf8 = utf8Body(type);
            if (status.toInt() == 200 && utf8) {
                // UTF-8 is parsed as it came (a list of 100,000 rows is not converted twice first).
                std::shared_ptr<DecodedBody> decoded;
                if (body.size() < kWorkerDecodeBytes) {
                    decoded = decodeUtf8Json(body, args.decode);
                } else {
                    // A large answer is decoded on a worker: the window keeps drawing and taking input.
                    QFuture<std::shared_ptr<DecodedBody>> job
                        = QtConcurrent::run([whole, decode = args.decode, cancel] {
                              return decodeUtf8Json(whole.bytes, decode, cancel ? &cancel->cancelled : nullptr);
                          });
                    decoded = co_await job;
                    if (cancelled()) {
                        // Nobody takes it (the decode may have stopped early): a large answer is
                        // released on a worker, not on the interface thread.
                        (void)QtConcurrent::run([dropped = std::move(decoded)]() mutable { dropped.reset(); });
                        decoded = std::make_shared<DecodedBody>();
                    }
                }
                failure = std::move(decoded->failure);
                result = std::move(decoded->value);
            } else if (status.toInt() == 200) {
                const std::optional<QString> text = decodeBody(body, type);
                std::string error;
                const QByteArray utf8 = text ? text->toUtf8() : QByteArray();
                const std::string_view bytes(utf8.constData(), std::size_t(utf8.size()));
                if (!text)
                    failure = u"FormatException: the body is not text in its charset"_s;
                else if (result = decodeJson(bytes, &error, args.decode); !result)
                    failure = u"FormatException: "_s + QString::fromStdString(error);
            } else if (status.toInt() != 401) {
                // Shown as well as it reads; the alert shows a screenful, so only the head is decoded.
                const QByteArray head = body.left(kAlertBytes);
                statusAlert = decodeBody(head, type).value_or(QString::fromUtf8(head));
            } else {
                // Calls made before any sign-in (or for an older session) stay silent.
                sessionExpired = token && Session::token() == token;
            }
        }
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }

    if (cancelled()) {
        failure.reset();
        statusAlert.reset();
        sessionExpired = false;
        result.reset();
    }
    if (failure) {
        qCDebug(lcHttp).noquote() << u"STACK → "_s + *failure;
        if (args.uyariVer && s_presenter)
            co_await s_presenter->showAlert(u"Uyarı"_s, kopukMesaji + u"\n\n"_s + *failure);
    } else if (statusAlert && args.uyariVer && s_presenter) {
        co_await s_presenter->showAlert(u"Uyarı"_s, *statusAlert);
    } else if (sessionExpired && s_presenter) {
        co_await s_presenter->sessionExpired();
    }
    if (closeOverlay)
        closeOverlay();
    if (failure || !result)
        co_return Json(nullptr);
    co_return std::move(*result);
}
