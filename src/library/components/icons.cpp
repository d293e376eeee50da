#include "library/components/icons.h"

#include <QResource>
#include <QFontDatabase>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QMutex>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cctype>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString materialFamily = u"Material Icons"_s;
const QString fontAwesomeFamily = u"FontAwesome"_s;
const QString interFamily = u"Inter"_s;

// Code points by name, looked up in the stylesheet sources shipped with the fonts (stored uncompressed,
// read in place). A line that starts (after blanks) with the prefix, the name and the separator holds,
// after blanks, quotes and a backslash, the code point in hex ("name": e951, or @fa-var-name: "\f26e";).
// Each name is searched for once, at its first use: no table of every name is built at start-up.
class CodePoints {
public:
    CodePoints(const QString &file, QByteArrayView prefix, QByteArrayView separator)
        : m_prefix(prefix.toByteArray()), m_separator(separator.toByteArray())
    {
        const QResource resource(file);
        if (!resource.isValid()) {
            qWarning("icon table %s is missing from the resources", qPrintable(file));
            return;
        }
        m_text = resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
            : resource.uncompressedData();
    }

    std::optional<char32_t> find(const QString &name)
    {
        const QMutexLocker lock(&m_mutex);
        if (const auto known = m_found.constFind(name); known != m_found.cend())
            return *known;
        const std::optional<char32_t> code = search(name);
        m_found.insert(name, code);
        return code;
    }

private:
    std::optional<char32_t> search(const QString &name) const
    {
        const auto nameChar = [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
        };
        if (name.isEmpty() || !std::all_of(name.begin(), name.end(), nameChar))
            return std::nullopt;
        const QByteArray key = m_prefix + name.toLatin1() + m_separator;
        const QByteArrayView text(m_text);
        for (qsizetype at = text.indexOf(key); at >= 0; at = text.indexOf(key, at + 1)) {
            // Only at the start of a line, after blanks.
            qsizetype before = at - 1;
            while (before >= 0 && (text[before] == ' ' || text[before] == '\t'))
                --before;
            if (before >= 0 && text[before] != '\n')
                continue;
            QByteArrayView rest = text.sliced(at + key.size());
            while (!rest.isEmpty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '"' || rest.front() == '\\'))
                rest = rest.sliced(1);
            qsizetype digits = 0;
            while (digits < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[digits])))
                ++digits;
            bool ok = false;
            const uint code = rest.first(digits).toUInt(&ok, 16);
            if (ok && code > 0)
                return char32_t(code);
        }
        return std::nullopt;
    }

    QByteArray m_text;
    QByteArray m_prefix;
    QByteArray m_separator;
    QMutex m_mutex; // icons may be drawn off the interface thread
    QHash<QString, std::optional<char32_t>> m_found;
};

CodePoints &materialTable()
{
    static CodePoints table(u":/fonts/material-icons.codepoints.scss"_s, "\"", "\":");
    return table;
}

CodePoints &fontAwesomeTable()
{
    static CodePoints table(u":/fonts/font-awesome.variables.less"_s, "@fa-var-", ":");
    return table;
}

QString fromCode(char32_t code)
{
    return QString::fromUcs4(&code, 1);
}

void warnUnknown(const char *set, const QString &name)
{
    static QSet<QString> warned;
    if (!warned.contains(name)) {
        warned.insert(name);
        qWarning("unknown %s icon \"%s\"", set, qPrintable(name));
    }
}

// The whole pixel size the fonts are made at.
int sizeInPixels(qreal pixelSize)
{
    return qMax(1, qRound(pixelSize));
}

QFont iconFont(const QString &family, qreal pixelSize)
{
    loadApplicationFonts();
    QFont f(family);
    f.setPixelSize(sizeInPixels(pixelSize));
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const QColor disabledIconColor(0xBD, 0xBD, 0xBD);

// The glyph in its colour on a clear square, as a pixmap of the raster backend holds it.
QImage glyphImage(const IconGlyph &glyph, const QColor &color, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    glyph.paint(p, QRectF(0, 0, size, size), color, size);
    return image;
}

// Pixmaps drawn ahead on a worker: each key names one result of a worker's future.
struct PreparedPixmap {
    QFuture<QImage> images;
    int index = 0;
};

QString preparedKey(const IconGlyph &glyph, const QColor &color, int size)
{
    return QString::number(int(glyph.set())) + glyph.text() + QChar(u'/') + QString::number(color.rgba(), 16)
        + QChar(u'/') + QString::number(size);
}

QHash<QString, PreparedPixmap> &preparedPixmaps()
{
    static QHash<QString, PreparedPixmap> prepared; // used on the interface thread only
    return prepared;
}

std::optional<QImage> preparedImage(const IconGlyph &glyph, const QColor &color, int size)
{
    QHash<QString, PreparedPixmap> &prepared = preparedPixmaps();
    if (prepared.isEmpty() || QThread::currentThread() != qApp->thread())
        return std::nullopt;
    const auto found = prepared.constFind(preparedKey(glyph, color, size));
    if (found == prepared.cend())
        return std::nullopt;
    return found->images.resultAt(found->index);
}

// Draws the glyph in its colour at whatever size and device pixel ratio is asked.
class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(IconGlyph glyph, QColor color, int size)
        : m_glyph(std::move(glyph))
        , m_color(color)
        , m_size(size)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const int side = qMin(rect.width(), rect.height());
        m_glyph.paint(*painter, rect, mode == QIcon::Disabled ? disabledIconColor : m_color, side);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Disabled && size.width() == size.height())
            if (std::optional<QImage> prepared = preparedImage(m_glyph, m_color, size.width()))
                return QPixmap::fromImage(std::move(*prepared));
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::TextAntialiasing);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return { QSize(m_size, m_size) }; }
    QIconEngine *clone() const override { return new GlyphIconEngine(m_glyph, m_color, m_size); }
    bool isNull() override { return m_glyph.isNull(); }
    QString key() const override { return u"vorl_glyph"_s; }

private:
    IconGlyph m_glyph;
    QColor m_color;
    int m_size;
};

// The name without a style suffix the font does not hold, or without the number of a later variant
// ("person_2"), which the font only has in its first form.
QString baseMaterialName(const QString &name)
{
    for (const QString &suffix : { u"_rounded"_s, u"_outlined"_s, u"_sharp"_s }) {
        if (name.endsWith(suffix))
            return name.chopped(suffix.size());
    }
    static const QRegularExpression variant(u"^(.+)_[0-9]$"_s);
    if (const auto m = variant.match(name); m.hasMatch())
        return m.captured(1);
    return {};
}

} // namespace

void loadApplicationFonts()
{
    static bool loaded = false;
    if (loaded || !QGuiApplication::instance())
        return;
    loaded = true;
    // Work on the pool's threads measures and draws text: it ends before the application takes the font
    // database down (its own wait for the pool comes after that).
    qAddPostRoutine([] { QThreadPool::globalInstance()->waitForDone(); });
    const QStringList files = {
        u":/fonts/Inter-Regular.otf"_s,
        u":/fonts/Inter-Medium.otf"_s,
        u":/fonts/Inter-SemiBold.otf"_s,
        u":/fonts/Inter-Bold.otf"_s,
        u":/fonts/Inter-ExtraBold.otf"_s,
        u":/fonts/Inter-Black.otf"_s,
        u":/fonts/MaterialIcons-Regular.ttf"_s,
        u":/fonts/fontawesome-webfont.ttf"_s,
    };
    // The system's fonts are listed first: a family and style registered later replaces theirs. (Listed
    // after ours, the system's copies of the same families won, and text was drawn from their files:
    // the icon font from its WOFF2, unpacked on the first icon.)
    (void)QFontDatabase::families();
    for (const QString &file : files) {
        // Stored uncompressed: registered from the program's image without a copy.
        const QResource resource(file);
        const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
            : resource.uncompressedData();
        if (QFontDatabase::addApplicationFontFromData(data) < 0)
            qWarning("font %s could not be loaded", qPrintable(file));
    }
}

QFont appFont(qreal pixelSize, QFont::Weight weight)
{
    loadApplicationFonts();
    QFont f(interFamily);
    f.setPixelSize(sizeInPixels(pixelSize));
    f.setWeight(weight);
    return f;
}

QFont scaledFont(QFont font, qreal factor)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(sizeInPixels(font.pixelSize() * factor));
    else
        font.setPointSizeF(qMax(1.0, font.pointSizeF() * factor));
    return font;
}

QFont materialFont(qreal pixelSize)
{
    return iconFont(materialFamily, pixelSize);
}
QFont fontAwesomeFont(qreal pixelSize)
{
    return iconFont(fontAwesomeFamily, pixelSize);
}

QString materialGlyph(const QString &name)
{
    CodePoints &table = materialTable();
    auto code = table.find(name);
    if (!code) {
        const QString base = baseMaterialName(name);
        if (!base.isEmpty())
            code = table.find(base);
    }
    if (!code) {
        warnUnknown("Material", name);
        return {};
    }
    return fromCode(*code);
}

QString fontAwesomeGlyph(const QString &name)
{
    CodePoints &table = fontAwesomeTable();
    const QString plain = name.startsWith(u"fa-"_s) ? name.mid(3) : name;
    auto code = table.find(plain);
    if (!code)
        code = table.find(plain + u"-o"_s);
    if (!code) {
        warnUnknown("Font Awesome", name);
        return {};
    }
    return fromCode(*code);
}

QIcon materialIcon(const QString &name, const QColor &color, int size)
{
    return IconGlyph::material(name).icon(color, size);
}

QIcon fontAwesomeIcon(const QString &name, const QColor &color, int size)
{
    return IconGlyph::fontAwesome(name).icon(color, size);
}

IconGlyph::IconGlyph(const QString &materialName)
    : IconGlyph(material(materialName))
{
}

IconGlyph IconGlyph::material(const QString &name)
{
    return name.isEmpty() ? IconGlyph() : IconGlyph(Set::material, materialGlyph(name));
}

IconGlyph IconGlyph::fontAwesome(const QString &name)
{
    return name.isEmpty() ? IconGlyph() : IconGlyph(Set::fontAwesome, fontAwesomeGlyph(name));
}

IconGlyph IconGlyph::fromCodePoint(char32_t codePoint, Set set)
{
    return IconGlyph(set, fromCode(codePoint));
}

QFont IconGlyph::font(qreal pixelSize) const
{
    return m_set == Set::fontAwesome ? fontAwesomeFont(pixelSize) : materialFont(pixelSize);
}

void IconGlyph::paint(QPainter &painter, const QRectF &rect, const QColor &color, qreal pixelSize) const
{
    if (isNull())
        return;
    painter.save();
    painter.setFont(font(pixelSize));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, m_text);
    painter.restore();
}

QIcon IconGlyph::icon(const QColor &color, int size) const
{
    if (isNull())
        return {};
    return QIcon(new GlyphIconEngine(*this, color, size));
}

QPixmap IconGlyph::pixmap(const QColor &color, int size, qreal devicePixelRatio) const
{
    QPixmap pm(QSize(size, size) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p, QRectF(0, 0, size, size), color, size);
    return pm;
}

void prepareIconPixmaps(const QList<IconPixmapRequest> &requests)
{
    loadApplicationFonts();
    QList<IconPixmapRequest> wanted;
    for (const IconPixmapRequest &request : requests)
        if (!request.glyph.isNull() && request.size > 0
            && !preparedPixmaps().contains(preparedKey(request.glyph, request.color, request.size)))
            wanted.append(request);
    if (wanted.isEmpty())
        return;
    const QFuture<QImage> images = QtConcurrent::run([wanted](QPromise<QImage> &promise) {
        for (int i = 0; i < wanted.size(); ++i)
            promise.addResult(glyphImage(wanted[i].glyph, wanted[i].color, wanted[i].size), i);
    });
    for (int i = 0; i < wanted.size(); ++i)
        preparedPixmaps().insert(preparedKey(wanted[i].glyph, wanted[i].color, wanted[i].size), {images, i});
}
