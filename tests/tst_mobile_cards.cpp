/*
 * Checks the card list that replaces a table in narrow windows, from its rules up to its widgets.
 * Table-driven tests cover the functions that turn a width, a text or a JSON row into a decision,
 * a colour or the texts of a card. The later tests show real lists and cards in a window 600
 * pixels wide, below the limit of 700, and drive them with clicks, keys and scrolling. The last
 * one shows two bare labels without the fixture and bounds the processor time a very long text may
 * cost.
 */
#include "library/components/drag.scrolling.h"
#include "support/cost.h"
#include "support/fixture.h"
#include "yardimci/pim.fis.mobile.list.h"
#include "yardimci/pim.responsive.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

// The text must be valid JSON, because the result of the parse is dereferenced as it is.
Json row(const char *text)
{
    return *json::parse(std::string_view(text));
}

// Keeps the order of the texts, which the tests rely on when they address a card by its index.
JsonArray rows(std::initializer_list<const char *> texts)
{
    JsonArray out;
    for (const char *t : texts)
        out.push_back(row(t));
    return out;
}

// Reduces chips to their texts in display order, so a missing, extra or misplaced chip shows up in
// one comparison.
QStringList chipTexts(const QList<PimMobileChip> &chips)
{
    QStringList out;
    for (const PimMobileChip &c : chips)
        out << c.text;
    return out;
}

// Lets the data rows name a configuration by text. Any name other than the first two gives the one
// for orders, so a misspelt name would be tested as orders.
const PimFisMobileConfig &configNamed(const QString &name)
{
    if (name == u"fatura"_s)
        return PimFisMobileConfig::fatura();
    if (name == u"irsaliye"_s)
        return PimFisMobileConfig::irsaliye();
    return PimFisMobileConfig::siparis();
}

} // namespace

class TestMobileCards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isMobile_data();
    void isMobile();
    void turRenk_data();
    void turRenk();
    void configurations_data();
    void configurations();
    void cardContents_data();
    void cardContents();
    void emptyList();
    void listTapsSearchAndSelection();
    void cardCheckMarkAndTrailing();
    void longListBuildsAsItScrolls();
    void longTextsLaidOutByTheirStart();
};

// The limit itself is not mobile: 699 is the last width that is, and 700 the first that isn't.
void TestMobileCards::isMobile_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("mobile");
    QTest::newRow("699") << 699 << true;
    QTest::newRow("700") << 700 << false;
    QTest::newRow("480") << 480 << true;
    QTest::newRow("1440") << 1440 << false;
}

void TestMobileCards::isMobile()
{
    QFETCH(int, width);
    QFETCH(bool, mobile);
    QCOMPARE(PimResponsiveMixin::isMobile(width), mobile);
    // The same rule is asked a second time through a widget, which has to arrive at the width of
    // the window it is shown in.
    AppFixture app({ .windowSize = QSize(width, 800) });
    auto *page = new QLabel(u"liste"_s);
    app.showPage(page);
    QCOMPARE(PimResponsiveMixin::isMobile(page), mobile);
}

// A word is found inside the text in capitals or small letters, but only in its plain spelling.
// "SATIS IRSALIYE" gets the dispatch colour, while the same word with İ, an order with ş or a
// payment with ö falls back to blue-grey. These rows pin that behaviour, so a more tolerant match
// would change them.
void TestMobileCards::turRenk_data()
{
    QTest::addColumn<QString>("text"); // null: no text
    QTest::addColumn<QColor>("color");
    const QColor blueGrey(0x60, 0x7D, 0x8B);
    QTest::newRow("sales invoice") << u"Satış Faturası"_s << QColor(0x8E, 0x24, 0xAA);
    QTest::newRow("capitals") << u"ALIŞ FATURA"_s << QColor(0x8E, 0x24, 0xAA);
    QTest::newRow("dispatch note") << u"SATIS IRSALIYE"_s << QColor(0x03, 0x9B, 0xE5);
    QTest::newRow("dispatch note with İ") << u"Satış İrsaliyesi"_s << blueGrey;
    QTest::newRow("collection") << u"Nakit Tahsilat"_s << QColor(0x00, 0x89, 0x7B);
    QTest::newRow("plain order") << u"Alinan Siparis"_s << QColor(0x2E, 0x7D, 0x32);
    QTest::newRow("order with ş") << u"Satış Siparişi"_s << blueGrey;
    QTest::newRow("payment plain") << u"Kasa Odeme"_s << QColor(0xC6, 0x28, 0x28);
    QTest::newRow("payment with ö") << u"Ödeme"_s << blueGrey;
    // Both words occur in this text, and the invoice colour wins, so the order of the checks
    // matters.
    QTest::newRow("invoice before dispatch") << u"irsaliyeli fatura"_s << QColor(0x8E, 0x24, 0xAA);
    QTest::newRow("empty") << u""_s << blueGrey;
    QTest::newRow("no text") << QString() << blueGrey;
}

void TestMobileCards::turRenk()
{
    QFETCH(QString, text);
    QFETCH(QColor, color);
    // A null QString stands for no text at all and is passed as nullopt. The empty string of the
    // row before it is not null and goes through as a text.
    QCOMPARE(PimFisTurRenk::get(text.isNull() ? std::nullopt : std::optional<QString>(text)), color);
}

void TestMobileCards::configurations_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("chipKeys");
    QTest::addColumn<QString>("typeKey");
    QTest::addColumn<QString>("emptyText");
    QTest::addColumn<QString>("searchHint");
    QTest::addColumn<QColor>("netColor");
    QTest::newRow("invoices") << u"fatura"_s
                              << QStringList { u"tarih"_s, u"netToplam"_s, u"kdvToplam"_s, u"depoAdi"_s, u"ozelKod"_s }
                              << u"turAciklamasi"_s << u"Fatura bulunamadı"_s << u"Fatura ara..."_s
                              << QColor(0x2E, 0x7D, 0x32);
    QTest::newRow("dispatch notes") << u"irsaliye"_s
                                    << QStringList { u"tarih"_s, u"netToplam"_s, u"depoAdi"_s, u"ozelKod"_s }
                                    << u"turAciklamasi"_s << u"İrsaliye bulunamadı"_s << u"İrsaliye ara..."_s
                                    << QColor(0x03, 0x9B, 0xE5);
    QTest::newRow("orders") << u"siparis"_s << QStringList { u"tarih"_s, u"netToplam"_s, u"depoAdi"_s, u"ozelKod"_s }
                            << u"fisTurAciklama"_s << u"Sipariş bulunamadı"_s << u"Sipariş ara..."_s
                            << QColor(0x2E, 0x7D, 0x32);
}

void TestMobileCards::configurations()
{
    QFETCH(QString, name);
    QFETCH(QStringList, chipKeys);
    QFETCH(QString, typeKey);
    QFETCH(QString, emptyText);
    QFETCH(QString, searchHint);
    QFETCH(QColor, netColor);
    const PimFisMobileConfig &c = configNamed(name);
    QStringList keys;
    for (const PimFisChipTanim &chip : c.chips) {
        keys << chip.key;
        // A chip may go without an icon, but an icon that is set must have a glyph to draw.
        QVERIFY2(chip.icon.isNull() || !chip.icon.text().isEmpty(), qPrintable(chip.key));
    }
    QCOMPARE(keys, chipKeys);
    QCOMPARE(c.titleKey, u"cariUnvani"_s);
    QCOMPARE(c.subtitleKeys, QStringList({ u"fisNo"_s, u"belgeNo"_s }));
    QCOMPARE(c.typeKey, typeKey);
    QCOMPARE(c.emptyText, emptyText);
    QCOMPARE(c.searchHint, searchHint);
    QVERIFY(!c.emptyIcon.isNull());
    // These checks go by position: every configuration starts with the date, has the net amount
    // second and ends with the special code. A chip added at either end breaks them.
    QVERIFY(c.chips[0].isDate && !c.chips[0].isMoney);
    QVERIFY(c.chips[1].isMoney);
    QCOMPARE(c.chips[1].prefix, u"Net: "_s);
    QCOMPARE(c.chips[1].color, std::optional<QColor>(netColor));
    QCOMPARE(c.chips.last().prefix, u"Ö.Kod: "_s);
}

void TestMobileCards::cardContents_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QStringList>("chips");
    // Everything is filled in, so all five chips appear. 1234.5 is written as 1.234,50, with a dot
    // for thousands and two decimals, and the two numbers of the subtitle are joined by a bullet.
    QTest::newRow("full invoice")
        << u"fatura"_s
        << uR"({"id":1,"cariUnvani":"Anadolu Gıda","fisNo":"SF-000012","belgeNo":"ABC2025000000012","tarih":"2025-03-05T00:00:00","netToplam":1234.5,"kdvToplam":222.21,"depoAdi":"Merkez Depo","ozelKod":"A1","turAciklamasi":"Satış Faturası"})"_s
        << u"Anadolu Gıda"_s << u"SF-000012  •  ABC2025000000012"_s
        << QStringList { u"05.03.2025"_s, u"Net: 1.234,50"_s, u"KDV: 222,21"_s, u"Merkez Depo"_s, u"Ö.Kod: A1"_s };
    // A VAT of 0 gives no chip, and an empty document number drops its separator too, leaving
    // "SF-7" alone. The amount arrives as the text "100" and is still formatted as a number.
    QTest::newRow("no VAT, no special code, empty document number")
        << u"fatura"_s
        << uR"({"cariUnvani":"Ege Ltd","fisNo":"SF-7","belgeNo":"","tarih":"2025-03-05T10:15:00.123","netToplam":"100","kdvToplam":0,"depoAdi":"Depo 2"})"_s
        << u"Ege Ltd"_s << u"SF-7"_s << QStringList { u"05.03.2025"_s, u"Net: 100,00"_s, u"Depo 2"_s };
    // A text that can't be read as a date is cut to its first ten characters, the length of a
    // date: "bilinmiyor-tarih" becomes "bilinmiyor". An amount that is no number gives no chip,
    // and neither does an empty or null value.
    QTest::newRow("date that is no date, amount that is no number")
        << u"irsaliye"_s
        << uR"({"fisNo":null,"belgeNo":"IR-9","tarih":"bilinmiyor-tarih","netToplam":"yok","depoAdi":"","ozelKod":null})"_s
        << QString() << u"IR-9"_s << QStringList { u"bilinmiyo"_s + u"r"_s };
    // Eight characters are below the cut at ten, so the text stays whole. A negative amount keeps
    // its chip, unlike a VAT of zero, and a special code stored as a number is shown as text.
    QTest::newRow("short date text kept whole")
        << u"siparis"_s << uR"({"cariUnvani":"X","tarih":"05/03/25","netToplam":-50.25,"ozelKod":7})"_s << u"X"_s << QString()
        << QStringList { u"05/03/25"_s, u"Net: -50,25"_s, u"Ö.Kod: 7"_s };
}

void TestMobileCards::cardContents()
{
    QFETCH(QString, config);
    QFETCH(QString, row);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(QStringList, chips);
    // The fetched text has the same name as the helper function and hides it, hence the leading
    // colons.
    const Json r = ::row(row.toUtf8().constData());
    const PimFisMobileConfig &c = configNamed(config);
    QCOMPARE(PimFisMobileList::titleOf(r, c), title);
    QCOMPARE(PimFisMobileList::subtitleOf(r, c), subtitle);
    QCOMPARE(chipTexts(PimFisMobileList::chipsOf(r, c)), chips);
}

void TestMobileCards::emptyList()
{
    AppFixture app({ .windowSize = QSize(600, 900) });
    auto *list = new PimFisMobileList({ .config = PimFisMobileConfig::irsaliye() });
    app.showPage(list);
    QVERIFY(waitUntil([&] { return list->isVisible(); }));
    QVERIFY(list->emptyView()->isVisible());
    // The scroll area gives way to the empty view, but the search field must stay, or a search
    // without results could not be changed.
    QVERIFY(!list->scrollArea()->isVisible());
    QCOMPARE(list->findChild<QLabel *>(u"emptyText"_s)->text(), u"İrsaliye bulunamadı"_s);
    QVERIFY(list->searchController()->isVisible());
    QVERIFY(list->cards().isEmpty());
}

void TestMobileCards::listTapsSearchAndSelection()
{
    AppFixture app({ .windowSize = QSize(600, 900) });
    QList<qint64> tapped;
    QList<qint64> toggled;
    int searches = 0;
    PimFisMobileList::Args args;
    // The three rows differ in their type text: one for an invoice, one for a dispatch note and
    // one without any, which the status bands are checked against.
    args.rows = rows({ R"({"id":11,"cariUnvani":"Bir","fisNo":"F-1","turAciklamasi":"Alış Faturası","netToplam":10})",
        R"({"id":12,"cariUnvani":"İki","fisNo":"F-2","turAciklamasi":"Satis Irsaliye"})",
        R"({"id":13,"cariUnvani":"Üç","fisNo":"F-3"})" });
    // Both callbacks read the id without a check, so every row of this list needs a numeric one.
    args.onTap = [&](const Json &r) { tapped << *json::intOf(*json::member(r, "id")); };
    args.onSearch = [&] { ++searches; };
    args.config = PimFisMobileConfig::fatura();
    args.selectedIds = { 12 };
    args.onSelect = [&](const Json &r) { toggled << *json::intOf(*json::member(r, "id")); };
    auto *list = new PimFisMobileList(std::move(args));
    app.showPage(list);
    QVERIFY(waitUntil([&] { return list->cards().size() == 3 && list->cards()[0]->isVisible(); }));

    const auto cards = list->cards();
    // The cards scroll by dragging; a tap still reaches its card (below).
    QVERIFY(DragScrolling::enabled(list->scrollArea()));
    QCOMPARE(cards[0]->title(), u"Bir"_s);
    QCOMPARE(cards[0]->statusBand()->text(), u"Alış Faturası"_s);
    QCOMPARE(cards[0]->statusBand()->color(), QColor(0x8E, 0x24, 0xAA));
    QCOMPARE(cards[1]->statusBand()->color(), QColor(0x03, 0x9B, 0xE5));
    QCOMPARE(cards[2]->statusBand()->text(), QString()); // no kind: blue-grey band without text
    QCOMPARE(cards[2]->statusBand()->color(), QColor(0x60, 0x7D, 0x8B));

    // Selection boxes; the selected card shows the check-circle.
    QVERIFY(!cards[0]->isSelected());
    QVERIFY(cards[1]->isSelected());
    QVERIFY(cards[1]->checkMark()->isVisible());
    QVERIFY(!cards[0]->checkMark()->isVisible());
    // With onSelect set, the leading widget of a card is its selection box.
    auto *box = qobject_cast<QCheckBox *>(cards[0]->leading());
    QVERIFY(box && !box->isChecked());
    // A click on the box must reach onSelect only. If it also went through to the card, selecting
    // an entry would open it.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(toggled, QList<qint64> { 11 });
    QVERIFY(tapped.isEmpty());

    QTest::mouseClick(cards[2], Qt::LeftButton, {}, QPoint(cards[2]->width() / 2, cards[2]->height() - 6));
    QCOMPARE(tapped, QList<qint64> { 13 });
    // A focused card answers to Return as it does to a tap, which makes the list usable from the
    // keyboard.
    cards[1]->setFocus();
    QTest::keyClick(cards[1], Qt::Key_Return);
    QCOMPARE(tapped, (QList<qint64> { 13, 12 }));

    // The search runs on Enter in the field and on its button.
    QLineEdit *search = list->searchController();
    search->setFocus();
    QTest::keyClicks(search, u"Anadolu"_s);
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(searches, 1);
    QCOMPARE(search->text(), u"Anadolu"_s);
    QVERIFY(app.top()->pressButton(u"Ara"_s));
    QCOMPARE(searches, 2);

    // Without onSelect there are no boxes and nothing is selected.
    PimFisMobileList::Args plain;
    plain.rows = rows({ R"({"id":12,"cariUnvani":"İki"})" });
    plain.config = PimFisMobileConfig::siparis();
    // The id matches the row on purpose: without onSelect the list has to ignore it. The list is
    // never shown, so the first cards must exist as soon as it is constructed.
    plain.selectedIds = { 12 };
    PimFisMobileList plainList(std::move(plain));
    QVERIFY(!plainList.cards()[0]->leading());
    QVERIFY(!plainList.cards()[0]->isSelected());
}

void TestMobileCards::cardCheckMarkAndTrailing()
{
    AppFixture app({ .windowSize = QSize(600, 900) });
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    // The test keeps this pointer to see that the card really shows the widget it was given.
    auto *trailing = new QLabel(u"1.250,00 ₺"_s);
    PimMobileListCard::Args withTrailing;
    withTrailing.title = u"Bakiye kartı"_s;
    withTrailing.trailing = trailing;
    withTrailing.selected = true;
    withTrailing.leading = new PimMobileAvatar;
    auto *a = new PimMobileListCard(std::move(withTrailing));
    PimMobileListCard::Args plain;
    // The adjacent literals are joined before the suffix applies, so this is one long title, meant
    // to need more than two lines.
    plain.title = u"Çok uzun bir cari unvanı ki iki satıra sığmayacak kadar uzun olsun diye yazılmış, "
                  u"devamı da var ve bitmiyor, hâlâ sürüyor; üstelik bir de şube adı, adresi ve yetkili kişisi "_s
                  u"eklenmiş, böylece üç satırı rahatça aşıyor"_s;
    plain.selected = true;
    auto *b = new PimMobileListCard(std::move(plain));
    column->addWidget(a);
    column->addWidget(b);
    column->addStretch();
    app.showPage(page);
    QVERIFY(waitUntil([&] { return a->isVisible(); }));
    QVERIFY(trailing->isVisible());
    // A card with a trailing widget has no check mark at all, although it is selected, so the
    // pointer is null. The other card keeps its mark as an object and merely hides it when
    // deselected.
    QVERIFY(!a->checkMark());
    QVERIFY(b->checkMark()->isVisible());
    QVERIFY(!a->statusBand());
    QVERIFY(!a->subtitleLabel()); // no subtitle, no line
    // The title takes at most two lines, the second cut with an ellipsis.
    const QStringList lines = b->titleLabel()->shownLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[1].endsWith(QChar(0x2026)));
    b->setSelected(false);
    QVERIFY(!b->checkMark()->isVisible());
}

void TestMobileCards::longListBuildsAsItScrolls()
{
    AppFixture app({ .windowSize = QSize(600, 800) });
    JsonArray many;
    for (int i = 0; i < 130; ++i) {
        JsonObject r;
        r["id"] = i;
        r["cariUnvani"] = "Cari " + std::to_string(i);
        many.push_back(r);
    }
    auto *list = new PimFisMobileList({ .rows = many, .config = PimFisMobileConfig::fatura() });
    app.showPage(list);
    QVERIFY(waitUntil([&] { return list->scrollArea()->isVisible(); }));
    // Showing the list must not build all 130 cards at once; the rest follow as the end is
    // reached.
    QVERIFY(list->cards().size() < 130);
    QScrollBar *bar = list->scrollArea()->verticalScrollBar();
    // Each jump to the end asks for more cards, which raises the maximum for the next jump. The
    // limit of 20 rounds ends the loop if no more cards come, and the count below then fails.
    for (int i = 0; i < 20 && list->cards().size() < 130; ++i) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    QCOMPARE(list->cards().size(), 130);
    // The title of the last card shows that the cards built later were appended in row order.
    QCOMPARE(list->cards().last()->title(), u"Cari 129"_s);
}

// A card's text as long as a spreadsheet cell holds is laid out in the time of a short one, and
// shows what its start shows.
void TestMobileCards::longTextsLaidOutByTheirStart()
{
    // The word and its blank are 7 characters, and 7 times 4681 is exactly 32767, so the text
    // fills the whole length.
    const QString text = u"kelime "_s.repeated(4681).left(32767);
    PimElidedLabel whole(text, 3);
    // The first 2000 characters are far more than three lines of 360 pixels hold, so both labels
    // must look the same.
    PimElidedLabel start(text.left(2000), 3);
    for (PimElidedLabel *label : { &whole, &start }) {
        // Equal widths are needed for equal line breaks. The height follows from each label's own
        // text, so a difference there would also show in the images.
        label->resize(360, label->heightForWidth(360));
        label->show();
    }
    // Both windows must be on screen before the measuring starts, so that the cost of showing them
    // is not counted.
    QVERIFY(QTest::qWaitForWindowExposed(&whole));
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    QStringList lines;
    QSize hint;
    const testing::Cost cost = testing::costOf([&] {
        // Fifty rounds of size, lines and painting, since each could lay out the text on its own.
        // The bound of 3000 ms leaves 60 ms for a round.
        for (int i = 0; i < 50; ++i) {
            hint = whole.sizeHint();
            lines = whole.shownLines();
            whole.grab();
        }
    });
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines, start.shownLines());
    QCOMPARE(hint, start.sizeHint());
    // Compares the painted pixels, which catches a cut that changes the drawing while the reported
    // lines still agree.
    QCOMPARE(whole.grab().toImage(), start.grab().toImage());
    // Generous against a sanitizer build on a loaded machine; the whole text took seconds.
    QVERIFY2(cost.cpuMs < 3000, qPrintable(QString::number(cost.cpuMs)));
}

QTEST_MAIN(TestMobileCards)
#include "tst_mobile_cards.moc"
