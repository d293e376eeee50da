/*
 * Reads and writes zip archives wholly in memory through libzip. The reading calls wrap the
 * caller's bytes in a ReadArchive for the length of one call and copy out what they need, so
 * nothing they answer points into the archive. zipOf goes the other way: it adds the entries to an
 * archive over a growing buffer, closes it, and reads the buffer back.
 */
#include "support/zip.archive.h"

#include <zip.h>

namespace testing {

namespace {

// An archive opened for reading over bytes the caller keeps.
struct ReadArchive {
    explicit ReadArchive(const QByteArray &bytes)
    {
        zip_error_init(&error);
        // The 0 tells libzip not to free the bytes; it does not copy them either, so they must
        // outlive this object.
        source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
        // An open that succeeds takes over the source; after a failed one it is still ours to
        // free.
        if (!zip && source)
            zip_source_free(source);
    }
    ~ReadArchive()
    {
        if (zip)
            zip_discard(zip);
        zip_error_fini(&error);
    }
    ReadArchive(const ReadArchive &) = delete;
    ReadArchive &operator=(const ReadArchive &) = delete;

    QByteArray read(zip_uint64_t index) const
    {
        QByteArray out;
        if (zip_file_t *f = zip_fopen_index(zip, index, 0)) {
            char buffer[16384];
            zip_int64_t n;
            while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
                out.append(buffer, qsizetype(n));
            zip_fclose(f);
        }
        return out;
    }

    zip_error_t error;
    zip_source_t *source = nullptr;
    zip_t *zip = nullptr;
};

} // namespace

std::optional<ZipEntries> zipEntries(const QByteArray &archive)
{
    const ReadArchive in(archive);
    if (!in.zip)
        return std::nullopt;
    ZipEntries out;
    const zip_int64_t count = zip_get_num_entries(in.zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(in.zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        // Folder entries are skipped, so a position in the list can differ from the index in the
        // archive.
        if (!name || QByteArray(name).endsWith('/'))
            continue;
        out.append({ QString::fromUtf8(name), in.read(zip_uint64_t(i)) });
    }
    return out;
}

QByteArray zipEntry(const QByteArray &archive, const QString &name)
{
    const ReadArchive in(archive);
    if (!in.zip)
        return {};
    const zip_int64_t index = zip_name_locate(in.zip, name.toUtf8().constData(), 0);
    return index < 0 ? QByteArray() : in.read(zip_uint64_t(index));
}

QByteArray zipOf(const ZipEntries &entries, bool deflate)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *zip = target ? zip_open_from_source(target, ZIP_TRUNCATE, &error) : nullptr;
    QByteArray out;
    if (zip) {
        zip_source_keep(target); // read back after zip_close
        for (const auto &[name, bytes] : entries) {
            // libzip reads the entry's bytes in zip_close, not here, so entries must stay
            // unchanged until then.
            zip_source_t *s = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
            const zip_int64_t index = s ? zip_file_add(zip, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
            // The archive owns the source once the add succeeds; a refused one is freed here.
            if (index < 0 && s)
                zip_source_free(s);
            else if (index >= 0 && !deflate)
                zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        // A failed close leaves the archive open, so it is discarded, and the answer stays empty.
        if (zip_close(zip) != 0) {
            zip_discard(zip);
        } else if (zip_source_open(target) == 0) {
            zip_source_seek(target, 0, SEEK_END);
            out.resize(qsizetype(zip_source_tell(target)));
            zip_source_seek(target, 0, SEEK_SET);
            zip_source_read(target, out.data(), zip_uint64_t(out.size()));
            zip_source_close(target);
        }
        zip_source_free(target);
    } else if (target) {
        zip_source_free(target);
    }
    zip_error_fini(&error);
    return out;
}

} // namespace testing
