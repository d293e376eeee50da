/*
 * Reads the ini file into a settings value and keeps one copy for the process. get() loads that
 * copy from defaultPath() on first use, and set() replaces it. An absent key comes out as empty
 * text.
 */
#include "library/classes/installation.settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
std::optional<InstallationSettings> s_current;

// A limit of the file, cut to its most with a word in the log.
qint64 bounded(const char *key, qint64 value, qint64 most)
{
    if (value <= most)
        return value;
    qWarning("%s=%lld is more than this program allows: %lld is used", key, static_cast<long long>(value),
        static_cast<long long>(most));
    return most;
}
} // namespace

QString InstallationSettings::defaultPath()
{
    const QString fromEnv = qEnvironmentVariable("VORL_REZED_CONFIG");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"vorl_rezed.ini"_s);
}

InstallationSettings InstallationSettings::load(const QString &path)
{
    QSettings ini(path, QSettings::IniFormat);
    auto read = [&ini](const char *key) { return ini.value(QLatin1String(key)).toString().trimmed(); };
    InstallationSettings s;
    s.servisAdres = read("servis/adres");
    // Whole megabytes; anything else keeps the default.
    bool ok = false;
    const qint64 megabytes = read("servis/yanit_siniri_mb").toLongLong(&ok);
    // toLongLong fails on empty text and on "1.5", so these keep the default, as 0 and negatives
    // do. The cut to the most comes before the shift, which therefore cannot overflow: 512 becomes
    // 536870912 bytes, 2000 is first cut to 1024.
    if (ok && megabytes > 0)
        s.yanitSiniri = bounded("servis/yanit_siniri_mb", megabytes, kMaxYanitSiniriMb) << 20;
    // Whole seconds; anything else keeps the default.
    const qint64 seconds = read("servis/bekleme_siniri_sn").toLongLong(&ok);
    if (ok && seconds > 0)
        s.beklemeSiniri = bounded("servis/bekleme_siniri_sn", seconds, kMaxBeklemeSiniriSn);
    s.guncellemeAdres = read("guncelleme/adres");
    s.guncellemeAcikAnahtar = read("guncelleme/acik_anahtar");
    s.destekWeb = read("destek/web");
    s.destekTelefon = read("destek/telefon");
    s.saticiWeb = read("satici/web");
    s.saticiAltBilgi = read("satici/alt_bilgi");
    s.panoAdres = read("pano/adres");
    s.sifreSifirlamaAnahtar = read("sifre_sifirlama/anahtar");
    // Read without the trimming the other keys get, so spaces in the value QSettings returns stay
    // part of the key.
    s.depolamaAnahtar = ini.value(u"depolama/anahtar"_s).toString();
    s.yerAramaAdres = read("yer_arama/adres");
    s.yerAramaAnahtar = read("yer_arama/anahtar");
    s.pdfStilAdres = read("pdf/stil_adres");
    while (s.servisAdres.endsWith(u'/'))
        s.servisAdres.chop(1);
    while (s.yerAramaAdres.endsWith(u'/'))
        s.yerAramaAdres.chop(1);
    return s;
}

const InstallationSettings &InstallationSettings::get()
{
    if (!s_current)
        s_current = load(defaultPath());
    return *s_current;
}

void InstallationSettings::set(const InstallationSettings &settings)
{
    // Once loaded, the copy is assigned in place, so a reference taken earlier from get() shows
    // the new settings.
    s_current = settings;
}
