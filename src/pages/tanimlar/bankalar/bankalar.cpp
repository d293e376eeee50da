/*
 * Sets up a grid of bank accounts by handing ListPage a description of its columns, editor and
 * mode. The same class serves as page and as picker, told apart by mod; bankaSec creates it with 2
 * and returns the task that yields the picked row.
 */
#include "pages/tanimlar/bankalar/bankalar.h"

#include "library/components/page/field.spec.h"
#include "library/services/openers.h"
#include "library/services/paths.tanimlar.h"
#include "pages/tanimlar/bankalar/banka.ekle.guncelle.h"
#include "pages/tanimlar/hareketli.tanim.liste.h"

using namespace Qt::StringLiterals;

// The designated initialisers have to stay in the order in which the members are declared, or the
// code does not compile.
Bankalar::Bankalar(int mod, QWidget *parent)
    : ListPage({ .path = Paths::bankaListesi,
                   .tableKey = u"Bankalar"_s,
                   .columns = { gridColumn(u"Banka Kodu"_s, u"bankaKodu"_s), gridColumn(u"Banka Adı"_s, u"bankaAdi"_s),
                       gridColumn(u"Banka Hesap Adı"_s, u"bankaHesapAdi"_s), gridColumn(u"Iban"_s, u"bankaIban"_s),
                       gridColumn(u"Özel Kod"_s, u"bankaOzelKod"_s), gridColumn(u"Yetki Kodu"_s, u"bankaYetkiKod"_s),
                       gridColumn(u"Açılış Tarihi"_s, u"bankaHesapAcilisTarihi"_s, FieldKind::dateTime),
                       gridColumn(u"Borç"_s, u"borc"_s, FieldKind::money), gridColumn(u"Alacak"_s, u"alacak"_s, FieldKind::money),
                       gridColumn(u"Bakiye"_s, u"bakiye"_s, FieldKind::money, true) },
                   .pick = pickModeOf(mod),
                   // Shown in both modes: a new account can be made from the picker too.
                   .editor = [](qint64 id) -> QWidget * { return new BankaEkleGuncelle(id); },
                   .addWhilePicking = true,
                   .showLoading = true },
          parent)
{
    setObjectName(u"Bankalar"_s);
    // Two factories are handed over, one for the editor and one for the account's movements; both
    // take an id.
    setActions(hareketliSatirIslemleri(
        this, [](qint64 id) -> QWidget * { return new BankaEkleGuncelle(id); },
        [](qint64 id) { return Openers::bankaHareketleri(id, -1, QString()); }));
}

QCoro::Task<std::optional<Json>> Bankalar::bankaSec()
{
    // The picker is created at once, without a parent, and handed to pickOne.
    return pickOne(new Bankalar(2));
}
