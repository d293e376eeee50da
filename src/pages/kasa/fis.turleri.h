#pragma once

#include "library/components/fis.turu.secim.sheet.h"
#include "library/components/nw.adv.table/nw.adv.table.cell.h"
#include "library/components/page/list.page.h"
#include "library/components/page/theme.h"

#include <QList>
#include <QPair>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

// Kinds of the cash and bank vouchers, the currencies, the kind colour and icon.

// Cash kinds 1, 2, 3, 4, 7, 8 and bank kinds 1, 2, 3, 4, 5, 10, 11, 12, 15, 16, in this order.
const FisTurleri &kasaFisTurleri();
const FisTurleri &bankaFisTurleri();
// 0 TRY .. 4 CHF.
const FisTurleri &dovizTurleri();

// Green for 1, 4, 8, 9, 11, 13; red for 2, 5, 6, 7, 10, 12, 14; blue for any other code.
Theme::Role fisTurRengi(int fisTur);
// The icon of a kind (the same table for cash and bank).
QString fisTurIkonu(int fisTur);
// The name of a code in a table, or nothing.
std::optional<QString> fisTurAdi(const FisTurleri &turler, int fisTur);
// The kind chip's text: the name, or "—" for a code outside the table.
QString fisTurCipMetni(const FisTurleri &turler, int fisTur);

// A grid column of a fixed width.
NwCell sabitGenislik(NwCell cell, double width);

// The account picker: the chosen account's id and title ("Seçili Cari" for one without a title);
// nothing when it is closed or the account has no id.
QCoro::Task<std::optional<std::pair<qint64, QString>>> cariKartiSec();

// The account filter's picker: the chosen account's id and title ("Seçili Cari" for one without a title).
Filter::Pick cariFiltreSecimi();

