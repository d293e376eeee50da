/*
 * Shows the saved prospects in a grid and opens the form of a tapped row. Rows pass through
 * TblPotansiyelMusteri twice: prepareRows normalises them for the grid, and rowTapped turns the
 * tapped one back into a record for formAc. formAc then waits until the form closes and loads the
 * list again only if the form answered true.
 */
#include "pages/moduller/potansiyel.musteri/potansiyel.musteri.listele.h"

#include "library/classes/ortak.h"
#include "library/components/page/field.spec.h"
#include "library/models/model.helpers.h"
#include "library/services/api.h"
#include "library/services/paths.servis.h"
#include "pages/moduller/potansiyel.musteri/ekle.guncelle/potansiyel.musteri.ekle.guncelle.h"

using namespace Qt::StringLiterals;

namespace {

// A width fixes the column and turns automatic sizing off; std::nullopt leaves the column to size
// itself, as for the name and the address. The minimum of 100 is set in both cases.
NwCell genislikli(const QString &title, const QString &key, std::optional<double> width)
{
    NwCell c = gridColumn(title, key);
    c.fixedWidth = width;
    c.autoWidth = !width;
    c.minWidth = 100;
    return c;
}

QList<NwCell> potansiyelSutunlari()
{
    // Only a JSON true gives the green badge; false, null or another type shows the orange one.
    NwCell durum = badgeColumn(
        u"Durum"_s, u"kayitYapildiMi"_s,
        [](const Json &v) { return v.is_bool() && v.get_bool() ? u"Kaydedildi"_s : u"Aktarılmadı"_s; },
        [](const Json &v) { return v.is_bool() && v.get_bool() ? Theme::Role::green : Theme::Role::orange; });
    durum.fixedWidth = 110;
    NwCell puan = textColumn(u"Puan"_s, u"puan"_s,
        [](const Json &v) { return v.is_null() ? QString() : u"★ "_s + json::textOf(v); });
    puan.fixedWidth = 70;
    NwCell tarih = textColumn(u"Arama Tarihi"_s, u"aramaTarihi"_s, [](const Json &v) {
        const std::optional<QDateTime> d = model::readDate(&v);
        return d ? d->toString(u"dd.MM.yyyy"_s) : QString();
    });
    tarih.fixedWidth = 140;
    return { durum, genislikli(u"İşyeri Adı"_s, u"isyeriAdi"_s, std::nullopt), genislikli(u"Adres"_s, u"tamAdres"_s, std::nullopt),
        puan, genislikli(u"Değerlendirme"_s, u"toplamDegerlendirme"_s, 110),
        genislikli(u"İşletme Durumu"_s, u"isletmeDurumu"_s, 130), genislikli(u"Tipler"_s, u"tipler"_s, 200),
        genislikli(u"Arama Metni"_s, u"aramaMetni"_s, 160), tarih };
}

} // namespace

PotansiyelMusteriListelePage::PotansiyelMusteriListelePage(QWidget *parent)
    : ListPage({ .path = Paths::potansiyelMusteriler,
                   .columns = potansiyelSutunlari(),
                   .addButton = false,
                   .search = SearchMode::sent,
                   .showLoading = true,
                   .showExcel = true,
                   .showPdf = true,
                   .saveLayout = false },
          parent)
{
    setObjectName(u"PotansiyelMusteriListelePage"_s);
}

// Sends the same id of 0 that PotansiyelMusteriBack::listele sends to this path.
void PotansiyelMusteriListelePage::extendBody(JsonObject &body) const
{
    body["id"] = 0;
}

QCoro::Task<void> PotansiyelMusteriListelePage::prepareRows()
{
    // Reading and rewriting each row in place gives it the full set of keys with the record's
    // defaults, so the columns can count on them.
    for (Json &r : mutableRows())
        r = TblPotansiyelMusteri::fromJson(r).toJson();
    co_return;
}

QCoro::Task<void> PotansiyelMusteriListelePage::rowTapped(Json row)
{
    auto acilis = formAc(TblPotansiyelMusteri::fromJson(row));
    co_await std::move(acilis);
}

QCoro::Task<void> PotansiyelMusteriListelePage::formAc(TblPotansiyelMusteri kayit)
{
    // The list may be destroyed while the form is open, so the pointer is tested before the page
    // is touched again.
    QPointer<PotansiyelMusteriListelePage> self(this);
    auto acilis = Ortak::navPush(new PotansiyelMusteriFormPage(std::move(kayit)));
    const QVariant sonuc = co_await std::move(acilis);
    // The type is tested as well, because toBool() would also accept a non-zero number or a text.
    // The search is cleared before reload() so that the new request goes out without it.
    if (self && sonuc.metaType() == QMetaType::fromType<bool>() && sonuc.toBool()) {
        self->setSearchText({});
        co_await self->reload();
    }
}
