#pragma once

#include "library/components/page/theme.h"
#include "pages/kasa/fis.turleri.h"

// Kinds and states of the cheques and promissory notes.

// 1 "Çek Girişi", 2 "Senet Girişi", 3 "Çek Çıkışı", 4 "Senet Çıkışı".
const FisTurleri &cekSenetTipleri();
// 1 "Portföyde" .. 5 "Ciro Edildi".
const FisTurleri &cekSenetDurumlari();

// Green for the entry kinds 1 and 2, red for the exit kinds 3 and 4, blue for any other code.
Theme::Role cekSenetTipRengi(int tip);
// Blue, amber, green, red, purple for states 1 to 5; grey for any other code.
Theme::Role cekSenetDurumRengi(int durum);
// The icon of a state in the state dialog ("help" for a code outside the table).
QString cekSenetDurumIkonu(int durum);
