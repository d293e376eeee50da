#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The signed-in session as the service client needs it: the bearer token. Sign-in sets it, sign-out
// and a failed sign-in clear it.
class Session {
public:
    static std::optional<QString> token();
    static void setToken(std::optional<QString> token);
    static void clear() { setToken(std::nullopt); }

    // The session had ended (a 401) and the same user signed in again over the open screens
    // (YenidenGiris): the loads that met its end run again (SessionLoad).
    static void renewed();
};

// What a load of rows started under. A load whose answer did not come because the session ended
// meanwhile runs again once the same user has signed in again over the screens. Only loads use it: a
// save is never sent again this way.
//
//   const SessionLoad oturum;
//   const Json answer = co_await Api::call(path, body);
//   if (answer.is_null() && oturum.againAfterSignIn(this, [this] { yukle(); }))
//       co_return;
class SessionLoad {
public:
    SessionLoad();
    // Whether the session the load started under has ended since (or it started without one). Then
    // `again` runs once, while `context` lives, after this turn: soon when the user has signed in again
    // meanwhile, else once that sign-in comes.
    bool againAfterSignIn(QObject *context, std::function<void()> again) const;

private:
    std::optional<QString> m_token;
    quint64 m_renewals = 0;
};
