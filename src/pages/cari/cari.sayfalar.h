#pragma once

#include "library/components/pim.input.h"

#include <QString>

#include <functional>

class QPushButton;
class QWidget;
class NwTextController;

// The screens the account pages open, in one place: each is made here with the account preset.
// Screens of later areas stand as the under-construction page until their area wires its entry.
namespace CariSayfalar {

// The title bar of a pushed account page: a back button that closes the page, the title, and room
// at its end for the page's own actions (add them to the bar's layout).
QWidget *baslikCubugu(const QString &title, QWidget *page);

// The arguments of a mobile view's search field: the hint and a search icon in a rounded outline;
// the field edits the page's search text and runs listele on Enter.
PimInput::Args mobilArama(const QString &hint, NwTextController *arama, std::function<void()> listele);

// The coloured title row of a filter drawer: the filter icon, the title and the check button
// "Uygula" (object name "drawerUygula") that runs uygula.
QWidget *filtreBasligi(const QString &title, std::function<void()> uygula, QWidget *parent);

// A filter drawer: the title row above body, which scrolls in a white column (a QScrollArea named
// "drawerScroll").
QWidget *filtreCekmecesi(const QString &objectName, const QString &title, std::function<void()> uygula, QWidget *body);

// The drawer's filled "Uygula" button that runs uygula.
QPushButton *uygulaDugmesi(std::function<void()> uygula, QWidget *parent);

// The account card form; id -1 (or 0) for a new account.
QWidget *cariEkleGuncelle(qint64 id, const QString &cariUnvani = {});
// The account voucher form: fisTur 1 debit note, 2 credit note, 3 transfer; cariId 0 for none.
QWidget *cariHareketiEkle(qint64 id, int fisTur, qint64 cariId);

// Trade documents.
QWidget *siparisEkle(qint64 id, int turu, qint64 cariId);
QWidget *faturaEkle(qint64 id, int turu, qint64 cariId, int islemTur);
QWidget *siparisListele(int fisTur, int mod, qint64 cariId, const QString &cariUnvani);
QWidget *irsaliyeListele(int fisTur, int mod, qint64 cariId, int islemTur, const QString &cariUnvani);
QWidget *faturaListele(int fisTur, int mod, qint64 cariId, int islemTur, const QString &cariUnvani, bool sadeceresmi);
QWidget *faturaIrsaliyeDetay(qint64 id, int belgeTuru);

// Cash and bank.
QWidget *kasaHareketEkle(qint64 id, int fisTur, qint64 cariId, bool sadeceGoruntule);
QWidget *bankaHareketiEkle(qint64 id, int fisTur, qint64 cariId, bool sadeceGoruntule);
QWidget *kasaHareketleri(qint64 kasaId, qint64 cariId, const QString &cariUnvani);
QWidget *bankaHareketleri(qint64 bankaId, qint64 cariId, const QString &cariUnvani);

// Stock movements of an account.
QWidget *stokHareketleri(qint64 cariId, qint64 fisId, qint64 stokId, bool appBarGoster);

} // namespace CariSayfalar
