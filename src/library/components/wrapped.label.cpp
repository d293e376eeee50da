/*
 * Answers repeated height questions from a cache keyed by width, which is emptied as soon as
 * something the heights were measured with changes.
 */
#include "library/components/wrapped.label.h"

#include <QEvent>

WrappedLabel::WrappedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

int WrappedLabel::heightForWidth(int width) const
{
    const Measured now { text(), contentsMargins(), alignment(), indent(), margin(), wordWrap() };
    if (!(now == m_measured)) {
        m_measured = now;
        m_heights.clear();
    }
    if (const auto known = m_heights.constFind(width); known != m_heights.cend())
        return *known;
    const int height = QLabel::heightForWidth(width);
    m_heights.insert(width, height);
    return height;
}

void WrappedLabel::changeEvent(QEvent *event)
{
    // Measured covers neither the font nor the style, so their changes must empty the cache here.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_heights.clear();
    QLabel::changeEvent(event);
}
