/*
 * Confirms a deletion with the user, sends the id to the given path and reports the outcome in an
 * alert.
 */
#include "library/components/page/row.delete.h"

#include "library/classes/nuv.dialogs.h"
#include "library/services/api.h"

using namespace Qt::StringLiterals;

// Parameters are taken by value so they outlive each suspension; the QPointer turns null if the
// page is destroyed meanwhile.
QCoro::Task<bool> askAndDelete(QPointer<QWidget> page, QString path, qint64 id)
{
    const bool evet = co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Silinecektir. Onaylıyor musunuz?"_s, true);
    if (!page || !evet)
        co_return false;
    const Json cevap = co_await Api::call(std::move(path), Api::idBody(id));
    if (!page)
        co_return false;
    if (cevap.is_null()) {
        // The client has shown the service's failure; say that nothing was deleted.
        co_await NuvDialogs::showAlert(u"Hata"_s, u"Silme işlemi tamamlanamadı: sunucudan yanıt alınamadı."_s);
        co_return false;
    }
    co_await NuvDialogs::showAlert(u"Bilgi"_s, Api::text(cevap, "message"));
    // The page may have gone while the alert was open, so it is tested again.
    co_return !page.isNull();
}
