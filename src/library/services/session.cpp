#include "library/services/session.h"

#include <QList>
#include <QPointer>

#include <utility>

namespace {

std::optional<QString> s_token;
// How often the session was signed in again over the screens, and the token that last one gave.
quint64 s_renewals = 0;
std::optional<QString> s_renewedToken;

struct Again {
    QPointer<QObject> context;
    std::function<void()> run;
};
// The loads that wait for the next time the session is signed in again.
QList<Again> &waiting()
{
    static QList<Again> list;
    return list;
}

void runSoon(Again again)
{
    if (QObject *context = again.context)
        QMetaObject::invokeMethod(context, std::move(again.run), Qt::QueuedConnection);
}

} // namespace

std::optional<QString> Session::token()
{
    return s_token;
}

void Session::setToken(std::optional<QString> token)
{
    s_token = std::move(token);
}

void Session::renewed()
{
    ++s_renewals;
    s_renewedToken = s_token;
    for (Again &again : std::exchange(waiting(), {}))
        runSoon(std::move(again));
}

SessionLoad::SessionLoad()
    : m_token(s_token)
    , m_renewals(s_renewals)
{
}

bool SessionLoad::againAfterSignIn(QObject *context, std::function<void()> again) const
{
    if (m_token && m_token == s_token)
        return false; // the session stands: the load failed otherwise
    Again next { context, std::move(again) };
    // Signed in again since the load went out, and that session stands: at once. Otherwise (signed out
    // still, or another account's sign-in under way) at the next renewal.
    if (s_token && s_token == s_renewedToken && s_renewals != m_renewals) {
        runSoon(std::move(next));
    } else {
        waiting().removeIf([](const Again &a) { return !a.context; });
        waiting().append(std::move(next));
    }
    return true;
}
