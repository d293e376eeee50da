#pragma once

// The one place for reading members of the store's rows and request bodies, and for the reply
// envelopes the service answers with. Every area of the stand-in uses these.
#include "servis/standin.service.h"

#include <QColor>

#include <initializer_list>
#include <optional>
#include <string_view>

namespace servis {

// ---- Readers ----------------------------------------------------------------------------------

// A whole number, also from a text of digits ("12", " 7 ") or a flag (true 1, false 0); nothing when
// missing or unreadable.
std::optional<qint64> intIn(const Json &object, std::string_view key);
std::optional<qint64> intIn(const JsonObject &row, std::string_view key);
// A number as a real; 0 when missing or no number.
double realIn(const Json &object, std::string_view key);
double realIn(const JsonObject &row, std::string_view key);
// A text member; empty when missing, null or not a text.
QString textIn(const JsonObject &row, std::string_view key);
// "id" of a row; 0 when missing.
qint64 rowId(const JsonObject &row);
// true, a non-zero number or the text "true".
bool truthy(const Json *value);
// Case folded the way a Turkish user expects a search to: "İ", "I", "ı" and "i" meet.
QString fold(QString text);
double round2(double value);
// A text, or null when it is empty.
Json textOrNull(const QString &text);
// A row with every member of `keys` (null when not given) in that order, then the other given ones.
JsonObject withMembers(std::initializer_list<const char *> keys, const JsonObject &given);

// ---- Replies ----------------------------------------------------------------------------------

// A refusal: {"resultCode": 1, "resultMessage": message}, no "resultObject".
Reply refused(const QString &message);
// The refusal of a record that is not there ("Kayıt bulunamadı.").
Reply notFound();
// A delete's answer: {"resultCode", "resultMessage", "resultObject": true (on success only),
// "isSuccess", "message"}.
Reply deleteReply(bool ok, const QString &message);
// A small picture of one colour (menu and stock pictures of the demo).
Reply pngReply(const QColor &colour);

} // namespace servis
