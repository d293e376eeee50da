#pragma once

// What the production screens share.

#include <QString>

#include <optional>

// A typed quantity: "," reads as the decimal point; nothing for an empty text or one that cannot be
// read (never taken as 0).
std::optional<double> miktarOku(const QString &text);
