/*
 * Resolves the libcurl functions and sets the library up in one step, so whoever receives the
 * table can use it without calling global_init.
 */
#include "platform/curl.calls.h"

#include "platform/lazy.library.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace platform {

const CurlCalls *curlCalls()
{
    static const std::optional<CurlCalls> calls = []() -> std::optional<CurlCalls> {
        LibraryCalls library(u"curl"_s, 4);
        CurlCalls c {};
// The prefix is joined to the field's name: easy_init looks up "curl_easy_init".
#define VORL_TAKE(name) library.take(c.name, "curl_" #name)
        VORL_TAKE(global_init);
        VORL_TAKE(easy_init);
        VORL_TAKE(easy_cleanup);
        VORL_TAKE(easy_setopt);
        VORL_TAKE(easy_getinfo);
        VORL_TAKE(easy_strerror);
        VORL_TAKE(multi_init);
        VORL_TAKE(multi_cleanup);
        VORL_TAKE(multi_setopt);
        VORL_TAKE(multi_add_handle);
        VORL_TAKE(multi_remove_handle);
        VORL_TAKE(multi_perform);
        VORL_TAKE(multi_poll);
        VORL_TAKE(multi_wakeup);
        VORL_TAKE(multi_info_read);
        VORL_TAKE(slist_append);
        VORL_TAKE(slist_free_all);
#undef VORL_TAKE
        // The order matters: global_init is itself one of the resolved pointers, so it is called
        // only once ok() has held. A failed set-up gives null just as a missing symbol does.
        if (!library.ok() || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return std::nullopt;
        return c;
    }();
    return calls ? &*calls : nullptr;
}

} // namespace platform
