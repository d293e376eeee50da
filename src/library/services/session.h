#pragma once

#include <QString>

#include <optional>

// The signed-in session as the service client needs it: the bearer token. Sign-in sets it, sign-out
// and a failed sign-in clear it.
class Session {
public:
    static std::optional<QString> token();
    static void setToken(std::optional<QString> token);
    static void clear() { setToken(std::nullopt); }
};
