#pragma once

// Pieces shared by the firm and system settings pages.

#include <QString>

class QFrame;
class QWidget;

namespace ayarlar {

// A section title: a short coloured bar, then the text in capitals (locale-independent mapping).
QWidget *bolumBasligi(const QString &text);
// A white card with rounded corners.
QFrame *kart();

} // namespace ayarlar
