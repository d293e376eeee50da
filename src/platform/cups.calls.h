#pragma once

// The CUPS calls the program makes, resolved from libcups the first time a job is printed: the
// program starts without loading CUPS and what it brings (TLS, Avahi, Kerberos, p11-kit).

#include <cups/cups.h>

namespace platform {

struct CupsCalls {
    decltype(&::cupsServer) server;
    decltype(&::ippPort) port;
    decltype(&::cupsEncryption) encryption;
    decltype(&::httpConnect2) connect;
    decltype(&::httpClose) close;
    decltype(&::cupsGetNamedDest) getNamedDest;
    decltype(&::cupsFreeDests) freeDests;
    decltype(&::cupsAddOption) addOption;
    decltype(&::cupsFreeOptions) freeOptions;
    decltype(&::cupsCreateJob) createJob;
    decltype(&::cupsStartDocument) startDocument;
    decltype(&::cupsWriteRequestData) writeRequestData;
    decltype(&::cupsFinishDocument) finishDocument;
    decltype(&::cupsCancelJob2) cancelJob;
    decltype(&::cupsLastErrorString) lastErrorString;
};

// Null when libcups or one of its calls cannot be had.
const CupsCalls *cupsCalls();

} // namespace platform
