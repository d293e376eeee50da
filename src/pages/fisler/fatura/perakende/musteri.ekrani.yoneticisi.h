#pragma once

// The customer display's manager on the sales screen's side. The display window itself comes with its
// own work; until then the manager keeps what it would send: the basket and the grand total after each
// redraw, only when they changed.

#include "library/models/tbl.siparis.detay.h"

#include <QList>

class MusteriEkraniYoneticisi {
public:
    void ac();
    void guncelle(const QList<TblSiparisDetay> &sepet, double genelToplam);
    void kapat();

    int gonderimSayisi() const { return m_gonderim; }
    double sonToplam() const { return m_toplam; }
    bool acik() const { return m_acik; }

private:
    QList<TblSiparisDetay> m_sepet;
    double m_toplam = -1;
    int m_gonderim = 0;
    bool m_acik = false;
};
