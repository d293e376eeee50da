// The JSON layer: whatever decodes must write as text that decodes to the same value and writes
// the same again. The shared records too: a record read from the value (or from each element of a
// list) and written must read back as the same record and write the same text again. Any
// difference, an exception or a sanitizer report is a finding.
#include "library/classes/json.h"
#include "library/models/stok.miktari.h"
#include "library/models/tbl.cari.kart.h"
#include "library/models/tbl.cr.masa.h"
#include "library/models/tbl.cr.siparis.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/models/tbl.siparis.h"
#include "library/models/tbl.stok.kart.h"

#include <boost/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Members a record reads for the screen but never writes come back empty by design; the second
// reading takes them from the first so that only what is written is compared.
template <class Record>
void keepUnwritten(Record &, const Record &)
{
}

template <>
void keepUnwritten(TblCrSiparisDetay &second, const TblCrSiparisDetay &first)
{
    second.stokKodu = first.stokKodu;
    second.stokAdi = first.stokAdi;
    second.birimAdi = first.birimAdi;
    second.satirNo = first.satirNo;
    second.mutfagaGitti = first.mutfagaGitti;
}

template <class Record>
void recordRoundTrip(const Json &row, const char *name)
{
    const Record first = Record::fromJson(row);
    const Json written = first.toJson();
    Record second = Record::fromJson(written);
    keepUnwritten(second, first);
    const std::string text = json::write(written);
    if (!(second == first) || json::write(second.toJson()) != text) {
        std::fprintf(stderr, "%s round trip differs: %s\nwritten again: %s\n", name, text.c_str(),
                     json::write(second.toJson()).c_str());
        std::abort();
    }
}

void recordsRoundTrip(const Json &row)
{
    recordRoundTrip<TblCariKart>(row, "TblCariKart");
    recordRoundTrip<TblStokKart>(row, "TblStokKart");
    recordRoundTrip<StokMiktari>(row, "StokMiktari");
    recordRoundTrip<TblSiparis>(row, "TblSiparis");
    recordRoundTrip<TblSiparisDetay>(row, "TblSiparisDetay");
    recordRoundTrip<TblCrMasa>(row, "TblCrMasa");
    recordRoundTrip<EntMasaListeDetay>(row, "EntMasaListeDetay");
    recordRoundTrip<TblCrSiparis>(row, "TblCrSiparis");
    recordRoundTrip<TblCrSiparisDetay>(row, "TblCrSiparisDetay");
}

} // namespace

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
    if (const JsonArray *rows = first->if_array()) {
        for (const Json &row : *rows)
            recordsRoundTrip(row);
    } else {
        recordsRoundTrip(*first);
    }
    return 0;
}
