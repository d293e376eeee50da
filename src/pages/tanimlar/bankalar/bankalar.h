#pragma once

#include "library/components/page/list.page.h"

// The bank account list: the menu page (mod 1) and the bank picker (mod 2).
class Bankalar : public ListPage {
    Q_OBJECT
public:
    explicit Bankalar(int mod, QWidget *parent = nullptr);

    // Shows the picker; the tapped bank row (with "id", "bankaAdi", "bankaHesapAdi"), or nothing.
    static QCoro::Task<std::optional<Json>> bankaSec();
};
