#include "pages/tanimlar/depolar/depolar.h"

#include "pages/tanimlar/depolar/depo.ekle.guncelle.h"

using namespace Qt::StringLiterals;

namespace {

QList<NwCell> sutunlar()
{
    return { TanimListe::sutun(u"Id"_s, u"id"_s), TanimListe::sutun(u"Depo Adı"_s, u"depoAdi"_s),
        TanimListe::sutun(u"Yetkili"_s, u"depoYetkili"_s), TanimListe::sutun(u"Telefon"_s, u"depoTelefon"_s),
        TanimListe::sutun(u"E-Posta"_s, u"depoMail"_s), TanimListe::sutun(u"İlçe"_s, u"depoIlce"_s),
        TanimListe::sutun(u"Şehir"_s, u"depoSehir"_s), TanimListe::sutun(u"Ülke"_s, u"depoUlke"_s),
        TanimListe::sutun(u"Adres"_s, u"depoAdresi"_s), TanimListe::sutun(u"Enlem/Boylam"_s, u"depoEnlemBoylam"_s) };
}

TanimListeAyar ayar(int mod)
{
    TanimListeAyar a;
    a.listePath = u"/Tanimlar/DepoListesi"_s;
    a.tableKey = u"Depolar"_s;
    a.columns = sutunlar();
    a.mod = mod;
    return a;
}

} // namespace

Depolar::Depolar(int mod, QWidget *parent)
    : TanimListe(ayar(mod), parent)
{
    setObjectName(u"Depolar"_s);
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
