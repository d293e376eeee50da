#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace servis {

// A real PDF of the HTML document (QTextDocument into QPdfWriter; A4, portrait or landscape).
// Drawing text needs a QGuiApplication (the stand-in's executable runs one on the offscreen
// platform); without one there is no PDF rather than an abort.
std::optional<QByteArray> pdfFromHtml(const QString &html, bool landscape = false);

} // namespace servis
