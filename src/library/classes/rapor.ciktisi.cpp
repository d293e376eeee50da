/*
 * Two coroutines turn a report into a workbook built here or a PDF made by the service; arguments
 * come by value to outlive each suspension, and `sahip` is checked again after the first await
 * because the screen may be gone by then.
 */
#include "library/classes/rapor.ciktisi.h"

#include "library/classes/json.h"
#include "library/classes/nuv.dialogs.h"
#include "library/components/nw.adv.table/nw.adv.table.back.h"
#include "library/services/api.h"
#include "library/services/paths.genel.h"
#include "platform/file.dialogs.h"
#include "platform/platform.h"
#include "platform/printing.h"

using namespace Qt::StringLiterals;

QCoro::Task<void> raporExcelKaydet(QPointer<QObject> sahip, QList<QStringList> satirlar, QString sayfaAdi, QString dosyaAdi)
{
    QList<XlsxCell> hucreler;
    // Row i, column j becomes a cell reference: i = 1, j = 2 gives "C2".
    for (int i = 0; i < satirlar.size(); ++i)
        for (int j = 0; j < satirlar[i].size(); ++j)
            hucreler.append({ .ref = QChar(u'A' + j) + QString::number(i + 1), .text = satirlar[i][j] });
    const std::optional<QByteArray> kitap = writeXlsx(hucreler, sayfaAdi);
    auto t = platform::fileDialogs().saveFile(dosyaAdi, u"Excel (*.xlsx)"_s);
    const std::optional<QString> yol = co_await std::move(t);
    if (!sahip || !yol)
        co_return;
    // The workbook was built before the dialog, but its failure is told only here, once there is a
    // path to name in the alert.
    if (!kitap || !writeFileWithFolders(*yol, *kitap))
        NuvDialogs::showAlert(u"Hata"_s, u"Dosya kaydedilemedi: "_s + *yol);
}

QCoro::Task<void> raporPdfYazdir(QPointer<QObject> sahip, QString html, QString baslik)
{
    JsonObject body;
    body["html"] = json::fromQString(html);
    auto t = Api::resultObject(Paths::pdfOlusturV2, std::move(body), { .showLoading = true });
    const std::optional<Json> sonuc = co_await std::move(t);
    if (!sahip || !sonuc || !sonuc->is_string())
        co_return;
    const QByteArray pdf = QByteArray::fromBase64(json::toQString(sonuc->as_string()).toLatin1());
    auto yazdir = platform::printing().printPdf(pdf, baslik);
    co_await std::move(yazdir);
}
