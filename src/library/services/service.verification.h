#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// The sign-in form record. It has a constructor, so that a temporary of it in a co_await expression
// is safe with g++ 12 (which destroys aggregate temporaries there twice).
struct LoginPattern {
    LoginPattern(std::optional<QString> mail = QString(), std::optional<QString> password = QString(), bool rememberMe = true)
        : mail(std::move(mail)), password(std::move(password)), rememberMe(rememberMe)
    {
    }
    std::optional<QString> mail;
    std::optional<QString> password;
    bool rememberMe;
};

// Signs a user in and loads the user's permissions and the firm settings.
class ServiceVerification {
public:
    // true when signed in with permissions and settings loaded; false after its own alert.
    QCoro::Task<bool> login(LoginPattern record);

private:
    QCoro::Task<void> kullaniciYetkileriniYukle();
    QCoro::Task<void> firmaAyarlariniYukle();
};
