#pragma once

#include "library/components/page/list.page.h"
#include "pages/kasa/kasa.hareket.ekle.h"

// The cash (or bank) voucher list: all boxes (kasaId -1) or one, optionally for one account. The
// bank list sends the bank's id as "kasaId" and offers a PDF export too.
class KasaHareketleri : public ListPage {
    Q_OBJECT
public:
    KasaHareketleri(Defter defter, qint64 kasaId, qint64 cariId, const QString &cariUnvani, QWidget *parent = nullptr);

    Defter defter() const { return m_defter; }
    // "Yeni Fiş": the kind sheet, then the form of the chosen kind; the list reloads either way.
    QCoro::Task<void> yeniFis();
    QCoro::Task<void> duzenle(Json row);
    QCoro::Task<void> yazdir(Json row);
    QCoro::Task<void> sil(Json row);

private:
    const Defter m_defter;
};
