/*
 * Makes the cash, bank and cheque screens reachable in two ways: as PageRegistry entries under a
 * key, and as Openers slots that take an account or voucher id. Both hold factories, so a page is
 * built only when its factory is called, and the new widget is handed over as a plain pointer.
 */
#include "pages/kasa/kasa.pages.h"

#include "library/services/openers.h"
#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "pages/kasa/cek.senet.hareketleri.h"
#include "pages/kasa/kasa.hareket.ekle.h"
#include "pages/kasa/kasa.hareketleri.h"

using namespace Qt::StringLiterals;

void registerKasaPages()
{
    // Both voucher lists open unrestricted here, with -1 for the box or bank and -1 for the
    // account.
    const QList<PageEntry> rows = {
        { u"kasafisleri"_s, navLabel(u"kasafisleri"_s), [] { return new KasaHareketleri(Defter::kasa, -1, -1, QString()); } },
        { u"bankafisleri"_s, navLabel(u"bankafisleri"_s), [] { return new KasaHareketleri(Defter::banka, -1, -1, QString()); } },
        { u"cek_ve_senetler"_s, navLabel(u"cek_ve_senetler"_s), [] { return new CekSenetHareketleri(1); } },
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);

    // Taken by reference so that the assignments reach the shared slots. Each slot fixes the
    // ledger itself, so callers pass no Defter.
    Openers::Slots &slots = Openers::slots();
    slots.kasaHareketleri = [](qint64 kasaId, qint64 cariId, QString unvan) -> QWidget * {
        return new KasaHareketleri(Defter::kasa, kasaId, cariId, unvan);
    };
    slots.bankaHareketleri = [](qint64 bankaId, qint64 cariId, QString unvan) -> QWidget * {
        return new KasaHareketleri(Defter::banka, bankaId, cariId, unvan);
    };
    slots.kasaHareketEkle = [](qint64 id, int fisTur, qint64 cariId, bool viewOnly) -> QWidget * {
        return new KasaHareketEkle(Defter::kasa, id, fisTur, cariId, viewOnly);
    };
    slots.bankaHareketiEkle = [](qint64 id, int fisTur, qint64 cariId, bool viewOnly) -> QWidget * {
        return new KasaHareketEkle(Defter::banka, id, fisTur, cariId, viewOnly);
    };
}
