#include "pages/tanimlar/tasiyicilar/tasiyicilar.h"

#include "pages/tanimlar/tasiyicilar/tasiyici.ekle.guncelle.h"

using namespace Qt::StringLiterals;

namespace {

TanimListeAyar ayar()
{
    TanimListeAyar a;
    a.listePath = u"/Tanimlar/TasiyiciListesi"_s;
    a.tableKey = u"Tasiyicilar"_s;
    // "Yetkili" shows the carrier's name and the country column is titled with its key.
    a.columns = { TanimListe::sutun(u"Kodu"_s, u"kodu"_s), TanimListe::sutun(u"Yetkili"_s, u"aciklamasi"_s),
        TanimListe::sutun(u"Adres"_s, u"adresi"_s), TanimListe::sutun(u"İl"_s, u"il"_s),
        TanimListe::sutun(u"İlçe"_s, u"ilce"_s), TanimListe::sutun(u"ulke"_s, u"ulke"_s),
        TanimListe::sutun(u"Posta Kodu"_s, u"postaKodu"_s), TanimListe::sutun(u"Vergi Dairesi"_s, u"vergiDairesi"_s),
        TanimListe::sutun(u"Vergi No"_s, u"vergiNo"_s), TanimListe::sutun(u"TC No"_s, u"tcNo"_s),
        TanimListe::sutun(u"Ad"_s, u"ad"_s), TanimListe::sutun(u"Soyad"_s, u"soyad"_s) };
    return a;
}

} // namespace

Tasiyicilar::Tasiyicilar(QWidget *parent)
    : TanimListe(ayar(), parent)
{
    setObjectName(u"Tasiyicilar"_s);
    ekleButonu([this] { editorAc(new TasiyiciEkleGuncelle(0)); });
}

void Tasiyicilar::satirTiklandi(const Json &row)
{
    editorAc(new TasiyiciEkleGuncelle(satirId(row)));
}
