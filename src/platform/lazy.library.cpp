/*
 * Finds a function by name in one of the program's own modules.
 */
#include "platform/lazy.library.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace platform {

QFunctionPointer moduleFunction(const QString &module, const char *symbol)
{
    const QString folder = qEnvironmentVariableIsSet("VORL_MODULE_DIR") ? qEnvironmentVariable("VORL_MODULE_DIR")
                                                                        : QCoreApplication::applicationDirPath();
    // For "pdf" the path ends in /vorl_pdf, and QLibrary tries the system's prefix and suffix.
    // Destroying this temporary does not unload the library, so the pointer stays valid.
    return QLibrary(folder + u"/vorl_"_s + module).resolve(symbol);
}

} // namespace platform
