#pragma once

// The profitability reports: sales lines with their cost and profit, and the months.

#include "library/components/page/list.page.h"

class StokKarlilikRaporu : public ListPage {
    Q_OBJECT
public:
    StokKarlilikRaporu();
};

class AylaraGoreKarlilik : public ListPage {
    Q_OBJECT
public:
    AylaraGoreKarlilik();
};
