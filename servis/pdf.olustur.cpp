#include "servis/pdf.olustur.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace servis {

QByteArray pdfFromHtml(const QString &html)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    writer.setResolution(96);
    writer.setCreator(u"vorl_servis"_s);
    QTextDocument document;
    document.setHtml(html);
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
        return Reply::envelope(nullptr, 1, u"html eksik"_s);
    const QByteArray pdf = pdfFromHtml(json::toQString(html->get_string()));
    return Reply::envelope(Json(json::fromQString(QString::fromLatin1(pdf.toBase64()))));
}

} // namespace servis
