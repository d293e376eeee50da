#pragma once

// How a transfer reaches its server, found off the transfer threads before curl is given it:
// - the proxy the system names for its address, as Qt's manager asked for it (QNetworkProxyFactory:
//   the environment's http_proxy, https_proxy, no_proxy and their upper-case forms, and the desktop's
//   setting, through libproxy; loopback goes direct), chosen from the list as that manager chose;
// - the addresses of the host the transfer connects to (the proxy's, or the server's), looked up here,
//   so that curl never looks a name up itself.
// A name is looked up once at a time, whoever asks: the transfers to a host whose lookup hangs all
// wait for that one lookup, and a transfer that ends meanwhile leaves nothing behind it. An answer is
// kept for a minute.

#include "library/classes/transfer.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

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

// Finds the route to `url` and calls `found` with it, once, on a thread of the routes' own, never
// within this call. Once the routes are closed, nothing more is found.
void findTransferRoute(const QUrl &url, std::function<void(TransferRoute)> found);
// The application ends: no proxy is asked for from now on.
void closeTransferRoutes();
