#pragma once

#include "library/components/page/page.scaffold.h"
#include "pages/stok/stok.back.h"

#include <qcoro/qcorotask.h>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

// How much of one card lies in each warehouse (from the inventory report, rows of exactly its
// code summed per warehouse, largest first) with the total; shown in a modal page. Without an
// answer the error view offers "Tekrar Dene".
class StokDepoDurumlari : public PageScaffold {
    Q_OBJECT
public:
    explicit StokDepoDurumlari(const Json &kart, QWidget *parent = nullptr);

    bool yukleniyor() const { return m_yukleniyor; }
    const StokBack::DepoDurumlari &durumlar() const { return m_durumlar; }
    QCoro::Task<void> getir();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void goster();

    QString m_kod;
    bool m_basladi = false;
    bool m_yukleniyor = true;
    StokBack::DepoDurumlari m_durumlar;
    QStackedWidget *m_gorunum = nullptr;
    QLabel *m_hata = nullptr;
    QVBoxLayout *m_liste = nullptr;
    QLabel *m_sayi = nullptr;
    QLabel *m_toplam = nullptr;
};
