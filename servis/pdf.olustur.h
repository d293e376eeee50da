#pragma once

#include "servis/standin.service.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace servis {

// A real PDF of the HTML document (QTextDocument into QPdfWriter; A4, portrait or landscape).
// Drawing text needs a QGuiApplication (the stand-in's executable runs one on the offscreen
// platform); without one there is no PDF rather than an abort.
std::optional<QByteArray> pdfFromHtml(const QString &html, bool landscape = false, bool a5 = false);

// {"html": document, "yatay": landscape} -> the envelope with the PDF as Base64 text in
// "resultObject"; resultCode 1 when "html" is missing or no PDF can be made.
Reply pdfOlusturReply(const Request &request);

} // namespace servis
