#pragma once

#include "library/components/page/list.page.h"

// Account postings in the grid: every movement ("/CariKart/CariHareket", read-only) or only the
// account vouchers ("/CariKart/CariHesapFisleri", with new, edit and delete). cariId -1 lists all
// accounts; from 1 the page has a title bar with the account's title.
class CariHareketListesi : public ListPage {
    Q_OBJECT
public:
    CariHareketListesi(qint64 cariId, QString cariUnvani, bool tumFisler, QWidget *parent = nullptr);

    qint64 cariId() const { return m_cariId; }
    bool tumFisler() const { return m_tumFisler; }

    // The direction options of the drawer: the values the voucher form stores (1 debit, 0 credit).
    static const NwSecenekler &yonSecenekleri();

    QCoro::Task<void> yeniFis(int fisTur);

private:
    QCoro::Task<void> duzenle(Json row);
    QCoro::Task<void> sil(Json row);

    const qint64 m_cariId;
    const bool m_tumFisler;
};
