#pragma once

// What the production screens share.

#include <QString>

#include <optional>

// A typed quantity, read as the screens write numbers (model::typedReal); nothing for an empty text
// or one that cannot be read (never taken as 0).
std::optional<double> miktarOku(const QString &text);
