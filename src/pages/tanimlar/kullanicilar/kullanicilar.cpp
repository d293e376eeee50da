#include "pages/tanimlar/kullanicilar/kullanicilar.h"

#include "library/components/icons.h"
#include "pages/tanimlar/kullanicilar/kullanici.ekle.guncelle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

bool birMi(const Json &satir, std::string_view key)
{
    const Json *v = json::member(satir, key);
    return v && json::intOf(*v) == 1;
}

QWidget *durumHapi(const Json &satir)
{
    const bool aktif = birMi(satir, "aktif");
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    auto *pill = new QLabel(aktif ? u"Aktif"_qs : u"Pasif"_qs);
    pill->setObjectName(u"durumHapi"_qs);
    pill->setFont(appFont(11, QFont::DemiBold));
    pill->setStyleSheet(aktif ? u"color:#1B5E20;background:#E8F5E9;border-radius:8px;padding:2px 8px;"_qs
                              : u"color:#B71C1C;background:#FFEBEE;border-radius:8px;padding:2px 8px;"_qs);
    row->addWidget(pill);
    row->addStretch();
    return cell;
}

QWidget *adminIsareti(const Json &satir)
{
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    if (birMi(satir, "admin")) {
        auto *icon = new QLabel;
        icon->setObjectName(u"adminIkonu"_qs);
        icon->setPixmap(materialIcon(u"verified_user"_qs, QColor(0x3F, 0x51, 0xB5), 16).pixmap(16, 16));
        row->addWidget(icon);
    }
    row->addStretch();
    return cell;
}

TanimListeAyar ayar(int mod)
{
    NwCell durum = TanimListe::sutun(u"Durum"_qs, u"aktif"_qs);
    durum.cellBuilder = durumHapi;
    NwCell admin = TanimListe::sutun(u"Admin"_qs, u"admin"_qs);
    admin.cellBuilder = adminIsareti;
    TanimListeAyar a;
    a.listePath = u"/Tanimlar/KullaniciListele"_qs;
    a.tableKey = u"Kullanıcılar"_qs;
    a.columns = { TanimListe::sutun(u"Ad Soyad"_qs, u"adiSoyadi"_qs), TanimListe::sutun(u"Telefon"_qs, u"telefon"_qs),
        TanimListe::sutun(u"E-Posta"_qs, u"mail"_qs), durum, admin, TanimListe::sutun(u"Manage Id"_qs, u"manageId"_qs) };
    a.mod = mod;
    return a;
}

} // namespace

Kullanicilar::Kullanicilar(int mod, QWidget *parent)
    : TanimListe(ayar(mod), parent)
{
    setObjectName(u"Kullanicilar"_qs);
}

void Kullanicilar::satirTiklandi(const Json &row)
{
    editorAc(new KullaniciEkleGuncelle(satirId(row)));
}

QCoro::Task<std::optional<Json>> Kullanicilar::kullaniciSec()
{
    return secimIcinAc(new Kullanicilar(2));
}
