/*
 * Feeds a shared list page with received invoices and handles a tapped row. yukle fetches the rows
 * for a date range; satirTiklandi opens a menu and then a modal, working from the row's own fields
 * rather than from page state. Both are coroutines, so the page can be gone when one resumes.
 */
#include "pages/e-fatura/gelen/gelen.faturalar.sayfasi.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/nuv.actions.h"
#include "library/services/api.h"
#include "pages/e-fatura/back/efatura.goruntu.h"
#include "pages/e-fatura/gelen/gelen.fatura.kaydet.dialog.h"
#include "platform/platform.h"

using namespace Qt::StringLiterals;

namespace {

QList<NuvTableActions> gelenMenusu()
{
    return { { .label = u"PDF Görüntüle"_s, .id = 1, .icon = u"picture_as_pdf"_s, .color = Theme::color(Theme::Role::red) },
        { .label = u"Kaydet"_s, .id = 4, .icon = u"save"_s, .color = Theme::color(Theme::Role::indigo) } };
}

QWidget *gelenGoruntu(const QString &ettn)
{
    return new EFaturaGoruntu(ettn, u"Inbox"_s, {}, u"Fatura Görüntüsü"_s);
}

} // namespace

GelenFaturalarSayfasi::GelenFaturalarSayfasi(QWidget *parent) : EFaturaListesi(u"Gelen e-Faturalar"_s, parent)
{
    setObjectName(u"GelenFaturalarSayfasi"_s);
}

QCoro::Task<JsonArray> GelenFaturalarSayfasi::yukle(QDateTime tarih1, QDateTime tarih2)
{
    co_return co_await m_eFatura.gelenListele(tarih1, tarih2);
}

// The row comes by value because the coroutine still reads it after the menu closes, when a
// reference could dangle.
QCoro::Task<void> GelenFaturalarSayfasi::satirTiklandi(Json row)
{
    QPointer<GelenFaturalarSayfasi> self(this);
    const int secim = co_await NuvActions::actionClick(gelenMenusu());
    if (!self)
        co_return;
    const QString ettn = Api::text(row, "documentId");
    if (secim == 1) {
        co_await NuvDialogs::showPageInModal(gelenGoruntu(ettn), ModalSizeType::long_);
    } else if (secim == 4) {
        // Two ISO forms are tried in turn; text that fits neither, or is missing, falls back to
        // the current time.
        QDateTime tarih = QDateTime::fromString(Api::text(row, "executionDate"), Qt::ISODateWithMs);
        if (!tarih.isValid())
            tarih = QDateTime::fromString(Api::text(row, "executionDate"), Qt::ISODate);
        if (!tarih.isValid())
            tarih = platform::clock().now();
        auto *dialog = new GelenFaturaKaydetDialog(ettn, Api::text(row, "invoiceId"), tarih);
        const QVariant sonuc = co_await NuvDialogs::showPageInModal(dialog, ModalSizeType::long_);
        // The page is checked again, since this second wait can outlast it too.
        if (self && sonuc.toBool())
            co_await listele();
    }
}
