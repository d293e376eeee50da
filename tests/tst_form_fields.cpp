/*
 * Drives NuvFormField with mouse and key events and checks what it shows, reports and refuses as a
 * text, select or toggle field. Each test builds a Form, adds fields, waits for the window to
 * become active and then works on the inner editor, combo box or switch. Callbacks append to
 * locals captured by reference, and the tests compare those with the exact sequence of user edits.
 * A _data slot supplies the rows for the test slot of the same name. Throughout, the owner holds
 * the value: setText reports nothing, and a select or toggle shows what its owner set, not the
 * last click.
 */
#include "library/components/nuv.form.field.h"
#include "library/components/page/theme.h"
#include "support/waits.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

using FieldType = NuvFormField::FieldType;

namespace {

// A form window that holds fields, shown and active so focus and keys behave as for a user.
struct Form {
    // The window must stay declared before the layout: members are initialised in declaration
    // order and the layout takes the window's address as its parent. When the Form leaves scope,
    // the window deletes the layout and the fields in it.
    QWidget window;
    QVBoxLayout *layout = new QVBoxLayout(&window);

    Form() { window.resize(480, 600); }
    // Fields stack in call order, which is also the order Tab visits them in
    // tabOrderFollowsTheForm. The window owns the field, so the returned pointer must not be used
    // once the Form is gone.
    NuvFormField *add(NuvFormField::Args args)
    {
        auto *f = new NuvFormField(std::move(args));
        layout->addWidget(f);
        return f;
    }
    // Call this once, after the last add(): the stretch goes below the fields and takes up the
    // spare height. It returns false if the window did not become active in time, and the tests
    // stop there because focus and keys would be unreliable.
    bool show()
    {
        layout->addStretch();
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// A null lineEdit() means the field uses the multi-line editor. Callers that need more than a
// QWidget, such as moving the cursor, still have to ask which of the two it is.
QWidget *editorOf(NuvFormField *f)
{
    if (f->lineEdit())
        return f->lineEdit();
    return f->plainTextEdit();
}

// Every text the field shows apart from its editor (labels, counters).
QStringList shownTexts(const QWidget *w)
{
    QStringList texts;
    // The search covers the whole subtree. isVisible() is false while the window is hidden, so the
    // list is empty before Form::show().
    for (const QLabel *l : w->findChildren<QLabel *>())
        if (l->isVisible())
            texts << l->text();
    return texts;
}

void clickCentre(QWidget *w)
{
    // The position is in the widget's own coordinates, so the click does not depend on where the
    // layout put the widget.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Ids run 1, 2, 3 in list order, so successive Down keys in the select tests can be read straight
// from the ids. The tests turn the rows into entries with rowsOf() and name the two keys through
// labelKey("adi") and valueKey("id").
JsonArray moduleRows()
{
    JsonArray rows;
    for (const auto &[id, adi] : { std::pair { 1, "Sipariş" }, std::pair { 2, "İrsaliye" }, std::pair { 3, "Fatura" } }) {
        JsonObject row;
        row["id"] = id;
        row["adi"] = adi;
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// Qt Test runs the private slots in declaration order and pairs a slot with the _data slot of the
// same name, so both names must change together. The tests share no members; the clipboard and the
// application style sheet are the state that reaches beyond a single Form.
class TestFormFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requiredMarkOnly_data();
    void requiredMarkOnly();
    void lengthLimitWithoutCounter_data();
    void lengthLimitWithoutCounter();
    void ownerTextLongerThanLimitIsKept();
    void textReportsUserEditsOnly();
    void keyboardKindFiltersNothing();
    void obscuredTextShowsBullets();
    void disabledTextTakesNoInput();
    void toggle_data();
    void toggle();
    void toggleTexts_data();
    void toggleTexts();
    void selectHint_data();
    void selectHint();
    void selectFollowsItsOwner();
    void disabledSelectCannotChoose();
    void tabOrderFollowsTheForm();
};

// Values must follow the column order, and each type must be the one QFETCH asks for, hence
// QString literals rather than plain char strings. The mark is a space and an asterisk after the
// label.
void TestFormFields::requiredMarkOnly_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text required") << FieldType::text << true << u"Kasa Adı *"_s;
    QTest::newRow("text optional") << FieldType::text << false << u"Kasa Adı"_s;
    QTest::newRow("select required") << FieldType::select << true << u"Kasa Adı *"_s;
    QTest::newRow("toggle required") << FieldType::toggle << true << u"Kasa Adı *"_s;
}

void TestFormFields::requiredMarkOnly()
{
    QFETCH(FieldType, type);
    QFETCH(bool, required);
    QFETCH(QString, shown);
    Form form;
    QStringList changes;
    auto *f = form.add({ .label = u"Kasa Adı"_s,
        .icon = u"point_of_sale"_s,
        .isRequired = required,
        .fieldType = type,
        .onChanged = [&](const QString &t) { changes << t; } });
    QVERIFY(form.show());
    QCOMPARE(f->labelText(), shown);
    // A toggle is checked through its visible labels and ends here; the InputDecorator looked up
    // below belongs to the text and select kinds.
    if (type == FieldType::toggle) {
        QVERIFY(shownTexts(f).contains(shown));
        return;
    }
    QCOMPARE(f->findChild<InputDecorator *>()->decoration().labelText, shown);
    if (type != FieldType::text)
        return;
    // The mark checks nothing: the field takes text and gives it up again, empty included.
    QTest::keyClicks(f->lineEdit(), u"K1"_s);
    QTest::keyClick(f->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(f->lineEdit(), Qt::Key_Backspace);
    // Typing K and 1 and then pressing Backspace twice reports each text in between: K, K1, K and
    // the empty string. The last entry shows that even a required field reports being emptied.
    QCOMPARE(changes, (QStringList { u"K"_s, u"K1"_s, u"K"_s, u""_s }));
    QCOMPARE(f->text(), QString());
}

// maxLines chooses the editor: 1 gives a QLineEdit, 2 a QPlainTextEdit. The latter has no maximum
// length of its own in Qt, so the limit needs rows for both.
void TestFormFields::lengthLimitWithoutCounter_data()
{
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    const QString typed = u"ABCDEFGHIJKLMNOPQRSTUVWXY"_s; // 25 letters
    // Of the 25 letters, A to T are taken and U to Y are dropped.
    QTest::newRow("typing stops at 20") << 1 << QString() << false << typed << typed.left(20);
    // Three characters are there already, so 20 - 3 = 17 of the pasted letters fit, A to Q.
    QTest::newRow("paste is cut to the room left") << 1 << u"TSY"_s << true << typed << (u"TSY"_s + typed.left(17));
    // Here expected equals start, so the test does not ask for a reported change.
    QTest::newRow("full field refuses a paste") << 1 << typed.left(20) << true << u"Z"_s << typed.left(20);
    QTest::newRow("two lines stop at 20") << 2 << QString() << false << typed << typed.left(20);
    // Two characters leave room for 18 more, A to R.
    QTest::newRow("two lines paste") << 2 << u"ab"_s << true << typed << (u"ab"_s + typed.left(18));
}

void TestFormFields::lengthLimitWithoutCounter()
{
    QFETCH(int, maxLines);
    QFETCH(QString, start);
    QFETCH(bool, paste);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    Form form;
    QString lastChange;
    auto *f = form.add({ .label = u"Kodu"_s,
        .icon = u"tag"_s,
        .text = start,
        .maxLength = 20,
        .maxLines = maxLines,
        .onChanged = [&](const QString &t) { lastChange = t; } });
    QVERIFY(form.show());
    QWidget *editor = editorOf(f);
    editor->setFocus();
    // New text must land after the start text. end(false) moves without selecting; with a
    // selection, the input would replace "TSY" instead of following it.
    if (f->lineEdit())
        f->lineEdit()->end(false);
    else
        f->plainTextEdit()->moveCursor(QTextCursor::End);
    if (paste) {
        // The clipboard belongs to the whole desktop session, so it is filled right before the key
        // that reads it.
        QGuiApplication::clipboard()->setText(input);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(editor, input);
    }
    QCOMPARE(f->text(), expected);
    // A refused input leaves lastChange null, so it is compared only where the text was meant to
    // change.
    if (expected != start)
        QCOMPARE(lastChange, expected);
    // No counter anywhere: nothing shown reads like "20" or "n/20".
    for (const QString &t : shownTexts(f))
        QVERIFY2(!t.contains(u"20"_s), qPrintable(t));
}

void TestFormFields::ownerTextLongerThanLimitIsKept()
{
    // A loaded record longer than the limit is shown whole; the user can shorten it but not lengthen it.
    Form form;
    const QString loaded = u"KOD-0123456789-ABCDEF"_s; // 21
    auto *f = form.add({ .label = u"Kodu"_s, .icon = u"tag"_s, .maxLength = 20 });
    // The text is 21 characters against a limit of 20. The limit binds what the user adds, not
    // what the owner sets, so all 21 must survive.
    f->setText(loaded);
    QVERIFY(form.show());
    QCOMPARE(f->text(), loaded);
    QTest::keyClick(f->lineEdit(), Qt::Key_End);
    // X would make it 22 characters, so it is refused and nothing is cut from the loaded text
    // either.
    QTest::keyClicks(f->lineEdit(), u"X"_s);
    QCOMPARE(f->text(), loaded);
    // Backspace takes off the final F and leaves 20 characters, exactly the limit.
    QTest::keyClick(f->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(f->text(), loaded.chopped(1));
}

void TestFormFields::textReportsUserEditsOnly()
{
    Form form;
    // Both fields write to one list with the prefixes 1: and 3:, so the order across the fields is
    // checked as well as the texts.
    QStringList changes;
    auto *one = form.add(
        { .label = u"Açıklama"_s, .icon = u"description"_s, .onChanged = [&](const QString &t) { changes << u"1:"_s + t; } });
    auto *three
        = form.add({ .label = u"Açıklama"_s, .icon = u"description"_s, .maxLines = 3, .onChanged = [&](const QString &t) {
                        changes << u"3:"_s + t;
                    } });
    QVERIFY(form.show());
    one->setText(u"yüklendi"_s);
    three->setText(u"yüklendi"_s);
    // Loading a record must not look like an edit, so setText stays silent in both kinds of
    // editor.
    QVERIFY(changes.isEmpty());
    QTest::keyClicks(one->lineEdit(), u"a"_s);
    // Without this move the b could land in front of the loaded text instead of after it.
    three->plainTextEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(three->plainTextEdit(), u"b"_s);
    QTest::keyClick(three->plainTextEdit(), Qt::Key_Return); // a new line in a multi-line field
    // Each key gives one report with the whole text, and Return counts as an edit that adds a line
    // break.
    QCOMPARE(changes, (QStringList { u"1:yüklendia"_s, u"3:yüklendib"_s, u"3:yüklendib\n"_s }));
    QCOMPARE(three->text(), u"yüklendib\n"_s);
}

// The decimal kind neither filters nor reformats: a comma, a space and letters all stay in the
// text. Code that needs a number has to parse and check text() itself.
void TestFormFields::keyboardKindFiltersNothing()
{
    Form form;
    auto *f = form.add({ .label = u"Tutar"_s,
        .icon = u"payments"_s,
        .hint = u"0.00"_s,
        .keyboardType = NuvFormField::KeyboardType::decimal });
    QVERIFY(form.show());
    QTest::keyClicks(f->lineEdit(), u"12,5 TL"_s);
    QCOMPARE(f->text(), u"12,5 TL"_s);
}

// Hidden text shows bullets "•" by the application's rule for decorated editors.
void TestFormFields::obscuredTextShowsBullets()
{
    qApp->setStyleSheet(Theme::styleSheet());
    // The style sheet applies to the whole application. The guard takes it off even when a QVERIFY
    // returns early, so the tests after this one run unstyled.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    Form form;
    auto *f = form.add({ .label = u"Şifre"_s, .icon = u"lock"_s, .maxLines = 3, .obscureText = true });
    QVERIFY(form.show());
    QVERIFY(f->lineEdit()); // hidden text is always one line
    QTest::keyClicks(f->lineEdit(), u"gizli123"_s);
    QCOMPARE(f->text(), u"gizli123"_s);
    // text() holds what was typed and displayText() what is painted: the eight characters of
    // gizli123 appear as eight bullets.
    QCOMPARE(f->displayText(), QString(8, QChar(0x2022)));
}

void TestFormFields::disabledTextTakesNoInput()
{
    Form form;
    QStringList changes;
    auto *first = form.add({ .label = u"Ad"_s, .icon = u"person"_s });
    auto *locked = form.add(
        { .label = u"Kodu"_s, .icon = u"tag"_s, .enabled = false, .text = u"K-1"_s, .onChanged = [&](const QString &t) {
             changes << t;
         } });
    QVERIFY(form.show());
    QCOMPARE(locked->text(), u"K-1"_s);
    first->setFocus();
    // The key goes to whichever widget holds the focus, since the field may pass it on to its
    // inner editor. With two fields in the form, a locked one that took part in the tab order
    // would be next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!locked->lineEdit()->hasFocus());
    clickCentre(locked->lineEdit());
    QTest::keyClicks(locked->lineEdit(), u"x"_s);
    QCOMPARE(locked->text(), u"K-1"_s);
    QVERIFY(changes.isEmpty());
}

// The rows form three groups: enabled with a callback, disabled with one, and enabled without one;
// only the first expects a call. An input word other than row or switch takes the keyboard branch,
// where anything but space presses Return.
void TestFormFields::toggle_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("withCallback");
    QTest::addColumn<QString>("input"); // row, switch, space, enter
    QTest::addColumn<bool>("expectCall");
    QTest::newRow("row click") << true << true << u"row"_s << true;
    QTest::newRow("switch click toggles once") << true << true << u"switch"_s << true;
    QTest::newRow("space on the switch") << true << true << u"space"_s << true;
    QTest::newRow("enter on the switch") << true << true << u"enter"_s << true;
    QTest::newRow("disabled row") << false << true << u"row"_s << false;
    QTest::newRow("disabled switch") << false << true << u"switch"_s << false;
    QTest::newRow("disabled space") << false << true << u"space"_s << false;
    QTest::newRow("no callback row") << true << false << u"row"_s << false;
    QTest::newRow("no callback switch") << true << false << u"switch"_s << false;
    QTest::newRow("no callback space") << true << false << u"space"_s << false;
}

void TestFormFields::toggle()
{
    QFETCH(bool, enabled);
    QFETCH(bool, withCallback);
    QFETCH(QString, input);
    QFETCH(bool, expectCall);
    Form form;
    QList<bool> calls;
    auto *f = form.add({ .label = u"Kasa Durumu"_s,
        .icon = u"toggle_on"_s,
        .fieldType = FieldType::toggle,
        .enabled = enabled,
        .toggleValue = false });
    // The rows without a callback leave it unset altogether, which is a different case from a
    // callback that does nothing.
    if (withCallback)
        f->setOnToggleChanged([&](bool v) { calls << v; });
    QVERIFY(form.show());
    NuvSwitch *sw = f->toggleSwitch();
    if (input == u"row")
        clickCentre(f->findChildren<QLabel *>().last()); // the state text, part of the row
    else if (input == u"switch")
        clickCentre(sw);
    else {
        sw->setFocus(Qt::TabFocusReason);
        QTest::keyClick(sw, input == u"space" ? Qt::Key_Space : Qt::Key_Return);
    }
    // The field starts at false, so a working input asks for true, once. Two entries would mean
    // that a click on the switch was also taken by the row around it.
    QCOMPARE(calls, expectCall ? QList<bool> { true } : QList<bool> {});
    // The field shows the owner's value: nothing moves until the owner sets it.
    QCOMPARE(f->stateText(), u"Pasif"_s);
    QVERIFY(!sw->value());
    if (expectCall) {
        // The test now acts as the owner and stores the value it was asked for; only then do the
        // text and the switch change.
        f->setToggleValue(calls.first());
        QCOMPARE(f->stateText(), u"Aktif"_s);
        QVERIFY(sw->value());
        // value() must be right at once, while position() is polled because the knob may still be
        // on its way to 1.0.
        QTRY_COMPARE(sw->position(), 1.0);
    }
}

// Empty texts fall back to Aktif and Pasif. In the last row the trailing spaces set the given
// texts apart from these defaults and show that they are not trimmed.
void TestFormFields::toggleTexts_data()
{
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("passive");
    QTest::addColumn<QString>("shown");
    QTest::newRow("on default") << true << QString() << QString() << u"Aktif"_s;
    QTest::newRow("off default") << false << QString() << QString() << u"Pasif"_s;
    QTest::newRow("on given") << true << u"Aktif — İşlemlere açık"_s << u"Pasif — Devre dışı"_s << u"Aktif — İşlemlere açık"_s;
    QTest::newRow("off given") << false << u"Aktif "_s << u"Pasif "_s << u"Pasif "_s;
}

void TestFormFields::toggleTexts()
{
    QFETCH(bool, value);
    QFETCH(QString, active);
    QFETCH(QString, passive);
    QFETCH(QString, shown);
    Form form;
    auto *f = form.add({ .label = u"Durum"_s,
        .icon = u"toggle_on"_s,
        .fieldType = FieldType::toggle,
        .toggleValue = value,
        .activeText = active,
        .passiveText = passive });
    QVERIFY(form.show());
    QCOMPARE(f->stateText(), shown);
    QVERIFY(shownTexts(f).contains(shown));
}

// An empty hint falls back to Seçiniz. The value -1 matches none of the ids 1 to 3 and is shown
// like no value at all. The count leaves out the hint, which is not an entry.
void TestFormFields::selectHint_data()
{
    QTest::addColumn<bool>("withItems");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("count");
    QTest::newRow("no items") << false << QString() << QVariant() << u"Seçiniz"_s << 0;
    QTest::newRow("no value") << true << QString() << QVariant() << u"Seçiniz"_s << 3;
    QTest::newRow("own hint") << true << u"Modül seçiniz"_s << QVariant() << u"Modül seçiniz"_s << 3;
    // The value is a plain int, while the entries give their ids as qint64, as
    // selectFollowsItsOwner shows; the two must still match.
    QTest::newRow("value") << true << QString() << QVariant(2) << u"İrsaliye"_s << 3;
    QTest::newRow("value not offered") << true << QString() << QVariant(-1) << u"Seçiniz"_s << 3;
}

void TestFormFields::selectHint()
{
    QFETCH(bool, withItems);
    QFETCH(QString, hint);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    QFETCH(int, count);
    Form form;
    auto *f = form.add({ .label = u"Modül"_s,
        .icon = u"widgets"_s,
        .hint = hint,
        .fieldType = FieldType::select,
        .selectValue = value,
        .items = withItems ? NuvFormField::rowsOf(moduleRows()) : QVariantList {},
        .itemLabel = NuvFormField::labelKey("adi"),
        .itemValue = NuvFormField::valueKey("id") });
    QVERIFY(form.show());
    QCOMPARE(f->selectText(), shown);
    QCOMPARE(f->itemCount(), count);
    // Opening the list offers exactly the entries; with none it does not open.
    clickCentre(f->comboBox());
    if (count == 0) {
        // There is no event to wait for when a list must stay shut, so a fixed 50 ms gives one
        // that opens wrongly the time to appear.
        QTest::qWait(50);
        QVERIFY(!f->comboBox()->view()->isVisible());
        return;
    }
    QTRY_VERIFY(f->comboBox()->view()->isVisible());
    QCOMPARE(f->comboBox()->view()->model()->rowCount(), count);
    QTest::keyClick(f->comboBox()->view(), Qt::Key_Escape);
    QTRY_VERIFY(!f->comboBox()->view()->isVisible());
}

void TestFormFields::selectFollowsItsOwner()
{
    Form form;
    QVariantList chosen;
    // The callback captures f by reference and writes back into the field that calls it. f is set
    // when add() returns, before the first key is pressed.
    NuvFormField *f = nullptr;
    bool ownerStores = false;
    f = form.add({ .label = u"Modül"_s,
        .icon = u"widgets"_s,
        .fieldType = FieldType::select,
        .items = NuvFormField::rowsOf(moduleRows()),
        .itemLabel = NuvFormField::labelKey("adi"),
        .itemValue = NuvFormField::valueKey("id"),
        .onSelectChanged = [&](const QVariant &v) {
            chosen << v;
            if (ownerStores)
                f->setSelectValue(v);
        } });
    QVERIFY(form.show());
    f->setFocus(Qt::TabFocusReason);
    // An owner that does not store the choice: the field keeps showing the hint.
    QTest::keyClick(f->comboBox(), Qt::Key_Down);
    QCOMPARE(chosen, QVariantList { qint64(1) });
    QCOMPARE(f->selectText(), u"Seçiniz"_s);
    // An owner that stores it: the field shows it; the next key moves on from there.
    ownerStores = true;
    QTest::keyClick(f->comboBox(), Qt::Key_Down);
    QTest::keyClick(f->comboBox(), Qt::Key_Down);
    // The unstored first choice left the field on its hint, so the next Down starts from the top
    // and gives 1 again. That one is stored, and the Down after it gives 2.
    QCOMPARE(chosen, (QVariantList { qint64(1), qint64(1), qint64(2) }));
    QCOMPARE(f->selectText(), u"İrsaliye"_s);
    QCOMPARE(f->selectValue(), QVariant(qint64(2)));
    // Choosing in the open list with the keyboard.
    QTest::keyClick(f->comboBox(), Qt::Key_Space);
    QTRY_VERIFY(f->comboBox()->view()->isVisible());
    // The list opens on the stored entry 2, so one Down and Return choose 3.
    QTest::keyClick(f->comboBox()->view(), Qt::Key_Down);
    QTest::keyClick(f->comboBox()->view(), Qt::Key_Return);
    QTRY_COMPARE(f->selectText(), u"Fatura"_s);
    QCOMPARE(chosen.last(), QVariant(qint64(3)));
    // Enter opens the list as well; Escape closes it without a choice.
    QTRY_VERIFY(!f->comboBox()->view()->isVisible());
    QTest::keyClick(f->comboBox(), Qt::Key_Return);
    QTRY_VERIFY(f->comboBox()->view()->isVisible());
    QTest::keyClick(f->comboBox()->view(), Qt::Key_Escape);
    QTRY_VERIFY(!f->comboBox()->view()->isVisible());
    // The four choices are 1, 1, 2 and 3; opening with Return and closing with Escape add none.
    QCOMPARE(chosen.size(), 4);
    QCOMPARE(f->selectText(), u"Fatura"_s);
}

void TestFormFields::disabledSelectCannotChoose()
{
    Form form;
    int calls = 0;
    auto *f = form.add({ .label = u"Kağıt Genişliği"_s,
        .icon = u"straighten"_s,
        .fieldType = FieldType::select,
        .enabled = false,
        .selectValue = 2,
        .items = NuvFormField::rowsOf(moduleRows()),
        .itemLabel = NuvFormField::labelKey("adi"),
        .itemValue = NuvFormField::valueKey("id"),
        .onSelectChanged = [&](const QVariant &) { ++calls; } });
    QVERIFY(form.show());
    QCOMPARE(f->selectText(), u"İrsaliye"_s);
    clickCentre(f->comboBox());
    // The click tries to open the list; the Down key tries to change the value without opening it.
    QTest::keyClick(f->comboBox(), Qt::Key_Down);
    QTest::qWait(50);
    QVERIFY(!f->comboBox()->view()->isVisible());
    QCOMPARE(calls, 0);
    QCOMPARE(f->selectText(), u"İrsaliye"_s);
}

void TestFormFields::tabOrderFollowsTheForm()
{
    Form form;
    auto *kod = form.add({ .label = u"Kasa Kodu"_s, .icon = u"tag"_s, .maxLength = 20 });
    auto *aciklama = form.add({ .label = u"Açıklama"_s, .icon = u"description"_s, .maxLines = 2 });
    auto *modul = form.add({ .label = u"Modül"_s, .icon = u"widgets"_s, .fieldType = FieldType::select });
    // An empty callback is enough, as only the focus is checked here.
    auto *durum = form.add(
        { .label = u"Kasa Durumu"_s, .icon = u"toggle_on"_s, .fieldType = FieldType::toggle, .onToggleChanged = [](bool) {} });
    QVERIFY(form.show());
    kod->setFocus(Qt::TabFocusReason);
    // Tab must leave the multi-line field rather than insert a tab character, which is
    // QPlainTextEdit's default. The last entry shows the focus wrapping round to the first field.
    const QList<QWidget *> expected { aciklama->plainTextEdit(), modul->comboBox(), durum->toggleSwitch(), kod->lineEdit() };
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // The loop ended on the first field, so going backwards wraps to the toggle.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), durum->toggleSwitch());
}

// The class with Q_OBJECT is defined in a .cpp, so moc's output has to be included after it.
QTEST_MAIN(TestFormFields)
#include "tst_form_fields.moc"
