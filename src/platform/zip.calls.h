#pragma once

// The libzip calls the program makes (reading workbooks, unpacking the update), resolved the first
// time an archive is opened: the program starts without libzip and what it brings (bzip2, lzma, zstd).

#include <zip.h>

namespace platform {

struct ZipCalls {
    decltype(&::zip_open) zip_open;
    decltype(&::zip_open_from_source) zip_open_from_source;
    decltype(&::zip_discard) zip_discard;
    decltype(&::zip_strerror) zip_strerror;
    decltype(&::zip_error_init) zip_error_init;
    decltype(&::zip_error_init_with_code) zip_error_init_with_code;
    decltype(&::zip_error_strerror) zip_error_strerror;
    decltype(&::zip_error_fini) zip_error_fini;
    decltype(&::zip_source_buffer_create) zip_source_buffer_create;
    decltype(&::zip_source_free) zip_source_free;
    decltype(&::zip_get_num_entries) zip_get_num_entries;
    decltype(&::zip_get_name) zip_get_name;
    decltype(&::zip_name_locate) zip_name_locate;
    decltype(&::zip_stat_init) zip_stat_init;
    decltype(&::zip_stat_index) zip_stat_index;
    decltype(&::zip_file_get_external_attributes) zip_file_get_external_attributes;
    decltype(&::zip_fopen_index) zip_fopen_index;
    decltype(&::zip_fread) zip_fread;
    decltype(&::zip_file_strerror) zip_file_strerror;
    decltype(&::zip_fclose) zip_fclose;
};

// Null when libzip or one of its calls cannot be had.
const ZipCalls *zipCalls();
// Puts other calls in force, from any thread's next use on (tests: calls that fail as a damaged disk
// or exhausted memory would); nullptr goes back to libzip's. The caller keeps them alive meanwhile.
void setZipCalls(const ZipCalls *calls);

} // namespace platform
