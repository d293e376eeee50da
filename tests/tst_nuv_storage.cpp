/*
 * Checks the settings store that enciphers texts and maps on their way into the preferences.
 * Before a test runs, init() sets a usable key, puts empty in-memory preferences in place, resets
 * the store and waits until it is ready. The tests then look from two sides: through NuvStorage,
 * and through m_prefs at what was really written. Readiness and data are shared between NuvStorage
 * objects, so a value set on a local one can be read back through instance(). The file mode test
 * swaps the in-memory preferences for a real INI file and puts them back at its end.
 */
#include "library/classes/installation.settings.h"
#include "library/classes/nuv.storage.h"
#include "platform/doubles.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Expected texts made with: printf '<text>' | openssl enc -aes-256-ecb -K <hex of kKey> -nosalt | base64
const QString kKey = u"Vorl-Test-Anahtari-32-karakter!!"_s;

platform::MemoryPreferences *installPreferences()
{
    auto prefs = std::make_unique<platform::MemoryPreferences>();
    // Taken before the move, which leaves prefs empty. The platform owns the object from then on,
    // so the pointer is good only while these preferences stay installed.
    auto *raw = prefs.get();
    platform::setPreferences(std::move(prefs));
    return raw;
}

int modeOf(const QString &path)
{
    struct stat st {};
    // The mask drops the file type bits: a regular file with st_mode 0100600 gives 0600. A failed
    // stat gives -1, which equals no mode, so a missing file fails the comparison instead of
    // passing by chance.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

void useKey(const QString &key)
{
    // Starts from default settings, so whatever else was set before is replaced too, not just the
    // key.
    InstallationSettings settings;
    settings.depolamaAnahtar = key;
    InstallationSettings::set(settings);
}

} // namespace

class TestNuvStorage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void knownCipherTexts_data();
    void knownCipherTexts();
    void emptyTextStaysEmpty();
    void plainStoredTextReadsBackUnchanged_data();
    void plainStoredTextReadsBackUnchanged();
    void stringRoundTripIsEnciphered();
    void neverWrittenKeys();
    void beforeReady();
    void mapRoundTripKeepsTurkishLettersAndKinds();
    void storedMapForms_data();
    void storedMapForms();
    void boolIsStoredPlain();
    void unusableKeyNeverStoresPlain_data();
    void unusableKeyNeverStoresPlain();
    void preferencesFileIsPrivate();

private:
    // Not owned. init() renews it for every test row, because the preferences it pointed to before
    // are replaced there.
    platform::MemoryPreferences *m_prefs = nullptr;
};

void TestNuvStorage::init()
{
    useKey(kKey);
    m_prefs = installPreferences();
    // Readiness outlives a single test, so it is cleared after the new preferences are in place;
    // ready() then opens the store on those and not on the ones of the test before.
    NuvStorage::resetForTests();
    VERIFY_FLOW_ENDS(NuvStorage::ready());
    QVERIFY(NuvStorage::isReady());
}

void TestNuvStorage::knownCipherTexts_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("cipher");
    // Ş takes two bytes in UTF-8, so these 8 characters are 9 bytes. They are padded to one block
    // of 16, which makes 24 characters of base64.
    QTest::newRow("turkish") << u"Şifre123"_s << u"+zVcr3vtXMQydbjbCUrhAq=="_s;
    QTest::newRow("one letter") << u"a"_s << u"LWw5yQkhCkiz2uP8c4Tmsw=="_s;
    // 16 bytes: PKCS7 adds a whole block of padding.
    QTest::newRow("whole block") << u"ali@firma.com.tr"_s << u"Zafzp6UJUJ33QqMABtbIcP1mnw/LboZlL/34MZwFsPE="_s;
    // 37 characters, but 41 bytes with ş and the three ı. Padding brings them to 48, three blocks,
    // and 48 bytes make 64 base64 characters without a trailing "=".
    QTest::newRow("json") << u"{\"yazici\":\"Fiş Yazıcısı\",\"port\":9100}"_s
                          << u"0pyfjVk9j4VZwVK0O/pXbdhhwYjcz5EoobsQOerAf6hywU+cg3de1EZyINa5TRGg"_s;
}

void TestNuvStorage::knownCipherTexts()
{
    QFETCH(QString, plain);
    QFETCH(QString, cipher);
    const NuvStorage storage;
    QCOMPARE(storage.encrypt(plain), cipher);
    // ECB has no IV: the same value always gives the same stored text, from any store object.
    QCOMPARE(NuvStorage::instance().encrypt(plain), cipher);
    QCOMPARE(storage.decrypt(cipher), plain);
}

void TestNuvStorage::emptyTextStaysEmpty()
{
    const NuvStorage storage;
    // Padding alone would turn an empty text into a full block; the store has to leave it empty
    // instead, in both directions.
    QCOMPARE(storage.encrypt(QString()), QString());
    QCOMPARE(storage.decrypt(QString()), QString());

    storage.setString(u"userName"_s, u"biri@firma.com"_s);
    // Setting an empty text must replace the earlier address, not be skipped. The entry is read
    // right after the call, so the write has to be done by the time setString() returns.
    storage.setString(u"userName"_s, QString());
    QCOMPARE(m_prefs->value(u"userName"_s).toString(), QString());
    QCOMPARE(storage.getString(u"userName"_s), QString());
}

void TestNuvStorage::plainStoredTextReadsBackUnchanged_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("not base64") << u"ali@firma.com"_s;
    // Valid base64, but it decodes to 3 bytes, and cipher text comes in multiples of 16.
    QTest::newRow("base64, no whole block") << u"abcd"_s;
    // Decodes to exactly 16 bytes, so the length gives nothing away; it is the padding after
    // deciphering that marks it as plain text.
    QTest::newRow("whole block, bad padding") << u"QUJDREVGR0hJSktMTU5PUA=="_s;
    // 22 characters carry 132 bits, enough for 16 bytes, but the closing "==" that the store
    // writes is absent.
    QTest::newRow("unpadded base64 of one block") << u"abcdefghijklmnopqrstuv"_s;
    // The stored form carries no mark of its key, so this one looks right until it is deciphered.
    QTest::newRow("cipher text of another key") << u"/rf7EHEuBH+RikY5iiUsdA=="_s;
    QTest::newRow("turkish letters") << u"Gizli Şifre ğüı"_s;
}

void TestNuvStorage::plainStoredTextReadsBackUnchanged()
{
    QFETCH(QString, stored);
    // Written past the store, so that getString() meets a text it did not encipher itself.
    m_prefs->setValue(u"userName"_s, stored);
    QCOMPARE(NuvStorage::instance().getString(u"userName"_s), stored);
}

void TestNuvStorage::stringRoundTripIsEnciphered()
{
    NuvStorage storage;
    VERIFY_FLOW_ENDS(storage.setString(u"password"_s, u"Şifre123"_s));
    QCOMPARE(m_prefs->value(u"password"_s).toString(), u"+zVcr3vtXMQydbjbCUrhAq=="_s);
    QCOMPARE(NuvStorage::instance().getString(u"password"_s), u"Şifre123"_s);
}

void TestNuvStorage::neverWrittenKeys()
{
    const NuvStorage storage;
    QCOMPARE(storage.getString(u"userName"_s), QString());
    QVERIFY(!storage.getBool(u"cariEkstreMobilGorunum"_s));
    const auto map = storage.getMap(u"yaziciAyarlari"_s);
    // An absent key gives an empty map, not nullopt; nullopt is what a stored JSON null gives, see
    // storedMapForms().
    QVERIFY(map.has_value());
    QVERIFY(map->empty());
}

void TestNuvStorage::beforeReady()
{
    // Real values are stored first, so the empty answers below come from the store not being ready
    // and not from missing entries.
    m_prefs->setValue(u"userName"_s, u"+zVcr3vtXMQydbjbCUrhAq=="_s);
    m_prefs->setValue(u"yaziciAyarlari"_s, u"0pyfjVk9j4VZwVK0O/pXbdhhwYjcz5EoobsQOerAf6hywU+cg3de1EZyINa5TRGg"_s);
    m_prefs->setValue(u"cariEkstreMobilGorunum"_s, true);
    NuvStorage::resetForTests();

    NuvStorage storage;
    QCOMPARE(storage.getString(u"userName"_s), QString());
    const auto map = storage.getMap(u"yaziciAyarlari"_s);
    QVERIFY(map.has_value());
    QVERIFY(map->empty());
    QVERIFY(!storage.getBool(u"cariEkstreMobilGorunum"_s));

    // Writes before ready are lost.
    storage.setString(u"password"_s, u"x"_s);
    storage.setMap(u"barkodV2Ayar"_s, JsonObject{{"a", 1}});
    storage.setBool(u"yeniBayrak"_s, true);
    // Looks for the entry itself: not even an empty one may be left behind.
    QVERIFY(!m_prefs->contains(u"password"_s));
    QVERIFY(!m_prefs->contains(u"barkodV2Ayar"_s));
    QVERIFY(!m_prefs->contains(u"yeniBayrak"_s));

    VERIFY_FLOW_ENDS(NuvStorage::ready());
    // The same object that answered with nothing now reads the values, so readiness is looked up
    // at each call and not fixed when the object is made.
    QCOMPARE(storage.getString(u"userName"_s), u"Şifre123"_s);
    QCOMPARE(json::stringOr(Json(*storage.getMap(u"yaziciAyarlari"_s)), "yazici"), u"Fiş Yazıcısı"_s);
    QVERIFY(storage.getBool(u"cariEkstreMobilGorunum"_s));
    // The early write was dropped, not queued: becoming ready does not bring it back.
    QCOMPARE(storage.getString(u"password"_s), QString());
}

void TestNuvStorage::mapRoundTripKeepsTurkishLettersAndKinds()
{
    JsonObject map;
    map["yaziciAdi"] = json::fromQString(u"Çağrı Öztürk Şirketi — İğdır"_s);
    map["port"] = 9100;
    // A whole number held as a double. Were it written as 1, it would be parsed back as an
    // integer, which the is_double() check below would catch.
    map["oran"] = 1.0;
    map["aktif"] = true;
    map["not"] = nullptr;
    map["liste"] = JsonArray{"ĞÜŞİÖÇ", 2, 2.5};
    map["ic"] = JsonObject{{"ı", "ü"}};

    NuvStorage storage;
    VERIFY_FLOW_ENDS(storage.setMap(u"yaziciAyarlari"_s, map));
    const QString stored = m_prefs->value(u"yaziciAyarlari"_s).toString();
    QVERIFY(!stored.isEmpty());
    QVERIFY(!stored.contains(u"yazici"_s));
    // Ties the two halves together: a stored map is the enciphered form of its JSON text, nothing
    // more.
    QCOMPARE(stored, storage.encrypt(json::writeText(map)));

    const auto back = NuvStorage::instance().getMap(u"yaziciAyarlari"_s);
    QVERIFY(back.has_value());
    QCOMPARE(json::write(*back), json::write(map));
    QVERIFY(back->at("oran").is_double());
    QVERIFY(back->at("port").is_int64());
}

void TestNuvStorage::storedMapForms_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("written");
    // JSON null is the one form here that gives no map at all. Arrays, texts and broken JSON give
    // an empty map, so a caller has to tell "no map" from "nothing in it".
    QTest::newRow("null") << u"null"_s << false << QString();
    QTest::newRow("array") << u"[1,2]"_s << true << u"{}"_s;
    QTest::newRow("text") << u"\"metin\""_s << true << u"{}"_s;
    QTest::newRow("broken") << u"{\"a\":"_s << true << u"{}"_s;
    QTest::newRow("object") << u"{\"a\":1}"_s << true << u"{\"a\":1}"_s;
}

void TestNuvStorage::storedMapForms()
{
    QFETCH(QString, json);
    QFETCH(bool, present);
    QFETCH(QString, written);
    const NuvStorage storage;
    m_prefs->setValue(u"barkodV2Ayar"_s, storage.encrypt(json));
    auto map = storage.getMap(u"barkodV2Ayar"_s);
    QCOMPARE(map.has_value(), present);
    if (map)
        QCOMPARE(json::writeText(*map), written);

    // A plain (older) JSON text is read as well.
    m_prefs->setValue(u"barkodV2Ayar"_s, json);
    map = storage.getMap(u"barkodV2Ayar"_s);
    // For the plain form only the presence is compared, not the content.
    QCOMPARE(map.has_value(), present);
}

void TestNuvStorage::boolIsStoredPlain()
{
    NuvStorage storage;
    VERIFY_FLOW_ENDS(storage.setBool(u"cariEkstreMobilGorunum"_s, true));
    // Compared as a QVariant holding a bool, so an enciphered text in its place would fail.
    QCOMPARE(m_prefs->value(u"cariEkstreMobilGorunum"_s), QVariant(true));
    QVERIFY(storage.getBool(u"cariEkstreMobilGorunum"_s));
    storage.setBool(u"cariEkstreMobilGorunum"_s, false);
    QVERIFY(!storage.getBool(u"cariEkstreMobilGorunum"_s));
}

void TestNuvStorage::unusableKeyNeverStoresPlain_data()
{
    QTest::addColumn<QString>("key");
    // The key has to be exactly 32 bytes, so the rows stand just beside that length on either
    // side.
    QTest::newRow("empty") << QString();
    QTest::newRow("31 characters") << kKey.left(31);
    QTest::newRow("33 characters") << kKey + u"!"_s;
    // 32 characters, but more than 32 bytes of UTF-8.
    QTest::newRow("32 characters, 34 bytes") << u"Vorl-Test-Anahtarı-32-karakterŞ!"_s;
}

void TestNuvStorage::unusableKeyNeverStoresPlain()
{
    QFETCH(QString, key);
    // The store is already ready here and is not reset: the changed key has to count from the next
    // call on.
    useKey(key);
    NuvStorage storage;
    QCOMPARE(storage.encrypt(u"Şifre123"_s), QString());

    storage.setString(u"password"_s, u"Şifre123"_s);
    // The entry is written, but empty. An unusable key therefore loses the value, and the text
    // does not reach the preferences.
    QVERIFY(m_prefs->contains(u"password"_s));
    QCOMPARE(m_prefs->value(u"password"_s).toString(), QString());

    storage.setMap(u"yaziciAyarlari"_s, JsonObject{{"sifre", "gizli"}});
    QCOMPARE(m_prefs->value(u"yaziciAyarlari"_s).toString(), QString());

    // Stored cipher text cannot be read without the key: it comes back as it is, not as plain text.
    QCOMPARE(storage.decrypt(u"+zVcr3vtXMQydbjbCUrhAq=="_s), u"+zVcr3vtXMQydbjbCUrhAq=="_s);
}

// The workstation's file keeps the remembered password from other users: made 0600 in a 0700 folder
// whatever the umask, and a file left readable by an earlier run is tightened when the store opens.
void TestNuvStorage::preferencesFileIsPrivate()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Has to come before the preferences are opened, because QSettings takes its path when it is
    // constructed.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath(u"config"_s));
    // With this umask a file made with the usual 0666 would end up as 0644 and a folder made with
    // 0777 as 0755, so the stricter modes checked below cannot come from the umask.
    const mode_t umaskBefore = ::umask(022);
    platform::setPreferences(nullptr); // the INI file in the user's configuration folder
    // From here on m_prefs is not the store in use, so the test goes through this object and
    // platform::preferences() only.
    NuvStorage storage;
    storage.setString(u"password"_s, u"Şifre123"_s);
    // Writes pending changes out; without it the file might not be on disk yet when its size and
    // mode are read.
    platform::preferences().sync();
    const QString folder = home.filePath(u"config/vorl_rezed"_s);
    const QString file = folder + u"/vorl_rezed.ini"_s;
    QVERIFY(QFileInfo(file).size() > 0);
    QCOMPARE(modeOf(folder), 0700);
    QCOMPARE(modeOf(file), 0600);

    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    platform::setPreferences(nullptr);
    platform::preferences(); // opened again, as on the next start
    // Checked before anything is written again, so opening alone must have tightened the mode.
    QCOMPARE(modeOf(file), 0600);
    QCOMPARE(storage.getString(u"password"_s), u"Şifre123"_s);
    storage.setString(u"userName"_s, u"ali@firma.com.tr"_s);
    platform::preferences().sync();
    // Once more after a write, since saving must not bring the wider mode back.
    QCOMPARE(modeOf(file), 0600);
    ::umask(umaskBefore);
    // The temporary folder goes when this function returns, so the file store must not stay
    // installed.
    installPreferences();
}

// No window is shown here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestNuvStorage)
#include "tst_nuv_storage.moc"
