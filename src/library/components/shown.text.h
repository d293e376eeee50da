#pragma once

// The start of a text that a box can show. A text longer than two characters for each pixel of
// the box's width, on each of its lines, cannot show whole: it is cut there before it is measured,
// laid out or elided, which otherwise takes as long as the whole text (a second for a cell of
// 32,767 characters). What shows is the same: the text is elided at the box's end either way.

#include <QString>

#include <algorithm>

inline QString shownText(const QString &text, int width, int lines = 1)
{
    const qsizetype most = qsizetype(std::max(width, 1)) * std::max(lines, 1) * 2;
    return text.size() > most ? text.left(most) : text;
}
