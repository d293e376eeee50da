#include "pages/fisler/fatura/perakende/perakende.yazdir.h"

#include "library/classes/esc.pos.fis.h"
#include "library/classes/esc.pos.gonder.h"
#include "library/classes/nuv.dialogs.h"

using namespace Qt::StringLiterals;

QCoro::Task<bool> PerakendeYazdir::yazdir(YaziciAyar ayar, TblSiparis baslik, QString musteriAdi, QString depoAdi,
    QList<TblSiparisDetay> satirlar, bool iade, QString odemeTuru)
{
    Q_UNUSED(depoAdi);
    if (ayar.kagit != KagitBoyut::mm80)
        co_return false; // the A4 and A5 designs are not printed from this screen yet
    auto fis = EscPosFis::olustur(baslik, musteriAdi, satirlar, iade, ayar.karakterSeti, ayar.kasaAc, ayar.kodSayfaNo,
        odemeTuru);
    const QByteArray bytes = co_await std::move(fis);
    auto gonderim = EscPosGonder::gonder(ayar, bytes);
    const EscPosSonuc sonuc = co_await std::move(gonderim);
    if (!sonuc.basarili)
        NuvDialogs::showSnackBar(u"Yazıcı"_s, sonuc.mesaj);
    co_return sonuc.basarili;
}
