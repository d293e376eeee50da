#pragma once

// The libcurl calls the transfer layer makes, resolved the first time something is downloaded: the
// program starts without libcurl and what it brings (nghttp2, brotli, zstd, libssh2, LDAP, ...).

#ifndef CURL_DISABLE_TYPECHECK
#define CURL_DISABLE_TYPECHECK // the calls go through pointers, not the checking macros
#endif
#include <curl/curl.h>

namespace platform {

struct CurlCalls {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_setopt) multi_setopt;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_wakeup) multi_wakeup;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// Null when libcurl (4) or one of its calls cannot be had; curl_global_init has been called.
const CurlCalls *curlCalls();

} // namespace platform
