#include "platform/glyph.outlines.h"

#include "platform/next.function.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <atomic>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using LoadGlyph = FT_Error (*)(FT_Face, FT_UInt, FT_Int32);
using DoneFreeType = FT_Error (*)(FT_Library);

LoadGlyph freetypeLoadGlyph()
{
    static const auto function = platform::nextFunction<LoadGlyph>("FT_Load_Glyph");
    return function;
}

DoneFreeType freetypeDone()
{
    static const auto function = platform::nextFunction<DoneFreeType>("FT_Done_FreeType");
    return function;
}

struct Font {
    const unsigned char *data;
    long size;
};
// Published once, never changed or freed.
std::atomic<const std::vector<Font> *> keptFonts {nullptr};
std::atomic<bool> enabled {true};

// The loads whose outlines only move with the face's translation: hinted or not, with the hinting's
// target, but nothing rendered, scaled otherwise or loaded from a bitmap.
constexpr FT_Int32 keptFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_FORCE_AUTOHINT
    | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH | FT_LOAD_NO_AUTOHINT | FT_LOAD_TARGET_(0xF);

// A library's settings (the font engines turn CFF stem darkening on) are part of a glyph's outline.
struct Key {
    FT_Library library;
    const unsigned char *font;
    FT_Long face;
    FT_Fixed xScale, yScale;
    FT_UShort xPpem, yPpem;
    FT_Int32 flags;
    FT_UInt glyph;
    bool operator==(const Key &) const = default;
};

struct KeyHash {
    size_t operator()(const Key &k) const
    {
        size_t h = std::hash<const void *>()(k.font) ^ std::hash<const void *>()(k.library);
        for (const long long v : {(long long)k.face, (long long)k.xScale, (long long)k.yScale, (long long)k.xPpem,
                                  (long long)k.yPpem, (long long)k.flags, (long long)k.glyph})
            h = h * 1000003u ^ std::hash<long long>()(v);
        return h;
    }
};

// An outline's points, tags and contours.
struct Outline {
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> contours;

    Outline() = default;
    explicit Outline(const FT_Outline &outline)
        : points(outline.points, outline.points + outline.n_points), tags(outline.tags, outline.tags + outline.n_points),
          contours(outline.contours, outline.contours + outline.n_contours)
    {
    }
    void move(FT_Pos x, FT_Pos y)
    {
        for (FT_Vector &point : points) {
            point.x += x;
            point.y += y;
        }
    }
};

// A glyph as loaded with no translation.
struct Kept {
    FT_Glyph_Metrics metrics;
    FT_Vector advance;
    FT_Fixed linearHoriAdvance, linearVertAdvance;
    FT_Pos lsbDelta, rsbDelta;
    int outlineFlags;
    Outline outline;
};

// Set once a thread's outlines are gone: libraries may still be done with after that, as the thread ends.
thread_local bool perThreadGone = false;

struct PerThread {
    std::unordered_map<Key, Kept, KeyHash> kept;
    // The outline handed to a slot: the slot's points until its next load.
    std::unordered_map<FT_GlyphSlot, Outline> handed;
    int answered = 0;
    ~PerThread() { perThreadGone = true; }
};

// Faces belong to the thread that made them, as the font engines' do.
thread_local PerThread perThread;

// Enough for the glyphs of many sizes; past it the kept ones are dropped and kept anew.
constexpr size_t mostKept = 8192;

const unsigned char *keptFont(FT_Face face)
{
    const std::vector<Font> *fonts = keptFonts.load(std::memory_order_acquire);
    if (!fonts || !face || !face->stream || face->stream->read || !face->size || !face->glyph)
        return nullptr;
    for (const Font &font : *fonts)
        if (face->stream->base == font.data && long(face->stream->size) == font.size)
            return font.data;
    return nullptr;
}

// The face's translation, where it has no other transformation.
bool translationOnly(FT_Face face, FT_Vector &delta)
{
    FT_Matrix matrix;
    FT_Get_Transform(face, &matrix, &delta);
    return matrix.xx == 0x10000 && matrix.yy == 0x10000 && matrix.xy == 0 && matrix.yx == 0;
}

void handOut(FT_Face face, FT_UInt glyph, const Kept &kept, FT_Vector delta)
{
    FT_GlyphSlot slot = face->glyph;
    Outline &handed = perThread.handed[slot];
    handed = kept.outline;
    handed.move(delta.x, delta.y);
    slot->glyph_index = glyph;
    slot->format = FT_GLYPH_FORMAT_OUTLINE;
    slot->metrics = kept.metrics;
    slot->advance = kept.advance;
    slot->linearHoriAdvance = kept.linearHoriAdvance;
    slot->linearVertAdvance = kept.linearVertAdvance;
    slot->lsb_delta = kept.lsbDelta;
    slot->rsb_delta = kept.rsbDelta;
    slot->bitmap_left = 0;
    slot->bitmap_top = 0;
    slot->num_subglyphs = 0;
    slot->subglyphs = nullptr;
    slot->control_data = nullptr;
    slot->control_len = 0;
    slot->outline.n_points = static_cast<short>(handed.points.size());
    slot->outline.n_contours = static_cast<short>(handed.contours.size());
    slot->outline.points = handed.points.data();
    slot->outline.tags = handed.tags.data();
    slot->outline.contours = handed.contours.data();
    slot->outline.flags = kept.outlineFlags;
}

Kept keep(FT_GlyphSlot slot, FT_Vector delta)
{
    Kept kept {slot->metrics, slot->advance, slot->linearHoriAdvance, slot->linearVertAdvance, slot->lsb_delta,
               slot->rsb_delta, slot->outline.flags, Outline(slot->outline)};
    kept.outline.move(-delta.x, -delta.y);
    return kept;
}

} // namespace

namespace platform {

void GlyphOutlines::keepFor(const QList<QByteArray> &fonts)
{
    if (keptFonts.load(std::memory_order_acquire))
        return;
    auto *list = new std::vector<Font>;
    for (const QByteArray &font : fonts)
        list->push_back({reinterpret_cast<const unsigned char *>(font.constData()), long(font.size())});
    const std::vector<Font> *none = nullptr;
    if (!keptFonts.compare_exchange_strong(none, list, std::memory_order_acq_rel))
        delete list;
}

void GlyphOutlines::setEnabled(bool on)
{
    enabled.store(on);
}

int GlyphOutlines::answered()
{
    return perThreadGone ? 0 : perThread.answered;
}

} // namespace platform

// The font engines and FreeType itself load glyphs through this call.
extern "C" FT_Error FT_Load_Glyph(FT_Face face, FT_UInt glyph, FT_Int32 flags)
{
    const LoadGlyph load = freetypeLoadGlyph();
    if (!load)
        return FT_Err_Invalid_Argument;
    const bool keeps = enabled.load(std::memory_order_relaxed) && !perThreadGone && (flags & ~keptFlags) == 0;
    const unsigned char *font = keeps ? keptFont(face) : nullptr;
    FT_Vector delta;
    if (!font || !translationOnly(face, delta))
        return load(face, glyph, flags);
    const FT_Size_Metrics &size = face->size->metrics;
    const Key key {face->glyph->library, font, face->face_index, size.x_scale, size.y_scale, size.x_ppem, size.y_ppem, flags, glyph};
    PerThread &here = perThread;
    if (const auto known = here.kept.find(key); known != here.kept.end()) {
        handOut(face, glyph, known->second, delta);
        ++here.answered;
        return FT_Err_Ok;
    }
    const FT_Error error = load(face, glyph, flags);
    if (error == FT_Err_Ok && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (here.kept.size() >= mostKept)
            here.kept.clear();
        here.kept.emplace(key, keep(face->glyph, delta));
    }
    return error;
}

// A library done with takes its outlines with it: another may come at its address with other settings.
extern "C" FT_Error FT_Done_FreeType(FT_Library library)
{
    if (!perThreadGone)
        std::erase_if(perThread.kept, [library](const auto &entry) { return entry.first.library == library; });
    const DoneFreeType done = freetypeDone();
    return done ? done(library) : FT_Err_Invalid_Library_Handle;
}
