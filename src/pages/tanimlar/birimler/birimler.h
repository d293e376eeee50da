#pragma once

#include "library/components/page/list.page.h"

// The unit list (no pick mode).
class Birimler : public ListPage {
    Q_OBJECT
public:
    explicit Birimler(QWidget *parent = nullptr);
};
