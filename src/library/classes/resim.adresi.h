#pragma once

// Where a picture named by a record ("urunResimUrl" of a stock card or a menu item) is fetched from.
// One rule for every screen that shows one: an address that starts with one "/" is the service's
// ("/Stok/StokResmi/1" is fetched from the service's address + "/api" + the path); otherwise only an
// http or https address with a host. Blanks around the address do not count.

#include <QString>
#include <QUrl>

// The address to fetch; an invalid one when the picture cannot be fetched (no address, another scheme,
// a relative path without the leading "/").
QUrl resimAdresi(const QString &adres);
