#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

// Waits of the update installer: before the first look, between looks, and how many looks before it
// gives up on a program that does not end.
struct GuncellemeBetikAyar {
    int ilkBeklemeMs = 2000;
    int aralikMs = 1000;
    int bakisSayisi = 60;
};

// The self-updater: replaces the installed program's files with the newest package of the update
// source and starts the program again. Started by the "Güncelle" button of the sign-in screen.
//
// Update source ([guncelleme] adres): the HTTPS address of a ZIP package; a HEAD request gives its
// stamp ("last-modified", else "etag"). Beside it, at the same address + ".sig", lies the package's
// detached Ed25519 signature: 64 raw bytes, or their Base64 text.
// Public key ([guncelleme] acik_anahtar): either the PEM text itself (starting "-----BEGIN"), or the
// path of a PEM file; a relative path is taken from the folder of the installation settings file.
//
// The installer is a shell script that waits for this process to end, copies the new files over the
// program folder and starts the program again. Only after a successful copy does it leave the stamp
// in the program folder; kurulumuOnayla() then stores it as the installed stamp.
class WindowsGuncelleme {
public:
    static constexpr const char *damgaAnahtari = "windows_guncelleme_damga"; // plain preferences store
    static constexpr const char *isKlasoruAdi = "VorlGuncelleme";
    static constexpr const char *paketAdi = "Vorl.zip";
    static constexpr const char *yeniKlasorAdi = "yeni";
    static constexpr const char *betikAdi = "vorl_guncelle.sh";
    static constexpr const char *yazmaTestiAdi = ".yazma_testi";
    // Left by the installer in the program folder after a successful copy; holds the stamp.
    static constexpr const char *kurulanDamgaAdi = ".guncelleme_damga";

    // Checks the stamp and, when the user confirms, installs. After a successful install the
    // program is ending when this completes.
    static QCoro::Task<void> kontrolEtVeGuncelle(QWidget *context);

    // Stores the stamp a finished install left behind; the check calls it first, the program may at start.
    static void kurulumuOnayla();

    // The update source's current stamp, or nothing.
    static QCoro::Task<std::optional<QString>> sunucuDamgasi();

    // Downloads, verifies, unpacks, writes the installer, starts it and ends the program.
    static QCoro::Task<void> indirKur(QWidget *context, QString damga);

    // Downloads the package into `file`, reporting a fraction (or nothing when the length is unknown)
    // after every piece. Answers the failure's text, empty when downloaded.
    static QCoro::Task<QString> indir(QString file, std::function<void(std::optional<double>)> onProgress);

    // True when a file can be written into the folder and deleted again.
    static bool yazilabilirMi(const QString &folder);

    // The folder, or one of its direct sub-folders, that holds the executable; nothing otherwise.
    static std::optional<QString> exeninBulunduguKlasor(const QString &folder, const QString &name);

    using BetikAyar = GuncellemeBetikAyar;
    // Writes the installer script into the temporary folder; answers its path, or nothing with `hata` set.
    static std::optional<QString> betikYaz(const QString &name, const QString &isKlasoru, const QString &programKlasoru,
        const QString &yeniKlasor, qint64 pid, QString *hata, const BetikAyar &ayar = BetikAyar());

    // Unpacks the package into the folder; refuses absolute paths and "..". Answers the failure's text,
    // empty when unpacked.
    static QString zipAc(const QString &paket, const QString &hedef);

    // Tests only: lets the update source be plain http on 127.0.0.1. The program accepts HTTPS only.
    static void setLoopbackHttpAllowed(bool on);
};
