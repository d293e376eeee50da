/*
 * Supplies the parts that grid reports put into their ListPage options: a column factory, two
 * picker callbacks and a default date range. The pickers are coroutines that wait for a selection
 * and give back a pair, the value for the request and the text to show, or nothing when it was
 * cancelled.
 */
#include "pages/raporlar/rapor.ortak.h"

#include "library/components/nw.filtre.alanlari.h"
#include "library/classes/ortak.h"
#include "library/services/api.h"
#include "platform/platform.h"
#include "library/services/openers.h"

using namespace Qt::StringLiterals;

NwCell raporKolonu(const QString &title, const QString &key, enmCellType type, double width, bool total, bool visible)
{
    NwCell c;
    c.title = title;
    c.key = key;
    c.cellType = type;
    c.visible = visible;
    if (width > 0)
        c.fixedWidth = width;
    // Three cases: 120 sets fixedWidth, -1 sets autoWidth, and 0 sets neither.
    c.autoWidth = width < 0;
    if (total)
        c.showTotal = true;
    return c;
}

Filter::Pick cariSecimi(bool unvanGonder)
{
    return [unvanGonder]() -> QCoro::Task<std::optional<std::pair<Json, QString>>> {
        const std::optional<TblCariKart> cari = co_await NwFiltreAlanlari::cariSec();
        if (!cari)
            co_return std::nullopt;
        QString unvan = cari->cariUnvani.value_or(QString());
        if (unvan.isEmpty())
            unvan = u"Seçili Cari"_s;
        co_return std::pair<Json, QString> { unvanGonder ? Json(json::fromQString(unvan)) : Json(cari->id), unvan };
    };
}

Filter::Pick depoSecimi(bool adGonder)
{
    return [adGonder]() -> QCoro::Task<std::optional<std::pair<Json, QString>>> {
        const std::optional<Json> row = co_await Openers::depoSec();
        if (!row)
            co_return std::nullopt;
        QString ad = Api::text(*row, "depoAdi");
        if (ad.isEmpty())
            ad = u"Seçili Depo"_s;
        const qint64 id = Api::integer(*row, "id").value_or(-1);
        co_return std::pair<Json, QString> { adGonder ? Json(json::fromQString(ad)) : Json(id), ad };
    };
}

void raporAraligiOtuzGun(ListPage *page, const QString &from, const QString &to)
{
    const QDateTime now = platform::clock().now();
    // 30 × 86400 is 2,592,000 seconds, so 31 March 14:05 gives 1 March 14:05 unless a clock change
    // falls between.
    page->setFilterValue(from, json::fromQString(Ortak::isoText(now.addSecs(-30 * 86400))));
    page->setFilterNow(to);
}
