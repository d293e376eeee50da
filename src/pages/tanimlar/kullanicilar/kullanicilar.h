#pragma once

#include "library/components/page/list.page.h"

// The firm's users. mod 1: the menu page, a row opens the user editor and the list loads again when
// it closes; mod 2: the user picker, a row tap closes it with that row as listed. No add button.
class Kullanicilar : public ListPage {
    Q_OBJECT
public:
    explicit Kullanicilar(int mod = 1, QWidget *parent = nullptr);

    // Shows the picker; the tapped user row (with "id" and "adiSoyadi"), or nothing.
    static QCoro::Task<std::optional<Json>> kullaniciSec();
};
