/*
 * Drives a self-updater from end to end: the stamp request, the confirmation, the signed ZIP's
 * download, check and unpacking, and the shell script that replaces the program folder. Tests
 * build a Kurulum, which points the process-wide settings and installer double at a local update
 * source, then run the updater's coroutines and check dialogs, logged requests, preferences and
 * files on disk. The last test, installer(), does without it and runs the generated script with
 * /bin/sh against real folders. Because that state is process-wide, a test that needs another
 * address or HTTP rule sets it after building its Kurulum.
 */
#include "library/classes/installation.settings.h"
#include "library/classes/pim.http.h"
#include "library/classes/windows.guncelleme.h"
#include "platform/doubles.installer.h"
#include "servis/update.source.h"
#include "support/fixture.h"
#include "support/streaming.server.h"
#include "support/transfer.server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

#include <memory>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

// makeZip compares file names with this to decide which entry gets the executable mode, and the
// tests build the installed program's path from it.
const QString kExe = u"vorl_rezed"_s;
const QByteArray kStamp = "Mon, 14 Dec 2026 08:00:00 GMT";
// Title of the alert that failureText() waits for; an update that fails without this alert shows
// up as "<no alert>".
const QString kHata = u"Güncelleme Yapılamadı"_s;

// Lets unique_ptr release a key through OpenSSL's own function; EVP_PKEY is opaque and reference
// counted, so plain delete cannot be used on it.
struct KeyDeleter {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;

// Makes a fresh pair on each call, which is how failures() gets a signature that does not match
// the published public key. OpenSSL returns null on failure, so the Key may be empty; Kurulum
// checks its own.
Key newKey()
{
    return Key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
}

// Gives the public half as PEM text, the form in which Kurulum puts it into the settings.
QString publicPem(EVP_PKEY *key)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    char *data = nullptr;
    // The pointer set here belongs to the BIO, so the text is copied into the QString before
    // BIO_free.
    const long size = BIO_get_mem_data(bio, &data);
    const QString pem = QString::fromLatin1(data, size);
    BIO_free(bio);
    return pem;
}

// Returns the raw Ed25519 signature of the data, without any text encoding. It covers the exact
// bytes: one byte more or less in the package makes it invalid, which the "tampered" row relies
// on.
QByteArray sign(const QByteArray &data, EVP_PKEY *key)
{
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    // An Ed25519 signature is 64 bytes. EVP_DigestSign reads the length as the room available and
    // writes back the bytes used, hence the truncate afterwards.
    QByteArray signature(64, '\0');
    size_t length = size_t(signature.size());
    // The digest stays null because Ed25519 does its own hashing; OpenSSL refuses a digest named
    // here. For the same reason the data is signed in one call and not fed in pieces.
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key);
    EVP_DigestSign(ctx, reinterpret_cast<uchar *>(signature.data()), &length, reinterpret_cast<const uchar *>(data.constData()),
        size_t(data.size()));
    EVP_MD_CTX_free(ctx);
    signature.truncate(qsizetype(length));
    return signature;
}

// A package of these entries; a file holds "yeni:" + its name; the executable is marked executable.
QByteArray makeZip(const QStringList &entries)
{
    // libzip writes the archive to a real path, so it is built in a temporary folder that goes
    // away on return, after the bytes have been read back.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(u"p.zip"_s));
    int error = 0;
    zip_t *za = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The list may move its QByteArrays as it grows, but their heap data stays where it is, so
    // pointers given to libzip earlier remain valid.
    QList<QByteArray> keep; // libzip reads the buffers when it closes
    for (const QString &entry : entries) {
        const QByteArray name = entry.toUtf8();
        // A name ending in a slash becomes a folder entry without content, e.g. "lib/" in
        // installs_data().
        if (entry.endsWith(u'/')) {
            zip_dir_add(za, name.constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        keep.append("yeni:" + name);
        // The last argument, 0, tells libzip not to free the buffer; it stays owned by the list
        // above.
        zip_source_t *source = zip_source_buffer(za, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        const zip_int64_t index = zip_file_add(za, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        // A successful zip_file_add takes over the source; after a failure it still belongs to the
        // caller and has to be freed here.
        if (index < 0) {
            zip_source_free(source);
            qFatal("zip_file_add failed for %s", name.constData());
        }
        // Only the last part of the path counts, so "vorl/vorl_rezed" is executable too. ZIP keeps
        // Unix modes in the upper 16 bits of the external attributes: 0100755 is 0x81ED and is
        // stored as 0x81ED0000, which needs the unsigned type.
        const zip_uint32_t mode = QFileInfo(entry).fileName() == kExe ? 0100755 : 0100644;
        zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, mode << 16);
    }
    // The archive is written only now; until this call libzip has just noted the entries, so the
    // file cannot be read earlier.
    zip_close(za);
    QFile file(QString::fromUtf8(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A file that cannot be opened gives the same empty result as an empty one. Comparing with
// non-empty content therefore also proves that the file exists, and a polling test can call this
// before the file is there.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first and replaces earlier content. True means that all bytes were
// accepted.
bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The window, the stand-in with its update source, a key pair, a program folder and a temporary folder.
struct Kurulum {
    // Nothing here creates the work folder or any preference, so a test that finds one knows that
    // the update flow made it.
    Kurulum()
        : source(app.service())
    {
        QVERIFY(dir.isValid());
        QVERIFY(key);
        programKlasoru = dir.filePath(u"program"_s);
        temp = dir.filePath(u"temp"_s);
        QVERIFY(writeFile(QDir(programKlasoru).filePath(kExe), "eski"));
        QVERIFY(QDir().mkpath(temp));
        // Ownership moves to the platform below, so the plain pointer is taken first; tests use it
        // to change paths and to read what was started and with which exit codes.
        auto double_ = std::make_unique<platform::RecordingInstaller>();
        installer = double_.get();
        installer->exe = QDir(programKlasoru).filePath(kExe);
        installer->temp = temp;
        platform::setInstaller(std::move(double_));
        // Read, changed and written back as a whole, so the settings other than these two keep
        // their values.
        InstallationSettings settings = InstallationSettings::get();
        settings.guncellemeAdres = source.address();
        // The public half of the key that setPackage() signs with; a package signed by any other
        // key has to be rejected.
        settings.guncellemeAcikAnahtar = publicPem(key.get());
        InstallationSettings::set(settings);
        // The local source is reached over plain HTTP, which the updater refuses unless this is
        // on. Rows for the refusal turn it off again after the constructor has run.
        WindowsGuncelleme::setLoopbackHttpAllowed(true);
        source.setLastModified(kStamp);
        page = new QWidget;
        app.showPage(page);
    }
    // This body runs before the members are destroyed, so the process-wide installer and HTTP rule
    // are reset while the app and the source still exist.
    ~Kurulum()
    {
        platform::setInstaller(nullptr);
        WindowsGuncelleme::setLoopbackHttpAllowed(false);
    }

    void setPackage(const QStringList &entries) { setPackage(makeZip(entries)); }
    // Publishes the package with a valid signature. Tests that need a wrong or oversized one call
    // source.setPackage() themselves.
    void setPackage(const QByteArray &zip) { source.setPackage(zip, sign(zip, key.get())); }

    // The update's work folder under temp; the package is stored here as "Vorl.zip" and unpacked
    // into the folder that yeni() names.
    QString isKlasoru() const { return QDir(temp).filePath(u"VorlGuncelleme"_s); }
    QString yeni() const { return QDir(isKlasoru()).filePath(u"yeni"_s); }
    int downloads()
    {
        // Counts GET requests in the source's log, so the HEAD request made for the stamp does not
        // count as a download.
        int n = 0;
        for (const auto &r : app.service().requests(source.logPath()))
            n += r.method == "GET";
        return n;
    }
    QStringList routeTitles()
    {
        // Titles of the routes now open. Tests compare the size with 1: the page alone is left and
        // every dialog has been closed.
        QStringList titles;
        for (Route *r : app.navigator().routes())
            titles << r->title();
        return titles;
    }

    // The check, answered "Evet".
    QCoro::Task<void> confirmedInstall()
    {
        // A QCoro::Task starts running when it is called, so the dialog can be awaited right
        // after. This function is no coroutine itself: it hands back the task while the update is
        // still running, and the caller keeps it until VERIFY_FLOW_ENDS.
        QCoro::Task<void> task = WindowsGuncelleme::kontrolEtVeGuncelle(page);
        // A dialog that does not come only gives a warning here, since a failing check could not
        // return a task; the caller's own checks then fail.
        if (!app.waitForTitle(u"Güncelleme"_s) || !app.press(u"Evet"_s))
            qWarning("no confirmation asked");
        return task;
    }
    // The failure alert's text, after closing it.
    QString failureText()
    {
        // Call this before VERIFY_FLOW_ENDS, because the alert has to be answered before the flow
        // is awaited. Without an alert the result is a marker that equals no expected message.
        Route *alert = app.waitForTitle(kHata);
        if (!alert)
            return u"<no alert>"_s;
        const QString text = alert->text();
        alert->pressButton(u"Tamam"_s);
        return text;
    }

    // The order matters: the source is built from this app's service, so the app must be
    // constructed before it and outlive it. The key likewise has to exist before the constructor
    // body publishes its public half.
    AppFixture app;
    QTemporaryDir dir;
    Key key = newKey();
    servis::UpdateSource source;
    // Not owned; the platform holds the double.
    platform::RecordingInstaller *installer = nullptr;
    QString programKlasoru;
    QString temp;
    QWidget *page = nullptr;
};

} // namespace

// Qt Test pairs each slot with the one of the same name plus "_data" and runs it once per row. The
// pairing is by name alone, so both have to be renamed together.
class TestUpdater : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stamp_data();
    void stamp();
    void check_data();
    void check();
    void download_data();
    void download();
    void notWritable_data();
    void notWritable();
    void failures_data();
    void failures();
    void pastTheLimit_data();
    void pastTheLimit();
    void packageTransfers_data();
    void packageTransfers();
    void errorAnswerIsBounded();
    void installs_data();
    void installs();
    void installer_data();
    void installer();
};

void TestUpdater::stamp_data()
{
    QTest::addColumn<QByteArray>("lastModified");
    QTest::addColumn<QByteArray>("etag");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("plainHttpAllowed");
    QTest::addColumn<QString>("stamp"); // "-": none
    QTest::newRow("last-modified") << kStamp << QByteArray() << 200 << true << QString::fromLatin1(kStamp);
    // The ETag is expected with its quotes: the stamp is the header's value as sent, not the bare
    // v42.
    QTest::newRow("etag only") << QByteArray() << QByteArray("\"v42\"") << 200 << true << u"\"v42\""_s;
    QTest::newRow("both: last-modified wins") << kStamp << QByteArray("\"v42\"") << 200 << true << QString::fromLatin1(kStamp);
    QTest::newRow("neither") << QByteArray() << QByteArray() << 200 << true << u"-"_s;
    QTest::newRow("status 404") << kStamp << QByteArray() << 404 << true << u"-"_s;
    QTest::newRow("status 500") << kStamp << QByteArray() << 500 << true << u"-"_s;
    QTest::newRow("plain http refused") << kStamp << QByteArray() << 200 << false << u"-"_s;
}

void TestUpdater::stamp()
{
    QFETCH(QByteArray, lastModified);
    QFETCH(QByteArray, etag);
    QFETCH(int, status);
    QFETCH(bool, plainHttpAllowed);
    QFETCH(QString, stamp);
    Kurulum k;
    k.source.setLastModified(lastModified);
    k.source.setEtag(etag);
    k.source.setStatus(status);
    // Has to follow the fixture, whose constructor turns plain HTTP on.
    WindowsGuncelleme::setLoopbackHttpAllowed(plainHttpAllowed);
    // Two optionals are nested here: the outer one is empty when the coroutine did not end in
    // time, the inner one when it ended without a stamp. The latter becomes "-" to match the
    // table.
    const auto got = resultOf(WindowsGuncelleme::sunucuDamgasi());
    QVERIFY2(got, "the stamp's fetch did not end");
    QCOMPARE(got->value_or(u"-"_s), stamp);
    const auto requests = k.app.service().requests(k.source.logPath());
    // A refused address must be turned down before any request leaves, so the log stays empty in
    // that row. Otherwise one HEAD is enough, also for the error statuses.
    QCOMPARE(requests.size(), plainHttpAllowed ? 1 : 0);
    if (!requests.isEmpty())
        QCOMPARE(requests.first().method, QByteArray("HEAD"));
}

void TestUpdater::check_data()
{
    QTest::addColumn<QByteArray>("lastModified");
    QTest::addColumn<QString>("stored"); // "-": never stored
    QTest::addColumn<QString>("snackTitle");
    QTest::addColumn<QString>("snackText"); // empty: the confirmation is asked (and declined)
    QTest::newRow("no stamp") << QByteArray() << u"-"_s << u"Uyarı"_s << u"Güncelleme bilgisine ulaşılamadı."_s;
    QTest::newRow("same stamp") << kStamp << QString::fromLatin1(kStamp) << u"Güncel"_s
                                << u"Uygulamanız zaten en güncel sürümde."_s;
    // The stored stamp is the same text in capitals. The updater must still ask, so stamps are
    // compared exactly and letter case counts.
    QTest::newRow("differs in letter case: declined")
        << kStamp << QString::fromLatin1(kStamp).toUpper() << QString() << QString();
    QTest::newRow("never stored: declined") << kStamp << u"-"_s << QString() << QString();
}

void TestUpdater::check()
{
    QFETCH(QByteArray, lastModified);
    QFETCH(QString, stored);
    QFETCH(QString, snackTitle);
    QFETCH(QString, snackText);
    Kurulum k;
    k.source.setLastModified(lastModified);
    k.setPackage(QStringList { kExe });
    // With "-" the preference stays absent, which is not the same as storing an empty text; the
    // last check of the test depends on the difference.
    if (stored != u"-"_s)
        k.app.preferences().setValue(u"windows_guncelleme_damga"_s, stored);

    QCoro::Task<void> task = WindowsGuncelleme::kontrolEtVeGuncelle(k.page);
    if (!snackText.isEmpty()) {
        QVERIFY(k.app.waitForSnack(snackTitle, snackText));
    } else {
        Route *confirm = k.app.waitForTitle(u"Güncelleme"_s);
        QVERIFY(confirm);
        QCOMPARE(confirm->text(),
            u"Sunucuda güncel sürüm bulundu. İndirilip kurulacak ve uygulama yeniden başlatılacak. "
            "Devam edilsin mi?"_s);
        QVERIFY(k.app.press(u"Hayır"_s));
    }
    VERIFY_FLOW_ENDS(std::move(task));
    // Whether the stamp was unavailable, unchanged or declined, no package is fetched and no work
    // folder appears.
    QCOMPARE(k.downloads(), 0);
    QCOMPARE(k.routeTitles().size(), 1);
    QVERIFY(!QFileInfo::exists(k.isKlasoru()));
    QVERIFY(k.installer->exitCodes.isEmpty());
    // Declining must not store the new stamp, or the next check would call the old program up to
    // date.
    QCOMPARE(k.app.preferences().contains(u"windows_guncelleme_damga"_s), stored != u"-"_s);
}

void TestUpdater::download_data()
{
    QTest::addColumn<bool>("plainHttpAllowed");
    QTest::newRow("loopback allowed") << true;
    QTest::newRow("plain http refused") << false;
}

void TestUpdater::download()
{
    QFETCH(bool, plainHttpAllowed);
    Kurulum k;
    // The executable and 40 more files, 41 entries in all.
    QStringList entries { kExe };
    for (int i = 0; i < 40; ++i)
        entries << u"veri/dosya%1.bin"_s.arg(i);
    const QByteArray zip = makeZip(entries);
    k.setPackage(zip);
    WindowsGuncelleme::setLoopbackHttpAllowed(plainHttpAllowed);
    const QString file = k.dir.filePath(u"indirilen.zip"_s);
    // A progress report without a known fraction is recorded as -1. It then fails the checks
    // below, either as a first value that is not above 0 or as a break in the rising order.
    QList<double> fractions;
    const std::optional<QString> indirme
        = resultOf(WindowsGuncelleme::indir(file, [&](std::optional<double> f) { fractions << f.value_or(-1); }));
    QVERIFY2(indirme, "the download did not end");
    const QString &hata = *indirme;
    if (!plainHttpAllowed) {
        // The refusal comes back as the returned text, not as an exception; success is an empty
        // text.
        QVERIFY(hata.startsWith(u"Güncelleme adresi HTTPS değil"_s));
        QCOMPARE(k.downloads(), 0);
        QVERIFY(!QFileInfo::exists(file));
        return;
    }
    QCOMPARE(hata, QString());
    QCOMPARE(readFile(file), zip);
    QVERIFY(!fractions.isEmpty());
    // Progress may repeat a value but never goes back, and it ends at exactly 1.0.
    QVERIFY(std::is_sorted(fractions.cbegin(), fractions.cend()));
    QCOMPARE(fractions.first() > 0, true);
    QCOMPARE(fractions.last(), 1.0);
}

void TestUpdater::notWritable_data()
{
    QTest::addColumn<QString>("folder"); // under the test's folder
    QTest::addColumn<bool>("fileInPlace");
    QTest::newRow("missing folder") << u"yok/program"_s << false;
    QTest::newRow("a file where the folder should be") << u"dosya"_s << true;
}

void TestUpdater::notWritable()
{
    QFETCH(QString, folder);
    QFETCH(bool, fileInPlace);
    Kurulum k;
    k.setPackage(QStringList { kExe });
    const QString p = k.dir.filePath(folder);
    // A plain file at this path means that no folder can be made or written there, whatever rights
    // the user has.
    if (fileInPlace)
        QVERIFY(writeFile(p, "x"));
    // The updater takes the program folder from the executable's path, so moving the path is
    // enough; the message below must name that folder.
    k.installer->exe = QDir(p).filePath(kExe);

    QCoro::Task<void> task = k.confirmedInstall();
    QCOMPARE(k.failureText(),
        u"Uygulama klasörüne yazma izni yok:\n"_s + p
            + u"\n\nUygulamayı yönetici olarak çalıştırın ya da yazılabilir bir klasöre taşıyın."_s);
    VERIFY_FLOW_ENDS(std::move(task));
    // The folder is tested after the confirmation but before the download: no GET was made and no
    // work folder exists.
    QCOMPARE(k.downloads(), 0);
    QVERIFY(!QFileInfo::exists(k.isKlasoru()));
    QCOMPARE(k.routeTitles().size(), 1);
}

void TestUpdater::failures_data()
{
    QTest::addColumn<QStringList>("entries"); // empty: bytes that are not a ZIP package
    QTest::addColumn<QString>("signature"); // good, otherKey, tampered, missing
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("packageDeleted");

    const QStringList ok { kExe, u"lib/libvorl.so"_s };
    QTest::newRow("download fails") << ok << u"good"_s << 500 << u"Exception: İndirme başarısız (HTTP 500)."_s << false;
    QTest::newRow("signature of another key")
        << ok << u"otherKey"_s << 200 << u"Exception: Paket doğrulanamadı: imza geçersiz."_s << true;
    QTest::newRow("package changed after signing")
        << ok << u"tampered"_s << 200 << u"Exception: Paket doğrulanamadı: imza geçersiz."_s << true;
    QTest::newRow("no signature published") << ok << u"missing"_s << 200
                                            << u"Exception: Paket doğrulanamadı: imza alınamadı (HTTP 404)."_s << true;
    // Only the start of the message is given, since the rest is the reason for the failed opening;
    // failures() requires some text after it.
    QTest::newRow("not a zip") << QStringList() << u"good"_s << 200 << u"Exception: Zip açılamadı: "_s << false;
    QTest::newRow("entry climbing out") << QStringList { kExe, u"../kacak"_s } << u"good"_s << 200
                                        << u"Exception: Zip açılamadı: güvenli olmayan yol: ../kacak"_s << false;
    // Starting in "yeni", this goes into lib, up twice and lands beside "yeni" in the work folder,
    // the same place as "../kacak". A check for a leading ".." alone would let it through.
    QTest::newRow("entry climbing out midway") << QStringList { kExe, u"lib/../../kacak"_s } << u"good"_s << 200
                                               << u"Exception: Zip açılamadı: güvenli olmayan yol: lib/../../kacak"_s << false;
    QTest::newRow("absolute entry") << QStringList { kExe, u"/tmp/kacak"_s } << u"good"_s << 200
                                    << u"Exception: Zip açılamadı: güvenli olmayan yol: /tmp/kacak"_s << false;
    // Here the executable lies two folders down, while installs_data() shows the top and one level
    // below as the places where it is found.
    QTest::newRow("executable nested deeper") << QStringList { u"paket/bin/"_s + kExe } << u"good"_s << 200
                                              << u"Exception: İndirilen pakette vorl_rezed bulunamadı."_s << false;
}

void TestUpdater::failures()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, signature);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(bool, packageDeleted);
    Kurulum k;
    // These bytes are signed correctly as well, so they pass the signature check and the failure
    // comes from opening the ZIP.
    const QByteArray zip = entries.isEmpty() ? QByteArray("bu bir zip değil") : makeZip(entries);
    QByteArray sig = sign(zip, k.key.get());
    // The package itself stays intact in both cases; only the signature belongs to another key or
    // to other bytes, here the package plus one "x".
    if (signature == u"otherKey"_s)
        sig = sign(zip, newKey().get());
    else if (signature == u"tampered"_s)
        sig = sign(zip + "x", k.key.get());
    k.source.setPackage(zip, sig);
    k.source.setSignatureStatus(signature == u"missing"_s ? 404 : 200);
    k.source.setDownloadStatus(status);

    QCoro::Task<void> task = k.confirmedInstall();
    const QString text = k.failureText();
    if (entries.isEmpty())
        QVERIFY2(text.startsWith(message) && text.size() > message.size(), qPrintable(text));
    else
        QCOMPARE(text, message);
    VERIFY_FLOW_ENDS(std::move(task));

    // The dialog is closed; nothing installed, started or stored.
    QCOMPARE(k.routeTitles().size(), 1);
    QVERIFY(k.installer->started.isEmpty());
    QVERIFY(k.installer->exitCodes.isEmpty());
    // Had the stamp been stored after a failure, the next check would report the old program as
    // current and the update would not be offered again.
    QVERIFY(!k.app.preferences().contains(u"windows_guncelleme_damga"_s));
    QCOMPARE(readFile(k.installer->exe), QByteArray("eski"));
    QVERIFY(!QFileInfo::exists(QDir(k.temp).filePath(u"vorl_guncelle.sh"_s)));
    // The work folder stays as far as it got; a package that failed the check is gone, unpacked nothing.
    QVERIFY(QFileInfo(k.isKlasoru()).isDir());
    const QString paket = QDir(k.isKlasoru()).filePath(u"Vorl.zip"_s);
    // After a failed download nothing is claimed about the package file; the other rows say
    // whether it was deleted.
    if (status == 200)
        QCOMPARE(QFileInfo::exists(paket), !packageDeleted);
    // In the unsafe path rows the harmless executable comes first in the package. That "yeni" does
    // not exist even so shows that all names are checked before the first entry is unpacked.
    if (packageDeleted || text.contains(u"güvenli olmayan yol"_s))
        QVERIFY(!QFileInfo::exists(k.yeni()));
    // Both places are checked: the work folder, where the climbing names lead, and temp one level
    // above it.
    QVERIFY(!QFileInfo::exists(QDir(k.isKlasoru()).filePath(u"kacak"_s)));
    QVERIFY(!QFileInfo::exists(QDir(k.temp).filePath(u"kacak"_s)));
}

void TestUpdater::pastTheLimit_data()
{
    QTest::addColumn<bool>("signature"); // the signature past its limit, else the package (1 MB here)
    QTest::addColumn<QString>("message");
    QTest::newRow("signature") << true
                               << u"Exception: Paket doğrulanamadı: imza alınamadı (Yanıt çok büyük: 4.096 bayt sınırını aşıyor)."_s;
    QTest::newRow("package") << false << u"Exception: İndirme başarısız (Yanıt çok büyük: 1 MB sınırını aşıyor)."_s;
}

// A package or a signature past its limit is not read on: the update stops with the reason and the
// package is gone.
void TestUpdater::pastTheLimit()
{
    QFETCH(bool, signature);
    QFETCH(QString, message);
    LoweredDownloadLimits limits;
    // 1 << 20 is 1,048,576 bytes, the "1 MB" of the expected message; it keeps the test's package
    // small.
    limits->package = 1 << 20;
    Kurulum k;
    QByteArray zip = makeZip({ kExe });
    // Adds 2,097,152 blanks, twice the limit. The signature is made afterwards and covers them, so
    // size is the only reason for the failure.
    if (!signature)
        zip += QByteArray(2 << 20, ' ');
    QByteArray sig = sign(zip, k.key.get());
    // 65,536 line ends against a limit of 4,096 bytes. The package is within its own limit here,
    // so it is the signature's fetch that stops the update.
    if (signature)
        sig += QByteArray(64 << 10, '\n');
    k.source.setPackage(zip, sig);

    QCoro::Task<void> task = k.confirmedInstall();
    QCOMPARE(k.failureText(), message);
    VERIFY_FLOW_ENDS(std::move(task));
    QVERIFY(k.installer->started.isEmpty());
    QVERIFY(!QFileInfo::exists(QDir(k.isKlasoru()).filePath(u"Vorl.zip"_s)));
    QVERIFY(!QFileInfo::exists(k.yeni()));
}

void TestUpdater::packageTransfers_data()
{
    transferRows(u"png"_s);
}

// The package's download ends whatever its transfer does (compressed, corrupt, over HTTP/2,
// redirected): written whole when it is within its limit, else with the reason; what the process
// holds meanwhile stays near that limit.
void TestUpdater::packageTransfers()
{
    const TransferRow row = transferRow();
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    LoweredDownloadLimits limits;
    limits->package = row.limit;
    Kurulum k;
    InstallationSettings settings = InstallationSettings::get();
    // Replaces the address set by the fixture, so it has to come after it; the request now goes to
    // the transfer server.
    settings.guncellemeAdres = server.url(row) + u"/Vorl.zip"_s;
    InstallationSettings::set(settings);
    LoweredStallTime stallTime(row);
    const QString file = k.dir.filePath(u"Vorl.zip"_s);
    // Shared with the download: one that never ends on its own is ended when the test's fixture goes.
    const auto result = std::make_shared<std::optional<QString>>();
    LongestTurn stalls;
    const qint64 peak = peakHeldBytes([&] {
        // The lambda captures nothing on purpose: the closure is gone at the end of this
        // statement, while the coroutine's frame keeps its own copies of the parameters for as
        // long as it runs.
        auto task = [](QString path, std::shared_ptr<std::optional<QString>> out) -> QCoro::Task<void> {
            *out = co_await WindowsGuncelleme::indir(path, {});
        }(file, result);
        busyWhenSent(server, row);
        waitUntil([&] { return result->has_value(); });
    });
    // Tests only that the download ended. The text inside may be empty, which means success.
    QVERIFY2(*result, "the download never ended");
    QVERIFY2(withinStall(row, stalls), qPrintable(QString::number(stalls.ms())));
    if (row.outcome == Outcome::loads) {
        QCOMPARE(**result, QString());
        QCOMPARE(QFileInfo(file).size(), row.bytes);
    } else if (row.outcome == Outcome::tooLarge) {
        const QString tooLarge = u"Exception: İndirme başarısız ("_s + BoundedBody::tooLargeText(row.limit) + u")."_s;
        // An answer other than 200 fails by its status once a small bound of it is read, or as too
        // large when the length it states is past the limit.
        const QString status = QRegularExpression(u"(?:^|,)s=(\\d+)"_s).match(row.answer).captured(1);
        if (!status.isEmpty() && status != u"302"_s)
            QVERIFY2(**result == tooLarge || **result == u"Exception: İndirme başarısız (HTTP "_s + status + u")."_s,
                qPrintable(**result));
        else
            QCOMPARE(**result, tooLarge);
        QVERIFY(!QFileInfo::exists(file));
    } else {
        // For the remaining outcomes the wording is left open; the download only has to report
        // some reason.
        QVERIFY(!(*result)->isEmpty());
    }
    // Holding memory in step with the data sent would break this bound; three times the limit
    // leaves room for buffers.
    QVERIFY2(peak < 3 * row.limit, qPrintable(QString::number(peak)));
}

// An answer other than 200 to the package's request is not read on past a small bound: the download
// ends with its status while the body still comes.
void TestUpdater::errorAnswerIsBounded()
{
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    // The download limits are not lowered in this test, so the small memory use checked below
    // cannot come from a smaller package limit.
    Kurulum k;
    InstallationSettings settings = InstallationSettings::get();
    settings.guncellemeAdres = server.url(u"s=503,n=-1"_s) + u"/Vorl.zip"_s;
    InstallationSettings::set(settings);
    const auto result = std::make_shared<std::optional<QString>>();
    const qint64 peak = peakHeldBytes([&] {
        auto task = [](QString path, std::shared_ptr<std::optional<QString>> out) -> QCoro::Task<void> {
            *out = co_await WindowsGuncelleme::indir(path, {});
        }(k.dir.filePath(u"Vorl.zip"_s), result);
        waitUntil([&] { return result->has_value(); });
    });
    QVERIFY2(*result, "the download never ended");
    QCOMPARE(**result, u"Exception: İndirme başarısız (HTTP 503)."_s);
    // 8 << 20 is 8,388,608 bytes.
    QVERIFY2(peak < qint64(8) << 20, qPrintable(QString::number(peak)));
}

void TestUpdater::installs_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("from"); // the folder under "yeni" the installer copies from
    QTest::newRow("executable at the top") << QStringList { kExe, u"lib/"_s, u"lib/libvorl.so"_s } << QString();
    QTest::newRow("executable one level down")
        << QStringList { u"vorl/"_s, u"vorl/"_s + kExe, u"vorl/lib/libvorl.so"_s } << u"vorl"_s;
    // "a" has no executable while "b" and "c" both do; "b" is expected, so the search passes over
    // folders without it and stops at the first match.
    QTest::newRow("first sub-folder holding it")
        << QStringList { u"a/benioku.txt"_s, u"b/"_s + kExe, u"c/"_s + kExe } << u"b"_s;
}

void TestUpdater::installs()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, from);
    Kurulum k;
    // Without Last-Modified the ETag becomes the stamp, and its quotes have to survive the way
    // into the "damga" file.
    k.source.setLastModified(QByteArray());
    k.source.setEtag("\"v43\"");
    k.setPackage(entries);

    QCoro::Task<void> task = k.confirmedInstall();
    // The flow ends the program through the double, which only records the exit code, so the test
    // goes on and can look at what was left for the script.
    QVERIFY(waitUntil([&] { return !k.installer->exitCodes.isEmpty(); }));
    VERIFY_FLOW_ENDS(std::move(task));

    const QString newFolder = from.isEmpty() ? k.yeni() : QDir(k.yeni()).filePath(from);
    const QString script = QDir(k.temp).filePath(u"vorl_guncelle.sh"_s);
    QCOMPARE(k.installer->exitCodes, QList<int> { 0 });
    QCOMPARE(k.installer->started.size(), 1);
    QCOMPARE(k.installer->started.first().program, u"/bin/sh"_s);
    QCOMPARE(k.installer->started.first().arguments, QStringList { script });
    const QString text = QString::fromUtf8(readFile(script));
    // The folders appear in the script as single-quoted shell values; the closing quote and line
    // end make sure that the whole path is matched and not just its beginning.
    QVERIFY2(text.contains(u"yeni='"_s + newFolder + u"'\n"_s), qPrintable(text));
    QVERIFY(text.contains(u"program='"_s + k.programKlasoru + u"'\n"_s));
    QVERIFY(text.contains(u"is='"_s + k.isKlasoru() + u"'\n"_s));
    QVERIFY(text.contains(u"pid=4242\n"_s));
    QVERIFY(text.contains(u"-ge 60 ]"_s));

    // Unpacked with its modes; the program folder is untouched until the installer runs.
    QCOMPARE(readFile(QDir(newFolder).filePath(kExe)), "yeni:" + entries.filter(kExe).first().toUtf8());
    // The mode comes from the ZIP's external attributes set in makeZip(); unpacking the content
    // alone would lose it.
    QVERIFY(QFileInfo(QDir(newFolder).filePath(kExe)).isExecutable());
    QCOMPARE(readFile(k.installer->exe), QByteArray("eski"));
    // The stamp waits for the installer's copy.
    QVERIFY(!k.app.preferences().contains(u"windows_guncelleme_damga"_s));
    QCOMPARE(readFile(QDir(k.isKlasoru()).filePath(u"damga"_s)), QByteArray("\"v43\""));
    // The progress dialog stays while the program ends.
    Route *top = k.app.top();
    QCOMPARE(top->title(), u"Güncelleniyor"_s);
    QCOMPARE(top->text(), u"Yeniden başlatılıyor..."_s);
    // The flow leaves this dialog open because the real program would be gone by now, so the test
    // closes it.
    top->pop();
}

void TestUpdater::installer_data()
{
    QTest::addColumn<bool>("programEnds");
    QTest::newRow("program has ended") << true;
    QTest::newRow("program still running") << false;
}

// The real installer script against a folder, waiting on a process the test starts.
void TestUpdater::installer()
{
    QFETCH(bool, programEnds);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(u"program dir's"_s); // quotes and blanks survive the script
    const QString work = dir.filePath(u"temp/VorlGuncelleme"_s);
    const QString newFolder = QDir(work).filePath(u"yeni"_s);
    // Each fake program is a shell script that writes its version into "basladi" beside itself.
    // The file shows both that a program was started and which one.
    auto run = [](const char *version) -> QByteArray {
        return QByteArray("#!/bin/sh\necho ") + version + " > \"$(dirname \"$0\")/basladi\"\n";
    };
    QVERIFY(writeFile(QDir(program).filePath(kExe), run("eski")));
    // writeFile() sets no executable mode, so the check at the end shows that the script makes the
    // new program executable.
    QVERIFY(writeFile(QDir(newFolder).filePath(kExe), run("yeni")));
    QVERIFY(writeFile(QDir(newFolder).filePath(u"veri/dosya.txt"_s), "veri"));
    QVERIFY(writeFile(QDir(work).filePath(u"damga"_s), kStamp));

    auto double_ = std::make_unique<platform::RecordingInstaller>();
    platform::RecordingInstaller *inst = double_.get();
    inst->temp = dir.filePath(u"temp"_s);
    inst->exe = QDir(program).filePath(kExe);
    platform::setInstaller(std::move(double_));
    auto preferences = std::make_unique<platform::MemoryPreferences>();
    platform::MemoryPreferences *prefs = preferences.get();
    platform::setPreferences(std::move(preferences));

    // This process plays the running program whose end the script waits for; 30 seconds is longer
    // than the 20 the script is given below.
    QProcess running;
    running.start(u"sleep"_s, { u"30"_s });
    QVERIFY(running.waitForStarted());
    const qint64 pid = running.processId();
    // Waiting after the kill also collects the process. Until then it would linger as a zombie and
    // its pid would still exist.
    if (programEnds) {
        running.kill();
        QVERIFY(running.waitForFinished());
    }

    QString hata;
    // Gives the path of the written script, or nothing with the reason in hata. It stays inside
    // the temporary folder, as the double's temp points there.
    const std::optional<QString> script
        = WindowsGuncelleme::betikYaz(kExe, work, program, newFolder, pid, &hata, GuncellemeBetikAyar { 0, 20, 5 });
    QVERIFY2(script, qPrintable(hata));
    QProcess installer;
    installer.start(u"/bin/sh"_s, { *script });
    QVERIFY(installer.waitForFinished(20000));
    // If the program does not end, the script gives up with 1 and must leave the old program
    // folder as it was.
    QCOMPARE(installer.exitCode(), programEnds ? 0 : 1);
    // Needed for the row where the process still runs; for one that has already ended it does
    // nothing.
    running.kill();
    running.waitForFinished();

    // Cleaned up either way.
    QVERIFY(!QFileInfo::exists(*script));
    QVERIFY(!QFileInfo::exists(work));
    const QString started = QDir(program).filePath(u"basladi"_s);
    if (programEnds) {
        QCOMPARE(readFile(QDir(program).filePath(kExe)), run("yeni"));
        QCOMPARE(readFile(QDir(program).filePath(u"veri/dosya.txt"_s)), QByteArray("veri"));
        QVERIFY(QFileInfo(QDir(program).filePath(kExe)).isExecutable());
        // The new program runs on its own after the script, so its file may appear slightly later
        // and is polled for. The line end comes from echo.
        QVERIFY(waitUntil([&] { return readFile(started) == "yeni\n"; }));
    } else {
        QCOMPARE(readFile(QDir(program).filePath(kExe)), run("eski"));
        QVERIFY(!QFileInfo::exists(QDir(program).filePath(u"veri"_s)));
        // After giving up, the script does not start the old program either: that one is still
        // running.
        QVERIFY(!QFileInfo::exists(started));
    }

    // The next start stores the stamp only after a copy.
    WindowsGuncelleme::kurulumuOnayla();
    // A preference that was not set reads as an empty text, so one comparison covers both rows.
    QCOMPARE(prefs->value(u"windows_guncelleme_damga"_s).toString(), programEnds ? QString::fromLatin1(kStamp) : QString());
    // The work folder with its "damga" is gone by now; this marker in the program folder must not
    // stay behind either, whether or not a copy took place.
    QVERIFY(!QFileInfo::exists(QDir(program).filePath(u".guncelleme_damga"_s)));
    platform::setInstaller(nullptr);
}

// Supplies main() with the Qt application object and runs the slots. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
