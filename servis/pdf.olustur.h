#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace servis {

// A real PDF of the HTML document (QTextDocument into QPdfWriter; A4, portrait or landscape).
std::optional<QByteArray> pdfFromHtml(const QString &html, bool landscape = false);

} // namespace servis
