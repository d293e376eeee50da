#pragma once

#include "library/classes/json.h"
#include "library/classes/yetki.semasi.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The signed-in user's permissions and the firm's settings, held for the life of the process.
class Static {
public:
    // --- permissions ---
    // {"SayfaYetkileri": {page key: flag}, "IslemYetkileri": {action key: value}}
    static JsonObject &yetkiler();
    // The inner maps; an empty map when missing.
    static const JsonObject &sayfaYetkileri();
    static const JsonObject &islemYetkileri();
    // A default permission map over the schema groups that pass filter, in schema order.
    static JsonObject yetkiSemasiVarsayilan(const std::function<bool(const YetkiGrubu &)> &filter);
    // The permission state before any user's permissions are laid over it.
    static JsonObject varsayilanYetkiler();
    // Lays the user's permission text over the state; keys the state lacks are ignored.
    static void parseYetkiJson(const std::optional<QString> &text);

    // Refused only when the value is false; an administrator passes.
    static bool sayfaYetkisiVar(const QString &key);
    static bool islemYetkisiVar(const QString &key);
    // On for true, a non-zero number or "true" in any case; no administrator bypass.
    static bool islemBayragiAcikMi(const QString &key);
    // "PerakendeCariHesapId" when it is an integer, else 0.
    static qint64 perakendeCariHesapId();

    static bool isAdmin();
    static void setAdmin(bool admin);

    // Back to the initial state of a sign-in: schema-default permissions, no administrator,
    // empty firm settings, the six system settings at their defaults.
    static void resetToInitial();

    // --- firm and system settings ---
    static JsonObject &genelAyarlar();
    static JsonObject &sistemAyarlari();
    static JsonObject varsayilanSistemAyarlari();
    // Copies the firm row ("/Tanimlar/AyarlarListele") into genelAyarlar.
    static void parseFirmaAyarlari(const JsonObject &row);
    // Lays the "ayarlarJson" text over the six system settings.
    static void parseSistemAyarlari(const std::optional<QString> &text);

    static QString firmaUnvan();
    static QString firmaAdres();
    static QString firmaSehir();
    static QString firmaIlce();
    static QString firmaTel();
    static QString firmaVergiNo();
    static QString firmaVergiDairesi();
    // The logo's bytes decoded afresh; nothing when missing or not Base64.
    static std::optional<QByteArray> firmaLogo();

    static bool sistemAyarAktif(const QString &key);
    // One stored system setting value read as a switch, the way sistemAyarAktif reads it.
    static bool ayarDegeriAcik(const Json &value);
    static int sistemAyarInt(const QString &key);
};

// Action permission checks that also read texts and numbers: false, 0, "false" and "0" refuse.
class Yetki {
public:
    bool operator[](const QString &key) const;
    static bool var(const QString &key);
    static bool kapali(const QString &key);
    // One permission value read as allowed or not.
    static bool coz(const Json &value);
};
