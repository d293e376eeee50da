#pragma once

// Glyph outlines kept for the fonts the program registers from memory.
//
// The font engines draw text at fractions of a pixel: for each fraction a glyph is drawn at, FreeType
// loads it again, hinting it, then moving it by the fraction (set as the face's translation). With no
// other transformation, the hinted glyph is the same at every fraction; only its points move. Here the
// first load of a glyph at a size is kept per thread, unmoved, and a later load of it at that size
// hands out its points moved by the asked translation, with the same metrics and advance.

#include <QByteArray>
#include <QList>

namespace platform {

class GlyphOutlines {
public:
    // The fonts, as registered (their bytes stay where they are for the program's life). Called once;
    // later calls change nothing.
    static void keepFor(const QList<QByteArray> &fonts);
    // Off, every load goes to FreeType (for tests).
    static void setEnabled(bool on);
    // Loads on this thread answered from kept outlines.
    static int answered();
};

} // namespace platform
