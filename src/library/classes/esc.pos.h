#pragma once

// The restaurant's ESC/POS byte builder: kitchen tickets, bills and the printed end-of-day report.
// Making one appends the printer's initialisation (code table 13, page 857); every call appends and
// returns the builder, so calls chain. Texts go one byte per UTF-16 unit through its own table (the
// retail receipt has another, EscPosFis).

#include <QByteArray>
#include <QString>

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

    // The table: the six code page 857 letters, the other Turkish letters as plain Latin ones,
    // the lira sign as T, ASCII as is, anything else "?".
    static QByteArray donustur(const QString &text);
    static QString solSagMetni(const QString &sol, const QString &sag);
};
