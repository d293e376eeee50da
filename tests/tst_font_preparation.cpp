#include "library/components/icons.h"
#include "pages/giris/giris.widget.h"
#include "platform/font.preparation.h"
#include "platform/glyph.outlines.h"
#include "platform/next.function.h"
#include "support/fixture.h"

#include <QFontDatabase>
#include <QPainter>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QThread>

#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct PatternDeleter {
    void operator()(FcPattern *p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;


// fontconfig's reading of the first face of these bytes, and the one the program answers with.
struct Readings {
    Pattern fontconfig;
    Pattern program;
};

Readings read(const QByteArray &font, const char *file)
{
    Readings r;
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        return r;
    FT_Face face;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(font.constData()), font.size(), 0, &face) == 0) {
        const auto *name = reinterpret_cast<const FcChar8 *>(file);
        r.program.reset(FcFreeTypeQueryFace(face, name, 0, nullptr));
        using QueryFace = FcPattern *(*)(const FT_Face, const FcChar8 *, unsigned int, FcBlanks *);
        r.fontconfig.reset(platform::nextFunction<QueryFace>("FcFreeTypeQueryFace")(face, name, 0, nullptr));
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return r;
}

// A font engine's question, as the font database puts it, answered by the program and by fontconfig:
// the substituted request and the match.
struct Answers {
    Pattern substituted[2];
    Pattern match[2];
};

Answers ask(const platform::FontUse &use)
{
    Pattern request(FcPatternCreate());
    FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(use.family.constData()));
    const QByteArray file = ":qmemoryfonts/" + QByteArray::number(use.font);
    FcPatternAddString(request.get(), FC_FILE, reinterpret_cast<const FcChar8 *>(file.constData()));
    FcPatternAddInteger(request.get(), FC_INDEX, 0);
    FcPatternAddDouble(request.get(), FC_PIXEL_SIZE, use.pixelSize);
    using Substitute = FcBool (*)(FcConfig *, FcPattern *, FcMatchKind);
    using Match = FcPattern *(*)(FcConfig *, FcPattern *, FcResult *);
    Answers a;
    for (int i = 0; i < 2; ++i) {
        const Pattern pattern(FcPatternDuplicate(request.get()));
        if (i == 0)
            FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        else
            platform::nextFunction<Substitute>("FcConfigSubstitute")(nullptr, pattern.get(), FcMatchPattern);
        a.substituted[i].reset(FcPatternDuplicate(pattern.get()));
        FcDefaultSubstitute(pattern.get());
        FcResult result;
        a.match[i].reset(i == 0 ? FcFontMatch(nullptr, pattern.get(), &result)
                                : platform::nextFunction<Match>("FcFontMatch")(nullptr, pattern.get(), &result));
    }
    return a;
}

struct FontSetDeleter {
    void operator()(FcFontSet *set) const { FcFontSetDestroy(set); }
};
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

// The font database's list of every font (its properties given here in another order), as the program
// and as fontconfig answer it.
struct Lists {
    FontSet program;
    FontSet fontconfig;
};

Lists list(const QByteArrayList &properties, const Pattern &pattern)
{
    FcObjectSet *objects = FcObjectSetCreate();
    for (auto i = properties.crbegin(); i != properties.crend(); ++i)
        FcObjectSetAdd(objects, i->constData());
    using List = FcFontSet *(*)(FcConfig *, FcPattern *, FcObjectSet *);
    Lists l;
    l.program.reset(FcFontList(nullptr, pattern.get(), objects));
    l.fontconfig.reset(platform::nextFunction<List>("FcFontList")(nullptr, pattern.get(), objects));
    FcObjectSetDestroy(objects);
    return l;
}

const QByteArrayList &listedProperties()
{
    static const QByteArrayList properties = { FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, FC_FILE, FC_INDEX, FC_LANG,
        FC_CHARSET, FC_FOUNDRY, FC_SCALABLE, FC_PIXEL_SIZE, FC_WIDTH, FC_FAMILYLANG, FC_CAPABILITY };
    return properties;
}

bool same(const Lists &l)
{
    if (!l.program || !l.fontconfig || l.program->nfont != l.fontconfig->nfont || l.program->nfont == 0)
        return false;
    for (int i = 0; i < l.program->nfont; ++i) {
        if (!FcPatternEqual(l.program->fonts[i], l.fontconfig->fonts[i]))
            return false;
    }
    return true;
}

// A text's glyphs and their places, laid out on a thread of its own: with font engines of its own, which
// make their HarfBuzz faces anew.
struct Shaped {
    QList<quint32> glyphs;
    QList<QPointF> positions;
};

Shaped shapeOnNewThread(const QFont &font, const QString &text)
{
    Shaped shaped;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine().setLineWidth(100000);
        layout.endLayout();
        for (const QGlyphRun &run : layout.glyphRuns()) {
            shaped.glyphs += run.glyphIndexes();
            shaped.positions += run.positions();
        }
    }));
    thread->start();
    thread->wait();
    return shaped;
}

// What a glyph slot holds after a load.
struct Loaded {
    FT_Error error = 0;
    FT_Glyph_Format format {};
    FT_Glyph_Metrics metrics {};
    FT_Vector advance {};
    FT_Fixed linearHoriAdvance = 0, linearVertAdvance = 0;
    FT_Pos lsb = 0, rsb = 0;
    int flags = 0;
    std::vector<FT_Vector> points;
    QByteArray tags;
    std::vector<short> contours;
    bool operator==(const Loaded &o) const
    {
        const auto samePoint = [](const FT_Vector &a, const FT_Vector &b) { return a.x == b.x && a.y == b.y; };
        return error == o.error && format == o.format && !std::memcmp(&metrics, &o.metrics, sizeof metrics)
            && samePoint(advance, o.advance) && linearHoriAdvance == o.linearHoriAdvance
            && linearVertAdvance == o.linearVertAdvance && lsb == o.lsb && rsb == o.rsb && flags == o.flags
            && std::equal(points.begin(), points.end(), o.points.begin(), o.points.end(), samePoint) && tags == o.tags
            && contours == o.contours;
    }
};

Loaded loaded(FT_Error error, FT_GlyphSlot slot)
{
    Loaded l;
    l.error = error;
    if (error)
        return l;
    l.format = slot->format;
    l.metrics = slot->metrics;
    l.advance = slot->advance;
    l.linearHoriAdvance = slot->linearHoriAdvance;
    l.linearVertAdvance = slot->linearVertAdvance;
    l.lsb = slot->lsb_delta;
    l.rsb = slot->rsb_delta;
    l.flags = slot->outline.flags;
    l.points.assign(slot->outline.points, slot->outline.points + slot->outline.n_points);
    l.tags = QByteArray(slot->outline.tags, slot->outline.n_points);
    l.contours.assign(slot->outline.contours, slot->outline.contours + slot->outline.n_contours);
    return l;
}

// Texts drawn by font engines of a new thread, each at a quarter of a pixel further right, and the loads
// that thread's engines took from kept outlines.
struct Drawn {
    QImage image;
    int answered = 0;
};

Drawn drawOnNewThread(const QFont &font, const QString &text)
{
    Drawn drawn;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        const QFontMetricsF metrics(font);
        drawn.image = QImage(int(metrics.horizontalAdvance(text)) + 8, int(metrics.height() * 4) + 4,
                             QImage::Format_ARGB32_Premultiplied);
        drawn.image.fill(Qt::white);
        QPainter p(&drawn.image);
        p.setFont(font);
        p.setPen(Qt::black);
        for (int i = 0; i < 4; ++i)
            p.drawText(QPointF(2 + i / 4.0, metrics.ascent() + i * metrics.height()), text);
        p.end();
        drawn.answered = platform::GlyphOutlines::answered();
    }));
    thread->start();
    thread->wait();
    return drawn;
}

bool same(const Answers &a)
{
    return a.substituted[0] && a.substituted[1] && FcPatternEqual(a.substituted[0].get(), a.substituted[1].get())
        && a.match[0] && a.match[1] && FcPatternEqual(a.match[0].get(), a.match[1].get());
}

} // namespace

Q_DECLARE_METATYPE(platform::FontUse)

class TestFontPreparation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startUp();
    void facesAsFontconfig_data();
    void facesAsFontconfig();
    void otherBytesReadByFontconfig();
    void usesAsFontconfig_data();
    void usesAsFontconfig();
    void otherQuestionsToFontconfig();
    void fontsChangedAskFontconfig();
    void listAsFontconfig();
    void otherListsToFontconfig_data();
    void otherListsToFontconfig();
    void shapingAsQt_data();
    void shapingAsQt();
    void keptOutlinesAsFreeType_data();
    void keptOutlinesAsFreeType();
    void textDrawnAsWithFreeType_data();
    void textDrawnAsWithFreeType();
};

// As the program starts (first: before any font is registered or used): the font database registers the
// fonts with the descriptions prepared, and the sign-in's first frame at the program's first size asks for
// each font of its list (a size or weight changed in the screen and not in the list would leave an answer
// waiting).
void TestFontPreparation::startUp()
{
    platform::FontPreparation preparation(applicationFontData(), GirisWidget::firstFrameFonts());
    preparation.finish();
    preparation.awaitUses();
    QVERIFY(platform::FontPreparation::listWaiting());
    QCOMPARE(platform::FontPreparation::facesWaiting(), 8);
    QCOMPARE(platform::FontPreparation::usesWaiting(), int(GirisWidget::firstFrameFonts().size()));
    testing::AppFixture f({.windowSize = QSize(1350, 720)});
    auto *w = new GirisWidget;
    f.showPage(w);
    QVERIFY(!f.window().grab().isNull());
    QVERIFY(!platform::FontPreparation::listWaiting());
    QCOMPARE(platform::FontPreparation::facesWaiting(), 0);
    QTRY_COMPARE(platform::FontPreparation::usesWaiting(), 0);
    QVERIFY(platform::FontPreparation::shapingFacesGiven() >= 4); // Inter's regular, semi-bold, bold and black

    const QStringList families = QFontDatabase::families();
    for (const QString &family : {u"Inter"_s, u"Material Icons"_s, u"FontAwesome"_s})
        QVERIFY2(families.contains(family), qPrintable(family));
    QCOMPARE(QRawFont::fromFont(appFont(38, QFont::Black)).styleName(), u"Black"_s);
    QVERIFY(QRawFont::fromFont(materialFont(20)).supportsCharacter(materialGlyph(u"restaurant"_s).toUcs4().value(0)));
}

void TestFontPreparation::facesAsFontconfig_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<QByteArray>("file");
    const int count = int(applicationFontData().size());
    for (int i = 0; i < count; ++i)
        QTest::addRow("font %d", i) << i << u":qmemoryfonts/%1"_s.arg(i).toUtf8();
    QTest::addRow("no file name") << 0 << QByteArray();
}

// The description handed out is fontconfig's own, under the file name asked with; once taken, the
// same face is read by fontconfig again.
void TestFontPreparation::facesAsFontconfig()
{
    QFETCH(int, font);
    QFETCH(QByteArray, file);
    const QByteArray bytes = applicationFontData().at(font);
    platform::FontPreparation preparation({bytes}, {});
    preparation.finish();
    QCOMPARE(platform::FontPreparation::facesWaiting(), 1);
    const char *name = file.isNull() ? nullptr : file.constData();
    for (int round = 0; round < 2; ++round) {
        const Readings r = read(bytes, name);
        QVERIFY(r.fontconfig && r.program);
        QVERIFY(FcPatternEqual(r.fontconfig.get(), r.program.get()));
        QCOMPARE(platform::FontPreparation::facesWaiting(), 0);
    }
}

// The same font at another address was not prepared: fontconfig reads it, and the prepared one waits.
void TestFontPreparation::otherBytesReadByFontconfig()
{
    const QByteArray bytes = applicationFontData().at(0);
    platform::FontPreparation preparation({bytes}, {});
    preparation.finish();
    const QByteArray copy(bytes.constData(), bytes.size());
    const Readings r = read(copy, "copy.otf");
    QVERIFY(r.fontconfig && r.program);
    QVERIFY(FcPatternEqual(r.fontconfig.get(), r.program.get()));
    QCOMPARE(platform::FontPreparation::facesWaiting(), 1);
}

void TestFontPreparation::usesAsFontconfig_data()
{
    QTest::addColumn<platform::FontUse>("use");
    QTest::addRow("Inter 14") << appFontUse(14);
    QTest::addRow("Inter Black 38") << appFontUse(38, QFont::Black);
    QTest::addRow("Inter SemiBold 13") << appFontUse(13, QFont::DemiBold);
    QTest::addRow("Material Icons 20") << materialFontUse(20);
    QTest::addRow("FontAwesome 16") << fontAwesomeFontUse(16);
}

// With the fonts registered (as by the first test), a prepared use answers as fontconfig does, as often
// as asked and on any thread (the slides' type is measured on a worker with the fonts the screen draws).
void TestFontPreparation::usesAsFontconfig()
{
    QFETCH(platform::FontUse, use);
    platform::FontPreparation preparation(applicationFontData(), {use});
    preparation.finish();
    preparation.awaitUses();
    QCOMPARE(platform::FontPreparation::usesWaiting(), 1);
    const int answered = platform::FontPreparation::usesAnswered();
    bool onWorker = false;
    std::unique_ptr<QThread> worker(QThread::create([&] { onWorker = same(ask(use)); }));
    worker->start();
    worker->wait();
    QVERIFY(onWorker);
    QCOMPARE(platform::FontPreparation::usesWaiting(), 0);
    QVERIFY(same(ask(use)));
    QVERIFY(same(ask(use)));
    QCOMPARE(platform::FontPreparation::usesAnswered(), answered + 3);
}

// A question not prepared for goes to fontconfig, and the prepared answers wait.
void TestFontPreparation::otherQuestionsToFontconfig()
{
    platform::FontPreparation preparation(applicationFontData(), {appFontUse(14)});
    preparation.finish();
    preparation.awaitUses();
    QVERIFY(same(ask(appFontUse(15))));
    QVERIFY(same(ask(appFontUse(14, QFont::Bold))));
    QCOMPARE(platform::FontPreparation::usesWaiting(), 1);
}

// Once another font is registered, the match prepared may no longer be fontconfig's: it asks again.
void TestFontPreparation::fontsChangedAskFontconfig()
{
    platform::FontPreparation preparation(applicationFontData(), {appFontUse(14)});
    preparation.finish();
    preparation.awaitUses();
    const QByteArray bytes = applicationFontData().at(0);
    QVERIFY(QFontDatabase::addApplicationFontFromData(QByteArray(bytes.constData(), bytes.size())) >= 0);
    QVERIFY(same(ask(appFontUse(14))));
    QCOMPARE(platform::FontPreparation::usesWaiting(), 1); // the match is still there
}

// The list of every font handed out is fontconfig's own (the fonts registered by the first test among
// them), whatever the order the properties are named in.
void TestFontPreparation::listAsFontconfig()
{
    platform::FontPreparation preparation({}, {});
    preparation.finish();
    QVERIFY(platform::FontPreparation::listWaiting());
    const Pattern none(FcPatternCreate());
    QVERIFY(same(list(listedProperties(), none)));
    QVERIFY(!platform::FontPreparation::listWaiting());
}

void TestFontPreparation::otherListsToFontconfig_data()
{
    QTest::addColumn<QByteArrayList>("properties");
    QTest::addColumn<QByteArray>("family");
    QTest::addColumn<bool>("fontAdded");
    QByteArrayList fewer = listedProperties();
    fewer.removeLast();
    QTest::addRow("other properties") << fewer << QByteArray() << false;
    QTest::addRow("one family") << listedProperties() << QByteArray("Inter") << false;
    QTest::addRow("a font registered since") << listedProperties() << QByteArray() << true;
}

// Another question, or the same once the fonts changed, goes to fontconfig, and the list prepared waits.
void TestFontPreparation::otherListsToFontconfig()
{
    QFETCH(QByteArrayList, properties);
    QFETCH(QByteArray, family);
    QFETCH(bool, fontAdded);
    platform::FontPreparation preparation({}, {});
    preparation.finish();
    if (fontAdded) {
        const QByteArray bytes = applicationFontData().at(1);
        QVERIFY(QFontDatabase::addApplicationFontFromData(QByteArray(bytes.constData(), bytes.size())) >= 0);
    }
    const Pattern pattern(FcPatternCreate());
    if (!family.isEmpty())
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.constData()));
    QVERIFY(same(list(properties, pattern)));
    QVERIFY(platform::FontPreparation::listWaiting());
}

void TestFontPreparation::shapingAsQt_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prepared");
    QTest::addRow("Inter 19") << appFont(19) << u"Ön Muhasebe ve E-Devlet Yönetimi: 1.234,56 ₺ (fi, ffl) AVATAR"_s << true;
    QTest::addRow("Inter Black 38") << appFont(38, QFont::Black) << u"Giriş Yap — Tây"_s << true;
    QTest::addRow("Inter SemiBold 13") << appFont(13, QFont::DemiBold) << u"Şifremi Unuttum?"_s << true;
    QTest::addRow("Material Icons ligature") << materialFont(20) << u"restaurant"_s << true;
    QTest::addRow("FontAwesome") << fontAwesomeFont(16) << QString(QChar(0xf09b)) << true;
    QTest::addRow("a system font") << QFont(u"Roboto"_s, 15) << u"Giriş Yap"_s << false;
}

// A font engine of one of the fonts shapes with the prepared face as with its own: the same glyphs in the
// same places. Another font shapes with its own.
void TestFontPreparation::shapingAsQt()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(bool, prepared);
    Shaped withPrepared;
    {
        platform::FontPreparation preparation(applicationFontData(), {});
        preparation.finish();
        preparation.awaitUses();
        const int given = platform::FontPreparation::shapingFacesGiven();
        withPrepared = shapeOnNewThread(font, text);
        QCOMPARE(platform::FontPreparation::shapingFacesGiven() > given, prepared);
    }
    const Shaped own = shapeOnNewThread(font, text);
    QVERIFY(!own.glyphs.isEmpty());
    QCOMPARE(withPrepared.glyphs, own.glyphs);
    QCOMPARE(withPrepared.positions, own.positions);
}

void TestFontPreparation::keptOutlinesAsFreeType_data()
{
    QTest::addColumn<int>("font");
    // The fonts in the order they are registered.
    QTest::addRow("Inter") << 0;
    QTest::addRow("Inter Black") << 5;
    QTest::addRow("Material Icons") << 6;
}

// Loaded again at a fraction of a pixel, a glyph of one of the program's fonts is its kept outline moved
// by the fraction: the same points, tags, contours, metrics and advance FreeType gives, whatever size and
// hinting the face was last loaded with.
void TestFontPreparation::keptOutlinesAsFreeType()
{
    QFETCH(int, font);
    (void)appFont(13); // the fonts registered and kept
    const QByteArray bytes = applicationFontData().value(font);
    QVERIFY(!bytes.isEmpty());
    using LoadGlyph = FT_Error (*)(FT_Face, FT_UInt, FT_Int32);
    const auto freetype = platform::nextFunction<LoadGlyph>("FT_Load_Glyph");
    QVERIFY(freetype);
    FT_Library library;
    QCOMPARE(FT_Init_FreeType(&library), 0);
    const auto done = qScopeGuard([library] { FT_Done_FreeType(library); });
    // As the font engines' library: stem darkening of CFF fonts on.
    FT_Bool noDarkening = false;
    FT_Property_Set(library, "cff", "no-stem-darkening", &noDarkening);
    FT_Face face;
    QCOMPARE(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(bytes.constData()), bytes.size(), 0, &face), 0);
    const int light = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;
    const int unhinted = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;
    const int full = FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;
    const int before = platform::GlyphOutlines::answered();
    int compared = 0;
    for (FT_UInt glyph = 0; glyph < FT_UInt(face->num_glyphs); glyph += 23) {
        for (const int pixels : {13, 19, 38}) {
            QCOMPARE(FT_Set_Char_Size(face, pixels * 64, pixels * 64, 0, 0), 0);
            for (const int flags : {light, unhinted, full}) {
                for (FT_Vector delta : {FT_Vector {0, 0}, FT_Vector {16, 0}, FT_Vector {32, 0}, FT_Vector {48, 0},
                                        FT_Vector {5, 0}, FT_Vector {16, -8}, FT_Vector {0, 0}}) {
                    FT_Set_Transform(face, nullptr, &delta);
                    const Loaded kept = loaded(FT_Load_Glyph(face, glyph, flags), face->glyph);
                    const Loaded own = loaded(freetype(face, glyph, flags), face->glyph);
                    QVERIFY2(kept == own, qPrintable(u"glyph %1 at %2 px, flags %3, moved %4,%5/64"_s.arg(glyph).arg(pixels)
                                                         .arg(flags, 0, 16).arg(delta.x).arg(delta.y)));
                    ++compared;
                }
            }
        }
    }
    QVERIFY(compared > 1000);
    QVERIFY(platform::GlyphOutlines::answered() - before > compared / 2);
    // Another transformation than a translation goes to FreeType.
    FT_Matrix slanted {0x10000, 0x4000, 0, 0x10000};
    FT_Set_Transform(face, &slanted, nullptr);
    const int answered = platform::GlyphOutlines::answered();
    QCOMPARE(loaded(FT_Load_Glyph(face, 3, light), face->glyph), loaded(freetype(face, 3, light), face->glyph));
    QCOMPARE(platform::GlyphOutlines::answered(), answered);
    FT_Done_Face(face);
}

void TestFontPreparation::textDrawnAsWithFreeType_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    // (Earlier tests register copies of Inter Regular and Medium: copies are not kept.)
    QTest::addRow("Inter Bold 19") << appFont(19, QFont::Bold) << u"Cari hesaplarınızı, stok durumunuzu; 1.234,56 ₺"_s << true;
    QTest::addRow("Inter Black 38") << appFont(38, QFont::Black) << u"Ön Muhasebe ve E-Devlet"_s << true;
    QTest::addRow("Inter SemiBold 13") << appFont(13, QFont::DemiBold) << u"Şifremi unuttum Giriş yap"_s << true;
    QTest::addRow("Material Icons") << materialFont(24) << u"restaurant groups"_s << true;
    QTest::addRow("a system font") << QFont(u"Roboto"_s, 15) << u"Giriş Yap Giriş Yap"_s << false;
}

// Text drawn at fractions of a pixel with kept outlines is drawn pixel for pixel as with FreeType's own
// loads; the outlines of another font than the program's are not kept.
void TestFontPreparation::textDrawnAsWithFreeType()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(bool, kept);
    const auto restore = qScopeGuard([] { platform::GlyphOutlines::setEnabled(true); });
    platform::GlyphOutlines::setEnabled(false);
    const Drawn own = drawOnNewThread(font, text);
    platform::GlyphOutlines::setEnabled(true);
    const Drawn withKept = drawOnNewThread(font, text);
    QCOMPARE(own.answered, 0);
    QCOMPARE(withKept.answered > 0, kept);
    QVERIFY(!own.image.isNull());
    QVERIFY(own.image != QImage(own.image.size(), own.image.format())); // something drawn
    QVERIFY(withKept.image == own.image);
}

QTEST_MAIN(TestFontPreparation)
#include "tst_font_preparation.moc"
