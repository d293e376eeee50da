/*
 * Sorts an address by its leading slash, lets PimHttp complete the service's own paths, and checks
 * both kinds before returning them.
 */
#include "library/classes/resim.adresi.h"

#include "library/classes/pim.http.h"

using namespace Qt::StringLiterals;

QUrl resimAdresi(const QString &adres)
{
    const QString metin = adres.trimmed();
    // "//host/path" names another host without its scheme: not the service's.
    if (metin.startsWith(u'/') && !metin.startsWith(u"//"_s)) {
        // Strict parsing makes a malformed address invalid instead of letting QUrl repair it.
        const QUrl url(PimHttp::instance().getUrl(metin), QUrl::StrictMode);
        return url.isValid() && !url.host().isEmpty() ? url : QUrl();
    }
    const QUrl url(metin, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == u"http"_s || scheme == u"https"_s) && !url.host().isEmpty())
        return url;
    return QUrl();
}
