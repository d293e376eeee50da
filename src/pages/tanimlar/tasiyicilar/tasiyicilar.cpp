#include "pages/tanimlar/tasiyicilar/tasiyicilar.h"

#include "pages/tanimlar/tasiyicilar/tasiyici.ekle.guncelle.h"

namespace {

TanimListeAyar ayar()
{
    TanimListeAyar a;
    a.listePath = u"/Tanimlar/TasiyiciListesi"_qs;
    a.tableKey = u"Tasiyicilar"_qs;
    // "Yetkili" shows the carrier's name and the country column is titled with its key.
    a.columns = { TanimListe::sutun(u"Kodu"_qs, u"kodu"_qs), TanimListe::sutun(u"Yetkili"_qs, u"aciklamasi"_qs),
        TanimListe::sutun(u"Adres"_qs, u"adresi"_qs), TanimListe::sutun(u"İl"_qs, u"il"_qs),
        TanimListe::sutun(u"İlçe"_qs, u"ilce"_qs), TanimListe::sutun(u"ulke"_qs, u"ulke"_qs),
        TanimListe::sutun(u"Posta Kodu"_qs, u"postaKodu"_qs), TanimListe::sutun(u"Vergi Dairesi"_qs, u"vergiDairesi"_qs),
        TanimListe::sutun(u"Vergi No"_qs, u"vergiNo"_qs), TanimListe::sutun(u"TC No"_qs, u"tcNo"_qs),
        TanimListe::sutun(u"Ad"_qs, u"ad"_qs), TanimListe::sutun(u"Soyad"_qs, u"soyad"_qs) };
    return a;
}

} // namespace

Tasiyicilar::Tasiyicilar(QWidget *parent)
    : TanimListe(ayar(), parent)
{
    setObjectName(u"Tasiyicilar"_qs);
    ekleButonu([this] { editorAc(new TasiyiciEkleGuncelle(0)); });
}

void Tasiyicilar::satirTiklandi(const Json &row)
{
    editorAc(new TasiyiciEkleGuncelle(satirId(row)));
}
