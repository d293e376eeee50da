// Firm settings, system settings and the image picker, against the stand-in through the real widgets.

#include "library/classes/firm.logo.h"
#include "library/components/nuv.form.field.h"
#include "library/components/page/yuzen.buton.h"
#include "library/widgets/side.navigation.h"
#include "pages/anasayfa/build.page.h"
#include "pages/fisler/fatura/perakende/musteri.ekrani.app.h"
#include "pages/tanimlar/ayarlar/ayarlar.h"
#include "pages/tanimlar/ayarlar/sistem.ayarlari.h"
#include "platform/doubles.dialogs.h"
#include "platform/doubles.image.picker.h"
#include "servis/demo.store.h"
#include "support/cost.h"
#include "support/fixture.h"
#include "support/named.pipe.h"
#include "support/pictures.h"
#include "support/transfer.server.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

// Empty text gives an empty row; other text must be a JSON object, as the parse result is used
// unchecked.
JsonObject firmRow(const QString &extraJson)
{
    JsonObject row;
    if (!extraJson.isEmpty())
        row = json::parse(extraJson.toUtf8())->as_object();
    return row;
}

// Answers the firm list with exactly this list (the save still reaches the store).
void answerFirm(AppFixture &f, const Json &list)
{
    JsonObject body;
    body["resultCode"] = 0;
    body["resultObject"] = list;
    f.service().answer(u"/Tanimlar/AyarlarListele"_s, body);
}

// Encodes a picture of one colour; despite the name, the format may be any that QImage can write,
// and the JPEG and BMP rows of scaleImage_data use it too.
QByteArray pngBytes(int w, int h, const char *format = "png")
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(QColor(0x15, 0x65, 0xC0));
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return out;
}

// Asks the reader for size and format without reading the image itself. Bytes that are no picture
// give an invalid size, which a comparison with a real one catches.
QSize sizeOf(const QByteArray &bytes, QByteArray *format = nullptr)
{
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    if (format)
        *format = r.format();
    return r.size();
}

// A template because the two settings pages are passed by their own types; loading() is the one
// thing it needs from them. False means the wait ran out.
template <class Page> bool loadedPage(Page *page)
{
    return waitUntil([&] { return !page->loading(); });
}

// The settings travel as JSON text inside the JSON body; this answers the inner text with its
// escapes resolved, ready to compare with plain JSON.
QString savedText(AppFixture &f)
{
    return json::stringOr(f.service().lastRequest(u"/Tanimlar/AyarGuncelle"_s).json(), "ayarlarJson");
}

// What is saved when the stored text gives nothing usable: credit sale on, the other switches off,
// choice 1. The tests compare whole texts, so the order of the members counts as well.
const char *const defaultsText = R"({"VeresiyeSatisYapilabilsin":true,"ResmiBelgeOndeger":false,)"
                                 R"("OtomatikFisYazdirmaAktif":false,"StokNegatifSatisaKapali":false,"FisYaziciLogolu":false,)"
                                 R"("AdisyonFaturalamaTuru":1})";

} // namespace

// QtTest calls init() before each test function and again before each data row, so a scripted
// picker left or replaced by one row does not reach the next.
class TestAyarlar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void menuKeys();
    void saveOnlyAfterLoad_data();
    void saveOnlyAfterLoad();
    void firmRecordRoundTrip();
    void firmFallbacks();
    void logo_data();
    void logo();
    void largeLogoDecodedOnceOffTheInterface();
    void eInvoiceSwitchAndIntegrator();
    void sectionTitles();
    void systemText_data();
    void systemText();
    void systemEditsAndFirmFields();
    void systemUnwritableMember();
    void scaleImage_data();
    void scaleImage();
    void realPickerUsesFileDialogs();
    void pictureOfManyPixels_data();
    void pictureOfManyPixels();
    void chosenPathIsNoFile_data();
    void chosenPathIsNoFile();

private:
    // Not owned: setImagePicker() was given the object. It must not be used after a test has
    // installed another picker.
    platform::ScriptedImagePicker *m_picker = nullptr;
};

void TestAyarlar::init()
{
    auto picker = std::make_unique<platform::ScriptedImagePicker>();
    // Taken before the move, which leaves the unique_ptr null.
    m_picker = picker.get();
    platform::setImagePicker(std::move(picker));
}

void TestAyarlar::menuKeys()
{
    AppFixture f({ .demoFirm = true });
    QWidget *a = buildPage(u"ayarlar"_s);
    // The casts prove which page a key builds, not just that it builds something. The pages are
    // never put on a route, so the test deletes them itself.
    QVERIFY(qobject_cast<Ayarlar *>(a));
    QWidget *s = buildPage(u"sistem_ayarlari"_s);
    QVERIFY(qobject_cast<SistemAyarlari *>(s));
    delete a;
    delete s;
}

void TestAyarlar::saveOnlyAfterLoad_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list"); // empty: the stand-in's record; "fail": a 500 answer
    QTest::addColumn<bool>("enabled");
    // Two pages by four answers make eight rows. Of the answers, just the one with a record that
    // is an object may enable saving; an error, an empty list and the number 5 in place of a row
    // leave nothing to save back.
    for (const QString &page : { u"firm"_s, u"system"_s }) {
        QTest::addRow("%s, record", qPrintable(page)) << page << QString() << true;
        QTest::addRow("%s, failed", qPrintable(page)) << page << u"fail"_s << false;
        QTest::addRow("%s, empty list", qPrintable(page)) << page << u"[]"_s << false;
        QTest::addRow("%s, row not an object", qPrintable(page)) << page << u"[5]"_s << false;
    }
}

// A save sends the whole record, so one made before a record was loaded would send fields that
// never came from the store. The test tries that twice: by calling save() during the load, and by
// clicking the button afterwards.
void TestAyarlar::saveOnlyAfterLoad()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    QFETCH(bool, enabled);
    AppFixture f({ .demoFirm = true });
    // The answer is set before the page exists, so the page's load cannot reach the service first.
    if (list == u"fail"_s)
        f.service().fail(u"/Tanimlar/AyarlarListele"_s, servis::Reply::error(500, "sunucu hatası"));
    else if (!list.isEmpty())
        answerFirm(f, *json::parse(list.toUtf8()));
    const bool firm = page == u"firm"_s;
    QWidget *w = firm ? static_cast<QWidget *>(new Ayarlar) : new SistemAyarlari;
    auto *kaydet = w->findChild<YuzenButon *>(u"kaydetButonu"_s);
    // Present but disabled while the load runs; a save asked for now sends nothing.
    QVERIFY(kaydet && !kaydet->isHidden());
    QVERIFY(!kaydet->isEnabled());
    // Calls save() directly, past the disabled button, so the check inside save() is tested too.
    // Had it sent something, the count of AyarGuncelle requests at the end would be one too high.
    if (firm)
        VERIFY_FLOW_ENDS(static_cast<Ayarlar *>(w)->save());
    else
        VERIFY_FLOW_ENDS(static_cast<SistemAyarlari *>(w)->save());
    f.showPage(w);
    // The error is told in a dialog, which is closed before the page is looked at.
    if (list == u"fail"_s)
        QVERIFY(f.press(u"Tamam"_s));
    QVERIFY(firm ? loadedPage(static_cast<Ayarlar *>(w)) : loadedPage(static_cast<SistemAyarlari *>(w)));
    QCOMPARE(f.service().requests(u"/Tanimlar/AyarlarListele"_s).size(), 1);
    // The list is asked for once, with the JSON null as its body rather than an empty one.
    QCOMPARE(f.service().lastRequest(u"/Tanimlar/AyarlarListele"_s).body, QByteArray("null"));
    QCOMPARE(kaydet->isEnabled(), enabled);
    kaydet->click();
    if (enabled) {
        QVERIFY(f.waitForSnack(u"Başarılı"_s, firm ? u"Ayarlar kaydedildi"_s : u"Sistem ayarları kaydedildi"_s));
        QCOMPARE(f.service().requests(u"/Tanimlar/AyarGuncelle"_s).size(), 1);
        QCOMPARE(f.top()->content(), w); // the page stays
    } else {
        // There is no event to wait for when nothing should be sent, so a stray request gets 50 ms
        // to show up.
        QTest::qWait(50);
        QCOMPARE(f.service().requests(u"/Tanimlar/AyarGuncelle"_s).size(), 0);
    }
}

void TestAyarlar::firmRecordRoundTrip()
{
    AppFixture f({ .demoFirm = true });
    // A copy, taken before the page saves, so the expected values cannot change along with the
    // store's row.
    const JsonObject stored = f.service().store().rows(u"Ayarlar"_s)[0].as_object();
    auto *page = new Ayarlar;
    f.showPage(page);
    QVERIFY(loadedPage(page));
    QCOMPARE(page->loadedId(), 1);
    QCOMPARE(page->text(u"firmaUnvan"_s), u"Vorl Rezed Gıda ve Ticaret Ltd. Şti."_s);
    QCOMPARE(page->field(u"firmaUnvan"_s)->labelText(), u"Firma Ünvanı *"_s);
    QCOMPARE(page->sqlVersiyonMetni()->text(), u"42"_s);
    QVERIFY(page->field(u"firmaEfaturaSifre"_s)->lineEdit()->echoMode() != QLineEdit::Normal);
    page->field(u"firmaTel"_s)->setText(u"0216 555 99 99"_s);
    page->saveButton()->click();
    QVERIFY(waitUntil([&] { return f.service().requests(u"/Tanimlar/AyarGuncelle"_s).size() == 1; }));
    // Every key in save order, the settings text as loaded, no "sqlVersiyon".
    JsonObject expected;
    // The bodies are compared byte for byte, so the order of insertion here is part of the check.
    // firmaTel is the one edited field and is put in by hand at its place between firmaUlke and
    // firmaMail.
    expected["id"] = 1;
    for (const char *k : { "firmaUnvan", "firmaAciklama", "firmaAdres", "firmaSehir", "firmaIlce", "firmaUlke" })
        expected[k] = stored.at(k);
    expected["firmaTel"] = "0216 555 99 99";
    for (const char *k : { "firmaMail", "firmaYetkili", "firmaYetkiliAd", "firmaVergiNo", "firmaVergiDairesi", "firmaMersis",
             "firmaSicilNo", "firmaEfatura", "firmaEfaturaGb", "firmaEfaturaPk", "firmaLogo", "firmaEfaturaEntegrator",
             "firmaEfaturaKullaniciAdi", "firmaEfaturaSifre", "ayarlarJson" })
        expected[k] = stored.at(k);
    QCOMPARE(f.service().lastRequest(u"/Tanimlar/AyarGuncelle"_s).body, json::writeBytes(expected));
}

void TestAyarlar::firmFallbacks()
{
    AppFixture f;
    // Each member tests one fallback: the text "7" is read as id 7 and "12" as version 12, the
    // text "x" is no number and gives integrator 1, the number 1234567890 becomes a text, and the
    // missing firmaEfatura counts as 0, which hides its details.
    answerFirm(f,
        JsonArray { firmRow(uR"({"id":"7","firmaUnvan":null,"firmaEfaturaEntegrator":"x","sqlVersiyon":"12",)"
                            uR"("firmaVergiNo":1234567890,"ayarlarJson":"{\"a\":1}"})"_s) });
    auto *page = new Ayarlar;
    f.showPage(page);
    QVERIFY(loadedPage(page));
    QCOMPARE(page->loadedId(), 7);
    QCOMPARE(page->entegrator(), 1);
    QCOMPARE(page->efatura(), 0);
    QCOMPARE(page->sqlVersiyon(), std::optional<qint64>(12));
    QCOMPARE(page->text(u"firmaVergiNo"_s), u"1234567890"_s);
    QVERIFY(page->efaturaAyrintilari()->isHidden());
    page->saveButton()->click();
    QVERIFY(waitUntil([&] { return f.service().requests(u"/Tanimlar/AyarGuncelle"_s).size() == 1; }));
    // Missing and null texts go back as "", but a missing logo as null. The settings text passes
    // through untouched, and the version that was read is not sent.
    QCOMPARE(f.service().lastRequest(u"/Tanimlar/AyarGuncelle"_s).body,
        QByteArray(R"({"id":7,"firmaUnvan":"","firmaAciklama":"","firmaAdres":"","firmaSehir":"","firmaIlce":"",)"
                   R"("firmaUlke":"","firmaTel":"","firmaMail":"","firmaYetkili":"","firmaYetkiliAd":"",)"
                   R"("firmaVergiNo":"1234567890","firmaVergiDairesi":"","firmaMersis":"","firmaSicilNo":"",)"
                   R"("firmaEfatura":0,"firmaEfaturaGb":"","firmaEfaturaPk":"","firmaLogo":null,)"
                   R"("firmaEfaturaEntegrator":1,"firmaEfaturaKullaniciAdi":"","firmaEfaturaSifre":"",)"
                   R"("ayarlarJson":"{\"a\":1}"})"));
}

void TestAyarlar::logo_data()
{
    QTest::addColumn<QString>("stored"); // the record's "firmaLogo" as JSON
    QTest::addColumn<QString>("action"); // "", "remove", "pick", "cancel"
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<QString>("saved"); // the saved "firmaLogo" as JSON
    // These three bytes are no picture. A logo counts as present as soon as its text decodes from
    // base64 to something, so short texts are enough for these rows.
    const QString abc = u"\"QUJD\""_s; // "ABC"
    QTest::newRow("none") << u"null"_s << QString() << false << u"null"_s;
    QTest::newRow("empty") << u"\"\""_s << QString() << false << u"null"_s;
    // Text that does not decode is treated as no logo, and the save writes null in its place.
    QTest::newRow("not base64") << u"\"@@@\""_s << QString() << false << u"null"_s;
    QTest::newRow("kept") << abc << QString() << true << abc;
    QTest::newRow("removed") << abc << u"remove"_s << true << u"null"_s;
    QTest::newRow("picked") << u"null"_s << u"pick"_s << false << u"\"WFla\""_s; // "XYZ"
    QTest::newRow("changed") << abc << u"pick"_s << true << u"\"WFla\""_s;
    QTest::newRow("pick cancelled") << abc << u"cancel"_s << true << abc;
}

void TestAyarlar::logo()
{
    QFETCH(QString, stored);
    QFETCH(QString, action);
    QFETCH(bool, shownBefore);
    QFETCH(QString, saved);
    AppFixture f;
    JsonObject row = firmRow(u"{\"id\":1}"_s);
    // The column holds JSON, so null and a quoted text fit in one QString column; the saved value
    // is compared in the same form.
    row["firmaLogo"] = *json::parse(stored.toUtf8());
    answerFirm(f, JsonArray { row });
    auto *page = new Ayarlar;
    f.showPage(page);
    QVERIFY(loadedPage(page));
    QCOMPARE(page->logo().has_value(), shownBefore);
    // The box invites to add a logo just while there is none, and the remove button shows in the
    // opposite case.
    QCOMPARE(page->logoKutusu()->text().contains(u"Logo Ekle"_s), !shownBefore);
    QCOMPARE(page->logoSil()->isVisibleTo(page), shownBefore);
    if (action == u"remove"_s) {
        page->logoSil()->click();
    } else if (action == u"pick"_s || action == u"cancel"_s) {
        // The answer is queued before the click, since the picker may be asked at once. With a
        // logo present the change button opens the picker, without one the box does; a cancelled
        // pick is an empty optional and must leave the logo as it was.
        m_picker->answers << (action == u"pick"_s ? std::optional<QByteArray>("XYZ") : std::nullopt);
        (shownBefore ? page->logoDegistir() : page->logoKutusu())->click();
        QVERIFY(waitUntil([&] { return m_picker->asked.size() == 1; }));
        QCOMPARE(m_picker->asked[0].maxWidth, 800);
        QCOMPARE(m_picker->asked[0].maxHeight, 800);
        QCOMPARE(m_picker->asked[0].quality, 90);
    }
    const bool shownAfter = saved != u"null"_s;
    QVERIFY(waitUntil([&] { return page->logoSil()->isVisibleTo(page) == shownAfter; }));
    page->saveButton()->click();
    QVERIFY(waitUntil([&] { return f.service().requests(u"/Tanimlar/AyarGuncelle"_s).size() == 1; }));
    const Json body = f.service().lastRequest(u"/Tanimlar/AyarGuncelle"_s).json();
    const Json *sent = json::member(body, "firmaLogo");
    // The key has to be sent even without a logo: a null value is expected there, a missing member
    // is not.
    QVERIFY(sent);
    QCOMPARE(json::writeText(*sent), saved);
}

// A firm logo of 5700 x 5700 pixels (a phone photo) is decoded once for the side menu (built twice),
// the settings page and the customer display, on a worker: no picture is decoded on the interface
// thread (counted, so a loaded machine cannot move it), and every place shows it at its own size. What
// is kept is the largest of those.
void TestAyarlar::largeLogoDecodedOnceOffTheInterface()
{
    const QByteArray png = slowPicture();
    AppFixture f;
    auto menuLogo = [](SideNavigation &menu) { return menu.findChild<QLabel *>(u"menuLogo"_s); };
    // Optionals, so that the lambda below can destroy the screens and build them again for the
    // next logo.
    std::optional<SideNavigation> menu, again;
    std::optional<MusteriEkraniApp> display;
    Ayarlar *page = nullptr;
    // The screens built with this logo, until each shows it.
    const auto shown = [&](const QByteArray &logo) -> bool {
        // The same text goes into the firm list, the static firm settings and the display's
        // message, so the screens ask for one and the same picture and a single decode can serve
        // them.
        const QString base64 = QString::fromLatin1(logo.toBase64());
        JsonObject row = firmRow(u"{\"id\":1}"_s);
        row["firmaLogo"] = json::fromQString(base64);
        answerFirm(f, JsonArray { row });
        Static::parseFirmaAyarlari(row);
        // The old screens go before new ones are built, so none that still shows the earlier logo
        // can satisfy the wait at the end.
        display.reset();
        again.reset();
        menu.reset();
        // Each screen in a turn of its own, as the program builds them.
        menu.emplace(u"dashboard"_s, [](const QString &) { });
        QCoreApplication::processEvents();
        again.emplace(u"dashboard"_s, [](const QString &) { });
        QCoreApplication::processEvents();
        page = new Ayarlar;
        f.showPage(page);
        QCoreApplication::processEvents();
        display.emplace();
        QCoreApplication::processEvents();
        display->mesaj(u"sepetGuncelle"_s, JsonObject { { "items", JsonArray {} }, { "toplam", 0 },
                                                { "firmaLogoBase64", json::fromQString(base64) } });
        return waitUntil([&] {
            return menuLogo(*menu)->property("firmLogo").toBool() && menuLogo(*again)->property("firmLogo").toBool()
                && !page->loading() && !page->logoKutusu()->icon().isNull() && display->logoVar();
        });
    };
    QVERIFY(shown(pngBytes(64, 64))); // the first build's own work
    // The counter belongs to the shared object and has already counted the small logo, so the
    // difference is what tells about the large one.
    const int decodesBefore = FirmLogo::shared().decodes();
    {
        const DecodesHere here;
        QVERIFY(shown(png));
        // None counted on this thread, and a difference of one below: the single decode ran on
        // another thread.
        QCOMPARE(here.count(), 0);
    }
    QCOMPARE(FirmLogo::shared().decodes() - decodesBefore, 1);
    const qreal dpr = qGuiApp->devicePixelRatio();
    // The places show the logo at 52, 118 and 150, so 150 is kept, in device pixels: at a ratio of
    // 2 that is 300 x 300.
    QCOMPARE(FirmLogo::shared().kept().size(), QSize(150, 150) * dpr);
    QCOMPARE(menuLogo(*menu)->pixmap().deviceIndependentSize().toSize(), QSize(52, 52));
    QCOMPARE(page->logoKutusu()->iconSize(), QSize(118, 118));
    QCOMPARE(display->findChild<QLabel *>(u"logo"_s)->pixmap().deviceIndependentSize().toSize(), QSize(150, 150));
    // Shown again from the start: one decode at a time, the picture's pixels (8-bit grey) and a little more.
    FirmLogo::shared().setBase64({});
    // The logo was cleared just before, because a picture still kept would need no decode and the
    // peak would measure nothing.
    const qint64 peak = peakHeldBytes([&] { QVERIFY(shown(png)); });
    // One byte for each grey pixel: 5700 x 5700 gives 32,490,000, so the bound is 48,735,000
    // bytes. Two decodes held at the same time would need about 65 million and fail.
    const qint64 pixels = qint64(kManyPixels.width()) * kManyPixels.height();
    QVERIFY2(peak < pixels * 3 / 2, qPrintable(QString::number(peak)));
    // The firm settings parsed above are static and would otherwise outlive this test.
    Static::resetToInitial();
}

void TestAyarlar::eInvoiceSwitchAndIntegrator()
{
    AppFixture f({ .demoFirm = true });
    auto *page = new Ayarlar;
    f.showPage(page);
    QVERIFY(loadedPage(page));
    QCOMPARE(page->efatura(), 1);
    QVERIFY(page->efaturaAyrintilari()->isVisibleTo(page));
    QCOMPARE(page->entegratorSecenekleri().size(), 2);
    QVERIFY(page->entegratorSecenekleri()[0]->secili());
    // The options exclude each other: choosing the one at index 1 sets the integrator to 2 and
    // takes the mark from the first.
    QTest::mouseClick(page->entegratorSecenekleri()[1], Qt::LeftButton);
    QCOMPARE(page->entegrator(), 2);
    QVERIFY(!page->entegratorSecenekleri()[0]->secili());
    // Off: the integrator card and the four fields hide, but go with the save.
    QTest::mouseClick(page->efaturaSwitch(), Qt::LeftButton);
    QCOMPARE(page->efatura(), 0);
    QVERIFY(!page->efaturaAyrintilari()->isVisibleTo(page));
    page->saveButton()->click();
    QVERIFY(waitUntil([&] { return f.service().requests(u"/Tanimlar/AyarGuncelle"_s).size() == 1; }));
    const Json body = f.service().lastRequest(u"/Tanimlar/AyarGuncelle"_s).json();
    // Compares JSON text, so the number 0 passes while the text "0", written with its quotes,
    // would not. The integrator is the 2 chosen before the switch went off.
    QCOMPARE(json::writeText(*json::member(body, "firmaEfatura")), u"0"_s);
    QCOMPARE(json::writeText(*json::member(body, "firmaEfaturaEntegrator")), u"2"_s);
    QCOMPARE(json::stringOr(body, "firmaEfaturaKullaniciAdi"), u"vorldemo"_s);
    QCOMPARE(json::stringOr(body, "firmaEfaturaGb"), u"urn:mail:defaultgb@vorlrezed.test"_s);
}

void TestAyarlar::sectionTitles()
{
    AppFixture f({ .demoFirm = true });
    auto *page = new Ayarlar;
    f.showPage(page);
    QVERIFY(loadedPage(page));
    QStringList titles;
    for (QLabel *l : page->findChildren<QLabel *>(u"bolumMetni"_s))
        titles << l->text();
    // The labels are compared as an ordered list, so a section that moves fails the test just as a
    // renamed one does.
    QCOMPARE(titles,
        (QStringList { u"FİRMA BİLGİLERİ"_s, u"YETKİLİ BİLGİLERİ"_s, u"İLETİŞİM"_s, u"ADRES"_s, u"VERGİ & RESMİ BİLGİLER"_s,
            u"E-FATURA"_s, u"SİSTEM BİLGİSİ"_s }));
}

void TestAyarlar::systemText_data()
{
    QTest::addColumn<QString>("stored"); // the record's "ayarlarJson" text
    // One digit for each switch in the order systemText() reads them, which is not the order they
    // are saved in. "01000" has the second on, VeresiyeSatisYapilabilsin, the one switch that is
    // on by default.
    QTest::addColumn<QString>("switches"); // on/off in screen order
    QTest::addColumn<QString>("chosen"); // the highlighted option, "" for none
    QTest::addColumn<QString>("saved");
    QTest::newRow("empty") << QString() << u"01000"_s << u"Birebir"_s << QString::fromUtf8(defaultsText);
    QTest::newRow("not JSON") << u"{bozuk"_s << u"01000"_s << u"Birebir"_s << QString::fromUtf8(defaultsText);
    QTest::newRow("not an object") << u"[true]"_s << u"01000"_s << u"Birebir"_s << QString::fromUtf8(defaultsText);
    // 1e400 does not fit a double, so the whole text is refused. The valid false beside it is lost
    // as well, and the defaults are saved with true.
    QTest::newRow("a number past a real is not JSON")
        << uR"({"Ek":1e400,"VeresiyeSatisYapilabilsin":false})"_s << u"01000"_s << u"Birebir"_s << QString::fromUtf8(defaultsText);
    // The number 1 and the texts "true" and "1" turn a switch on, 0 and null turn it off. In
    // screen order that reads 1, 0, "1", "true", null, hence "10110". The text "2" is taken as
    // choice 2 and saved as a number.
    QTest::newRow("conversions")
        << uR"({"StokNegatifSatisaKapali":1,"ResmiBelgeOndeger":"true","OtomatikFisYazdirmaAktif":"1",)"
           uR"("FisYaziciLogolu":null,"VeresiyeSatisYapilabilsin":0,"AdisyonFaturalamaTuru":"2"})"_s
        << u"10110"_s << u"Toplu"_s
        << uR"({"VeresiyeSatisYapilabilsin":false,"ResmiBelgeOndeger":true,"OtomatikFisYazdirmaAktif":true,)"
           uR"("StokNegatifSatisaKapali":true,"FisYaziciLogolu":false,"AdisyonFaturalamaTuru":2})"_s;
    // Read as the program reads them at sign-in: any number but 0, "1" and "true" in any case are on.
    QTest::newRow("switches as the program reads them")
        << uR"({"StokNegatifSatisaKapali":2,"VeresiyeSatisYapilabilsin":"evet","OtomatikFisYazdirmaAktif":"TRUE",)"
           uR"("ResmiBelgeOndeger":0.5,"FisYaziciLogolu":-1})"_s
        << u"10111"_s << u"Birebir"_s
        << uR"({"VeresiyeSatisYapilabilsin":false,"ResmiBelgeOndeger":true,"OtomatikFisYazdirmaAktif":true,)"
           uR"("StokNegatifSatisaKapali":true,"FisYaziciLogolu":true,"AdisyonFaturalamaTuru":1})"_s;
    // 3 is a valid integer but belongs to no option, so nothing is highlighted. The value is still
    // kept and saved as 3 instead of being replaced by the default 1.
    QTest::newRow("no option matches")
        << uR"({"AdisyonFaturalamaTuru":3,"FisYaziciLogolu":true})"_s << u"01001"_s << QString()
        << uR"({"VeresiyeSatisYapilabilsin":true,"ResmiBelgeOndeger":false,"OtomatikFisYazdirmaAktif":false,)"
           uR"("StokNegatifSatisaKapali":false,"FisYaziciLogolu":true,"AdisyonFaturalamaTuru":3})"_s;
    // A choice has to be an integer, so the real 2.0 falls back to 1. A switch takes any number,
    // so 1.0 turns it on.
    QTest::newRow("choice not an integer text")
        << uR"({"AdisyonFaturalamaTuru":2.0,"ResmiBelgeOndeger":1.0})"_s << u"01010"_s << u"Birebir"_s
        << uR"({"VeresiyeSatisYapilabilsin":true,"ResmiBelgeOndeger":true,"OtomatikFisYazdirmaAktif":false,)"
           uR"("StokNegatifSatisaKapali":false,"FisYaziciLogolu":false,"AdisyonFaturalamaTuru":1})"_s;
    // Members the page does not know survive a save, nested values included. They move behind the
    // six known ones, even YeniAyar, which stood first, and keep their order among themselves.
    QTest::newRow("unknown members kept after the six")
        << uR"({"YeniAyar":"x","AdisyonFaturalamaTuru":2,"Ek":{"oran":1.5,"liste":[1,"a"]},"VeresiyeSatisYapilabilsin":false})"_s
        << u"00000"_s << u"Toplu"_s
        << uR"({"VeresiyeSatisYapilabilsin":false,"ResmiBelgeOndeger":false,"OtomatikFisYazdirmaAktif":false,)"
           uR"("StokNegatifSatisaKapali":false,"FisYaziciLogolu":false,"AdisyonFaturalamaTuru":2,)"
           uR"("YeniAyar":"x","Ek":{"oran":1.5,"liste":[1,"a"]}})"_s;
}

void TestAyarlar::systemText()
{
    QFETCH(QString, stored);
    QFETCH(QString, switches);
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    AppFixture f;
    JsonObject row = firmRow(u"{\"id\":1}"_s);
    // Put in as a JSON string and not parsed here, since reading broken text is the page's job in
    // this test.
    row["ayarlarJson"] = json::fromQString(stored);
    answerFirm(f, JsonArray { row });
    auto *page = new SistemAyarlari;
    f.showPage(page);
    QVERIFY(loadedPage(page));
    // Gathers the switches into one text, so a failed comparison shows the state of each at once.
    QString shown;
    for (const char *key : { "StokNegatifSatisaKapali", "VeresiyeSatisYapilabilsin", "OtomatikFisYazdirmaAktif",
             "ResmiBelgeOndeger", "FisYaziciLogolu" })
        shown += page->anahtar(QString::fromLatin1(key))->value() ? u'1' : u'0';
    QCOMPARE(shown, switches);
    // Joins the captions of the highlighted buttons: two at once would give "BirebirToplu" and
    // fail, none gives the empty text that the row with choice 3 expects.
    QString highlighted;
    for (QPushButton *b : page->secimButonlari(u"AdisyonFaturalamaTuru"_s))
        if (b->property("secili").toBool())
            highlighted += b->text();
    QCOMPARE(highlighted, chosen);
    page->saveButton()->click();
    QVERIFY(waitUntil([&] { return f.service().requests(u"/Tanimlar/AyarGuncelle"_s).size() == 1; }));
    QCOMPARE(savedText(f), saved);
}

void TestAyarlar::systemEditsAndFirmFields()
{
    AppFixture f;
    // The settings text is empty, so the edits start from the defaults: the two clicks turn
    // automatic printing on and credit sale off, and the second button changes the choice from 1
    // to 2. The id comes as the text "9" and goes back as a number.
    answerFirm(f,
        JsonArray { firmRow(uR"({"id":"9","firmaUnvan":"Deneme A.Ş.","firmaEfatura":1,"firmaLogo":"QUJD",)"
                            uR"("sqlVersiyon":5,"firmaEfaturaEntegrator":2,"ayarlarJson":""})"_s) });
    auto *page = new SistemAyarlari;
    f.showPage(page);
    QVERIFY(loadedPage(page));
    QCOMPARE(page->loadedId(), 9);
    QTest::mouseClick(page->anahtar(u"OtomatikFisYazdirmaAktif"_s), Qt::LeftButton);
    QTest::mouseClick(page->anahtar(u"VeresiyeSatisYapilabilsin"_s), Qt::LeftButton);
    page->secimButonlari(u"AdisyonFaturalamaTuru"_s)[1]->click();
    QVERIFY(page->secimButonlari(u"AdisyonFaturalamaTuru"_s)[1]->property("secili").toBool());
    page->saveButton()->click();
    QVERIFY(waitUntil([&] { return f.service().requests(u"/Tanimlar/AyarGuncelle"_s).size() == 1; }));
    // The firm fields go back as loaded (null for the missing ones), with no "sqlVersiyon".
    QCOMPARE(QString::fromUtf8(f.service().lastRequest(u"/Tanimlar/AyarGuncelle"_s).body),
        uR"({"id":9,"ayarlarJson":"{\"VeresiyeSatisYapilabilsin\":false,\"ResmiBelgeOndeger\":false,)"
        uR"(\"OtomatikFisYazdirmaAktif\":true,\"StokNegatifSatisaKapali\":false,\"FisYaziciLogolu\":false,)"
        uR"(\"AdisyonFaturalamaTuru\":2}","firmaUnvan":"Deneme A.Ş.","firmaAciklama":null,"firmaAdres":null,)"
        uR"("firmaSehir":null,"firmaIlce":null,"firmaUlke":null,"firmaTel":null,"firmaMail":null,"firmaYetkili":null,)"
        uR"("firmaYetkiliAd":null,"firmaVergiNo":null,"firmaVergiDairesi":null,"firmaMersis":null,)"
        uR"("firmaSicilNo":null,"firmaEfatura":1,"firmaEfaturaGb":null,"firmaEfaturaPk":null,"firmaLogo":"QUJD",)"
        uR"("firmaEfaturaEntegrator":2,"firmaEfaturaKullaniciAdi":null,"firmaEfaturaSifre":null})"_s);
}

// A member that has no JSON text stops "Kaydet" with the reason; nothing is sent, and the page
// can save again once it is gone.
void TestAyarlar::systemUnwritableMember()
{
    AppFixture f;
    JsonObject row = firmRow(u"{\"id\":1}"_s);
    row["ayarlarJson"] = R"({"VeresiyeSatisYapilabilsin":false})";
    answerFirm(f, JsonArray { row });
    auto *page = new SistemAyarlari;
    f.showPage(page);
    QVERIFY(loadedPage(page));
    // Infinity cannot come in through stored text, where a number that large is refused as no
    // JSON, so it is handed to the page directly.
    page->parseAyarlar(JsonObject { { "VeresiyeSatisYapilabilsin", false }, { "Oran", std::numeric_limits<double>::infinity() } });
    page->saveButton()->click();
    Route *alert = f.waitForTitle(u"Hata"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), u"Kayıt yapılamadı: ayarlarda yazılamayan bir değer var (sayı olmayan bir ondalık)."_s);
    QVERIFY(!page->saveButton()->isEnabled()); // a second press does nothing meanwhile
    QVERIFY(alert->pressButton(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return page->saveButton()->isEnabled(); }));
    // Counted after the alert was closed and the button came back, so a request sent late in that
    // save would be seen too.
    QCOMPARE(f.service().requests(u"/Tanimlar/AyarGuncelle"_s).size(), 0);

    // Parsing again replaces the members from before; were the infinite Oran still held, this save
    // would stop like the first.
    page->parseAyarlar(JsonObject { { "VeresiyeSatisYapilabilsin", false }, { "Oran", 1.5 } });
    page->saveButton()->click();
    QVERIFY(waitUntil([&] { return f.service().requests(u"/Tanimlar/AyarGuncelle"_s).size() == 1; }));
    // Oran is no member the page knows, so it is written after the six and ends the text.
    QVERIFY(savedText(f).endsWith(uR"("Oran":1.5})"_s));
}

void TestAyarlar::scaleImage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // An invalid size also says that scaleImage() must answer nothing at all.
    QTest::addColumn<QSize>("size"); // invalid: not a picture
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("fits") << pngBytes(300, 200) << QSize(300, 200) << QByteArray("png") << true;
    // The limit itself still fits: 800 is not above 800, so the bytes come back as they were.
    QTest::newRow("exactly the limit") << pngBytes(800, 800) << QSize(800, 800) << QByteArray("png") << true;
    // The width is the tighter side: 800 / 1600 = 0.5, and half of 1000 is 500.
    QTest::newRow("wide png") << pngBytes(1600, 1000) << QSize(800, 500) << QByteArray("png") << false;
    // Here the height decides: 800 / 1800 is 4/9, which makes 400 of the width of 900.
    QTest::newRow("tall jpeg") << pngBytes(900, 1800, "jpeg") << QSize(400, 800) << QByteArray("jpeg") << false;
    // A scaled picture has to be encoded again. PNG and JPEG keep their format, a BMP comes out as
    // JPEG.
    QTest::newRow("bmp becomes jpeg") << pngBytes(1000, 1000, "bmp") << QSize(800, 800) << QByteArray("jpeg") << false;
    QTest::newRow("not a picture") << QByteArray("merhaba") << QSize() << QByteArray() << false;
}

void TestAyarlar::scaleImage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    QFETCH(bool, unchanged);
    const std::optional<QByteArray> out = platform::scaleImage(bytes, 800, 800, 90);
    QCOMPARE(out.has_value(), size.isValid());
    // The check above has already settled that nothing was expected, so there is no picture to
    // measure.
    if (!out)
        return;
    QByteArray outFormat;
    QCOMPARE(sizeOf(*out, &outFormat), size);
    QCOMPARE(outFormat, format);
    // Compares the bytes, not the look: a picture that fits must be passed on without being
    // encoded a second time.
    QCOMPARE(*out == bytes, unchanged);
}

void TestAyarlar::realPickerUsesFileDialogs()
{
    platform::setImagePicker(nullptr); // the real one
    auto dialogs = std::make_unique<platform::ScriptedFileDialogs>();
    platform::ScriptedFileDialogs *d = dialogs.get();
    platform::setFileDialogs(std::move(dialogs));
    QTemporaryDir dir;
    const QString path = dir.filePath(u"logo.png"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pngBytes(1200, 600));
    // Closed before the pick, so that what was written has left the file's buffer when the picker
    // reads it.
    file.close();
    // A picture past 32 MB (sparse: it takes no room), and a device without end, are not read.
    const QString large = dir.filePath(u"buyuk.png"_s);
    QFile largeFile(large);
    // 32 << 20 is 33,554,432 bytes, so this file is a single byte past the bound.
    QVERIFY(largeFile.open(QIODevice::WriteOnly) && largeFile.resize((qint64(32) << 20) + 1));
    largeFile.close();
    // Used up in this order, one for each pickImage() call below: the picture, a cancel, a missing
    // file, the large file, the endless device. A pick added in between needs its answer at the
    // same place.
    d->answers << path << std::nullopt << dir.filePath(u"yok.png"_s) << large << u"/dev/zero"_s;
    AWAIT_INTO(const platform::PickedImage secilen, platform::imagePicker().pickImage(800, 800, 90));
    const auto picked = secilen.bytes;
    QVERIFY(picked);
    // 1200 x 600 into 800 x 800 is a factor of 2/3, which gives 800 x 400.
    QCOMPARE(sizeOf(*picked), QSize(800, 400));
    QCOMPARE(d->asked.size(), 1);
    QCOMPARE(d->asked[0].kind, u"open"_s);
    QCOMPARE(d->asked[0].filter, platform::imageFileFilter());
    AWAIT_INTO(const platform::PickedImage vazgecilen, platform::imagePicker().pickImage(800, 800, 90));
    QVERIFY(!vazgecilen.bytes); // cancelled
    AWAIT_INTO(const platform::PickedImage okunamayan, platform::imagePicker().pickImage(800, 800, 90));
    QVERIFY(!okunamayan.bytes); // unreadable
    // Declared outside the lambda, so the results outlast the measured part and can be checked
    // after it.
    std::optional<QByteArray> tooLarge, withoutEnd;
    const testing::Cost cost = testing::costOf([&] {
        AWAIT_INTO(const platform::PickedImage buyuk, platform::imagePicker().pickImage(800, 800, 90));
        tooLarge = buyuk.bytes;
        AWAIT_INTO(const platform::PickedImage sonsuz, platform::imagePicker().pickImage(800, 800, 90));
        withoutEnd = sonsuz.bytes;
    });
    QVERIFY(!tooLarge);
    QVERIFY(!withoutEnd);
    // The peak covers both picks. 48 MB leaves room above the 32 MB bound, but a buffer that kept
    // growing with the endless device would pass it.
    QVERIFY2(cost.peakBytes < (48 << 20), qPrintable(QString::number(cost.peakBytes)));
    // init() renews the picker but not the file dialogs, so the scripted ones are taken out here.
    platform::setFileDialogs(nullptr);
}

void TestAyarlar::pictureOfManyPixels_data()
{
    QTest::addColumn<QByteArray>("file");
    // The column decides both outcomes: with a reason there must be no bytes, without one there
    // must be.
    QTest::addColumn<QString>("refusal"); // empty: taken, 800 x 800
    QTest::newRow("a JPEG of many pixels") << manyPixels(kManyPixels, "jpeg") << QString();
    QTest::newRow("a PNG of many pixels") << manyPixels(kManyPixels, "png") << QString();
    QTest::newRow("a JPEG read scaled") << manyPixels(kReadScaledOnly, "jpeg") << QString();
    QTest::newRow("past the pixel bound") << manyPixels(kTooManyPixels, "jpeg")
                                          << u"Resim okunamadı: dosya bir resim değil ya da 50 megapikselden büyük."_s;
}

// A chosen picture of many pixels is decoded at the size it is kept at (a JPEG at a fraction of its
// pixels, one Qt refuses to read whole too), never whole; one past the pixel bound is refused with
// its reason.
void TestAyarlar::pictureOfManyPixels()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, refusal);
    platform::setImagePicker(nullptr); // the real one
    auto dialogs = std::make_unique<platform::ScriptedFileDialogs>();
    QTemporaryDir dir;
    // The name has no ending, so the format has to be found from the bytes.
    const QString path = dir.filePath(u"foto"_s);
    QFile f(path);
    // The length is compared as well, since a short write would leave a damaged picture and fail
    // for the wrong reason.
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
    f.close();
    dialogs->answers << path;
    platform::setFileDialogs(std::move(dialogs));
    platform::PickedImage picked;
    const testing::Cost cost = testing::costOf([&] {
        AWAIT_INTO(const platform::PickedImage secilen, platform::imagePicker().pickImage(800, 800, 90));
        picked = secilen;
    });
    // Taken out before the checks, because a failed QCOMPARE returns at once and would leave the
    // scripted dialogs to the next test.
    platform::setFileDialogs(nullptr);
    QCOMPARE(picked.refusal, refusal);
    QCOMPARE(picked.bytes.has_value(), refusal.isEmpty());
    if (picked.bytes)
        QCOMPARE(sizeOf(*picked.bytes), QSize(800, 800));
    // Decoded at the size kept, about 15 MB; decoded whole, 32 MB of grey and a smooth scale's copy
    // of 4 bytes a pixel (124 MB).
    QVERIFY2(cost.peakBytes < (24 << 20), qPrintable(QString::number(cost.peakBytes)));
}

void TestAyarlar::chosenPathIsNoFile_data()
{
    QTest::addColumn<QString>("path"); // "pipe": a named pipe nothing writes to; "folder": a folder
    QTest::newRow("a named pipe") << u"pipe"_s;
    QTest::newRow("a device without end") << u"/dev/zero"_s;
    QTest::newRow("a folder") << u"folder"_s;
}

// A chosen path that is no file is refused at once with its reason: a named pipe is not opened (that
// waits for a writer), a device not read.
void TestAyarlar::chosenPathIsNoFile()
{
    QFETCH(QString, path);
    AppFixture f;
    answerFirm(f, JsonArray { firmRow(u"{\"id\":1}"_s) });
    auto *page = new Ayarlar;
    f.showPage(page);
    QVERIFY(loadedPage(page));
    platform::setImagePicker(nullptr); // the real one
    auto dialogs = std::make_unique<platform::ScriptedFileDialogs>();
    // Lives until the end of the test: the pipe has to exist while the picker looks at its path,
    // and released() is asked after the refusal.
    std::optional<WaitingPipe> pipe;
    QTemporaryDir dir;
    if (path == u"pipe"_s) {
        // emplace() answers the new object, so a pipe that could not be made stops the row before
        // its path is used.
        QVERIFY(pipe.emplace().made());
        path = pipe->path();
    } else if (path == u"folder"_s) {
        path = dir.path();
    }
    // By now path is a real path in each row: the words "pipe" and "folder" have been replaced,
    // and the device was given as it is.
    dialogs->answers << path;
    platform::setFileDialogs(std::move(dialogs));
    // The record has no logo, so a click on the box opens the picker; the refusal then has to
    // reach the user through the page.
    page->logoKutusu()->click();
    QVERIFY(
        f.waitForSnack(u"Hata"_s, u"Resim açılamadı: seçilen yol bir dosya değil (aygıt, adlandırılmış kanal ya da klasör)"_s));
    // The rows without a pipe pass on the first half; for the pipe, not released means that no
    // open had to be freed from its wait.
    QVERIFY(!pipe || !pipe->released()); // returned without waiting for a writer
    // A refused pick leaves the page as it was before: no logo, and the box still offers to add
    // one.
    QVERIFY(!page->logo());
    QVERIFY(page->logoKutusu()->text().contains(u"Logo Ekle"_s));
    platform::setFileDialogs(nullptr);
}

QTEST_MAIN(TestAyarlar)
#include "tst_ayarlar.moc"
