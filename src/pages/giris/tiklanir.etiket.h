#pragma once

#include <QLabel>
#include <QMouseEvent>

#include <functional>

// A label that runs an action when clicked anywhere on it (a left click released inside it).
class TiklanirEtiket : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
            onClick();
    }
};
