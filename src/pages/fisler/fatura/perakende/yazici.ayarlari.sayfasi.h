#pragma once

// The workstation's point-of-sale devices: the receipt printer (on or off, automatic printing, the
// drawer, paper, network printer, installed printer, character set and code page, test print) and the
// fiscal register and scale behind the local device bridge (on or off, address, link check). It edits
// one YaziciAyar; "Kaydet" stores it and closes answering it, "İptal" answers nothing.
//
//   const QVariant r = co_await NuvDialogs::showPageInModal(new YaziciAyarlariSayfasi);
//   if (r.canConvert<YaziciAyar>()) ayarlarDegisti(r.value<YaziciAyar>());

#include "library/classes/yazici.ayar.h"
#include "library/components/page/page.scaffold.h"
#include "platform/printing.h"

#include <QList>

#include <qcoro/qcorotask.h>

class NuvSwitch;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

class YaziciAyarlariSayfasi : public PageScaffold {
    Q_OBJECT
public:
    explicit YaziciAyarlariSayfasi(QWidget *parent = nullptr);

    const YaziciAyar &taslak() const { return m_taslak; }
    bool yazicilarYukleniyor() const { return m_yazicilarYukleniyor; }
    const QList<platform::InstalledPrinter> &yazicilar() const { return m_yazicilar; }
    bool ykBaglandi() const { return m_ykBaglandi; }
    bool ykKontrolEdiliyor() const { return m_ykKontrolEdiliyor; }
    QTabWidget *sekmeler() const { return m_sekmeler; }

    QCoro::Task<void> yazicilariGetir();
    QCoro::Task<void> ykKontrol();
    QCoro::Task<void> testGonder();
    QCoro::Task<void> kaydet();
    void alanlariTaslagaYaz();

    // The paper and character set choices (the tiles call them).
    void kagitSec(KagitBoyut kagit);
    void karakterSetiSec(KarakterSeti set);
    void yaziciSec(const QString &url, const QString &ad);

private:
    QWidget *fisYaziciSekmesi();
    QWidget *yazarkasaSekmesi();
    QWidget *bolum(const QString &baslik, QVBoxLayout **icerik, const QString &name);
    // A switch row: the switch shows `deger` of the draft on every redraw, a tap writes the other value.
    QWidget *switchSatir(const QString &name, const QString &baslik, bool YaziciAyar::*deger,
        std::function<void(bool)> onChanged, QLabel **altBaslik);
    QLabel *bilgiSeridi(const QString &name);
    void yazicilariCiz();
    void yenile();

    YaziciAyar m_taslak;
    QList<platform::InstalledPrinter> m_yazicilar;
    bool m_yazicilarYukleniyor = true;
    bool m_ykBaglandi = false;
    bool m_ykKontrolEdiliyor = false;
    bool m_kaydediliyor = false;
    int m_ykNesli = 0;

    QTabWidget *m_sekmeler = nullptr;
    QLineEdit *m_ykIp = nullptr;
    QLineEdit *m_ykPort = nullptr;
    QLineEdit *m_fisIp = nullptr;
    QLineEdit *m_fisPort = nullptr;
    QLineEdit *m_kodSayfa = nullptr;
    QLabel *m_yaziciAktifAlt = nullptr;
    QLabel *m_otomatikAlt = nullptr;
    QLabel *m_ykAktifAlt = nullptr;
    QLabel *m_teraziAlt = nullptr;
    QList<QPair<NuvSwitch *, bool YaziciAyar::*>> m_anahtarlar;
    QList<QPushButton *> m_kagitlar;
    QList<QPushButton *> m_setler;
    QLabel *m_escPosNotu = nullptr;
    QLabel *m_agBilgi = nullptr;
    QWidget *m_yaziciBolumu = nullptr;
    QVBoxLayout *m_yaziciListesi = nullptr;
    QWidget *m_karakterBolumu = nullptr;
    QWidget *m_kodSayfaKutusu = nullptr;
    QWidget *m_durumKutusu = nullptr;
    QLabel *m_durumIkon = nullptr;
    QLabel *m_durumMetni = nullptr;
    QPushButton *m_testEt = nullptr;
    QPushButton *m_kaydet = nullptr;
};

Q_DECLARE_METATYPE(YaziciAyar)
