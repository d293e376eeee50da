#pragma once

#include "servis/standin.service.h"

#include <QByteArray>
#include <QString>

namespace servis {

// A real PDF of the HTML document (rendered by QTextDocument into QPdfWriter; A4).
QByteArray pdfFromHtml(const QString &html);

// "/Belge/PdfOlustur": {"html": document} -> the envelope with the PDF as Base64 text in
// "resultObject"; an answer of resultCode 1 and no "resultObject" when "html" is missing.
Reply pdfOlusturReply(const Request &request);

} // namespace servis
