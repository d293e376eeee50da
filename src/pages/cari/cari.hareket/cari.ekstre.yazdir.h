#pragma once

// The look of the printed statement: an HTML document the PDF service renders, not widgets, so its
// colours are its own (files named *.yazdir.* are the printouts the colour check leaves alone).

#include <QString>

namespace EkstreYazdir {

// The document's style sheet.
extern const char *const stil;
// Secondary text (descriptions, item lines).
extern const QString soluk;
// The colour of a balance: green from zero up, red below.
QString bakiyeRengi(double bakiye);
// The side of a balance as the account list shows it: "Borç" above zero, "Alacak" otherwise.
QString bakiyeTarafi(double bakiye);

} // namespace EkstreYazdir
