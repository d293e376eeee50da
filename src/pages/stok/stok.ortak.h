#pragma once

// What several stock screens share: the columns of the price grids and the pickers of their drawers.

#include "library/components/page/list.page.h"

#include <QFrame>

#include <functional>
#include <optional>

// The columns of a price row (the price list, the bulk change); `yeniFiyat` goes after "Fiyat".
QList<NwCell> fiyatSutunlari(std::optional<NwCell> yeniFiyat = std::nullopt);

// The account of a drawer: its "id" and "cariUnvani" ("Seçili Cari" without one).
Filter::Pick cariSecimi();
// The warehouse of a drawer: its "id" and "depoAdi" ("Seçili Depo" without one).
Filter::Pick depoSecimi();

// A card that answers a tap (the serial/lot cards, the price history's cards).
class TiklanirKart : public QFrame {
public:
    explicit TiklanirKart(std::function<void()> onTap);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};
