#include "pages/tanimlar/kasalar/kasalar.h"

#include "pages/tanimlar/kasalar/kasa.ekle.guncelle.h"
#include "pages/tanimlar/yuzen.buton.h"

namespace {

QList<NwCell> sutunlar()
{
    using T = enmCellType;
    return { TanimListe::sutun(u"Kasa Kodu"_qs, u"kasaKodu"_qs), TanimListe::sutun(u"Kasa Adı"_qs, u"kasaAciklamasi"_qs),
        TanimListe::sutun(u"Borç"_qs, u"borc"_qs, T::money), TanimListe::sutun(u"Alacak"_qs, u"alacak"_qs, T::money),
        TanimListe::sutun(u"Bakiye"_qs, u"bakiye"_qs, T::money, true) };
}

TanimListeAyar ayar(int mod)
{
    TanimListeAyar a;
    a.listePath = u"/Tanimlar/KasaListesi"_qs;
    a.tableKey = u"Kasalar"_qs;
    a.columns = sutunlar();
    a.mod = mod;
    a.showLoading = true;
    return a;
}

Kasalar::HareketSayfasi &hareketFabrikasi()
{
    static Kasalar::HareketSayfasi make;
    return make;
}

} // namespace

Kasalar::Kasalar(int mod, QWidget *parent)
    : HareketliTanimListe(ayar(mod), parent)
{
    setObjectName(u"Kasalar"_qs);
    // Shown in both modes. "Filtrele" has no action: the grid's own column filters serve.
    YuzenMenu *menu = yuzenMenu();
    menu->girdiEkle(u"add"_qs, u"Yeni Kasa"_qs, [this] { editorAc(editor(0)); });
    menu->girdiEkle(u"filter_list"_qs, u"Filtrele"_qs);
}

QCoro::Task<std::optional<Json>> Kasalar::kasaSec()
{
    return secimIcinAc(new Kasalar(2));
}

void Kasalar::setHareketSayfasi(HareketSayfasi make)
{
    hareketFabrikasi() = std::move(make);
}

QWidget *Kasalar::hareketSayfasi(qint64 kasaId, qint64 cariId, const QString &cariUnvan)
{
    return hareketSayfasiYap(hareketFabrikasi(), kasaId, cariId, cariUnvan);
}

QWidget *Kasalar::editor(qint64 id) const
{
    return new KasaEkleGuncelle(id);
}

QWidget *Kasalar::hareketler(qint64 id) const
{
    return hareketSayfasi(id, -1, QString());
}
