#pragma once

#include <QColor>
#include <QString>

// Small colour helpers of the library's hand-painted widgets.
namespace colours {

inline QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

inline QColor white(qreal alpha)
{
    return withAlpha(QColor(Qt::white), alpha);
}

// A colour as a style sheet's rgba().
inline QString css(const QColor &c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

} // namespace colours
