// The .xlsx reader on any bytes, and the import's rows read from what it gives. The mutator changes
// the archive's bytes now and then, and more often the XML of one of its parts, repacked, so the
// fuzzer reaches the parsers behind the zip. The budget is lowered so that inputs within the
// fuzzer's size reach its limits (the dictionary and the seeds hold what grows across parts).
#include "library/classes/xlsx.reader.h"
#include "pages/tanimlar/toplu.aktarim/excel.satirlar.h"
#include "support/zip.archive.h"

#include <cstdint>
#include <cstring>
#include <random>

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const xlsx::Limits limits { .bytes = 16 << 20, .strings = 20'000, .relationships = 2'000, .sheets = 200,
        .styles = 2'000, .cells = 200'000, .characters = 1'000'000 };
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    if (const auto sheet = xlsx::readSheet(bytes, &error, {}, limits)) {
        for (int r = 0; r < sheet->rowCount(); ++r)
            for (const xlsx::Cell &c : sheet->row(r))
                (void)sheet->text(c);
        if (const auto rows = ExcelSatirlar::oku(*sheet, &error)) {
            const QStringList &headers = rows->basliklar();
            for (int r = 0; r < rows->size(); ++r) {
                if (!headers.isEmpty()) {
                    (void)rows->deger(r, headers.front());
                    (void)rows->deger(r, headers.back());
                }
                (void)rows->deger(r, QString());
            }
        }
    }
    (void)xlsx::sheetNames(bytes, &error, limits);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand random(seed);
    std::optional<testing::ZipEntries> entries;
    if (random() % 4 != 0)
        entries = testing::zipEntries(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!entries || entries->isEmpty())
        return LLVMFuzzerMutate(data, size, maxSize);
    QByteArray &part = (*entries)[qsizetype(random() % size_t(entries->size()))].second;
    const qsizetype used = part.size();
    part.resize(used + 256);
    part.resize(qsizetype(LLVMFuzzerMutate(reinterpret_cast<uint8_t *>(part.data()), size_t(used), size_t(part.size()))));
    const QByteArray packed = testing::zipOf(*entries, random() % 2 == 0);
    if (size_t(packed.size()) > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, packed.constData(), size_t(packed.size()));
    return size_t(packed.size());
}
