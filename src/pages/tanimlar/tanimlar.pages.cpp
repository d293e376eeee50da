/*
 * Builds a table of page entries, each with a key, a label and a factory lambda, and hands them
 * one by one to PageRegistry. It then fills five opener slots with lambdas that forward to static
 * pick functions of the screens, so a caller can go through a slot without including the screen's
 * header. No page is constructed here: a widget comes into being only when its factory lambda
 * runs.
 */
#include "pages/tanimlar/tanimlar.pages.h"

#include "library/services/openers.h"
#include "library/services/openers.kullanici.h"
#include "library/services/page.registry.h"
#include "library/widgets/nav.items.h"
#include "pages/tanimlar/ayarlar/ayarlar.h"
#include "pages/tanimlar/ayarlar/sistem.ayarlari.h"
#include "pages/tanimlar/bankalar/bankalar.h"
#include "pages/tanimlar/birimler/birimler.h"
#include "pages/tanimlar/depolar/depolar.h"
#include "pages/tanimlar/fis.no/fis.no.tanimlar.h"
#include "pages/tanimlar/kasalar/kasalar.h"
#include "pages/tanimlar/kodlar/kodlar.h"
#include "pages/tanimlar/kullanicilar/kullanicilar.h"
#include "pages/tanimlar/loglar/log.listele.h"
#include "pages/tanimlar/mukellef.kontrol/toplu.mukellef.kontrol.sayfasi.h"
#include "pages/tanimlar/tasarimlar/tasarimlar.h"
#include "pages/tanimlar/tasiyicilar/tasiyicilar.h"
#include "pages/tanimlar/toplu.aktarim/aktar.sayfalari.h"

using namespace Qt::StringLiterals;

void registerTanimlarPages()
{
    // Gives the fourth value of a row a readable name; rows that leave it out take PageEntry's own
    // default for that field.
    const bool own = true;
    // The key is written twice in most rows, once as the entry's key and once for navLabel, so the
    // two must be changed together. Rows with {} carry a default label, and
    // "cari_hesap_fis_aktarim" has its text written out instead of looked up.
    const QList<PageEntry> rows = {
        { u"birimler"_s, navLabel(u"birimler"_s), [] { return new Birimler; } }, // Birimler()
        { u"kasalar"_s, navLabel(u"kasalar"_s), [] { return new Kasalar(1); } }, // Kasalar(mod 1)
        { u"tasarimlar"_s, navLabel(u"tasarimlar"_s), [] { return new Tasarimlar; } }, // Tasarimlar()
        { u"bankalar"_s, navLabel(u"bankalar"_s), [] { return new Bankalar(1); } }, // Bankalar(mod 1)
        { u"depolar"_s, navLabel(u"depolar"_s), [] { return new Depolar(1); } }, // Depolar(mod 1)
        { u"ayarlar"_s, navLabel(u"ayarlar"_s), [] { return new Ayarlar; } }, // Ayarlar()
        { u"sistem_ayarlari"_s, {}, [] { return new SistemAyarlari; } }, // SistemAyarlari()
        { u"tasiyicilar"_s, navLabel(u"tasiyicilar"_s), [] { return new Tasiyicilar; } }, // Tasiyicilar()
        { u"log_kayitlari"_s, {}, [] { return new LogListele(false); }, own }, // LogListele(restaurant log false)
        { u"cafe_log_kayitlari"_s, navLabel(u"cafe_log_kayitlari"_s), [] { return new LogListele(true); }, own }, // LogListele(restaurant log true)
        { u"kodlar"_s, navLabel(u"kodlar"_s), [] { return new Kodlar(1); } }, // Kodlar(mod 1; code and record kind not given)
        { u"fis_nolari"_s, navLabel(u"fis_nolari"_s), [] { return new FisNoTanimlar; }, own }, // FisNoTanimlar()
        { u"kullanicilar"_s, navLabel(u"kullanicilar"_s), [] { return new Kullanicilar(1); }, own }, // Kullanicilar(mod 1)
        { u"fiyat_kart_aktarim"_s, navLabel(u"fiyat_kart_aktarim"_s), [] { return new FiyatAktarPage; }, own }, // FiyatAktarPage()
        { u"stok_kart_aktarim"_s, navLabel(u"stok_kart_aktarim"_s), [] { return new StokAktarPage; }, own }, // StokAktarPage()
        { u"cari_kart_aktarim"_s, navLabel(u"cari_kart_aktarim"_s), [] { return new CariAktarPage; }, own }, // CariAktarPage()
        { u"cari_hesap_fis_aktarim"_s, u"Cari Hesap Fiş Aktarımı"_s, [] { return new CariHesapHareketiAktarPage; }, own }, // CariHesapHareketiAktarPage()
        { u"toplu_mukellef_kontrol"_s, {}, [] { return new TopluMukellefKontrolSayfasi; } }, // TopluMukellefKontrolSayfasi()
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);

    // Both numbers are passed through in the same order; the other four slots take no arguments.
    Openers::slots().kodSec = [](int tip, int kayitTuru) { return Kodlar::kodSec(tip, kayitTuru); };
    Openers::slots().depoSec = [] { return Depolar::depoSec(); };
    // This slot is assigned through an accessor of its own, not as a member of slots().
    Openers::kullaniciSecSlot() = [] { return Kullanicilar::kullaniciSec(); };
    Openers::slots().kasaSec = [] { return Kasalar::kasaSec(); };
    Openers::slots().bankaSec = [] { return Bankalar::bankaSec(); };
}
