#include "library/components/icons.h"
#include "platform/font.preparation.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QTest>

#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>

#include <dlfcn.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using QueryFace = FcPattern *(*)(const FT_Face, const FcChar8 *, unsigned int, FcBlanks *);

struct Pattern {
    void operator()(FcPattern *p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, Pattern>;

// fontconfig's reading of the first face of these bytes, and the one the program answers with.
struct Readings {
    PatternPtr fontconfig;
    PatternPtr program;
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
        const auto fontconfig = reinterpret_cast<QueryFace>(dlsym(RTLD_NEXT, "FcFreeTypeQueryFace"));
        r.fontconfig.reset(fontconfig(face, name, 0, nullptr));
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return r;
}

} // namespace

class TestFontPreparation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registrationTakesPrepared();
    void sameAsFontconfig_data();
    void sameAsFontconfig();
    void otherBytesReadByFontconfig();
};

// As the program starts: the font database registers the fonts with the descriptions prepared.
void TestFontPreparation::registrationTakesPrepared()
{
    platform::FontFacePreparation preparation(applicationFontData());
    preparation.finish();
    QCOMPARE(platform::FontFacePreparation::waiting(), 8);
    loadApplicationFonts();
    QCOMPARE(platform::FontFacePreparation::waiting(), 0);
    const QStringList families = QFontDatabase::families();
    for (const QString &family : {u"Inter"_s, u"Material Icons"_s, u"FontAwesome"_s})
        QVERIFY2(families.contains(family), qPrintable(family));
    QCOMPARE(QRawFont::fromFont(appFont(19, QFont::Black)).styleName(), u"Black"_s);
    QVERIFY(QRawFont::fromFont(materialFont(20)).supportsCharacter(materialGlyph(u"restaurant"_s).toUcs4().value(0)));
}

void TestFontPreparation::sameAsFontconfig_data()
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
void TestFontPreparation::sameAsFontconfig()
{
    QFETCH(int, font);
    QFETCH(QByteArray, file);
    const QByteArray bytes = applicationFontData().at(font);
    platform::FontFacePreparation preparation({bytes});
    preparation.finish();
    QCOMPARE(platform::FontFacePreparation::waiting(), 1);
    const char *name = file.isNull() ? nullptr : file.constData();
    for (int round = 0; round < 2; ++round) {
        const Readings r = read(bytes, name);
        QVERIFY(r.fontconfig && r.program);
        QVERIFY(FcPatternEqual(r.fontconfig.get(), r.program.get()));
        QCOMPARE(platform::FontFacePreparation::waiting(), 0);
    }
}

// The same font at another address was not prepared: fontconfig reads it, and the prepared one waits.
void TestFontPreparation::otherBytesReadByFontconfig()
{
    const QByteArray bytes = applicationFontData().at(0);
    platform::FontFacePreparation preparation({bytes});
    preparation.finish();
    const QByteArray copy(bytes.constData(), bytes.size());
    const Readings r = read(copy, "copy.otf");
    QVERIFY(r.fontconfig && r.program);
    QVERIFY(FcPatternEqual(r.fontconfig.get(), r.program.get()));
    QCOMPARE(platform::FontFacePreparation::waiting(), 1);
}

QTEST_MAIN(TestFontPreparation)
#include "tst_font_preparation.moc"
