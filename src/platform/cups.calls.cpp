#include "platform/cups.calls.h"

#include <QLibrary>

#include <optional>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

std::optional<CupsCalls> resolve()
{
    // Never unloaded: the calls stay valid for the life of the process.
    QLibrary library(u"cups"_s, 2);
    if (!library.load())
        return std::nullopt;
    CupsCalls c {};
    bool all = true;
    const auto take = [&](auto &call, const char *name) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(library.resolve(name));
        all = all && call;
    };
    take(c.server, "cupsServer");
    take(c.port, "ippPort");
    take(c.encryption, "cupsEncryption");
    take(c.connect, "httpConnect2");
    take(c.close, "httpClose");
    take(c.getNamedDest, "cupsGetNamedDest");
    take(c.freeDests, "cupsFreeDests");
    take(c.addOption, "cupsAddOption");
    take(c.freeOptions, "cupsFreeOptions");
    take(c.createJob, "cupsCreateJob");
    take(c.startDocument, "cupsStartDocument");
    take(c.writeRequestData, "cupsWriteRequestData");
    take(c.finishDocument, "cupsFinishDocument");
    take(c.cancelJob, "cupsCancelJob2");
    take(c.lastErrorString, "cupsLastErrorString");
    if (!all)
        return std::nullopt;
    return c;
}

} // namespace

const CupsCalls *cupsCalls()
{
    static const std::optional<CupsCalls> calls = resolve();
    return calls ? &*calls : nullptr;
}

} // namespace platform
