/*
 * Turns a loaded dispatch note into an invoice on the inherited line-entry screen. The constructor
 * queues the load, kaydetAc opens the drawer and asks for an invoice number, and kaydet fills the
 * shared header, posts it with the note's id and closes the page on success. While m_yuklendi is
 * false, kaydet does nothing.
 */
#include "pages/belge/irsaliye.faturala.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/busy.scope.h"
#include "library/services/api.h"
#include "library/services/paths.belge.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

IrsaliyeFaturala::IrsaliyeFaturala(qint64 id, int turu, QString fisNo, QWidget *parent)
    : SiparisSatirlari(Belge::getAppBarTitleByIslemTur(Belge::fatura, turu) + u" | ("_s + fisNo + u")"_s, turu, {}, parent)
    , m_id(id)
{
    setObjectName(u"IrsaliyeFaturala"_s);
    // A note that did not load is never invoiced.
    m_yuklendi = false;
    QPointer<IrsaliyeFaturala> self(this);
    // The zero timer starts the load from the event loop, once the constructor has finished. An id
    // of 0 or less starts none.
    QTimer::singleShot(0, this, [self] {
        if (self && self->m_id > 0)
            self->belgeyiYukle(Belge::irsaliye, self->m_id, true);
    });
}

QString IrsaliyeFaturala::cekmeceBasligi() const
{
    return cariUnvani().isEmpty() ? Belge::getAppBarTitleByIslemTur(Belge::irsaliye, m_turu) : cariUnvani();
}

QCoro::Task<void> IrsaliyeFaturala::detayEkle(TblStokKart kart, double)
{
    QPointer<IrsaliyeFaturala> self(this);
    auto t = satirYap(std::move(kart), 1, fiyatTipi(), cariId(), 0, m_baslik.id.value_or(0));
    std::optional<TblSiparisDetay> l = co_await std::move(t);
    if (!self || !l)
        co_return;
    l->satirNo = satirModeli()->rowCount() + 1;
    satirModeli()->sonaEkle(*l);
}

QCoro::Task<void> IrsaliyeFaturala::kaydetAc()
{
    // The invoice takes a fresh number of the invoice series.
    cekmece()->open();
    // kodVer passes a non-empty m_fisNo on as onEk, so the old number is cleared first.
    m_fisNo.clear();
    cekmeceyiYenile();
    auto t = kodVer(1, m_turu);
    co_await std::move(t);
}

QCoro::Task<void> IrsaliyeFaturala::kaydet()
{
    BusyScope busy(this, "kaydet");
    if (!busy.started() || !m_yuklendi)
        co_return;
    basligiDoldur(m_id >= 1 ? m_id : 0, m_turu, cariId());
    m_baslik.irsaliyeId = m_id;
    auto t = gonder(Paths::faturaOlusturIrsaliyeden, Belge::iadeMi(Belge::irsaliye, m_turu));
    const std::optional<Json> cevap = co_await std::move(t);
    if (!busy || !cevap)
        co_return;
    // A missing or null resultObject counts as a refusal; the drawer then stays open with the
    // entries in it.
    const Json *ro = json::member(*cevap, "resultObject");
    if (!ro || ro->is_null()) {
        const QString m = Api::text(*cevap, "resultMessage");
        co_await NuvDialogs::showAlert(u"Hata"_s, m.isEmpty() ? u"Kayıt yapılamadı"_s : m);
        co_return;
    }
    NuvDialogs::showSnackBar(u"Başarılı"_s, u"Kayıt başarıyla tamamlandı"_s, NuvDialogs::green);
    // The drawer is closed and waited for before the page itself is closed.
    auto kapat = cekmeceyiKapat();
    co_await std::move(kapat);
    if (busy)
        closePage(true);
}
