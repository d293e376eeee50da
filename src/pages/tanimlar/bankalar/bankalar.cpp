#include "pages/tanimlar/bankalar/bankalar.h"

#include "pages/tanimlar/bankalar/banka.ekle.guncelle.h"

using namespace Qt::StringLiterals;

namespace {

QList<NwCell> sutunlar()
{
    using T = enmCellType;
    return { TanimListe::sutun(u"Banka Kodu"_s, u"bankaKodu"_s), TanimListe::sutun(u"Banka Adı"_s, u"bankaAdi"_s),
        TanimListe::sutun(u"Banka Hesap Adı"_s, u"bankaHesapAdi"_s), TanimListe::sutun(u"Iban"_s, u"bankaIban"_s),
        TanimListe::sutun(u"Özel Kod"_s, u"bankaOzelKod"_s), TanimListe::sutun(u"Yetki Kodu"_s, u"bankaYetkiKod"_s),
        TanimListe::sutun(u"Açılış Tarihi"_s, u"bankaHesapAcilisTarihi"_s, T::dateTime),
        TanimListe::sutun(u"Borç"_s, u"borc"_s, T::money), TanimListe::sutun(u"Alacak"_s, u"alacak"_s, T::money),
        TanimListe::sutun(u"Bakiye"_s, u"bakiye"_s, T::money, true) };
}

TanimListeAyar ayar(int mod)
{
    TanimListeAyar a;
    a.listePath = u"/Tanimlar/BankaListesi"_s;
    a.tableKey = u"Bankalar"_s;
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
    setObjectName(u"Bankalar"_s);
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
