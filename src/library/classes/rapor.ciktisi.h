#pragma once

// A report screen's outputs: its rows as an Excel workbook, its HTML printed as a PDF. Both stop
// quietly once `sahip`, the screen that asked, is gone.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

// The rows, cell by cell from A1, saved as an .xlsx where the user chooses; an alert when it fails.
QCoro::Task<void> raporExcelKaydet(QPointer<QObject> sahip, QList<QStringList> satirlar, QString sayfaAdi, QString dosyaAdi);

// The HTML made a PDF by the service and sent to the printer under the given title.
QCoro::Task<void> raporPdfYazdir(QPointer<QObject> sahip, QString html, QString baslik);
