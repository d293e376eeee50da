/*
 * Turns an HTML document into PDF bytes in memory and wraps them as a service reply. The reply
 * function checks the request body and picks the paper, then hands over to the drawing function.
 * An empty optional from there becomes a refusal, so the caller gets an answer in both cases.
 */
#include "servis/pdf.olustur.h"
#include "servis/rows.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace servis {

std::optional<QByteArray> pdfFromHtml(const QString &html, bool landscape, bool a5)
{
    // Fonts and text layout abort the process when there is no GUI application.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(a5 ? QPageSize::A5 : QPageSize::A4));
    writer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    // At 96 dots per inch an A4 portrait page less its 12 mm margins is about 703 by 1032 pixels.
    writer.setResolution(96);
    writer.setCreator(u"vorl_servis"_s);
    QTextDocument document;
    document.setHtml(html);
    // With a page size set, print() keeps this pagination; without one it would add its own
    // margins and page numbers.
    document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
    document.print(&writer);
    buffer.close();
    return bytes;
}

Reply pdfOlusturReply(const Request &request)
{
    const Json body = request.json();
    const Json *html = json::member(body, "html");
    if (!html || !html->is_string())
        return refused(u"html eksik"_s);
    // "format" "A5" makes an A5 page, anything else A4.
    const auto pdf = pdfFromHtml(json::toQString(html->as_string()), truthy(json::member(body, "yatay")),
        json::stringOr(body, "format") == u"A5"_s);
    if (!pdf)
        return refused(u"PDF oluşturulamadı."_s);
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    return Reply::envelope(Json(json::fromQString(QString::fromLatin1(pdf->toBase64()))));
}

} // namespace servis
