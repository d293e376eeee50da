/*
 * Builds one process-wide table of libcrypto function pointers through LibraryCalls and lends it
 * to callers, who get null instead of a partly filled table.
 */
#include "platform/crypto.calls.h"

#include "platform/lazy.library.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace platform {

const CryptoCalls *cryptoCalls()
{
    // The static is initialised once, even when threads arrive together, and a failure is kept
    // too: later calls return null without trying again.
    static const std::optional<CryptoCalls> calls = [] () -> std::optional<CryptoCalls> {
        LibraryCalls library(u"crypto"_s, 3);
        CryptoCalls c {};
// The field's name doubles as the symbol's, so the two must stay spelled alike.
#define VORL_TAKE(name) library.take(c.name, #name)
        VORL_TAKE(EVP_CIPHER_CTX_new);
        VORL_TAKE(EVP_CIPHER_CTX_free);
        VORL_TAKE(EVP_CIPHER_CTX_set_padding);
        VORL_TAKE(EVP_aes_256_ecb);
        VORL_TAKE(EVP_CipherInit_ex);
        VORL_TAKE(EVP_CipherUpdate);
        VORL_TAKE(EVP_CipherFinal_ex);
        VORL_TAKE(BIO_new_mem_buf);
        VORL_TAKE(BIO_free);
        VORL_TAKE(PEM_read_bio_PUBKEY);
        VORL_TAKE(EVP_PKEY_get_base_id);
        VORL_TAKE(EVP_PKEY_free);
        VORL_TAKE(EVP_MD_CTX_new);
        VORL_TAKE(EVP_MD_CTX_free);
        VORL_TAKE(EVP_DigestVerifyInit);
        VORL_TAKE(EVP_DigestVerify);
#undef VORL_TAKE
        return library.ok() ? std::optional<CryptoCalls>(c) : std::nullopt;
    }();
    return calls ? &*calls : nullptr;
}

} // namespace platform
