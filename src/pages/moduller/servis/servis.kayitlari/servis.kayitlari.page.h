#pragma once

#include "library/components/page/list.page.h"
#include "pages/moduller/servis/models/servis.kayit.modeller.h"

// The service records: the grid (rows are each record's toJson with the badge texts, the name of
// who added it and the labour charge), the row menu (inspect, edit, materials, state, print,
// invoice, delete) and "+" for a new record.
class ServisKayitlariPage : public ListPage {
    Q_OBJECT
public:
    explicit ServisKayitlariPage(QWidget *parent = nullptr);

    // A row as the grid holds it, from an answered record row.
    static Json satir(const Json &cevap);
    // The row menu of a row, in its order ("Faturala" only while the record may be invoiced).
    QList<RowAction> satirMenusu(const Json &row);

    QCoro::Task<void> formAc(std::optional<ServisModel> model);
    QCoro::Task<void> durumDegistir(Json row);
    QCoro::Task<void> yazdir(Json row);
    QCoro::Task<void> faturala(Json row);
    QCoro::Task<void> sil(Json row);

protected:
    QCoro::Task<void> rowTapped(Json row) override;
    QCoro::Task<void> prepareRows() override;

private:
    ServisBack m_back;
};
