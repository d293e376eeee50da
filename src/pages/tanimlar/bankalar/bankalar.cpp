#include "pages/tanimlar/bankalar/bankalar.h"

#include "pages/tanimlar/bankalar/banka.ekle.guncelle.h"

namespace {

QList<NwCell> sutunlar()
{
    using T = enmCellType;
    return { TanimListe::sutun(u"Banka Kodu"_qs, u"bankaKodu"_qs), TanimListe::sutun(u"Banka Adı"_qs, u"bankaAdi"_qs),
        TanimListe::sutun(u"Banka Hesap Adı"_qs, u"bankaHesapAdi"_qs), TanimListe::sutun(u"Iban"_qs, u"bankaIban"_qs),
        TanimListe::sutun(u"Özel Kod"_qs, u"bankaOzelKod"_qs), TanimListe::sutun(u"Yetki Kodu"_qs, u"bankaYetkiKod"_qs),
        TanimListe::sutun(u"Açılış Tarihi"_qs, u"bankaHesapAcilisTarihi"_qs, T::dateTime),
        TanimListe::sutun(u"Borç"_qs, u"borc"_qs, T::money), TanimListe::sutun(u"Alacak"_qs, u"alacak"_qs, T::money),
        TanimListe::sutun(u"Bakiye"_qs, u"bakiye"_qs, T::money, true) };
}

TanimListeAyar ayar(int mod)
{
    TanimListeAyar a;
    a.listePath = u"/Tanimlar/BankaListesi"_qs;
    a.tableKey = u"Bankalar"_qs;
    a.columns = sutunlar();
    a.mod = mod;
    a.showLoading = true;
    return a;
}

Bankalar::HareketSayfasi &hareketFabrikasi()
{
    static Bankalar::HareketSayfasi make;
    return make;
}

} // namespace

Bankalar::Bankalar(int mod, QWidget *parent)
    : HareketliTanimListe(ayar(mod), parent)
{
    setObjectName(u"Bankalar"_qs);
    // Shown in both modes: a new account can be made from the picker too.
    ekleButonu([this] { editorAc(editor(0)); });
}

QCoro::Task<std::optional<Json>> Bankalar::bankaSec()
{
    return secimIcinAc(new Bankalar(2));
}

void Bankalar::setHareketSayfasi(HareketSayfasi make)
{
    hareketFabrikasi() = std::move(make);
}

QWidget *Bankalar::hareketSayfasi(qint64 bankaId, qint64 cariId, const QString &cariUnvan)
{
    return hareketSayfasiYap(hareketFabrikasi(), bankaId, cariId, cariUnvan);
}

QWidget *Bankalar::editor(qint64 id) const
{
    return new BankaEkleGuncelle(id);
}

QWidget *Bankalar::hareketler(qint64 id) const
{
    return hareketSayfasi(id, -1, QString());
}
