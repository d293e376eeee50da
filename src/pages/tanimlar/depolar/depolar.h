#pragma once

#include "library/components/page/list.page.h"

// The warehouse list: the menu page (mod 1) and the warehouse picker (mod 2).
class Depolar : public ListPage {
    Q_OBJECT
public:
    explicit Depolar(int mod, QWidget *parent = nullptr);

    // Shows the picker; the tapped warehouse row (with "id" and "depoAdi"), or nothing.
    static QCoro::Task<std::optional<Json>> depoSec();
};
