#include "pages/tanimlar/kullanicilar/yetki.cari.secici.h"

#include "pages/tanimlar/tanim.liste.h"

namespace {

TanimListeAyar cariAyar()
{
    TanimListeAyar a;
    a.listePath = u"/CariKart/CariListele"_qs;
    a.tableKey = u"YetkiCariSecici"_qs;
    a.columns = { TanimListe::sutun(u"Cari Kodu"_qs, u"cariKodu"_qs), TanimListe::sutun(u"Cari Ünvanı"_qs, u"cariUnvani"_qs),
        TanimListe::sutun(u"Telefon"_qs, u"cariTelefon"_qs), TanimListe::sutun(u"Şehir"_qs, u"cariSehir"_qs) };
    a.mod = 2;
    return a;
}

} // namespace

QCoro::Task<std::optional<Json>> yetkiCariSec()
{
    auto *liste = new TanimListe(cariAyar());
    liste->setObjectName(u"YetkiCariSecici"_qs);
    return TanimListe::secimIcinAc(liste);
}
