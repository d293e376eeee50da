#include "pages/tanimlar/birimler/birimler.h"

#include "pages/tanimlar/birimler/birim.ekle.guncelle.h"

namespace {

TanimListeAyar ayar()
{
    using T = enmCellType;
    TanimListeAyar a;
    a.listePath = u"/Stok/BirimListesi"_qs;
    a.tableKey = u"Birimler"_qs;
    a.columns = { TanimListe::sutun(u"Id"_qs, u"id"_qs), TanimListe::sutun(u"Birim Kodu"_qs, u"birimKodu"_qs),
        TanimListe::sutun(u"Birim Adı"_qs, u"birimAciklamasi"_qs), TanimListe::sutun(u"Evrensel Kod"_qs, u"birimEvrenselKod"_qs),
        TanimListe::sutun(u"Kayıt Tarihi"_qs, u"kayitTarihi"_qs, T::dateTime), TanimListe::sutun(u"Erp Id"_qs, u"erpId"_qs),
        TanimListe::sutun(u"Erp Kodu"_qs, u"erpKodu"_qs) };
    a.showLoading = true;
    return a;
}

} // namespace

Birimler::Birimler(QWidget *parent)
    : TanimListe(ayar(), parent)
{
    setObjectName(u"Birimler"_qs);
    ekleButonu([this] { editorAc(new BirimEkleGuncelle(0)); });
}

void Birimler::satirTiklandi(const Json &row)
{
    editorAc(new BirimEkleGuncelle(satirId(row)));
}
