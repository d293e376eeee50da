#pragma once

#include "library/components/page/list.page.h"

#include <functional>

// The row actions of a definition list whose records have movements (banks, cash boxes): "Düzenle"
// (the family's editor, then a reload) and "Hareketler" (the family's movements page, pushed).
QList<RowAction> hareketliSatirIslemleri(
    ListPage *page, std::function<QWidget *(qint64 id)> editor, std::function<QWidget *(qint64 id)> hareketler);
