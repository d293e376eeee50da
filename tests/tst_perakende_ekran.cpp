// The retail screen's own pages and outputs through their widgets against the stand-in: the device
// settings page, the printed sale (ESC/POS or the filled design made a PDF), the end-of-day report,
// the customer display (a display double, and the real second process), and the screen in the
// windows of a small screen.

#include "library/classes/belge.model.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/decoration.fade.h"
#include "library/components/page/theme.h"
#include "library/components/satir.listesi.h"
#include "library/components/satis.butonu.h"
#include "library/components/urun.izgarasi.h"
#include "library/services/openers.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.genel.h"
#include "library/services/paths.tanimlar.h"
#include "pages/fisler/fatura/perakende/gun.sonu.raporu.dialog.h"
#include "pages/fisler/fatura/perakende/musteri.ekrani.app.h"
#include "pages/fisler/fatura/perakende/musteri.ekrani.yoneticisi.h"
#include "pages/fisler/fatura/perakende/perakende.satis.ekrani.h"
#include "pages/fisler/fatura/perakende/perakende.sepeti.h"
#include "pages/fisler/fatura/perakende/perakende.yazdir.h"
#include "pages/fisler/fatura/perakende/yazici.ayarlari.sayfasi.h"
#include "platform/display.window.h"
#include "platform/doubles.dialogs.h"
#include "servis/demo.store.h"
#include "servis/device.bridge.h"
#include "servis/escpos.printer.h"
#include "support/fixture.h"
#include "support/page.driver.h"
#include "support/private.cups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPaintEngine>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>

#include <qcoro/qcorotimer.h>

#include <linux/sockios.h>
#include <sys/ioctl.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// The display double: how many screens, and what each call did.
class DisplayDouble final : public platform::DisplayWindows {
public:
    struct Window final : platform::DisplayWindow {
        DisplayDouble *owner;
        explicit Window(DisplayDouble *o) : owner(o) {}
        QCoro::Task<bool> call(QString method, Json args) override
        {
            owner->calls.append({ method, json::writeText(args) });
            const bool ok = owner->failures > 0 ? (--owner->failures, false) : true;
            if (owner->gate.isActive())
                co_await owner->gate;
            co_return ok;
        }
    };
    QList<QRect> screens() const override { return rects; }
    QCoro::Task<std::shared_ptr<platform::DisplayWindow>> open(QString argument) override
    {
        opened.append(argument);
        co_return std::make_shared<Window>(this);
    }
    QList<QRect> rects { QRect(0, 0, 1600, 900), QRect(1600, 0, 1024, 768) };
    QStringList opened;
    QList<QPair<QString, QString>> calls;
    int failures = 0;
    // Calls wait from hold() until release().
    QTimer gate;
    void hold()
    {
        gate.setSingleShot(true);
        gate.start(std::chrono::hours(1));
    }
    void release() { gate.start(0); }
};

// A missing tool or service fails the case on CI and skips it elsewhere.
bool ciMi()
{
    const QString ci = qEnvironmentVariable("CI");
    return ci == u"true"_s || ci == u"1"_s;
}

TblSiparisDetay satir(const QString &ad, double miktar, double fiyat, double kdv, double i1 = 0)
{
    TblSiparisDetay l;
    l.stokId = 5;
    l.stokKodu = u"K5"_s;
    l.stokAdi = ad;
    l.birimAdi = u"Adet"_s;
    l.miktar = miktar;
    l.birimFiyat = fiyat;
    l.indirim1 = i1;
    l.kdvOrani = kdv;
    l.toplam = miktar * fiyat;
    l.indirimToplam = l.toplam * i1 / 100;
    l.netToplam = l.toplam - l.indirimToplam;
    l.kdvTutari = l.netToplam * kdv / 100;
    return l;
}

// A display window whose process only tells its channel: the test plays the display on the channel.
struct EkranKanali {
    QTemporaryDir klasor;
    QLocalSocket ekran;
    std::shared_ptr<platform::DisplayWindow> pencere;

    // Opens a window with this answer limit; with katmanGider the layer goes while the window comes up.
    bool ac(std::chrono::milliseconds sinir, bool katmanGider = false)
    {
        const QString program = klasor.filePath(u"ekran.sh"_s);
        QFile betik(program);
        if (!klasor.isValid() || !betik.open(QIODevice::WriteOnly))
            return false;
        betik.write("#!/bin/sh\nprintf '%s' \"$4\" > \"$0.kanal\"\n");
        betik.close();
        if (!betik.setPermissions(betik.permissions() | QFileDevice::ExeOwner))
            return false;
        platform::setDisplayProgram(program);
        const auto geriAl = qScopeGuard([] { platform::setDisplayProgram({}); });
        std::unique_ptr<platform::DisplayWindows> pencereler = platform::processDisplayWindows(sinir);
        auto acilis = pencereler->open(u"musteri_ekrani"_s);
        if (katmanGider)
            pencereler.reset();
        QFile kanal(program + u".kanal"_s);
        if (!waitUntil([&] { return kanal.size() > 0; }) || !kanal.open(QIODevice::ReadOnly))
            return false;
        ekran.connectToServer(QString::fromUtf8(kanal.readAll()));
        if (!ekran.waitForConnected())
            return false;
        const std::optional<std::shared_ptr<platform::DisplayWindow>> acilan = resultOf(std::move(acilis));
        pencere = acilan.value_or(nullptr);
        return pencere != nullptr;
    }
    static std::optional<qint64> numara(const Json &istek)
    {
        const Json *no = json::member(istek, "no");
        return no ? json::intOf(*no) : std::nullopt;
    }
    // Answers the call of this number.
    void cevapla(const Json &istek, bool ok)
    {
        JsonObject cevap;
        if (const Json *no = json::member(istek, "no"))
            cevap["no"] = *no;
        cevap["ok"] = ok;
        ekran.write(json::writeBytes(cevap) + '\n');
        ekran.flush();
    }
    // What was written has been read by the window's side: nothing is left in the connection.
    bool okundu()
    {
        int kalan = -1;
        return ekran.bytesToWrite() == 0 && ::ioctl(int(ekran.socketDescriptor()), SIOCOUTQ, &kalan) == 0 && kalan == 0;
    }
};

// What a basket card shows that is not whole: an amount, a caption or a badge cut or missing, the
// name or the grey line not shown whole, parts over each other or outside the card. Empty when none.
QString kartSorunu(const SatirListesi *liste, int row)
{
    using Tur = KartYazisi::Tur;
    const KartMetni k = liste->kartMetni(row);
    const KartDuzeni d = liste->kartDuzeni(row);
    const QRect yer = liste->visualRect(liste->model()->index(row, 0));
    const QRect kart(0, 0, yer.width() - 16, yer.height() - 8);
    const QString ad = u"card %1 (%2 wide): "_s.arg(row).arg(kart.width());
    if (d.yukseklik != kart.height())
        return ad + u"laid out %1 high in %2"_s.arg(d.yukseklik).arg(kart.height());
    // Right under the card before it: no gap, nothing over it.
    if (const QRect onceki = row > 0 ? liste->visualRect(liste->model()->index(row - 1, 0)) : QRect();
        row > 0 && yer.top() != onceki.bottom() + 1)
        return ad + u"starts at %1, the card before it ends at %2"_s.arg(yer.top()).arg(onceki.bottom());
    QStringList baslik, alt, rozetler, tutarlar;
    for (qsizetype i = 0; i < d.yazilar.size(); ++i) {
        const KartYazisi &y = d.yazilar[i];
        const QFontMetrics m(KartDuzeni::yazi(y.tur), liste->viewport());
        if (!kart.contains(y.kutu))
            return ad + y.metin + u" outside the card"_s;
        if (m.horizontalAdvance(y.metin) > y.kutu.width())
            return ad + y.metin + u" cut to %1 of %2"_s.arg(y.kutu.width()).arg(m.horizontalAdvance(y.metin));
        if (y.kutu.intersects(d.onEk))
            return ad + y.metin + u" over the number"_s;
        for (qsizetype j = i + 1; j < d.yazilar.size(); ++j)
            if (y.kutu.intersects(d.yazilar[j].kutu))
                return ad + y.metin + u" over "_s + d.yazilar[j].metin;
        (y.tur == Tur::baslik ? baslik : y.tur == Tur::alt ? alt : y.tur == Tur::rozet ? rozetler : tutarlar) << y.metin;
    }
    QStringList beklenen;
    for (const QString &t : { k.sagUst, k.sagOrta, k.sagAlt })
        if (!t.isEmpty())
            beklenen << t;
    if (tutarlar != beklenen)
        return ad + u"amounts "_s + tutarlar.join(u" | "_s) + u" for "_s + beklenen.join(u" | "_s);
    if (rozetler != k.rozetler)
        return ad + u"badges "_s + rozetler.join(u" | "_s);
    if (baslik.join(u' ') != k.baslik.simplified())
        return ad + u"name "_s + baslik.join(u" / "_s);
    if (alt.join(u' ').simplified() != k.altSatirlar.join(u"  ·  "_s).simplified())
        return ad + u"grey line "_s + alt.join(u" / "_s);
    // A unit stays on the line of its number.
    const QString birim = liste->satirModeli()->satir(row).birimAdi.value_or(u"adet"_s);
    for (qsizetype i = 1; i < alt.size(); ++i)
        if (alt[i].startsWith(u"₺"_s) || alt[i].startsWith(birim))
            return ad + u"grey line "_s + alt.join(u" / "_s) + u": a unit without its number"_s;
    return {};
}

// A paint device that keeps the texts a painter draws on it: each piece of text with its font and the
// box it takes (from its start to its advance, from its ascent to its descent), in device coordinates.
// It measures as the given device does, so texts are shaped as they are on screen.
class YaziKaydi final : public QPaintDevice {
public:
    struct Yazi {
        QString metin;
        QFont yazi;
        QRectF kutu;
    };
    explicit YaziKaydi(const QPaintDevice *ornek)
        : m_ornek(ornek)
    {
    }
    QPaintEngine *paintEngine() const override { return &m_motor; }
    const QList<Yazi> &yazilar() const { return m_motor.yazilar; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_ornek->width();
        case PdmHeight:
            return m_ornek->height();
        case PdmWidthMM:
            return m_ornek->widthMM();
        case PdmHeightMM:
            return m_ornek->heightMM();
        case PdmDpiX:
            return m_ornek->logicalDpiX();
        case PdmDpiY:
            return m_ornek->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_ornek->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_ornek->physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDepth:
            return 32;
        }
        return 0;
    }

private:
    class Motor final : public QPaintEngine {
    public:
        Motor()
            : QPaintEngine(AllFeatures)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyTransform)
                donusum = state.transform();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        void drawPath(const QPainterPath &) override { }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
        void drawTextItem(const QPointF &p, const QTextItem &t) override
        {
            yazilar.append(
                { t.text(), t.font(), donusum.mapRect(QRectF(p.x(), p.y() - t.ascent(), t.width(), t.ascent() + t.descent())) });
        }
        QTransform donusum;
        QList<Yazi> yazilar;
    };
    mutable Motor m_motor;
    const QPaintDevice *m_ornek;
};

// What the list paints of a card that its layout does not say: a text of the layout not drawn whole
// in its box and font (the number box's too), or a text drawn where the layout has none. Empty when
// the painting is the layout.
QString cizimSorunu(SatirListesi *liste, int row)
{
    const QModelIndex index = liste->model()->index(row, 0);
    liste->scrollTo(index);
    const QRect yer = liste->visualRect(index);
    const QPoint o(8, 4); // the card within its row, which is painted at the device's top left
    const KartDuzeni d = liste->kartDuzeni(row);
    struct Beklenen {
        QString metin;
        QFont yazi;
        QRect kutu;
        QString cizilen;
    };
    const QString onEk = liste->kartMetni(row).onEk;
    QList<Beklenen> beklenen { { onEk.isEmpty() ? u"⋮"_s : onEk, Theme::font(Theme::Type::label), d.onEk.translated(o), {} } };
    for (const KartYazisi &y : d.yazilar)
        beklenen.append({ y.metin, KartDuzeni::yazi(y.tur), y.kutu.translated(o), {} });
    YaziKaydi kayit(liste->viewport());
    liste->viewport()->render(&kayit, QPoint(), QRegion(yer));
    const QString ad = u"card %1 painted: "_s.arg(row);
    const auto ayni = [](const QFont &a, const QFont &b) {
        return a.family() == b.family() && a.weight() == b.weight() && a.italic() == b.italic()
            && a.pointSizeF() == b.pointSizeF() && a.pixelSize() == b.pixelSize();
    };
    QList<YaziKaydi::Yazi> yazilar = kayit.yazilar();
    std::sort(yazilar.begin(), yazilar.end(), [](const auto &a, const auto &b) { return a.kutu.left() < b.kutu.left(); });
    for (const YaziKaydi::Yazi &y : std::as_const(yazilar)) {
        if (y.metin.trimmed().isEmpty())
            continue;
        const auto b = std::find_if(beklenen.begin(), beklenen.end(),
            [&](const Beklenen &b) { return QRectF(b.kutu).adjusted(-1, -1, 1, 1).contains(y.kutu.center()); });
        if (b == beklenen.end())
            return ad + y.metin + u" where the layout has no text"_s;
        if (!ayni(y.yazi, b->yazi))
            return ad + y.metin + u" in "_s + y.yazi.toString() + u" for "_s + b->yazi.toString();
        if (y.kutu.left() < b->kutu.left() - 1 || y.kutu.right() > b->kutu.left() + b->kutu.width() + 1)
            return ad + y.metin + u" out of its box"_s;
        b->cizilen += y.metin;
    }
    for (const Beklenen &b : std::as_const(beklenen))
        if (b.cizilen != b.metin)
            return ad + u"\""_s + b.cizilen + u"\" for \""_s + b.metin + u"\""_s;
    return {};
}

// Keeps the call's result once it ends.
QCoro::Task<void> sonucunuYaz(QCoro::Task<bool> cagri, std::optional<bool> &sonuc)
{
    sonuc = co_await std::move(cagri);
}

} // namespace

class TestPerakendeEkran : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    platform::RecordingPrinting *yazici = nullptr;

    template <class T> T *sayfa()
    {
        Route *r = f->waitForTop([](Route *r) { return qobject_cast<T *>(r->content()); });
        return r ? static_cast<T *>(r->content()) : nullptr;
    }
    bool snack(const QString &title, const QString &message)
    {
        return f->waitForSnack(title, message);
    }
    Json son(const QString &path) const { return f->service().lastRequest(path).json(); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppFixture>(AppFixture::Options { .windowSize = QSize(1600, 900), .demoFirm = true });
        f->service().store().addAccount({ .id = 77, .mail = u"a@b.c"_s, .password = u"sifre"_s, .tamAd = u"Ali Veli"_s });
        QVERIFY(f->signIn(u"a@b.c"_s, u"sifre"_s));
        NuvStorage::resetForTests();
        VERIFY_FLOW_ENDS(NuvStorage::ready());
        auto p = std::make_unique<platform::RecordingPrinting>();
        yazici = p.get();
        platform::setPrinting(std::move(p));
    }
    void cleanup()
    {
        f.reset();
        platform::setPrinting(nullptr);
        platform::setDisplayWindows(nullptr);
        platform::setFileDialogs(nullptr);
    }

    // --- device settings ---

    void ayarlarVarsayilan()
    {
        yazici->installed = { { u"Kasa"_s, u"ipp://localhost/printers/Kasa"_s, true },
            { u"Ofis"_s, u"ipp://localhost/printers/Ofis"_s, false } };
        auto *s = new YaziciAyarlariSayfasi;
        f->showPage(s);
        QVERIFY(waitUntil([&] { return !s->yazicilarYukleniyor(); }));
        const YaziciAyar &t = s->taslak();
        QVERIFY(!t.yaziciAktif && t.otomatikYazdir && t.kagit == KagitBoyut::mm80 && t.fisYaziciPort == u"9100"_s);
        QVERIFY(t.yaziciUrl.isEmpty() && t.karakterSeti == KarakterSeti::cp857 && t.kodSayfaNo == 13 && !t.ykAktif);
        QCOMPARE(s->findChild<QLineEdit *>(u"ykIp"_s)->text(), u"127.0.0.1"_s);
        QCOMPARE(s->findChild<QLineEdit *>(u"ykPort"_s)->text(), u"17800"_s);
        QCOMPARE(s->findChild<QLabel *>(u"durumMetni"_s)->text(), u"Yazarkasa servisine ulaşılamıyor"_s);
        QCOMPARE(s->sekmeler()->tabText(0), u"Fiş Yazıcı"_s);
        // The print dialog row first, then the printers; the default one says so.
        QList<QPushButton *> satirlar = s->findChildren<QPushButton *>(u"yaziciSatiri"_s);
        QCOMPARE(satirlar.size(), 3);
        QVERIFY(satirlar[0]->isChecked());
        QCOMPARE(satirlar[1]->property("yaziciAdi").toString(), u"Kasa"_s);
        satirlar[2]->click();
        QCOMPARE(s->taslak().yaziciUrl, u"ipp://localhost/printers/Ofis"_s);
        QCOMPARE(s->taslak().yaziciAdi, u"Ofis"_s);
        // A network printer greys the choice at once; clearing it keeps the earlier choice.
        s->findChild<QLineEdit *>(u"fisYaziciIp"_s)->setText(u"10.0.0.9"_s);
        QVERIFY(!s->findChild<QWidget *>(u"yaziciBolumu"_s)->isEnabled());
        QCOMPARE(s->findChild<QLabel *>(u"agBilgi"_s)->text(), u"Ağ yazıcısı aktif — aşağıdaki yazıcı seçimi devre dışı"_s);
        s->findChild<QLineEdit *>(u"fisYaziciIp"_s)->clear();
        QVERIFY(s->findChild<QWidget *>(u"yaziciBolumu"_s)->isEnabled());
        QCOMPARE(s->taslak().yaziciAdi, u"Ofis"_s);
    }

    void ayarlarKaydet_data()
    {
        QTest::addColumn<QString>("ykIp");
        QTest::addColumn<QString>("ykPort");
        QTest::addColumn<QString>("fisPort");
        QTest::addColumn<QString>("kodSayfa");
        QTest::addColumn<QString>("set"); // tile pressed, "" none
        QTest::addColumn<QStringList>("kayit"); // ykIp, ykPort, fisYaziciPort, kodSayfaNo
        QTest::newRow("blank") << u" "_s << QString() << QString() << QString() << QString()
                               << QStringList { u"127.0.0.1"_s, u"17800"_s, u"9100"_s, u"13"_s };
        QTest::newRow("letters stay") << u"10.1.1.1"_s << u"abc"_s << u"x9"_s << u"12"_s << QString()
                                      << QStringList { u"10.1.1.1"_s, u"abc"_s, u"x9"_s, u"12"_s };
        // A key the code page cannot take is refused (and told), not stored as the default 13.
        QTest::newRow("a letter in the code page") << QString() << QString() << QString() << u"1a6"_s << QString()
                                                   << QStringList { u"127.0.0.1"_s, u"17800"_s, u"9100"_s, u"16"_s };
        QTest::newRow("CP1254") << QString() << QString() << QString() << QString() << u"CP1254"_s
                                << QStringList { u"127.0.0.1"_s, u"17800"_s, u"9100"_s, u"16"_s };
        QTest::newRow("Türkçesiz") << QString() << QString() << QString() << QString() << u"Türkçesiz"_s
                                   << QStringList { u"127.0.0.1"_s, u"17800"_s, u"9100"_s, u"13"_s };
    }
    void ayarlarKaydet()
    {
        QFETCH(QString, ykIp);
        QFETCH(QString, ykPort);
        QFETCH(QString, fisPort);
        QFETCH(QString, kodSayfa);
        QFETCH(QString, set);
        QFETCH(QStringList, kayit);
        auto *s = new YaziciAyarlariSayfasi;
        Route *r = f->showPage(s);
        QVariant sonuc;
        connect(r, &Route::popped, this, [&](const QVariant &v) { sonuc = v; });
        s->findChild<QLineEdit *>(u"ykIp"_s)->setText(ykIp);
        s->findChild<QLineEdit *>(u"ykPort"_s)->setText(ykPort);
        s->findChild<QLineEdit *>(u"fisYaziciPort"_s)->setText(fisPort);
        if (!set.isEmpty()) {
            s->findChild<QPushButton *>(u"set"_s + set)->click();
            QCOMPARE(s->findChild<QWidget *>(u"kodSayfaNo"_s)->isVisibleTo(s), set != u"Türkçesiz"_s);
        } else {
            QTest::keyClicks(s->findChild<QLineEdit *>(u"kodSayfaNo"_s), u"\b\b"_s);
            s->findChild<QLineEdit *>(u"kodSayfaNo"_s)->clear();
            QTest::keyClicks(s->findChild<QLineEdit *>(u"kodSayfaNo"_s), kodSayfa);
        }
        // A4 hides the character set and its test button.
        s->findChild<QPushButton *>(u"kagitA4"_s)->click();
        QVERIFY(!s->findChild<QWidget *>(u"karakterBolumu"_s)->isVisibleTo(s));
        s->findChild<QPushButton *>(u"kagit80mm"_s)->click();
        QVERIFY(s->findChild<QWidget *>(u"testFisi"_s)->isVisibleTo(s));
        s->findChild<QPushButton *>(u"kaydet"_s)->click();
        QVERIFY(snack(u"Kaydedildi"_s, u"Yazdırma ayarları kaydedildi."_s));
        QVERIFY(waitUntil([&] { return sonuc.canConvert<YaziciAyar>(); }));
        const YaziciAyar k = YaziciAyar::yukle();
        QCOMPARE((QStringList { k.ykIp, k.ykPort, k.fisYaziciPort, QString::number(k.kodSayfaNo) }), kayit);
        QCOMPARE(sonuc.value<YaziciAyar>(), k);
    }

    // Each switch shows its value and a tap turns it over: tapped twice it is back where it was, and
    // "Kaydet" stores what it shows.
    void anahtarlar_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<int>("dokunus");
        for (const char *a : { "yaziciAktif", "otomatikYazdir", "kasaAc", "ykAktif", "teraziAktif" })
            for (int n : { 1, 2 })
                QTest::addRow("%s, %d taps", a, n) << QString::fromLatin1(a) << n;
    }
    void anahtarlar()
    {
        QFETCH(QString, anahtar);
        QFETCH(int, dokunus);
        const auto deger = [&anahtar](const YaziciAyar &a) {
            return anahtar == u"yaziciAktif"_s ? a.yaziciAktif
                : anahtar == u"otomatikYazdir"_s ? a.otomatikYazdir
                : anahtar == u"kasaAc"_s          ? a.kasaAc
                : anahtar == u"ykAktif"_s         ? a.ykAktif
                                                  : a.teraziAktif;
        };
        auto *s = new YaziciAyarlariSayfasi;
        Route *r = f->showPage(s);
        QVariant sonuc;
        connect(r, &Route::popped, this, [&](const QVariant &v) { sonuc = v; });
        const bool ilk = deger(s->taslak());
        auto *sw = s->findChild<NuvSwitch *>(anahtar);
        QVERIFY(sw);
        QCOMPARE(sw->value(), ilk);
        s->sekmeler()->setCurrentIndex(anahtar == u"ykAktif"_s || anahtar == u"teraziAktif"_s ? 1 : 0);
        QVERIFY(QTest::qWaitForWindowExposed(sw->window()));
        for (int i = 1; i <= dokunus; ++i) {
            QTest::mouseClick(sw, Qt::LeftButton);
            const bool beklenen = ilk != (i % 2 == 1);
            QCOMPARE(sw->value(), beklenen);
            QCOMPARE(deger(s->taslak()), beklenen);
        }
        s->findChild<QPushButton *>(u"kaydet"_s)->click();
        QVERIFY(snack(u"Kaydedildi"_s, u"Yazdırma ayarları kaydedildi."_s));
        QVERIFY(waitUntil([&] { return sonuc.canConvert<YaziciAyar>(); }));
        const bool kayitli = ilk != (dokunus % 2 == 1);
        QCOMPARE(deger(YaziciAyar::yukle()), kayitli);
        QCOMPARE(deger(sonuc.value<YaziciAyar>()), kayitli);
    }

    // A test print reaches the capture printer; "İptal" afterwards stores nothing.
    void testFisiVeIptal()
    {
        servis::EscPosPrinter capture;
        QVERIFY(capture.listen());
        auto *s = new YaziciAyarlariSayfasi;
        Route *r = f->showPage(s);
        s->findChild<QLineEdit *>(u"fisYaziciIp"_s)->setText(u"127.0.0.1"_s);
        s->findChild<QLineEdit *>(u"fisYaziciPort"_s)->setText(QString::number(capture.port()));
        s->findChild<QPushButton *>(u"testFisi"_s)->click();
        QVERIFY(snack(u"Test Başarılı"_s, u"Test fişi yazıcıya gönderildi."_s));
        QVERIFY(waitUntil([&] { return capture.allBytes().contains("VORL REZED TEST"); }));
        s->findChild<QPushButton *>(u"iptal"_s)->click();
        QVERIFY(waitUntil([&] { return r->isPopped(); }));
        QVERIFY(YaziciAyar::yukle().fisYaziciIp.isEmpty());
    }

    // The link check: on with a bridge, off without; switching the register off keeps the last state.
    void baglantiKontrolu()
    {
        servis::DeviceBridge bridge;
        QVERIFY(bridge.listen());
        auto *s = new YaziciAyarlariSayfasi;
        f->showPage(s);
        s->findChild<QLineEdit *>(u"ykPort"_s)->setText(QString::number(bridge.port()));
        QTest::mouseClick(s->findChild<NuvSwitch *>(u"ykAktif"_s), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return s->ykBaglandi() && !s->ykKontrolEdiliyor(); }));
        QCOMPARE(s->findChild<QLabel *>(u"durumMetni"_s)->text(), u"Yazarkasa servisine bağlanıldı"_s);
        s->findChild<QLineEdit *>(u"ykPort"_s)->setText(u"1"_s);
        s->findChild<QPushButton *>(u"baglantiTest"_s)->click();
        QVERIFY(waitUntil([&] { return !s->ykBaglandi() && !s->ykKontrolEdiliyor(); }));
        QCOMPARE(s->findChild<QLabel *>(u"durumMetni"_s)->text(), u"Yazarkasa servisine ulaşılamıyor"_s);
    }

    // --- the printed sale ---

    void tasarim_data()
    {
        QTest::addColumn<QString>("html"); // the design
        QTest::addColumn<QString>("stokAdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("no separator") << u"<p>#FisNo#</p>#kalemler#"_s << u"Ekmek"_s << u"<p>F-1</p>"_s;
        QTest::newRow("two separators") << u"<table>#kalemler#</table>:PIM:ara:PIM:<tr>#SiraNo# #StokAdi#</tr>"_s
                                        << u"Ekmek"_s << u"<table><tr>1 Ekmek</tr><tr>2 Su</tr></table>"_s;
        QTest::newRow("markup and a placeholder in a name")
            << u"#kalemler#:PIM:<td>#StokAdi#</td>"_s << u"<b>#NetToplam#</b>"_s
            << u"<td>&lt;b&gt;#NetToplam#&lt;/b&gt;</td><td>Su</td>"_s;
        QTest::newRow("no account") << u"#CariUnvani#|#SonBakiye#|#CariKodu#|#Bilinmeyen#"_s << u"Ekmek"_s
                                    << u"Perakende Müşteri|0,00||#Bilinmeyen#"_s;
        QTest::newRow("discounts") << u"#kalemler#:PIM:#Iskonto1#/#Iskontolar#;"_s << u"Ekmek"_s << u"12/12 | 0 | 0;0/0 | 0 | 0;"_s;
        QTest::newRow("no design") << QString() << u"Ekmek"_s << QString();
    }
    void tasarim()
    {
        QFETCH(QString, html);
        QFETCH(QString, stokAdi);
        QFETCH(QString, beklenen);
        JsonArray tasarimlar;
        if (!html.isNull())
            tasarimlar.push_back(JsonObject { { "id", 1 }, { "tasarimAdi", "Perakende" }, { "tasarimHtml", json::fromQString(html) } });
        f->service().answer(Paths::tasarimListele, JsonObject { { "resultCode", 0 }, { "resultObject", tasarimlar } });
        TblSiparis b;
        b.fisNo = u"F-1"_s;
        b.cariId = 0;
        const QList<TblSiparisDetay> satirlar { satir(stokAdi, 1, 10, 0, 12.5), satir(u"Su"_s, 1, 5, 0) };
        AWAIT_INTO(const JsonObject sonuc, PerakendeYazdir::tasarimHazirla(b, u"Perakende Müşteri"_s, {}, satirlar));
        QCOMPARE(json::stringOr(sonuc, "tasarim"), beklenen);
    }

    void logo_data()
    {
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<QString>("kaynak");
        QTest::newRow("bare") << u"iVBORw0KGgo="_s << u"data:image/png;base64,iVBORw0KGgo="_s;
        QTest::newRow("web") << u"https://x/logo.png"_s << u"https://x/logo.png"_s;
        QTest::newRow("data") << u"data:image/jpeg;base64,AA=="_s << u"data:image/jpeg;base64,AA=="_s;
        QTest::newRow("none") << QString() << QString();
    }
    void logo()
    {
        QFETCH(QString, ayar);
        QFETCH(QString, kaynak);
        Static::genelAyarlar()["FirmaLogo"] = json::fromQString(ayar);
        QCOMPARE(PerakendeYazdir::logoSrc(), kaynak);
    }

    // A4 and A5 post the design with their format and print directly on the chosen printer on that
    // page; 80 mm sends ESC/POS bytes and asks the service for nothing.
    void kagit_data()
    {
        QTest::addColumn<int>("kagit");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("sayfa");
        QTest::newRow("A5") << int(KagitBoyut::a5) << u"A5"_s << u"A5"_s;
        QTest::newRow("A4") << int(KagitBoyut::a4) << u"A4"_s << u"A4"_s;
        QTest::newRow("80 mm") << int(KagitBoyut::mm80) << QString() << QString();
    }
    void kagit()
    {
        QFETCH(int, kagit);
        QFETCH(QString, format);
        QFETCH(QString, sayfa);
        servis::EscPosPrinter capture;
        QVERIFY(capture.listen());
        f->service().answer(Paths::tasarimListele,
            JsonObject { { "resultCode", 0 }, { "resultObject", JsonArray { JsonObject { { "tasarimHtml", "<p>#FisNo#</p>" } } } } });
        yazici->printerNames = { u"Kasa"_s };
        YaziciAyar a;
        a.kagit = KagitBoyut(kagit);
        a.yaziciAdi = u"Kasa"_s;
        a.yaziciUrl = u"ipp://localhost/printers/Kasa"_s;
        a.fisYaziciIp = u"127.0.0.1"_s;
        a.fisYaziciPort = QString::number(capture.port());
        TblSiparis b;
        b.fisNo = u"F-2"_s;
        AWAIT_INTO(const bool ok,
            PerakendeYazdir::yazdir(a, b, u"Müşteri"_s, u"Merkez"_s, { satir(u"Ekmek"_s, 1, 10, 0) }, false, u"NAKİT"_s));
        QVERIFY(ok);
        if (format.isEmpty()) {
            QVERIFY(f->service().requests(Paths::pdfOlustur).isEmpty());
            QVERIFY(waitUntil([&] { return capture.closedJobs() == 1; }));
            return;
        }
        const Json body = son(Paths::pdfOlustur);
        QCOMPARE(json::stringOr(body, "format"), format);
        QCOMPARE(json::intOf(*json::member(body, "genislik")).value_or(-1), 0);
        QCOMPARE(yazici->direct.size(), 1);
        QCOMPARE(yazici->direct.front().first, u"Kasa"_s);
        QVERIFY(yazici->direct.front().second.startsWith("%PDF"));
        QCOMPARE(yazici->layouts.back().pageSize().key(), sayfa);
        QCOMPARE(yazici->layouts.back().margins(QPageLayout::Millimeter), QMarginsF(20, 20, 20, 20));
    }

    // A5 through the real direct print: the CUPS queue gets an A5 page (pdfinfo reads it) with 20 mm
    // margins asked for.
    void a5Dogrudan()
    {
        const QString pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_s);
        PrivateCups cups;
        const QString eksik = pdfinfo.isEmpty() ? u"pdfinfo is missing (Debian package poppler-utils)"_s
            : !cups.startSaving(u"Kasa"_s)     ? cups.unavailableReason()
                                               : QString();
        if (!eksik.isEmpty()) {
            if (ciMi())
                QFAIL(qPrintable(eksik));
            QSKIP(qPrintable(eksik));
        }
        platform::setPrinting(nullptr); // the real printing layer
        f->service().answer(Paths::tasarimListele,
            JsonObject { { "resultCode", 0 }, { "resultObject", JsonArray { JsonObject { { "tasarimHtml", "<p>#FisNo#</p>#kalemler#:PIM:<p>#StokAdi#</p>" } } } } });
        YaziciAyar a;
        a.kagit = KagitBoyut::a5;
        a.yaziciAdi = u"Kasa"_s;
        a.yaziciUrl = u"ipp://localhost/printers/Kasa"_s;
        TblSiparis b;
        b.fisNo = u"F-5"_s;
        AWAIT_INTO(const bool ok,
            PerakendeYazdir::yazdir(a, b, u"Müşteri"_s, u"Merkez"_s, { satir(u"Ekmek"_s, 1, 10, 0) }, false, u"NAKİT"_s));
        QVERIFY2(ok, qPrintable(cups.log()));
        const QByteArray is = cups.jobBytes(1); // the fresh scheduler's first job
        QVERIFY2(is.startsWith("%PDF"), qPrintable(cups.log()));
        QTemporaryDir dir;
        QFile dosya(dir.filePath(u"is.pdf"_s));
        QVERIFY(dosya.open(QIODevice::WriteOnly) && dosya.write(is) == is.size());
        dosya.close();
        QProcess p;
        p.start(pdfinfo, { dosya.fileName() });
        QVERIFY(p.waitForFinished(kWaitCeilingMs));
        const QString bilgi = QString::fromUtf8(p.readAllStandardOutput());
        // A5 is 419.53 × 595.28 points; the writer keeps whole points.
        const QRegularExpressionMatch boyut = QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s).match(bilgi);
        QVERIFY2(boyut.hasMatch(), qPrintable(bilgi));
        QVERIFY2(qAbs(boyut.captured(1).toDouble() - 419.53) < 1 && qAbs(boyut.captured(2).toDouble() - 595.28) < 1, qPrintable(bilgi));
        const QStringList secenekler = cups.jobOptions(1).split(u' ');
        for (const QString &s : { u"media=A5"_s, u"page-left=57"_s, u"page-right=57"_s, u"page-top=57"_s, u"page-bottom=57"_s })
            QVERIFY2(secenekler.contains(s), qPrintable(secenekler.join(u' ')));
    }

    // --- end-of-day report ---

    void gunSonu()
    {
        f->clock().set(QDateTime(QDate(2025, 12, 10), QTime(15, 30)));
        f->service().answer(Paths::gunSonuRaporuPerakende,
            JsonObject { { "resultCode", 0 },
                { "resultObject",
                    JsonObject { { "toplamSatis", 500.0 }, { "iade", 20.0 }, { "netSatis", 480.0 }, { "nakit", 300.0 },
                        { "nakitOdeme", 50.0 }, { "krediKarti", 200.0 }, { "krediKartiOdeme", 0.0 }, { "veresiye", 0.0 },
                        { "urunler", JsonArray { JsonObject { { "stokAdi", "<Çay>" }, { "birim", "Adet" }, { "miktar", 3 }, { "tutar", 45.5 } },
                                         JsonObject { { "miktar", 1 } } } } } } });
        auto *d = new GunSonuRaporuDialog;
        f->showPage(d);
        QVERIFY(waitUntil([&] { return !d->yukleniyor(); }));
        const Json ilk = son(Paths::gunSonuRaporuPerakende);
        QCOMPARE(json::stringOr(ilk, "tarihBaslangic"), u"2025-12-10T15:30:00"_s);
        QCOMPARE(json::intOf(*json::member(ilk, "depoId")).value_or(0), -1);
        QCOMPARE(d->findChild<QLabel *>(u"tarihEtiket"_s)->text(), u"BUGÜN"_s);
        QVERIFY(!d->findChild<QToolButton *>(u"sonrakiGun"_s)->isEnabled());
        QCOMPARE(d->findChild<QLabel *>(u"nakit"_s)->text(), u"250,00 ₺"_s);
        QCOMPARE(d->findChild<QLabel *>(u"nakitIade"_s)->text(), u"− 50,00 ₺ iade ödendi"_s);
        QVERIFY(!d->findChild<QLabel *>(u"krediKartiIade"_s));
        QCOMPARE(d->findChild<QLabel *>(u"kalemSayisi"_s)->text(), u"2 kalem"_s);
        QCOMPARE(d->findChildren<QLabel *>(u"urunAdi"_s).back()->text(), u"-"_s);
        // A day back, and forward to today again.
        d->findChild<QToolButton *>(u"oncekiGun"_s)->click();
        QCOMPARE(d->tarihEtiket(), u"09.12.2025"_s);
        QVERIFY(d->findChild<QToolButton *>(u"sonrakiGun"_s)->isEnabled());
        d->findChild<QToolButton *>(u"sonrakiGun"_s)->click();
        QCOMPARE(d->tarihEtiket(), u"BUGÜN"_s);
        // A week's range steps back by one day and keeps its length.
        d->araligiAyarla(QDateTime(QDate(2025, 12, 1), QTime(0, 0)), QDateTime(QDate(2025, 12, 7), QTime(0, 0)));
        d->araligiKaydir(-1);
        QCOMPARE(d->tarihEtiket(), u"30.11.2025 – 06.12.2025"_s);
        // Both ends move by the same days, whatever their times of day.
        d->araligiAyarla(QDateTime(QDate(2025, 12, 1), QTime(18, 0)), QDateTime(QDate(2025, 12, 7), QTime(9, 0)));
        d->araligiKaydir(-1);
        QCOMPARE(d->tarihBaslangic(), QDateTime(QDate(2025, 11, 30), QTime(18, 0)));
        QCOMPARE(d->tarihBitis(), QDateTime(QDate(2025, 12, 6), QTime(9, 0)));
        d->araligiKaydir(1);
        QCOMPARE(d->tarihBaslangic(), QDateTime(QDate(2025, 12, 1), QTime(18, 0)));
        // The spreadsheet: rows 1 to 7, then the products; the PDF escapes the names.
        const QList<QStringList> x = d->excelSatirlari();
        QCOMPARE(x[4], (QStringList { u"Nakit"_s, u"250,00"_s }));
        QCOMPARE(x[8], (QStringList { u"Ürün"_s, u"Birim"_s, u"Miktar"_s, u"Tutar"_s }));
        QCOMPARE(x[9], (QStringList { u"<Çay>"_s, u"Adet"_s, u"3,00"_s, u"45,50"_s }));
        QVERIFY(d->raporHtml().contains(u"&lt;Çay&gt;"_s));
        QVERIFY(!d->raporHtml().contains(u"<Çay>"_s));
        auto dialogs = std::make_unique<platform::ScriptedFileDialogs>();
        platform::ScriptedFileDialogs *fd = dialogs.get();
        platform::setFileDialogs(std::move(dialogs));
        QTemporaryDir dir;
        const QString yol = dir.filePath(u"alt/gun-sonu-raporu.xlsx"_s);
        fd->answers = { yol };
        VERIFY_FLOW_ENDS(d->excelOlustur());
        QCOMPARE(fd->asked.front().suggestedName, u"gun-sonu-raporu.xlsx"_s);
        QVERIFY(QFile::exists(yol));
        // A file that cannot be written says so.
        fd->answers = { dir.filePath(u"alt"_s) };
        d->excelOlustur();
        QVERIFY(f->waitForTitle(u"Hata"_s));
        QCOMPARE(f->top()->text(), u"Dosya kaydedilemedi: "_s + dir.filePath(u"alt"_s));
        QVERIFY(f->press(u"Tamam"_s));
        d->pdfOlustur();
        QVERIFY(waitUntil([&] { return yazici->printed.size() == 1; }));
        QVERIFY(yazici->printed.front().second.startsWith("%PDF"));
    }

    void veriYok_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<bool>("bos");
        QTest::newRow("all zero") << u"{}"_s << true;
        QTest::newRow("on account only") << u"{\"veresiye\":10}"_s << false;
        QTest::newRow("products only") << u"{\"urunler\":[{\"stokAdi\":\"A\"}]}"_s << false;
        QTest::newRow("refunds cancel out") << u"{\"nakit\":50,\"nakitOdeme\":50}"_s << true;
    }
    void veriYok()
    {
        QFETCH(QString, cevap);
        QFETCH(bool, bos);
        f->service().answer(Paths::gunSonuRaporuPerakende,
            JsonObject { { "resultCode", 0 }, { "resultObject", *json::parse(cevap.toUtf8()) } });
        auto *d = new GunSonuRaporuDialog;
        f->showPage(d);
        QVERIFY(waitUntil([&] { return !d->yukleniyor(); }));
        QCOMPARE(d->veriYok(), bos);
        QCOMPARE(d->findChild<QToolButton *>(u"pdf"_s)->isEnabled(), !bos);
        QCOMPARE(d->findChild<QStackedWidget *>(u"govde"_s)->currentWidget()->objectName() == u"veriYok"_s, bos);
    }

    // Answers out of order: the older one is dropped; a warehouse without a name shows "-"; its cross
    // asks for all warehouses.
    void gunSonuSirasi()
    {
        int n = 0;
        f->service().on(Paths::gunSonuRaporuPerakende, [&](const servis::Request &) {
            ++n;
            JsonObject o { { "toplamSatis", double(n) } };
            return servis::Reply::envelope(o);
        });
        auto *d = new GunSonuRaporuDialog;
        f->showPage(d);
        QVERIFY(waitUntil([&] { return !d->yukleniyor(); }));
        // Answer 2 is held until answer 3 has been shown.
        f->service().hold(Paths::gunSonuRaporuPerakende, servis::nth(1));
        d->araligiKaydir(-1); // answer 2
        QVERIFY(waitUntil([&] { return n == 2; }));
        d->araligiKaydir(-1); // answer 3
        QVERIFY(waitUntil([&] { return n == 3 && !d->yukleniyor(); }));
        QCOMPARE(d->rapor().toplamSatis, 3.0);
        f->service().release(Paths::gunSonuRaporuPerakende);
        QVERIFY(waitForTransfersEnded());
        QCOMPARE(d->rapor().toplamSatis, 3.0);
        Openers::slots().depoSec = []() -> QCoro::Task<std::optional<Json>> { co_return Json(JsonObject { { "id", 2 }, { "depoAdi", "Şube" } }); };
        d->findChild<QToolButton *>(u"depoCipi"_s)->click();
        QVERIFY(waitUntil([&] { return d->depoId() == 2 && !d->yukleniyor(); }));
        QCOMPARE(d->findChild<QToolButton *>(u"depoCipi"_s)->text(), u"-"_s);
        d->findChild<QToolButton *>(u"tumDepolar"_s)->click();
        QVERIFY(waitUntil([&] { return !d->yukleniyor(); }));
        const Json tumu = son(Paths::gunSonuRaporuPerakende);
        QCOMPARE(json::intOf(*json::member(tumu, "depoId")).value_or(0), -1);
        QCOMPARE(d->findChild<QToolButton *>(u"depoCipi"_s)->text(), u"Tüm Depolar"_s);
        Openers::slots().depoSec = nullptr;
    }

    // The stand-in's report counts the till's sales, returns and collections of the day.
    void gunSonuServis()
    {
        servis::DemoStore &s = f->service().store();
        const qint64 cari = s.rows(u"Cari"_s).front().as_object().at("id").to_number<qint64>();
        const auto fatura = [&](int tur, double net, const char *aciklama) {
            JsonObject b { { "fisTur", tur }, { "cariId", cari }, { "depoId", 1 }, { "tarih", "2025-12-10T10:00:00" },
                { "netToplam", net }, { "aciklama", aciklama } };
            JsonObject l { { "stokId", 3 }, { "stokAdi", "Çay" }, { "birimAdi", "Adet" }, { "miktar", 2.0 }, { "netToplam", net },
                { "kdvTutari", 0.0 } };
            return JsonObject { { "fisBaslik", b }, { "fisDetaylar", JsonArray { l } } };
        };
        const auto post = [&](const QString &path, const Json &body) {
            servis::Request r { "POST", path, {}, json::writeBytes(body) };
            return json::parse(s.handle(r)->body).value_or(Json());
        };
        JsonObject tahsilat { { "fisTur", 1 }, { "kasaId", 1 }, { "cariId", cari }, { "tutar", 100.0 }, { "tarih", "2025-12-10T10:00:00" } };
        post(u"/Belge/FaturaOlusturOdemeli"_s, JsonObject { { "fatura", fatura(8, 100, "NAKİT (Hesap)") }, { "tahsilat", tahsilat }, { "odemeTur", 1 } });
        post(u"/Belge/FaturaOlustur"_s, fatura(8, 40, "VERESİYE"));
        JsonObject iade = tahsilat;
        iade["fisTur"] = 2;
        iade["tutar"] = 30.0;
        post(u"/Belge/FaturaOlusturOdemeli"_s, JsonObject { { "fatura", fatura(3, 30, "NAKİT İADE (Hesap)") }, { "tahsilat", iade }, { "odemeTur", 1 } });
        const Json r = post(u"/Dashboard/GunSonuRaporuPerakende"_s,
            JsonObject { { "tarihBaslangic", "2025-12-10T00:00:00" }, { "tarihBitis", "2025-12-10T23:00:00" }, { "depoId", -1 } });
        const Json &o = r.at("resultObject");
        QCOMPARE(o.at("toplamSatis").as_double(), 140.0);
        QCOMPARE(o.at("iade").as_double(), 30.0);
        QCOMPARE(o.at("nakit").as_double(), 100.0);
        QCOMPARE(o.at("nakitOdeme").as_double(), 30.0);
        QCOMPARE(o.at("veresiye").as_double(), 40.0);
        QCOMPARE(o.at("urunler").as_array().size(), size_t(1));
        QCOMPARE(o.at("urunler").at(0).at("miktar").as_double(), 4.0);
        const Json baska = post(u"/Dashboard/GunSonuRaporuPerakende"_s,
            JsonObject { { "tarihBaslangic", "2025-12-11T00:00:00" }, { "tarihBitis", "2025-12-11T00:00:00" }, { "depoId", -1 } });
        QCOMPARE(baska.at("resultObject").at("toplamSatis").as_double(), 0.0);
    }

    // --- customer display ---

    void musteriEkrani()
    {
        auto cift = std::make_unique<DisplayDouble>();
        DisplayDouble *d = cift.get();
        platform::setDisplayWindows(std::move(cift));
        Static::genelAyarlar()["FirmaLogo"] = "bm90IGEgcG5n";
        // Without the flag, or with one screen: no window.
        {
            MusteriEkraniYoneticisi m;
            VERIFY_FLOW_ENDS(m.ac());
            QVERIFY(!m.acik());
        }
        Static::setAdmin(false);
        Static::yetkiler()["IslemYetkileri"] = JsonObject { { "MusteriEkraniAktif", true } };
        d->rects = { QRect(0, 0, 100, 100) };
        {
            MusteriEkraniYoneticisi m;
            VERIFY_FLOW_ENDS(m.ac());
            QVERIFY(!m.acik());
        }
        d->rects.append(QRect(100, 0, 100, 100));
        MusteriEkraniYoneticisi m;
        VERIFY_FLOW_ENDS(m.ac());
        QVERIFY(m.acik());
        QCOMPARE(d->opened, QStringList { u"musteri_ekrani"_s });
        const QList<TblSiparisDetay> sepet { satir(u"Çay"_s, 2, 10, 0) };
        m.guncelle(sepet, 20);
        m.guncelle(sepet, 20);
        QVERIFY(waitUntil([&] { return m.sonVeri().has_value(); }));
        QCOMPARE(d->calls.size(), 1);
        QCOMPARE(d->calls[0].second,
            u"{\"items\":[{\"ad\":\"Çay\",\"miktar\":2.0,\"tutar\":20.0}],\"toplam\":20.0,\"musteriUnvan\":\"\",\"firmaLogoBase64\":\"bm90IGEgcG5n\"}"_s
                .replace(u"\"musteriUnvan\":\"\""_s, u"\"musteriUnvan\":\""_s + Ortak::musteriUnvan() + u"\""_s));
        // A display that does not answer: six attempts, then nothing.
        d->failures = 100;
        m.guncelle({ satir(u"Su"_s, 1, 5, 0) }, 5);
        QVERIFY(waitUntil([&] { return d->calls.size() == 7; }));
        QTest::qWait(700);
        QCOMPARE(d->calls.size(), 7);
        // A newer basket while the older one's call is out, and fails: the older is never sent again.
        d->failures = 1;
        d->hold();
        m.guncelle({ satir(u"A"_s, 1, 1, 0) }, 1);
        QVERIFY(waitUntil([&] { return d->calls.back().second.contains(u"\"A\""_s); }));
        m.guncelle({ satir(u"B"_s, 1, 2, 0) }, 2);
        d->release();
        QVERIFY(waitUntil([&] { return m.sonVeri() && m.sonVeri()->contains(u"\"B\""_s); }));
        QTest::qWait(500);
        QCOMPARE(d->calls.back().second.contains(u"\"B\""_s), true);
        int a = 0;
        for (const auto &c : d->calls)
            a += c.second.contains(u"\"ad\":\"A\""_s) ? 1 : 0;
        QCOMPARE(a, 1);
        VERIFY_FLOW_ENDS(m.kapat());
        QCOMPARE(d->calls.back().first, u"kapat"_s);
        QVERIFY(!m.acik());
    }

    void ekranGorunumu()
    {
        MusteriEkraniApp app;
        QVERIFY(app.mesaj(u"sepetGuncelle"_s,
            *json::parse(QByteArray(
                R"({"items":[{"ad":"Çay","miktar":2.0,"tutar":1234.5},{"ad":"Su"},{"ad":"Peynir","miktar":1250.125,"tutar":0}],"toplam":1234.5,"musteriUnvan":"Vorl","firmaLogoBase64":"%%%"})"))));
        QVERIFY(!app.bosDurumda());
        QStringList miktarlar, tutarlar;
        for (QLabel *l : app.findChildren<QLabel *>(u"miktar"_s))
            miktarlar << l->text();
        for (QLabel *l : app.findChildren<QLabel *>(u"tutar"_s))
            tutarlar << l->text();
        QCOMPARE(miktarlar, (QStringList { u"2x"_s, u"0x"_s, u"1.250,125x"_s }));
        QCOMPARE(tutarlar.front(), u"1.234,50 ₺"_s);
        QCOMPARE(app.findChild<QLabel *>(u"toplamTutar"_s)->text(), u"1.234,50 ₺"_s);
        QCOMPARE(app.findChild<QLabel *>(u"musteriUnvan"_s)->text(), u"Vorl"_s);
        // An empty basket: the idle view; a logo that is not Base64 shows the shop symbol.
        QVERIFY(app.mesaj(u"sepetGuncelle"_s, *json::parse(QByteArray(R"({"items":[],"toplam":0,"firmaLogoBase64":"%%%"})"))));
        QVERIFY(app.bosDurumda());
        QVERIFY(!app.logoVar());
        QVERIFY(!app.mesaj(u"baska"_s, nullptr));
    }

    // With a second screen the display goes on it, also where both screens start at 0,0 (two X screens): by
    // the screen, not by a position alone. The offscreen platform has one screen, so the case runs again in a
    // child process whose platform has two.
    void ikinciEkran()
    {
        if (QGuiApplication::screens().size() < 2) {
            QTemporaryDir klasor;
            QVERIFY(klasor.isValid());
            QFile ayar(klasor.filePath(u"iki.ekran.json"_s));
            QVERIFY(ayar.open(QIODevice::WriteOnly));
            ayar.write(R"({"screens":[{"name":"kasa","x":0,"y":0,"width":1366,"height":768},)"
                       R"({"name":"musteri","x":0,"y":0,"width":1024,"height":600}]})");
            ayar.close();
            QProcess cocuk;
            QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
            ortam.insert(u"QT_QPA_PLATFORM"_s, u"offscreen:configfile="_s + ayar.fileName());
            cocuk.setProcessEnvironment(ortam);
            cocuk.setProcessChannelMode(QProcess::MergedChannels);
            cocuk.start(QCoreApplication::applicationFilePath(), { u"tst_perakende_ekran"_s, u"ikinciEkran"_s });
            QVERIFY(waitUntil([&] { return cocuk.state() == QProcess::NotRunning; }));
            QVERIFY2(cocuk.exitStatus() == QProcess::NormalExit && cocuk.exitCode() == 0, cocuk.readAll().constData());
            return;
        }
        platform::setDisplayWindows(nullptr);
        QCOMPARE(platform::displayWindows().screens().size(), 2);
        MusteriEkraniApp app;
        app.show();
        QScreen *ikinci = QGuiApplication::screens().at(1);
        QCOMPARE(app.screen(), ikinci);
        QCOMPARE(app.geometry(), ikinci->availableGeometry());
    }

    // The display asks for Roboto; installed (Debian's fonts-roboto), it is the family drawn.
    void ekranYazisi()
    {
        if (!QFontDatabase::families().contains(u"Roboto"_s)) {
            if (ciMi())
                QFAIL("Roboto is not installed (Debian package fonts-roboto)");
            QSKIP("Roboto is not installed (Debian package fonts-roboto)");
        }
        MusteriEkraniApp app;
        QVERIFY(app.mesaj(u"sepetGuncelle"_s, *json::parse(QByteArray(R"({"items":[{"ad":"Çay","miktar":1.0,"tutar":5.0}],"toplam":5.0,"musteriUnvan":"Vorl"})"))));
        for (const char *ad : { "musteriUnvan", "ad", "tutar", "toplamTutar", "toplamBaslik" })
            QCOMPARE(QFontInfo(app.findChild<QLabel *>(QString::fromLatin1(ad))->font()).family(), u"Roboto"_s);
    }

    // Animations are checked by their settings and their end, never by the clock: the report's body
    // changes with a 180 ms cross-fade, the display's theme colours move over 200 ms.
    void gecisler_data()
    {
        QTest::addColumn<QString>("ne");
        QTest::newRow("report body") << u"rapor"_s;
        QTest::newRow("display theme") << u"ekran"_s;
    }
    void gecisler()
    {
        QFETCH(QString, ne);
        Navigator::setAnimationsEnabled(true);
        if (ne == u"rapor"_s) {
            f->service().answer(Paths::gunSonuRaporuPerakende,
                JsonObject { { "resultCode", 0 }, { "resultObject", JsonObject { { "toplamSatis", 10.0 } } } });
            auto *d = new GunSonuRaporuDialog;
            f->showPage(d);
            const CrossFadeStack *govde = d->govde();
            QCOMPARE(govde->fade()->duration(), 180);
            QCOMPARE(govde->fade()->startValue().toReal(), 1.0);
            QCOMPARE(govde->fade()->endValue().toReal(), 0.0);
            QVERIFY(waitUntil([&] { return !d->yukleniyor() && !govde->covered(); }));
            QCOMPARE(govde->currentIndex(), 2);
            d->araligiKaydir(-1); // the spinner fades in over the figures
            QCOMPARE(govde->currentIndex(), 0);
            QVERIFY(govde->covered());
            QVERIFY(waitUntil([&] { return !d->yukleniyor() && !govde->covered(); }));
            QCOMPARE(govde->currentIndex(), 2);
            QCOMPARE(govde->fade()->state(), QAbstractAnimation::Stopped);
            return;
        }
        MusteriEkraniApp app;
        app.resize(400, 300);
        app.show();
        const FadedColour &serit = app.tema().accent();
        const FadedColour &zemin = app.tema().background();
        QCOMPARE(serit.current(), Theme::color(Theme::Role::accent));
        QCOMPARE(zemin.current(), Theme::color(Theme::Role::page));
        QCOMPARE(serit.fade()->duration(), 200);
        QCOMPARE(zemin.fade()->duration(), 200);
        QPalette tema = app.palette();
        tema.setColor(QPalette::Highlight, Theme::color(Theme::Role::violet));
        tema.setColor(QPalette::Window, Theme::color(Theme::Role::canvas));
        app.setPalette(tema);
        QVERIFY(serit.fade()->moving() && zemin.fade()->moving());
        QCOMPARE(serit.target(), Theme::color(Theme::Role::violet));
        QVERIFY(waitUntil([&] { return !serit.fade()->moving() && !zemin.fade()->moving(); }));
        QCOMPARE(serit.current(), Theme::color(Theme::Role::violet));
        QCOMPARE(zemin.current(), Theme::color(Theme::Role::canvas));
    }

    // On a small screen (the offscreen one is 800 × 600): at every window width from the column rule's
    // narrowest up, the retail screen is laid out in the window's width, with each of its parts whole
    // within the window and reachable, with five lines as with none and with every badge shown, and each
    // basket card's texts whole. The window asks for no more than the screen has and for no more than
    // that narrowest width; a narrower window is made that wide. Leaving the screen gives the window
    // back its least width and its width.
    void kucukEkran_data()
    {
        QTest::addColumn<int>("genislik"); // the window's before the screen opens
        QTest::addColumn<int>("satir");
        QTest::addColumn<bool>("hepsi"); // the scale on, a held sale and a return: every badge shown
        QTest::addColumn<int>("sonra"); // the window's width then made, at the same height (0: kept)
        for (int g : { 700, 800, 1024 })
            for (int n : { 0, 5 })
                QTest::addRow("%d, %d lines", g, n) << g << n << false << 0;
        // 784: an 800 × 600 screen's window with its frame.
        for (int g : { 725, 784, 830 })
            QTest::addRow("%d, 5 lines", g) << g << 5 << false << 0;
        QTest::newRow("700, 5 lines, every badge") << 700 << 5 << true << 0;
        QTest::newRow("800, 5 lines, every badge") << 800 << 5 << true << 0;
        QTest::newRow("500, made wider") << 500 << 0 << false << 0;
        // The window's side dragged.
        QTest::newRow("1024 to 960, 5 lines") << 1024 << 5 << false << 960;
        QTest::newRow("1024 to 900, 5 lines") << 1024 << 5 << false << 900;
        QTest::newRow("1024 to 960, 5 lines, every badge") << 1024 << 5 << true << 960;
        QTest::newRow("900 to 1024, 5 lines") << 900 << 5 << false << 1024;
    }
    void kucukEkran()
    {
        QFETCH(int, genislik);
        QFETCH(int, satir);
        QFETCH(bool, hepsi);
        QFETCH(int, sonra);
        servis::DeviceBridge bridge;
        QVERIFY(bridge.listen());
        YaziciAyar ayar;
        ayar.teraziAktif = hepsi;
        ayar.ykIp = u"127.0.0.1"_s;
        ayar.ykPort = QString::number(bridge.port());
        VERIFY_FLOW_ENDS(ayar.kaydet());
        Static::setAdmin(false);
        const qint64 cariId = f->service().store().rows(u"Cari"_s).front().as_object().at("id").to_number<qint64>();
        Static::yetkiler()["IslemYetkileri"] = JsonObject { { "PerakendeCariHesapId", cariId } };
        const auto geriAl = qScopeGuard([] { Static::setAdmin(false); });

        if (sonra > 0) {
            // A name whose card is one line taller at 960 and 900 than at 1024.
            JsonObject cay = *f->service().store().get(u"Stok"_s, 5);
            cay["aciklama"] = "Rize Siyah Çay Tomurcuk Filizi 1 kg";
            f->service().store().save(u"Stok"_s, cay);
        }
        QWidget &pencere = f->window();
        f->resize(QSize(genislik, 600));
        QCOMPARE(pencere.width(), genislik);
        const QSize oncekiEnAz = pencere.minimumSize();
        QSize onceki = pencere.size();
        const int ekran = pencere.screen()->availableGeometry().width();

        QPointer<PerakendeSatisEkrani> e = new PerakendeSatisEkrani;
        Route *route = f->showPage(e);
        QVERIFY(waitUntil([&] { return e && e->acilisBitti() && !e->stoklar().empty(); }));
        const auto ekle = [&](int i) {
            const int onceki = int(e->sepet().size());
            e->izgara()->onTap(i);
            return waitUntil([&] { return e->sepet().size() == onceki + 1 && !e->eklemeBekliyor(); });
        };
        if (hepsi) {
            QVERIFY(ekle(satir));
            e->beklet(u"Masa 1"_s);
            QVERIFY(e->sepet().isEmpty());
        }
        for (int i = 0; i < satir; ++i)
            QVERIFY(ekle(i));
        if (hepsi) {
            e->findChild<SatisButonu *>(u"btnIade"_s)->click();
            // A discounted line: its badge and its discount under the total.
            SatirModeli *model = e->sepetListesi()->satirModeli();
            model->degistir(0, Belge::perakendeSatirHesapla(model->satir(0).copyWith({ .indirim1 = 10.0 })));
        }

        // The window: as wide as it was, or as the column rule's narrowest width when it was narrower,
        // never wider than the screen; the screen laid out in it.
        QVERIFY(e->minimumWidth() <= Perakende::gridCountGenisligi(3));
        const int beklenen = qMax(genislik, Perakende::gridCountGenisligi(3));
        QVERIFY2(waitUntil([&] { return pencere.width() == beklenen && e->width() == beklenen; }),
            qPrintable(u"%1 wide for %2, the screen %3"_s.arg(pencere.width()).arg(beklenen).arg(e->width())));
        QVERIFY(pencere.minimumWidth() <= ekran);
        QVERIFY(pencere.minimumWidth() <= Perakende::gridCountGenisligi(3));

        // Whole: shown, not cut by any of its parents up to the window, its text not cut short. A part
        // in a scrolling column is scrolled to first.
        const auto butun = [&](QWidget *w) -> QString {
            const QString ad = w->objectName() + u" "_s + QString::fromLatin1(w->metaObject()->className());
            if (!w->isVisible())
                return ad + u" hidden"_s;
            for (QWidget *p = w->parentWidget(); p && p != &pencere; p = p->parentWidget())
                if (auto *kaydirma = qobject_cast<QScrollArea *>(p))
                    kaydirma->ensureWidgetVisible(w, 0, 0);
            QRect r = w->rect();
            for (QWidget *c = w; c != &pencere; c = c->parentWidget()) {
                r.translate(c->pos());
                if (!c->parentWidget()->rect().contains(r))
                    return ad + u" cut by "_s + c->parentWidget()->objectName();
            }
            if (auto *b = qobject_cast<SatisButonu *>(w)) {
                // As the button draws it: an icon, a gap and the text.
                const int metin = QFontMetrics(Theme::font(Theme::Type::label)).horizontalAdvance(b->text()) + 2;
                if (metin > w->width() - 1 - 12 - 16 - 7)
                    return ad + u": "_s + b->text() + u" cut short"_s;
            } else if (qobject_cast<QLabel *>(w) || qobject_cast<QToolButton *>(w)) {
                if (w->width() < w->sizeHint().width())
                    return ad + u": %1 of %2"_s.arg(w->width()).arg(w->sizeHint().width());
            }
            return {};
        };
        const auto listede = [&](QWidget *w) {
            for (QWidget *p = w->parentWidget(); p && p != e; p = p->parentWidget())
                if (p == e->sepetListesi() || p == e->izgara() || p == e->kategoriListesi() || qobject_cast<QLineEdit *>(p))
                    return true;
            return false;
        };
        const auto sorun = [&]() -> QString {
            QStringList adlar { u"detaylar"_s, u"ykRozeti"_s, u"fisNoRozeti"_s, u"saat"_s, u"baslik"_s, u"aramaAlani"_s,
                u"ekleButonu"_s, u"yazarkasaAnahtari"_s, u"toplamNet"_s, u"toplamKdv"_s, u"toplamIsk"_s, u"satirSayisi"_s,
                u"adetToplami"_s, u"genelToplam"_s };
            for (const QString &b :
                { u"btnCari"_s, u"btnBeklet"_s, u"btnIade"_s, u"btnTopluIndirim"_s, u"btnParaUstu"_s, u"btnYazdir"_s,
                    u"btnTemizle"_s, u"btnKapat"_s, u"btnParcali"_s, u"btnVeresiye"_s, u"btnKrediKarti"_s, u"btnNakit"_s })
                adlar << b;
            if (e->seciliCariUnvan())
                adlar << u"cariBaslik"_s;
            if (hepsi)
                adlar << u"teraziGostergesi"_s << u"bekleyenRozeti"_s << u"iadeRozeti"_s;
            for (const QString &ad : std::as_const(adlar)) {
                QWidget *w = e->findChild<QWidget *>(ad);
                if (!w)
                    return ad + u" missing"_s;
                if (const QString s = butun(w); !s.isEmpty())
                    return s;
            }
            // And every other label, button and field of the screen.
            for (QWidget *w : e->findChildren<QWidget *>())
                if (w->isVisible() && !listede(w)
                    && (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)))
                    if (const QString s = butun(w); !s.isEmpty())
                        return s;
            return {};
        };
        QString ilk;
        QVERIFY2(waitUntil([&] { return (ilk = sorun()).isEmpty(); }), qPrintable(ilk));
        // The basket's cards as wide as its list: nothing of them lies off to the side.
        SatirListesi *liste = e->sepetListesi();
        QCOMPARE(liste->model()->rowCount(), satir);
        QCOMPARE(liste->horizontalScrollBar()->maximum(), 0);
        for (int i = 0; i < satir; ++i)
            QVERIFY(liste->visualRect(liste->model()->index(i, 0)).right() < liste->viewport()->width());
        // Each card's amounts, captions and badges whole, its name and grey line whole on their lines, and
        // painted as laid out.
        const auto kartlar = [&] {
            for (int i = 0; i < satir; ++i)
                if (!waitUntil([&] { return (ilk = kartSorunu(liste, i)).isEmpty() && (ilk = cizimSorunu(liste, i)).isEmpty(); }))
                    return false;
            return true;
        };
        QVERIFY2(kartlar(), qPrintable(ilk));
        if (sonra > 0) {
            // The window made narrower or wider by its side: the cards follow, some of them to another height.
            QList<int> yukseklikler;
            for (int i = 0; i < satir; ++i)
                yukseklikler << liste->visualRect(liste->model()->index(i, 0)).height();
            f->resize(QSize(sonra, pencere.height()));
            QVERIFY(waitUntil([&] { return pencere.width() == sonra && e->width() == sonra; }));

            onceki = pencere.size();
            QVERIFY(waitUntil([&] {
                for (int i = 0; i < satir; ++i)
                    if (liste->kartDuzeni(i).yukseklik + 8 != yukseklikler[i])
                        return true;
                return false;
            }));
            QVERIFY2(kartlar(), qPrintable(ilk));
            QVERIFY2(waitUntil([&] { return (ilk = sorun()).isEmpty(); }), qPrintable(ilk));
        }

        // Detaylar opens the drawer; its return switch is whole within the window.
        e->findChild<QToolButton *>(u"detaylar"_s)->click();
        QVERIFY(waitUntil([&] { return e->cekmece()->isOpen() && e->cekmece()->findChild<QWidget *>(u"iadeAnahtari"_s); }));
        QVERIFY2(waitUntil([&] {
            for (const QString &ad : { u"iadeAnahtari"_s, u"iadeIslemi"_s, u"cekmeceKaydet"_s })
                if (QWidget *w = e->cekmece()->findChild<QWidget *>(ad); !w || !(ilk = butun(w)).isEmpty())
                    return false;
            return true;
        }),
            qPrintable(ilk));
        e->cekmece()->close();

        // Leaving gives the window back what it had.
        e->findChild<SatisButonu *>(u"btnKapat"_s)->click();
        if (satir > 0 || hepsi) {
            QVERIFY(f->waitForTitle(u"Uyarı"_s));
            QVERIFY(f->press(u"Evet"_s));
        }
        QVERIFY(waitUntil([&] { return !f->navigator().routes().contains(route); }));
        QVERIFY2(waitUntil([&] { return pencere.minimumSize() == oncekiEnAz && pencere.size() == onceki; }),
            qPrintable(u"%1 × %2, least %3"_s.arg(pencere.width()).arg(pencere.height()).arg(pencere.minimumWidth())));
    }

    // A window too low for the whole action column: its top group scrolls, and shows it has more past
    // its edge, an arrow over a fade that scrolls on a tap; at the end TEMİZLE and KAPAT are whole in
    // view and the arrow shows the way back. A window that holds the column shows no arrow.
    void kisaPencere_data()
    {
        QTest::addColumn<int>("yukseklik");
        QTest::addColumn<bool>("kayar");
        QTest::newRow("500") << 500 << true;
        QTest::newRow("552") << 552 << true;
        QTest::newRow("900") << 900 << false;
    }
    void kisaPencere()
    {
        QFETCH(int, yukseklik);
        QFETCH(bool, kayar);
        Static::setAdmin(false);
        const qint64 cariId = f->service().store().rows(u"Cari"_s).front().as_object().at("id").to_number<qint64>();
        Static::yetkiler()["IslemYetkileri"] = JsonObject { { "PerakendeCariHesapId", cariId } };
        const auto geriAl = qScopeGuard([] { Static::setAdmin(false); });
        f->resize(QSize(800, yukseklik));
        QPointer<PerakendeSatisEkrani> e = new PerakendeSatisEkrani;
        f->showPage(e);
        QVERIFY(waitUntil([&] { return e && e->acilisBitti(); }));
        auto *ust = e->findChild<QScrollArea *>(u"ustButonlar"_s);
        auto *asagi = e->findChild<QAbstractButton *>(u"ustButonlarAsagi"_s);
        auto *yukari = e->findChild<QAbstractButton *>(u"ustButonlarYukari"_s);
        QVERIFY(ust && asagi && yukari);
        QScrollBar *cubuk = ust->verticalScrollBar();
        // Wholly in the group's visible part.
        const auto gorunur = [&](QWidget *w) {
            const QRect r(w->mapTo(ust->viewport(), QPoint(0, 0)), w->size());
            return ust->viewport()->rect().contains(r);
        };
        const auto kenarda = [&](QWidget *ipucu, bool alt) {
            const QRect v = ust->viewport()->geometry();
            return ipucu->isVisible() && ipucu->width() == v.width() && ipucu->height() > 0
                && (alt ? ipucu->geometry().bottom() == v.bottom() : ipucu->geometry().top() == v.top());
        };
        QWidget *kapat = e->buton(u"btnKapat"_s);
        QWidget *temizle = e->buton(u"btnTemizle"_s);
        if (!kayar) {
            QVERIFY(waitUntil([&] { return cubuk->maximum() == 0 && gorunur(kapat); }));
            QVERIFY(!asagi->isVisible() && !yukari->isVisible());
            return;
        }
        QVERIFY(waitUntil([&] { return cubuk->maximum() > 0 && kenarda(asagi, true); }));
        QVERIFY(!gorunur(kapat));
        QVERIFY(!yukari->isVisible());
        // Tapping the arrow scrolls to the end, where the arrow goes and the one back shows.
        for (int i = 0; i < 10 && asagi->isVisible(); ++i)
            QTest::mouseClick(asagi, Qt::LeftButton);
        QCOMPARE(cubuk->value(), cubuk->maximum());
        QVERIFY(!asagi->isVisible());
        QVERIFY(kenarda(yukari, false));
        QVERIFY(gorunur(kapat) && gorunur(temizle));
        // Neither arrow lies over them.
        for (QWidget *b : { kapat, temizle })
            QVERIFY(!QRect(b->mapTo(ust, QPoint(0, 0)), b->size()).intersects(yukari->geometry()));
        QTest::mouseClick(yukari, Qt::LeftButton);
        QVERIFY(cubuk->value() < cubuk->maximum());
        QVERIFY(kenarda(asagi, true));
    }

    // A display that answers each call just as its time runs out, many times over: the answer and the
    // limit fall due in the same pass of the event loop, whichever of them the call then takes. Every
    // call ends with its own answer, and nothing reaches a wait that has ended (the sanitizer build would
    // stop there). The thread may also be held before the call first waits (a loaded machine): the
    // limit is then due when the display reads the call, and its answer comes in that same pass.
    void sinirdaGelenCevap_data()
    {
        QTest::addColumn<bool>("onceTutulur"); // the thread is held past the limit before the call waits
        QTest::newRow("held after the answer") << false;
        QTest::newRow("held before the call waits") << true;
    }
    void sinirdaGelenCevap()
    {
        QFETCH(bool, onceTutulur);
        constexpr std::chrono::milliseconds sinir(40);
        EkranKanali k;
        QVERIFY(k.ac(sinir));
        // Each call is answered (every third refused), then the thread is held past the limit: the call
        // finds both due together.
        int cevaplanan = 0;
        QObject::connect(&k.ekran, &QLocalSocket::readyRead, &k.ekran, [&] {
            while (k.ekran.canReadLine()) {
                const Json istek = json::parse(k.ekran.readLine().trimmed()).value_or(Json());
                const Json *args = json::member(istek, "args");
                const Json *toplam = args ? json::member(*args, "toplam") : nullptr;
                k.cevapla(istek, toplam && json::intOf(*toplam).value_or(0) % 3 != 0);
                ++cevaplanan;
                QThread::msleep(static_cast<unsigned long>(sinir.count() * 3 / 2));
            }
        });
        constexpr int kez = 40;
        for (int i = 0; i < kez; ++i) {
            auto cagri = k.pencere->call(u"sepetGuncelle"_s, JsonObject { { "toplam", i } });
            if (onceTutulur)
                QThread::msleep(static_cast<unsigned long>(sinir.count() * 3 / 2));
            AWAIT_INTO(const bool sonuc, std::move(cagri));
            QCOMPARE(sonuc, i % 3 != 0);
        }
        QCOMPARE(cevaplanan, kez);
    }

    // An answer that comes after its call gave up is not the next call's: the next call waits for its
    // own. The late answer and the next call's are both there before the next call is made.
    void gecGelenCevap_data()
    {
        QTest::addColumn<QString>("method"); // of the call after the late answer
        QTest::addColumn<bool>("gec"); // the late answer
        QTest::addColumn<bool>("kendi"); // the next call's own answer
        QTest::newRow("update after a late yes") << u"sepetGuncelle"_s << true << false;
        QTest::newRow("update after a late no") << u"sepetGuncelle"_s << false << true;
        QTest::newRow("close after a late yes") << u"kapat"_s << true << false;
        QTest::newRow("close after a late no") << u"kapat"_s << false << true;
    }
    void gecGelenCevap()
    {
        QFETCH(QString, method);
        QFETCH(bool, gec);
        QFETCH(bool, kendi);
        EkranKanali k;
        QVERIFY(k.ac(std::chrono::milliseconds(40)));
        // The display holds its answer: the call's time runs out.
        AWAIT_INTO(const bool ilkSonuc, k.pencere->call(u"sepetGuncelle"_s, JsonObject { { "toplam", 1 } }));
        QVERIFY(!ilkSonuc);
        QVERIFY(waitUntil([&] { return k.ekran.canReadLine(); }));
        const Json ilk = json::parse(k.ekran.readLine().trimmed()).value_or(Json());
        QCOMPARE(json::stringOr(ilk, "method"), u"sepetGuncelle"_s);
        const qint64 no = EkranKanali::numara(ilk).value_or(0);
        // Then the late answer, and the next call's answer after it.
        k.cevapla(ilk, gec);
        k.cevapla(JsonObject { { "no", no + 1 } }, kendi);
        AWAIT_INTO(const bool sonrakiSonuc, k.pencere->call(method, nullptr));
        QCOMPARE(sonrakiSonuc, kendi);
        QVERIFY(waitUntil([&] { return k.ekran.canReadLine(); }));
        const Json ikinci = json::parse(k.ekran.readLine().trimmed()).value_or(Json());
        QCOMPARE(json::stringOr(ikinci, "method"), method);
        QVERIFY(EkranKanali::numara(ilk).has_value());
        QCOMPARE(EkranKanali::numara(ikinci), std::optional<qint64>(no + 1));
    }

    // The late answer comes alone while the next call waits: it changes nothing, and the call ends
    // with its own answer once that comes.
    void gecGelenCevapTekBasina_data()
    {
        QTest::addColumn<bool>("gec"); // the late answer
        QTest::addColumn<bool>("kendi"); // the waiting call's own answer
        QTest::newRow("late yes, own no") << true << false;
        QTest::newRow("late no, own yes") << false << true;
    }
    void gecGelenCevapTekBasina()
    {
        QFETCH(bool, gec);
        QFETCH(bool, kendi);
        // The first call gives up at the window's limit; the next one is answered within it. A run in
        // which the next call lasted the limit (a loaded machine) may have seen it give up, and is made
        // again with twice the limit.
        for (std::chrono::milliseconds sinir(1500);; sinir *= 2) {
            EkranKanali k;
            QVERIFY(k.ac(sinir));
            AWAIT_INTO(const bool ilkSonuc, k.pencere->call(u"sepetGuncelle"_s, JsonObject { { "toplam", 1 } }));
            QVERIFY(!ilkSonuc);
            QVERIFY(waitUntil([&] { return k.ekran.canReadLine(); }));
            const Json ilk = json::parse(k.ekran.readLine().trimmed()).value_or(Json());
            // The next call is made and waits.
            QElapsedTimer suresi;
            suresi.start();
            std::optional<bool> sonuc;
            auto cagri = sonucunuYaz(k.pencere->call(u"kapat"_s, nullptr), sonuc);
            QVERIFY(waitUntil([&] { return k.ekran.canReadLine(); }));
            const Json ikinci = json::parse(k.ekran.readLine().trimmed()).value_or(Json());
            QCOMPARE(EkranKanali::numara(ikinci), std::optional<qint64>(EkranKanali::numara(ilk).value_or(0) + 1));
            // The late answer alone, read by the window's side before anything else is sent.
            k.cevapla(ilk, gec);
            QVERIFY(waitUntil([&] { return k.okundu(); }));
            const bool bitmisti = sonuc.has_value();
            if (!bitmisti) {
                k.cevapla(ikinci, kendi);
                QVERIFY(waitUntil([&] { return sonuc.has_value(); }));
            }
            VERIFY_FLOW_ENDS(std::move(cagri));
            if (suresi.elapsed() >= sinir.count() && sinir * 2 <= std::chrono::milliseconds(kWaitCeilingMs))
                continue;
            QVERIFY(!bitmisti);
            QCOMPARE(*sonuc, kendi);
            break;
        }
    }

    // The layer may go while a window comes up: the window still has the layer's limit.
    void katmanGidinceAcilis()
    {
        EkranKanali k;
        QVERIFY(k.ac(std::chrono::milliseconds(40), true));
        AWAIT_INTO(const bool sonuc, k.pencere->call(u"sepetGuncelle"_s, JsonObject {}));
        QVERIFY(!sonuc);
    }

    // The real second process: opened offscreen, updated, closed.
    void gercekPencere()
    {
        const QString program = QDir(QStringLiteral(QT_TESTCASE_BUILDDIR)).filePath(u"../vorl_rezed"_s);
        if (!QFile::exists(program))
            QSKIP("the application is not built");
        platform::setDisplayProgram(program);
        Static::setAdmin(false);
        Static::yetkiler()["IslemYetkileri"] = JsonObject { { "MusteriEkraniAktif", true } };
        // Two screens (offscreen has one); the window is the real process.
        class IkiEkran final : public platform::DisplayWindows {
        public:
            std::unique_ptr<platform::DisplayWindows> gercek = platform::processDisplayWindows();
            QList<QRect> screens() const override { return { QRect(0, 0, 800, 600), QRect(800, 0, 640, 480) }; }
            QCoro::Task<std::shared_ptr<platform::DisplayWindow>> open(QString a) override { return gercek->open(a); }
        };
        platform::setDisplayWindows(std::make_unique<IkiEkran>());
        {
            MusteriEkraniYoneticisi m;
            VERIFY_FLOW_ENDS(m.ac());
            QVERIFY(m.acik());
            m.guncelle({ satir(u"Çay"_s, 1, 10, 0) }, 10);
            QVERIFY(waitUntil([&] { return m.sonVeri().has_value(); }));
            QCOMPARE(m.gonderimSayisi(), 1);
            VERIFY_FLOW_ENDS(m.kapat());
            QVERIFY(!m.acik());
        }
        platform::setDisplayProgram({});
    }
};

QTEST_MAIN(TestPerakendeEkran)
#include "tst_perakende_ekran.moc"
