#pragma once

#include "library/classes/json.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The enciphered local store over the workstation's preferences (platform::preferences()).
// Texts and maps are stored as Base64 of AES-256-ECB/PKCS7 cipher text under the installation's
// 32-character key ([depolama] anahtar); truth values are stored plain.
//
// Reads before ready() has completed give the empty value of their kind; writes before it are
// dropped. Writes are coroutines that finish synchronously once the preferences store has
// accepted (and synced) the value: a caller may co_await them or simply call them.
class NuvStorage {
public:
    // Builds the cipher from the configured key. A key that is not exactly 32 bytes of UTF-8
    // leaves the cipher unusable: encrypt() then gives the empty text, so nothing is stored plain.
    NuvStorage();

    // Loads the preferences instance; completes at once here (the store is opened synchronously).
    static QCoro::Task<void> ready();
    static bool isReady();
    // Tests: back to the state before ready().
    static void resetForTests();

    static NuvStorage instance();

    QCoro::Task<void> setString(const QString &key, const QString &value) const;
    QString getString(const QString &key) const;

    QCoro::Task<void> setMap(const QString &key, const JsonObject &map) const;
    // Nothing when the stored JSON is null; an empty object when missing or not an object.
    std::optional<JsonObject> getMap(const QString &key) const;

    QCoro::Task<void> setBool(const QString &key, bool value) const;
    bool getBool(const QString &key) const;

    // Base64 of the cipher text; the empty text for the empty text or when enciphering fails.
    QString encrypt(const QString &text) const;
    // The deciphered text; the given text itself when it is no cipher text of this key.
    QString decrypt(const QString &text) const;

private:
    static void store(const QString &key, const QString &value);

    QByteArray m_key; // empty when the configured key is unusable
};
