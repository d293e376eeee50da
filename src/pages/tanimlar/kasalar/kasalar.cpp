#include "pages/tanimlar/kasalar/kasalar.h"

#include "library/classes/ortak.h"
#include "library/components/nuv.actions.h"
#include "library/components/yapim.asamasinda.page.h"
#include "pages/tanimlar/kasalar/kasa.ekle.guncelle.h"
#include "pages/tanimlar/yuzen.buton.h"

#include <QPointer>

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
    : TanimListe(ayar(mod), parent)
{
    setObjectName(u"Kasalar"_qs);
    // Shown in both modes. "Filtrele" has no action: the grid's own column filters serve.
    YuzenMenu *menu = yuzenMenu();
    menu->girdiEkle(u"add"_qs, u"Yeni Kasa"_qs, [this] { editorAc(new KasaEkleGuncelle(0)); });
    menu->girdiEkle(u"filter_list"_qs, u"Filtrele"_qs);
}

void Kasalar::satirTiklandi(const Json &row)
{
    satirIslemi(row);
}

QCoro::Task<void> Kasalar::satirIslemi(Json row)
{
    QPointer<Kasalar> self(this);
    QList<NuvTableActions> actions;
    NuvTableActions duzenle;
    duzenle.label = u"Düzenle"_qs;
    duzenle.id = 1;
    duzenle.icon = IconGlyph(u"edit"_qs);
    NuvTableActions hareketler;
    hareketler.label = u"Hareketler"_qs;
    hareketler.id = 2;
    hareketler.icon = IconGlyph(u"swap_horiz"_qs);
    actions << duzenle << hareketler;
    const int secim = co_await NuvActions::actionClick(actions);
    if (!self)
        co_return;
    const qint64 id = satirId(row);
    if (secim == 1)
        co_await editorAc(new KasaEkleGuncelle(id));
    else if (secim == 2)
        co_await Ortak::navPush(hareketSayfasi(id, -1, QString()));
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
    if (hareketFabrikasi())
        return hareketFabrikasi()(kasaId, cariId, cariUnvan);
    return new YapimAsamasindaPage;
}
