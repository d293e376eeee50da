#pragma once

// The libxlsxwriter calls the program makes (grid exports, import templates), resolved the first
// time a workbook is written: the program starts without libxlsxwriter and the minizip it brings.

#include <xlsxwriter.h>

namespace platform {

struct XlsxWriterCalls {
    decltype(&::workbook_new) workbook_new;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::worksheet_activate) worksheet_activate;
    decltype(&::worksheet_set_first_sheet) worksheet_set_first_sheet;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime;
    decltype(&::lxw_name_to_row) lxw_name_to_row;
    decltype(&::lxw_name_to_col) lxw_name_to_col;
};

// Null when libxlsxwriter or one of its calls cannot be had.
const XlsxWriterCalls *xlsxWriterCalls();

} // namespace platform
