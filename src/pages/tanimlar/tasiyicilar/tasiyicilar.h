#pragma once

#include "library/components/page/list.page.h"

// The carrier list (no pick mode).
class Tasiyicilar : public ListPage {
    Q_OBJECT
public:
    explicit Tasiyicilar(QWidget *parent = nullptr);
};
