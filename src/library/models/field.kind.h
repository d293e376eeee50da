#pragma once

// The one vocabulary of a record key's kind. Each kind has one row of rules: how a value is read
// from a service row, how the text of an input becomes the value a body carries (the whole-versus-
// real rule: integer kinds write integers, decimal and money kinds always write reals, so 100
// becomes 100.0), and how a spreadsheet cell is imported. The page kit adds the grid cell and the
// editor of each kind (library/components/page/field.spec.h).

#include "library/classes/json.h"

#include <QString>

#include <optional>

enum class FieldKind {
    text,
    integer,
    decimal,
    money,
    date, // ISO 8601 text, shown as dd.MM.yyyy
    dateTime, // ISO 8601 text, shown as dd.MM.yyyy HH:mm
    flag, // true/false (or 1/0 where the record keeps numbers)
    choice, // one of listed values
    code, // a text picked from a code list (or typed)
    picture, // Base64 text of the image bytes
};

namespace model {

// Integer kinds: integer and choice. Real kinds: decimal and money.
bool isWhole(FieldKind kind);
bool isReal(FieldKind kind);
bool isNumeric(FieldKind kind);

// A loaded value as the text of its input: a text as it is, numbers as written, nothing for null.
QString inputText(const Json *value);

// A number as a person types it: the inverse of every form the screens write. "." groups thousands
// and "," is the decimal mark ("1.500" is 1500, "1.234,50" is 1234.5, "1.000.000"); a point that
// cannot group thousands (not three digits after it, or a whole part of more than three digits or
// with a leading zero: "1.5", "0.125", "12.75", "1.2345", "1234.5") is the decimal point, as a
// keypad types it. A leading "-" and blanks around are allowed. Nothing for anything else: an empty
// text, an exponent, a "+", a currency sign, letters, a mark with no digit on one side ("12,",
// ",5"), or more than 15 digits (leading zeros and the fraction's trailing zeros not counted),
// which is more than a double holds exactly. A number is never read as 0 or as another number.
std::optional<double> typedReal(QStringView text);
// Whether typing more could still make text a number typedReal reads ("", "-", "12,", "1.234.5").
bool typedRealPrefix(QStringView text);

// The value of typed text under the kind's rule: an empty text gives emptyValue; an integer kind
// takes digits with an optional sign; a real kind reads the text with typedReal and writes a real;
// text kinds give the text. Nothing when a number cannot be read (the input must be refused, never
// taken as 0).
std::optional<Json> valueOfText(FieldKind kind, const QString &text, const Json &emptyValue = nullptr);

// A spreadsheet cell under the kind's import rule: a missing cell, an empty one and "NULL" give null;
// an integer kind takes digits with an optional sign only (10.0 and 1.5 give null); a real kind takes
// digits, ".", ",", sign and exponent (no "inf", "nan" or hex); text kinds take the text.
Json importValue(FieldKind kind, const std::optional<QString> &cell);

} // namespace model
