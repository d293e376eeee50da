/*
 * Gives callers the libzip function table: a replacement set from outside if there is one,
 * otherwise a table resolved by name once per process.
 */
#include "platform/zip.calls.h"

#include "platform/lazy.library.h"

#include <atomic>
#include <optional>

using namespace Qt::StringLiterals;

namespace platform {

namespace {
// Atomic because one thread may swap the table while another asks for it; a caller already holding
// a pointer keeps using the old one.
std::atomic<const ZipCalls *> s_replaced = nullptr;
}

void setZipCalls(const ZipCalls *calls)
{
    s_replaced = calls;
}

const ZipCalls *zipCalls()
{
    // Checked before the static below, so this function does not load libzip while a replacement
    // is in force.
    if (const ZipCalls *replaced = s_replaced)
        return replaced;
    static const std::optional<ZipCalls> calls = [] () -> std::optional<ZipCalls> {
        LibraryCalls library(u"zip"_s, 4);
        ZipCalls c {};
#define VORL_TAKE(name) library.take(c.name, #name)
        VORL_TAKE(zip_open);
        VORL_TAKE(zip_open_from_source);
        VORL_TAKE(zip_discard);
        VORL_TAKE(zip_strerror);
        VORL_TAKE(zip_error_init);
        VORL_TAKE(zip_error_init_with_code);
        VORL_TAKE(zip_error_strerror);
        VORL_TAKE(zip_error_fini);
        VORL_TAKE(zip_source_buffer_create);
        VORL_TAKE(zip_source_free);
        VORL_TAKE(zip_get_num_entries);
        VORL_TAKE(zip_get_name);
        VORL_TAKE(zip_name_locate);
        VORL_TAKE(zip_stat_init);
        VORL_TAKE(zip_stat_index);
        VORL_TAKE(zip_file_get_external_attributes);
        VORL_TAKE(zip_fopen_index);
        VORL_TAKE(zip_fread);
        VORL_TAKE(zip_file_strerror);
        VORL_TAKE(zip_fclose);
#undef VORL_TAKE
        // A failed load is remembered as nullopt and not tried again.
        return library.ok() ? std::optional<ZipCalls>(c) : std::nullopt;
    }();
    return calls ? &*calls : nullptr;
}

} // namespace platform
