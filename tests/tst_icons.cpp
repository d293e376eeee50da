/*
 * Checks that icons named in the program can be drawn from its fonts, that pixmaps prepared ahead
 * match those an icon paints itself, and that font scaling keeps the unit of the font. Icon names
 * come from two places: the navigation tree, walked at run time, and a regular-expression scan of
 * the text under VORL_SOURCE_DIR, which must therefore be readable where the test runs. Both
 * routes end in the same check of a resolved glyph against its font.
 */
#include "library/components/icons.h"
#include "library/widgets/nav.icon.h"
#include "library/widgets/nav.items.h"

#include <QDirIterator>
#include <QFile>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The glyph is named by its set and drawn by the bundled font (not the empty box of a missing glyph).
bool drawable(const IconGlyph &glyph)
{
    if (glyph.isNull())
        return false;
    // The raw font is the one really picked for the request, so support is asked of that font and
    // not of a possible substitute for it.
    const QRawFont raw = QRawFont::fromFont(glyph.font(24));
    // toUcs4 joins a surrogate pair into one code point, and value(0) gives 0 for an empty text
    // where an index would be out of range.
    return raw.isValid() && raw.supportsCharacter(glyph.text().toUcs4().value(0));
}

// Icon names written in the sources, by set: Material calls and field icons, Font Awesome calls.
QSet<QString> namesInSources(const QRegularExpression &pattern)
{
    // A set, so a name used in many places is checked once.
    QSet<QString> names;
    QDirIterator it(QStringLiteral(VORL_SOURCE_DIR), {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = pattern.globalMatch(text); m.hasNext();)
            names.insert(m.next().captured(1));
    }
    return names;
}

} // namespace

class TestIcons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuTree();
    void screens();
    void preparedPixmapsAsDrawn_data();
    void preparedPixmapsAsDrawn();
    void scaledFont_data();
    void scaledFont();
};

void TestIcons::menuTree()
{
    int count = 0;
    // A failed QVERIFY2 returns from the lambda only, so the walk goes on and the other broken
    // entries are reported too.
    const auto check = [&](const QString &label, const NavIcon &icon) {
        ++count;
        QVERIFY2(drawable(navicon::glyph(icon)), qPrintable(label + u": "_s + icon.name));
    };
    for (const NavItem &group : navItems()) {
        check(group.label, group.icon);
        for (const SubNavItem &entry : group.subs) {
            check(entry.label, entry.icon);
            for (const LeafNavItem &leaf : entry.children.value_or(QList<LeafNavItem>()))
                check(leaf.label, leaf.icon);
        }
    }
    // Without a lower bound, an empty tree would pass with nothing checked.
    QVERIFY(count > 80);
}

void TestIcons::screens()
{
    // Group 1 is the name alone: materialIcon(u"delete"_s, ...) gives delete. The literal must be
    // the first argument, so names picked at run time are not found. IconGlyph::fontAwesome( does
    // not match, as only ::material may stand before the parenthesis.
    const QSet<QString> material = namesInSources(QRegularExpression(
        uR"re((?:materialIcon|materialGlyph|IconGlyph(?:::material)?|navicon::material|\bic)\(\s*u"([a-z0-9_]+))re"_s));
    const QSet<QString> fields = namesInSources(QRegularExpression(uR"re(\bicon\s*=\s*u"([a-z0-9_]+))re"_s));
    const QSet<QString> fontAwesome = namesInSources(
        QRegularExpression(uR"re((?:fontAwesomeIcon|fontAwesomeGlyph|IconGlyph::fontAwesome)\(\s*u"([a-z0-9-]+))re"_s));
    // Guards the loops below: a wrong directory or a pattern that no longer fits the calls would
    // leave them nothing to check.
    QVERIFY(material.size() > 60);
    QVERIFY(!fontAwesome.isEmpty());
    for (const QString &name : material + fields)
        QVERIFY2(drawable(IconGlyph::material(name)), qPrintable(name));
    for (const QString &name : fontAwesome)
        QVERIFY2(drawable(IconGlyph::fontAwesome(name)), qPrintable(name));
}

void TestIcons::preparedPixmapsAsDrawn_data()
{
    QTest::addColumn<bool>("fontAwesome");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("size");
    QTest::newRow("material") << false << u"verified_user"_s << QColor(0x2E, 0x7D, 0x32) << 16;
    // With an alpha of 190, blending has to agree as well, which an opaque colour would not show.
    QTest::newRow("translucent") << false << u"groups"_s << QColor(255, 255, 255, 190) << 28;
    QTest::newRow("font awesome") << true << u"whatsapp"_s << QColor(0x25, 0xD3, 0x66) << 16;
}

// A pixmap drawn ahead on a worker is the one the icon draws itself; a disabled one is still greyed.
void TestIcons::preparedPixmapsAsDrawn()
{
    QFETCH(bool, fontAwesome);
    QFETCH(QString, name);
    QFETCH(QColor, color);
    QFETCH(int, size);
    const IconGlyph glyph = fontAwesome ? IconGlyph::fontAwesome(name) : IconGlyph::material(name);
    const QIcon icon = glyph.icon(color, size);
    const QSize square(size, size);
    // Both reference images are taken before prepareIconPixmaps runs; taken later, they could be
    // the prepared pixmaps compared with themselves.
    const QImage drawn = icon.pixmap(square).toImage();
    const QImage disabled = icon.pixmap(square, QIcon::Disabled).toImage();
    QVERIFY(drawn != disabled);
    prepareIconPixmaps({{glyph, color, size}});
    QCOMPARE(icon.pixmap(square).toImage(), drawn);
    QCOMPARE(icon.pixmap(square, QIcon::Disabled).toImage(), disabled);
    // Another size is drawn as asked.
    QCOMPARE(icon.pixmap(square * 2).size(), square * 2);
}

// A font scaled in the unit it is sized in (the program's fonts are in pixels), never below 1.
void TestIcons::scaledFont_data()
{
    QTest::addColumn<bool>("pixels");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<qreal>("expected");
    // 14 × 1.6 is 22.4, and a pixel size is a whole number, so 22 is expected. In the last two
    // rows 3 × 0.1 is 0.3, which is raised to 1.
    QTest::newRow("pixels") << true << 14.0 << 1.6 << 22.0;
    QTest::newRow("points") << false << 10.0 << 1.4 << 14.0;
    QTest::newRow("pixels below one") << true << 3.0 << 0.1 << 1.0;
    QTest::newRow("points below one") << false << 3.0 << 0.1 << 1.0;
}

void TestIcons::scaledFont()
{
    QFETCH(bool, pixels);
    QFETCH(qreal, size);
    QFETCH(qreal, factor);
    QFETCH(qreal, expected);
    // QFont only warns about a size of zero or less; this turns such a warning into a failure.
    QTest::failOnWarning(QRegularExpression(u"^QFont::"_s));
    QFont font;
    if (pixels)
        font.setPixelSize(int(size));
    else
        font.setPointSizeF(size);
    // The leading :: is needed, as the test slot of the same name hides the free function.
    const QFont scaled = ::scaledFont(font, factor);
    QCOMPARE(pixels ? qreal(scaled.pixelSize()) : scaled.pointSizeF(), expected);
    // pixelSize() is -1 for a font sized in points, so this shows that scaling did not change the
    // unit.
    QCOMPARE(scaled.pixelSize() > 0, pixels);
}

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
