#pragma once

// How a transfer reaches its server, found off the transfer threads before curl is given it:
// - the proxy the system names for its address, as Qt's manager asked for it: the environment's
//   http_proxy, https_proxy and no_proxy (and their upper-case forms) read here as libproxy reads them,
//   with no name looked up; else Qt's system proxy (the desktop's setting, through libproxy; loopback
//   goes direct), asked on a thread of its own; chosen from the list as that manager chose;
// - the addresses of the host the transfer connects to (the proxy's, or the server's), looked up here,
//   so that curl never looks a name up itself.
// A name is looked up once at a time, whoever asks: the transfers to a host whose lookup hangs all
// wait for that one lookup, and a transfer that ends meanwhile leaves nothing behind it. At most
// kLookupThreads names are looked up at once; the others wait their turn, and a name whose transfers
// have all passed their time is not looked up. An answer is kept for a minute.

#include "library/classes/transfer.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

struct TransferRoute {
    QByteArray proxy; // for CURLOPT_PROXY: "" goes direct
    QByteArray proxyUser;
    QByteArray proxyPassword;
    // A CURLOPT_RESOLVE entry for the host connected to; "" where curl looks nothing up (an address,
    // localhost).
    QByteArray resolve;
    TransferReply::Failure failure = TransferReply::Failure::none; // the name was not found
    QString detail;
};

// Names looked up at once, at most, as Qt's manager looked them up: the threads that lookups which
// never end can leave.
inline constexpr int kLookupThreads = 20;

// Finds the route to `url` and calls `found` with it, once, on a thread of the routes' own, never
// within this call; past `wantedUntil` it may drop it uncalled (the transfer has ended by then). Once the
// routes are closed, nothing more is found.
void findTransferRoute(
    const QUrl &url, std::chrono::steady_clock::time_point wantedUntil, std::function<void(TransferRoute)> found);
// The application ends: no proxy is asked for from now on.
void closeTransferRoutes();
