#include "pages/tanimlar/birimler/birimler.h"

#include "pages/tanimlar/birimler/birim.ekle.guncelle.h"

using namespace Qt::StringLiterals;

namespace {

TanimListeAyar ayar()
{
    using T = enmCellType;
    TanimListeAyar a;
    a.listePath = u"/Stok/BirimListesi"_s;
    a.tableKey = u"Birimler"_s;
    a.columns = { TanimListe::sutun(u"Id"_s, u"id"_s), TanimListe::sutun(u"Birim Kodu"_s, u"birimKodu"_s),
        TanimListe::sutun(u"Birim Adı"_s, u"birimAciklamasi"_s), TanimListe::sutun(u"Evrensel Kod"_s, u"birimEvrenselKod"_s),
        TanimListe::sutun(u"Kayıt Tarihi"_s, u"kayitTarihi"_s, T::dateTime), TanimListe::sutun(u"Erp Id"_s, u"erpId"_s),
        TanimListe::sutun(u"Erp Kodu"_s, u"erpKodu"_s) };
    a.showLoading = true;
    return a;
}

} // namespace

Birimler::Birimler(QWidget *parent)
    : TanimListe(ayar(), parent)
{
    setObjectName(u"Birimler"_s);
    ekleButonu([this] { editorAc(new BirimEkleGuncelle(0)); });
}

void Birimler::satirTiklandi(const Json &row)
{
    editorAc(new BirimEkleGuncelle(satirId(row)));
}
