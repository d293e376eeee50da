#pragma once

// The application's typeface (Inter) and its icon fonts (Material Icons, Font Awesome 4), compiled
// into the resources. Icons are named as in their sets: Material by ligature name ("point_of_sale",
// "delete"; a trailing "_rounded", "_outlined" or "_sharp" falls back to the one style the font
// holds), Font Awesome by its name with or without "fa-" ("trash", "file-excel-o"; "file-excel"
// falls back to "file-excel-o").

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRectF>
#include <QList>
#include <QString>

class QPainter;

// Registers the fonts of the resources with the font database; once per process, safe to call
// again. Every helper below calls it itself.
void loadApplicationFonts();

// Inter at a pixel size and weight.
QFont appFont(qreal pixelSize, QFont::Weight weight = QFont::Normal);
// The font at factor times its size, in the unit it is sized in (pixels or points), never below 1.
QFont scaledFont(QFont font, qreal factor);

QFont materialFont(qreal pixelSize);
QFont fontAwesomeFont(qreal pixelSize);

// The glyph's character; empty for a name the set does not hold.
QString materialGlyph(const QString &name);
QString fontAwesomeGlyph(const QString &name);

// The glyph drawn in one colour at any size (sharp at every device pixel ratio; greyed when
// disabled); a null icon for an unknown name.
QIcon materialIcon(const QString &name, const QColor &color = QColor(0x15, 0x65, 0xC0), int size = 24);
QIcon fontAwesomeIcon(const QString &name, const QColor &color = QColor(0x15, 0x65, 0xC0), int size = 24);

// One glyph of either icon font, as a value: widgets that colour their icon by state keep this.
// A QString converts to the Material icon of that name.
class IconGlyph {
public:
    enum class Set { material, fontAwesome };

    IconGlyph() = default;
    IconGlyph(const QString &materialName); // NOLINT(google-explicit-constructor): the common case
    static IconGlyph material(const QString &name);
    static IconGlyph fontAwesome(const QString &name);
    static IconGlyph fromCodePoint(char32_t codePoint, Set set = Set::material);

    bool isNull() const { return m_text.isEmpty(); }
    Set set() const { return m_set; }
    QString text() const { return m_text; }
    QFont font(qreal pixelSize) const;

    // Paints the glyph centred in the rectangle.
    void paint(QPainter &painter, const QRectF &rect, const QColor &color, qreal pixelSize) const;
    QIcon icon(const QColor &color, int size = 24) const;
    QPixmap pixmap(const QColor &color, int size, qreal devicePixelRatio = 1.0) const;

    bool operator==(const IconGlyph &other) const = default;

private:
    IconGlyph(Set set, QString text)
        : m_set(set)
        , m_text(std::move(text))
    {
    }
    Set m_set = Set::material;
    QString m_text;
};

// An icon's pixmap asked for ahead of its first use.
struct IconPixmapRequest {
    IconGlyph glyph;
    QColor color;
    int size = 24;
};

// Draws the pixmaps in order on a worker thread. An icon of the same glyph, colour and size later asked
// for its pixmap (enabled, at a device pixel ratio of 1) takes it from there, the same pixels, waiting
// only for its own; the interface thread makes no font for it.
void prepareIconPixmaps(const QList<IconPixmapRequest> &requests);
