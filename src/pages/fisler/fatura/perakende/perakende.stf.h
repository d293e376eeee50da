#pragma once

#include "library/components/page/forwarding.page.h"

// The entry page of "hizli_satis": it pushes the retail sales screen ("perakende_satis") once shown.
class PerakendeStf : public ForwardingPage {
    Q_OBJECT
public:
    explicit PerakendeStf(QWidget *parent = nullptr);
};
