/*
 * Builds the row actions from the caller's factories, which are copied into the lambdas; page is
 * kept as a raw pointer and has to outlive them.
 */
#include "pages/tanimlar/hareketli.tanim.liste.h"

using namespace Qt::StringLiterals;

QList<RowAction> hareketliSatirIslemleri(
    ListPage *page, std::function<QWidget *(qint64 id)> editor, std::function<QWidget *(qint64 id)> hareketler)
{
    return {
        { 1, u"Düzenle"_s, u"edit"_s,
            [page, editor](Json row) { return page->openAndReload(editor(ListPage::rowId(row))); } },
        { 2, u"Hareketler"_s, u"swap_horiz"_s,
            [hareketler](Json row) { return ListPage::openPage(hareketler(ListPage::rowId(row)), false); } },
    };
}
