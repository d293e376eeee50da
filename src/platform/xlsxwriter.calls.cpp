/*
 * Fills one shared table with libxlsxwriter's functions by name, once per process.
 */
#include "platform/xlsxwriter.calls.h"

#include "platform/lazy.library.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace platform {

const XlsxWriterCalls *xlsxWriterCalls()
{
    // The static is initialised once, even with several threads calling; a failed load is kept
    // too, so later calls return null without another try.
    static const std::optional<XlsxWriterCalls> calls = [] () -> std::optional<XlsxWriterCalls> {
        LibraryCalls library(u"xlsxwriter"_s, 4);
        XlsxWriterCalls c {};
// The name serves as both the table's field and the symbol looked up, so the two cannot drift
// apart.
#define VORL_TAKE(name) library.take(c.name, #name)
        VORL_TAKE(workbook_new);
        VORL_TAKE(workbook_add_worksheet);
        VORL_TAKE(workbook_add_format);
        VORL_TAKE(workbook_close);
        VORL_TAKE(format_set_num_format);
        VORL_TAKE(worksheet_activate);
        VORL_TAKE(worksheet_set_first_sheet);
        VORL_TAKE(worksheet_write_string);
        VORL_TAKE(worksheet_write_number);
        VORL_TAKE(worksheet_write_datetime);
        VORL_TAKE(lxw_name_to_row);
        VORL_TAKE(lxw_name_to_col);
#undef VORL_TAKE
        return library.ok() ? std::optional<XlsxWriterCalls>(c) : std::nullopt;
    }();
    return calls ? &*calls : nullptr;
}

} // namespace platform
