#pragma once

// Steps shared by the tests of the definition screens.

#include "support/fixture.h"

#include <QString>

class NuvFormField;
class TanimListe;

namespace testing {

// The content of the first route on top that is a T (nullptr after the wait runs out).
template <class T> T *topContent(AppFixture &f)
{
    T *found = nullptr;
    f.waitForTop([&](Route *r) { return (found = qobject_cast<T *>(r->content())) != nullptr; });
    return found;
}

// The list has answered at least `loads` times and no load is in flight.
bool loaded(TanimListe *list, int loads = 1);

void tapRow(TanimListe *list, int row);

// Types into a text field as a user would, replacing what it holds (any letter, not only ASCII).
void type(NuvFormField *field, const QString &text);

} // namespace testing
