#include "platform/font.preparation.h"

#include "platform/next.function.h"

#include <fontconfig/fontconfig.h>
// after fontconfig.h, which it needs
#include <fontconfig/fcfreetype.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <sched.h>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

BesideThread::BesideThread(const char *name, std::function<void()> work) : m_work(std::move(work))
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
    if (m_started)
        pthread_setname_np(m_thread, name);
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

namespace {

// The libraries' own functions of the names this file answers for.
using QueryFace = FcPattern *(*)(const FT_Face, const FcChar8 *, unsigned int, FcBlanks *);
using Substitute = FcBool (*)(FcConfig *, FcPattern *, FcMatchKind);
using Match = FcPattern *(*)(FcConfig *, FcPattern *, FcResult *);
using List = FcFontSet *(*)(FcConfig *, FcPattern *, FcObjectSet *);

QueryFace fontconfigQueryFace()
{
    static const auto function = nextFunction<QueryFace>("FcFreeTypeQueryFace");
    return function;
}
Substitute fontconfigSubstitute()
{
    static const auto function = nextFunction<Substitute>("FcConfigSubstitute");
    return function;
}
Match fontconfigMatch()
{
    static const auto function = nextFunction<Match>("FcFontMatch");
    return function;
}
List fontconfigList()
{
    static const auto function = nextFunction<List>("FcFontList");
    return function;
}

struct PatternDeleter {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontSetDeleter {
    void operator()(FcFontSet *set) const { FcFontSetDestroy(set); }
};
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

struct ObjectSetDeleter {
    void operator()(FcObjectSet *set) const { FcObjectSetDestroy(set); }
};
using ObjectSet = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;

// The font database lists every font once, with these properties, as it first fills itself.
constexpr const char *listedProperties[] = { FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, FC_FILE, FC_INDEX, FC_LANG,
    FC_CHARSET, FC_FOUNDRY, FC_SCALABLE, FC_PIXEL_SIZE, FC_WIDTH, FC_FAMILYLANG, FC_CAPABILITY };

// The font database names a font registered from memory after its place among them.
QByteArray memoryFontFile(int font)
{
    return ":qmemoryfonts/" + QByteArray::number(font);
}

struct PreparedFace {
    const FT_Byte *data = nullptr;
    FT_Long size = 0;
    unsigned int index = 0;
    Pattern pattern; // without a file name
};

// A value of a pattern, with its object and binding; it points into the pattern.
struct PatternValue {
    const char *object = nullptr;
    FcValue value {};
    FcValueBinding binding = FcValueBindingWeak;
};

// What the font database asks for a use and what fontconfig answered. Each thread's font engines ask for
// themselves, so an answer is given as often as asked.
struct PreparedUse {
    QByteArray file;
    double pixelSize = 0;
    Pattern request; // family, file, index and pixel size
    Pattern substituted;
    std::vector<PatternValue> substitutedValues; // of `substituted`, in order
    // The patterns given the substitutions: the font database asks for their match next, with defaults added.
    std::vector<const FcPattern *> substitutedPatterns;
    Pattern matchRequest; // the substituted request with fontconfig's defaults
    Pattern match;
    FcResult result = FcResultNoMatch;
    int matched = 0; // times the match was given
};

// fontconfig's list of every font, and what it was worked out from; taken once.
struct PreparedList {
    Pattern pattern;
    ObjectSet objects;
    FontSet fonts;
    FcConfig *config = nullptr;
    FcFontSet *system = nullptr;
    FcFontSet *application = nullptr;
    std::vector<const FcPattern *> applicationFonts;
};

// The tables that tell a font apart, and their bytes.
constexpr hb_tag_t fingerprintTags[] = { HB_TAG('h', 'e', 'a', 'd'), HB_TAG('h', 'h', 'e', 'a'), HB_TAG('m', 'a', 'x', 'p') };
using Fingerprint = std::array<QByteArray, std::size(fingerprintTags)>;

// HarfBuzz's face of one of the fonts, its shaping plan and tables' accelerators made.
struct PreparedShaping {
    hb_face_t *face = nullptr; // a reference of its own
    Fingerprint fingerprint;
};

struct Prepared {
    std::mutex mutex;
    PreparedList list;
    std::vector<PreparedShaping> shaping;
    int shapingGiven = 0;
    std::vector<PreparedFace> faces;
    // The fonts from memory as the font database will have registered them, in its order.
    FontSet registered;
    // The answers for the uses hold for this configuration and its fonts.
    FcConfig *config = nullptr;
    FcFontSet *system = nullptr;
    std::vector<PreparedUse> uses;
    // The font database's fonts from memory last found the same as those: the set and its fonts.
    const FcFontSet *sameSet = nullptr;
    std::vector<const FcPattern *> sameFonts;

    void clear()
    {
        list = {};
        for (const PreparedShaping &font : shaping)
            hb_face_destroy(font.face);
        shaping.clear();
        shapingGiven = 0;
        faces.clear();
        registered.reset();
        config = nullptr;
        system = nullptr;
        uses.clear();
        sameSet = nullptr;
        sameFonts.clear();
    }
};

// Never destroyed: the font database may still ask at exit.
Prepared &prepared()
{
    static auto *const instance = new Prepared;
    return *instance;
}
std::atomic<bool> preparedReady {false};

// The same values under the same bindings (FcPatternEqual leaves the bindings out; matching weighs them).
bool identical(const FcPattern *a, const FcPattern *b)
{
    if (FcPatternObjectCount(a) == 0 && FcPatternObjectCount(b) == 0) // FcPatternEqual tells two empty ones apart
        return true;
    if (!FcPatternEqual(a, b))
        return false;
    FcPatternIter i;
    FcPatternIterStart(a, &i);
    if (!FcPatternIterIsValid(a, &i))
        return true;
    do {
        FcPatternIter j;
        if (!FcPatternFindIter(b, &j, FcPatternIterGetObject(a, &i)))
            return false;
        for (int k = 0, n = FcPatternIterValueCount(a, &i); k < n; ++k) {
            FcValue va, vb;
            FcValueBinding ba, bb;
            if (FcPatternIterGetValue(a, &i, k, &va, &ba) != FcResultMatch
                || FcPatternIterGetValue(b, &j, k, &vb, &bb) != FcResultMatch || ba != bb)
                return false;
        }
    } while (FcPatternIterNext(a, &i));
    return true;
}

// The values of a pattern in order; none where one could not be read.
std::optional<std::vector<PatternValue>> valuesOf(const FcPattern *pattern)
{
    std::vector<PatternValue> values;
    FcPatternIter i;
    FcPatternIterStart(pattern, &i);
    if (!FcPatternIterIsValid(pattern, &i))
        return values;
    do {
        const char *object = FcPatternIterGetObject(pattern, &i);
        for (int k = 0, n = FcPatternIterValueCount(pattern, &i); k < n; ++k) {
            PatternValue v {object};
            if (FcPatternIterGetValue(pattern, &i, k, &v.value, &v.binding) != FcResultMatch)
                return std::nullopt;
            values.push_back(v);
        }
    } while (FcPatternIterNext(pattern, &i));
    return values;
}

// Makes `to` hold these values under their bindings; false where one could not be added. Each is put
// first, the last value first: a value added at the end walks the whole list (a substituted family list
// has over a hundred).
bool assign(FcPattern *to, const std::vector<PatternValue> &values)
{
    std::vector<const char *> objects;
    FcPatternIter i;
    FcPatternIterStart(to, &i);
    if (FcPatternIterIsValid(to, &i)) {
        do
            objects.push_back(FcPatternIterGetObject(to, &i));
        while (FcPatternIterNext(to, &i));
    }
    for (const char *object : objects)
        FcPatternDel(to, object);
    for (auto v = values.crbegin(); v != values.crend(); ++v) {
        const bool added = v->binding == FcValueBindingWeak ? FcPatternAddWeak(to, v->object, v->value, FcFalse)
            : v->binding == FcValueBindingStrong            ? FcPatternAdd(to, v->object, v->value, FcFalse)
                                                            : false;
        if (!added)
            return false;
    }
    return true;
}

// Whether the font database's fonts from memory are those the answers were prepared with; compared in
// full only when the set or its fonts changed since last found the same. Under the mutex.
bool registeredAsPrepared(Prepared &p)
{
    const FcFontSet *set = FcConfigGetFonts(p.config, FcSetApplication);
    const FcFontSet *prepared = p.registered.get();
    if (!set || !prepared || set->nfont != prepared->nfont)
        return false;
    if (set == p.sameSet && std::equal(set->fonts, set->fonts + set->nfont, p.sameFonts.cbegin(), p.sameFonts.cend()))
        return true;
    for (int i = 0; i < set->nfont; ++i) {
        if (!identical(set->fonts[i], prepared->fonts[i]))
            return false;
    }
    p.sameSet = set;
    p.sameFonts.assign(set->fonts, set->fonts + set->nfont);
    return true;
}

// Whether the pattern asks for this use's file and size: a quick look before the whole comparison.
bool asksFor(const FcPattern *pattern, const PreparedUse &use)
{
    double pixelSize;
    FcChar8 *file;
    return FcPatternGetDouble(pattern, FC_PIXEL_SIZE, 0, &pixelSize) == FcResultMatch && pixelSize == use.pixelSize
        && FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch
        && use.file == reinterpret_cast<const char *>(file);
}

void prepareFaces(const QList<QByteArray> &fonts)
{
    FT_Library library;
    if (!fontconfigQueryFace() || FT_Init_FreeType(&library) != 0)
        return;
    std::vector<PreparedFace> faces;
    FontSet registered(FcFontSetCreate());
    for (int font = 0; font < fonts.size(); ++font) {
        const auto *data = reinterpret_cast<const FT_Byte *>(fonts[font].constData());
        const auto size = FT_Long(fonts[font].size());
        FT_Long count = 1;
        for (FT_Long index = 0; index < count; ++index) {
            FT_Face face;
            if (FT_New_Memory_Face(library, data, size, index, &face) != 0)
                break;
            count = face->num_faces;
            Pattern pattern(fontconfigQueryFace()(face, nullptr, unsigned(index), nullptr));
            FT_Done_Face(face);
            if (!pattern)
                continue;
            Pattern named(FcPatternDuplicate(pattern.get()));
            if (registered && named && FcPatternAddString(named.get(), FC_FILE,
                                                          reinterpret_cast<const FcChar8 *>(memoryFontFile(font).constData()))
                && FcFontSetAdd(registered.get(), named.get()))
                (void)named.release();
            faces.push_back({data, size, unsigned(index), std::move(pattern)});
        }
    }
    FT_Done_FreeType(library);
    Prepared &p = prepared();
    const std::lock_guard lock(p.mutex);
    p.faces = std::move(faces);
    p.registered = std::move(registered);
}

// The fonts of a set, to tell later whether it still holds the same.
std::vector<const FcPattern *> fontsOf(const FcFontSet *set)
{
    return set ? std::vector<const FcPattern *>(set->fonts, set->fonts + set->nfont) : std::vector<const FcPattern *>();
}

// The names of a set's objects (it keeps them in no particular order).
std::vector<std::string_view> objectNames(const FcObjectSet *set)
{
    std::vector<std::string_view> names(set->objects, set->objects + set->nobject);
    std::sort(names.begin(), names.end());
    return names;
}

// fontconfig's list of every font as the font database will ask for it.
void prepareList()
{
    const auto list = fontconfigList();
    FcConfig *const config = FcConfigGetCurrent();
    if (!list || !config)
        return;
    PreparedList answer;
    answer.pattern.reset(FcPatternCreate());
    answer.objects.reset(FcObjectSetCreate());
    if (!answer.pattern || !answer.objects)
        return;
    for (const char *property : listedProperties) {
        if (!FcObjectSetAdd(answer.objects.get(), property))
            return;
    }
    answer.config = config;
    answer.system = FcConfigGetFonts(config, FcSetSystem);
    answer.application = FcConfigGetFonts(config, FcSetApplication);
    answer.applicationFonts = fontsOf(answer.application);
    answer.fonts.reset(list(config, answer.pattern.get(), answer.objects.get()));
    if (!answer.fonts)
        return;
    Prepared &p = prepared();
    const std::lock_guard lock(p.mutex);
    p.list = std::move(answer);
}

// fontconfig's answers for each use, in the order given, each published as soon as it is known.
void prepareUses(const QList<FontUse> &uses)
{
    Prepared &p = prepared();
    FcConfig *const config = FcConfigGetCurrent();
    FcFontSet *const system = FcConfigGetFonts(config, FcSetSystem);
    std::vector<FcFontSet *> sets;
    {
        const std::lock_guard lock(p.mutex);
        if (!config || !p.registered || !fontconfigSubstitute())
            return;
        p.config = config;
        p.system = system;
        if (system)
            sets.push_back(system);
        sets.push_back(p.registered.get()); // not changed once read
    }
    for (const FontUse &use : uses) {
        PreparedUse answer;
        answer.file = memoryFontFile(use.font);
        answer.pixelSize = use.pixelSize;
        answer.request.reset(FcPatternCreate());
        if (!answer.request
            || !FcPatternAddString(answer.request.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(use.family.constData()))
            || !FcPatternAddString(answer.request.get(), FC_FILE, reinterpret_cast<const FcChar8 *>(answer.file.constData()))
            || !FcPatternAddInteger(answer.request.get(), FC_INDEX, 0)
            || !FcPatternAddDouble(answer.request.get(), FC_PIXEL_SIZE, use.pixelSize))
            continue;
        answer.substituted.reset(FcPatternDuplicate(answer.request.get()));
        if (!answer.substituted || !fontconfigSubstitute()(config, answer.substituted.get(), FcMatchPattern))
            continue;
        // Handed out only where the request can be turned into it. (Each value keeps its binding: after the
        // substitutions a value is bound weak or strong.)
        std::optional<std::vector<PatternValue>> values = valuesOf(answer.substituted.get());
        if (!values)
            continue;
        answer.substitutedValues = std::move(*values);
        Pattern trial(FcPatternDuplicate(answer.request.get()));
        if (!trial || !assign(trial.get(), answer.substitutedValues) || !identical(trial.get(), answer.substituted.get()))
            continue;
        answer.matchRequest.reset(FcPatternDuplicate(answer.substituted.get()));
        if (!answer.matchRequest)
            continue;
        FcDefaultSubstitute(answer.matchRequest.get());
        answer.match.reset(FcFontSetMatch(config, sets.data(), int(sets.size()), answer.matchRequest.get(), &answer.result));
        const std::lock_guard lock(p.mutex);
        if (p.config != config)
            return;
        p.uses.push_back(std::move(answer));
    }
}

// Whether the answers prepared still hold for this configuration; under the mutex.
bool answersHold(const Prepared &p, FcConfig *config)
{
    return p.config && (!config || config == p.config) && FcConfigGetCurrent() == p.config
        && FcConfigGetFonts(p.config, FcSetSystem) == p.system;
}

// The prepared description of this face, named after the file given; null when none is waiting.
FcPattern *takePreparedFace(const FT_Face face, const FcChar8 *file, unsigned int index)
{
    if (!preparedReady.load(std::memory_order_acquire) || !face || !face->stream)
        return nullptr;
    Prepared &p = prepared();
    const std::lock_guard lock(p.mutex);
    for (PreparedFace &prepared : p.faces) {
        if (prepared.pattern && prepared.index == index && prepared.data == face->stream->base
            && prepared.size == FT_Long(face->stream->size)) {
            Pattern pattern = std::move(prepared.pattern);
            if (file && *file && !FcPatternAddString(pattern.get(), FC_FILE, file))
                return nullptr;
            return pattern.release();
        }
    }
    return nullptr;
}

bool substituteFromPrepared(FcConfig *config, FcPattern *pattern)
{
    if (!preparedReady.load(std::memory_order_acquire) || !pattern)
        return false;
    Prepared &p = prepared();
    const std::lock_guard lock(p.mutex);
    if (!answersHold(p, config))
        return false;
    for (PreparedUse &use : p.uses) {
        if (use.substituted && asksFor(pattern, use) && identical(pattern, use.request.get())) {
            const Pattern asked(FcPatternDuplicate(pattern));
            if (asked && assign(pattern, use.substitutedValues)) {
                if (std::find(use.substitutedPatterns.cbegin(), use.substitutedPatterns.cend(), pattern)
                    == use.substitutedPatterns.cend())
                    use.substitutedPatterns.push_back(pattern);
                return true;
            }
            if (const auto values = asked ? valuesOf(asked.get()) : std::nullopt)
                assign(pattern, *values);
            return false;
        }
    }
    return false;
}

FcPattern *matchFromPrepared(FcConfig *config, const FcPattern *pattern, FcResult *result)
{
    if (!preparedReady.load(std::memory_order_acquire) || !pattern)
        return nullptr;
    Prepared &p = prepared();
    const std::lock_guard lock(p.mutex);
    if (!answersHold(p, config))
        return nullptr;
    for (PreparedUse &use : p.uses) {
        // Only the pattern given this use's substitutions, under the bindings given with them: values
        // alike under other bindings can match another font.
        const auto substituted = std::find(use.substitutedPatterns.begin(), use.substitutedPatterns.end(), pattern);
        if (use.match && substituted != use.substitutedPatterns.end()) {
            use.substitutedPatterns.erase(substituted);
            if (!FcPatternEqual(pattern, use.matchRequest.get()) || !registeredAsPrepared(p))
                return nullptr;
            FcPattern *match = FcPatternDuplicate(use.match.get());
            if (!match)
                return nullptr;
            if (result)
                *result = use.result;
            ++use.matched;
            return match;
        }
    }
    return nullptr;
}

FcFontSet *listFromPrepared(FcConfig *config, const FcPattern *pattern, const FcObjectSet *objects)
{
    if (!preparedReady.load(std::memory_order_acquire) || !pattern || !objects)
        return nullptr;
    // fontconfig brings its configuration up to date first when asked for the current one.
    if (!config && !FcInitBringUptoDate())
        return nullptr;
    Prepared &p = prepared();
    const std::lock_guard lock(p.mutex);
    PreparedList &list = p.list;
    if (!list.fonts || (config && config != list.config) || FcConfigGetCurrent() != list.config
        || FcConfigGetFonts(list.config, FcSetSystem) != list.system)
        return nullptr;
    const FcFontSet *application = FcConfigGetFonts(list.config, FcSetApplication);
    if (application != list.application || fontsOf(application) != list.applicationFonts)
        return nullptr;
    if (!identical(pattern, list.pattern.get()) || objectNames(objects) != objectNames(list.objects.get()))
        return nullptr;
    return list.fonts.release();
}

// The fingerprint tables' bytes, each table's blob referenced by table(tag) and given up.
template <typename Table> Fingerprint fingerprintOf(Table table)
{
    Fingerprint fingerprint;
    for (std::size_t i = 0; i < std::size(fingerprintTags); ++i) {
        hb_blob_t *blob = table(fingerprintTags[i]);
        if (!blob)
            continue;
        unsigned int length = 0;
        const char *data = hb_blob_get_data(blob, &length);
        fingerprint[i] = QByteArray(data, qsizetype(length));
        hb_blob_destroy(blob);
    }
    return fingerprint;
}

// HarfBuzz's faces of the fonts, each with the shaping plan the font database shapes with (kerning on,
// Graphite's shaper tried before HarfBuzz's own, left to right, in the locale's language) and the
// accelerators of its layout tables made by shaping a sample.
void prepareShaping(const QList<QByteArray> &fonts)
{
    static const char *const shapers[] = { "graphite2", "ot", "fallback", nullptr };
    const hb_feature_t kerning { HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END };
    const hb_language_t language = hb_language_get_default();
    std::vector<PreparedShaping> shaping;
    for (const QByteArray &font : fonts) {
        auto *bytes = new QByteArray(font);
        hb_blob_t *blob = hb_blob_create(bytes->constData(), unsigned(bytes->size()), HB_MEMORY_MODE_READONLY, bytes,
            [](void *held) { delete static_cast<QByteArray *>(held); });
        hb_face_t *face = hb_face_create(blob, 0);
        hb_blob_destroy(blob);
        hb_font_t *shaper = hb_font_create(face); // the face cannot change from here on
        for (const hb_script_t script : { HB_SCRIPT_LATIN, HB_SCRIPT_COMMON }) {
            hb_buffer_t *buffer = hb_buffer_create();
            hb_buffer_add_utf8(buffer, "Giri\xc5\x9f Yap 0123456789", -1, 0, -1);
            hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
            hb_buffer_set_script(buffer, script);
            hb_buffer_set_language(buffer, language);
            hb_shape_full(shaper, buffer, &kerning, 1, shapers);
            hb_buffer_destroy(buffer);
        }
        hb_font_destroy(shaper);
        shaping.push_back({ face, fingerprintOf([face](hb_tag_t tag) { return hb_face_reference_table(face, tag); }) });
    }
    Prepared &p = prepared();
    const std::lock_guard lock(p.mutex);
    for (const PreparedShaping &font : p.shaping)
        hb_face_destroy(font.face);
    p.shaping = std::move(shaping);
}

// Whether a function lies in Qt's GUI library, whose font engines read their tables for HarfBuzz through
// a function of that library (its face argument unused). The one found there is kept: looking an address
// up in the loader's tables takes long.
bool inQtGui(const void *function)
{
    static std::atomic<const void *> found {nullptr};
    if (function == found.load(std::memory_order_relaxed))
        return true;
    Dl_info info;
    if (!dladdr(function, &info) || !info.dli_fname || !std::strstr(info.dli_fname, "/libQt6Gui.so"))
        return false;
    found.store(function, std::memory_order_relaxed);
    return true;
}

// A new reference to the prepared face of the font the font database makes a face of, or null.
hb_face_t *shapingFromPrepared(hb_reference_table_func_t table, void *user)
{
    if (!preparedReady.load(std::memory_order_acquire) || !table || !user)
        return nullptr;
    {
        Prepared &p = prepared();
        const std::lock_guard lock(p.mutex);
        if (p.shaping.empty())
            return nullptr;
    }
    if (!inQtGui(reinterpret_cast<const void *>(table)))
        return nullptr;
    // Read through the font database's own table function.
    const Fingerprint fingerprint = fingerprintOf([table, user](hb_tag_t tag) { return table(hb_face_get_empty(), tag, user); });
    if (fingerprint.front().isEmpty())
        return nullptr;
    Prepared &p = prepared();
    const std::lock_guard lock(p.mutex);
    for (const PreparedShaping &font : p.shaping) {
        if (font.fingerprint == fingerprint) {
            ++p.shapingGiven;
            return hb_face_reference(font.face);
        }
    }
    return nullptr;
}

using CreateForTables = hb_face_t *(*)(hb_reference_table_func_t, void *, hb_destroy_func_t);
CreateForTables harfbuzzCreateForTables()
{
    static const auto function = nextFunction<CreateForTables>("hb_face_create_for_tables");
    return function;
}

} // namespace

FontPreparation::FontPreparation(QList<QByteArray> fonts, QList<FontUse> uses)
    : m_configuration("fontconfig", [this] {
          FcInit();
          m_configured.count_down();
          prepareList();
      }),
      m_fonts("fonts", [this, fonts = std::move(fonts), uses = std::move(uses)] {
          prepareFaces(fonts);
          m_facesRead.count_down();
          m_configured.wait();
          prepareUses(uses);
          // The locale's language is the application's once it is made.
          m_applicationMade.wait();
          if (!m_abandoned.load())
              prepareShaping(fonts);
      })
{
}

FontPreparation::~FontPreparation()
{
    if (!m_finished) {
        m_abandoned.store(true);
        m_applicationMade.count_down();
    }
    m_fonts.join();
    m_configuration.join();
    preparedReady.store(false, std::memory_order_release);
    Prepared &p = prepared();
    const std::lock_guard lock(p.mutex);
    p.clear();
}

void FontPreparation::finish()
{
    m_configuration.join();
    m_facesRead.wait();
    preparedReady.store(true, std::memory_order_release);
    if (!m_finished) {
        m_finished = true;
        m_applicationMade.count_down();
    }
}

void FontPreparation::awaitUses()
{
    m_fonts.join();
}

int FontPreparation::facesWaiting()
{
    Prepared &p = prepared();
    const std::lock_guard lock(p.mutex);
    return int(std::count_if(p.faces.cbegin(), p.faces.cend(), [](const PreparedFace &face) { return bool(face.pattern); }));
}

int FontPreparation::shapingFacesGiven()
{
    Prepared &p = prepared();
    const std::lock_guard lock(p.mutex);
    return p.shapingGiven;
}

bool FontPreparation::listWaiting()
{
    Prepared &p = prepared();
    const std::lock_guard lock(p.mutex);
    return bool(p.list.fonts);
}

int FontPreparation::usesWaiting()
{
    Prepared &p = prepared();
    const std::lock_guard lock(p.mutex);
    return int(std::count_if(p.uses.cbegin(), p.uses.cend(), [](const PreparedUse &use) { return use.matched == 0; }));
}

int FontPreparation::usesAnswered()
{
    Prepared &p = prepared();
    const std::lock_guard lock(p.mutex);
    int answered = 0;
    for (const PreparedUse &use : p.uses)
        answered += use.matched;
    return answered;
}

} // namespace platform

// The font database asks fontconfig through these calls. What was prepared is answered from it; the rest
// by fontconfig.
extern "C" FcPattern *FcFreeTypeQueryFace(const FT_Face face, const FcChar8 *file, unsigned int id, FcBlanks *blanks)
{
    if (FcPattern *prepared = platform::takePreparedFace(face, file, id))
        return prepared;
    const auto query = platform::fontconfigQueryFace();
    return query ? query(face, file, id, blanks) : nullptr;
}

extern "C" FcBool FcConfigSubstitute(FcConfig *config, FcPattern *p, FcMatchKind kind)
{
    if (kind == FcMatchPattern && platform::substituteFromPrepared(config, p))
        return FcTrue;
    const auto substitute = platform::fontconfigSubstitute();
    return substitute ? substitute(config, p, kind) : FcFalse;
}

extern "C" FcFontSet *FcFontList(FcConfig *config, FcPattern *p, FcObjectSet *os)
{
    if (FcFontSet *prepared = platform::listFromPrepared(config, p, os))
        return prepared;
    const auto list = platform::fontconfigList();
    return list ? list(config, p, os) : nullptr;
}

extern "C" FcPattern *FcFontMatch(FcConfig *config, FcPattern *p, FcResult *result)
{
    if (FcPattern *prepared = platform::matchFromPrepared(config, p, result))
        return prepared;
    const auto match = platform::fontconfigMatch();
    return match ? match(config, p, result) : nullptr;
}

// HarfBuzz makes the font engines' faces through this call: a prepared face answers for one of the fonts.
extern "C" hb_face_t *hb_face_create_for_tables(hb_reference_table_func_t table, void *user, hb_destroy_func_t destroy)
{
    if (hb_face_t *prepared = platform::shapingFromPrepared(table, user)) {
        if (destroy)
            destroy(user); // the prepared face reads none of its tables
        return prepared;
    }
    const auto create = platform::harfbuzzCreateForTables();
    return create ? create(table, user, destroy) : hb_face_get_empty();
}
