#include "pages/tanimlar/kasalar/kasalar.h"

#include "pages/tanimlar/kasalar/kasa.ekle.guncelle.h"
#include "pages/tanimlar/yuzen.buton.h"

using namespace Qt::StringLiterals;

namespace {

QList<NwCell> sutunlar()
{
    using T = enmCellType;
    return { TanimListe::sutun(u"Kasa Kodu"_s, u"kasaKodu"_s), TanimListe::sutun(u"Kasa Adı"_s, u"kasaAciklamasi"_s),
        TanimListe::sutun(u"Borç"_s, u"borc"_s, T::money), TanimListe::sutun(u"Alacak"_s, u"alacak"_s, T::money),
        TanimListe::sutun(u"Bakiye"_s, u"bakiye"_s, T::money, true) };
}

TanimListeAyar ayar(int mod)
{
    TanimListeAyar a;
    a.listePath = u"/Tanimlar/KasaListesi"_s;
    a.tableKey = u"Kasalar"_s;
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
    setObjectName(u"Kasalar"_s);
    // Shown in both modes. "Filtrele" has no action: the grid's own column filters serve.
    YuzenMenu *menu = yuzenMenu();
    menu->girdiEkle(u"add"_s, u"Yeni Kasa"_s, [this] { editorAc(editor(0)); });
    menu->girdiEkle(u"filter_list"_s, u"Filtrele"_s);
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
