#pragma once

#include "library/components/page/theme.h"

#include <QLabel>

// A label in one of the theme's types and text roles, named when something looks it up.
inline QLabel *temaEtiketi(const QString &text, Theme::Type type, Theme::Role role, const QString &name = {})
{
    auto *l = new QLabel(text);
    if (!name.isEmpty())
        l->setObjectName(name);
    Theme::setType(l, type);
    Theme::setTextRole(l, role);
    return l;
}
