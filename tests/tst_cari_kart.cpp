/*
 * Drives the account card CariEkleGuncelle through its widgets, with key presses and mouse clicks,
 * and checks what reaches the scripted service and its demo store. Every test builds its own
 * AppFixture, so stored rows, scripted answers and recorded requests start afresh. Some tests open
 * the card through its awaited entry point, where closing the page ends a task with a result; the
 * others put the form straight on a page and look at its fields and body. Answers arrive
 * asynchronously, so the tests wait for a visible effect, such as the filled code or the enabled
 * save button, before the next step.
 */
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/page/yuzen.buton.h"
#include "pages/cari/cari.ekle.guncelle.h"
#include "platform/doubles.image.picker.h"
#include "servis/demo.store.h"
#include "support/fixture.h"
#include "support/longest.turn.h"
#include "support/pictures.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

// Path the save posts to. Tests read the last body sent here, and count its requests to show that
// a refused save sent nothing.
const QString kKaydet = u"/CariKart/CariEkleGuncelle"_s;
const QString kSorgu = u"/VuviEFatura/EFaturaKullanicisiMiV2"_s;

// The card, opened the way the account list opens it: a full page, awaited through its entry point.
struct Acilan {
    // Gives true once a save has closed the page and false when the page is popped without one.
    // QCoro::waitFor takes it by move, so the result is read once, as the last use of the task.
    QCoro::Task<bool> task;
    // Stays null when the card never came to the top, which is why each caller checks it first. It
    // is not touched once the page has closed.
    CariEkleGuncelle *form = nullptr;
    // A QPointer turns null when the route is destroyed, so the closed state can still be asked
    // afterwards.
    QPointer<Route> route;
    // Popped and already destroyed both count as closed. A route that was never found counts too,
    // so this means something only after form has been checked.
    bool kapandi() const { return !route || route->isPopped(); }
};

Acilan ac(AppFixture &f, qint64 id, std::optional<QString> unvan = std::nullopt,
    std::optional<CariEkleGuncelle::OnDegerler> onDegerler = std::nullopt, std::optional<bool> efatura = std::nullopt)
{
    // The call starts the task, and the task has to be kept: it is still waiting on the open page
    // when this function returns.
    Acilan a { CariEkleGuncelle::ac(id, std::move(unvan), std::move(onDegerler), efatura), nullptr, nullptr };
    // Matches on the content's type, because the blank page shown earlier is also a route and may
    // still be on top at this moment.
    a.route = f.waitForTop([](Route *r) { return qobject_cast<CariEkleGuncelle *>(r->content()) != nullptr; });
    if (a.route)
        a.form = qobject_cast<CariEkleGuncelle *>(a.route->content());
    return a;
}

NuvFormField *alan(CariEkleGuncelle *form, const QString &key)
{
    // Fields carry their body key as object name. An unknown key gives null, which the callers
    // here dereference without asking.
    return form->findChild<NuvFormField *>(key);
}

void yaz(CariEkleGuncelle *form, const QString &key, const QString &text)
{
    // Real key events are sent so that the field's input rules see each character; setting the
    // text in one go would not test them. An empty text sends no key, which leaves just the
    // cleared field.
    QLineEdit *e = alan(form, key)->lineEdit();
    e->clear();
    QTest::keyClicks(e, text);
}

void kaydet(CariEkleGuncelle *form)
{
    // A disabled button ignores the click, and saveClosedWhenLoadFailed relies on that.
    QTest::mouseClick(form->findChild<QPushButton *>(u"kaydetButonu"_s), Qt::LeftButton);
}

void tikla(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

Json sonGovde(AppFixture &f, const QString &path)
{
    // A body that does not parse becomes a null Json, so the caller's comparison fails instead of
    // an empty optional being read.
    return json::parse(f.service().lastRequest(path).body).value_or(Json());
}

QList<QAbstractButton *> aliasKartlari(CariEkleGuncelle *form, bool pk)
{
    // Only visible tiles count, so the tab that holds them must be current before this is called.
    // The "pk" property separates receiver tiles from sender tiles, and the order is the one
    // findChildren gives, on which picking a tile by index depends.
    QList<QAbstractButton *> out;
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>(u"aliasKarti"_s))
        if (b->isVisible() && b->property("pk").toBool() == pk)
            out << b;
    return out;
}

QWidget *panel(CariEkleGuncelle *form)
{
    // Visibility is judged relative to the form, so a panel that exists but is hidden gives null,
    // the same as no panel.
    for (QWidget *w : form->findChildren<QWidget *>(u"sorguPaneli"_s))
        if (w->isVisibleTo(form))
            return w;
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is no test
// of its own: it supplies the rows for the slot with the same name before the suffix, which then
// runs once per row.
class TestCariKart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newCardSaveBody();
    void presets();
    void typedValues_data();
    void typedValues();
    void editRoundTrip();
    void discountRange_data();
    void discountRange();
    void loadedFlags_data();
    void loadedFlags();
    void saveClosedWhenLoadFailed_data();
    void saveClosedWhenLoadFailed();
    void saveWithoutAnswerStaysOpen();
    void autoCode_data();
    void autoCode();
    void autoCodeDoublePress();
    void codePicker();
    void picture();
    void pictureDecodedOnAWorker();
    void taxpayerLookup_data();
    void taxpayerLookup();
    void aliasTilesAndTitle();
};

// A new card saved without typing.
void TestCariKart::newCardSaveBody()
{
    AppFixture f({ .demoFirm = true });
    // A blank page lies underneath, so that the card opens over something and can be popped.
    f.showPage(new QWidget);
    Acilan a = ac(f, -1);
    QVERIFY(a.form);
    QCOMPARE(a.form->findChild<QLabel *>(u"sayfaBasligi"_s)->text(), u"Yeni Cari"_s);
    // The code comes from the service after the form is up. Saving before it arrives would send a
    // body without it.
    QTRY_COMPARE(a.form->text(u"cariKodu"_s), u"C0011"_s);
    QVERIFY(alan(a.form, u"aktif"_s)->toggleValue());
    QCOMPARE(alan(a.form, u"cariRiskAsimKontrol"_s)->selectValue(), QVariant(qint64(0)));
    QCOMPARE(a.form->tabBar()->count(), 7);
    // Tab texts write an ampersand as "&&", since Qt takes a single one as the mark of a shortcut
    // letter.
    QCOMPARE(a.form->tabBar()->tabText(5).replace(u"&&"_s, u"&"_s), u"Rota & Diğer"_s);
    QVERIFY(a.form->saveButton()->isEnabled());
    kaydet(a.form);
    QVERIFY(waitUntil([&] { return a.kapandi(); }));
    // Checked before the result is read, because QCoro::waitFor would block on a task that has not
    // ended.
    VERIFY_ENDED(a.task);
    QCOMPARE(QCoro::waitFor(std::move(a.task)), true);

    // The whole body is built by hand: the field keys all start as null, then the two with a value
    // on an untouched card are overwritten. Comparing the written text makes an extra or absent
    // member fail as well as a wrong value.
    JsonObject expected;
    expected["id"] = -1;
    expected["aktif"] = true;
    expected["cariSahisSirketi"] = false;
    expected["cariEfatura"] = false;
    expected["b2bAktif"] = false;
    expected["cariResim"] = nullptr;
    for (const QString &key : CariEkleGuncelle::alanAnahtarlari())
        expected[key.toStdString()] = nullptr;
    expected["cariKodu"] = "C0011";
    expected["cariRiskAsimKontrol"] = 0;
    // Pins the number of keys. The loop above takes its keys from the form itself, so a field
    // dropped there would otherwise go unnoticed.
    QCOMPARE(CariEkleGuncelle::alanAnahtarlari().size(), 52);
    QCOMPARE(QString::fromUtf8(f.service().lastRequest(kKaydet).body), json::writeText(expected));
    // The store has the new account.
    const auto stored = f.service().store().get(u"Cari"_s, 11);
    // Checked before the dereference on the next line; id 11 is the one the store gave to the card
    // posted with -1.
    QVERIFY(stored);
    QCOMPARE(json::stringOr(Json(*stored), "cariKodu"), u"C0011"_s);
}

// Presets of a new card (the incoming e-invoice dialog): field keys with a text only; a preset code
// gives way to the service's next code.
void TestCariKart::presets()
{
    AppFixture f({ .demoFirm = true });
    f.showPage(new QWidget);
    // One map covers several rules: two plain texts, a code that must lose to the service's, a
    // null text that must stay null in the body, a key the form does not have, and an alias.
    CariEkleGuncelle::OnDegerler on { { u"cariUnvani"_s, u"Yeni Tedarikçi A.Ş."_s }, { u"cariVergiNo"_s, u"1234567890"_s },
        { u"cariKodu"_s, u"ELLE01"_s }, { u"cariSehir"_s, QString() }, { u"bilinmeyen"_s, u"x"_s },
        { u"cariEfaturaPk"_s, u"urn:mail:pk@tedarik.test"_s } };
    // The last argument presets the e-invoice flag, which is expected both in the form's state and
    // on its switch.
    Acilan a = ac(f, -1, std::nullopt, on, true);
    QVERIFY(a.form);
    QCOMPARE(a.form->text(u"cariUnvani"_s), u"Yeni Tedarikçi A.Ş."_s);
    QCOMPARE(a.form->text(u"cariEfaturaPk"_s), u"urn:mail:pk@tedarik.test"_s);
    QVERIFY(a.form->flag(u"cariEfatura"_s));
    QVERIFY(alan(a.form, u"cariEfatura"_s)->toggleValue());
    QTRY_COMPARE(a.form->text(u"cariKodu"_s), u"C0011"_s);
    // The code request started before the presets: it asked without a prefix.
    const Json kodIstegi = sonGovde(f, u"/Tanimlar/KodVer"_s);
    // With the preset "ELLE01" in the field at the time of asking, it would have travelled as
    // "onEk".
    QVERIFY(!json::member(kodIstegi, "onEk"));
    const Json body = a.form->body();
    QVERIFY(body.at("cariSehir").is_null());
    QVERIFY(!body.as_object().contains("bilinmeyen"));
    QCOMPARE(body.at("cariEfatura"), Json(true));
}

// What typing gives in the save body, after the input rules (a key a number field cannot take is
// refused, and told).
void TestCariKart::typedValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent"); // JSON text of the body member
    QTest::addColumn<QString>("told"); // the snack bar of a refused key; empty: none
    const QString real = u"Bu alana yalnızca rakam, nokta ve virgül yazılabilir."_s;
    const QString digits = u"Bu alana yalnızca rakam yazılabilir."_s;
    // The comma is read as the decimal sign, so "12,5" and "12.5" both give 12.5.
    QTest::newRow("risk limit, comma") << u"cariRiskLimiti"_s << u"12,5"_s << u"12.5"_s << QString();
    QTest::newRow("risk limit, dot") << u"cariRiskLimiti"_s << u"12.5"_s << u"12.5"_s << QString();
    QTest::newRow("risk limit, empty") << u"cariRiskLimiti"_s << QString() << u"null"_s << QString();
    // Only the minus is refused. What remains is "1.500", where a dot before three digits groups
    // thousands, so 1500 is sent and not 1.5.
    QTest::newRow("risk limit, a sign is refused") << u"cariRiskLimiti"_s << u"-1.500"_s << u"1500.0"_s << real;
    QTest::newRow("risk limit, whole") << u"cariRiskLimiti"_s << u"2500"_s << u"2500.0"_s << QString();
    // "%" and "a" are refused and "7,5" remains, which is sent as 7.5.
    QTest::newRow("discount, letters filtered") << u"cariIndirimOrani"_s << u"%7,5a"_s << u"7.5"_s << real;
    // Both dots are permitted keys, so nothing is refused while typing. "1.2.3" is not a number,
    // though, and the body gets null.
    QTest::newRow("discount, two points") << u"cariIndirimOrani"_s << u"1.2.3"_s << u"null"_s << QString();
    // The postal code travels as a number, so "06100" loses its zero and becomes 6100.
    QTest::newRow("postal code, leading zero") << u"cariPostaKodu"_s << u"06100"_s << u"6100"_s << QString();
    // The sixth key is refused for length, leaving "06100", hence 6100. The message is the digits
    // text with the limit added.
    QTest::newRow("postal code, five digits at most")
        << u"cariPostaKodu"_s << u"061000"_s << u"6100"_s << digits + u" En çok 5 karakter."_s;
    QTest::newRow("days, letters filtered") << u"cariVadeGunSayisi"_s << u"3a0"_s << u"30"_s << digits;
    // Blanks are text: they are neither trimmed nor turned into null as an empty field is.
    QTest::newRow("title of two blanks") << u"cariUnvani"_s << u"  "_s << uR"("  ")"_s << QString();
    QTest::newRow("title kept untrimmed") << u"cariUnvani"_s << u" Ege Ltd "_s << uR"(" Ege Ltd ")"_s << QString();
    // Twelve digits are typed and the first ten stay. This field is a text, so its leading zero is
    // kept, unlike the postal code's.
    QTest::newRow("tax number, at most 10") << u"cariVergiNo"_s << u"012345678901"_s << uR"("0123456789")"_s << QString();
    QTest::newRow("identity number, at most 11") << u"cariTckNo"_s << u"123456789012"_s << uR"("12345678901")"_s << QString();
    QTest::newRow("tax number not filtered") << u"cariVergiNo"_s << u"12 34"_s << uR"("12 34")"_s << QString();
    QTest::newRow("password") << u"b2bSifre"_s << u"gizli"_s << uR"("gizli")"_s << QString();
}

void TestCariKart::typedValues()
{
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QString, told);
    AppFixture f({ .demoFirm = true });
    auto *form = new CariEkleGuncelle(-1);
    f.showPage(form);
    // Picks the tab that holds the field: 6 for the password, 3 for the risk, discount and day
    // fields, 0 for the rest of the rows.
    const int tab = key == u"b2bSifre"                                                             ? 6
        : key.startsWith(u"cariRisk") || key == u"cariIndirimOrani" || key == u"cariVadeGunSayisi" ? 3
                                                                                                   : 0;
    form->tabBar()->setCurrentIndex(tab);
    yaz(form, key, typed);
    // The body is read straight from the form, so the rule is tested without a save.
    QCOMPARE(json::writeText(form->body().at(key.toStdString())), sent);
    if (!told.isEmpty())
        QVERIFY(f.waitForSnack(u"Uyarı"_s, told));
}

// The card's discount rate is refused outside 0-100 %, naming the field; the form stays.
void TestCariKart::discountRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent"); // JSON text of the saved member; empty: refused
    QTest::newRow("150") << u"150"_s << QString();
    // The dot before three digits groups thousands, as in typedValues: this is 12500, not 12.5,
    // and therefore out of range.
    QTest::newRow("12.500") << u"12.500"_s << QString();
    // Just past the upper bound, while 100 and 0 themselves are accepted by the rows below.
    QTest::newRow("100,01") << u"100,01"_s << QString();
    QTest::newRow("100") << u"100"_s << u"100.0"_s;
    QTest::newRow("0") << u"0"_s << u"0.0"_s;
    // No rate at all passes the range check and is sent as null, not as 0.
    QTest::newRow("empty") << QString() << u"null"_s;
}

void TestCariKart::discountRange()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    AppFixture f({ .demoFirm = true });
    f.showPage(new QWidget);
    Acilan a = ac(f, -1);
    QVERIFY(a.form);
    // Waits for the opening code request to finish, so that its late answer cannot mix with the
    // save.
    QTRY_COMPARE(a.form->text(u"cariKodu"_s), u"C0011"_s);
    a.form->tabBar()->setCurrentIndex(3);
    yaz(a.form, u"cariIndirimOrani"_s, typed);
    kaydet(a.form);
    if (sent.isEmpty()) {
        QVERIFY(f.waitForSnack(u"Uyarı"_s, u"İndirim Oranı %0 ile %100 arasında olmalı."_s));
        // The refusal happens in the form: no request left for the service, the page is still open
        // and the typed text is unchanged.
        QCOMPARE(f.service().requests(kKaydet).size(), 0);
        QVERIFY(!a.kapandi());
        QCOMPARE(a.form->text(u"cariIndirimOrani"_s), typed);
        // The page stays open after a refusal, so it is popped by hand to let the waiting task end
        // before the fixture goes away.
        a.route->pop();
        VERIFY_ENDED(a.task);
        return;
    }
    QVERIFY(waitUntil([&] { return a.kapandi(); }));
    VERIFY_ENDED(a.task);
    QCOMPARE(json::writeText(sonGovde(f, kKaydet).at("cariIndirimOrani")), sent);
}

// An existing card: loaded into the form and sent back as it was, with the user's change.
void TestCariKart::editRoundTrip()
{
    AppFixture f({ .demoFirm = true });
    // Points into the store, so the changes below are what the card loads. They must be made
    // before it is opened.
    JsonObject *row = f.service().store().find(u"Cari"_s, 1);
    (*row)["cariSatisTemsilcisi"] = 7;
    (*row)["cariRiskAsimKontrol"] = 5; // outside the drop-down's items
    (*row)["cariPostaKodu"] = 6100; // "06100": shown with its five digits, sent back as it was
    (*row)["cariRiskLimiti"] = 1234.5; // shown with a decimal comma, read back as the same number
    (*row)["cariResim"] = json::fromQString(QString::fromLatin1(QByteArray("PNG-bytes").toBase64()));
    // A copy, because the save may change the very row the pointer refers to, and the comparison
    // needs the values from before.
    const JsonObject stored = *row;
    f.showPage(new QWidget);
    Acilan a = ac(f, 1, u"Anadolu Gıda Dağıtım A.Ş."_s);
    QVERIFY(a.form);
    QCOMPARE(a.form->findChild<QLabel *>(u"sayfaBasligi"_s)->text(), u"Anadolu Gıda Dağıtım A.Ş."_s);
    // The button of an existing card opens only when its data is in the form, so this is the sign
    // that loading has finished.
    QVERIFY(waitUntil([&] { return a.form->saveButton()->isEnabled(); }));
    QCOMPARE(a.form->text(u"cariRiskLimiti"_s), u"1234,5"_s);
    QCOMPARE(a.form->text(u"cariPostaKodu"_s), u"06100"_s);
    QCOMPARE(a.form->text(u"cariEfaturaPk"_s), u"urn:mail:defaultpk@anadolugida.test"_s);
    QVERIFY(a.form->flag(u"cariEfatura"_s));
    // No item stands for 5, so the drop-down has no valid value. The loop further down still
    // expects 5 in the body: a value the form cannot show must not be lost.
    QVERIFY(!alan(a.form, u"cariRiskAsimKontrol"_s)->selectValue().isValid());
    QCOMPARE(a.form->resim(), std::optional<QByteArray>("PNG-bytes"));
    // An existing card keeps its code and asks for no new one.
    QCOMPARE(f.service().requests(u"/Tanimlar/KodVer"_s).size(), 0);
    // An overlay still covering the page would get in the way of the input that follows.
    QVERIFY(f.waitForNoOverlay());

    yaz(a.form, u"cariTelefon"_s, u"0216 555 00 00"_s);
    kaydet(a.form);
    QVERIFY(waitUntil([&] { return a.kapandi(); }));
    VERIFY_ENDED(a.task);
    QCOMPARE(QCoro::waitFor(std::move(a.task)), true);

    const Json body = sonGovde(f, kKaydet);
    QCOMPARE(body.at("id"), Json(1));
    QCOMPARE(body.at("aktif"), Json(true));
    QCOMPARE(body.at("cariEfatura"), Json(true));
    QCOMPARE(body.at("cariResim"), stored.at("cariResim"));
    // Walks over the form's own keys, so a field added later is covered without a change here.
    // Only the phone number may differ from the stored row.
    for (const QString &key : CariEkleGuncelle::alanAnahtarlari()) {
        const std::string k = key.toStdString();
        const Json want = key == u"cariTelefon" ? Json("0216 555 00 00") : stored.at(k);
        // An empty text travels as null, like a missing one.
        const bool bothEmpty = body.at(k).is_null() && want.is_string() && want.as_string().empty();
        // The stored row can hold "" where the form sends null; that pair counts as equal, and
        // every other difference fails with the key and the value sent.
        if (!bothEmpty)
            QVERIFY2(body.at(k) == want, qPrintable(key + u": "_s + json::writeText(body.at(k))));
    }
    QCOMPARE(json::writeText(body.at("cariRiskLimiti")), u"1234.5"_s);
    const auto saved = f.service().store().get(u"Cari"_s, 1);
    QCOMPARE(json::stringOr(Json(*saved), "cariTelefon"), u"0216 555 00 00"_s);
    // Looks at the store after the save, not at the body: the 7 set at the start must have
    // survived the whole round trip.
    QCOMPARE(json::intOf(saved->at("cariSatisTemsilcisi")), 7);
}

void TestCariKart::loadedFlags_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // JSON text, or "missing"
    QTest::addColumn<bool>("on");
    // This flag is on when the row says nothing about it, whether the member is missing or null.
    // For b2bAktif, a missing member means off.
    QTest::newRow("aktif missing") << u"aktif"_s << u"missing"_s << true;
    QTest::newRow("aktif null") << u"aktif"_s << u"null"_s << true;
    QTest::newRow("aktif 0") << u"aktif"_s << u"0"_s << false;
    // Stored flags are numbers, where 1 is on. A JSON true is not 1 and so counts as off, here and
    // for cariSahisSirketi.
    QTest::newRow("aktif true") << u"aktif"_s << u"true"_s << false;
    QTest::newRow("b2bAktif missing") << u"b2bAktif"_s << u"missing"_s << false;
    QTest::newRow("b2bAktif 1") << u"b2bAktif"_s << u"1"_s << true;
    QTest::newRow("cariSahisSirketi true") << u"cariSahisSirketi"_s << u"true"_s << false;
    QTest::newRow("cariEfatura 1") << u"cariEfatura"_s << u"1"_s << true;
}

void TestCariKart::loadedFlags()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, on);
    AppFixture f({ .demoFirm = true });
    // A copy of the stored row is altered and handed over as a scripted answer, so the store
    // itself does not change.
    JsonObject row = *f.service().store().get(u"Cari"_s, 3);
    // "missing" is no JSON text: it stands for a member that is not there, as opposed to one that
    // is null.
    if (value == u"missing")
        row.erase(key.toStdString());
    else
        row[key.toStdString()] = *json::parse(value.toUtf8());
    JsonObject answer;
    answer["resultCode"] = 0;
    answer["resultObject"] = row;
    // Set before the form is made, or the load could be answered with the unaltered row.
    f.service().answer(u"/CariKart/CariGetirId"_s, answer);
    auto *form = new CariEkleGuncelle(3, u"Karadeniz"_s);
    f.showPage(form);
    QVERIFY(waitUntil([&] { return form->saveButton()->isEnabled(); }));
    // The switch and the body must agree, and the body carries a boolean even though the row held
    // a number.
    QCOMPARE(alan(form, key)->toggleValue(), on);
    QCOMPARE(form->body().at(key.toStdString()), Json(on));
}

// A card that did not load is never saved over the stored one.
void TestCariKart::saveClosedWhenLoadFailed_data()
{
    QTest::addColumn<bool>("httpFailure");
    QTest::newRow("service failure") << true;
    QTest::newRow("unknown card") << false;
}

void TestCariKart::saveClosedWhenLoadFailed()
{
    QFETCH(bool, httpFailure);
    AppFixture f({ .demoFirm = true });
    if (httpFailure)
        f.service().fail(u"/CariKart/CariGetirId"_s, servis::Reply::error(500, "sunucu hatası"));
    f.showPage(new QWidget);
    // Both rows end without data: account 1 exists but its request fails, and 999 is not in the
    // store. No title is passed, so the heading falls back to the general one for editing.
    Acilan a = ac(f, httpFailure ? 1 : 999);
    QVERIFY(a.form);
    QCOMPARE(a.form->findChild<QLabel *>(u"sayfaBasligi"_s)->text(), u"Cari Düzenle"_s);
    // Only the failed request brings up a message, and it must be dismissed before the card is on
    // top again.
    if (httpFailure)
        QVERIFY(f.press(u"Tamam"_s));
    // Exactly one request: the load is not tried again by itself.
    QVERIFY(waitUntil([&] { return f.service().requests(u"/CariKart/CariGetirId"_s).size() == 1; }));
    QVERIFY(f.waitForNoOverlay());
    QVERIFY(waitUntil([&] { return f.top() == a.route; }));
    QVERIFY(!a.form->saveButton()->isEnabled());
    QCOMPARE(a.form->text(u"cariUnvani"_s), QString());
    // Typing is still possible, but it must not open the save. An almost empty form would
    // otherwise overwrite the account that could not be read.
    yaz(a.form, u"cariUnvani"_s, u"Bos kart"_s);
    kaydet(a.form); // a disabled button: nothing starts
    QCOMPARE(f.service().requests(kKaydet).size(), 0);
    QVERIFY(!a.kapandi());
    // Closing without a save gives the caller false.
    a.route->pop();
    VERIFY_ENDED(a.task);
    QCOMPARE(QCoro::waitFor(std::move(a.task)), false);
}

void TestCariKart::saveWithoutAnswerStaysOpen()
{
    AppFixture f({ .demoFirm = true });
    // The final 1 limits the failure to one request, so the second save below gets through to the
    // store.
    f.service().fail(kKaydet, servis::Reply::error(500, "kaydedilemedi"), 1);
    f.showPage(new QWidget);
    Acilan a = ac(f, -1);
    QVERIFY(a.form);
    QTRY_COMPARE(a.form->text(u"cariKodu"_s), u"C0011"_s);
    yaz(a.form, u"cariUnvani"_s, u"Deneme Ltd."_s);
    kaydet(a.form);
    QVERIFY(f.press(u"Tamam"_s));
    // Both are needed: the message must be gone, and the button, open again, must take the second
    // click.
    QVERIFY(waitUntil([&] { return f.top() == a.route && a.form->saveButton()->isEnabled(); }));
    QCOMPARE(a.form->text(u"cariUnvani"_s), u"Deneme Ltd."_s);
    kaydet(a.form);
    QVERIFY(waitUntil([&] { return a.kapandi(); }));
    VERIFY_ENDED(a.task);
    QCOMPARE(QCoro::waitFor(std::move(a.task)), true);
    // A new card stays new: the second save posts -1 again.
    QCOMPARE(sonGovde(f, kKaydet).at("id"), Json(-1));
}

void TestCariKart::autoCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("onEk"); // "" : none sent
    QTest::addColumn<QString>("code");
    // A typed text goes along as the prefix, and "MUS" leads to "MUS0001". With an empty field the
    // service gives "C0011" once more, as no card has been saved under it yet.
    QTest::newRow("prefix") << u"MUS"_s << u"MUS"_s << u"MUS0001"_s;
    QTest::newRow("empty field") << QString() << QString() << u"C0011"_s;
}

void TestCariKart::autoCode()
{
    QFETCH(QString, typed);
    QFETCH(QString, onEk);
    QFETCH(QString, code);
    AppFixture f({ .demoFirm = true });
    auto *form = new CariEkleGuncelle(-1);
    f.showPage(form);
    // Opening a new card asks for a code by itself. That first request has to be counted and
    // answered before the button is pressed, or it could not be told from the second.
    QTRY_COMPARE(f.service().requests(u"/Tanimlar/KodVer"_s).size(), 1);
    QTRY_COMPARE(form->text(u"cariKodu"_s), u"C0011"_s);
    yaz(form, u"cariKodu"_s, typed);
    // Replaces the service's answer with one that first looks at the form: if the field still
    // holds text when the request arrives, it replies with an error and no code. An empty field
    // lets the request go on to the store as usual.
    f.service().on(u"/Tanimlar/KodVer"_s, [&](const servis::Request &r) {
        // The field is emptied while the answer is on its way.
        if (!form->text(u"cariKodu"_s).isEmpty())
            return servis::Reply::envelope(nullptr, 1, u"dolu"_s);
        return *f.service().store().handle(r);
    });
    tikla(form->findChild<QToolButton *>(u"otomatikKodAl"_s));
    QTRY_COMPARE(f.service().requests(u"/Tanimlar/KodVer"_s).size(), 2);
    const Json body = sonGovde(f, u"/Tanimlar/KodVer"_s);
    QCOMPARE(json::stringOr(body, "onEk", u"<none>"_s), onEk.isEmpty() ? u"<none>"_s : onEk);
    QTRY_COMPARE(form->text(u"cariKodu"_s), code);
}

// Pressed twice before the answer: one request, with the typed prefix.
void TestCariKart::autoCodeDoublePress()
{
    AppFixture f({ .demoFirm = true });
    auto *form = new CariEkleGuncelle(-1);
    f.showPage(form);
    QTRY_COMPARE(form->text(u"cariKodu"_s), u"C0011"_s);
    yaz(form, u"cariKodu"_s, u"MUS"_s);
    auto *oto = form->findChild<QToolButton *>(u"otomatikKodAl"_s);
    tikla(oto);
    tikla(oto);
    QTRY_COMPARE(form->text(u"cariKodu"_s), u"MUS0001"_s);
    // Two in total: one from opening the card and one from the first press. The second press, made
    // before the answer, adds none.
    QCOMPARE(f.service().requests(u"/Tanimlar/KodVer"_s).size(), 2);
    QCOMPARE(json::stringOr(sonGovde(f, u"/Tanimlar/KodVer"_s), "onEk"), u"MUS"_s);
    // Once answered, the button asks again.
    tikla(oto);
    QTRY_COMPARE(f.service().requests(u"/Tanimlar/KodVer"_s).size(), 3);
}

// The code picker of "Grup Kodu": the account codes of kind 2; a picked row's "kod" fills the field.
void TestCariKart::codePicker()
{
    AppFixture f({ .demoFirm = true });
    auto *form = new CariEkleGuncelle(-1);
    f.showPage(form);
    form->tabBar()->setCurrentIndex(1);
    tikla(form->findChild<QToolButton *>(u"cariGrupKoduSec"_s));
    // The picker opens as a modal route, unlike the card, so the kind is enough to recognise it.
    Route *r = f.waitForTop([](Route *t) { return t->kind() == Route::Kind::Modal; });
    QVERIFY(r);
    auto *table = r->findChild<PwAdvancedTable *>();
    QVERIFY(table);
    // The rows arrive after the dialog is up, and front() below needs at least one.
    QTRY_COMPARE(table->rows().size(), size_t(1));
    const Json body = sonGovde(f, u"/Tanimlar/KodlarListesi"_s);
    QCOMPARE(json::intOf(body.at("tip")), 2);
    QCOMPARE(json::intOf(body.at("tur")), 1);
    // Calls the table's tap callback directly instead of clicking on a row.
    table->options().onRowTap(table->rows().front());
    QTRY_COMPARE(form->text(u"cariGrupKodu"_s), u"BAYI"_s);
}

void TestCariKart::picture()
{
    AppFixture f({ .demoFirm = true });
    auto picker = std::make_unique<platform::ScriptedImagePicker>();
    // Used up in order: a picture, a cancelled choice, another picture.
    picker->answers = { QByteArray("JPEG-1"), std::nullopt, QByteArray("JPEG-2") };
    // Ownership moves to the platform on the next line. This pointer keeps the recorded questions
    // readable and is valid until the picker is replaced at the end.
    platform::ScriptedImagePicker *p = picker.get();
    platform::setImagePicker(std::move(picker));

    auto *form = new CariEkleGuncelle(-1);
    f.showPage(form);
    form->tabBar()->setCurrentIndex(5);
    auto *kutu = form->findChild<QAbstractButton *>(u"resimKutusu"_s);
    QCOMPARE(kutu->text(), u"Fotoğraf Ekle"_s);
    QVERIFY(!form->findChild<QWidget *>(u"resimSil"_s)->isVisible());
    tikla(kutu);
    QTRY_COMPARE(form->resim(), std::optional<QByteArray>("JPEG-1"));
    QCOMPARE(p->asked.size(), 1);
    // The picker is asked for a picture of at most 512 by 512 at quality 85.
    QCOMPARE(p->asked[0].maxWidth, 512);
    QCOMPARE(p->asked[0].maxHeight, 512);
    QCOMPARE(p->asked[0].quality, 85);
    QVERIFY(form->findChild<QWidget *>(u"resimSil"_s)->isVisible());
    QCOMPARE(form->body().at("cariResim"), Json(QByteArray("JPEG-1").toBase64().constData()));

    // Cancelling "Değiştir" keeps the picture; choosing again replaces it; "Sil" removes it.
    tikla(form->findChild<QWidget *>(u"resimDegistir"_s));
    // Waits until the picker has been asked a second time; without that, the unchanged picture on
    // the next line would prove nothing.
    QTRY_COMPARE(p->asked.size(), 2);
    QCOMPARE(form->resim(), std::optional<QByteArray>("JPEG-1"));
    tikla(form->findChild<QWidget *>(u"resimDegistir"_s));
    QTRY_COMPARE(form->resim(), std::optional<QByteArray>("JPEG-2"));
    tikla(form->findChild<QWidget *>(u"resimSil"_s));
    QVERIFY(!form->resim().has_value());
    QVERIFY(!form->findChild<QWidget *>(u"resimSil"_s)->isVisible());
    QVERIFY(form->body().at("cariResim").is_null());
    // The picker is shared by the whole process, so it is removed here to keep it from the tests
    // that follow.
    platform::setImagePicker(nullptr);
}

// A chosen picture shows in its box decoded on a worker: the interface thread decodes no picture
// meanwhile, and takes no turn as long as the decode.
void TestCariKart::pictureDecodedOnAWorker()
{
    const QByteArray png = testing::slowPicture(); // all grey
    // Measured on this machine as the yardstick for the limit below, and before the decode counter
    // exists, as this decode would be counted too.
    const qint64 decode = testing::decodeCpuMs(png);
    AppFixture f({ .demoFirm = true });
    auto picker = std::make_unique<platform::ScriptedImagePicker>();
    picker->answers = { png };
    platform::setImagePicker(std::move(picker));
    auto *form = new CariEkleGuncelle(-1);
    f.showPage(form);
    form->tabBar()->setCurrentIndex(5);
    auto *kutu = form->findChild<QAbstractButton *>(u"resimKutusu"_s);
    // Samples the middle of the box as it is drawn. The picture is one even grey, so that colour
    // there means the decoded picture is on screen.
    const auto ortasi = [&] { return kutu->grab().toImage().pixelColor(kutu->rect().center()); };
    // The clock and the counter start just before the click, so building the page is not measured.
    testing::LongestTurn turn;
    const testing::DecodesHere decodes;
    tikla(kutu);
    QVERIFY(waitUntil([&] { return ortasi() == QColor(0x80, 0x80, 0x80); }));
    // Done before the last two checks, because a failed check leaves the function at once.
    platform::setImagePicker(nullptr);
    QCOMPARE(decodes.count(), 0);
    // The limit follows the machine: if the decode takes 400 ms, no single turn of the event loop
    // may reach 200 ms.
    QVERIFY2(turn.ms() < decode / 2, qPrintable(QString::number(turn.ms()) + u" ms; the decode "_s + QString::number(decode)));
}

void TestCariKart::taxpayerLookup_data()
{
    QTest::addColumn<QString>("vergiNo");
    QTest::addColumn<QString>("tckNo");
    QTest::addColumn<QString>("sent"); // "" : nothing sent
    QTest::addColumn<QString>("pk");
    QTest::addColumn<QString>("gb");
    QTest::addColumn<bool>("efatura");
    QTest::addColumn<int>("pkTiles");
    QTest::addColumn<int>("gbTiles");
    QTest::addColumn<QString>("title"); // "" : no panel
    // The disabled alias gets no tile, so one receiver is left and goes into the field without
    // being chosen.
    QTest::newRow("one enabled, one disabled receiver alias")
        << u"0120033445"_s << QString() << u"0120033445"_s << u"urn:mail:defaultpk@akdenizotel.test"_s
        << u"urn:mail:defaultgb@akdenizotel.test"_s << true << 1 << 1 << u"AKDENİZ OTELCİLİK ANONİM ŞİRKETİ"_s;
    // With two receivers the form does not choose: the field stays empty and both are offered as
    // tiles. The single sender alias is still filled in, and the flag is on.
    QTest::newRow("two enabled receiver aliases")
        << u"1470022334"_s << QString() << u"1470022334"_s << QString() << u"urn:mail:defaultgb@baskentmarket.test"_s << true
        << 2 << 1 << u"BAŞKENT MARKET ZİNCİRİ TİCARET A.Ş."_s;
    // The blank in front is dropped before sending, although the field itself keeps what was
    // typed.
    QTest::newRow("identity number with blanks")
        << QString() << u" 6080077889"_s << u"6080077889"_s << u"urn:mail:defaultpk@konya.bel.test"_s << QString() << true << 1
        << 0 << u"KONYA BÜYÜKŞEHİR BELEDİYESİ"_s;
    QTest::newRow("tax number wins") << u"0680012345"_s << u"12345678901"_s << u"0680012345"_s
                                     << u"urn:mail:defaultpk@anadolugida.test"_s << u"urn:mail:defaultgb@anadolugida.test"_s
                                     << true << 1 << 1 << u"ANADOLU GIDA DAĞITIM ANONİM ŞİRKETİ"_s;
    QTest::newRow("no taxpayer") << u"1112223334"_s << QString() << u"1112223334"_s << QString() << QString() << false << 0 << 0
                                 << QString();
    // Blanks alone count as no number, so the lookup is refused and nothing is sent.
    QTest::newRow("no numbers") << u"  "_s << QString() << QString() << QString() << QString() << false << 0 << 0 << QString();
}

void TestCariKart::taxpayerLookup()
{
    QFETCH(QString, vergiNo);
    QFETCH(QString, tckNo);
    QFETCH(QString, sent);
    QFETCH(QString, pk);
    QFETCH(QString, gb);
    QFETCH(bool, efatura);
    QFETCH(int, pkTiles);
    QFETCH(int, gbTiles);
    QFETCH(QString, title);
    AppFixture f({ .demoFirm = true });
    auto *form = new CariEkleGuncelle(-1);
    f.showPage(form);
    yaz(form, u"cariVergiNo"_s, vergiNo);
    yaz(form, u"cariTckNo"_s, tckNo);
    // The numbers are typed on the first tab, while the button, the tiles and the panel are on
    // this one.
    form->tabBar()->setCurrentIndex(4);
    auto *button = form->findChild<QPushButton *>(u"mukellefKontrol"_s);
    QCOMPARE(button->text(), u"Mükellef Kontrol"_s);
    tikla(button);
    if (sent.isEmpty()) {
        QVERIFY(f.waitForSnack(u"Uyarı"_s, u"Lütfen Vergi No veya TC Kimlik No giriniz."_s));
        QCOMPARE(f.service().requests(kSorgu).size(), 0);
        return;
    }
    // Checked right after the click with no waiting in between: the button must show that it is
    // busy and take no second press before the answer can arrive.
    QCOMPARE(button->text(), u"Sorgulanıyor..."_s);
    QVERIFY(!button->isEnabled());
    QVERIFY(waitUntil([&] { return !form->sorguCalisiyor(); }));
    QCOMPARE(button->text(), u"Mükellef Kontrol"_s);
    QVERIFY(button->isEnabled());
    // The lookup shows its progress on the button alone and leaves no overlay behind.
    QCOMPARE(f.overlayCount(), 0);
    QCOMPARE(json::stringOr(sonGovde(f, kSorgu), "vknTckn"), sent);
    QCOMPARE(form->text(u"cariEfaturaPk"_s), pk);
    QCOMPARE(form->text(u"cariEfaturaGb"_s), gb);
    QCOMPARE(form->flag(u"cariEfatura"_s), efatura);
    QCOMPARE(alan(form, u"cariEfatura"_s)->toggleValue(), efatura);
    // The tiles may appear a little after the lookup has ended, so their number is waited for.
    QTRY_COMPARE(aliasKartlari(form, true).size(), pkTiles);
    QTRY_COMPARE(aliasKartlari(form, false).size(), gbTiles);
    if (title.isEmpty()) {
        QVERIFY(!panel(form));
        return;
    }
    QVERIFY(panel(form));
    QCOMPARE(panel(form)->findChild<QLabel *>(u"mukellefUnvani"_s)->text(), title);
}

void TestCariKart::aliasTilesAndTitle()
{
    AppFixture f({ .demoFirm = true });
    JsonObject value;
    JsonArray pk;
    // Two enabled receivers and, below, null in place of the sender list: nothing can be filled in
    // without a choice, and null must be taken as an empty list.
    for (const char *alias : { "urn:mail:birpk@ornek.test", "urn:mail:ikipk@ornek.test" }) {
        JsonObject e;
        e["alias"] = alias;
        e["enabled"] = true;
        pk.push_back(e);
    }
    value["receiverboxAliases"] = pk;
    value["senderboxAliases"] = nullptr;
    JsonObject ro;
    ro["value"] = value;
    JsonObject answer;
    answer["resultCode"] = 0;
    answer["resultObject"] = ro;
    // Answers every lookup the same way until the scripts are cleared near the end of this test.
    f.service().answer(kSorgu, answer);

    auto *form = new CariEkleGuncelle(-1);
    f.showPage(form);
    yaz(form, u"cariVergiNo"_s, u"5550001112"_s);
    form->setText(u"cariUnvani"_s, u"Eski Ünvan"_s);
    form->tabBar()->setCurrentIndex(4);
    tikla(form->findChild<QPushButton *>(u"mukellefKontrol"_s));
    QVERIFY(waitUntil([&] { return panel(form) != nullptr; }));
    // No "definition": a placeholder title and a dash for the kind.
    QCOMPARE(panel(form)->findChild<QLabel *>(u"mukellefUnvani"_s)->text(), u"Bilinmiyor"_s);
    QCOMPARE(panel(form)->findChild<QLabel *>(u"mukellefTuru"_s)->text(), u"E-Fatura mükellefi · -"_s);
    // Unlike the row with two receivers in taxpayerLookup, there is no sender alias to fill in
    // here, so the flag stays off until a tile is tapped.
    QCOMPARE(form->text(u"cariEfaturaPk"_s), QString());
    QVERIFY(!form->flag(u"cariEfatura"_s));
    // The placeholder is not copied into the title.
    tikla(panel(form)->findChild<QPushButton *>(u"unvaniGuncelle"_s));
    QCOMPARE(form->text(u"cariUnvani"_s), u"Eski Ünvan"_s);

    // Looks the tile up anew each time instead of keeping a pointer, as the tiles may be rebuilt
    // after a change. value() gives null for an index out of range, hence the null checks in the
    // waits.
    auto tile = [&](int i) { return aliasKartlari(form, true).value(i); };
    QTRY_COMPARE(aliasKartlari(form, true).size(), 2);
    tikla(tile(1));
    QTRY_COMPARE(form->text(u"cariEfaturaPk"_s), u"urn:mail:ikipk@ornek.test"_s);
    // Choosing an alias turns the flag on by itself.
    QVERIFY(form->flag(u"cariEfatura"_s));
    QTRY_VERIFY(tile(1) && tile(1)->property("secili").toBool() && !tile(0)->property("secili").toBool());
    // Turning the flag off by hand, then tapping the chosen tile: the field empties, the flag stays.
    tikla(alan(form, u"cariEfatura"_s)->toggleSwitch());
    QVERIFY(!form->flag(u"cariEfatura"_s));
    tikla(tile(1));
    QTRY_COMPARE(form->text(u"cariEfaturaPk"_s), QString());
    QVERIFY(!form->flag(u"cariEfatura"_s));
    QTRY_VERIFY(tile(1) && !tile(1)->property("secili").toBool());
    // A tap on the now unmarked tile chooses it again, which fills the field and turns the flag
    // back on.
    tikla(tile(1));
    QTRY_COMPARE(form->text(u"cariEfaturaPk"_s), u"urn:mail:ikipk@ornek.test"_s);
    QVERIFY(form->flag(u"cariEfatura"_s));
    // Typing the other alias marks its tile.
    yaz(form, u"cariEfaturaPk"_s, u"urn:mail:birpk@ornek.test"_s);
    // The mark follows the text of the field, so typing an alias has the same effect on the tiles
    // as tapping one.
    QTRY_VERIFY(tile(0) && tile(0)->property("secili").toBool());

    // With a registered title, "Ünvanı Güncelle" copies it.
    f.service().clearScripts();
    // With the script gone, the demo store answers, and it knows this number with a registered
    // title.
    yaz(form, u"cariVergiNo"_s, u"3250098765"_s);
    tikla(form->findChild<QPushButton *>(u"mukellefKontrol"_s));
    // Waits for the new title and not just for a panel, since the one from the first lookup may
    // still be showing.
    QVERIFY(waitUntil(
        [&] { return panel(form) && panel(form)->findChild<QLabel *>(u"mukellefUnvani"_s)->text().startsWith(u"EGE"); }));
    tikla(panel(form)->findChild<QPushButton *>(u"unvaniGuncelle"_s));
    QCOMPARE(form->text(u"cariUnvani"_s), u"EGE TARIM ÜRÜNLERİ LİMİTED ŞİRKETİ"_s);
    QVERIFY(f.waitForSnack(u"Başarılı"_s, u"Cari ünvanı güncellendi."_s));
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestCariKart)
#include "tst_cari_kart.moc"
