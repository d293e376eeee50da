/*
 * Builds and runs the settings page for the receipt printer, fiscal register and scale around one
 * draft, m_taslak, loaded when the page opens. Switches and tiles write to the draft at once and
 * then redraw the page from it, so the widgets follow the draft. Most text fields are copied into
 * it only by alanlariTaslagaYaz(), which has to run before the draft is tested or stored. The
 * printer list, link check, test print and save are coroutines on the same object, and each checks
 * after its wait that the page still exists. Nothing is kept unless kaydet() runs.
 */
#include "pages/fisler/fatura/perakende/yazici.ayarlari.sayfasi.h"
#include "library/components/tema.etiketi.h"

#include "library/classes/bridge.istemci.h"
#include "library/classes/esc.pos.gonder.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/nuv.form.field.h"
#include "library/components/typed.number.validator.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The field has no parent here; the layout it is added to gives it one. `sayi` only asks an
// on-screen keyboard for digits and rejects nothing typed, so a field that must refuse letters
// needs its own guard, as the code page field has.
QLineEdit *ayarAlani(const QString &name, const QString &text, const QString &hint, bool sayi)
{
    auto *e = new QLineEdit(text);
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setInputMethodHints(sayi ? Qt::ImhDigitsOnly : Qt::ImhNone);
    Theme::setRoundedField(e);
    return e;
}

// A field's text read as an integer, else the fallback.
qint64 tamSayiYaDa(const QString &text, qint64 fallback)
{
    // toLongLong clears `ok` for empty text, for letters and for a number too large for 64 bits,
    // so all of these give the fallback: " 16 " gives 16, "" gives the fallback.
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : fallback;
}

// Text of spaces alone counts as empty. Otherwise the trimmed text is returned, so " 9100 "
// becomes "9100".
QString bosIse(const QString &text, const QString &fallback)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? fallback : t;
}

} // namespace

YaziciAyarlariSayfasi::YaziciAyarlariSayfasi(QWidget *parent)
    : PageScaffold(
          ScaffoldSpec { .bar = { .style = ScaffoldBar::Style::accent, .title = u"Yazdırma Ayarları"_s }, .scroll = false,
              .maxWidth = 720, .margins = { 0, 0, 0, 0 } },
          parent)
{
    setObjectName(u"YaziciAyarlariSayfasi"_s);
    addBarAction(u"yazicilariYenile"_s, u"refresh"_s, u"Yazıcıları Yenile"_s, Theme::Role::onAccent, [this] {
        // The flag is set and drawn before the query starts, so the busy bar replaces the old rows
        // until yazicilariGetir() clears the flag.
        m_yazicilarYukleniyor = true;
        yazicilariCiz();
        yazicilariGetir();
    });
    auto *alt
        = temaEtiketi(u"Fiş yazıcı ve yazarkasa yapılandırması"_s, Theme::Type::caption, Theme::Role::onAccent, u"altBaslik"_s);
    addBarRow(alt);

    // Opening: the stored settings, the fields, the printer list and, with the register on, a check.
    m_taslak = YaziciAyar::yukle();
    // The tabs are built after the draft is loaded, because the switches and fields take their
    // first values from it as they are made.
    m_sekmeler = new QTabWidget;
    m_sekmeler->setObjectName(u"sekmeler"_s);
    Theme::setUnderlineTabs(m_sekmeler->tabBar());
    m_sekmeler->addTab(fisYaziciSekmesi(), u"Fiş Yazıcı"_s);
    m_sekmeler->addTab(yazarkasaSekmesi(), u"Yazarkasa"_s);
    column()->addWidget(m_sekmeler, 1);

    auto *bar = new QWidget;
    bar->setObjectName(u"altCubuk"_s);
    auto *bh = new QHBoxLayout(bar);
    bh->setContentsMargins(16, 8, 16, 12);
    auto *iptal = new QPushButton(u"İptal"_s);
    iptal->setObjectName(u"iptal"_s);
    Theme::setButtonStyle(iptal, Theme::Button::outlined);
    // Closes without a value; changes made to the draft are dropped with the page.
    connect(iptal, &QPushButton::clicked, this, [this] { closePage(); });
    m_kaydet = new QPushButton(Theme::icon(u"save"_s, Theme::Role::onAccent, 18), u"Kaydet"_s);
    m_kaydet->setObjectName(u"kaydet"_s);
    Theme::setButtonStyle(m_kaydet, Theme::Button::filled);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    bh->addWidget(iptal, 1);
    bh->addWidget(m_kaydet, 2);
    column()->addWidget(bar);

    // yenile() uses widgets of both tabs and the save button without null tests, so it can run
    // only once all of them exist. The loading flag starts as true, so this first draw shows the
    // busy bar.
    yenile();
    yazicilariGetir();
    if (m_taslak.ykAktif)
        ykKontrol();
}

// Makes a titled card and hands its inner layout back through `icerik`, which must not be null.
// The caller fills that layout and places the returned card, which has no parent until then.
QWidget *YaziciAyarlariSayfasi::bolum(const QString &baslik, QVBoxLayout **icerik, const QString &name)
{
    auto *kart = new QWidget;
    kart->setObjectName(name);
    Theme::setCard(kart);
    auto *v = new QVBoxLayout(kart);
    v->setContentsMargins(14, 10, 14, 12);
    v->setSpacing(8);
    v->addWidget(temaEtiketi(Ortak::buyukHarf(baslik), Theme::Type::section, Theme::Role::accent));
    *icerik = v;
    return kart;
}

// The pointer to member lets one function serve every on/off setting of YaziciAyar. `altBaslik`
// must not be null: the caption label is made here empty and returned through it, for yenile() or
// the caller to fill.
QWidget *YaziciAyarlariSayfasi::switchSatir(const QString &name, const QString &baslik, bool YaziciAyar::*deger,
    std::function<void(bool)> onChanged, QLabel **altBaslik)
{
    auto *satir = new QWidget;
    satir->setObjectName(name + u"Satiri"_s);
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 2, 0, 2);
    auto *v = new QVBoxLayout;
    v->setSpacing(0);
    v->addWidget(temaEtiketi(baslik, Theme::Type::bodyStrong, Theme::Role::strongText));
    *altBaslik = temaEtiketi({}, Theme::Type::caption, Theme::Role::muted, name + u"Alt"_s);
    v->addWidget(*altBaslik);
    h->addLayout(v, 1);
    // The draft is written first, then the setting's own callback runs, then the page is redrawn.
    // A callback therefore already finds the new value in the draft.
    auto *anahtar = new NuvSwitch(m_taslak.*deger, [this, deger, onChanged = std::move(onChanged)](bool on) {
        m_taslak.*deger = on;
        if (onChanged)
            onChanged(on);
        yenile();
    });
    anahtar->setObjectName(name);
    h->addWidget(anahtar);
    // yenile() walks these pairs to set each switch from its draft field; a switch left out would
    // not follow the draft.
    m_anahtarlar.append({ anahtar, deger });
    return satir;
}

QLabel *YaziciAyarlariSayfasi::bilgiSeridi(const QString &name)
{
    auto *l = temaEtiketi({}, Theme::Type::caption, Theme::Role::muted, name);
    l->setContentsMargins(8, 6, 8, 6);
    Theme::setTint(l, Theme::Role::blueGrey, 0.06, 0.2);
    return l;
}

QWidget *YaziciAyarlariSayfasi::fisYaziciSekmesi()
{
    QVBoxLayout *kolon = nullptr;
    QScrollArea *kaydirma = clearScrollColumn(&kolon);
    kolon->setContentsMargins(16, 12, 16, 12);
    kolon->setSpacing(12);

    QVBoxLayout *b = nullptr;
    kolon->addWidget(bolum(u"Genel"_s, &b, u"genelBolumu"_s));
    b->addWidget(switchSatir(u"yaziciAktif"_s, u"Fiş Yazıcı Aktif"_s, &YaziciAyar::yaziciAktif, {}, &m_yaziciAktifAlt));
    b->addWidget(switchSatir(u"otomatikYazdir"_s, u"Otomatik Yazdır"_s, &YaziciAyar::otomatikYazdir, {}, &m_otomatikAlt));
    QLabel *cekmeceAlt = nullptr;
    b->addWidget(switchSatir(u"kasaAc"_s, u"Çekmece Aç"_s, &YaziciAyar::kasaAc, {}, &cekmeceAlt));
    // This caption is the same for on and off, so it is set once here and yenile() does not touch
    // it.
    cekmeceAlt->setText(u"Fiş sonunda kasa çekmecesine sinyal gönderilir"_s);

    kolon->addWidget(bolum(u"Sayfa Genişliği"_s, &b, u"sayfaBolumu"_s));
    auto *kagitlar = new QHBoxLayout;
    // The order must match the numeric values of KagitBoyut: yenile() checks the button whose
    // index equals int(kagit). With value 1 the second button, A5, is checked.
    const QList<QPair<QString, KagitBoyut>> kagitSecenekleri { { u"A4"_s, KagitBoyut::a4 }, { u"A5"_s, KagitBoyut::a5 },
        { u"80mm"_s, KagitBoyut::mm80 } };
    for (const auto &[ad, kagit] : kagitSecenekleri) {
        auto *t = new QPushButton(ad);
        t->setObjectName(u"kagit"_s + ad);
        t->setCheckable(true);
        Theme::setButtonStyle(t, Theme::Button::box);
        // `k = kagit` copies the value into the handler, which runs long after the loop and its
        // list are gone.
        connect(t, &QPushButton::clicked, this, [this, k = kagit] { kagitSec(k); });
        kagitlar->addWidget(t, 1);
        m_kagitlar.append(t);
    }
    b->addLayout(kagitlar);
    m_escPosNotu = temaEtiketi(u"ESC/POS modu — fiş yazıcıya doğrudan komut olarak gider, PDF üretilmez"_s, Theme::Type::caption,
        Theme::Role::amber, u"escPosNotu"_s);
    b->addWidget(m_escPosNotu);

    kolon->addWidget(bolum(u"Ağ Yazıcısı (Opsiyonel)"_s, &b, u"agBolumu"_s));
    auto *ag = new QHBoxLayout;
    m_fisIp = ayarAlani(u"fisYaziciIp"_s, m_taslak.fisYaziciIp, u"Örn: 192.168.1.100"_s, false);
    m_fisPort = ayarAlani(u"fisYaziciPort"_s, m_taslak.fisYaziciPort, u"9100"_s, true);
    // The address goes to the draft with every change, because it decides whether the network
    // printer is active and the printer choice below is greyed out. The port changes nothing on
    // screen and waits for alanlariTaslagaYaz().
    connect(m_fisIp, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_taslak.fisYaziciIp = t.trimmed();
        yenile();
    });
    auto *ipKutu = new QVBoxLayout;
    ipKutu->addWidget(temaEtiketi(u"IP Adresi"_s, Theme::Type::label, Theme::Role::muted));
    ipKutu->addWidget(m_fisIp);
    auto *portKutu = new QVBoxLayout;
    portKutu->addWidget(temaEtiketi(u"Port"_s, Theme::Type::label, Theme::Role::muted));
    portKutu->addWidget(m_fisPort);
    ag->addLayout(ipKutu, 3);
    ag->addLayout(portKutu, 1);
    b->addLayout(ag);
    m_agBilgi = bilgiSeridi(u"agBilgi"_s);
    b->addWidget(m_agBilgi);

    QVBoxLayout *yb = nullptr;
    m_yaziciBolumu = bolum(u"Yazıcı Seçimi"_s, &yb, u"yaziciBolumu"_s);
    // The rows get a widget and layout of their own, so yazicilariCiz() can empty the list without
    // removing the card's title.
    auto *liste = new QWidget;
    m_yaziciListesi = new QVBoxLayout(liste);
    m_yaziciListesi->setContentsMargins(0, 0, 0, 0);
    m_yaziciListesi->setSpacing(4);
    yb->addWidget(liste);
    // yenile() casts this section's effect to QGraphicsOpacityEffect without a test, so the
    // section must keep an effect of this type. The widget owns it.
    m_yaziciBolumu->setGraphicsEffect(new QGraphicsOpacityEffect(m_yaziciBolumu));
    kolon->addWidget(m_yaziciBolumu);

    m_karakterBolumu = bolum(u"Karakter Seti"_s, &b, u"karakterBolumu"_s);
    auto *setler = new QHBoxLayout;
    // As with the paper sizes, the order must match the numeric values of KarakterSeti, since
    // yenile() compares the index with int(karakterSeti).
    const QList<QPair<QString, KarakterSeti>> setSecenekleri { { u"CP857"_s, KarakterSeti::cp857 },
        { u"CP1254"_s, KarakterSeti::cp1254 }, { u"Türkçesiz"_s, KarakterSeti::translit } };
    for (const auto &[ad, set] : setSecenekleri) {
        auto *t = new QPushButton(ad);
        t->setObjectName(u"set"_s + ad);
        t->setCheckable(true);
        Theme::setButtonStyle(t, Theme::Button::box);
        connect(t, &QPushButton::clicked, this, [this, s = set] { karakterSetiSec(s); });
        setler->addWidget(t, 1);
        m_setler.append(t);
    }
    b->addLayout(setler);
    m_kodSayfaKutusu = new QWidget;
    auto *kv = new QVBoxLayout(m_kodSayfaKutusu);
    kv->setContentsMargins(0, 0, 0, 0);
    kv->addWidget(temaEtiketi(u"Kod Sayfa No"_s, Theme::Type::label, Theme::Role::muted));
    m_kodSayfa = ayarAlani(u"kodSayfaNo"_s, QString::number(m_taslak.kodSayfaNo), {}, true);
    // Digits only, refused visibly: "1a6" never becomes the default 13 unseen (only an empty field does).
    guardNumberInput(m_kodSayfa, { .whole = true, .maxLength = 3 });
    // textEdited fires only for the user's typing, so the setText() in karakterSetiSec() does not
    // come back through here. An emptied field puts 13 in the draft.
    connect(m_kodSayfa, &QLineEdit::textEdited, this,
        [this](const QString &t) { m_taslak.kodSayfaNo = tamSayiYaDa(t, 13); });
    kv->addWidget(m_kodSayfa);
    kv->addWidget(temaEtiketi(u"Türkçe karakterler bozuk çıkarsa sırayla 13, 16, 12, 18 deneyin"_s, Theme::Type::caption,
        Theme::Role::muted, u"kodSayfaNotu"_s));
    b->addWidget(m_kodSayfaKutusu);
    m_testEt = new QPushButton(Theme::icon(u"receipt"_s, Theme::Role::accent, 18), u"Test Fişi Gönder"_s);
    m_testEt->setObjectName(u"testFisi"_s);
    Theme::setButtonStyle(m_testEt, Theme::Button::outlined);
    connect(m_testEt, &QPushButton::clicked, this, [this] { testGonder(); });
    b->addWidget(m_testEt);
    kolon->addWidget(m_karakterBolumu);
    kolon->addStretch();
    return kaydirma;
}

QWidget *YaziciAyarlariSayfasi::yazarkasaSekmesi()
{
    QVBoxLayout *kolon = nullptr;
    QScrollArea *kaydirma = clearScrollColumn(&kolon);
    kolon->setContentsMargins(16, 12, 16, 12);
    kolon->setSpacing(12);

    QVBoxLayout *b = nullptr;
    kolon->addWidget(bolum(u"Genel"_s, &b, u"ykGenelBolumu"_s));
    b->addWidget(switchSatir(u"ykAktif"_s, u"Yazarkasa Aktif"_s, &YaziciAyar::ykAktif,
        [this](bool on) {
            // Only switching on starts a check. switchSatir() redraws afterwards in both cases.
            if (on)
                ykKontrol();
        },
        &m_ykAktifAlt));

    kolon->addWidget(bolum(u"Terazi"_s, &b, u"teraziBolumu"_s));
    b->addWidget(switchSatir(u"teraziAktif"_s, u"Terazi Aktif"_s, &YaziciAyar::teraziAktif, {}, &m_teraziAlt));
    QLabel *teraziBilgi = bilgiSeridi(u"teraziBilgi"_s);
    teraziBilgi->setText(u"Terazi portu Bridge → \"Terazi\" düğmesinden seçilir. Bridge adresi aşağıdaki bağlantı bilgisidir."_s);
    b->addWidget(teraziBilgi);

    kolon->addWidget(bolum(u"Bağlantı"_s, &b, u"baglantiBolumu"_s));
    auto *h = new QHBoxLayout;
    // The register's address and port have no change handler. ykKontrol() reads them straight from
    // the fields, and the draft receives them in alanlariTaslagaYaz().
    m_ykIp = ayarAlani(u"ykIp"_s, m_taslak.ykIp, u"127.0.0.1"_s, false);
    m_ykPort = ayarAlani(u"ykPort"_s, m_taslak.ykPort, u"17800"_s, true);
    auto *ipKutu = new QVBoxLayout;
    ipKutu->addWidget(temaEtiketi(u"Servis IP Adresi"_s, Theme::Type::label, Theme::Role::muted));
    ipKutu->addWidget(m_ykIp);
    auto *portKutu = new QVBoxLayout;
    portKutu->addWidget(temaEtiketi(u"Port"_s, Theme::Type::label, Theme::Role::muted));
    portKutu->addWidget(m_ykPort);
    h->addLayout(ipKutu, 3);
    h->addLayout(portKutu, 1);
    b->addLayout(h);
    QLabel *varsayilan = bilgiSeridi(u"baglantiBilgi"_s);
    varsayilan->setText(u"Varsayılan: 127.0.0.1 : 17800"_s);
    b->addWidget(varsayilan);

    kolon->addWidget(bolum(u"Durum"_s, &b, u"durumBolumu"_s));
    m_durumKutusu = new QWidget;
    m_durumKutusu->setObjectName(u"durumKutusu"_s);
    auto *dh = new QHBoxLayout(m_durumKutusu);
    m_durumIkon = new QLabel;
    dh->addWidget(m_durumIkon);
    m_durumMetni = temaEtiketi({}, Theme::Type::bodyStrong, Theme::Role::strongText, u"durumMetni"_s);
    dh->addWidget(m_durumMetni, 1);
    b->addWidget(m_durumKutusu);
    auto *test = new QPushButton(Theme::icon(u"wifi_tethering"_s, Theme::Role::accent, 18), u"Bağlantıyı Test Et"_s);
    // yenile() finds this button by its object name to disable it during a check, so the name must
    // stay the same in both places.
    test->setObjectName(u"baglantiTest"_s);
    Theme::setButtonStyle(test, Theme::Button::outlined);
    connect(test, &QPushButton::clicked, this, [this] { ykKontrol(); });
    b->addWidget(test);
    kolon->addStretch();
    return kaydirma;
}

// Redraws everything that depends on the draft or the state flags, and can be called at any time
// after the constructor has built the page. It leaves the text of the input fields alone, so a
// redraw while the user types does not move the cursor.
void YaziciAyarlariSayfasi::yenile()
{
    for (const auto &[anahtar, deger] : std::as_const(m_anahtarlar))
        anahtar->setValue(m_taslak.*deger);
    m_yaziciAktifAlt->setText(m_taslak.yaziciAktif ? u"Satış sonrası fiş yazdırılır"_s : u"Yazıcı kullanılmıyor"_s);
    m_otomatikAlt->setText(m_taslak.otomatikYazdir ? u"İşlem biter bitmez gönderilir"_s : u"Sadece YAZDIR butonuyla"_s);
    m_ykAktifAlt->setText(m_taslak.ykAktif ? u"Satış sonrası yazarkasaya gönderilir"_s : u"Yazarkasa kullanılmıyor"_s);
    m_teraziAlt->setText(m_taslak.teraziAktif ? u"Özel Kod 5 = 1 olan ürünler teraziden tartılarak eklenir"_s
                                              : u"Terazi kullanılmıyor"_s);
    const int kagit = int(m_taslak.kagit);
    for (int i = 0; i < m_kagitlar.size(); ++i)
        m_kagitlar[i]->setChecked(i == kagit);
    // 80 mm paper is the ESC/POS case: only then are the note, the character set section and its
    // test button shown.
    const bool escPos = m_taslak.kagit == KagitBoyut::mm80;
    m_escPosNotu->setVisible(escPos);
    const bool ag = m_taslak.agYazicisiAktif();
    m_agBilgi->setText(ag ? u"Ağ yazıcısı aktif — aşağıdaki yazıcı seçimi devre dışı"_s
                          : u"Boş bırakılırsa aşağıda seçilen yazıcı kullanılır"_s);
    Theme::setTextRole(m_agBilgi, ag ? Theme::Role::success : Theme::Role::muted);
    // With a network printer the section stays visible at 0.35 opacity but takes no input. The
    // printer chosen earlier stays in the draft and applies again once the address is cleared.
    static_cast<QGraphicsOpacityEffect *>(m_yaziciBolumu->graphicsEffect())->setOpacity(ag ? 0.35 : 1.0);
    m_yaziciBolumu->setEnabled(!ag);
    m_karakterBolumu->setVisible(escPos);
    const int set = int(m_taslak.karakterSeti);
    for (int i = 0; i < m_setler.size(); ++i)
        m_setler[i]->setChecked(i == set);
    m_kodSayfaKutusu->setVisible(m_taslak.karakterSeti != KarakterSeti::translit);
    yazicilariCiz();
    // The link's state.
    const bool bagli = m_ykBaglandi && !m_ykKontrolEdiliyor;
    // A running check comes before the last result: `bagli` is false while one runs, so the box
    // turns grey with an hourglass even if the previous check succeeded.
    m_durumMetni->setText(m_ykKontrolEdiliyor ? u"Bağlantı kontrol ediliyor..."_s
            : bagli                           ? u"Yazarkasa servisine bağlanıldı"_s
                                              : u"Yazarkasa servisine ulaşılamıyor"_s);
    m_durumIkon->setPixmap(Theme::icon(m_ykKontrolEdiliyor ? u"hourglass_top"_s
                                           : bagli         ? u"check_circle"_s
                                                           : u"cancel"_s,
        bagli ? Theme::Role::teal : Theme::Role::grey, 22)
                               .pixmap(22, 22));
    Theme::setTint(m_durumKutusu, bagli ? Theme::Role::teal : Theme::Role::grey, 0.1, 0.3);
    if (auto *test = findChild<QPushButton *>(u"baglantiTest"_s))
        test->setEnabled(!m_ykKontrolEdiliyor);
    m_kaydet->setEnabled(!m_kaydediliyor);
}

// Rebuilds the list from nothing in one of three forms: a busy bar while loading, a notice when
// there are no printers, or the dialog row followed by one row per printer.
void YaziciAyarlariSayfasi::yazicilariCiz()
{
    // takeAt() hands over the layout item, which must be deleted here, but deleting it does not
    // delete its widget. The widget is hidden at once and deleted later, since it stays a visible
    // child until the event loop gets to it.
    while (QLayoutItem *item = m_yaziciListesi->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (m_yazicilarYukleniyor) {
        auto *p = new QProgressBar;
        p->setObjectName(u"yaziciYukleniyor"_s);
        // A range of 0 to 0 makes the bar a busy indicator without a percentage.
        p->setRange(0, 0);
        Theme::setThinProgress(p);
        m_yaziciListesi->addWidget(p);
        return;
    }
    if (m_yazicilar.isEmpty()) {
        QLabel *l = bilgiSeridi(u"yaziciYok"_s);
        l->setText(u"Sistemde yazıcı bulunamadı. Yazdırma penceresi kullanılacak."_s);
        m_yaziciListesi->addWidget(l);
        return;
    }
    const auto satir = [this](const QString &ad, const QString &alt, bool secili, std::function<void()> onTap) {
        auto *b = new QPushButton;
        b->setObjectName(u"yaziciSatiri"_s);
        b->setCheckable(true);
        b->setChecked(secili);
        // All rows share one object name; this property tells them apart.
        b->setProperty("yaziciAdi", ad);
        Theme::setButtonStyle(b, Theme::Button::box);
        auto *h = new QHBoxLayout(b);
        h->setContentsMargins(10, 4, 10, 4);
        auto *v = new QVBoxLayout;
        v->setSpacing(0);
        auto *baslik = temaEtiketi(ad, secili ? Theme::Type::bodyStrong : Theme::Type::body, Theme::Role::strongText);
        // The labels lie on top of the button and would receive the click themselves; letting
        // mouse events through makes the whole row clickable.
        baslik->setAttribute(Qt::WA_TransparentForMouseEvents);
        v->addWidget(baslik);
        auto *a = temaEtiketi(alt, Theme::Type::caption, Theme::Role::muted);
        a->setAttribute(Qt::WA_TransparentForMouseEvents);
        v->addWidget(a);
        h->addLayout(v, 1);
        if (secili) {
            auto *ok = new QLabel;
            ok->setPixmap(Theme::icon(u"check"_s, Theme::Role::accent, 18).pixmap(18, 18));
            ok->setAttribute(Qt::WA_TransparentForMouseEvents);
            h->addWidget(ok);
        }
        // A push button's size hint counts its own text and icon, not a layout placed inside it,
        // so without a minimum the two text lines would be cut off.
        b->setMinimumHeight(48);
        connect(b, &QPushButton::clicked, this, std::move(onTap));
        m_yaziciListesi->addWidget(b);
    };
    // An empty address in the draft stands for the print dialog, so this row is the selected one
    // until a printer is chosen.
    satir(u"Yazdırma penceresi aç"_s, u"Sistem diyaloğu gösterilir"_s, m_taslak.yaziciUrl.isEmpty(),
        [this] { yaziciSec({}, {}); });
    for (const platform::InstalledPrinter &p : m_yazicilar) {
        // Copies, because the handlers outlive the loop and a refresh may replace m_yazicilar. A
        // printer with an empty address is not marked as selected, or it would be checked together
        // with the dialog row.
        const QString url = p.url, ad = p.name;
        satir(ad, p.isDefault ? u"Varsayılan yazıcı"_s : url, !url.isEmpty() && url == m_taslak.yaziciUrl,
            [this, url, ad] { yaziciSec(url, ad); });
    }
}

// A click toggles a checkable button by itself, so tapping the chosen paper would uncheck it; the
// redraw sets every tile from the draft again.
void YaziciAyarlariSayfasi::kagitSec(KagitBoyut kagit)
{
    m_taslak.kagit = kagit;
    yenile();
}

void YaziciAyarlariSayfasi::karakterSetiSec(KarakterSeti set)
{
    m_taslak.karakterSeti = set;
    // Each choice of set also resets the code page, 16 for CP1254 and 13 for the other two,
    // replacing a number typed before. The field is updated along with the draft, because
    // alanlariTaslagaYaz() later reads the number from the field.
    m_taslak.kodSayfaNo = set == KarakterSeti::cp1254 ? 16 : 13;
    m_kodSayfa->setText(QString::number(m_taslak.kodSayfaNo));
    yenile();
}

void YaziciAyarlariSayfasi::yaziciSec(const QString &url, const QString &ad)
{
    // Address and name change together; both empty means the print dialog. Only the list shows
    // this choice, so it is redrawn alone.
    m_taslak.yaziciUrl = url;
    m_taslak.yaziciAdi = ad;
    // Later: the row that was tapped is the one asking.
    QMetaObject::invokeMethod(this, [this] { yazicilariCiz(); }, Qt::QueuedConnection);
}

QCoro::Task<void> YaziciAyarlariSayfasi::yazicilariGetir()
{
    // The page can be closed and destroyed during the wait. The guarded pointer is then null, and
    // no member may be touched after the co_await before it is tested.
    QPointer<YaziciAyarlariSayfasi> self(this);
    auto t = platform::printing().installedPrinters();
    const std::optional<QList<platform::InstalledPrinter>> liste = co_await std::move(t);
    if (!self)
        co_return;
    // No answer keeps the printers already listed, while an empty answer replaces them and brings
    // up the notice. The loading flag is cleared in both cases, so the busy bar does not stay.
    if (liste)
        m_yazicilar = *liste;
    m_yazicilarYukleniyor = false;
    yazicilariCiz();
}

QCoro::Task<void> YaziciAyarlariSayfasi::ykKontrol()
{
    // One check at a time: a second call during the wait returns at once and leaves the running
    // one to report.
    if (m_ykKontrolEdiliyor)
        co_return;
    QPointer<YaziciAyarlariSayfasi> self(this);
    m_ykKontrolEdiliyor = true;
    yenile();
    // The check uses what the fields show now, so an address can be tried before it is saved. An
    // empty host is tried as 127.0.0.1.
    const QString host = bosIse(m_ykIp->text(), u"127.0.0.1"_s);
    const int port = BridgeIstemci::portNo(m_ykPort->text());
    auto t = BridgeIstemci::yokla(host, port);
    const bool sonuc = co_await std::move(t);
    if (!self)
        co_return;
    m_ykBaglandi = sonuc;
    m_ykKontrolEdiliyor = false;
    yenile();
}

// Call this before using the draft outside the page. Empty fields get their defaults in the draft,
// for example port "" becomes "9100", but the fields themselves are not rewritten. The receipt
// printer's address alone may stay empty, which means that no network printer is used.
void YaziciAyarlariSayfasi::alanlariTaslagaYaz()
{
    m_taslak.ykIp = bosIse(m_ykIp->text(), u"127.0.0.1"_s);
    m_taslak.ykPort = bosIse(m_ykPort->text(), u"17800"_s);
    m_taslak.fisYaziciIp = m_fisIp->text().trimmed();
    m_taslak.fisYaziciPort = bosIse(m_fisPort->text(), u"9100"_s);
    m_taslak.kodSayfaNo = tamSayiYaDa(m_kodSayfa->text(), 13);
}

QCoro::Task<void> YaziciAyarlariSayfasi::testGonder()
{
    QPointer<YaziciAyarlariSayfasi> self(this);
    // The test print uses the current entries, saved or not, and stores nothing.
    alanlariTaslagaYaz();
    auto t = EscPosGonder::testEt(m_taslak);
    const bool ok = co_await std::move(t);
    if (!self)
        co_return;
    if (ok)
        NuvDialogs::showSnackBar(u"Test Başarılı"_s, u"Test fişi yazıcıya gönderildi."_s);
    else
        NuvDialogs::showSnackBar(u"Test Başarısız"_s, u"Yazıcıya ulaşılamadı. IP veya yazıcı seçimini kontrol edin."_s);
}

QCoro::Task<void> YaziciAyarlariSayfasi::kaydet()
{
    // A second click during a save does nothing: the flag stops it here, and yenile() disables the
    // button while the flag is set.
    if (m_kaydediliyor)
        co_return;
    QPointer<YaziciAyarlariSayfasi> self(this);
    m_kaydediliyor = true;
    yenile();
    alanlariTaslagaYaz();
    auto t = m_taslak.kaydet();
    co_await std::move(t);
    if (!self)
        co_return;
    m_kaydediliyor = false;
    NuvDialogs::showSnackBar(u"Kaydedildi"_s, u"Yazdırma ayarları kaydedildi."_s);
    // The caller receives the stored draft inside a QVariant, which relies on the metatype
    // declaration of YaziciAyar in the header.
    closePage(QVariant::fromValue(m_taslak));
}
