// The bulk discount dialog (the amount as a fourth rate, the badge, the information line, the
// apply button) and the document entry's "Toplu İskonto Uygula" over its lines.
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/classes/toplu.indirim.dialog.h"
#include "library/services/api.h"
#include "pages/belge/toplu.indirim.belge.h"
#include "support/fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using testing::AppFixture;

namespace {

// Filled by the apply callback. kez counts the calls, so a double apply shows up, and oranlar
// keeps only the rates of the last call.
struct Uygulanan {
    int kez = 0;
    QList<double> oranlar;
};

// Waits for the route with the dialog's title and takes its content. Returns null when no such
// route is found or its content is another type, so callers check with QVERIFY before using it.
TopluIndirimDialog *acikDialog(AppFixture &f)
{
    Route *r = f.waitForTitle(u"TOPLU İNDİRİM"_s);
    return r ? qobject_cast<TopluIndirimDialog *>(r->content()) : nullptr;
}

// Gives an empty string for a missing label, a hidden one and one without text alike, so an empty
// expected value in the data rows means "nothing shown". isHidden() looks at the label's own flag,
// not at whether its parents are on screen.
QString gorunenMetin(TopluIndirimDialog *d, const QString &name)
{
    auto *l = d->findChild<QLabel *>(name);
    return l && !l->isHidden() ? l->text() : QString();
}

// Builds a document line whose netToplam already includes its one discount and VAT: satir(2, 100,
// 20, 10) gives 200 * 0.9 * 1.2 = 216. The description "kalır" is there so belgeSatirlari can
// check that fields unrelated to the discount survive.
JsonObject satir(double miktar, double birimFiyat, double kdvOrani, double indirim1)
{
    const double net = miktar * birimFiyat * (1 - indirim1 / 100);
    return { { "satirNo", 1 }, { "stokId", 3 }, { "miktar", miktar }, { "birimFiyat", birimFiyat },
        { "indirim1", indirim1 }, { "indirim2", 0.0 }, { "indirim3", 0.0 }, { "kdvOrani", kdvOrani },
        { "netToplam", net * (1 + kdvOrani / 100) }, { "satirAciklamasi", "kalır" } };
}

} // namespace

// QtTest runs each private slot as a test. A slot with a _data partner runs once per row of that
// partner, and cleanup() runs after every one of those runs.
class TestTopluIndirim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void dialog_data();
    void dialog();
    void uygulaVeKapat();
    void belgeSatirlari_data();
    void belgeSatirlari();
    void belgeReddi_data();
    void belgeReddi();
};

// The permissions are static state that belgeReddi edits in place. Without this reset a refused
// permission would leak into the rows and tests that follow.
void TestTopluIndirim::cleanup()
{
    Static::resetToInitial();
}

void TestTopluIndirim::dialog_data()
{
    // genel is the total with the discounts already on the lines, raw the total without any. The
    // amount comes off genel, but the resulting rate is measured against raw, because the new
    // rates replace the old ones.
    QTest::addColumn<double>("genel");
    QTest::addColumn<double>("raw");
    QTest::addColumn<QStringList>("alanlar");
    QTest::addColumn<double>("ind4");
    QTest::addColumn<QString>("rozet");
    QTest::addColumn<QString>("bilgi");
    QTest::addColumn<bool>("acik");
    QTest::addColumn<QString>("uyari"); // what keeps it from applying
    const QString yeni = u" indirime karşılık gelir → Yeni toplam: "_s;
    QTest::newRow("amount on an undiscounted basket") << 500.0 << 500.0 << QStringList { {}, {}, {}, u"50"_s } << 10.0
                                                      << u"-%10,0"_s << u"≈ %10,0"_s + yeni + u"450,00 ₺"_s << true << QString();
    // 450 - 50 leaves 400, which is 20 % off the raw 500, not the 11.1 % it would be off 450.
    QTest::newRow("amount over earlier discounts") << 450.0 << 500.0 << QStringList { {}, {}, {}, u"50"_s } << 20.0 << u"-%20,0"_s
                                                   << u"≈ %20,0"_s + yeni + u"400,00 ₺"_s << true << QString();
    // Rates compound instead of adding up: 1 - 0.9 * 0.9 = 0.19. The information line stays empty
    // because no amount was typed.
    QTest::newRow("two rates") << 500.0 << 500.0 << QStringList { u"10"_s, u"10"_s, {}, {} } << 0.0 << u"-%19,0"_s << QString()
                               << true << QString();
    // The amount alone asks for 450, but 20 % already brings 500 down to 400. The fourth rate
    // stops at 0 instead of going negative and raising the total again.
    QTest::newRow("a rate beyond the amount") << 500.0 << 500.0 << QStringList { u"20"_s, {}, {}, u"50"_s } << 0.0 << u"-%20,0"_s
                                              << u"≈ %0,0"_s + yeni + u"400,00 ₺"_s << true << QString();
    QTest::newRow("a negative rate") << 500.0 << 500.0 << QStringList { u"-10"_s, {}, {}, {} } << 0.0 << QString() << QString()
                                     << false << u"İndirim 1 %0 ile %100 arasında olmalı."_s;
    // The badge still shows an out-of-range rate; only the button and the warning react to it.
    QTest::newRow("a rate over 100") << 500.0 << 500.0 << QStringList { {}, u"150"_s, {}, {} } << 0.0 << u"-%150,0"_s << QString()
                                     << false << u"İndirim 2 %0 ile %100 arasında olmalı."_s;
    QTest::newRow("a negative amount") << 500.0 << 500.0 << QStringList { u"10"_s, {}, {}, u"-5"_s } << 0.0 << u"-%10,0"_s
                                       << QString() << false << u"Tutarsal İndirim eksi olamaz."_s;
    // The amount is capped at the whole total, so the rate stops at 100 and the new total at 0.
    QTest::newRow("amount above the total") << 500.0 << 500.0 << QStringList { {}, {}, {}, u"600"_s } << 100.0 << u"-%100,0"_s
                                            << u"≈ %100,0"_s + yeni + u"0,00 ₺"_s << true << QString();
    QTest::newRow("comma point") << 500.0 << 500.0 << QStringList { u"12,5"_s, {}, {}, {} } << 0.0 << u"-%12,5"_s << QString()
                                 << true << QString();
    QTest::newRow("thousands") << 5000.0 << 5000.0 << QStringList { {}, {}, {}, u"1.000,00"_s } << 20.0 << u"-%20,0"_s
                               << u"≈ %20,0"_s + yeni + u"4.000,00 ₺"_s << true << QString();
    // The text breaks the Turkish format, where the point groups thousands and the comma marks
    // decimals. It counts as 0 in the sums, yet still blocks applying with its own message.
    QTest::newRow("unreadable is 0") << 500.0 << 500.0 << QStringList { {}, {}, {}, u"1,000.50"_s } << 0.0 << QString()
                                     << QString() << false << u"Tutarsal İndirim: sayı okunamadı."_s;
    QTest::newRow("a rate beside an unreadable amount")
        << 500.0 << 500.0 << QStringList { u"10"_s, {}, {}, u"1,000.50"_s } << 0.0 << u"-%10,0"_s << QString() << false
        << u"Tutarsal İndirim: sayı okunamadı."_s;
    // The point is read as a thousands separator, so this is 12500 and not 12.5, and the range
    // check refuses it.
    QTest::newRow("a thousands point in a rate")
        << 500.0 << 500.0 << QStringList { u"12.500"_s, {}, {}, {} } << 0.0 << u"-%12.500,0"_s << QString() << false
        << u"İndirim 1 %0 ile %100 arasında olmalı."_s;
    // Nothing entered disables the button without a warning.
    QTest::newRow("all empty") << 500.0 << 500.0 << QStringList { {}, {}, {}, {} } << 0.0 << QString() << QString() << false
                               << QString();
    // A raw total of 0 must not lead to a division by zero: the rate is 0 and applying stays
    // possible.
    QTest::newRow("zero-priced lines") << 0.0 << 0.0 << QStringList { {}, {}, {}, u"50"_s } << 0.0 << QString()
                                       << u"≈ %0,0"_s + yeni + u"0,00 ₺"_s << true << QString();
}

void TestTopluIndirim::dialog()
{
    QFETCH(double, genel);
    QFETCH(double, raw);
    QFETCH(QStringList, alanlar);
    AppFixture f;
    TopluIndirimDialog::goster(genel, raw, {});
    TopluIndirimDialog *d = acikDialog(f);
    QVERIFY(d);
    QCOMPARE(d->findChild<QLabel *>(u"fisToplami"_s)->text(), Ortak::formatMoney(genel) + u" ₺"_s);
    // Fields 0 to 2 are the rates and field 3 is the amount. Every row must supply four strings;
    // an empty one types nothing.
    for (int i = 0; i < 4; ++i)
        QTest::keyClicks(d->alan(i), alanlar[i]);
    QTEST(d->ind4(), "ind4");
    QTEST(gorunenMetin(d, u"toplamRozeti"_s), "rozet");
    QTEST(gorunenMetin(d, u"bilgiSatiri"_s), "bilgi");
    QTEST(d->uygulaButonu()->isEnabled(), "acik");
    QTEST(gorunenMetin(d, u"uyariSatiri"_s), "uyari");
}

void TestTopluIndirim::uygulaVeKapat()
{
    AppFixture f;
    Uygulanan u;
    auto kayit = [&u](double a, double b, double c, double d) {
        ++u.kez;
        u.oranlar = { a, b, c, d };
    };

    // Applied: the four rates, once, then the dialog closes.
    TopluIndirimDialog::goster(500, 500, kayit);
    TopluIndirimDialog *d = acikDialog(f);
    QVERIFY(d);
    QTest::keyClicks(d->alan(0), u"10"_s);
    QTest::keyClicks(d->alan(3), u"100"_s);
    QTest::mouseClick(d->uygulaButonu(), Qt::LeftButton);
    // The second click comes before the wait for closing, so kez staying at 1 shows that a quick
    // double click applies only once.
    QTest::mouseClick(d->uygulaButonu(), Qt::LeftButton);
    QTRY_VERIFY(f.navigator().findChildren<TopluIndirimDialog *>().isEmpty());
    QCOMPARE(u.kez, 1);
    QCOMPARE(u.oranlar.mid(0, 3), (QList<double> { 10, 0, 0 }));
    QVERIFY(qFuzzyCompare(u.oranlar[3], 100.0 / 9)); // 400 of the 450 left after 10 %

    // "İptal" and a tap outside close it without applying.
    for (bool disari : { false, true }) {
        // The same callback is passed again, so any call made while cancelling would raise kez
        // above the 1 left by the first part.
        TopluIndirimDialog::goster(500, 500, kayit);
        d = acikDialog(f);
        QVERIFY(d);
        QTest::keyClicks(d->alan(0), u"10"_s);
        if (disari)
            QTest::mouseClick(f.top(), Qt::LeftButton, {}, QPoint(3, 3));
        else
            QTest::mouseClick(d->findChild<QPushButton *>(u"iptal"_s), Qt::LeftButton);
        QTRY_VERIFY(f.navigator().findChildren<TopluIndirimDialog *>().isEmpty());
    }
    QCOMPARE(u.kez, 1);
}

// The expected rates show where the dialog's values land: a lone amount becomes indirim1, since
// empty rates leave no gap, while two typed rates keep indirim1 and indirim2.
void TestTopluIndirim::belgeSatirlari_data()
{
    QTest::addColumn<JsonArray>("satirlar");
    QTest::addColumn<QStringList>("alanlar");
    QTest::addColumn<double>("indirim1");
    QTest::addColumn<double>("indirim2");
    QTest::addColumn<double>("genelToplam");
    // Two lines, 240 and 260 with VAT: 500.
    const JsonArray indirimsiz { satir(2, 100, 20, 0), satir(1, 200, 30, 0) };
    // With 10 % off, the lines are 216 and 234, together 450. Taking 50 off leaves 400, which is
    // 20 % of the undiscounted 500, and that replaces the old 10 %.
    const JsonArray indirimli { satir(2, 100, 20, 10), satir(1, 200, 30, 10) };
    QTest::newRow("an amount") << indirimsiz << QStringList { {}, {}, {}, u"50"_s } << 10.0 << 0.0 << 450.0;
    QTest::newRow("an amount replaces earlier discounts") << indirimli << QStringList { {}, {}, {}, u"50"_s } << 20.0 << 0.0
                                                          << 400.0;
    QTest::newRow("two rates") << indirimsiz << QStringList { u"10"_s, u"10"_s, {}, {} } << 10.0 << 10.0 << 405.0;
}

void TestTopluIndirim::belgeSatirlari()
{
    QFETCH(JsonArray, satirlar);
    QFETCH(QStringList, alanlar);
    QFETCH(double, indirim1);
    QFETCH(double, indirim2);
    AppFixture f;
    // The outer optional is empty until the coroutine finishes; the inner one is empty when
    // nothing was applied.
    std::optional<std::optional<JsonArray>> sonuc;
    // The coroutine reaches its captures through the lambda object, so akis must stay a named
    // local that outlives the run.
    auto akis = [&]() -> QCoro::Task<void> {
        auto t = TopluIndirimBelge::topluIskontoUygula(satirlar);
        sonuc = co_await std::move(t);
    };
    // A QCoro task starts at once and keeps running when the returned object is dropped. Awaiting
    // it here would block, because the dialog still needs the clicks below.
    akis();
    TopluIndirimDialog *d = acikDialog(f);
    QVERIFY(d);
    for (int i = 0; i < 4; ++i)
        QTest::keyClicks(d->alan(i), alanlar[i]);
    QTest::mouseClick(d->uygulaButonu(), Qt::LeftButton);
    QTRY_VERIFY(sonuc.has_value());
    QVERIFY(sonuc->has_value());
    const JsonArray &yeni = **sonuc;
    QCOMPARE(yeni.size(), satirlar.size());
    for (const Json &line : yeni) {
        // The fallback -1 makes a missing field fail. qFuzzyCompare is relative and useless
        // against 0, which is fine here because indirim1 is above 0 in every row.
        QVERIFY(qFuzzyCompare(Api::number(line, "indirim1").value_or(-1), indirim1));
        QCOMPARE(Api::number(line, "indirim2").value_or(-1), indirim2);
        QCOMPARE(Api::number(line, "indirim3").value_or(-1), 0.0);
        QCOMPARE(Api::text(line, "satirAciklamasi"), u"kalır"_s);
        const double toplam = Api::number(line, "miktar").value_or(0) * Api::number(line, "birimFiyat").value_or(0);
        QCOMPARE(Api::number(line, "toplam").value_or(-1), toplam);
        // Ties the stored parts together: 200 with 10 % off and 20 % VAT is 200 - 20 + 36 = 216.
        QVERIFY(qFuzzyCompare(Api::number(line, "netToplam").value_or(0),
            toplam - Api::number(line, "indirimToplam").value_or(0) + Api::number(line, "kdvTutari").value_or(0)));
    }
    QFETCH(double, genelToplam);
    // Summing the lines leaves rounding noise, hence the tolerance; a failure prints twelve
    // decimals to make the difference visible.
    QVERIFY2(qAbs(TopluIndirimBelge::genelToplam(yeni) - genelToplam) < 1e-9,
        qPrintable(QString::number(TopluIndirimBelge::genelToplam(yeni), 'f', 12)));
    QVERIFY(f.waitForSnack(u"Başarılı"_s, u"Toplu indirim uygulandı."_s));
}

void TestTopluIndirim::belgeReddi_data()
{
    QTest::addColumn<int>("satirSayisi");
    QTest::addColumn<QString>("kapaliYetki");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("no lines") << 0 << QString() << u"Satır bulunmuyor"_s;
    // Each of the three discount permissions is switched off alone, so one missing permission is
    // enough for a refusal.
    for (int i = 1; i <= 3; ++i) {
        QTest::addRow("discount %d refused", i)
            << 1 << u"Iskonto%1Uygulayabilsin"_s.arg(i) << u"İskonto uygulama yetkiniz bulunmuyor."_s;
    }
}

void TestTopluIndirim::belgeReddi()
{
    QFETCH(int, satirSayisi);
    QFETCH(QString, kapaliYetki);
    AppFixture f;
    if (!kapaliYetki.isEmpty())
        Static::yetkiler()["IslemYetkileri"].as_object()[kapaliYetki.toStdString()] = false;
    // In the "no lines" row the permission is present, so that refusal can only come from the
    // empty array.
    QVERIFY(TopluIndirimBelge::yetkiVar() == kapaliYetki.isEmpty());
    JsonArray satirlar;
    for (int i = 0; i < satirSayisi; ++i)
        satirlar.push_back(satir(1, 10, 20, 0));
    std::optional<std::optional<JsonArray>> sonuc;
    auto akis = [&]() -> QCoro::Task<void> {
        auto t = TopluIndirimBelge::topluIskontoUygula(satirlar);
        sonuc = co_await std::move(t);
    };
    akis();
    QTRY_VERIFY(sonuc.has_value());
    // Finished, but with an empty inner value: the caller gets no lines to put in place of its
    // own.
    QVERIFY(!sonuc->has_value());
    QVERIFY(f.navigator().findChildren<TopluIndirimDialog *>().isEmpty());
    QFETCH(QString, mesaj);
    QVERIFY(f.waitForSnack(u"Uyarı"_s, mesaj));
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TestTopluIndirim)
#include "tst_toplu_indirim.moc"
