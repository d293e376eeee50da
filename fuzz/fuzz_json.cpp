// The JSON layer: whatever decodes must write as text that decodes to the same value and writes
// the same again. Any difference, an exception or a sanitizer report is a finding.
#include "library/classes/json.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<Json> first = json::parse(text);
    if (!first)
        return 0;
    const std::string written = json::write(*first); // throws (and so fails) on a value with no text
    const std::optional<Json> second = json::parse(written);
    if (!second || *second != *first || json::write(*second) != written) {
        std::fprintf(stderr, "round trip differs: %s\n", written.c_str());
        std::abort();
    }
    return 0;
}
