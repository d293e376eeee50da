/*
 * Shows the users in a ListPage built wholly from the spec passed to its constructor: columns,
 * list path, pick mode and row editor. The same class serves as menu page and as picker; mod
 * decides which through pickModeOf(), and kullaniciSec() builds the picker form.
 */
#include "pages/tanimlar/kullanicilar/kullanicilar.h"

#include "library/components/page/field.spec.h"
#include "library/services/paths.tanimlar.h"
#include "pages/tanimlar/kullanicilar/kullanici.ekle.guncelle.h"

using namespace Qt::StringLiterals;

namespace {

// True for the number 1 alone, so any other number in "aktif" shows as "Pasif" and draws no admin
// icon.
bool birMi(const Json &value)
{
    return json::intOf(value) == 1;
}

} // namespace

// The editor callback makes a new KullaniciEkleGuncelle for the given id at each call.
Kullanicilar::Kullanicilar(int mod, QWidget *parent)
    : ListPage({ .path = Paths::kullaniciListele,
                   .tableKey = u"Kullanıcılar"_s,
                   .columns = { gridColumn(u"Ad Soyad"_s, u"adiSoyadi"_s), gridColumn(u"Telefon"_s, u"telefon"_s),
                       gridColumn(u"E-Posta"_s, u"mail"_s),
                       badgeColumn(
                           u"Durum"_s, u"aktif"_s, [](const Json &v) { return birMi(v) ? u"Aktif"_s : u"Pasif"_s; },
                           [](const Json &v) { return birMi(v) ? Theme::Role::success : Theme::Role::danger; }),
                       iconColumn(
                           u"Admin"_s, u"admin"_s, [](const Json &v) { return birMi(v) ? u"verified_user"_s : QString(); },
                           Theme::Role::indigo),
                       gridColumn(u"Manage Id"_s, u"manageId"_s) },
                   .pick = pickModeOf(mod),
                   .editor = [](qint64 id) -> QWidget * { return new KullaniciEkleGuncelle(id); },
                   .addButton = false },
          parent)
{
    setObjectName(u"Kullanicilar"_s);
}

QCoro::Task<std::optional<Json>> Kullanicilar::kullaniciSec()
{
    return pickOne(new Kullanicilar(2));
}
