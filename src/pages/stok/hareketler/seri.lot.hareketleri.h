#pragma once

#include "library/components/page/list.page.h"

// The movements of serial and lot numbers: the menu page "serilot_hareketleri" (last 30 days first).
class SeriLotHareketleri : public ListPage {
    Q_OBJECT
public:
    explicit SeriLotHareketleri(QWidget *parent = nullptr);
};
