/*
 * Resolves the libcups functions into a table on the first call of cupsCalls() and keeps the
 * outcome, table or failure, for the rest of the run.
 */
#include "platform/cups.calls.h"

#include "platform/lazy.library.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

std::optional<CupsCalls> resolve()
{
    LibraryCalls library(u"cups"_s, 2);
    CupsCalls c {};
    // Generic because each field has its own function pointer type.
    const auto take = [&](auto &call, const char *name) { library.take(call, name); };
    // Fields are named apart from their symbols here, so each string must name the function whose
    // type the header gives that field: cancelJob is cupsCancelJob2, not cupsCancelJob.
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
    if (!library.ok())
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
