/*
 * Builds an ESC/POS byte stream for a ticket by appending commands and converted text to one
 * buffer, with calls chained in print order. Alignment, bold and size are printer states: each
 * stays in force until the opposite call is made. Text goes through donustur, which gives one byte
 * per QChar, so the padding and wrapping helpers can count columns on the QString. Logos are
 * turned into one-bit rasters, which the retail receipt also uses.
 */
#include "library/classes/esc.pos.h"

#include "platform/picture.decode.h"

#include <QImage>
#include <QLoggingCategory>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcCafeYazici, "vorl.yazici")

EscPos::EscPos()
{
    // ESC @ resets the printer, FS . leaves the double-byte character mode and ESC t 13 picks the
    // code table. The reset has to come first, since it would undo the other two.
    bytes.append("\x1B\x40\x1C\x2E\x1B\x74\x0D", 7);
}

EscPos &EscPos::ortala()
{
    bytes.append("\x1B\x61\x01", 3);
    return *this;
}

EscPos &EscPos::sola()
{
    // The explicit length keeps the final zero byte, which an append of a plain C string would
    // drop.
    bytes.append("\x1B\x61\x00", 3);
    return *this;
}

EscPos &EscPos::kalin(bool on)
{
    bytes.append(on ? "\x1B\x45\x01" : "\x1B\x45\x00", 3);
    return *this;
}

EscPos &EscPos::ciftYukseklik(bool on)
{
    bytes.append(on ? "\x1D\x21\x01" : "\x1D\x21\x00", 3);
    return *this;
}

EscPos &EscPos::ciftBoy(bool on)
{
    // 0x11 doubles width as well as height, so a line holds half as many characters; ciftYukseklik
    // sends 0x01 and leaves the width alone.
    bytes.append(on ? "\x1D\x21\x11" : "\x1D\x21\x00", 3);
    return *this;
}

// Writes exactly one byte per UTF-16 unit, so the result is as long as the text and column counts
// made beforehand stay true. Some Turkish letters get their code table byte, others such as ş and
// ğ their plain Latin letter, and an unmapped character above 127 becomes "?".
QByteArray EscPos::donustur(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char b = '?';
        switch (u) {
        case u'Ç':
            b = char(0x80);
            break;
        case u'ü':
            b = char(0x81);
            break;
        case u'ç':
            b = char(0x87);
            break;
        case u'ö':
            b = char(0x94);
            break;
        case u'Ö':
            b = char(0x99);
            break;
        case u'Ü':
            b = char(0x9A);
            break;
        case u'ı':
            b = 'i';
            break;
        case u'İ':
            b = 'I';
            break;
        case u'Ş':
            b = 'S';
            break;
        case u'ş':
            b = 's';
            break;
        case u'Ğ':
            b = 'G';
            break;
        case u'ğ':
            b = 'g';
            break;
        case u'₺':
            b = 'T';
            break;
        default:
            if (u < 128)
                b = char(u);
        }
        out.append(b);
    }
    return out;
}

EscPos &EscPos::satir(const QString &text)
{
    bytes.append(donustur(text));
    bytes.append('\n');
    return *this;
}

EscPos &EscPos::ayrac()
{
    return satir(QString(kSutun, u'-'));
}

QString EscPos::solSagMetni(const QString &sol, const QString &sag)
{
    // Texts of 10 and 8 characters leave kSutun - 18 spaces, which puts sag at the right edge.
    // With no room left, neither text is cut and a single space parts them.
    const qsizetype bosluk = kSutun - sol.size() - sag.size();
    if (bosluk > 0)
        return sol + QString(bosluk, u' ') + sag;
    return sol + u' ' + sag;
}

EscPos &EscPos::solSag(const QString &sol, const QString &sag)
{
    return satir(solSagMetni(sol, sag));
}

EscPos &EscPos::paragraf(const QString &text)
{
    // Wraps greedily at whitespace, so runs of spaces and line breaks in the text collapse. A word
    // longer than kSutun stays whole on its own line, and blank text adds no line at all.
    const QStringList kelimeler = text.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    if (kelimeler.isEmpty())
        return *this;
    QString satirMetni = kelimeler.first();
    for (qsizetype i = 1; i < kelimeler.size(); ++i) {
        const QString &k = kelimeler[i];
        if (satirMetni.size() + 1 + k.size() <= kSutun) {
            satirMetni += u' ' + k;
        } else {
            satir(satirMetni);
            satirMetni = k;
        }
    }
    return satir(satirMetni);
}

platform::PictureBox EscPos::logoKutusu(int genislik)
{
    // The height bound is so large that in practice the width alone decides the scale.
    return { QSize(genislik, QWIDGETSIZE_MAX), platform::PictureFit::inside, platform::PictureGrowth::toBound };
}

std::optional<QByteArray> EscPos::logoRasteri(const QImage &logo)
{
    if (logo.isNull())
        return std::nullopt;
    const QImage img = logo.convertToFormat(QImage::Format_RGBA8888);
    if (img.isNull())
        return std::nullopt;
    const int w = img.width();
    const int h = img.height();
    // Rows are padded to whole bytes: 576 dots take 72 bytes, 577 take 73.
    const int w8 = (w + 7) / 8;
    QByteArray out;
    out.reserve(8 + qsizetype(w8) * h + 1);
    out.append("\x1D\x76\x30\x00", 4);
    // GS v 0 wants the width in bytes and the height in dots, low byte first: 576 by 300 dots is
    // sent as 72, 0, 44, 1.
    out.append(char(w8 & 0xFF)).append(char((w8 >> 8) & 0xFF)).append(char(h & 0xFF)).append(char((h >> 8) & 0xFF));
    QByteArray raster(qsizetype(w8) * h, '\0');
    for (int y = 0; y < h; ++y) {
        const uchar *row = img.constScanLine(y);
        char *bits = raster.data() + qsizetype(y) * w8;
        for (int x = 0; x < w; ++x) {
            const uchar *p = row + x * 4;
            // A dot is printed when the pixel is at least half opaque and its brightness is under
            // 128, so a transparent background stays white. Pure red (about 76) prints, pure green
            // (about 150) does not. The leftmost pixel is the highest bit: x = 10 sets 0x20 in
            // byte 1.
            if (p[3] >= 128 && 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2] < 128.0)
                bits[x / 8] = char(uchar(bits[x / 8]) | (0x80 >> (x % 8)));
        }
    }
    out += raster;
    out.append('\n');
    return out;
}

std::optional<QByteArray> EscPos::logoRasteri(const QByteArray &image, int genislik)
{
    const platform::PictureBox box = logoKutusu(genislik);
    return logoRasteri(platform::decodePicture(image, box.bound, box.fit, box.growth).image);
}

EscPos &EscPos::logo(const QByteArray &image)
{
    // An unreadable logo is only logged; the rest of the ticket still prints.
    if (const std::optional<QByteArray> raster = logoRasteri(image, kLogoGenisligi))
        bytes += *raster;
    else
        qCInfo(lcCafeYazici).noquote() << u"[YAZICI] Logo basılamadı: "_s + u"resim okunamadı"_s;
    return *this;
}

EscPos &EscPos::kes()
{
    // The four line feeds carry the last printed lines past the cutter before the cut command. The
    // length of 8 includes its closing zero byte.
    bytes.append("\n\n\n\n\x1D\x56\x42\x00", 8);
    return *this;
}
