#include "pages/tanimlar/kullanicilar/kullanicilar.h"

#include "library/components/icons.h"
#include "pages/tanimlar/kullanicilar/kullanici.ekle.guncelle.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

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
    auto *pill = new QLabel(aktif ? u"Aktif"_s : u"Pasif"_s);
    pill->setObjectName(u"durumHapi"_s);
    pill->setFont(appFont(11, QFont::DemiBold));
    pill->setStyleSheet(aktif ? u"color:#1B5E20;background:#E8F5E9;border-radius:8px;padding:2px 8px;"_s
                              : u"color:#B71C1C;background:#FFEBEE;border-radius:8px;padding:2px 8px;"_s);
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
        icon->setObjectName(u"adminIkonu"_s);
        icon->setPixmap(materialIcon(u"verified_user"_s, QColor(0x3F, 0x51, 0xB5), 16).pixmap(16, 16));
        row->addWidget(icon);
    }
    row->addStretch();
    return cell;
}

TanimListeAyar ayar(int mod)
{
    NwCell durum = TanimListe::sutun(u"Durum"_s, u"aktif"_s);
    durum.cellBuilder = durumHapi;
    NwCell admin = TanimListe::sutun(u"Admin"_s, u"admin"_s);
    admin.cellBuilder = adminIsareti;
    TanimListeAyar a;
    a.listePath = u"/Tanimlar/KullaniciListele"_s;
    a.tableKey = u"Kullanıcılar"_s;
    a.columns = { TanimListe::sutun(u"Ad Soyad"_s, u"adiSoyadi"_s), TanimListe::sutun(u"Telefon"_s, u"telefon"_s),
        TanimListe::sutun(u"E-Posta"_s, u"mail"_s), durum, admin, TanimListe::sutun(u"Manage Id"_s, u"manageId"_s) };
    a.mod = mod;
    return a;
}

} // namespace

Kullanicilar::Kullanicilar(int mod, QWidget *parent)
    : TanimListe(ayar(mod), parent)
{
    setObjectName(u"Kullanicilar"_s);
}

void Kullanicilar::satirTiklandi(const Json &row)
{
    editorAc(new KullaniciEkleGuncelle(satirId(row)));
}

QCoro::Task<std::optional<Json>> Kullanicilar::kullaniciSec()
{
    return secimIcinAc(new Kullanicilar(2));
}
