#include "library/services/session.h"

namespace {
std::optional<QString> s_token;
}

std::optional<QString> Session::token()
{
    return s_token;
}

void Session::setToken(std::optional<QString> token)
{
    s_token = std::move(token);
}
