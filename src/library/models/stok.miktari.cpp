/*
 * Converts a stock card and its chosen quantity to and from one JSON object.
 */
#include "library/models/stok.miktari.h"

#include "library/models/model.helpers.h"

#include <boost/json.hpp>

StokMiktari StokMiktari::fromJson(const Json &value)
{
    // Without a "stok" key the card stays default-built and the read still succeeds.
    const Json *stok = json::member(value, "stok");
    return { stok ? TblStokKart::fromJson(*stok) : TblStokKart {},
             model::readReal(json::member(value, "miktar")).value_or(1.0) };
}

Json StokMiktari::toJson() const
{
    JsonObject o;
    o["stok"] = stok.toJson();
    o["miktar"] = miktar;
    return o;
}
