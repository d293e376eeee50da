/*
 * Describes the bank account form as data for RecordEditor and adds no logic of its own. Keys tie
 * the parts together: a field's entry in fields, its place in a Section and its place in bodyOrder
 * carry the same key, so a rename has to touch all three.
 */
#include "pages/tanimlar/bankalar/banka.ekle.guncelle.h"

#include "library/services/paths.tanimlar.h"

using namespace Qt::StringLiterals;

namespace {

RecordForm bankaFormu()
{
    using K = FieldKind;
    // The IBAN limit of 32 fits the grouped form of the hint: 26 characters and 6 spaces. The
    // account kind uses 0 as its empty value, which is none of the choices 1 to 4, while aktif
    // uses 1. bodyOrder follows its own order, not that of the screen: bankaAdi comes before
    // bankaKodu there.
    return {
        .titles = { u"Banka Ekle"_s, u"Banka Düzenle"_s },
        .paths = { Paths::bankaGetirId, Paths::bankaEkleGuncelle },
        .fields = {
            { u"bankaKodu"_s, u"Banka Kodu"_s, K::text,
                { .icon = u"qr_code"_s, .hint = u"Örn: BNK001"_s, .maxLength = 20, .requiredMessage = u"Banka kodu boş bırakılamaz"_s } },
            { u"bankaAdi"_s, u"Banka Adı"_s, K::text,
                { .icon = u"account_balance"_s, .hint = u"Örn: .. Bankası"_s, .required = true,
                    .requiredMessage = u"Banka adı boş bırakılamaz"_s } },
            { u"bankaHesapAdi"_s, u"Hesap Adı"_s, K::text, { .icon = u"badge"_s, .hint = u"Örn: Şirket Ana Hesabı"_s } },
            { u"bankaIban"_s, u"IBAN"_s, K::text,
                { .icon = u"credit_card"_s, .hint = u"TR00 0000 0000 0000 0000 0000 00"_s, .maxLength = 32 } },
            { u"bankaHesapTipi"_s, u"Hesap Tipi"_s, K::choice,
                { .icon = u"category"_s, .hint = u"Seçiniz"_s, .empty = 0,
                    .choices = { { 1, u"Vadesiz"_s }, { 2, u"Vadeli"_s }, { 3, u"Kredi"_s }, { 4, u"Döviz"_s } } } },
            { u"bankaOzelKod"_s, u"Özel Kod"_s, K::text, { .icon = u"label"_s, .hint = u"Özel kod giriniz"_s, .maxLength = 30 } },
            { u"bankaYetkiKod"_s, u"Yetki Kodu"_s, K::text, { .icon = u"lock"_s, .hint = u"Yetki kodu giriniz"_s, .maxLength = 30 } },
            { u"aktif"_s, u"Banka Durumu"_s, K::flag,
                { .icon = u"toggle_on"_s, .empty = 1, .flagAsNumber = true, .activeText = u"Aktif — İşlemlere açık"_s,
                    .passiveText = u"Pasif — Devre dışı"_s } },
        },
        .layout = Column {
            Section { u"Temel Bilgiler"_s, "bankaKodu", "bankaAdi" },
            Section { u"Hesap Bilgileri"_s, "bankaHesapAdi", "bankaIban", "bankaHesapTipi" },
            Section { u"Kod Bilgileri"_s, "bankaOzelKod", "bankaYetkiKod" },
            Section { u"Durum"_s, "aktif" },
        },
        .bodyOrder = { u"id"_s, u"bankaAdi"_s, u"bankaKodu"_s, u"bankaHesapAdi"_s, u"bankaIban"_s, u"bankaOzelKod"_s,
            u"bankaYetkiKod"_s, u"aktif"_s, u"bankaHesapTipi"_s },
    };
}

} // namespace

// The form is built anew for each editor and handed to the base together with the unchanged id.
BankaEkleGuncelle::BankaEkleGuncelle(qint64 id, QWidget *parent)
    : RecordEditor(id, bankaFormu(), parent)
{
    setObjectName(u"BankaEkleGuncelle"_s);
}
