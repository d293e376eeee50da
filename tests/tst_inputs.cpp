#include "library/components/icons.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Pixels the icon paints at a size.
int paintedPixels(const QIcon &icon, int size)
{
    const QImage image = icon.pixmap(size, size).toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

} // namespace

class TestInputs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fontsComeFromTheResources();
    void iconsByName_data();
    void iconsByName();
};

void TestInputs::fontsComeFromTheResources()
{
    for (const QString &file : {u":/fonts/Inter-Regular.otf"_qs, u":/fonts/MaterialIcons-Regular.ttf"_qs,
                                u":/fonts/fontawesome-webfont.ttf"_qs, u":/fonts/material-icons.codepoints.scss"_qs})
        QVERIFY2(QFile::exists(file), qPrintable(file));
    loadApplicationFonts();
    const QStringList families = QFontDatabase::families();
    for (const QString &family : {u"Inter"_qs, u"Material Icons"_qs, u"FontAwesome"_qs})
        QVERIFY2(families.contains(family), qPrintable(family));
    QCOMPARE(QFontInfo(appFont(14)).family(), u"Inter"_qs);
}

void TestInputs::iconsByName_data()
{
    QTest::addColumn<bool>("fontAwesome");
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("codePoint"); // 0: unknown
    QTest::newRow("point_of_sale") << false << u"point_of_sale"_qs << 0xF17Eu;
    QTest::newRow("delete") << false << u"delete"_qs << 0xE872u;
    QTest::newRow("rounded falls back") << false << u"delete_rounded"_qs << 0xE872u;
    QTest::newRow("delete_outline is its own") << false << u"delete_outline"_qs << 0xE92Eu;
    QTest::newRow("unknown material") << false << u"no_such_icon"_qs << 0u;
    QTest::newRow("fa trash") << true << u"trash"_qs << 0xF1F8u;
    QTest::newRow("fa- prefix") << true << u"fa-trash"_qs << 0xF1F8u;
    QTest::newRow("file-excel regular") << true << u"file-excel"_qs << 61891u;
    QTest::newRow("unknown fa") << true << u"no-such-icon"_qs << 0u;
}

void TestInputs::iconsByName()
{
    QFETCH(bool, fontAwesome);
    QFETCH(QString, name);
    QFETCH(uint, codePoint);
    const QString glyph = fontAwesome ? fontAwesomeGlyph(name) : materialGlyph(name);
    const QIcon icon = fontAwesome ? fontAwesomeIcon(name, Qt::black, 24) : materialIcon(name, Qt::black, 24);
    if (codePoint == 0) {
        QVERIFY(glyph.isEmpty());
        QVERIFY(icon.isNull());
        return;
    }
    QCOMPARE(glyph.toUcs4().value(0), codePoint);
    QVERIFY(!icon.isNull());
    // The glyph is drawn, not a missing-glyph box: a filled shape of some size.
    QVERIFY(paintedPixels(icon, 24) > 40);
}

QTEST_MAIN(TestInputs)
#include "tst_inputs.moc"
