#pragma once

// The monthly sales and purchase totals: one screen on two paths, with an optional date range.

#include "library/components/page/list.page.h"

class AylikToplamlar : public ListPage {
    Q_OBJECT
public:
    AylikToplamlar(const QString &path, const QString &tableKey);
};

class AylaraGoreSatisToplamlari : public AylikToplamlar {
    Q_OBJECT
public:
    AylaraGoreSatisToplamlari();
};
