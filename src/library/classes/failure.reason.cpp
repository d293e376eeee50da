/*
 * Finds the reason by rethrowing the exception and letting the catch clauses sort it by type.
 */
#include "library/classes/failure.reason.h"

#include <QUnhandledException>

#include <new>

using namespace Qt::StringLiterals;

QString failureReason(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const QUnhandledException &wrapped) {
        // A wrapper with nothing inside, like an exception with blank text, falls through to the
        // general message at the end.
        if (wrapped.exception())
            return failureReason(wrapped.exception());
    } catch (const std::bad_alloc &) {
        return u"yetersiz bellek"_s;
    } catch (const std::exception &e) {
        const QString text = QString::fromLocal8Bit(e.what()).trimmed();
        if (!text.isEmpty())
            return text;
    } catch (...) {
    }
    return u"beklenmeyen hata"_s;
}
