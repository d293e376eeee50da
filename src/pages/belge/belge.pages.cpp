#include "pages/belge/belge.pages.h"

#include "library/services/openers.h"
#include "pages/belge/fatura.ekle.h"
#include "pages/belge/siparis.detay.ekle.h"
#include "pages/belge/siparis.ekle.h"

void registerBelgePages()
{
    Openers::Slots &slots = Openers::slots();
    slots.siparisEkle = [](qint64 id, int turu, qint64 cariId) -> QWidget * { return new SiparisEkle(id, turu, cariId); };
    slots.faturaEkle = [](qint64 id, int turu, qint64 cariId, int islemTur) -> QWidget * {
        return new FaturaEkle(id, turu, cariId, islemTur);
    };
    slots.siparisDetayEkle = [](TblSiparisDetay detay, QString key) {
        return SiparisDetayEkle::duzenle(std::move(detay), std::move(key));
    };
}
