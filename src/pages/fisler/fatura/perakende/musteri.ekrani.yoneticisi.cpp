#include "pages/fisler/fatura/perakende/musteri.ekrani.yoneticisi.h"

void MusteriEkraniYoneticisi::ac()
{
    m_acik = true;
}

void MusteriEkraniYoneticisi::guncelle(const QList<TblSiparisDetay> &sepet, double genelToplam)
{
    if (!m_acik || (m_gonderim > 0 && sepet == m_sepet && genelToplam == m_toplam))
        return;
    m_sepet = sepet;
    m_toplam = genelToplam;
    ++m_gonderim;
}

void MusteriEkraniYoneticisi::kapat()
{
    m_acik = false;
}
