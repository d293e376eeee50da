// Numbers typed by a person are read as the screens write them: "." groups thousands and "," is the
// decimal mark ("1.500" is 1500, "1.234,50" is 1234.5), a point that cannot group thousands is the
// decimal point ("1.5", "0.125"), and anything else is refused: never read as 0 or as another number.
// One table of cases runs against every reader of typed text (the forms the screens write read back
// in tst_ortak); the payment, line and footer places of the retail and table screens, the change
// calculator and the register test page follow through their widgets.

#include "library/classes/navigator.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/ortak.h"
#include "library/classes/para.ustu.sayfasi.h"
#include "library/classes/static.h"
#include "library/classes/toplu.indirim.dialog.h"
#include "library/classes/yazici.ayar.h"
#include "library/components/page/list.page.h"
#include "library/components/parcali.odeme.dialog.h"
#include "library/components/satis.butonu.h"
#include "library/components/typed.number.validator.h"
#include "library/components/yazarkasa.onay.dialog.h"
#include "library/models/field.kind.h"
#include "library/models/tbl.cr.masa.h"
#include "library/models/tbl.stok.kart.h"
#include "library/services/paths.belge.h"
#include "pages/belge/sayim.h"
#include "pages/belge/siparis.detay.ekle.h"
#include "pages/cari/cari.hesap.fisleri/cari.hareketi.ekle.h"
#include "pages/fisler/fatura/perakende/perakende.satis.ekrani.h"
#include "pages/fisler/fatura/perakende/perakende.sepeti.h"
#include "pages/kasa/kasa.hareket.ekle.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.ekrani.h"
#include "pages/moduller/cafe.restorant/satis/satir.duzenle.h"
#include "pages/moduller/potansiyel.musteri/ekle.guncelle/potansiyel.musteri.ekle.guncelle.h"
#include "pages/moduller/servis/servis.kayitlari/servis.form.page.h"
#include "pages/moduller/servis/servis.malzemeleri/servis.malzemeleri.h"
#include "pages/stok/fiyatlar/fiyat.ekle.guncelle.h"
#include "pages/stok/stok.back.h"
#include "pages/uretim/recete/recete.ekle.guncelle.h"
#include "pages/uretim/uretim.ortak.h"
#include "pages/yazarkasa/pos.sale.page.h"
#include "servis/device.bridge.h"
#include "support/fixture.h"
#include "support/page.driver.h"
#include "support/retail.test.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// A reader of typed text. One that answers a number for a refused text (0 or -1) names it: a row
// whose number is that one cannot tell the two apart, and is not asked of it.
struct Reader {
    const char *name;
    std::function<std::optional<double>(const QString &)> read;
    std::optional<double> refused {};
    // Whether the reader's field takes the text at all; one it refuses at input (and says so) is
    // never read.
    std::function<bool(const QString &)> takes {};
};

std::optional<double> numberIn(const std::optional<Json> &v)
{
    return v && !v->is_null() ? json::numberOf(*v) : std::nullopt;
}

// A reader that answers a number for a refused text: that number stands for "refused".
Reader refusedAs(const char *name, double marker, std::function<double(const QString &)> read)
{
    return { name,
        [marker, read = std::move(read)](const QString &text) -> std::optional<double> {
            const double v = read(text);
            return v == marker ? std::nullopt : std::optional<double>(v);
        },
        marker };
}

// Every reader of what a person types: each reads exactly the same set of texts.
const QList<Reader> &allReaders()
{
    static const QList<Reader> list {
        { "Ortak::parseNumber", [](const QString &t) { return Ortak::parseNumber(t); } },
        { "record editor, decimal", [](const QString &t) { return numberIn(model::valueOfText(FieldKind::decimal, t)); } },
        { "record editor, money", [](const QString &t) { return numberIn(model::valueOfText(FieldKind::money, t)); } },
        { "ServisMalzemeleri::sayiOku", [](const QString &t) { return ServisMalzemeleri::sayiOku(t); } },
        { "SiparisDetayEkle::sayiOku", [](const QString &t) { return SiparisDetayEkle::sayiOku(t); } },
        { "StokBack::ondalikOku", [](const QString &t) { return StokBack::ondalikOku(t); } },
        { "StokBack::miktarOku", [](const QString &t) { return StokBack::miktarOku(t); } },
        { "KasaHareketEkle::tutarOku", [](const QString &t) { return KasaHareketEkle::tutarOku(t); } },
        { "CariHareketiEkle::tutarOku", [](const QString &t) { return CariHareketiEkle::tutarOku(t); } },
        { "FiyatEkleGuncelle::fiyatOku", [](const QString &t) { return FiyatEkleGuncelle::fiyatOku(t); } },
        { "SatirDuzenle::oku", [](const QString &t) { return SatirDuzenle::oku(t); } },
        { "PotansiyelMusteriFormPage::gercekOku", [](const QString &t) { return PotansiyelMusteriFormPage::gercekOku(t); } },
        { "ServisFormPage::kmOku", [](const QString &t) { return ServisFormPage::kmOku(t); } },
        { "production miktarOku", [](const QString &t) { return ::miktarOku(t); } },
        { "SayimEkle::sayilanMiktar", [](const QString &t) { return SayimEkle::sayilanMiktar(t, 7); } },
        // The recipe's fields: what their input rule lets in, read as the recipe reads it (a paste
        // with a character the rule refuses, a blank included, is refused whole and told).
        { "recipe field",
            [](const QString &t) {
                ReceteSatirKarti kart { QString(), QString(), QString() };
                kart.miktar()->insert(t);
                return ::miktarOku(kart.miktar()->text());
            },
            {},
            [](const QString &t) {
                ReceteSatirKarti kart { QString(), QString(), QString() };
                kart.miktar()->insert(t);
                return kart.miktar()->text() == t;
            } },
        refusedAs("ListPage::amountBound", -1, ListPage::amountBound),
        refusedAs("ParcaliOdemeDialog::oku", 0, ParcaliOdemeDialog::oku),
        refusedAs("ParaUstuSayfasi::oku", 0, ParaUstuSayfasi::oku),
        refusedAs("TopluIndirimDialog::oku", 0, TopluIndirimDialog::oku),
    };
    return list;
}

} // namespace

class TestTypedNumbers : public RetailTest {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void readers_data();
    void readers();
    void inputRule_data();
    void inputRule();
    void retailSplitPayment();
    void retailCard();
    void changeCalculator();
    void tableLinePriceAndFooter();
    void registerTestPage();
};

void TestTypedNumbers::cleanup()
{
    stopRetail();
}

// The empty (or blank) text is no row: each field says what it means (required, 0, no bound, the
// current count).
void TestTypedNumbers::readers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("value");
    const struct {
        const char *name;
        QString text;
        std::optional<double> value;
    } rows[] = {
        // As the screens write numbers.
        { "thousands", u"1.500"_s, 1500 },
        { "thousands 2.250", u"2.250"_s, 2250 },
        { "money", u"1.234,50"_s, 1234.5 },
        { "millions", u"1.000.000"_s, 1e6 },
        { "millions with kuruş", u"1.000.000,25"_s, 1000000.25 },
        { "negative money", u"-1.234,50"_s, -1234.5 },
        { "comma", u"12,5"_s, 12.5 },
        { "input form", u"1234,5"_s, 1234.5 },
        { "whole", u"1500"_s, 1500 },
        { "large", u"1234567,89"_s, 1234567.89 },
        { "blanks", u" 7 "_s, 7 },
        { "negative", u"-0,25"_s, -0.25 },
        { "negative zero", u"-0"_s, 0 },
        // A point that cannot group thousands is the decimal point, as a keypad types it.
        { "point", u"1.5"_s, 1.5 },
        { "point, two decimals", u"150.00"_s, 150 },
        { "point after a zero", u"0.125"_s, 0.125 },
        { "point after a leading zero", u"0.500"_s, 0.5 },
        { "point, two digits", u"12.75"_s, 12.75 },
        { "point, four digits", u"1.2345"_s, 1.2345 },
        { "point after four digits", u"1234.5"_s, 1234.5 },
        { "point after four digits, three after", u"1234.567"_s, 1234.567 },
        // Fifteen digits, leading zeros and a fraction's trailing zeros not counted.
        { "fifteen digits", u"999.999.999.999.999"_s, 999999999999999.0 },
        { "fifteen digits of a fraction", u"0,000000000000001"_s, 1e-15 },
        { "trailing zeros", u"1,500000000000000000"_s, 1.5 },
        // Anything else.
        { "sixteen digits", u"1.000.000.000.000.000"_s, std::nullopt },
        { "twenty nines", QString(20, u'9'), std::nullopt },
        { "sixteen digits of a fraction", u"0,1234567890123456"_s, std::nullopt },
        { "exponent", u"1e3"_s, std::nullopt },
        { "capital exponent", u"1E3"_s, std::nullopt },
        { "past a double", u"1e400"_s, std::nullopt },
        { "comma at the end", u"12,"_s, std::nullopt },
        { "point at the end", u"5."_s, std::nullopt },
        { "comma first", u",5"_s, std::nullopt },
        { "point first", u".5"_s, std::nullopt },
        { "plus sign", u"+5"_s, std::nullopt },
        { "two signs", u"--5"_s, std::nullopt },
        { "unicode minus", u"\u22125"_s, std::nullopt },
        { "currency sign", u"₺5"_s, std::nullopt },
        { "currency after", u"5 ₺"_s, std::nullopt },
        { "letters after", u"12,5 TL"_s, std::nullopt },
        { "letters", u"iki"_s, std::nullopt },
        { "blank inside", u"1 500"_s, std::nullopt },
        { "point after the comma", u"1,234.50"_s, std::nullopt },
        { "two points, no group", u"1.234.5"_s, std::nullopt },
        { "single digits", u"1.2.3"_s, std::nullopt },
        { "two commas", u"1,2,3"_s, std::nullopt },
        { "short group", u"12.34,5"_s, std::nullopt },
        { "long group before a comma", u"1.2345,6"_s, std::nullopt },
        { "group led by zero", u"0.500,5"_s, std::nullopt },
        { "hexadecimal", u"0x1A"_s, std::nullopt },
        { "infinity", u"inf"_s, std::nullopt },
        { "not a number", u"nan"_s, std::nullopt },
        { "other digits", u"\u0661\u0662"_s, std::nullopt },
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.text << r.value.has_value() << r.value.value_or(0);
}

void TestTypedNumbers::readers()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, value);
    const std::optional<double> expected = readable ? std::optional<double>(value) : std::nullopt;
    for (const Reader &r : allReaders()) {
        if ((expected && expected == r.refused) || (r.takes && !r.takes(text)))
            continue;
        const std::optional<double> read = r.read(text);
        QVERIFY2(read == expected,
            qPrintable(QString::fromLatin1(r.name) + u" read "_s + (read ? QString::number(*read, 'g', 17) : u"nothing"_s)));
    }
}

// A split payment of a 1.500,00 ₺ sale: cash typed "1.000" is a thousand, the card row "Kart Ekle"
// adds holds the rest, and the register is sent 1.000,00 in cash and 500,00 on the card.
// The one input rule of every number field: an edit it cannot take is refused whole, and a snack bar
// says what the field takes; the field never holds another number than the one typed.
void TestTypedNumbers::inputRule_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("set"); // set by the program first
    QTest::addColumn<QString>("typed"); // key by key
    QTest::addColumn<QString>("pasted"); // then inserted at once
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("refusal"); // the snack bar; empty: none
    const QString real = u"Bu alana yalnızca rakam, nokta ve virgül yazılabilir."_s;
    const QString signedReal = u"Bu alana yalnızca rakam, nokta, virgül ve eksi işareti yazılabilir."_s;
    const QString digits = u"Bu alana yalnızca rakam yazılabilir."_s;
    const QString five = digits + u" En çok 5 karakter."_s;
    auto row = [](const char *name, bool whole, bool negative, int maxLength, const QString &set, const QString &typed,
                   const QString &pasted, const QString &shown, const QString &refusal) {
        QTest::newRow(name) << whole << negative << maxLength << set << typed << pasted << shown << refusal;
    };
    row("thousands", false, false, 0, {}, u"1.500"_s, {}, u"1.500"_s, {});
    row("money form", false, false, 0, {}, u"1.234,50"_s, {}, u"1.234,50"_s, {});
    // Kept as typed: the whole text is read or refused where it is used, never read as 1.25.
    row("a point after the comma", false, false, 0, {}, u"1,250.00"_s, {}, u"1,250.00"_s, {});
    row("a blank, told", false, false, 0, {}, u"1 500"_s, {}, u"1500"_s, real);
    row("a blank after a number, told", false, true, 0, {}, u"1 "_s, {}, u"1"_s, signedReal);
    row("a sign the field cannot take, told", false, false, 0, {}, u"-1.500"_s, {}, u"1.500"_s, real);
    row("a sign it can take", false, true, 0, {}, u"-1.500"_s, {}, u"-1.500"_s, {});
    row("a letter, told", false, false, 0, {}, u"12a"_s, {}, u"12"_s, real);
    row("a comma in a whole field, told", true, false, 0, {}, u"1,5"_s, {}, u"15"_s, digits);
    row("a sign in a whole field that takes one", true, true, 0, {}, u"-3"_s, {}, u"-3"_s, {});
    row("past the length, told", true, false, 5, {}, u"061000"_s, {}, u"06100"_s, five);
    row("a paste with a blank, refused whole", false, false, 0, {}, {}, u"1 500"_s, {}, real);
    row("a paste as the screens write it", false, false, 0, {}, {}, u"1.234,50"_s, u"1.234,50"_s, {});
    row("a paste past the length, refused whole", true, false, 5, {}, {}, u"123456"_s, {}, five);
    row("a text the program set stays, untold", false, false, 0, u"-5"_s, {}, {}, u"-5"_s, {});
    row("a longer text the program set is not cut", true, false, 5, u"1234567"_s, {}, {}, u"1234567"_s, {});
    row("deleting is never refused", true, false, 5, u"1234567"_s, u"\b"_s, {}, u"123456"_s, {});
}

void TestTypedNumbers::inputRule()
{
    QFETCH(bool, whole);
    QFETCH(bool, negative);
    QFETCH(int, maxLength);
    QFETCH(QString, set);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);
    f = std::make_unique<AppFixture>();
    auto *page = new QWidget;
    auto *edit = new QLineEdit(page);
    guardNumberInput(edit, { .whole = whole, .negative = negative, .maxLength = maxLength });
    f->showPage(page);
    edit->setFocus();
    if (!set.isEmpty())
        edit->setText(set);
    QTest::keyClicks(edit, typed);
    if (!pasted.isEmpty())
        edit->insert(pasted);
    QCOMPARE(edit->text(), shown);
    if (!refusal.isEmpty()) {
        QVERIFY(f->waitForSnack(u"Uyarı"_s, refusal));
        return;
    }
    QCoreApplication::processEvents(); // a refusal is told on the next turn
    QCOMPARE(f->snacks().size(), 0);
}

void TestTypedNumbers::retailSplitPayment()
{
    QVERIFY(startRetail());
    f->service().on(Paths::stokFiyatGetir, [](const servis::Request &) {
        return servis::Reply::envelope(JsonObject { { "fiyat", 1500.0 }, { "kdvDahil", 0 } });
    });
    YaziciAyar ayar;
    ayar.ykAktif = true;
    ayar.ykPort = QString::number(bridge->port());
    QCoro::waitFor(ayar.kaydet());
    Static::setAdmin(false);
    Static::yetkiler()["IslemYetkileri"]
        = JsonObject { { "PerakendeCariHesapId", cariId }, { "OnTanimliKasaId", 1 }, { "OnTanimliBankaId", 1 } };
    QPointer<PerakendeSatisEkrani> e = new PerakendeSatisEkrani;
    f->showPage(e);
    QVERIFY(waitUntil([&] { return e && e->acilisBitti(); }));
    TblStokKart kart;
    kart.stokId = 901;
    kart.kod = u"K901"_s;
    kart.aciklama = u"Ürün 901"_s;
    kart.kdvSatis = 0;
    e->detayEkle(kart);
    QVERIFY(waitUntil([&] { return !e->eklemeBekliyor() && e->sepet().size() == 1; }));
    QCOMPARE(e->findChild<QLabel *>(u"genelToplam"_s)->text(), u"₺ 1.500,00"_s);
    // The footer writes the quantity as the cards do.
    QCOMPARE(e->findChild<QLabel *>(u"adetToplami"_s)->text(), u"1 Adet"_s);

    e->buton(u"btnParcali"_s)->click();
    Route *r = f->waitForTop([](Route *t) { return qobject_cast<ParcaliOdemeDialog *>(t->content()) != nullptr; });
    QVERIFY(r);
    auto *d = static_cast<ParcaliOdemeDialog *>(r->content());
    d->alan(0)->selectAll();
    QTest::keyClicks(d->alan(0), u"1.000"_s);
    QCOMPARE(d->nakitToplam(), 1000.0);
    QVERIFY(buttonIn(d, u"Kart Ekle"_s));
    QTest::mouseClick(buttonIn(d, u"Kart Ekle"_s), Qt::LeftButton);
    QCOMPARE(d->satirSayisi(), 2);
    QCOMPARE(d->alan(1)->text(), u"500,00"_s);
    QVERIFY(d->tahsilEdilebilir());
    QTest::mouseClick(d->findChild<QPushButton *>(u"tahsilEt"_s), Qt::LeftButton);
    auto *onay = [&]() -> YazarkasaOnayDialog * {
        Route *t = f->waitForTop([](Route *x) { return qobject_cast<YazarkasaOnayDialog *>(x->content()) != nullptr; });
        return t ? static_cast<YazarkasaOnayDialog *>(t->content()) : nullptr;
    }();
    QVERIFY(onay);
    QVERIFY(waitUntil([&] { return onay->durum() == YazarkasaOnayDialog::Durum::basarili; }));
    const QList<servis::BridgeRequest> satislar = bridge->requests(u"sale_transaction"_s);
    QCOMPARE(satislar.size(), 1);
    QStringList odemeler;
    for (const Json &p : satislar.front().json.at("params").at("payments").as_array())
        odemeler << json::stringOr(p, "paymentType") + u" "_s + QString::number(p.at("amountKurus").as_int64());
    QCOMPARE(odemeler, (QStringList { u"nakit 100000"_s, u"kredi 50000"_s }));
    QVERIFY(f->press(u"Satışı Tamamla"_s));
    QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
}

// A card's quantity is never rounded to a number its amount was not computed from.
void TestTypedNumbers::retailCard()
{
    TblSiparisDetay l;
    l.satirNo = 1;
    l.stokAdi = u"Safran"_s;
    l.stokKodu = u"SF1"_s;
    l.birimAdi = u"Kg"_s;
    l.miktar = 0.0004;
    l.birimFiyat = 1000;
    l.kdvOrani = 0;
    l.toplam = 0.4;
    l.netToplam = 0.4;
    const KartMetni k = Perakende::kartMetni(l);
    QCOMPARE(k.altSatirlar.value(0), u"SF1  ·  0,0004\u00a0Kg × 1.000,00\u00a0₺"_s);
    QCOMPARE(k.sagUst, u"0,40 ₺"_s);
}

// The change calculator reads the amount handed over as the screens write it.
void TestTypedNumbers::changeCalculator()
{
    f = std::make_unique<AppFixture>();
    auto *page = new ParaUstuSayfasi(1500, QString(), [] {});
    f->showPage(page);
    QCOMPARE(page->alan()->placeholderText(), u"0,00"_s);
    QTest::keyClicks(page->alan(), u"1.000"_s);
    QCOMPARE(page->sonucEtiketi()->text(), u"EKSİK"_s);
    QCOMPARE(page->sonucDegeri()->text(), u"₺ 500,00"_s);
    page->alan()->clear();
    QTest::keyClicks(page->alan(), u"2.000,50"_s);
    QCOMPARE(page->sonucEtiketi()->text(), u"PARA ÜSTÜ"_s);
    QCOMPARE(page->sonucDegeri()->text(), u"₺ 500,50"_s);
    QVERIFY(page->tamamlaButonu()->isEnabled());
}

// The table screen: the footer writes the quantity as the cards do, and a line's price typed as
// "1.250" is 1250 (with its VAT).
void TestTypedNumbers::tableLinePriceAndFooter()
{
    f = std::make_unique<AppFixture>(AppFixture::Options { .demoFirm = true });
    f->service().store().addAccount({ .id = 77, .mail = u"a@b.c"_s, .password = u"sifre"_s, .tamAd = u"Ali Veli"_s });
    QVERIFY(f->signIn(u"a@b.c"_s, u"sifre"_s));
    Static::setAdmin(false);
    const qint64 cari = f->service().store().rows(u"Cari"_s).front().as_object().at("id").to_number<qint64>();
    Static::yetkiler()["IslemYetkileri"] = JsonObject { { "PerakendeCariHesapId", cari }, { "OnTanimliDepoId", 1 },
        { "CafeIndirimYapabilsin", true }, { "CafeOdemeYapabilsin", true } };
    TblCrMasa masa;
    masa.id = 2;
    masa.masaAdi = u"Bahçe 2"_s;
    masa.durum = 1;
    QPointer<MasaSatisEkrani> e = new MasaSatisEkrani(2, u"Bahçe 2"_s, masa);
    f->showPage(e);
    QVERIFY(waitUntil([&] { return e && !e->yukleniyor() && e->cariUnvani().has_value(); }));
    QVERIFY(e->sepet().detaylar().size() > 1);
    const double adet = e->sepet().miktarToplam();
    QCOMPARE(adet, std::trunc(adet)); // the demo's order counts whole items
    QCOMPARE(e->findChild<QLabel *>(u"urunRozeti"_s)->text(), QString::number(qint64(adet)) + u" Ürün"_s);

    const double kdv = e->sepet().detaylar()[1].kdvOrani.value_or(0);
    e->detayDuzenle(1);
    Route *r = f->waitForTop([](Route *t) { return t->findChild<SatirDuzenle *>() != nullptr; });
    QVERIFY(r);
    auto *s = r->findChild<SatirDuzenle *>();
    s->fiyatAlani()->selectAll();
    QTest::keyClicks(s->fiyatAlani(), u"1.250"_s);
    s->uygulaButonu()->click();
    QVERIFY(waitUntil([&] { return f->top() != r; }));
    QCOMPARE(e->sepet().detaylar()[1].birimFiyat.value_or(0), 1250 / (1 + kdv / 100));
}

// The register test page writes a quantity as the cards do, and refuses an exponent at its field.
void TestTypedNumbers::registerTestPage()
{
    f = std::make_unique<AppFixture>();
    auto *page = new PosSalePage;
    f->showPage(page);
    auto yaz = [page](const QString &name, const QString &text) {
        QLineEdit *e = page->findChild<QLineEdit *>(name);
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
    };
    yaz(u"adet"_s, u"1.5"_s);
    page->findChild<QPushButton *>(u"urunEkle"_s)->click();
    QCOMPARE(page->items().size(), 1);
    QCOMPARE(page->findChild<QLabel *>(u"urunBaslik"_s)->text(), u"Çay x1,5"_s);
    yaz(u"fiyat"_s, u"1.250"_s);
    yaz(u"adet"_s, u"1e3"_s);
    page->findChild<QPushButton *>(u"urunEkle"_s)->click();
    QVERIFY(f->waitForSnack(QString(), u"Fiyat, adet ve indirim sayı olmalı"_s));
    QCOMPARE(page->items().size(), 1);
    yaz(u"adet"_s, u"2"_s);
    page->findChild<QPushButton *>(u"urunEkle"_s)->click();
    QCOMPARE(page->items().size(), 2);
    QCOMPARE(page->items().last().birimFiyat, 1250.0);
}

QTEST_MAIN(TestTypedNumbers)
#include "tst_typed_numbers.moc"
