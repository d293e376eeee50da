#pragma once

#include "library/models/tbl.cr.masa.h"

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

// The table calls of the restaurant. The branch is the user's default one when the object is made
// (0 when none); each screen makes its own.
class BllCrMasa {
public:
    BllCrMasa();
    qint64 depoId() const { return m_depoId; }

    // Every table as the service lists it (no branch sent); an empty list when the call failed.
    QCoro::Task<JsonArray> listele() const;
    // The branch's tables with the state of their open orders; an empty list when the call failed. An
    // answer judges what is kept of orders it does not name as open, each by a read of that order
    // (OdemeAkisi::acikSiparislerOkundu), before it completes.
    QCoro::Task<QList<EntMasaListeDetay>> listeleModelDetayli() const;
    // Creates (id 0) or updates a table; the saved table, or nothing when the call failed or was refused.
    QCoro::Task<std::optional<TblCrMasa>> ekleGuncelle(const TblCrMasa &masa) const;

private:
    qint64 m_depoId;
};
