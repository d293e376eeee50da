#include "pages/tanimlar/hareketli.tanim.liste.h"

#include "library/classes/ortak.h"
#include "library/components/nuv.actions.h"
#include "library/components/yapim.asamasinda.page.h"

#include <QPointer>

using namespace Qt::StringLiterals;

HareketliTanimListe::HareketliTanimListe(TanimListeAyar ayar, QWidget *parent)
    : TanimListe(std::move(ayar), parent)
{
}

void HareketliTanimListe::satirTiklandi(const Json &row)
{
    satirIslemi(row);
}

QCoro::Task<void> HareketliTanimListe::satirIslemi(Json row)
{
    QPointer<HareketliTanimListe> self(this);
    QList<NuvTableActions> actions;
    NuvTableActions duzenle;
    duzenle.label = u"Düzenle"_s;
    duzenle.id = 1;
    duzenle.icon = IconGlyph(u"edit"_s);
    NuvTableActions hareketlerEylemi;
    hareketlerEylemi.label = u"Hareketler"_s;
    hareketlerEylemi.id = 2;
    hareketlerEylemi.icon = IconGlyph(u"swap_horiz"_s);
    actions << duzenle << hareketlerEylemi;
    const int secim = co_await NuvActions::actionClick(actions);
    if (!self)
        co_return;
    const qint64 id = satirId(row);
    if (secim == 1)
        co_await editorAc(editor(id));
    else if (secim == 2)
        co_await Ortak::navPush(hareketler(id));
}

QWidget *HareketliTanimListe::hareketSayfasiYap(const HareketSayfasi &make, qint64 id, qint64 cariId, const QString &cariUnvan)
{
    if (make)
        return make(id, cariId, cariUnvan);
    return new YapimAsamasindaPage;
}
