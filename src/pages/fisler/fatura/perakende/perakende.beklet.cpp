// The retail screen's held sales: hold the basket under a label, recall one (parking a basket that is
// on the screen), delete one. Nothing leaves the screen's memory.
#include "pages/fisler/fatura/perakende/perakende.satis.ekrani.h"

#include "library/components/nw.end.drawer.h"

#include <QDateTime>
#include <QPointer>

using namespace Qt::StringLiterals;

QCoro::Task<void> PerakendeSatisEkrani::bekletDialogGoster()
{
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
        [self](const QString &id) {
            if (self)
                self->bekletileniSil(id);
        });
    co_await std::move(t);
    if (!self)
        co_return;
    m_odakAktif = true;
    ciz();
}

BekletilmisSatis PerakendeSatisEkrani::mevcutSatis(const QString &etiket) const
{
    return BekletilmisSatis { QString::number(QDateTime::currentMSecsSinceEpoch()), etiket, sepet(), m_seciliCariId,
        m_seciliCariUnvan, m_seciliCariIndirimOrani };
}

void PerakendeSatisEkrani::beklet(const QString &etiket)
{
    m_bekletilenSatislar.append(mevcutSatis(etiket));
    m_odeme.yeniSatis();
    m_sepetModeli->setSatirlar({});
    m_seciliCariId.reset();
    m_seciliCariUnvan.reset();
    m_seciliCariIndirimOrani.reset();
    m_fisBaslik.cariId.reset();
    ciz();
}

void PerakendeSatisEkrani::geriAl(const BekletilmisSatis &satis)
{
    const BekletilmisSatis geri = satis; // the dialog's row goes with the list entry
    if (!sepet().isEmpty())
        m_bekletilenSatislar.append(mevcutSatis(u"Önceki - "_s + QString::number(QDateTime::currentMSecsSinceEpoch() % 1000)));
    m_bekletilenSatislar.removeIf([&](const BekletilmisSatis &s) { return s.id == geri.id; });
    m_odeme.yeniSatis();
    m_sepetModeli->setSatirlar(geri.satirlar);
    m_seciliCariId = geri.cariId;
    m_fisBaslik.cariId = geri.cariId;
    m_seciliCariUnvan = geri.cariUnvan;
    m_seciliCariIndirimOrani = geri.cariIndirimOrani;
    m_fisNo.clear();
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
    ciz();
    kodVer();
}

void PerakendeSatisEkrani::bekletileniSil(const QString &id)
{
    m_bekletilenSatislar.removeIf([&](const BekletilmisSatis &s) { return s.id == id; });
    ciz();
}
