/*
 * Drives the text inputs with key and mouse events and checks the fonts and icon lookups they draw
 * on. An input test puts its fields into a Window, opens it and waits until it is active, since
 * focus depends on that. It then sends events to the inner line edit and compares the texts its
 * callbacks gathered in a list. Slots ending in _data supply the rows for the slot of the same
 * name.
 */
#include "library/components/icons.h"
#include "library/components/page/theme.h"
#include "library/components/pim.input.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Pixels the icon paints at a size.
int paintedPixels(const QIcon &icon, int size)
{
    const QImage image = icon.pixmap(size, size).toImage();
    int n = 0;
    // The bounds come from the image, not from size, because a high-density screen may give a
    // larger pixmap. Any alpha above 0 counts, so soft edges are included.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

// A shown, active window holding the fields; it counts the keys that reach it.
struct Window : QWidget {
    // Widgets added to this layout become children of the window, which deletes them; the tests
    // need not free their fields.
    QVBoxLayout *layout = new QVBoxLayout(this);
    QList<int> keysReached;

    Window() { resize(420, 400); }
    // Returns the argument with its own type, so a test can go straight on to lineEdit().
    template <class W> W *add(W *w)
    {
        layout->addWidget(w);
        return w;
    }
    // Call it after the last add(): the stretch goes below the fields and takes the spare height.
    // It gives false if the window does not become active in time, so callers verify the result.
    bool open()
    {
        layout->addStretch();
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }
    // Qt hands a key event on to the parent when the focused child ignores it, so a key listed
    // here is one that a field did not keep.
    void keyPressEvent(QKeyEvent *e) override { keysReached << e->key(); }
};

// The events are built by hand to set the auto-repeat flag, which marks a held key. sendEvent
// delivers at once, so callbacks called directly from the key handling have run on return.
void pressEnter(QWidget *w, bool autoRepeat = false)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, autoRepeat);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, u"\r"_s, autoRepeat);
    QApplication::sendEvent(w, &release);
}

} // namespace

class TestInputs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fontsComeFromTheResources();
    void iconsByName_data();
    void iconsByName();
    void pimInputFollowsOwnerText_data();
    void pimInputFollowsOwnerText();
    void pimInputCallbacks();
    void passwordIsOneLineOfBullets();
    void enterWithEmptyText_data();
    void enterWithEmptyText();
    void focusChangesAreReported();
    void pimInputFieldLook();
};

void TestInputs::fontsComeFromTheResources()
{
    // Checked before loading, so a missing resource is reported by its path and not as an absent
    // family.
    for (const QString &file : { u":/fonts/Inter-Regular.otf"_s, u":/fonts/MaterialIcons-Regular.ttf"_s,
             u":/fonts/fontawesome-webfont.ttf"_s, u":/fonts/material-icons.codepoints.scss"_s })
        QVERIFY2(QFile::exists(file), qPrintable(file));
    loadApplicationFonts();
    const QStringList families = QFontDatabase::families();
    for (const QString &family : { u"Inter"_s, u"Material Icons"_s, u"FontAwesome"_s })
        QVERIFY2(families.contains(family), qPrintable(family));
    // QFontInfo tells the family really in use after matching; QFont::family() would only repeat
    // the request.
    QCOMPARE(QFontInfo(appFont(14)).family(), u"Inter"_s);
}

void TestInputs::iconsByName_data()
{
    QTest::addColumn<bool>("fontAwesome");
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("codePoint"); // 0: unknown
    QTest::newRow("point_of_sale") << false << u"point_of_sale"_s << 0xF17Eu;
    QTest::newRow("delete") << false << u"delete"_s << 0xE872u;
    // The suffix is dropped to find delete, hence the same code point. The next row shows that a
    // name with an entry of its own must not be shortened that way.
    QTest::newRow("rounded falls back") << false << u"delete_rounded"_s << 0xE872u;
    QTest::newRow("delete_outline is its own") << false << u"delete_outline"_s << 0xE92Eu;
    QTest::newRow("unknown material") << false << u"no_such_icon"_s << 0u;
    QTest::newRow("fa trash") << true << u"trash"_s << 0xF1F8u;
    QTest::newRow("fa- prefix") << true << u"fa-trash"_s << 0xF1F8u;
    QTest::newRow("file-excel regular") << true << u"file-excel"_s << 61891u;
    QTest::newRow("unknown fa") << true << u"no-such-icon"_s << 0u;
}

void TestInputs::iconsByName()
{
    QFETCH(bool, fontAwesome);
    QFETCH(QString, name);
    QFETCH(uint, codePoint);
    // The text and the icon are looked up separately, and both must agree on whether the name is
    // known.
    const QString glyph = fontAwesome ? fontAwesomeGlyph(name) : materialGlyph(name);
    const QIcon icon = fontAwesome ? fontAwesomeIcon(name, Qt::black, 24) : materialIcon(name, Qt::black, 24);
    // An unknown name must give an empty text and a null icon, not a substitute drawing.
    if (codePoint == 0) {
        QVERIFY(glyph.isEmpty());
        QVERIFY(icon.isNull());
        return;
    }
    QCOMPARE(glyph.toUcs4().value(0), codePoint);
    QVERIFY(!icon.isNull());
    // The glyph is drawn, not a missing-glyph box: a filled shape of some size.
    QVERIFY(paintedPixels(icon, 24) > 40);
}

void TestInputs::pimInputFollowsOwnerText_data()
{
    // Steps: "owner:<text>" sets a text, "type:<text>" types at the cursor, "home" moves the cursor
    // to the start; the expected text and cursor position follow.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursor"); // -1: not checked
    QTest::newRow("remembered address arrives")
        << QString() << QStringList { u"owner:ali@firma.com"_s } << u"ali@firma.com"_s << -1;
    QTest::newRow("same text again replaces typing")
        << QString() << QStringList { u"owner:ali@firma.com"_s, u"type:.tr"_s, u"owner:ali@firma.com"_s } << u"ali@firma.com"_s
        << -1;
    // The same trap with an empty text: the field began empty, so the owner's value never changed,
    // but abc has to go.
    QTest::newRow("built empty, emptied after typing")
        << QString() << QStringList { u"type:abc"_s, u"owner:"_s } << QString() << 0;
    QTest::newRow("built with a text, emptied after typing")
        << u"ali"_s << QStringList { u"type:veli"_s, u"owner:"_s } << QString() << 0;
    // Shown and new text are both veli, so nothing may be reset: QLineEdit::setText would move the
    // cursor from 0 to the end, 4.
    QTest::newRow("new text equal to typed leaves cursor")
        << QString() << QStringList { u"type:veli"_s, u"home"_s, u"owner:veli"_s } << u"veli"_s << 0;
    // The field shows ab when c arrives; replacing the text puts the cursor after its one letter,
    // at 1.
    QTest::newRow("new text replaces typed") << u"a"_s << QStringList { u"type:b"_s, u"owner:c"_s } << u"c"_s << 1;
    QTest::newRow("back to an earlier owner text")
        << u"x"_s << QStringList { u"owner:y"_s, u"type:z"_s, u"owner:x"_s } << u"x"_s << -1;
}

void TestInputs::pimInputFollowsOwnerText()
{
    QFETCH(QString, start);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(int, cursor);
    Window w;
    QStringList changes;
    auto *input = w.add(new PimInput({ .text = start, .onChanged = [&](const QString &t) { changes << t; } }));
    QVERIFY(w.open());
    input->lineEdit()->setFocus();
    // Typing has to continue the starting text: a followed by b must give ab.
    input->lineEdit()->end(false);
    int typed = 0;
    for (const QString &step : std::as_const(steps)) {
        if (step.startsWith(u"owner:"_s)) {
            input->setText(step.mid(6));
        } else if (step.startsWith(u"type:"_s)) {
            QTest::keyClicks(input->lineEdit(), step.mid(5));
            // Counts the letters without the prefix: type:veli has 9 characters, less 5 makes 4
            // expected changes.
            typed += int(step.size()) - 5;
        } else if (step == u"home") {
            QTest::keyClick(input->lineEdit(), Qt::Key_Home);
        }
    }
    QCOMPARE(input->text(), shown);
    if (cursor >= 0)
        QCOMPARE(input->lineEdit()->cursorPosition(), cursor);
    // Only typing reports changes, one per letter with the whole text.
    QCOMPARE(changes.size(), typed);
}

void TestInputs::pimInputCallbacks()
{
    Window w;
    // One list for the three callbacks, so their order is checked along with their texts.
    QStringList log;
    auto *input = w.add(new PimInput({ .decoration = { .hintText = u"ornek@firma.com"_s, .prefixIcon = u"person"_s },
        .onChanged = [&](const QString &t) { log << u"changed:"_s + t; },
        .onTap = [&] { log << u"tap"_s; },
        .onSubmit = [&](const QString &t) { log << u"submit:"_s + t; } }));
    QVERIFY(w.open());
    QCOMPARE(input->lineEdit()->placeholderText(), u"ornek@firma.com"_s);
    QTest::mouseClick(input->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(input->lineEdit(), u"ab"_s);
    pressEnter(input->lineEdit());
    // Each letter is reported with the whole text so far, and Enter adds a submit but no further
    // change.
    QCOMPARE(log, (QStringList { u"tap"_s, u"changed:a"_s, u"changed:ab"_s, u"submit:ab"_s }));
}

// Hidden text shows bullets "•" by the application's rule for decorated editors.
void TestInputs::passwordIsOneLineOfBullets()
{
    qApp->setStyleSheet(Theme::styleSheet());
    // The style sheet belongs to the whole application. The guard removes it on leaving the slot,
    // even when a failed check returns early, so later tests run without it.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    Window w;
    auto *input = w.add(new PimInput({ .isPassword = true, .text = u"sır"_s }));
    QVERIFY(w.open());
    QTest::keyClicks(input->lineEdit(), u"12"_s);
    pressEnter(input->lineEdit());
    QCOMPARE(input->text(), u"sır12"_s);
    // Three letters from the start and two typed make five bullets, while text() above still
    // returns the real characters.
    QCOMPARE(input->lineEdit()->displayText(), QString(5, QChar(0x2022)));
    // A password must not be given a multi-line editor.
    QVERIFY(input->findChildren<QPlainTextEdit *>().isEmpty());
}

void TestInputs::enterWithEmptyText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("NuvTextField") << u"nuv"_s;
    QTest::newRow("PimInput") << u"pim"_s;
    QTest::newRow("PimInputField") << u"field"_s;
}

void TestInputs::enterWithEmptyText()
{
    QFETCH(QString, kind);
    Window w;
    QStringList submitted;
    const auto submit = [&](const QString &t) { submitted << t; };
    // The three kinds are separate classes, so the rest of the test works on the line edit inside
    // each.
    QLineEdit *edit = nullptr;
    if (kind == u"nuv")
        edit = w.add(new NuvTextField({ .onSubmitted = submit }))->lineEdit();
    else if (kind == u"pim")
        edit = w.add(new PimInput({ .onSubmit = submit }))->lineEdit();
    else
        edit = w.add(new PimInputField({ .label = u"Servis Tipi"_s,
                         .hint = u"Örn: Araç Bakımı"_s,
                         .prefixIcon = u"build"_s,
                         .onSubmit = submit }))
                   ->lineEdit();
    QVERIFY(w.open());
    edit->setFocus();
    pressEnter(edit);
    // The expected list holds one empty string; it is not an empty list. Enter has to submit even
    // when nothing was typed.
    QCOMPARE(submitted, QStringList { QString() });
    // A held Enter submits once; Enter stays with the field.
    pressEnter(edit, true);
    QTest::keyClicks(edit, u"vida"_s);
    pressEnter(edit);
    // Three presses give two entries, because the auto-repeated one in between is dropped.
    QCOMPARE(submitted, (QStringList { QString(), u"vida"_s }));
    // The field must accept Enter even when it is empty or ignores a repeat; otherwise the key
    // would go on to the window and could set off something there.
    QVERIFY(!w.keysReached.contains(Qt::Key_Return));
}

void TestInputs::focusChangesAreReported()
{
    Window w;
    QStringList log;
    auto *a = w.add(new NuvTextField({ .onFocusChange = [&](bool f) { log << (f ? u"a+"_s : u"a-"_s); } }));
    auto *b = w.add(
        new PimInputField({ .label = u"Servis Tipi"_s, .onFocusChange = [&](bool f) { log << (f ? u"b+"_s : u"b-"_s); } }));
    auto *c = w.add(new PimInput({ .onFocusChange = [&](bool f) { log << (f ? u"c+"_s : u"c-"_s); } }));
    QVERIFY(w.open());
    // Focus is given to the outer widget, which has to pass it on to its line edit for a+ to be
    // logged.
    a->setFocus(Qt::TabFocusReason);
    QTest::keyClick(a->lineEdit(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), b->lineEdit());
    QTest::keyClick(b->lineEdit(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c->lineEdit());
    // Leaving a field is reported before entering the next, once each. There is no c- because
    // focus is still in the last field.
    QCOMPARE(log, (QStringList { u"a+"_s, u"a-"_s, u"b+"_s, u"b-"_s, u"c+"_s }));
}

void TestInputs::pimInputFieldLook()
{
    Window w;
    QStringList changes;
    auto *f = w.add(new PimInputField({ .label = u"Servis Tipi"_s,
        .hint = u"Örn: Araç Bakımı"_s,
        .prefixIcon = u"build"_s,
        .onChanged = [&](const QString &t) { changes << t; } }));
    QVERIFY(w.open());
    // The values are read from the decorator that draws the field, so they show what the field set
    // up by itself; the test passed only label, hint, icon and callback.
    const InputDecoration &d = f->decorator()->decoration();
    QCOMPARE(d.contentPadding, QMargins(24, 24, 24, 24));
    QCOMPARE(d.borderRadius, 8.0);
    QCOMPARE(d.borderWidth, 0.5);
    QCOMPARE(d.focusedBorderWidth, 0.8);
    QVERIFY(!d.filled);
    // The hint shows under the floating label once the field has focus.
    f->lineEdit()->clearFocus();
    QCOMPARE(f->decorator()->visibleHint(), QString());
    f->lineEdit()->setFocus();
    QCOMPARE(f->decorator()->visibleHint(), u"Örn: Araç Bakımı"_s);
    QTest::keyClicks(f->lineEdit(), u"Bakim"_s);
    // Reading last() relies on the typing having reported something; the list would otherwise be
    // empty.
    QCOMPARE(changes.last(), u"Bakim"_s);
    f->setText(u"Onarım"_s);
    // Bakim has five letters and so five reports. The count stays at 5 after setText, which must
    // change the text without calling onChanged.
    QCOMPARE(changes.size(), 5);
    QCOMPARE(f->text(), u"Onarım"_s);
}

QTEST_MAIN(TestInputs)
#include "tst_inputs.moc"
