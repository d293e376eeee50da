#include "library/classes/pim.http.h"

#include "library/classes/bounded.download.h"
#include "library/classes/installation.settings.h"
#include "library/classes/static.h"
#include "library/classes/transfer.h"
#include "library/services/session.h"

#include <QCoreApplication>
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
// An answer that came but cannot be read (not JSON, not text in its charset, a head or an encoding
// that cannot be read): the transfer layer's words for the same.
const QString okunamadiMesaji = u"Sunucunun yanıtı okunamadı"_s;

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

// The decoder of the charset a content type names; nothing when it names none, or one unknown here.
std::optional<QStringDecoder> namedDecoder(const QByteArray &contentType)
{
    const std::optional<QByteArray> charset = charsetOf(contentType);
    if (!charset)
        return std::nullopt;
    QStringDecoder decoder(charset->constData());
    if (!decoder.isValid())
        return std::nullopt;
    return decoder;
}

// The body as text by the charset its type names (UTF-8 for JSON, else Latin-1); nothing when the
// bytes are not text in that charset.
std::optional<QString> decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    std::optional<QStringDecoder> decoder = namedDecoder(contentType);
    if (!decoder && !charsetOf(contentType) && contentType.toLower().startsWith("application/json"))
        decoder.emplace(QStringDecoder::Utf8);
    if (!decoder)
        return QString::fromLatin1(body);
    QString text = decoder->decode(body);
    if (decoder->hasError())
        return std::nullopt;
    return text;
}

// Whether the body's charset is UTF-8 (named, or JSON's own without a name).
bool utf8Body(const QByteArray &contentType)
{
    const std::optional<QByteArray> charset = charsetOf(contentType);
    if (!charset)
        return contentType.toLower().startsWith("application/json");
    return *charset == "utf-8" || *charset == "utf8";
}

// A 200 answer's body, decoded (shared: a future hands its result over by copy, and a copied Json
// would copy every member).
struct DecodedBody {
    std::optional<Json> value;
    std::optional<QString> failure; // for the user
    bool unreadable = false; // the failure is the answer's own: it cannot be read
    QString detail; // why, for the log
};

// A decode that failed, in the user's words: one refused at its limit says so (DecodeTooLarge's text),
// any other is unreadable (the parser's words go to the log).
void decodeFailed(DecodedBody &out, const std::string &error, QString detail)
{
    const QString text = QString::fromStdString(error);
    out.unreadable = !text.startsWith(u"Yanıt çok büyük"_s);
    out.failure = out.unreadable ? okunamadiMesaji : text;
    out.detail = std::move(detail);
}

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
    if (out->value = decodeJson(bytes, &error, decode, stop); !out->value)
        decodeFailed(*out, error,
            QUtf8StringView(bytes).isValidUtf8() ? QString::fromStdString(error) : u"the body is not text in its charset"_s);
    return out;
}

// The body in UTF-8, converted a piece at a time from the charset its type names (Latin-1 when it
// names none, or one unknown here). What the converted text takes counts on the decode's budget
// (json::DecodeTooLarge past it); nothing when the bytes are not text in that charset.
std::optional<QByteArray> utf8Of(const QByteArray &body, const QByteArray &contentType, json::DecodeBudget &budget)
{
    std::optional<QStringDecoder> decoder = namedDecoder(contentType);
    constexpr qsizetype kPiece = 1 << 20;
    QByteArray out;
    qsizetype charged = 0;
    for (qsizetype at = 0; at < body.size(); at += kPiece) {
        const QByteArrayView in(body.constData() + at, std::min(kPiece, body.size() - at));
        const QString text = decoder ? decoder->decode(in) : QString::fromLatin1(in);
        if (decoder && decoder->hasError())
            return std::nullopt;
        const QByteArray piece = text.toUtf8();
        if (out.size() + piece.size() > out.capacity()) {
            const qsizetype room = std::max(out.size() + piece.size(), 2 * out.capacity());
            budget.charge(std::size_t(room - charged));
            charged = room;
            out.reserve(room);
        }
        out.append(piece);
    }
    return out;
}

// A 200 answer's body decoded: parsed as it came when it is UTF-8 (a list of 100,000 rows is not
// converted twice first), else converted first, on the same budget. A text that cannot be converted
// whole is refused as too large, never read short.
std::shared_ptr<DecodedBody> decodeAnswer(const QByteArray &body, const QByteArray &contentType, qint64 limit,
    json::Decoder decode, const std::atomic<bool> *stop = nullptr)
{
    if (utf8Body(contentType))
        return decodeUtf8Json(body, decode, stop);
    auto out = std::make_shared<DecodedBody>();
    const auto budget = std::make_shared<json::DecodeBudget>(json::decodeLimit().load());
    std::optional<QByteArray> text;
    try {
        text = utf8Of(body, contentType, *budget);
    } catch (const std::bad_alloc &) {
        out->failure = BoundedBody::tooLargeText(limit);
        return out;
    }
    if (!text) {
        out->failure = okunamadiMesaji;
        out->unreadable = true;
        out->detail = u"the body is not text in its charset"_s;
        return out;
    }
    const std::string_view bytes(text->constData(), std::size_t(text->size()));
    std::string error;
    if (decode)
        out->value = decode(bytes, &error);
    else
        out->value = json::parseOn(bytes, budget, &error);
    budget->lift();
    if (!out->value)
        decodeFailed(*out, error, QString::fromStdString(error));
    return out;
}

// An error answer up to this size is read for the service's message (a larger one is no envelope of
// a refusal); of any, this much goes to the log.
constexpr qsizetype kMessageBytes = kWorkerDecodeBytes;
constexpr qsizetype kLoggedBytes = 16 << 10;

// The English reason phrase of a status, as servers and proxies answer it without a message of their own.
QString reasonPhrase(int status)
{
    switch (status) {
    case 400: return u"bad request"_s;
    case 403: return u"forbidden"_s;
    case 404: return u"not found"_s;
    case 405: return u"method not allowed"_s;
    case 408: return u"request timeout"_s;
    case 409: return u"conflict"_s;
    case 413: return u"payload too large"_s;
    case 415: return u"unsupported media type"_s;
    case 422: return u"unprocessable entity"_s;
    case 429: return u"too many requests"_s;
    default: return {};
    }
}

// What the alert says for an answer other than 200 and 401: the service's "resultMessage" when the
// body is its envelope with one; the text of a refusal (4xx) that the service sent as plain text;
// else a text of ours by the status (a proxy's page, a framework's English words or a failure's trace
// says nothing to the user).
QString statusText(int status, const QByteArray &body, const QByteArray &contentType)
{
    const std::optional<QByteArray> charset = charsetOf(contentType);
    std::optional<QString> text;
    if (body.size() <= kMessageBytes)
        text = charset ? decodeBody(body, contentType) : QString::fromUtf8(body);
    if (text) {
        const QByteArray utf8 = text->toUtf8();
        if (const std::optional<Json> answer = json::parse(std::string_view(utf8.constData(), std::size_t(utf8.size())))) {
            const Json *message = json::member(*answer, "resultMessage");
            if (message && message->is_string() && !json::toQString(message->get_string()).trimmed().isEmpty())
                return json::toQString(message->get_string());
        } else if (status >= 400 && status < 500 && (contentType.isEmpty() || contentType.toLower().startsWith("text/plain"))) {
            const QString plain = text->trimmed();
            const QString lower = plain.toLower();
            const QString reason = reasonPhrase(status);
            const bool onlyTheReason = !reason.isEmpty() && (lower == reason || lower == QString::number(status) + u' ' + reason);
            if (!plain.isEmpty() && !plain.startsWith(u'<') && !onlyTheReason)
                return plain;
        }
    }
    const QString code = u" (HTTP %1)."_s.arg(status);
    switch (status) {
    case 400: return u"Sunucu isteği geçersiz buldu"_s + code;
    case 403: return u"Bu işlem için yetkiniz yok"_s + code;
    case 404: return u"İstenen işlem sunucuda bulunamadı"_s + code;
    case 408:
    case 504: return u"Sunucu zamanında yanıt veremedi"_s + code;
    case 413: return u"Gönderilen veri sunucu için çok büyük"_s + code;
    case 429: return u"Sunucu şu anda çok yoğun. Lütfen biraz sonra yeniden deneyiniz"_s + code;
    case 502:
    case 503: return u"Sunucuya şu anda ulaşılamıyor. Lütfen biraz sonra yeniden deneyiniz"_s + code;
    default: break;
    }
    if (status >= 500 && status < 600)
        return u"Sunucuda bir hata oluştu"_s + code;
    if (status >= 400 && status < 500)
        return u"Sunucu isteği kabul etmedi"_s + code;
    return u"Sunucudan beklenmeyen bir yanıt geldi"_s + code;
}

} // namespace

struct HttpCancel::State {
    std::atomic<bool> cancelled = false; // read by the decode on a worker
    QPointer<TransferReply> reply; // the transfer under way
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

// Qt's manager naming the program in its requests, as the transfer layer does (Qt would send
// "Mozilla/5.0").
class NamingManager final : public QNetworkAccessManager {
protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkRequest named(request);
        named.setRawHeader("User-Agent", TransferReply::userAgent());
        return QNetworkAccessManager::createRequest(op, named, data);
    }
};

// A manager whose worker thread ends before the application object goes: left running, it dispatched
// events into the application while its destructor ran (a crash at exit). Post routines run first
// thing in that destructor.
QNetworkAccessManager *endedWithTheApplication(QNetworkAccessManager **slot)
{
    *slot = new NamingManager;
    static QNetworkAccessManager **s_slot = slot;
    qAddPostRoutine([] {
        const auto replies = (*s_slot)->findChildren<QNetworkReply *>();
        for (QNetworkReply *reply : replies)
            reply->abort();
        delete *s_slot;
        *s_slot = nullptr;
    });
    return *slot;
}

} // namespace

QNetworkAccessManager &PimHttp::network()
{
    return m_network ? *m_network : *endedWithTheApplication(&m_network);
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
    // The failure is an answer that came but cannot be read: the connection did not break, and the
    // alert says only that.
    bool unreadable = false;
    QString failureDetail; // for the log only
    std::optional<QString> statusAlert;
    bool sessionExpired = false;
    const std::optional<QString> token = Session::token();
    try {
        // Decoding costs many times the body's size, so a body past the installation's limit is not read.
        const qint64 limit = InstallationSettings::get().yanitSiniri;
        const bool noBody = body.is_null();
        TransferRequest request;
        request.url = QUrl(getUrl(path));
        request.headers = getHeaders();
        request.limit = limit;
        // The token and the body stay with the service, and a request reaches it once at most.
        request.sameOrigin = true;
        request.once = true;
        request.lane = TransferLane::calls;
        switch (args.requestType) {
        case RequestType::get: request.method = "GET"; break;
        case RequestType::put: request.method = "PUT"; break;
        case RequestType::delete_: request.method = "DELETE"; break;
        case RequestType::post: request.method = "POST"; break;
        }
        // A GET with a body goes as a POST, as it always has.
        if (args.requestType == RequestType::get && !noBody)
            request.method = "POST";
        if (!(args.requestType == RequestType::get && noBody))
            request.body = json::writeBytes(body); // "null" without a body
        TransferReply *reply = nullptr;
        if (!cancelled()) {
            reply = TransferReply::start(std::move(request));
            if (cancel)
                cancel->reply = reply;
            co_await static_cast<QNetworkReply *>(reply);
            reply->deleteLater();
        }
        const QVariant status = reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
        if (cancelled()) {
            // stopped by the caller: nothing to read or to say
        } else if (reply->failure() != TransferReply::Failure::none) {
            // No answer, or one cut short, past the limit or unreadable on its way: what the transfer says.
            failure = reply->failureText();
            unreadable = reply->failure() == TransferReply::Failure::unreadable;
        } else {
            const QByteArray type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            const BoundedBody::Body whole = BoundedBody::of(reply)->take();
            const QByteArray &body = whole.bytes;
            if (status.toInt() == 200) {
                std::shared_ptr<DecodedBody> decoded;
                if (body.size() < kWorkerDecodeBytes) {
                    decoded = decodeAnswer(body, type, limit, args.decode);
                } else {
                    // A large answer is converted and decoded on a worker: the window keeps drawing and
                    // taking input.
                    QFuture<std::shared_ptr<DecodedBody>> job
                        = QtConcurrent::run([whole, type, limit, decode = args.decode, cancel] {
                              return decodeAnswer(whole.bytes, type, limit, decode, cancel ? &cancel->cancelled : nullptr);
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
                unreadable = decoded->unreadable;
                failureDetail = std::move(decoded->detail);
                result = std::move(decoded->value);
            } else if (status.toInt() != 401) {
                statusAlert = statusText(status.toInt(), body, type);
                qCDebug(lcHttp).noquote() << u"HTTP "_s + status.toString() + u" ← "_s + path + u": "_s
                        + QString::fromUtf8(body.left(kLoggedBytes));
            } else {
                // Calls made before any sign-in (or for an older session) stay silent.
                sessionExpired = token && Session::token() == token;
            }
        }
    } catch (const json::DecodeTooLarge &e) {
        failure = QString::fromUtf8(e.what());
    } catch (const std::bad_alloc &) {
        failure = BoundedBody::tooLargeText(InstallationSettings::get().yanitSiniri);
    } catch (const std::exception &e) {
        failure = okunamadiMesaji;
        unreadable = true;
        failureDetail = QString::fromUtf8(e.what());
    }

    if (cancelled()) {
        failure.reset();
        statusAlert.reset();
        sessionExpired = false;
        result.reset();
    }
    if (failure) {
        qCDebug(lcHttp).noquote() << u"STACK → "_s + *failure + (failureDetail.isEmpty() ? QString() : u": "_s + failureDetail);
        if (args.uyariVer && s_presenter)
            co_await s_presenter->showAlert(u"Uyarı"_s, unreadable ? *failure : kopukMesaji + u"\n\n"_s + *failure);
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
