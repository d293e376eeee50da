/*
 * Keeps texts and maps enciphered, and truth values plain, in the platform's preferences. A write
 * goes through encrypt to store, which saves and syncs; a read takes the value back through
 * decrypt, and maps pass through JSON text on the way. Instances hold only the key, while the
 * ready flag is shared by all of them, so ready() must run once before anything is read or
 * written.
 */
#include "library/classes/nuv.storage.h"

#include "library/classes/installation.settings.h"
#include "platform/crypto.calls.h"
#include "platform/platform.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

bool s_ready = false;

constexpr int kKeyLength = 32;

// AES-256-ECB with PKCS7 padding, one direction; nothing when OpenSSL is missing or refuses the input.
std::optional<QByteArray> runCipher(const QByteArray &key, const QByteArray &input, bool encrypt)
{
    // The cipher reads 32 bytes from a bare pointer and is told no length, so a shorter key would
    // be read past its end.
    if (key.size() != kKeyLength)
        return std::nullopt;
    const platform::CryptoCalls *ssl = platform::cryptoCalls();
    if (!ssl)
        return std::nullopt;
    // Frees the context on every return below.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(ssl->EVP_CIPHER_CTX_free)> ctx(ssl->EVP_CIPHER_CTX_new(),
                                                                                 ssl->EVP_CIPHER_CTX_free);
    if (!ctx)
        return std::nullopt;
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    if (ssl->EVP_CipherInit_ex(ctx.get(), ssl->EVP_aes_256_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    ssl->EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

    // Padding can add up to a whole block, so the output needs more room than the input: 16 bytes
    // encipher to 32.
    QByteArray out(input.size() + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
    auto *outBytes = reinterpret_cast<unsigned char *>(out.data());
    int written = 0;
    if (ssl->EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char *>(input.constData()),
                              int(input.size()))
        != 1)
        return std::nullopt;
    int last = 0;
    // Writes the last block behind what the update wrote. When deciphering it fails on wrong
    // padding, which is how decrypt usually notices a foreign key.
    if (ssl->EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last) != 1)
        return std::nullopt;
    out.resize(written + last);
    return out;
}

} // namespace

// The length is counted in UTF-8 bytes: 32 characters with one "ş" among them make 33 bytes and
// are refused. The key then stays empty and runCipher rejects it.
NuvStorage::NuvStorage()
{
    const QByteArray key = InstallationSettings::get().depolamaAnahtar.toUtf8();
    if (key.size() == kKeyLength) {
        m_key = key;
        return;
    }
    // instance() builds a new object on each call, so the warning is limited to one per run.
    static bool warned = false;
    if (!warned) {
        warned = true;
        qWarning("[depolama] anahtar is not 32 bytes: the local store keeps no texts or maps");
    }
}

QCoro::Task<void> NuvStorage::ready()
{
    platform::preferences();
    s_ready = true;
    co_return;
}

bool NuvStorage::isReady()
{
    return s_ready;
}

void NuvStorage::resetForTests()
{
    s_ready = false;
}

NuvStorage NuvStorage::instance()
{
    return NuvStorage();
}

// "merhaba" is 7 bytes, padded to 16, and is stored as 24 Base64 characters.
QString NuvStorage::encrypt(const QString &text) const
{
    if (text.isEmpty())
        return QString();
    const auto cipherText = runCipher(m_key, text.toUtf8(), true);
    if (!cipherText)
        return QString();
    return QString::fromLatin1(cipherText->toBase64());
}

QString NuvStorage::decrypt(const QString &text) const
{
    if (text.isEmpty())
        return QString();
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Plain values (not Base64, or Base64 that is no whole number of blocks) come back unchanged.
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() % 16 != 0)
        return text;
    const auto plain = runCipher(m_key, decoded.decoded, false);
    if (!plain)
        return text;
    return QString::fromUtf8(*plain);
}

void NuvStorage::store(const QString &key, const QString &value)
{
    if (!s_ready)
        return;
    auto &prefs = platform::preferences();
    prefs.setValue(key, value);
    prefs.sync();
}

// An empty text, or one that cannot be enciphered, replaces the earlier value with an empty text.
QCoro::Task<void> NuvStorage::setString(const QString &key, const QString &value) const
{
    store(key, encrypt(value));
    co_return;
}

QString NuvStorage::getString(const QString &key) const
{
    if (!s_ready)
        return QString();
    return decrypt(platform::preferences().value(key).toString());
}

QCoro::Task<void> NuvStorage::setMap(const QString &key, const JsonObject &map) const
{
    store(key, encrypt(json::writeText(map)));
    co_return;
}

std::optional<JsonObject> NuvStorage::getMap(const QString &key) const
{
    if (!s_ready)
        return JsonObject();
    auto &prefs = platform::preferences();
    // The default is no Base64, so decrypt hands it back unchanged and it parses to an empty
    // object, like a missing map should.
    const QString stored = prefs.contains(key) ? prefs.value(key).toString() : u"{}"_s;
    const auto value = json::parse(decrypt(stored).toUtf8());
    if (!value)
        return JsonObject();
    if (value->is_null())
        return std::nullopt;
    if (const auto *object = value->if_object())
        return *object;
    return JsonObject();
}

QCoro::Task<void> NuvStorage::setBool(const QString &key, bool value) const
{
    if (s_ready) {
        auto &prefs = platform::preferences();
        prefs.setValue(key, value);
        prefs.sync();
    }
    co_return;
}

bool NuvStorage::getBool(const QString &key) const
{
    if (!s_ready)
        return false;
    return platform::preferences().value(key).toBool();
}
