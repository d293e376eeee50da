/*
 * Pins down the permission schema, the default permission maps built from it, and the way stored
 * values turn into yes/no answers, together with the system settings and company details. All of
 * that state is held statically by Static, so the tests share it and rely on a reset between runs.
 * Some tests write a value straight into the live maps and query it. Others feed JSON text through
 * the parse functions and check what was taken over and what kept its default. Table-driven tests
 * put input text and expected answers side by side, so the tables double as the conversion rules.
 */
#include "library/classes/static.h"

#include <QSet>
#include <QTest>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace boost::json {
// Readable values in failure messages.
char *toString(const value &v)
{
    // QCOMPARE releases the returned text with delete[], so it must be a heap copy from qstrdup;
    // the std::string behind c_str() dies at the end of this statement. The leading :: matters
    // because a plain json inside this namespace would name boost::json itself.
    return qstrdup(::json::write(v).c_str());
}
} // namespace boost::json

namespace {

// Absent member marker for the data tables.
const QString kYok = u"<yok>"_s;

// The parse result is dereferenced without a check, so the text must be valid JSON. Callers
// therefore sort out kYok first, as that marker is not JSON.
Json parsed(const QString &text)
{
    return *json::parse(text.toUtf8());
}

// Returns the keys in the object's own iteration order, which for Boost.JSON is insertion order.
// The order assertions below depend on this, so the list must not be sorted.
QStringList keysOf(const JsonObject &object)
{
    QStringList keys;
    for (const auto &member : object)
        keys << json::toQString(std::string_view(member.key()));
    return keys;
}

void setIn(const char *map, const char *key, const QString &valueText)
{
    // A reference into the live map, so the change takes effect at once and skips the filtering
    // done by parseYetkiJson. It lasts until the next reset.
    JsonObject &inner = Static::yetkiler()[map].as_object();
    // Absent and null are separate cases: the marker removes the member, while the text null
    // stores a JSON null. Boost's erase may move the last member into the gap, so key order should
    // not be compared after this.
    if (valueText == kYok)
        inner.erase(key);
    else
        inner[key] = parsed(valueText);
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot named like a test plus _data fills the table for that test.
class TestStatic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so an
    // administrator flag or map value set by one row cannot leak into the next.
    void init() { Static::resetToInitial(); }

    void schemaShape();
    void schemaDetails();
    void defaultMaps();

    void checks_data();
    void checks();
    void noTextAllowsEverything();

    void parseYetkiJson_data();
    void parseYetkiJson();
    void parseYetkiJsonOverlay();
    void perakendeCariHesapId_data();
    void perakendeCariHesapId();
    void resetClearsPreviousUser();

    void sistemAyarlari_data();
    void sistemAyarlari();
    void sistemAyarlariIgnoresOthers();
    void firmaAyarlari();
    void firmaLogo_data();
    void firmaLogo();
};

void TestStatic::schemaShape()
{
    QCOMPARE(yetkiSemasi.size(), 31);
    int items = 0, pages = 0;
    // Collected across all groups, not per group: permissions are looked up by key alone, so a key
    // repeated in another group would be ambiguous.
    QSet<QString> keys;
    for (qsizetype i = 0; i < yetkiSemasi.size(); ++i) {
        const YetkiGrubu &g = yetkiSemasi[i];
        QVERIFY2(!g.tanimlar.isEmpty(), qPrintable(g.grupBasligi));
        // Groups 1-16 are pages, the rest actions.
        QCOMPARE(g.sayfaMi(), i < 16);
        if (!g.sayfaMi())
            QVERIFY(g.tur == u"islem"_s || g.tur == u"cafe"_s);
        for (const YetkiTanim &t : g.tanimlar) {
            ++items;
            QVERIFY2(!keys.contains(t.yetkiAnahtari), qPrintable(t.yetkiAnahtari));
            keys.insert(t.yetkiAnahtari);
            QVERIFY(!t.etiket.isEmpty());
            QVERIFY(!t.ikon.isEmpty());
            QVERIFY(t.renk.isValid());
            QVERIFY(t.secenekler.isEmpty());
            // Together with the empty option list above, this records that no schema entry uses
            // these two kinds. Adding one means revisiting this test.
            QVERIFY(t.tip != YetkiTipi::secenek && t.tip != YetkiTipi::oran);
            if (g.sayfaMi()) {
                ++pages;
                QCOMPARE(t.tip, YetkiTipi::anahtar);
                // Every page defaults to JSON true, which is why defaultMaps can expect the whole
                // page map to be true.
                QCOMPARE(t.varsayilan, Json(true));
                QVERIFY(t.yetkiAciklamasi.isEmpty() && t.adAnahtari.isEmpty() && t.karsitAnahtar.isEmpty());
            }
        }
    }
    // 131 entries less 90 pages leaves 41 actions, the figure that defaultMaps builds on. A new
    // permission changes these totals and the map sizes there.
    QCOMPARE(items, 131);
    QCOMPARE(pages, 90);
    // Positions are checked as well as names: index 16 is the first group after the pages and
    // index 30 is the last of the 31, so inserting or moving a group shows up here.
    QCOMPARE(yetkiSemasi[0].grupBasligi, u"Genel"_s);
    QCOMPARE(yetkiSemasi[16].grupBasligi, u"Perakende Cari"_s);
    QCOMPARE(yetkiSemasi[27].tur, u"cafe"_s);
    QCOMPARE(yetkiSemasi[30].grupBasligi, u"Perakende Görünürlük Yetkileri"_s);
    QCOMPARE(yetkiSemasi[30].tur, u"islem"_s);
    QCOMPARE(yetkiSemasi[30].tanimlar.last().yetkiAnahtari, u"PerakendeGunSonuGorebilsin"_s);
}

void TestStatic::schemaDetails()
{
    const YetkiTanim *kasa = yetkiTanimi(u"OnTanimliKasaId"_s);
    QVERIFY(kasa);
    QCOMPARE(kasa->tip, YetkiTipi::referans);
    QCOMPARE(kasa->varsayilan, Json(0));
    // Boost.JSON treats signed and unsigned integers of the same value as equal, so the comparison
    // above would also accept an unsigned 0. This check fixes the stored kind.
    QVERIFY(kasa->varsayilan.is_int64());
    QCOMPARE(kasa->adAnahtari, u"OnTanimliKasaAdi"_s);
    QCOMPARE(kasa->referansTuru, u"liste"_s);
    QCOMPARE(kasa->listeYolu, u"/Tanimlar/KasaListesi"_s);
    QCOMPARE(kasa->gosterimAlani, u"kasaAciklamasi"_s);
    QCOMPARE(kasa->seciciBasligi, u"Ön Tanımlı Kasa Seçin"_s);

    const YetkiTanim *stok = yetkiTanimi(u"StokYetkiKodlari"_s);
    QVERIFY(stok);
    QCOMPARE(stok->tip, YetkiTipi::kodListesi);
    QCOMPARE(stok->varsayilan, Json(""));
    QCOMPARE(stok->referansTuru, u"stok"_s);
    // A code list has no companion name key, unlike the reference above, so it adds just one
    // member to the action map.
    QVERIFY(stok->adAnahtari.isEmpty());

    // The two start-page switches must name each other; a link in one direction only would fail
    // one of these two lines.
    QCOMPARE(yetkiTanimi(u"SadeceHizliSatisAcilsin"_s)->karsitAnahtar, u"SadeceCafeMasaAcilsin"_s);
    QCOMPARE(yetkiTanimi(u"SadeceCafeMasaAcilsin"_s)->karsitAnahtar, u"SadeceHizliSatisAcilsin"_s);
    QCOMPARE(yetkiTanimi(u"MusteriEkraniAktif"_s)->varsayilan, Json(false));
    QCOMPARE(yetkiTanimi(u"OnTanimliDepoId"_s)->referansTuru, u"depo"_s);
    QCOMPARE(yetkiTanimi(u"PerakendeCariHesapId"_s)->etiket, u"Cari Seçilmedi"_s);
    // An unknown key yields a null pointer, so a caller has to test the result before using it.
    QVERIFY(!yetkiTanimi(u"yok"_s));
}

void TestStatic::defaultMaps()
{
    const JsonObject &sayfa = Static::sayfaYetkileri();
    QCOMPARE(sayfa.size(), size_t(90));
    for (const auto &m : sayfa)
        QCOMPARE(m.value(), Json(true));
    QCOMPARE(keysOf(sayfa).first(), u"dashboard"_s);
    QCOMPARE(keysOf(sayfa).last(), u"cari_hesap_fis_aktarim"_s);

    // 41 action keys and, right after each reference, its name key.
    const QStringList islem = keysOf(Static::islemYetkileri());
    // 41 action keys plus one name key for each of the four references gives 45.
    QCOMPARE(islem.size(), 45);
    const QStringList start { u"PerakendeCariHesapId"_s, u"PerakendeCariAdi"_s, u"StokYetkiKodlari"_s, u"CariYetkiKodlari"_s,
        u"OnTanimliKasaId"_s, u"OnTanimliKasaAdi"_s, u"OnTanimliBankaId"_s, u"OnTanimliBankaAdi"_s, u"OnTanimliDepoId"_s,
        u"OnTanimliDepoAdi"_s, u"FaturaFiyatDegistirebilsin"_s };
    // Fixes the exact order of the first eleven members: each reference id is followed at once by
    // its name, while the two code lists stand alone.
    QCOMPARE(islem.mid(0, start.size()), start);
    for (const char *ad : { "PerakendeCariAdi", "OnTanimliKasaAdi", "OnTanimliBankaAdi", "OnTanimliDepoAdi" })
        QCOMPARE(Static::islemYetkileri().at(ad), Json(""));
    QCOMPARE(Static::islemYetkileri().at("StokYetkiKodlari"), Json(""));
    QCOMPARE(Static::islemYetkileri().at("SadeceCafeMasaAcilsin"), Json(false));
    QVERIFY(Static::islemYetkileri().at("OnTanimliDepoId").is_int64());

    // A filter picks the groups.
    const JsonObject cafe = Static::yetkiSemasiVarsayilan([](const YetkiGrubu &g) { return g.tur == u"cafe"_s; });
    QCOMPARE(keysOf(cafe).first(), u"CafeIkramYetkisi"_s);
    // Only groups accepted by the filter contribute members, so the result starts at the first
    // cafe key instead of the first action key.
    QCOMPARE(cafe.size(), size_t(9));
}

// Administrator × value kinds; the value sits under a page key and an action key.
void TestStatic::checks_data()
{
    // The last three columns are the expected answers of three different readings: the page and
    // action checks, Yetki, and the flag check.
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("sayfaIslem");
    QTest::addColumn<bool>("yetki");
    QTest::addColumn<bool>("bayrak");
    struct Row {
        const char *name;
        QString value;
        bool sayfaIslem, yetki, bayrak;
    };
    // The readings differ in strictness. The page and action checks refuse only JSON false. Yetki
    // also refuses a zero number and the texts "0" and "false" in any letter case. The flag is the
    // reverse: it needs true, a non-zero number or the text "true" in any case, so a missing
    // value, null or "1" leaves it off.
    const Row rows[] = {
        { "missing", kYok, true, true, false },
        { "null", u"null"_s, true, true, false },
        { "true", u"true"_s, true, true, true },
        { "false", u"false"_s, false, false, false },
        { "1", u"1"_s, true, true, true },
        { "0", u"0"_s, true, false, false },
        { "2.5", u"2.5"_s, true, true, true },
        { "0.0", u"0.0"_s, true, false, false },
        { "text false", u"\"false\""_s, true, false, false },
        { "text FaLsE", u"\"FaLsE\""_s, true, false, false },
        { "text 0", u"\"0\""_s, true, false, false },
        { "text true", u"\"true\""_s, true, true, true },
        { "text TRUE", u"\"TRUE\""_s, true, true, true },
        { "text 1", u"\"1\""_s, true, true, false },
        { "text evet", u"\"evet\""_s, true, true, false },
        { "empty text", u"\"\""_s, true, true, false },
        { "array", u"[]"_s, true, true, false },
    };
    // 17 value rows for each of the two user kinds make 34 runs.
    for (const bool admin : { false, true }) {
        for (const Row &r : rows) {
            // An administrator passes every check but the flag.
            QTest::addRow("%s %s", admin ? "admin" : "user", r.name)
                << admin << r.value << (admin || r.sayfaIslem) << (admin || r.yetki) << r.bayrak;
        }
    }
}

// Traced for the value 0: a plain user passes the page and action checks, is refused by Yetki and
// has the flag off. For an administrator the first two answers are yes and the flag stays off.
void TestStatic::checks()
{
    QFETCH(bool, admin);
    QFETCH(QString, value);
    QFETCH(bool, sayfaIslem);
    QFETCH(bool, yetki);
    QFETCH(bool, bayrak);

    Static::setAdmin(admin);
    setIn("SayfaYetkileri", "cari", value);
    setIn("IslemYetkileri", "StokEkleme", value);

    QCOMPARE(Static::sayfaYetkisiVar(u"cari"_s), sayfaIslem);
    QCOMPARE(Static::islemYetkisiVar(u"StokEkleme"_s), sayfaIslem);
    QCOMPARE(Yetki()[u"StokEkleme"_s], yetki);
    QCOMPARE(Yetki::kapali(u"StokEkleme"_s), !yetki);
    QCOMPARE(Static::islemBayragiAcikMi(u"StokEkleme"_s), bayrak);
    // coz is given just a value, while the expected column already has the administrator override
    // worked in, so administrator rows are left out. The marker is left out because it cannot be
    // parsed.
    if (!admin && value != kYok)
        QCOMPARE(Yetki::coz(parsed(value)), yetki);
}

void TestStatic::noTextAllowsEverything()
{
    // nullopt stands for having no permission text at all, which leaves the schema defaults in
    // force.
    Static::parseYetkiJson(std::nullopt);
    int falseCount = 0;
    for (const YetkiGrubu &g : yetkiSemasi) {
        for (const YetkiTanim &t : g.tanimlar) {
            // All but the three start-page and customer-display switches.
            const bool expected = t.varsayilan != Json(false);
            // A reference defaulting to 0 counts as allowed here, because these two checks refuse
            // only JSON false and 0 is a number.
            const bool allowed
                = g.sayfaMi() ? Static::sayfaYetkisiVar(t.yetkiAnahtari) : Static::islemYetkisiVar(t.yetkiAnahtari);
            QVERIFY2(allowed == expected, qPrintable(t.yetkiAnahtari));
            // A reference's default 0 reads as refused through Yetki, so only switches are checked there.
            if (t.tip == YetkiTipi::anahtar)
                QVERIFY2(Yetki()[t.yetkiAnahtari] == expected, qPrintable(t.yetkiAnahtari));
            falseCount += expected ? 0 : 1;
        }
    }
    // Guards the loop above, which derives its expectation from the schema itself: a fourth switch
    // defaulting to false would otherwise pass unnoticed.
    QCOMPARE(falseCount, 3);
    QVERIFY(!Static::islemBayragiAcikMi(u"SadeceHizliSatisAcilsin"_s));
    QVERIFY(!Static::islemBayragiAcikMi(u"SadeceCafeMasaAcilsin"_s));
    QVERIFY(!Static::islemBayragiAcikMi(u"MusteriEkraniAktif"_s));
    QCOMPARE(Static::perakendeCariHesapId(), 0);
    QVERIFY(!Static::isAdmin());
}

void TestStatic::parseYetkiJson_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("blank") << u"  \n "_s;
    QTest::newRow("array") << u"[{\"SayfaYetkileri\":{\"cari\":false}}]"_s;
    QTest::newRow("not json") << u"{SayfaYetkileri: cari=false"_s;
    QTest::newRow("number") << u"12"_s;
    // This text is a valid object, but both maps have the wrong kind, so each must be ignored
    // without replacing the map already held.
    QTest::newRow("maps not objects") << u"{\"SayfaYetkileri\":[\"cari\"],\"IslemYetkileri\":\"x\"}"_s;
}

// Texts that hold no usable permissions leave the defaults in force.
void TestStatic::parseYetkiJson()
{
    QFETCH(QString, text);
    // Comparing the whole serialized state catches a changed value, a lost key or a changed order
    // in either map.
    const std::string before = json::write(Static::yetkiler());
    Static::parseYetkiJson(text);
    QCOMPARE(json::write(Static::yetkiler()), before);
}

void TestStatic::parseYetkiJsonOverlay()
{
    const QStringList sayfaKeys = keysOf(Static::sayfaYetkileri());
    const QStringList islemKeys = keysOf(Static::islemYetkileri());
    // The text names OnTanimliDepoAdi before OnTanimliDepoId, the opposite of the map's order, and
    // brings one unknown key per map. The key lists saved above must still match afterwards.
    Static::parseYetkiJson(uR"({"SayfaYetkileri":{"bilinmeyen":true,"cari":false,"stoklar":"0"},
        "IslemYetkileri":{"OnTanimliDepoAdi":"Merkez","OnTanimliDepoId":3,"StokEkleme":"false",
        "StokYetkiKodlari":"A,B","SilmeIzni":0,"Yeni":1,"MusteriEkraniAktif":true}})"_s);

    // Only keys already held are taken, in the map's own order, with their types.
    QCOMPARE(keysOf(Static::sayfaYetkileri()), sayfaKeys);
    QCOMPARE(keysOf(Static::islemYetkileri()), islemKeys);
    QVERIFY(!Static::sayfaYetkisiVar(u"cari"_s));
    // The text "0" is stored as it came and does not close a page, since only JSON false does. The
    // value is not converted while parsing.
    QVERIFY(Static::sayfaYetkisiVar(u"stoklar"_s));
    QCOMPARE(Static::sayfaYetkileri().at("stoklar"), Json("0"));
    QVERIFY(Static::sayfaYetkisiVar(u"dashboard"_s));
    QVERIFY(!Static::sayfaYetkileri().contains("bilinmeyen"));
    const JsonObject &islem = Static::islemYetkileri();
    QCOMPARE(islem.at("OnTanimliDepoId"), Json(3));
    QCOMPARE(islem.at("OnTanimliDepoAdi"), Json("Merkez"));
    QCOMPARE(islem.at("StokYetkiKodlari"), Json("A,B"));
    QCOMPARE(islem.at("StokEkleme"), Json("false"));
    QVERIFY(!islem.contains("Yeni"));
    // One stored value, two answers: the text "false" passes the action check but is refused
    // through Yetki. The number 0 under SilmeIzni behaves the same way.
    QVERIFY(Static::islemYetkisiVar(u"StokEkleme"_s));
    QVERIFY(Yetki::kapali(u"StokEkleme"_s));
    QVERIFY(Static::islemYetkisiVar(u"SilmeIzni"_s));
    QVERIFY(!Yetki()[u"SilmeIzni"_s]);
    QVERIFY(Static::islemBayragiAcikMi(u"MusteriEkraniAktif"_s));

    // A second text replaces only what it holds.
    Static::parseYetkiJson(uR"({"IslemYetkileri":{"StokEkleme":true}})"_s);
    QVERIFY(Yetki()[u"StokEkleme"_s]);
    // The second text has no page map, so the refusal from the first one still holds. Parsing
    // alone does not go back to the defaults; that takes resetToInitial.
    QVERIFY(!Static::sayfaYetkisiVar(u"cari"_s));
    QCOMPARE(Static::islemYetkileri().at("OnTanimliDepoId"), Json(3));

    // The flag answers from the text even for an administrator.
    Static::setAdmin(true);
    // The map still holds false for this key; the administrator state overrides it at the time of
    // the check.
    QVERIFY(Static::sayfaYetkisiVar(u"cari"_s));
    QVERIFY(Yetki()[u"SilmeIzni"_s]);
    QVERIFY(Static::islemBayragiAcikMi(u"MusteriEkraniAktif"_s));
    QVERIFY(!Static::islemBayragiAcikMi(u"SadeceCafeMasaAcilsin"_s));
}

void TestStatic::perakendeCariHesapId_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("id");
    QTest::newRow("integer") << u"42"_s << qint64(42);
    QTest::newRow("text") << u"\"42\""_s << qint64(0);
    // Only an integer is taken as an id. A fraction gives 0, not a truncated 3, and the text "42"
    // is not converted either.
    QTest::newRow("fraction") << u"3.7"_s << qint64(0);
    QTest::newRow("null") << u"null"_s << qint64(0);
    QTest::newRow("missing") << kYok << qint64(0);
}

void TestStatic::perakendeCariHesapId()
{
    QFETCH(QString, value);
    QFETCH(qint64, id);
    setIn("IslemYetkileri", "PerakendeCariHesapId", value);
    QCOMPARE(Static::perakendeCariHesapId(), id);
}

void TestStatic::resetClearsPreviousUser()
{
    // Taken right after init, so this is the untouched default state that the reset has to
    // restore.
    const std::string initial = json::write(Static::yetkiler());
    // Each kind of state is changed first (administrator flag, permissions, company details,
    // settings), so a reset that forgets one of them fails below.
    Static::setAdmin(true);
    Static::parseYetkiJson(uR"({"SayfaYetkileri":{"cari":false}})"_s);
    Static::parseFirmaAyarlari(parsed(uR"({"firmaUnvan":"ACME","firmaLogo":"aGk="})"_s).as_object());
    Static::parseSistemAyarlari(uR"({"FisYaziciLogolu":true,"AdisyonFaturalamaTuru":2})"_s);

    Static::resetToInitial();
    QVERIFY(!Static::isAdmin());
    QCOMPARE(json::write(Static::yetkiler()), initial);
    QVERIFY(Static::genelAyarlar().empty());
    QCOMPARE(Static::firmaUnvan(), QString());
    QVERIFY(!Static::firmaLogo());
    // Compared as exact text, which fixes the six setting names, their order and their defaults in
    // one go.
    QCOMPARE(json::writeText(Static::sistemAyarlari()),
        uR"({"VeresiyeSatisYapilabilsin":true,"ResmiBelgeOndeger":false,"OtomatikFisYazdirmaAktif":false,)"
        uR"("StokNegatifSatisaKapali":false,"FisYaziciLogolu":false,"AdisyonFaturalamaTuru":1})"_s);
}

void TestStatic::sistemAyarlari_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("logolu");
    QTest::addColumn<int>("tur");
    // The flag accepts true, a non-zero number and the texts "1" and "true" in any case, so "1"
    // counts here although the permission flag rejects it. The integer accepts numeric text,
    // numbers and booleans; anything else in the table gives 1.
    QTest::newRow("none") << QString() << false << 1;
    QTest::newRow("text 1 / text 2") << uR"({"FisYaziciLogolu":"1","AdisyonFaturalamaTuru":"2"})"_s << true << 2;
    QTest::newRow("text evet / real") << uR"({"FisYaziciLogolu":"evet","AdisyonFaturalamaTuru":2.7})"_s << false << 2;
    QTest::newRow("number 2 / true") << uR"({"FisYaziciLogolu":2,"AdisyonFaturalamaTuru":true})"_s << true << 1;
    QTest::newRow("number 0 / false") << uR"({"FisYaziciLogolu":0,"AdisyonFaturalamaTuru":false})"_s << false << 0;
    QTest::newRow("text TRUE / text x") << uR"({"FisYaziciLogolu":"TRUE","AdisyonFaturalamaTuru":"x"})"_s << true << 1;
    QTest::newRow("true / null") << uR"({"FisYaziciLogolu":true,"AdisyonFaturalamaTuru":null})"_s << true << 1;
    // Reals are cut toward zero: -2.7 becomes -2, where rounding down would give -3.
    QTest::newRow("null / negative real") << uR"({"FisYaziciLogolu":null,"AdisyonFaturalamaTuru":-2.7})"_s << false << -2;
    QTest::newRow("array / object") << uR"({"FisYaziciLogolu":[1],"AdisyonFaturalamaTuru":{}})"_s << false << 1;
    QTest::newRow("not an object") << uR"([{"FisYaziciLogolu":true}])"_s << false << 1;
    QTest::newRow("not json") << uR"({"FisYaziciLogolu":tru)"_s << false << 1;
}

void TestStatic::sistemAyarlari()
{
    QFETCH(QString, text);
    QFETCH(bool, logolu);
    QFETCH(int, tur);
    // Only the "none" row holds a null QString, and it is turned into nullopt so that the case
    // without any text is covered too.
    Static::parseSistemAyarlari(text.isNull() ? std::nullopt : std::optional<QString>(text));
    QCOMPARE(Static::sistemAyarAktif(u"FisYaziciLogolu"_s), logolu);
    QCOMPARE(Static::sistemAyarInt(u"AdisyonFaturalamaTuru"_s), tur);
    // No row mentions this setting, so it must keep its default of true whatever happens to the
    // others.
    QVERIFY(Static::sistemAyarAktif(u"VeresiyeSatisYapilabilsin"_s));
}

void TestStatic::sistemAyarlariIgnoresOthers()
{
    const QStringList keys = keysOf(Static::sistemAyarlari());
    Static::parseSistemAyarlari(uR"({"Bilinmeyen":true,"ResmiBelgeOndeger":true,"VeresiyeSatisYapilabilsin":false})"_s);
    QCOMPARE(keysOf(Static::sistemAyarlari()), keys);
    QVERIFY(Static::sistemAyarAktif(u"ResmiBelgeOndeger"_s));
    QVERIFY(!Static::sistemAyarAktif(u"VeresiyeSatisYapilabilsin"_s));
    // An unknown name is not stored, and asking for it gives fixed answers: false as a flag and 1
    // as an integer.
    QVERIFY(!Static::sistemAyarAktif(u"Bilinmeyen"_s));
    QCOMPARE(Static::sistemAyarInt(u"Bilinmeyen"_s), 1);
}

void TestStatic::firmaAyarlari()
{
    QCOMPARE(Static::firmaTel(), QString());
    // The row mixes kinds on purpose: null, a number and a boolean must all come back as text,
    // absent members as empty text, and id and ayarlarJson must not be kept.
    Static::parseFirmaAyarlari(parsed(uR"({"id":7,"firmaUnvan":"ACME Ltd.","firmaTel":null,"firmaVergiNo":1234567890,
        "firmaSehir":"İzmir","firmaIlce":true,"ayarlarJson":"{}"})"_s)
                                   .as_object());
    QCOMPARE(Static::firmaUnvan(), u"ACME Ltd."_s);
    // QString equality does not tell null from empty, so this accepts either form.
    QCOMPARE(Static::firmaTel(), QString());
    QCOMPARE(Static::firmaVergiNo(), u"1234567890"_s);
    QCOMPARE(Static::firmaSehir(), u"İzmir"_s);
    QCOMPARE(Static::firmaIlce(), u"true"_s);
    QCOMPARE(Static::firmaAdres(), QString());
    QCOMPARE(Static::firmaVergiDairesi(), QString());
    QVERIFY(!Static::firmaLogo());
    // Only the eight keys are kept, under their own names.
    QCOMPARE(keysOf(Static::genelAyarlar()),
        QStringList({ u"FirmaUnvan"_s, u"FirmaAdres"_s, u"FirmaSehir"_s, u"FirmaIlce"_s, u"FirmaTel"_s, u"FirmaVergiNo"_s,
            u"FirmaVergiDairesi"_s, u"FirmaLogo"_s }));
    // The null from the row is replaced by a text when stored, whereas the tax number below stays
    // an integer and becomes text only in its getter.
    QCOMPARE(Static::genelAyarlar().at("FirmaTel"), Json(""));
    QVERIFY(Static::genelAyarlar().at("FirmaVergiNo").is_int64());
}

void TestStatic::firmaLogo_data()
{
    QTest::addColumn<QString>("logo");
    QTest::addColumn<bool>("has");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("base64") << u"\"aGVsbG8=\""_s << true << QByteArray("hello");
    QTest::newRow("empty text") << u"\"\""_s << true << QByteArray();
    // Text that is not valid base64 gives no logo at all instead of partly decoded bytes.
    QTest::newRow("not base64") << u"\"bu bir logo değil!\""_s << false << QByteArray();
    QTest::newRow("null") << u"null"_s << false << QByteArray();
    QTest::newRow("missing") << kYok << false << QByteArray();
}

void TestStatic::firmaLogo()
{
    QFETCH(QString, logo);
    QFETCH(bool, has);
    QFETCH(QByteArray, bytes);
    // Built by hand so that a missing member can be told apart from a null one; the marker simply
    // leaves firmaLogo out.
    JsonObject row;
    row["firmaUnvan"] = "ACME";
    if (logo != kYok)
        row["firmaLogo"] = parsed(logo);
    Static::parseFirmaAyarlari(row);
    const std::optional<QByteArray> decoded = Static::firmaLogo();
    QCOMPARE(decoded.has_value(), has);
    // A failed QCOMPARE returns from the test, so once has is true here the optional is known to
    // hold a value.
    if (has)
        QCOMPARE(*decoded, bytes);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestStatic)
#include "tst_static.moc"
