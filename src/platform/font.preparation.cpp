#include "platform/font.preparation.h"

#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>

#include <algorithm>
#include <atomic>
#include <dlfcn.h>
#include <mutex>
#include <sched.h>
#include <utility>
#include <vector>

namespace platform {

BesideThread::BesideThread(std::function<void()> work) : m_work(std::move(work))
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int current = sched_getcpu();
    if (current >= 0 && sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 1
        && CPU_ISSET(current, &allowed)) {
        CPU_CLR(current, &allowed);
        pthread_attr_setaffinity_np(&attributes, sizeof allowed, &allowed);
    }
    m_started = pthread_create(&m_thread, &attributes, &BesideThread::run, this) == 0;
    pthread_attr_destroy(&attributes);
    if (!m_started) // no thread to be had: the work is done here
        m_work();
}

void BesideThread::join()
{
    if (m_started)
        pthread_join(m_thread, nullptr);
    m_started = false;
}

void *BesideThread::run(void *self)
{
    static_cast<BesideThread *>(self)->m_work();
    return nullptr;
}

FontConfigurationReader::FontConfigurationReader() : m_thread([] { FcInit(); }) {}

namespace {

using QueryFace = FcPattern *(*)(const FT_Face, const FcChar8 *, unsigned int, FcBlanks *);

// fontconfig's own reading of a face.
QueryFace fontconfigQueryFace()
{
    static const auto query = reinterpret_cast<QueryFace>(dlsym(RTLD_NEXT, "FcFreeTypeQueryFace"));
    return query;
}

struct PreparedFace {
    const FT_Byte *data = nullptr;
    FT_Long size = 0;
    unsigned int index = 0;
    FcPattern *pattern = nullptr; // without a file name
};

std::mutex preparedMutex;
std::vector<PreparedFace> preparedFaces;
std::atomic<bool> preparedReady {false};

// Under preparedMutex.
void dropPrepared()
{
    for (const PreparedFace &face : preparedFaces) {
        if (face.pattern)
            FcPatternDestroy(face.pattern);
    }
    preparedFaces.clear();
}

void prepareFaces(const QList<QByteArray> &fonts)
{
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0 || !fontconfigQueryFace())
        return;
    std::vector<PreparedFace> prepared;
    for (const QByteArray &font : fonts) {
        const auto *data = reinterpret_cast<const FT_Byte *>(font.constData());
        FT_Long faces = 1;
        for (FT_Long index = 0; index < faces; ++index) {
            FT_Face face;
            if (FT_New_Memory_Face(library, data, font.size(), index, &face) != 0)
                break;
            faces = face->num_faces;
            if (FcPattern *pattern = fontconfigQueryFace()(face, nullptr, unsigned(index), nullptr))
                prepared.push_back({data, FT_Long(font.size()), unsigned(index), pattern});
            FT_Done_Face(face);
        }
    }
    FT_Done_FreeType(library);
    const std::lock_guard lock(preparedMutex);
    dropPrepared();
    preparedFaces = std::move(prepared);
}

// The prepared description of this face, named after the file given; null when none is waiting.
FcPattern *takePrepared(const FT_Face face, const FcChar8 *file, unsigned int index)
{
    if (!preparedReady.load(std::memory_order_acquire) || !face || !face->stream)
        return nullptr;
    const std::lock_guard lock(preparedMutex);
    for (PreparedFace &prepared : preparedFaces) {
        if (prepared.pattern && prepared.index == index && prepared.data == face->stream->base
            && prepared.size == FT_Long(face->stream->size)) {
            FcPattern *pattern = std::exchange(prepared.pattern, nullptr);
            if (file && *file && !FcPatternAddString(pattern, FC_FILE, file)) {
                FcPatternDestroy(pattern);
                return nullptr;
            }
            return pattern;
        }
    }
    return nullptr;
}

} // namespace

FontFacePreparation::FontFacePreparation(QList<QByteArray> fonts)
    : m_thread([fonts = std::move(fonts)] { prepareFaces(fonts); })
{
}

FontFacePreparation::~FontFacePreparation()
{
    m_thread.join();
    preparedReady.store(false, std::memory_order_release);
    const std::lock_guard lock(preparedMutex);
    dropPrepared();
}

void FontFacePreparation::finish()
{
    m_thread.join();
    preparedReady.store(true, std::memory_order_release);
}

int FontFacePreparation::waiting()
{
    const std::lock_guard lock(preparedMutex);
    return int(std::count_if(preparedFaces.cbegin(), preparedFaces.cend(),
                             [](const PreparedFace &face) { return face.pattern != nullptr; }));
}

} // namespace platform

// The font database reads each font it registers through this call: a prepared face is answered from
// what the preparation thread read, any other by fontconfig.
extern "C" FcPattern *FcFreeTypeQueryFace(const FT_Face face, const FcChar8 *file, unsigned int id, FcBlanks *blanks)
{
    if (FcPattern *prepared = platform::takePrepared(face, file, id))
        return prepared;
    const auto query = platform::fontconfigQueryFace();
    return query ? query(face, file, id, blanks) : nullptr;
}
