// Decoding and writing speed of the Json layer on a list answer of 100,000 account rows.
#include "library/classes/json.h"

#include <boost/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <string>

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 5;

// Small deterministic generator, so every run measures the same text.
struct Random {
    // Must not be zero: shifts and xors of zero give zero, and the generator would return nothing
    // else.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    std::uint64_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // The remainder is taken in 64 unsigned bits before narrowing, so the result is 0 to n - 1 and
    // never negative. n must be positive.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // Draws whole hundredths, so 1234567 becomes 12345.67. max * 100 is computed as an int, which
    // bounds max at about 21 million.
    double money(int max) { return double(below(max * 100)) / 100.0; }
};

// The 8 in row's draws is the length of this list and of kCities; change them together. The
// Turkish letters put multi-byte UTF-8 into the measured text.
const char *const kTitles[] = {"Öztürk Gıda San. ve Tic. A.Ş.", "Çağlayan İnşaat Ltd. Şti.", "Güneş Tekstil",
                               "Yıldız Oto Yedek Parça", "Şahin Kırtasiye", "Ilgaz Süt Ürünleri",
                               "Doğan Elektrik Malz.", "Işık Mobilya"};
const char *const kCities[] = {"İstanbul", "Ankara", "İzmir", "Muğla", "Şanlıurfa", "Çanakkale", "Eskişehir", "Iğdır"};

std::string codeText(char prefix, int number)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%06d", prefix, number);
    return buf;
}

std::string dateText(Random &r)
{
    char buf[80];
    // Years run from 2018 to 2025, and days stop at 28 so that the date exists in every month.
    std::snprintf(buf, sizeof buf, "20%02d-%02d-%02dT%02d:%02d:%02d", 18 + r.below(8), 1 + r.below(12),
                  1 + r.below(28), r.below(24), r.below(60), r.below(60));
    return buf;
}

JsonObject row(Random &r, int i)
{
    JsonObject o;
    o["id"] = i + 1;
    o["cariKod"] = codeText('C', 100000 + i);
    o["unvan"] = kTitles[r.below(8)];
    o["il"] = kCities[r.below(8)];
    // The sum stays below 1,900,000,000, so it fits an int and always has ten digits.
    o["vergiNo"] = std::to_string(1000000000 + r.below(900000000));
    // A client-side sum: long fractions that must read back exactly.
    o["bakiye"] = r.money(100000) - 50000.0;
    o["borc"] = r.money(50000);
    o["alacak"] = double(r.below(5000));
    // A non-zero draw, two in three, gives null. The second draw happens only for the other rows,
    // so rows use up different numbers of draws.
    o["risk"] = r.below(3) ? Json(nullptr) : Json(double(r.below(100) * 1000));
    o["iskonto"] = r.below(4) ? Json(0.0) : Json(r.money(30));
    o["aktif"] = r.below(10) != 0;
    o["kayitTarihi"] = dateText(r);
    o["sonIslemTarihi"] = r.below(4) ? Json(dateText(r)) : Json(nullptr);
    // The quotes and the backslash make the writer escape and the parser unescape.
    o["not"] = r.below(3) ? Json(nullptr) : Json(std::string("Özel \"not\"\\ ").append(std::to_string(i)));
    return o;
}

std::string makeAnswer()
{
    Random r;
    JsonArray rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows.emplace_back(row(r, i));
    JsonObject envelope;
    envelope["resultCode"] = 0;
    envelope["resultMessage"] = "";
    envelope["resultObject"] = std::move(rows);
    return json::write(envelope);
}

// Best of kRuns; `reset` runs before each timed run and is not timed.
template <typename Reset, typename F>
double bestSeconds(Reset &&reset, F &&run)
{
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        reset();
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The fastest run is kept because interference from other jobs can only add time.
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main()
{
    const std::string text = makeAnswer();
    const double mb = double(text.size()) / 1e6;
    std::printf("answer: %d rows, %.1f MB\n", kRows, mb);

    // Keeps the result of the last timed run, which the check below and the writing measure both
    // use.
    std::optional<Json> decoded;
    // Freeing the previous result is not part of decoding.
    const double parseSeconds = bestSeconds([&] { decoded.reset(); },
                                            [&] { decoded = json::parse(std::string_view(text)); });
    if (!decoded || decoded->at("resultObject").as_array().size() != size_t(kRows)) {
        std::fprintf(stderr, "decoding failed\n");
        return 1;
    }

    std::string written;
    const double writeSeconds = bestSeconds([&] { written = std::string(); }, [&] { written = json::write(*decoded); });
    // The text came from the same writer, so parsing and writing it again must give identical
    // bytes; a number that lost precision or a changed escape shows up here.
    if (written != text) {
        // The four-iterator form stops at the end of the shorter text, so at is within both
        // lengths and the substr calls below cannot start past an end. A difference at 100 prints
        // bytes 60 to 139 of each.
        const size_t at = size_t(std::mismatch(text.begin(), text.end(), written.begin(), written.end()).first - text.begin());
        const size_t from = at > 40 ? at - 40 : 0;
        std::fprintf(stderr, "written text differs from the decoded text at %zu:\n%s\n%s\n", at,
                     text.substr(from, 80).c_str(), written.substr(from, 80).c_str());
        return 1;
    }

    // Speeds are reported without a budget; only a failed decode or a differing text gives exit
    // code 1. An MB is 1,000,000 bytes, so 40 MB in 0.2 s prints as 200 MB/s.
    std::printf("json::parse  %8.1f ms  %7.1f MB/s\n", parseSeconds * 1e3, mb / parseSeconds);
    std::printf("json::write  %8.1f ms  %7.1f MB/s\n", writeSeconds * 1e3, mb / writeSeconds);
    return 0;
}
