#include "pages/tanimlar/depolar/depolar.h"

#include "pages/tanimlar/depolar/depo.ekle.guncelle.h"

namespace {

QList<NwCell> sutunlar()
{
    return { TanimListe::sutun(u"Id"_qs, u"id"_qs), TanimListe::sutun(u"Depo Adı"_qs, u"depoAdi"_qs),
        TanimListe::sutun(u"Yetkili"_qs, u"depoYetkili"_qs), TanimListe::sutun(u"Telefon"_qs, u"depoTelefon"_qs),
        TanimListe::sutun(u"E-Posta"_qs, u"depoMail"_qs), TanimListe::sutun(u"İlçe"_qs, u"depoIlce"_qs),
        TanimListe::sutun(u"Şehir"_qs, u"depoSehir"_qs), TanimListe::sutun(u"Ülke"_qs, u"depoUlke"_qs),
        TanimListe::sutun(u"Adres"_qs, u"depoAdresi"_qs), TanimListe::sutun(u"Enlem/Boylam"_qs, u"depoEnlemBoylam"_qs) };
}

TanimListeAyar ayar(int mod)
{
    TanimListeAyar a;
    a.listePath = u"/Tanimlar/DepoListesi"_qs;
    a.tableKey = u"Depolar"_qs;
    a.columns = sutunlar();
    a.mod = mod;
    return a;
}

} // namespace

Depolar::Depolar(int mod, QWidget *parent)
    : TanimListe(ayar(mod), parent)
{
    setObjectName(u"Depolar"_qs);
    if (!secimModu())
        ekleButonu([this] { editorAc(new DepoEkleGuncelle(0)); });
}

void Depolar::satirTiklandi(const Json &row)
{
    editorAc(new DepoEkleGuncelle(satirId(row)));
}

QCoro::Task<std::optional<Json>> Depolar::depoSec()
{
    return secimIcinAc(new Depolar(2));
}
