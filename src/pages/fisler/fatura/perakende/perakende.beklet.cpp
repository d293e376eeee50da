// The retail screen's held sales: hold the basket under a label, recall one (parking a basket that is
// on the screen), delete one. Nothing leaves the screen's memory. A held sale takes its payment state
// along (printed receipts, register sends, the booked invoice and its pending collections) and brings
// it back when recalled; deleting one that has any asks first, naming it. After a hold the next sale
// starts with the customer the screen opens with.
#include "pages/fisler/fatura/perakende/perakende.satis.ekrani.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/nw.end.drawer.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

QCoro::Task<void> PerakendeSatisEkrani::bekletDialogGoster()
{
    // A sale being paid is not held nor swapped for another.
    if (m_kaydediliyor)
        co_return;
    QPointer<PerakendeSatisEkrani> self(this);
    m_odakAktif = false;
    auto t = BekletDialog::goster(m_bekletilenSatislar, sepet(),
        [self](const BekletilmisSatis &s) {
            if (self)
                self->geriAl(s);
        },
        [self](const QString &etiket) {
            if (self)
                self->beklet(etiket);
        },
        [self](const QString &id) -> QCoro::Task<void> {
            if (!self)
                co_return;
            auto sil = self->bekletileniSil(id);
            co_await std::move(sil);
        });
    co_await std::move(t);
    if (!self)
        co_return;
    m_odakAktif = true;
    ciz();
}

BekletilmisSatis PerakendeSatisEkrani::mevcutSatis(const QString &etiket)
{
    return BekletilmisSatis { QString::number(QDateTime::currentMSecsSinceEpoch()), etiket, sepet(), m_seciliCariId,
        m_seciliCariUnvan, m_seciliCariIndirimOrani, m_aktifFisTur, m_odeme.beklet() };
}

void PerakendeSatisEkrani::beklet(const QString &etiket)
{
    m_bekletilenSatislar.append(mevcutSatis(etiket));
    // The number a held sale's document went out with stays with it: the next sale takes another.
    if (const auto &odeme = m_bekletilenSatislar.back().odeme; odeme && !odeme->belgeNo.isEmpty() && odeme->belgeNo == m_fisNo) {
        m_fisNo.clear();
        kodVer();
    }
    m_sepetModeli->setSatirlar({});
    m_seciliCariId.reset();
    m_seciliCariUnvan.reset();
    m_seciliCariIndirimOrani.reset();
    m_fisBaslik.cariId.reset();
    ciz();
    // The next sale starts with the customer the screen opens with: without one the service refuses it.
    cariKontrol();
}

void PerakendeSatisEkrani::geriAl(const BekletilmisSatis &satis)
{
    const BekletilmisSatis geri = satis; // the dialog's row goes with the list entry
    // The sale on the screen is parked, also an empty one whose payment state stands.
    if (!sepet().isEmpty() || OdemeAkisi::duruyor(m_odeme.satis()))
        m_bekletilenSatislar.append(mevcutSatis(u"Önceki - "_s + QString::number(QDateTime::currentMSecsSinceEpoch() % 1000)));
    m_bekletilenSatislar.removeIf([&](const BekletilmisSatis &s) { return s.id == geri.id; });
    m_odeme.geriAl(geri.odeme);
    m_sepetModeli->setSatirlar(geri.satirlar);
    m_seciliCariId = geri.cariId;
    m_fisBaslik.cariId = geri.cariId;
    m_seciliCariUnvan = geri.cariUnvan;
    m_seciliCariIndirimOrani = geri.cariIndirimOrani;
    m_aktifFisTur = geri.fisTur;
    // A sale whose document went out keeps its number; another takes the next one.
    m_fisNo = m_odeme.satis().belgeNo;
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
    ciz();
    if (m_fisNo.isEmpty())
        kodVer();
}

QCoro::Task<void> PerakendeSatisEkrani::bekletileniSil(QString id)
{
    const auto it = std::find_if(m_bekletilenSatislar.cbegin(), m_bekletilenSatislar.cend(),
        [&](const BekletilmisSatis &s) { return s.id == id; });
    if (it == m_bekletilenSatislar.cend())
        co_return;
    // Its receipts or its booked invoice go only on the cashier's word.
    if (const std::shared_ptr<OdemeAkisi::Satis> odeme = it->odeme; odeme && OdemeAkisi::duruyor(*odeme)) {
        QPointer<PerakendeSatisEkrani> self(this);
        auto soru = NuvDialogs::showAlert(u"Uyarı"_s,
            OdemeAkisi::durumMetni(*odeme) + u" Bekletilen satış silinecektir. Onaylıyor musunuz?"_s, true);
        const bool evet = co_await std::move(soru);
        if (!self || !evet)
            co_return;
    }
    m_bekletilenSatislar.removeIf([&](const BekletilmisSatis &s) { return s.id == id; });
    OdemeAkisi::duranlarDegisti();
    ciz();
}
