#pragma once

#include "library/components/page/list.page.h"

// The cash box list: the menu page (mod 1) and the cash box picker (mod 2).
class Kasalar : public ListPage {
    Q_OBJECT
public:
    explicit Kasalar(int mod, QWidget *parent = nullptr);

    // Shows the picker; the tapped cash box row (with "id" and "kasaAciklamasi"), or nothing.
    static QCoro::Task<std::optional<Json>> kasaSec();
};
