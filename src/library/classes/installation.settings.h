#pragma once

#include <QString>

// Settings of this installation, read from "vorl_rezed.ini" beside the executable or from the
// file named by VORL_REZED_CONFIG. No key or address is built into the program.
class InstallationSettings {
public:
    static const InstallationSettings &get();
    // Replaces the settings in force (tests, and a re-read after the file changed).
    static void set(const InstallationSettings &settings);
    static InstallationSettings load(const QString &path);
    static QString defaultPath();

    // The most the limits below are given: an answer is held whole and decoded within 1 GB (json.h), so
    // a larger one could never be read on a till.
    static constexpr qint64 kMaxYanitSiniriMb = 1024;
    static constexpr qint64 kMaxBeklemeSiniriSn = 24 * 3600;

    QString servisAdres;           // [servis] adres: scheme, host and port of the business service
    qint64 yanitSiniri = qint64(512) << 20; // [servis] yanit_siniri_mb: the largest answer body read, in MB
    qint64 beklemeSiniri = 120; // [servis] bekleme_siniri_sn: a transfer receiving less than 1 KB/s this long ends
    QString guncellemeAdres;       // [guncelleme] adres: the update package (HTTPS)
    QString guncellemeAcikAnahtar; // [guncelleme] acik_anahtar: Ed25519 public key of the update signature,
                                   // as PEM text or the path of a PEM file (relative: beside the settings file)
    QString destekWeb;             // [destek] web
    QString destekTelefon;         // [destek] telefon
    QString saticiWeb;             // [satici] web: vendor web address of the sign-in screen
    QString saticiAltBilgi;        // [satici] alt_bilgi: footer text of the sign-in screen
    QString panoAdres;             // [pano] adres: copied when no text is given
    QString sifreSifirlamaAnahtar; // [sifre_sifirlama] anahtar: client key of the password reset
    QString depolamaAnahtar;       // [depolama] anahtar: 32-character key of the local store
    QString yerAramaAdres;         // [yer_arama] adres: scheme, host and port of the place search (HTTPS;
                                   // plain HTTP only on the loopback, the stand-in's)
    QString yerAramaAnahtar;       // [yer_arama] anahtar: place-search key
    QString pdfStilAdres;          // [pdf] stil_adres: stylesheet linked from the grid's PDF export
};
