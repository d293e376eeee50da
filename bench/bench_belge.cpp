// A 500-line document in the real document entry screen (offscreen), each measure beside its
// yardstick in this process: a QListView over a QStandardItemModel of 500 one-line items doing the
// same insert, change and remove, each with its repaint. Budget: every measure under 16 ms and
// within 3 times its yardstick (first paint: within 3 times the yardstick's first paint).
// A count of 500 lines adds a line and takes a typed quantity under the same budget.

#include "library/classes/belge.model.h"
#include "library/components/icons.h"
#include "library/components/page/theme.h"
#include "library/services/api.h"
#include "pages/belge/fatura.ekle.h"
#include "pages/belge/sayim.h"
#include "servis/demo.store.h"
#include "servis/standin.service.h"
#include "support/fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>

#include <boost/json.hpp>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

constexpr int kLines = 500;
constexpr int kRepeats = 21; // frames are the median of this many (the machine is shared)

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// What a change costs until the surface shows it (median of kRepeats).
template <class F> double frameMs(QWidget *surface, F change)
{
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer e;
        e.start();
        change(i);
        QCoreApplication::processEvents();
        surface->repaint();
        times.push_back(ms(e));
    }
    return median(times);
}

template <class F> double frameMs(QListView *view, F change)
{
    return frameMs(view->viewport(), std::move(change));
}

void satir(const char *what, double value, double yardstick, bool ok)
{
    std::printf("%-40s %10.2f   %10.2f   %-18s %s\n", what, value, yardstick, "< 16 ms, <= 3x", ok ? "ok" : "OVER");
}

bool icinde(double value, double yardstick)
{
    return value < 16 && value <= 3 * std::max(yardstick, 0.05);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AppFixture app({ .windowSize = QSize(1600, 1000), .demoFirm = true });

    // A stored sales invoice of 500 lines.
    servis::DemoStore &store = app.service().store();
    const qint64 id = store.nextId(u"Belge"_s);
    for (int i = 0; i < kLines; ++i) {
        TblSiparisDetay l;
        l.fisId = id;
        l.stokId = 1 + i % 10;
        l.satirNo = i + 1;
        l.stokKodu = u"STK%1"_s.arg(i, 4, 10, QChar(u'0'));
        l.stokAdi = u"Ürün %1"_s.arg(i);
        l.birimAdi = u"Adet"_s;
        l.miktar = 1 + i % 7;
        l.birimFiyat = 10.5 + i;
        l.indirim1 = i % 3 == 0 ? 10 : 0;
        l.kdvOrani = 20;
        store.save(u"BelgeSatir"_s, Belge::satirHesapla(l).toJson().as_object());
    }
    store.save(u"Belge"_s, JsonObject { { "id", id }, { "islemTur", 2 }, { "fisTur", 8 }, { "fisNo", "BENCH1" }, { "cariId", 1 },
                               { "depoId", 1 }, { "tarih", "2026-01-05T10:00:00" } });

    // The stand-in's own work on the load (reading 500 lines out of its store and writing them) is
    // not the screen's: the timed load gets the same answer's bytes, made before the clock starts.
    const QString yukleme = u"/Belge/FaturaveDetaylari"_s;
    const servis::Reply cevap = app.service().dispatch({ "POST", yukleme, {}, QByteArray("{\"id\":") + QByteArray::number(id) + "}" });
    app.service().on(yukleme, [&cevap](const servis::Request &) { return cevap; });
    // A signed-in client has talked to the service before it opens a document: the first request's
    // connection and network thread are not the screen's either.
    auto isinma = Api::resultObject(yukleme, Api::idBody(id), { .showLoading = false });
    QCoro::waitFor(std::move(isinma));
    // Its first screen has loaded the program's fonts (read from the resources on first use) too,
    // and drawn icons: the icon font's face is open before any document opens.
    loadApplicationFonts();
    Theme::icon(u"add"_s, Theme::Role::accent, 24).pixmap(24, 24);

    std::printf("%-40s %10s   %10s   %-18s\n", "measure, ms", "document", "yardstick", "budget");

    // Yardstick: 500 one-line items in a bare list.
    QElapsedTimer e;
    e.start();
    auto *model = new QStandardItemModel;
    for (int i = 0; i < kLines; ++i)
        model->appendRow(new QStandardItem(u"Ürün %1"_s.arg(i)));
    auto *yardstick = new QListView;
    yardstick->setModel(model);
    app.showPage(yardstick);
    yardstick->viewport()->repaint();
    const double yardPaint = ms(e);
    const double yardInsert = frameMs(yardstick, [&](int i) { model->insertRow(0, new QStandardItem(u"Yeni %1"_s.arg(i))); });
    const double yardChange = frameMs(yardstick, [&](int i) { model->item(1)->setText(u"Değişen %1"_s.arg(i)); });
    const double yardRemove = frameMs(yardstick, [&](int) { model->removeRow(1); });
    app.navigator().top()->pop();
    QCoreApplication::processEvents();

    // The document: opened, loaded and painted.
    e.restart();
    auto *page = new FaturaEkle(id, 8, -1, 2);
    app.showPage(page);
    // Waits for events as they come (the tests' waits poll, and their pauses would be counted here).
    while (page->satirlar().size() != kLines)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QListView *view = page->satirListesi();
    view->viewport()->repaint();
    const double paint = ms(e);
    satir("first paint of 500 lines", paint, yardPaint, paint <= 3 * yardPaint);

    SatirModeli *m = page->satirModeli();
    const TblSiparisDetay yeni = m->satir(3);
    const double insert = frameMs(view, [&](int) {
        m->basaEkle(yeni);
        m->numarala();
    });
    satir("line added at the top (renumbered)", insert, yardInsert, icinde(insert, yardInsert));
    const double change = frameMs(view, [&](int i) {
        TblSiparisDetay l = m->satir(1);
        l.miktar = 2 + i;
        m->degistir(1, Belge::satirHesapla(l));
    });
    satir("edited line applied", change, yardChange, icinde(change, yardChange));
    // What the dialog's "Uygula" does to the screen's lines.
    const double bulk = frameMs(view, [&](int i) { m->setSatirlar(Belge::topluIndirim(page->satirlar(), i % 5, 0, 0, 0)); });
    satir("bulk discount over every line", bulk, yardChange, icinde(bulk, yardChange));
    const double remove = frameMs(view, [&](int) {
        m->sil(1);
        m->numarala();
    });
    satir("line deleted (renumbered)", remove, yardRemove, icinde(remove, yardRemove));
    app.navigator().top()->pop();
    QCoreApplication::processEvents();

    // A count of 500 lines: one more line added, and a counted quantity typed.
    auto *sayim = new SayimEkle(1, u"Merkez Depo"_s, [] {});
    app.showPage(sayim);
    QElapsedTimer bekleme;
    bekleme.start();
    while (sayim->yukleniyor() && bekleme.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    auto kart = [](int i) {
        TblStokKart k;
        k.stokId = 100000 + i;
        k.kod = u"SAY%1"_s.arg(i, 5, 10, QChar(u'0'));
        k.aciklama = u"Sayılan %1"_s.arg(i);
        return k;
    };
    for (int i = 0; i < kLines - 1; ++i)
        sayim->urunEkle(kart(i));
    QCoreApplication::processEvents();
    sayim->repaint();
    const double sayimEkle = frameMs(sayim, [&](int i) { sayim->urunEkle(kart(kLines + i)); });
    satir("count: line added to 500", sayimEkle, yardInsert, icinde(sayimEkle, yardInsert));
    QLineEdit *sayilan = sayim->satirlar().at(kLines / 2).sayilan;
    const double yazma = frameMs(sayim, [&](int i) { sayilan->setText(QString::number(i % 9 + 1) + u",5"_s); });
    satir("count: counted quantity typed", yazma, yardChange, icinde(yazma, yardChange));
    return 0;
}
