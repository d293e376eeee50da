#pragma once

// The program answers some of the libraries' calls itself; the library's own function of such a name is
// the next definition after the program's.

#include <dlfcn.h>

namespace platform {

template <typename Function>
Function nextFunction(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace platform
