#pragma once

// Libraries the sign-in screen does not need, loaded the first time one of their calls is made: the
// program starts without them and what they bring. Nothing here is ever unloaded, so the calls stay
// valid for the life of the process.

#include <QFunctionPointer>
#include <QLibrary>
#include <QString>

namespace platform {

// The C calls of a system library, resolved one by one into pointers of their declared types.
//   LibraryCalls lib(u"zip"_s, 4);
//   lib.take(calls.open, "zip_open");
//   if (!lib.ok()) ... // the library or one of its calls is missing
class LibraryCalls {
public:
    LibraryCalls(const QString &name, int version) : m_library(name, version), m_ok(m_library.load()) {}
    template <class Call>
    void take(Call &call, const char *symbol)
    {
        call = m_ok ? reinterpret_cast<Call>(m_library.resolve(symbol)) : nullptr;
        m_ok = m_ok && call;
    }
    bool ok() const { return m_ok; }

private:
    QLibrary m_library;
    bool m_ok;
};

// A function of one of the program's own modules (libvorl_<name>.so beside the program, or in the
// folder named by VORL_MODULE_DIR); null when the module or the function is missing.
QFunctionPointer moduleFunction(const QString &module, const char *symbol);

} // namespace platform
