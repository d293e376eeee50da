#pragma once

#include "library/models/tbl.stok.kart.h"

// A stock card with the quantity chosen for it (the stock picker with quantities answers a list of
// these, in the order they were chosen).
struct StokMiktari {
    TblStokKart stok {};
    double miktar = 1.0;

    StokMiktari() = default;
    StokMiktari(TblStokKart stok, double miktar) : stok(std::move(stok)), miktar(miktar) { }

    // {"stok": the card, "miktar": the quantity}; a missing quantity reads as 1.
    static StokMiktari fromJson(const Json &value);
    Json toJson() const;

    bool operator==(const StokMiktari &) const = default;
};
