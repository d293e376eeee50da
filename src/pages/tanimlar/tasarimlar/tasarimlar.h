#pragma once

#include "library/components/page/list.page.h"

// The print designs of the firm, every module and kind.
class Tasarimlar : public ListPage {
    Q_OBJECT
public:
    explicit Tasarimlar(QWidget *parent = nullptr);

    // The text of "fisTur" in the list: 1, 7, 8 and -1 have names, anything else "-".
    static QString fisTurAdi(const Json &value);
};
