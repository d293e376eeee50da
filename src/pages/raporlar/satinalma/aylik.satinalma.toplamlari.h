#pragma once

#include "pages/raporlar/satis/aylik.toplamlar.h"

// The purchase screen shows the sales titles word for word.
class AylaraGoreSatinalmaToplamlari : public AylikToplamlar {
    Q_OBJECT
public:
    AylaraGoreSatinalmaToplamlari();
};
