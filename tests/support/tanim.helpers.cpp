/*
 * Drives a list and its form fields from a test: waits for loads to settle, and raises row taps
 * and key events directly, without the mouse.
 */
#include "support/tanim.helpers.h"

#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "pages/tanimlar/tanim.liste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace testing {

bool loaded(TanimListe *list, int loads)
{
    // The count alone could hold while a newer load still runs, so both are checked together.
    return waitUntil([&] { return list->yuklemeSayisi() >= loads && list->yuklenenIstek() == 0; });
}

void tapRow(TanimListe *list, int row)
{
    Q_EMIT list->tablo()->view()->cellTapped(list->tablo()->model()->index(row, 0));
}

void type(NuvFormField *field, const QString &text)
{
    QWidget *editor = field->lineEdit() ? static_cast<QWidget *>(field->lineEdit()) : field->plainTextEdit();
    if (field->lineEdit())
        field->lineEdit()->selectAll();
    else
        field->plainTextEdit()->selectAll();
    // Removes the selected text even when `text` is empty, which then leaves the field empty.
    QTest::keyClick(editor, Qt::Key_Delete);
    for (const QChar c : text) {
        // The character travels as the event's text with key 0, so letters outside ASCII, such as
        // ş, need no key code.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &release);
    }
}

} // namespace testing
