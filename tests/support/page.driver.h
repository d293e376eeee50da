#pragma once

// Driving a page of the kit as a user would: a list by its rows, an editor by its field keys, any
// page by object names and captions, and the last body the stand-in received.

#include "support/fixture.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class ListPage;
class NuvFormField;
class QAbstractButton;
class QAbstractScrollArea;
class RecordEditor;

namespace testing {

// The content of the first route on top that is a T (nullptr after the wait runs out).
template <class T> T *topContent(AppFixture &f)
{
    T *found = nullptr;
    f.waitForTop([&](Route *r) { return (found = qobject_cast<T *>(r->content())) != nullptr; });
    return found;
}

// The list has answered at least `loads` times and no load is in flight.
bool loaded(ListPage *list, int loads = 1);
// Taps the grid row at a place on screen, or the row whose "id" is id.
void tapRow(ListPage *list, int row);
bool tapRowWithId(ListPage *list, qint64 id);

// The editor's load has answered `loads` times.
bool editorLoaded(RecordEditor *editor, int loads = 1);
// Types into a text field as a user would, replacing what it holds (any letter, not only ASCII).
void type(NuvFormField *field, const QString &text);
// Types into the editor's field of this key.
void type(RecordEditor *editor, const QString &key, const QString &text);

// The texts of the labels under root.
QStringList labelTexts(const QWidget *root);
// The visible button of this caption under root (nullptr when none).
QAbstractButton *buttonIn(QWidget *root, const QString &caption);
// Clicks the widget of this object name under root; false when there is none.
bool clickNamed(QWidget *root, const QString &objectName);
// Drags over a scroll view's viewport with the left button from start by (0, dy) in small steps,
// holds until moved() says the view has followed, lets go and waits until it stands still; false
// when it never followed.
bool dragVertically(QWidget *viewport, QPoint start, int dy, const std::function<bool()> &moved);

// What the page's floating controls paint over it now, their shadows included (a menu: its round
// button), in the page's coordinates.
QList<QRect> floatingAreas(QWidget *page);
// Scrolls the list to its end and waits until each part (a row, or the row's buttons) stands clear of the
// page's floating controls; false (with the places in the test's log) when one stays under them.
bool clearOfFloating(QWidget *page, QAbstractScrollArea *list, const std::function<QList<QRect>()> &parts);

// The raw body of the last request to a path ("" when none came).
QByteArray lastBody(AppFixture &f, const QString &path);
Json lastJson(AppFixture &f, const QString &path);

} // namespace testing
