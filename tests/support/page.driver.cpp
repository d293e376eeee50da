/*
 * Gives tests short ways to act on a page and to see what came of it. Actions go in as emitted
 * view signals, button clicks or synthetic key and mouse events; results are read from widgets or
 * from the service's request log. What takes effect later is polled with waitUntil, whose false
 * result is passed on to the caller, so a test must check it.
 */
#include "support/page.driver.h"

#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/page/list.page.h"
#include "library/components/page/record.editor.h"
#include "library/components/page/yuzen.buton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QScroller>
#include <QTest>

namespace testing {

bool loaded(ListPage *list, int loads)
{
    return waitUntil([&] { return list->loads() >= loads && !list->loadInFlight(); });
}

void tapRow(ListPage *list, int row)
{
    // Emits the view's signal directly, with no mouse event. The row is the model's, which need
    // not be the place of the same record in the table's rows().
    Q_EMIT list->table()->view()->cellTapped(list->table()->model()->index(row, 0));
}

bool tapRowWithId(ListPage *list, qint64 id)
{
    PwAdvancedTable *t = list->table();
    GridModel *m = t->model();
    const int column = m->columnCount() > 1 ? 1 : 0;
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex index = m->index(r, column);
        const int dataRow = m->rowIndex(index);
        // The model row is mapped to a place in rows() first; a negative one has no record behind
        // it and is skipped before it could be used as an index.
        if (dataRow >= 0 && ListPage::rowId(t->rows()[size_t(dataRow)]) == id) {
            Q_EMIT t->view()->cellTapped(index);
            return true;
        }
    }
    return false;
}

bool editorLoaded(RecordEditor *editor, int loads)
{
    return waitUntil([&] { return editor->loads() >= loads; });
}

void type(NuvFormField *field, const QString &text)
{
    // A field has either a line edit or a plain text edit; a null lineEdit() selects the second.
    QWidget *editor = field->lineEdit() ? static_cast<QWidget *>(field->lineEdit()) : field->plainTextEdit();
    if (field->lineEdit())
        field->lineEdit()->selectAll();
    else
        field->plainTextEdit()->selectAll();
    // Deletes the selection, so an empty text leaves the field empty.
    QTest::keyClick(editor, Qt::Key_Delete);
    for (const QChar c : text) {
        // The key code is 0 and the letter travels as the event's text, so a letter such as ş,
        // which QTest's char-based key clicks cannot carry, is typed too.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &release);
    }
}

void type(RecordEditor *editor, const QString &key, const QString &text)
{
    type(editor->field(key), text);
}

QStringList labelTexts(const QWidget *root)
{
    QStringList out;
    for (const QLabel *l : root->findChildren<QLabel *>())
        out << l->text();
    return out;
}

QAbstractButton *buttonIn(QWidget *root, const QString &caption)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        // Visibility is judged relative to root, so a button counts even while root itself is not
        // shown.
        if (b->text() == caption && b->isVisibleTo(root))
            return b;
    }
    return nullptr;
}

bool clickNamed(QWidget *root, const QString &objectName)
{
    auto *w = root->findChild<QAbstractButton *>(objectName);
    if (!w)
        return false;
    // True means that the button was found: click() does nothing on a disabled one.
    w->click();
    return true;
}

QByteArray lastBody(AppFixture &f, const QString &path)
{
    const QList<servis::Request> log = f.service().requests(path);
    return log.isEmpty() ? QByteArray() : log.last().body;
}

Json lastJson(AppFixture &f, const QString &path)
{
    const std::optional<Json> v = json::parse(lastBody(f, path));
    // A body that does not parse gives a default Json rather than a failure.
    return v ? *v : Json();
}

bool dragVertically(QWidget *viewport, QPoint start, int dy, const std::function<bool()> &moved)
{
    constexpr int steps = 8;
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land on dy exactly: for dy = 100 the
        // offsets are 12, 25, 37 and so on up to 100.
        QTest::mouseMove(viewport, start + QPoint(0, dy * i / steps), 20);
        QTest::qWait(20); // the scroller follows the pointer on its frame ticks
    }
    // Checked while the button is still down. The result is kept rather than returned, so that the
    // release and the wait for stillness happen even when the view never followed.
    const bool followed = waitUntil(moved);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(0, dy), 20);
    return waitUntil([&] { return QScroller::scroller(viewport)->state() == QScroller::Inactive; }) && followed;
}

QList<QRect> floatingAreas(QWidget *page)
{
    QList<QRect> out;
    for (QWidget *w : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        QWidget *button = w;
        if (auto *menu = qobject_cast<YuzenMenu *>(w))
            button = menu->anaButon();
        else if (!qobject_cast<YuzenButon *>(w))
            continue;
        if (!button->isVisible())
            continue;
        // An effect such as a shadow can reach past the button, so its bounds replace the button's
        // own. They are rounded outwards, then moved into the page's coordinates.
        QRectF area = button->rect();
        if (const QGraphicsEffect *effect = button->graphicsEffect())
            area = effect->boundingRectFor(area);
        out << area.toAlignedRect().translated(button->mapTo(page, QPoint(0, 0)));
    }
    return out;
}

bool clearOfFloating(QWidget *page, QAbstractScrollArea *list, const std::function<QList<QRect>()> &parts)
{
    QList<QRect> under;
    const bool clear = waitUntil([&] {
        QScrollBar *bar
            = list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? list->horizontalScrollBar() : list->verticalScrollBar();
        // Set again on each try, since the maximum may grow while the list is still being laid
        // out. The overlaps are collected afresh as well, so the log shows those of the last try
        // only.
        bar->setValue(bar->maximum());
        under.clear();
        const QList<QRect> areas = floatingAreas(page);
        // The parts must be in the page's coordinates, as the areas are.
        for (const QRect &part : parts())
            for (const QRect &area : areas)
                if (part.intersects(area))
                    under << part << area;
        // A page without a visible floating control does not pass, so the check cannot succeed
        // before the controls are shown.
        return !areas.isEmpty() && under.isEmpty();
    });
    if (!clear)
        qWarning() << "under a floating control (part, control):" << under;
    return clear;
}

} // namespace testing
