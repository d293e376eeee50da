/*
 * Updates the installed program in place from one configured address. A check compares the
 * server's stamp (a response header) with the one saved in the preferences; if they differ and the
 * user agrees, the package is downloaded, its Ed25519 signature checked, the archive unpacked into
 * a work folder and a shell script started that outlives the program. The script waits for this
 * process to end, copies the files, leaves the new stamp in the program folder and starts the
 * program again. The next check moves that stamp into the preferences. Steps report failure as
 * text, and an empty string means success.
 */
#include "library/classes/windows.guncelleme.h"

#include "library/classes/bounded.download.h"
#include "library/classes/installation.settings.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/pim.http.h"
#include "library/components/icons.h"
#include "platform/crypto.calls.h"
#include "platform/installer.h"
#include "platform/platform.h"
#include "platform/zip.calls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkReply>
#include <QPointer>
#include <QProgressBar>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>

#include <filesystem>
#include <memory>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

// Read by guncellemeAdresi alone, so it governs the stamp, package and signature requests alike.
bool s_loopbackHttp = false;

const QString kExc = u"Exception: "_s;

// Of an answer other than 200 to the package's request, read at most (then the transfer is cut).
constexpr qint64 kHataGovdesi = 64 << 10;

QString str(const char *latin)
{
    return QString::fromLatin1(latin);
}

// The message comes in the system's narrow encoding, hence fromLocal8Bit and not UTF-8.
QString systemMessage(const std::error_code &ec)
{
    return QString::fromLocal8Bit(ec.message());
}

// Goes through Qt's own file name encoding, so that std::filesystem and QFile name the same file
// for a path with non-ASCII letters.
std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The update source, when it is one this program may use: HTTPS only (tests may allow http on 127.0.0.1).
std::optional<QUrl> guncellemeAdresi()
{
    // The setting is read at each call and not kept; every request of an update passes this check
    // anew.
    const QUrl url(InstallationSettings::get().guncellemeAdres);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https"_s)
        return url;
    if (s_loopbackHttp && scheme == u"http"_s && url.host() == u"127.0.0.1"_s)
        return url;
    return std::nullopt;
}

// The suffix goes on the path, not on the end of the address, so a query survives: /a.zip?x=1
// becomes /a.zip.sig?x=1.
QUrl imzaAdresi(QUrl paket)
{
    paket.setPath(paket.path() + u".sig"_s);
    return paket;
}

struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const
    {
        if (!reply)
            return;
        // At once: a download's sink refers to the waiting flow's own values.
        reply->abort();
        // Not deleted directly: a coroutine awaiting the reply is resumed from the reply's own
        // finished signal, and the object must outlive that emission.
        reply->deleteLater();
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;

// Gives 0 when no HTTP answer came at all (the attribute is then unset); callers use that to tell
// a failed connection from a refusing server.
int httpStatus(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The progress dialog's content: a bar and the status text under it.
class IlerlemeIcerigi : public QWidget {
public:
    IlerlemeIcerigi()
    {
        setMinimumWidth(360);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->setSpacing(0);
        auto *title = new QLabel(u"Güncelleniyor"_s, this);
        title->setObjectName(u"alertTitle"_s);
        QFont f = scaledFont(title->font(), 1.6);
        f.setBold(true);
        title->setFont(f);
        layout->addWidget(title);
        layout->addSpacing(16);
        m_bar = new QProgressBar(this);
        m_bar->setObjectName(u"guncellemeIlerleme"_s);
        m_bar->setTextVisible(false);
        m_bar->setRange(0, 1000);
        m_bar->setValue(0);
        layout->addWidget(m_bar);
        layout->addSpacing(12);
        m_status = new QLabel(this);
        m_status->setObjectName(u"guncellemeDurum"_s);
        layout->addWidget(m_status);
    }

    // A fraction from 0 to 1, or nothing for a bar that moves without end.
    void setFraction(std::optional<double> fraction)
    {
        if (!fraction) {
            // An empty range is how QProgressBar is told to show a busy bar without a position.
            m_bar->setRange(0, 0);
            return;
        }
        // Set again each time, since an earlier call without a fraction may have left the range at
        // 0 to 0. A fraction of 0.4567 then gives the value 456.
        m_bar->setRange(0, 1000);
        m_bar->setValue(int(qBound(0.0, *fraction, 1.0) * 1000));
    }
    void setStatus(const QString &text) { m_status->setText(text); }

private:
    QProgressBar *m_bar;
    QLabel *m_status;
};

// A handle on the open dialog that may be copied freely. Both pointers turn null when their object
// is destroyed, so progress that arrives after the dialog is gone, or when none was ever opened,
// does nothing.
struct IlerlemeDiyalogu {
    QPointer<Route> route;
    QPointer<IlerlemeIcerigi> icerik;

    void fraction(std::optional<double> f) const
    {
        if (icerik)
            icerik->setFraction(f);
    }
    void status(const QString &text) const
    {
        if (icerik)
            icerik->setStatus(text);
        if (route)
            route->setText(text);
    }
};

// Without a navigator the handle comes back empty and the update runs on with no dialog.
IlerlemeDiyalogu ilerlemeAc()
{
    IlerlemeDiyalogu d;
    Navigator *nav = Navigator::instance();
    if (!nav)
        return d;
    d.icerik = new IlerlemeIcerigi;
    auto *route = new Route(Route::Kind::Dialog, d.icerik);
    route->setObjectName(u"guncellemeDiyalogu"_s);
    route->setTitle(u"Güncelleniyor"_s);
    route->setBarrierDismissible(false);
    d.route = nav->push(route);
    d.status(u"İndiriliyor..."_s);
    return d;
}

// The public key from the setting: PEM text, or the path of a PEM file.
EVP_PKEY *acikAnahtarOku()
{
    // Null means no usable key: the setting is empty, the file can't be read, the crypto library
    // is not there, or the key is of another kind. The caller owns a key it gets and frees it with
    // EVP_PKEY_free.
    const QString setting = InstallationSettings::get().guncellemeAcikAnahtar.trimmed();
    if (setting.isEmpty())
        return nullptr;
    QByteArray pem;
    if (setting.startsWith(u"-----BEGIN"_s)) {
        pem = setting.toUtf8();
    } else {
        // A relative path is taken from the folder of the default settings file, not from the
        // working directory; an absolute one is used as it is.
        const QString base = QFileInfo(InstallationSettings::defaultPath()).absolutePath();
        QFile file(QDir(base).absoluteFilePath(setting));
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        pem = file.read(64 * 1024);
    }
    const platform::CryptoCalls *ssl = platform::cryptoCalls();
    if (!ssl)
        return nullptr;
    // The BIO reads straight from pem without copying it, so pem has to live until BIO_free.
    BIO *bio = ssl->BIO_new_mem_buf(pem.constData(), int(pem.size()));
    if (!bio)
        return nullptr;
    EVP_PKEY *key = ssl->PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    ssl->BIO_free(bio);
    // Other key types are refused here because imzaDogru names no digest and its caller expects a
    // signature of exactly 64 bytes, both of which suit Ed25519.
    if (key && ssl->EVP_PKEY_get_base_id(key) != EVP_PKEY_ED25519) {
        ssl->EVP_PKEY_free(key);
        return nullptr;
    }
    return key;
}

// Ed25519 is verified in one call over the whole message, not piece by piece, so the package must
// be addressable at once. It is mapped, and read into memory only where mapping fails.
bool imzaDogru(const QString &paket, const QByteArray &imza, EVP_PKEY *key)
{
    QFile file(paket);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const uchar *data = size > 0 ? file.map(0, size) : nullptr;
    QByteArray whole;
    if (size > 0 && !data) {
        whole = file.readAll();
        data = reinterpret_cast<const uchar *>(whole.constData());
    }
    // Gives the verify call a valid pointer for an empty package, whose data would otherwise be
    // null.
    static const uchar empty = 0;
    // Only called with a key read through the same calls.
    const platform::CryptoCalls *ssl = platform::cryptoCalls();
    EVP_MD_CTX *ctx = ssl->EVP_MD_CTX_new();
    // The digest stays null because Ed25519 does its own hashing. Results are compared with 1,
    // since OpenSSL may also return negative values for errors, which would pass as true.
    bool ok = ctx && ssl->EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, key) == 1
        && ssl->EVP_DigestVerify(
               ctx, reinterpret_cast<const uchar *>(imza.constData()), size_t(imza.size()), data ? data : &empty, size_t(size))
            == 1;
    ssl->EVP_MD_CTX_free(ctx);
    return ok;
}

// The signature file: 64 raw bytes, or their Base64 text.
QByteArray imzaCoz(const QByteArray &body)
{
    // The length tells the forms apart: 64 bytes in Base64 take 88 characters (86 unpadded), so a
    // body of 64 can't be a signature's text.
    if (body.size() == 64)
        return body;
    const auto decoded = QByteArray::fromBase64Encoding(body.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    // Bad Base64 gives an empty array, which paketiDogrula refuses by its size. Decoded text of
    // another length is refused there too.
    return decoded ? *decoded : QByteArray();
}

// Returns an empty text and fills *imza, or returns the error for the user. The target is written
// after a wait, so it must outlive this coroutine; paketiDogrula awaits it with its own local.
QCoro::Task<QString> imzaIndir(QUrl adres, QByteArray *imza)
{
    QNetworkRequest request(adres);
    ReplyPtr reply(BoundedBody::get(request, downloadLimits().signature));
    co_await reply.get();
    BoundedBody *okuyucu = BoundedBody::of(reply.get());
    // Asked before the status and the transfer error, so that an answer over the limit is reported
    // as too large whatever else the reply says.
    if (okuyucu->tooLarge())
        co_return kExc + u"Paket doğrulanamadı: imza alınamadı ("_s + BoundedBody::tooLargeText(okuyucu->limit()) + u")."_s;
    const int status = httpStatus(reply.get());
    // Both tests are needed: a transfer can break off after a 200 status has already arrived.
    if (status == 0 || BoundedBody::transferFailed(reply.get()))
        co_return kExc + u"Paket doğrulanamadı: imza alınamadı ("_s + reply->errorString() + u")."_s;
    if (status != 200)
        co_return kExc + u"Paket doğrulanamadı: imza alınamadı (HTTP "_s + QString::number(status) + u")."_s;
    *imza = imzaCoz(okuyucu->take().bytes);
    co_return QString();
}

// Step 7: a package that fails is deleted.
QCoro::Task<QString> paketiDogrula(QString paket)
{
    QByteArray imza;
    QString hata;
    if (const std::optional<QUrl> adres = guncellemeAdresi())
        hata = co_await imzaIndir(imzaAdresi(*adres), &imza);
    else
        hata = kExc + u"Paket doğrulanamadı: imza alınamadı."_s;
    if (hata.isEmpty()) {
        // The key is read only once a signature is there, and is freed below whether or not the
        // signature matched.
        EVP_PKEY *key = acikAnahtarOku();
        if (!key)
            hata = kExc + u"Paket doğrulanamadı: güncelleme anahtarı okunamadı."_s;
        else if (imza.size() != 64 || !imzaDogru(paket, imza, key))
            hata = kExc + u"Paket doğrulanamadı: imza geçersiz."_s;
        if (key)
            platform::cryptoCalls()->EVP_PKEY_free(key);
    }
    // Every error ends here, also a signature that could not be fetched: a package that was not
    // verified does not stay on disk.
    if (!hata.isEmpty())
        QFile::remove(paket);
    co_return hata;
}

// Inside single quotes the shell expands nothing, so only the quote itself needs care: it's
// becomes 'it'\''s'.
QString shQuote(QString text)
{
    return u"'"_s + text.replace(u"'"_s, u"'\\''"_s) + u"'"_s;
}

// Milliseconds as the seconds that sleep takes, with a point in any locale: 1500 gives 1.500, and
// a negative value gives 0.000.
QString saniye(int ms)
{
    return QString::number(qMax(0, ms) / 1000.0, 'f', 3);
}

// Judges an entry name from the archive. It splits on / only, so the caller must turn backslashes
// round first. Refused are empty and absolute names, drive letters such as C:x, and .. as a whole
// part: a/../b fails, a..b passes.
bool guvenliYol(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/'))
        return false;
    if (name.size() >= 2 && name.at(1) == u':' && name.at(0).isLetter())
        return false;
    const QStringList parts = name.split(u'/');
    return !parts.contains(u".."_s);
}

// The owner can read and write whatever the mode says, and write permission for group and others
// is dropped: 0777 comes out as 0755, and 0444 as 0644.
QFileDevice::Permissions izinler(unsigned mode)
{
    QFileDevice::Permissions p
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    if (mode & 0100)
        p |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (mode & 0040)
        p |= QFileDevice::ReadGroup;
    if (mode & 0010)
        p |= QFileDevice::ExeGroup;
    if (mode & 0004)
        p |= QFileDevice::ReadOther;
    if (mode & 0001)
        p |= QFileDevice::ExeOther;
    return p;
}

// The text belongs to the archive, so it is copied into a QString before the archive is discarded.
QString zipHatasi(zip_t *za)
{
    return QString::fromLocal8Bit(platform::zipCalls()->zip_strerror(za));
}

} // namespace

void WindowsGuncelleme::setLoopbackHttpAllowed(bool on)
{
    s_loopbackHttp = on;
}

// The marker is there only if the script finished its copy, so its presence proves that the stamp
// inside belongs to the installed files. Without a marker nothing changes.
void WindowsGuncelleme::kurulumuOnayla()
{
    const QString programKlasoru = QFileInfo(platform::installer().executablePath()).absolutePath();
    QFile marker(QDir(programKlasoru).filePath(str(kurulanDamgaAdi)));
    if (!marker.exists() || !marker.open(QIODevice::ReadOnly))
        return;
    const QString damga = QString::fromUtf8(marker.read(4096));
    marker.close();
    platform::preferences().setValue(str(damgaAnahtari), damga);
    // Written out before the marker goes: were the program to end in between, the stamp would
    // still be in one of the two places.
    platform::preferences().sync();
    marker.remove();
}

QCoro::Task<void> WindowsGuncelleme::kontrolEtVeGuncelle(QWidget *context)
{
    // The widget may be destroyed during any of the waits below; the pointer then reads null.
    QPointer<QWidget> ctx(context);
    // Comes before the comparison, or an update just installed would be offered once more.
    kurulumuOnayla();
    const std::optional<QString> damga = co_await sunucuDamgasi();
    if (!damga) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Güncelleme bilgisine ulaşılamadı."_s);
        co_return;
    }
    const QString anahtar = str(damgaAnahtari);
    // Stamps are compared for equality, not for age. Any other stamp on the server counts as an
    // update, and so does a program with no saved stamp.
    if (platform::preferences().contains(anahtar) && platform::preferences().value(anahtar).toString() == *damga) {
        NuvDialogs::showSnackBar(u"Güncel"_s, u"Uygulamanız zaten en güncel sürümde."_s);
        co_return;
    }
    const bool onay = co_await NuvDialogs::showAlert(u"Güncelleme"_s,
        u"Sunucuda güncel sürüm bulundu. İndirilip kurulacak ve uygulama yeniden başlatılacak. Devam edilsin mi?"_s, true);
    if (!onay || !ctx)
        co_return;
    co_await indirKur(ctx, *damga);
}

// Asks for the headers alone, without the package. The stamp is the Last-Modified text or, failing
// that, the ETag, kept word for word. No value means an unusable address, a failed request, a
// status other than 200, or neither header.
QCoro::Task<std::optional<QString>> WindowsGuncelleme::sunucuDamgasi()
{
    const std::optional<QUrl> adres = guncellemeAdresi();
    if (!adres)
        co_return std::nullopt;
    QNetworkRequest request(*adres);
    request.setTransferTimeout(10000);
    ReplyPtr reply(PimHttp::instance().network().head(request));
    co_await reply.get();
    if (reply->error() != QNetworkReply::NoError || httpStatus(reply.get()) != 200)
        co_return std::nullopt;
    if (reply->hasRawHeader("last-modified"))
        co_return QString::fromLatin1(reply->rawHeader("last-modified"));
    if (reply->hasRawHeader("etag"))
        co_return QString::fromLatin1(reply->rawHeader("etag"));
    co_return std::nullopt;
}

QCoro::Task<QString> WindowsGuncelleme::indir(QString file, std::function<void(std::optional<double>)> onProgress)
{
    const std::optional<QUrl> adres = guncellemeAdresi();
    if (!adres)
        co_return u"Güncelleme adresi HTTPS değil: "_s + InstallationSettings::get().guncellemeAdres;
    QNetworkRequest request(*adres);
    QFile out(file);
    bool opened = false;
    QString yazmaHatasi;
    // Opened by the first piece of a 200 answer, so an error answer neither creates nor empties
    // the file.
    const auto open = [&] {
        opened = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (!opened)
            yazmaHatasi = out.errorString();
        return opened;
    };
    // Each piece goes to the file as it comes, on the transfer's thread (the file and the counts are
    // the transfer's until it has finished); only a 200 answer's body is written. Another answer's is
    // read to a small bound and dropped (only its status is shown).
    qint64 dropped = 0;
    // Returning false cuts the transfer. For an answer other than 200 the count runs over all
    // pieces, so the bound holds for the sum and not for each piece.
    const BoundedBody::Sink piece = [&](int status, QByteArrayView chunk) {
        if (status != 200)
            return (dropped += chunk.size()) <= kHataGovdesi;
        if (!opened && !open())
            return false;
        if (out.write(chunk.data(), chunk.size()) != chunk.size()) {
            yazmaHatasi = out.errorString();
            return false;
        }
        return true;
    };
    // Declared after the file, the counts and the sink, and so destroyed before them: leaving
    // early aborts the transfer while what the sink refers to still exists.
    ReplyPtr reply(BoundedBody::get(request, downloadLimits().package, piece));
    QNetworkReply *r = reply.get();
    if (onProgress)
        QObject::connect(r, &QNetworkReply::downloadProgress, r, [onProgress](qint64 got, qint64 length) {
            // A length that is not known arrives as -1 and gives the busy bar; 5 of 20 bytes gives
            // 0.25.
            onProgress(length > 0 ? std::optional<double>(double(got) / double(length)) : std::nullopt);
        });
    co_await r;

    const int status = httpStatus(r);
    // Looked at first, because a failed write cuts the transfer and the reply's own error would
    // then hide the cause.
    if (!yazmaHatasi.isEmpty())
        co_return yazmaHatasi;
    if (const BoundedBody *okuyucu = BoundedBody::of(r); okuyucu->tooLarge()) {
        out.remove();
        co_return kExc + u"İndirme başarısız ("_s + BoundedBody::tooLargeText(okuyucu->limit()) + u")."_s;
    }
    // Status 0 passes on to the next test, whose network error says more than a number would.
    if (status != 0 && status != 200)
        co_return kExc + u"İndirme başarısız (HTTP "_s + QString::number(status) + u")."_s;
    if (r->error() != QNetworkReply::NoError)
        co_return r->errorString();
    // With no body the sink was never called; the file is created here so that the next step finds
    // an empty package.
    if (!opened && !open()) // an empty body
        co_return yazmaHatasi;
    // Writes are buffered, so a full disk may show only now.
    if (!out.flush()) {
        const QString hata = out.errorString();
        co_return hata;
    }
    out.close();
    co_return QString();
}

// The steps form a chain on hata: each runs only while it is empty, so the first failure skips the
// rest and reaches the end, where the dialog is closed and the text shown.
QCoro::Task<void> WindowsGuncelleme::indirKur(QWidget *, QString damga)
{
    const QFileInfo exe(platform::installer().executablePath());
    const QString programKlasoru = exe.absolutePath();
    const QString exeAdi = exe.fileName();

    // Tried before anything is downloaded, since the script could not copy into this folder
    // either.
    if (!yazilabilirMi(programKlasoru)) {
        const QString mesaj = u"Uygulama klasörüne yazma izni yok:\n"_s + programKlasoru
            + u"\n\nUygulamayı yönetici olarak çalıştırın ya da yazılabilir bir klasöre taşıyın."_s;
        co_await NuvDialogs::showAlert(u"Güncelleme Yapılamadı"_s, mesaj);
        co_return;
    }

    const IlerlemeDiyalogu diyalog = ilerlemeAc();
    const QString temp = platform::installer().tempFolder();
    const QString isKlasoru = QDir(temp).filePath(str(isKlasoruAdi));
    const QString paket = QDir(isKlasoru).filePath(str(paketAdi));
    const QString yeni = QDir(isKlasoru).filePath(str(yeniKlasorAdi));

    QString hata;
    std::error_code ec;
    // exists() follows links and misses a dangling one, hence the second test. remove_all deletes
    // a link itself and leaves its target alone.
    if (QFileInfo::exists(isKlasoru) || QFileInfo(isKlasoru).isSymLink())
        std::filesystem::remove_all(fsPath(isKlasoru), ec);
    if (!ec)
        std::filesystem::create_directories(fsPath(isKlasoru), ec);
    if (ec)
        hata = systemMessage(ec);

    // Named, not temporaries of the co_await expressions (g++ 12 destroys those twice).
    const std::function<void(std::optional<double>)> ilerleme = [diyalog](std::optional<double> f) { diyalog.fraction(f); };
    const std::function<QString()> ac = [paket, yeni] { return zipAc(paket, yeni); };

    if (hata.isEmpty())
        hata = co_await indir(paket, ilerleme);

    // Must stay ahead of unpacking: nothing from the package is opened until its signature has
    // matched.
    if (hata.isEmpty())
        hata = co_await paketiDogrula(paket);

    if (hata.isEmpty()) {
        diyalog.status(u"Dosyalar açılıyor..."_s);
        diyalog.fraction(std::nullopt);
        // Runs on a pool thread so that the window stays alive meanwhile; the function holds its
        // own copies of both paths.
        QFuture<QString> acilis = QtConcurrent::run(ac);
        const QString zipHata = co_await acilis;
        if (!zipHata.isEmpty())
            hata = kExc + u"Zip açılamadı: "_s + zipHata;
    }

    std::optional<QString> yeniKlasor;
    if (hata.isEmpty()) {
        yeniKlasor = exeninBulunduguKlasor(yeni, exeAdi);
        if (!yeniKlasor)
            hata = kExc + u"İndirilen pakette "_s + exeAdi + u" bulunamadı."_s;
    }

    // Has a value whenever hata is still empty after betikYaz; the start below relies on that when
    // it reads it.
    std::optional<QString> betik;
    if (hata.isEmpty()) {
        diyalog.status(u"Yeniden başlatılıyor..."_s);
        betik = betikYaz(exeAdi, isKlasoru, programKlasoru, *yeniKlasor, platform::installer().processId(), &hata);
    }

    if (hata.isEmpty()) {
        // The installer hands the stamp over to the program folder only after it has copied.
        QSaveFile damgaDosyasi(QDir(isKlasoru).filePath(u"damga"_s));
        if (!damgaDosyasi.open(QIODevice::WriteOnly) || damgaDosyasi.write(damga.toUtf8()) < 0 || !damgaDosyasi.commit())
            hata = damgaDosyasi.errorString();
    }

    // The script is started first and the program ended after: it watches this process's number
    // and copies only once the process is gone.
    if (hata.isEmpty() && platform::installer().startDetached(u"/bin/sh"_s, QStringList { *betik }, &hata)) {
        // The dialog stays open while the program ends under it.
        platform::installer().exit(0);
        co_return;
    }

    // Closes its own dialog, never whatever else is on top.
    if (diyalog.route && !diyalog.route->isPopped())
        diyalog.route->pop();
    co_await NuvDialogs::showAlert(u"Güncelleme Yapılamadı"_s, hata);
}

// Really writes and deletes a file instead of reading permission bits, which say nothing of a
// read-only mount. Both must succeed, as the script also replaces files.
bool WindowsGuncelleme::yazilabilirMi(const QString &folder)
{
    const QString probe = QDir(folder).filePath(str(yazmaTestiAdi));
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write("x", 1) == 1 && file.flush();
    file.close();
    const bool removed = QFile::remove(probe);
    return written && removed;
}

// A package may hold its files at the top or inside one folder: with yeni/App/prog the result is
// yeni/App. The top wins, then the first subfolder by name; deeper levels are not searched.
std::optional<QString> WindowsGuncelleme::exeninBulunduguKlasor(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.absolutePath();
    const QStringList subs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString &sub : subs) {
        const QDir inner(dir.filePath(sub));
        if (QFileInfo(inner.filePath(name)).isFile())
            return inner.absolutePath();
    }
    return std::nullopt;
}

// Writes the script to the temp folder, beside the work folder, and returns its path; on failure
// it returns nothing and sets *hata if given. Names and paths enter as quoted shell variables, so
// spaces or quotes in them do no harm.
std::optional<QString> WindowsGuncelleme::betikYaz(const QString &name, const QString &isKlasoru, const QString &programKlasoru,
    const QString &yeniKlasor, qint64 pid, QString *hata, const BetikAyar &ayar)
{
    const QString path = QDir(platform::installer().tempFolder()).filePath(str(betikAdi));
    const QString nl = u"\n"_s;
    QString s;
    s += u"#!/bin/sh"_s + nl;
    s += u"# Waits for the program to end, copies the new files over it and starts it again."_s + nl;
    s += u"pid="_s + QString::number(pid) + nl;
    s += u"ad="_s + shQuote(name) + nl;
    s += u"yeni="_s + shQuote(yeniKlasor) + nl;
    s += u"program="_s + shQuote(programKlasoru) + nl;
    s += u"is="_s + shQuote(isKlasoru) + nl;
    s += u"betik="_s + shQuote(path) + nl;
    s += u"calisiyor() {"_s + nl;
    // A process that has ended but was not yet collected by its parent still has a /proc entry, in
    // state Z; it counts as ended, or the wait would go on for nothing.
    s += u"    [ -r \"/proc/$pid/status\" ] && ! grep -q '^State:[[:space:]]*Z' \"/proc/$pid/status\""_s + nl;
    s += u"}"_s + nl;
    s += u"bitir() {"_s + nl;
    s += u"    rm -rf \"$is\""_s + nl;
    s += u"    rm -f \"$betik\""_s + nl;
    s += u"    exit \"$1\""_s + nl;
    s += u"}"_s + nl;
    s += u"sleep "_s + saniye(ayar.ilkBeklemeMs) + nl;
    s += u"sayac=0"_s + nl;
    s += u"while calisiyor; do"_s + nl;
    s += u"    sayac=$((sayac + 1))"_s + nl;
    s += u"    # Still running after every look: leave the installed program as it is."_s + nl;
    // With bakisSayisi at 3, the first two looks are each followed by a sleep and the third gives
    // up, so the wait is ilkBeklemeMs plus twice aralikMs.
    s += u"    if [ \"$sayac\" -ge "_s + QString::number(ayar.bakisSayisi) + u" ]; then bitir 1; fi"_s + nl;
    s += u"    sleep "_s + saniye(ayar.aralikMs) + nl;
    s += u"done"_s + nl;
    // The /. copies the folder's contents, hidden files included, not the folder itself. Each old
    // file is unlinked before the new one is written, so a file still in use elsewhere is not
    // overwritten in place.
    s += u"if cp -R --remove-destination \"$yeni/.\" \"$program/\"; then"_s + nl;
    s += u"    chmod u+x \"$program/$ad\""_s + nl;
    // Only after a successful copy: this is the marker kurulumuOnayla looks for. If the copy fails
    // there is none, and the next check offers the update again.
    s += u"    mv -f \"$is/damga\" \"$program/"_s + str(kurulanDamgaAdi) + u"\""_s + nl;
    s += u"fi"_s + nl;
    // Runs after a failed copy too, so the user gets a program back either way. It goes to the
    // background, and the script cleans up without waiting for it.
    s += u"(cd \"$program\" && exec nohup \"$program/$ad\" >/dev/null 2>&1 &)"_s + nl;
    s += u"bitir 0"_s + nl;

    // The script takes its name only on commit, so a half-written one is never left to be run.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(s.toUtf8()) < 0 || !file.commit()) {
        if (hata)
            *hata = file.errorString();
        return std::nullopt;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Works in two passes: the first checks every name, the second writes. It runs off the main thread
// and touches no window; the result is empty on success.
QString WindowsGuncelleme::zipAc(const QString &paket, const QString &hedef)
{
    const platform::ZipCalls *zip = platform::zipCalls();
    if (!zip)
        return u"arşiv kitaplığı (libzip) yüklenemedi"_s;
    int code = 0;
    zip_t *za = zip->zip_open(QFile::encodeName(paket).constData(), ZIP_RDONLY, &code);
    if (!za) {
        zip_error_t error;
        // A failed open leaves no archive to ask, so the text is built from the code alone.
        zip->zip_error_init_with_code(&error, code);
        const QString text = QString::fromLocal8Bit(zip->zip_error_strerror(&error));
        zip->zip_error_fini(&error);
        return text;
    }
    // Discard closes the archive without writing anything back, on every way out.
    const std::unique_ptr<zip_t, decltype(zip->zip_discard)> guard(za, zip->zip_discard);

    const zip_int64_t count = zip->zip_get_num_entries(za, 0);
    QStringList names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip->zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            return zipHatasi(za);
        QString name = QString::fromUtf8(raw);
        // Has to come before the check, which would take ..\x for a single harmless part.
        name.replace(u'\\', u'/');
        // Nothing is written when one entry would land outside the folder.
        if (!guvenliYol(name))
            return u"güvenli olmayan yol: "_s + name;
        names.append(name);
    }

    const QDir root(hedef);
    if (!root.mkpath(u"."_s))
        return u"klasör oluşturulamadı: "_s + hedef;
    // The closing slash keeps a neighbour out: /t/yeni2/a starts with /t/yeni but not with
    // /t/yeni/.
    const QString rootPath = root.absolutePath() + u'/';
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString &name = names.at(i);
        const QString target = QDir::cleanPath(root.absoluteFilePath(name));
        // An entry such as ./ names the target folder itself, which already exists.
        if (target + u'/' == rootPath)
            continue;
        if (!target.startsWith(rootPath))
            return u"güvenli olmayan yol: "_s + name;
        if (name.endsWith(u'/')) {
            if (!QDir().mkpath(target))
                return u"klasör oluşturulamadı: "_s + name;
            continue;
        }
        // An archive need not list a folder before the files in it, or at all.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return u"klasör oluşturulamadı: "_s + name;
        // A symbolic link in the archive also ends up as a plain file, holding the link's target
        // as its text.
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return out.errorString();
        zip_file_t *entry = zip->zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!entry)
            return zipHatasi(za);
        // Declared after the archive's guard, so the entry is closed before the archive it belongs
        // to.
        const std::unique_ptr<zip_file_t, decltype(zip->zip_fclose)> entryGuard(entry, zip->zip_fclose);
        for (;;) {
            const zip_int64_t n = zip->zip_fread(entry, buffer.data(), zip_uint64_t(buffer.size()));
            if (n < 0)
                return QString::fromLocal8Bit(zip->zip_file_strerror(entry));
            if (n == 0)
                break;
            if (out.write(buffer.constData(), n) != n)
                return out.errorString();
        }
        out.close();
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // Archives made on Unix keep the file mode in the upper 16 bits: 0x81ED0000 shifted is
        // 0100755, and the mask leaves 0755. Entries from other systems keep the default
        // permissions.
        if (zip->zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX)
            out.setPermissions(izinler((attributes >> 16) & 0777));
    }
    return QString();
}
