// The tables overview through its widgets against the stand-in: cards and their texts, counts,
// areas and states, the search, the layouts by width, the working day and opening a table.

#include "library/components/page/theme.h"
#include "library/services/page.registry.h"
#include "library/services/paths.cafe.h"
#include "pages/anasayfa/build.page.h"
#include "pages/moduller/cafe.restorant/satis/masalar.h"
#include "servis/demo.store.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

const QDateTime kSaat(QDate(2026, 3, 14), QTime(12, 30));

// Builds a list row from JSON text, which must be valid because the parse result is dereferenced
// directly.
EntMasaListeDetay satir(const char *json)
{
    return EntMasaListeDetay::fromJson(*json::parse(QByteArray(json)));
}

// Tables with an area missing, an empty one, a state missing and an unknown state.
const char *const kOzelListe = R"({"resultCode":0,"resultObject":[
  {"id":1,"masaAdi":"Bahçe 1","masaBolge":"Bahçe","durum":1,"acikSiparisSayisi":1,"acikSiparisId":9,"bekleyenTutar":1250,"sonSiparisDk":61},
  {"id":2,"masaAdi":"Bar","masaBolge":null,"acikSiparisSayisi":0,"bekleyenTutar":80,"sonSiparisDk":5},
  {"id":3,"masaAdi":"Çatı 1","masaBolge":"Çatı","durum":3},
  {"id":4,"masaAdi":"Salon 1","masaBolge":"Salon","durum":2,"acikSiparisSayisi":1,"bekleyenTutar":0,"sonSiparisDk":45},
  {"id":5,"masaAdi":"Köşe","masaBolge":"","durum":0}]})";

} // namespace

class TestCafeMasalar : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    // A guarded pointer: it turns null when the page is destroyed, for instance when the fixture
    // goes away in cleanup.
    QPointer<Masalar> m;
    // The tables handed to the opening hook, in order; init empties it before each test.
    QList<TblCrMasa> acilanlar;

    // The floor as the menu opens it: the empty page, then the floor pushed over it.
    Masalar *ac()
    {
        // The floor arrives as a second route over the page shown here, so the wait looks for the
        // top route whose content is a Masalar. The list and the working day load separately, and
        // both must be done before a test may read the widgets. On a timeout the result is null,
        // which the callers check with QVERIFY.
        f->showPage(buildPage(u"cafe_satis_islemleri"_s));
        Route *r = f->waitForTop([](Route *t) { return qobject_cast<Masalar *>(t->content()) != nullptr; });
        m = r ? qobject_cast<Masalar *>(r->content()) : nullptr;
        if (m && !waitUntil([&] { return !m->yukleniyor() && !m->gunYukleniyor(); }))
            return nullptr;
        return m;
    }
    // Looks inside the page held in m, so ac() or an equivalent must have set it first.
    QLabel *etiket(const char *name) const { return m->findChild<QLabel *>(QLatin1String(name)); }
    QPushButton *buton(const QString &name) const { return m->findChild<QPushButton *>(name); }
    // The names of the cards currently in the grid, in their order, so after filtering it gives
    // only what is left.
    QStringList adlar() const
    {
        QStringList out;
        for (const auto &k : m->izgara()->kartlar())
            out << k.ad;
        return out;
    }
    // Clicks the middle of a card through the grid's viewport, since the cards are areas of the
    // grid and not widgets of their own. The card's centre has to be scrolled into view.
    void kartaDokun(int i)
    {
        QTest::mouseClick(m->izgara()->viewport(), Qt::LeftButton, {}, m->izgara()->kartAlani(i).center());
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppFixture>(AppFixture::Options { .demoFirm = true });
        f->service().store().setClock([] { return kSaat; });
        f->service().seedDemoFirm();
        QVERIFY(f->signIn());
        acilanlar.clear();
        // The hook finishes at once, which the page sees as the table being closed again;
        // gunSonuVeGunBasi relies on this for its second reading of the list.
        Masalar::masaAcici() = [this](TblCrMasa masa) -> QCoro::Task<void> {
            acilanlar.append(masa);
            co_return;
        };
    }
    void cleanup()
    {
        // The page goes first, while the hook still exists. The hook is static and captures this
        // test object, so it is then cleared and not left behind.
        f.reset();
        Masalar::masaAcici() = nullptr;
    }

    // The hour form starts at 60 minutes and drops a zero minute part: 59 gives "59 dk", 60 gives
    // "1s", and 125 is 2 × 60 + 5, so "2s 5dk".
    void sureVeTutar_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("sure");
        QTest::addColumn<QString>("tutar");
        QTest::newRow("59") << u"{\"acikSiparisSayisi\":1,\"sonSiparisDk\":59}"_s << u"59 dk"_s << QString();
        QTest::newRow("60") << u"{\"acikSiparisSayisi\":1,\"sonSiparisDk\":60}"_s << u"1s"_s << QString();
        QTest::newRow("61") << u"{\"acikSiparisSayisi\":1,\"sonSiparisDk\":61}"_s << u"1s 1dk"_s << QString();
        QTest::newRow("125") << u"{\"acikSiparisSayisi\":1,\"sonSiparisDk\":125,\"bekleyenTutar\":1250}"_s << u"2s 5dk"_s
                             << u"1.250,00 TL"_s;
        // Without an open order both texts are empty, even though minutes and an amount are
        // present.
        QTest::newRow("siparis yok") << u"{\"acikSiparisSayisi\":0,\"sonSiparisDk\":5,\"bekleyenTutar\":1250}"_s << QString() << QString();
        // Missing minutes empty only the time; the amount is still shown.
        QTest::newRow("dakika yok") << u"{\"acikSiparisSayisi\":1,\"bekleyenTutar\":10}"_s << QString() << u"10,00 TL"_s;
    }
    void sureVeTutar()
    {
        QFETCH(QString, json);
        QFETCH(QString, sure);
        QFETCH(QString, tutar);
        const EntMasaListeDetay row = satir(json.toUtf8().constData());
        QCOMPARE(Masalar::sureYazi(row), sure);
        QCOMPARE(Masalar::tutarYazi(row), tutar);
    }

    // The column count depends on the width and on the two layout flags. It grows from 2 to 6
    // between 200 and 800 in the narrow layout, and stays at 12 from 2100 to 2300 in the wide one.
    void sutunlar_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("masaUstu");
        QTest::addColumn<bool>("sikisik");
        QTest::addColumn<int>("sutun");
        QTest::newRow("200 dar") << 200 << false << false << 2;
        QTest::newRow("800 dar") << 800 << false << false << 6;
        QTest::newRow("1366 sikisik") << 1366 << true << true << 10;
        QTest::newRow("2100 genis") << 2100 << true << false << 12;
        QTest::newRow("2300 genis") << 2300 << true << false << 12;
    }
    void sutunlar()
    {
        QFETCH(int, genislik);
        QFETCH(bool, masaUstu);
        QFETCH(bool, sikisik);
        QFETCH(int, sutun);
        QCOMPARE(Masalar::sutunSayisi(genislik, masaUstu, sikisik), sutun);
    }

    void kartlarSayilarBolgeler()
    {
        // Set before the page opens, because opening it already requests the list.
        f->service().answer(Paths::masaListeleDetayli, *json::parse(QByteArray(kOzelListe)));
        QVERIFY(ac());
        // The cards keep the order of the answer; only the area names further down are sorted.
        QCOMPARE(adlar(), (QStringList { u"Bahçe 1"_s, u"Bar"_s, u"Çatı 1"_s, u"Salon 1"_s, u"Köşe"_s }));
        // A reference to the grid's own list, so the cards are read here before any filter changes
        // it.
        const auto &k = m->izgara()->kartlar();
        QCOMPARE(k[0].etiket, u"Dolu"_s);
        QCOMPARE(k[0].tutar, u"1.250,00 TL"_s);
        QCOMPARE(k[0].sure, u"1s 1dk"_s);
        QVERIFY(k[0].nabiz);
        QCOMPARE(k[1].etiket, u"Boş"_s); // state missing: free
        QCOMPARE(k[1].tutar, QString()); // no open order: no amount
        QCOMPARE(k[2].etiket, QString()); // state 3: no label, steady
        QVERIFY(!k[2].nabiz);
        // Salon 1 has an open order but a pending amount of 0, and a zero amount is not written
        // either.
        QCOMPARE(k[3].tutar, QString());
        QCOMPARE(k[3].sure, u"45 dk"_s);
        // Areas by character code, "Diğer" for the missing and the empty one.
        QCOMPARE(m->bolgeler(), (QStringList { u"Bahçe"_s, u"Diğer"_s, u"Salon"_s, u"Çatı"_s }));
        // Bar has a null area and Köşe an empty one, and both are counted under "Diğer".
        QCOMPARE(buton(u"bolge_Diğer"_s)->text(), u"Diğer  2"_s);
        QCOMPARE(buton(u"bolge_Tümü"_s)->text(), u"Tümü  5"_s);
        QCOMPARE(buton(u"durumKarti_Toplam"_s)->text(), u"5  Toplam"_s);
        // Free counts Bar, whose state is missing, and Köşe with state 0. Çatı 1 with state 3
        // belongs to none of the three states, so they add up to 4 while the total says 5.
        QCOMPARE(buton(u"durumKarti_Boş"_s)->text(), u"2  Boş"_s);
        QCOMPARE(buton(u"durumKarti_Dolu"_s)->text(), u"1  Dolu"_s);
        QCOMPARE(buton(u"durumKarti_Bekliyor"_s)->text(), u"1  Bekliyor"_s);

        // State, area and search narrow the cards; the counts stay over every table.
        buton(u"durumKarti_Boş"_s)->click();
        QCOMPARE(adlar(), (QStringList { u"Bar"_s, u"Köşe"_s }));
        // Both free tables lie in "Diğer", so adding the area leaves the same two cards.
        buton(u"bolge_Diğer"_s)->click();
        QCOMPARE(adlar(), (QStringList { u"Bar"_s, u"Köşe"_s }));
        // The search ignores the leading spaces and the letter case, and it works together with
        // the state and area already chosen.
        m->findChild<QLineEdit *>(u"aramaAlani"_s)->setText(u"  KÖ"_s);
        QCOMPARE(adlar(), QStringList { u"Köşe"_s });
        m->findChild<QLineEdit *>(u"aramaAlani"_s)->clear();
        buton(u"durumKarti_Boş"_s)->click(); // again: every state
        QCOMPARE(adlar(), (QStringList { u"Bar"_s, u"Köşe"_s }));
        // The only waiting table is in Salon while "Diğer" is still chosen, so the filters
        // together leave nothing.
        buton(u"durumKarti_Bekliyor"_s)->click();
        QVERIFY(adlar().isEmpty());
        QCOMPARE(etiket("bosBaslik")->text(), u"Sonuç bulunamadı"_s);
        QVERIFY(etiket("bosBaslik")->isVisible());
        // "Toplam" lifts the state filter only; the area remains, hence two cards and not five.
        buton(u"durumKarti_Toplam"_s)->click();
        QCOMPARE(adlar(), (QStringList { u"Bar"_s, u"Köşe"_s }));

        // An area that is gone after a reload falls back to every area; the state stays.
        f->service().answer(Paths::masaListeleDetayli,
            *json::parse(QByteArray(R"({"resultCode":0,"resultObject":[{"id":1,"masaAdi":"Bahçe 1","masaBolge":"Bahçe"}]})")));
        // The only table left is in Bahçe, so the chosen "Diğer" no longer exists; had the area
        // filter stayed, the grid would be empty.
        m->findChild<QToolButton *>(u"yenileButonu"_s)->click();
        QVERIFY(waitUntil([&] { return !m->yukleniyor(); }));
        QCOMPARE(adlar(), QStringList { u"Bahçe 1"_s });
    }

    // A null result counts as an empty list. The heading differs from "Sonuç bulunamadı", which
    // appears when tables exist but the filters hide them all.
    void bosVeHatali()
    {
        f->service().answer(Paths::masaListeleDetayli, *json::parse(QByteArray(R"({"resultCode":0,"resultObject":null})")));
        QVERIFY(ac());
        QCOMPARE(etiket("bosBaslik")->text(), u"Henüz masa yok"_s);
        QCOMPARE(etiket("bosAciklama")->text(), u"Masa tanımladığınızda burada görünecek"_s);
    }

    void demoSubesi()
    {
        QVERIFY(ac());
        QCOMPARE(m->masalar().size(), 9); // the user's branch only
        // The branch is sent with the request, so the nine tables are already narrowed by the
        // service.
        QCOMPARE(json::writeText(f->service().lastRequest(Paths::masaListeleDetayli).json()), uR"({"aranan":"","depoId":1})"_s);
        QCOMPARE(f->service().lastRequest(u"/Tanimlar/DepoGetirId"_s).json().at("id"), Json(1));
        // The badge joins the branch name and the date of the open working day.
        QCOMPARE(etiket("bilgiRozeti")->text(), u"Merkez Depo | 02.01.2024"_s);
        const auto &k = m->izgara()->kartlar();
        QCOMPARE(k[1].ad, u"Bahçe 2"_s);
        // 75 minutes between the order's time and the fixed clock.
        QCOMPARE(k[1].sure, u"1s 15dk"_s); // from the stand-in's clock
        QVERIFY(!m->findChild<QToolButton *>(u"geriButonu"_s)->isHidden());
    }

    // The back and refresh buttons stand on the bar's blue with their white icons; they have no white box.
    void basliktakiDugmeler()
    {
        QVERIFY(ac());
        auto *baslik = m->findChild<QWidget *>(u"ustBaslik"_s);
        QVERIFY(baslik);
        // The picture is taken in device pixels, so the point looked at is scaled by the device
        // pixel ratio before its colour is read.
        const QImage resim = baslik->grab().toImage();
        for (const char *ad : { "geriButonu", "yenileButonu" }) {
            auto *dugme = m->findChild<QToolButton *>(QLatin1String(ad));
            QVERIFY(dugme && dugme->isVisible());
            // Beside the icon, inside the button.
            const QPoint yer = dugme->mapTo(baslik, QPoint(3, dugme->height() / 2)) * resim.devicePixelRatio();
            // Three pixels in from the button's left edge at half height; a button painting its
            // own background would show another colour than the bar there.
            QCOMPARE(resim.pixelColor(yer).name(), Theme::color(Theme::Role::accent).name());
        }
    }

    // The two sides of the limit: 800 still gets the narrow layout, 801 the desktop one.
    void duzen_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("masaUstu");
        QTest::newRow("800") << 800 << false;
        QTest::newRow("801") << 801 << true;
    }
    void duzen()
    {
        QFETCH(int, genislik);
        QFETCH(bool, masaUstu);
        // The window gets its size before the page opens, so the page is built for that width.
        // Exactly one of the two area bars may then be visible.
        f->resize(QSize(genislik, 800));
        QVERIFY(ac());
        QCOMPARE(m->masaUstu(), masaUstu);
        QCOMPARE(m->findChild<QScrollArea *>(u"bolgeSeridi"_s)->isVisible(), masaUstu);
        QCOMPARE(m->findChild<QScrollArea *>(u"altBolgeBari"_s)->isVisible(), !masaUstu);
        QCOMPARE(buton(u"gunSonuButonu"_s)->text(), masaUstu ? u"Gün Sonu Yap"_s : u"Gün Sonu"_s);
        QVERIFY(m->izgara()->sutunlar() >= 2);
    }

    // The area buttons of the desktop strip, the chosen "Tümü" among them, have one padding and
    // height, and where the row has room the strip shows them all, the last one whole.
    void bolgeSeridi_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<QStringList>("bolgeler"); // the main branch's tables' areas in turn; none: the demo's
        QTest::newRow("1440") << 1440 << QStringList();
        QTest::newRow("1200") << 1200 << QStringList();
        const QStringList alti
            = { u"Salon"_s, u"Bahçe Terası"_s, u"Üst Kat Balkon"_s, u"Kış Bahçesi"_s, u"VIP Salonu"_s, u"Teras"_s };
        QTest::newRow("six areas at 1920") << 1920 << alti;
        QTest::newRow("six areas at 1600") << 1600 << alti;
    }
    void bolgeSeridi()
    {
        QFETCH(int, genislik);
        QFETCH(QStringList, bolgeler);
        // Deals the areas out over tables 1 to 9 in turn. With six areas, tables 1 to 6 take one
        // each and 7 to 9 repeat the first three, so all six occur. An empty list skips the loop
        // and keeps the demo's own areas.
        for (qint64 id = 1; !bolgeler.isEmpty() && id <= 9; ++id) {
            JsonObject masa = *f->service().store().find(u"CrMasa"_s, id);
            masa["masaBolge"] = bolgeler[(id - 1) % bolgeler.size()].toStdString();
            f->service().store().save(u"CrMasa"_s, masa);
        }
        // The program's style sheet draws the buttons.
        qApp->setStyleSheet(Theme::styleSheet());
        // The style sheet belongs to the whole application; the guard removes it even when a
        // failed check leaves the test early.
        const auto sade = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        f->resize(QSize(genislik, 800));
        QVERIFY(ac());
        if (!bolgeler.isEmpty())
            QCOMPARE(m->bolgeler().size(), bolgeler.size());
        auto *serit = m->findChild<QScrollArea *>(u"bolgeSeridi"_s);
        // Answers false instead of failing, so waitUntil can ask again until the layout has
        // settled.
        const auto duzgun = [&] {
            const QList<QPushButton *> butonlar = serit->findChildren<QPushButton *>();
            // One button for each area plus "Tümü".
            if (butonlar.size() != 1 + m->bolgeler().size())
                return false;
            // The width left beside the text. It must be at least 28, 14 on each side, and may
            // differ from the first button's by one pixel for rounding.
            const auto bosluk = [](QPushButton *b) { return b->width() - b->fontMetrics().horizontalAdvance(b->text()); };
            for (QPushButton *b : butonlar) {
                // The button's rectangle in the viewport's coordinates, so a partly cut button
                // fails the containment check.
                const QRect yer(b->mapTo(serit->viewport(), QPoint(0, 0)), b->size());
                if (!b->isVisible() || b->height() != butonlar[0]->height() || bosluk(b) < 2 * 14
                    || qAbs(bosluk(b) - bosluk(butonlar[0])) > 1 || !serit->viewport()->rect().contains(yer))
                    return false;
            }
            // All of them in view, none behind a scroll bar; the state cards beside them at least as wide
            // as they must be.
            if (serit->horizontalScrollBar()->isVisible() || serit->horizontalScrollBar()->maximum() > 0)
                return false;
            for (QPushButton *kart : m->findChildren<QPushButton *>())
                if (kart->objectName().startsWith(u"durumKarti_"_s) && kart->width() < kart->minimumWidth())
                    return false;
            return true;
        };
        QVERIFY(buton(u"bolge_Tümü"_s)->isChecked());
        QVERIFY(waitUntil(duzgun));
        // Choosing another area moves the checked look to a different button, so the row is
        // measured a second time.
        buton(u"bolge_Salon"_s)->click();
        QVERIFY(buton(u"bolge_Salon"_s)->isChecked() && !buton(u"bolge_Tümü"_s)->isChecked());
        QVERIFY(waitUntil(duzgun));
    }

    void gunSonuVeGunBasi()
    {
        QVERIFY(ac());
        // One button serves both steps; its text tells whether the day would be ended or started
        // next.
        QPushButton *gun = buton(u"gunSonuButonu"_s);
        QCOMPARE(gun->text(), u"Gün Sonu Yap"_s);

        // Declined: nothing is sent.
        gun->click();
        Route *soru = f->waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog; });
        QVERIFY(soru);
        QCOMPARE(soru->text(), u"Gün sonu işlemi yapılacak. Onaylıyor musunuz?"_s);
        QVERIFY(f->press(u"Hayır"_s));
        // The requests are counted only after the button is usable again, when the declined
        // question has been dealt with.
        QVERIFY(waitUntil([&] { return gun->isEnabled(); }));
        QCOMPARE(f->service().requests(Paths::gunSonuYap).size(), 0);

        gun->click();
        QVERIFY(f->press(u"Evet"_s));
        // Both conditions are needed: the text shows that the day has ended, the flag that its
        // loading is over.
        QVERIFY(waitUntil([&] { return gun->text() == u"Gün Başı Yap"_s && !m->gunYukleniyor(); }));
        const Json body = f->service().lastRequest(Paths::gunSonuYap).json();
        // The same path serves both steps, and tur tells them apart: 1 ends the day, 0 starts it.
        QCOMPARE(body.at("tur"), Json(1));
        QCOMPARE(body.at("depoId"), Json(1));
        QVERIFY(body.as_object().contains("kullaniciId") && body.as_object().contains("kullaniciAdi"));
        QCOMPARE(etiket("bilgiRozeti")->text(), u"Merkez Depo | Belirtilmemiş"_s);

        // Without a day a tap only warns.
        kartaDokun(0);
        QVERIFY(f->waitForSnack(u"Uyarı"_s, u"Gün başı yapılmadan satış ekranına geçiş yapılamaz."_s));
        QVERIFY(acilanlar.isEmpty());

        gun->click();
        Route *basla = f->waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog; });
        QCOMPARE(basla->text(), u"Gün başı işlemi yapılacak. Onaylıyor musunuz?"_s);
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(waitUntil([&] { return gun->text() == u"Gün Sonu Yap"_s; }));
        QCOMPARE(f->service().lastRequest(Paths::gunSonuYap).json().at("tur"), Json(0));
        QCOMPARE(etiket("bilgiRozeti")->text(), u"Merkez Depo | 14.03.2026"_s);

        // With a day a tap opens the table and the list is read again when it closes.
        const qsizetype okumalar = f->service().requests(Paths::masaListeleDetayli).size();
        // The second card is Bahçe 2 with id 2. Its state goes along in the record handed to the
        // hook.
        kartaDokun(1);
        QVERIFY(waitUntil([&] { return f->service().requests(Paths::masaListeleDetayli).size() == okumalar + 1; }));
        QCOMPARE(acilanlar.size(), 1);
        QCOMPARE(acilanlar[0].id, 2);
        QCOMPARE(acilanlar[0].masaAdi, u"Bahçe 2"_s);
        QCOMPARE(acilanlar[0].durum, 1);
    }

    void surukleyinceKayar()
    {
        // The cards scroll when dragged, also from a card, which opens nothing; a tap still opens.
        f->resize(QSize(420, 450));
        // The window is small enough for the cards to overflow; without a scroll range the drag
        // would prove nothing.
        QVERIFY(ac());
        MasaIzgarasi *izgara = m->izgara();
        QScrollBar *cubuk = izgara->verticalScrollBar();
        QVERIFY(cubuk->maximum() > 0);
        // Starts in the middle of a card and moves 150 up, so the press could be mistaken for a
        // tap; acilanlar has to stay empty.
        QVERIFY(dragVertically(izgara->viewport(), izgara->kartAlani(0).center(), -150, [&] { return cubuk->value() > 0; }));
        QVERIFY(acilanlar.isEmpty());
        // Finds the first card whose centre is in view after the drag. An index above 0 shows that
        // the first card really moved out, and the upper limit that one was found.
        int i = 0;
        while (i < izgara->kartlar().size() && !izgara->viewport()->rect().contains(izgara->kartAlani(i).center()))
            ++i;
        QVERIFY(i > 0 && i < izgara->kartlar().size());
        kartaDokun(i);
        QVERIFY(waitUntil([&] { return acilanlar.size() == 1; }));
        QCOMPARE(acilanlar[0].masaAdi, izgara->kartlar()[i].ad);
    }

    // Opens the page by hand and not through ac(), because the failure alert has to be closed
    // before the floor can be the top route.
    void gunOkunamadi()
    {
        f->service().fail(u"/Tanimlar/DepoGetirId"_s, servis::Reply::error(500, "x"));
        f->showPage(buildPage(u"cafe_satis_islemleri"_s));
        QVERIFY(f->press(u"Tamam"_s)); // the client's failure alert
        Route *r = f->waitForTop([](Route *t) { return qobject_cast<Masalar *>(t->content()) != nullptr; });
        QVERIFY(r);
        m = qobject_cast<Masalar *>(r->content());
        QVERIFY(waitUntil([&] { return !m->gunYukleniyor() && !m->yukleniyor(); }));
        // With the branch unread there is no name or date to show, and the button offers to start
        // the day, as it does when no day is open.
        QCOMPARE(etiket("bilgiRozeti")->text(), u"-"_s);
        QCOMPARE(buton(u"gunSonuButonu"_s)->text(), u"Gün Başı Yap"_s);
    }
};

// These tests create widgets and send mouse events, so they need the full application object,
// unlike the record tests.
QTEST_MAIN(TestCafeMasalar)
#include "tst_cafe_masalar.moc"
