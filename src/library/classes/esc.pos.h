#pragma once

// The restaurant's ESC/POS byte builder: kitchen tickets, bills and the printed end-of-day report.
// Making one appends the printer's initialisation (code table 13, page 857); every call appends and
// returns the builder, so calls chain. Texts go one byte per UTF-16 unit through its own table (the
// retail receipt has another, EscPosFis).

#include "platform/picture.decode.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

class EscPos {
public:
    static constexpr int kSutun = 48;
    static constexpr int kLogoGenisligi = 384;

    EscPos();

    QByteArray bytes;

    EscPos &ortala();
    EscPos &sola();
    EscPos &kalin(bool on);
    EscPos &ciftYukseklik(bool on);
    EscPos &ciftBoy(bool on);
    EscPos &satir(const QString &text);
    EscPos &ayrac();
    EscPos &solSag(const QString &sol, const QString &sag);
    EscPos &paragraf(const QString &text);
    // The image scaled to 384 pixels wide as a raster bit image; nothing when it cannot be read.
    EscPos &logo(const QByteArray &image);
    EscPos &kes();

    // The box a logo printed `genislik` dots wide is decoded into: that width, the height in
    // proportion, a narrower logo enlarged.
    static platform::PictureBox logoKutusu(int genislik);
    // The raster bit image of a logo decoded into its box: 1D 76 30 00, the bytes a row and the rows
    // (low byte first), the rows from the top (a dark pixel is a set bit, leftmost first), then 0A;
    // nothing without pixels. The retail receipt and the restaurant's tickets print the same.
    static std::optional<QByteArray> logoRasteri(const QImage &logo);
    // Both for these image bytes, decoded on the calling thread.
    static std::optional<QByteArray> logoRasteri(const QByteArray &image, int genislik);

    // The table: the six code page 857 letters, the other Turkish letters as plain Latin ones,
    // the lira sign as T, ASCII as is, anything else "?".
    static QByteArray donustur(const QString &text);
    static QString solSagMetni(const QString &sol, const QString &sag);
};
