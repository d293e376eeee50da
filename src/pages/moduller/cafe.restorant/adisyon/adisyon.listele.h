#pragma once

// The restaurant's bills of one branch over a date range: the grid (cards on narrow windows), the
// drawer of the range, the row chooser that opens a bill's receipt or its activity log, and the
// button that invoices the bills of a range.

#include "library/components/page/list.page.h"

class AdisyonListele : public ListPage {
    Q_OBJECT
public:
    // mod: the menu's argument, not read.
    explicit AdisyonListele(int mod = 1, QWidget *parent = nullptr);

    // The order id of a row: "id", else "siparisId", truncated; 0 when neither is a number.
    static qint64 siparisIdOf(const Json &row);
    // Order kind: label and role (1 "Masa", 2 "Paket", 3 "Al Götür", else "-").
    static QString siparisTuruEtiketi(const Json &value);
    static Theme::Role siparisTuruRengi(const Json &value);
    static bool faturalandi(const Json &row);

    // The chooser of a row, then its detail (receipt or activity log).
    QCoro::Task<void> satirClick(Json row);
    // The invoicing dialog; the list loads again when it answers true.
    QCoro::Task<void> adisyonlariFaturala();
    YuzenButon *faturalaButonu() const { return m_faturala; }

protected:
    QCoro::Task<void> rowTapped(Json row) override;

private:
    YuzenButon *m_faturala = nullptr;
    bool m_faturalaAcik = false;
};
