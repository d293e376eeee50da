// The .xlsx reader on any bytes. The mutator changes the archive's bytes now and then, and more
// often the XML of one of its parts, repacked, so the fuzzer reaches the parsers behind the zip.
#include "library/classes/xlsx.reader.h"
#include "support/zip.archive.h"

#include <cstdint>
#include <cstring>
#include <random>

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    if (const auto sheet = xlsx::readSheet(bytes, &error)) {
        for (int r = 0; r < sheet->rowCount(); ++r)
            for (const xlsx::Cell &c : sheet->row(r))
                (void)sheet->text(c);
    }
    (void)xlsx::sheetNames(bytes, &error);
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
