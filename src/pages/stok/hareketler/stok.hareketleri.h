#pragma once

#include "library/components/page/list.page.h"

// The stock movements (every line of a document that moved stock): the menu page
// "stok_hareketleri", and the movements of one card or of one account. Rows are read-only.
class StokHareketleri : public ListPage {
    Q_OBJECT
public:
    // cariId, fisId, stokId: -1 for all; the last argument is not read.
    StokHareketleri(qint64 cariId, qint64 fisId, qint64 stokId, bool appBarGoster, int = 0, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> cariAdiniGetir();
    const qint64 m_cariId;
    bool m_basladi = false;
};
