/*
 * Builds the column list of the price grids and the callbacks with which a drawer picks an account
 * or a warehouse. Both callbacks wait on a selection screen from Openers and reduce the chosen row
 * to an id and a text to show. The clickable frame at the end runs the callback it was given and
 * keeps no other state.
 */
#include "pages/stok/stok.ortak.h"

#include "library/classes/ortak.h"
#include "library/components/page/field.spec.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "pages/stok/fiyatlar/fiyatlar.h"

#include <QMouseEvent>

using namespace Qt::StringLiterals;

QList<NwCell> fiyatSutunlari(std::optional<NwCell> yeniFiyat)
{
    // A value that holds no number goes to the formatter as 0.
    NwCell fiyat
        = textColumn(u"Fiyat"_s, u"fiyat"_s, [](const Json &v) { return Ortak::formatMoney(json::numberOf(v).value_or(0.0)); });
    NwCell doviz = textColumn(u"Döviz"_s, u"doviz"_s, &Fiyatlar::dovizMetni);
    QList<NwCell> list { gridColumn(u"Id"_s, u"id"_s), textColumn(u"Fiyat Tipi"_s, u"fiyatTipi"_s, &Fiyatlar::fiyatTipiMetni),
        gridColumn(u"Kod"_s, u"kod"_s), autoColumn(u"Stok Kodu"_s, u"stokKod"_s), autoColumn(u"Stok Adı"_s, u"stokAciklama"_s),
        autoColumn(u"Birim"_s, u"stokBirimAciklama"_s), fiyat };
    // Seven columns come before it, so the extra one lands at index 7 and moves Döviz to 8; code
    // that addresses columns by position must allow for both layouts.
    if (yeniFiyat)
        list << *yeniFiyat;
    list << doviz << textColumn(u"KDV"_s, u"kdvDahil"_s, &Fiyatlar::kdvMetni) << autoColumn(u"Cari Kod"_s, u"cariKodu"_s)
         << autoColumn(u"Cari Adı"_s, u"cariUnvani"_s) << gridColumn(u"Cari Özel Kod"_s, u"cariOzelKod"_s)
         << gridColumn(u"Cari Yetki Kodu"_s, u"cariYetkiKodu"_s) << gridColumn(u"Cari Grup Kodu"_s, u"cariGrupKodu"_s)
         << gridColumn(u"Başlangıç Tarihi"_s, u"baslamaTarihi"_s, FieldKind::dateTime)
         << gridColumn(u"Bitiş Tarihi"_s, u"bitisTarihi"_s, FieldKind::dateTime) << gridColumn(u"Erp Kodu"_s, u"erpKodu"_s)
         << gridColumn(u"Fiyat Grubu"_s, u"fiyatGrubu"_s) << gridColumn(u"En Düşük Fiyat"_s, u"enDusukFiyat"_s, FieldKind::money);
    return list;
}

Filter::Pick cariSecimi()
{
    // The lambda captures nothing, so the coroutine needs nothing from the closure when it
    // resumes. No chosen row gives nullopt, while a row without an id gives 0.
    return []() -> QCoro::Task<std::optional<std::pair<Json, QString>>> {
        const std::optional<Json> cari = co_await Openers::cariSec();
        if (!cari)
            co_return std::nullopt;
        co_return std::pair<Json, QString> { Api::integer(*cari, "id").value_or(0),
            Api::text(*cari, "cariUnvani", u"Seçili Cari"_s) };
    };
}

Filter::Pick depoSecimi()
{
    return []() -> QCoro::Task<std::optional<std::pair<Json, QString>>> {
        const std::optional<Json> depo = co_await Openers::depoSec();
        if (!depo)
            co_return std::nullopt;
        co_return std::pair<Json, QString> { Api::integer(*depo, "id").value_or(0),
            Api::text(*depo, "depoAdi", u"Seçili Depo"_s) };
    };
}

TiklanirKart::TiklanirKart(std::function<void()> onTap)
    : m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
}

void TiklanirKart::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must fall inside the card, so a press dragged off it is dropped. Calling an
    // empty std::function would throw, hence the last test.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}
