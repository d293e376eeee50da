#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

// Codes and titles of document kinds, in the order a sheet lists them.
using FisTurleri = QList<QPair<int, QString>>;

// The kind sheet: the title and one row per kind; the tapped code, or nothing when dismissed. A
// row's badge shows the code, or, for the cheque kinds (`yonlu`), an arrow in the kind's colour.
class FisTuruSecimSheet {
public:
    static QCoro::Task<std::optional<int>> sec(FisTurleri turler, QString baslik = QStringLiteral("Fiş Türü Seç"),
        bool yonlu = false);
};
