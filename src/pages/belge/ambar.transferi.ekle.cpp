/*
 * Entry screen for moving stock quantities from one warehouse to another, built on the shared line
 * entry. The constructor adds two warehouse chips above the lines and, for an id above 0, queues
 * the load of the stored voucher. Picking a warehouse on a chip or in the drawer ends in the same
 * members, after which chips, subtitle and drawer are redrawn from them. Adding a stock raises its
 * existing line or appends one, so the list keeps one line per stock. Saving checks both
 * warehouses and the lines, posts header and lines together, and closes the page on success.
 */
#include "pages/belge/ambar.transferi.ekle.h"

#include "library/classes/belge.model.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/belge.tiles.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/busy.scope.h"
#include "library/services/api.h"
#include "library/services/paths.belge.h"
#include "library/services/openers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds the card text of one line, with a fallback for each part that may be absent. A line
// without a name shows "Stok #" and its stock id, such as "Stok #42", or a dash when the id is
// missing too; a missing unit reads "adet".
KartMetni transferKarti(const TblSiparisDetay &l)
{
    KartMetni k;
    k.onEk = QString::number(l.satirNo.value_or(0));
    k.baslik = l.stokAdi.value_or(QString()).isEmpty() ? u"Stok #"_s + (l.stokId ? QString::number(*l.stokId) : u"—"_s)
                                                        : *l.stokAdi;
    const QString birim = l.birimAdi.value_or(QString()).isEmpty() ? u"adet"_s : *l.birimAdi;
    // The no-break space keeps quantity and unit together when the text wraps.
    k.altSatirlar = { l.stokKodu.value_or(QString()), Ortak::formatQuantity(l.miktar) + u"\u00a0"_s + birim };
    return k;
}

SatirGirisi::Ayarlar transferAyarlari()
{
    SatirGirisi::Ayarlar a;
    a.kartMetni = &transferKarti;
    // The footer has a total quantity and an empty second text, since a transfer shows no money
    // here. Quantities of different units are added as plain numbers: 2 of one stock and 3 of
    // another give 5.
    a.toplamMetni = [](const QList<TblSiparisDetay> &satirlar) {
        double toplam = 0;
        for (const TblSiparisDetay &l : satirlar)
            toplam += l.miktar;
        return QStringList { u"Toplam Miktar: "_s + Ortak::formatQuantity(toplam), QString() };
    };
    return a;
}

} // namespace

AmbarTransferiEkle::AmbarTransferiEkle(qint64 id, QWidget *parent)
    : SatirGirisi(u"Ambar Transferi"_s, transferAyarlari(), parent)
    , m_id(id)
{
    setObjectName(u"AmbarTransferiEkle"_s);
    // A stored transfer that did not load is never saved.
    m_yuklendi = m_id < 1;
    m_cipler = new QWidget(this);
    m_cipler->setObjectName(u"depoCipleri"_s);
    auto *row = new QHBoxLayout(m_cipler);
    row->setContentsMargins(0, 0, 0, 0);
    // Both chips come from this lambda and differ in name, icon and the flag passed to depoSec.
    // The object names matter, because depolariGoster finds the buttons by them and uses the
    // result without a null test.
    auto cip = [this, row](const QString &name, const QString &icon, bool kaynak) {
        auto *b = new QPushButton(Theme::icon(icon, Theme::Role::accent, 18), QString(), m_cipler);
        b->setObjectName(name);
        Theme::setButtonStyle(b, Theme::Button::outlined);
        connect(b, &QPushButton::clicked, this, [this, kaynak] { depoSec(kaynak); });
        row->addWidget(b, 1);
    };
    cip(u"kaynakCipi"_s, u"warehouse"_s, true);
    auto *ok = new QLabel(m_cipler);
    ok->setPixmap(Theme::icon(u"arrow_forward"_s, Theme::Role::muted, 18).pixmap(18, 18));
    row->addWidget(ok);
    cip(u"hedefCipi"_s, u"inbox"_s, false);
    column()->insertWidget(0, m_cipler);
    depolariGoster();
    if (m_id > 0) {
        QPointer<AmbarTransferiEkle> self(this);
        // The zero timer starts the load once control is back in the event loop, after the
        // constructor has finished. The guarded pointer covers a screen that is deleted before
        // then.
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->yukle();
        });
    }
}

// Merges lines in one pass: the hash maps a stock id to its place in the result, so a repeat only
// adds its quantity there. Stocks 5, 7, 5 with quantities 2, 1, 3 give stock 5 with 5 and stock 7
// with 1. The other fields stay those of the first line, and lines without a stock id share the
// key 0 and are merged as well.
QList<TblSiparisDetay> AmbarTransferiEkle::stokBasinaBirSatir(const QList<TblSiparisDetay> &satirlar)
{
    QList<TblSiparisDetay> out;
    QHash<qint64, qsizetype> yer;
    for (const TblSiparisDetay &l : satirlar) {
        const qint64 stokId = l.stokId.value_or(0);
        if (const auto it = yer.constFind(stokId); it != yer.cend()) {
            out[*it].miktar += l.miktar;
            continue;
        }
        yer.insert(stokId, out.size());
        out.append(l);
    }
    // Merging leaves gaps in the line numbers, so they are counted again from 1.
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i].satirNo = i + 1;
    return out;
}

// Fills the screen from the stored voucher. The whole header is kept in m_baslik so that kaydet
// sends back the fields this screen does not edit. If nothing loads, the method leaves before
// touching any member.
QCoro::Task<void> AmbarTransferiEkle::yukle()
{
    QPointer<AmbarTransferiEkle> self(this);
    auto t = Belge::belgeYukle(Belge::irsaliye, m_id);
    const std::optional<Belge::BelgeYuklemesi> y = co_await std::move(t);
    if (!self || !y)
        co_return;
    m_baslik = y->baslik;
    satirModeli()->setSatirlar(stokBasinaBirSatir(y->detaylar));
    m_kaynakId = y->depoId;
    m_kaynakAdi = y->depoAdi;
    m_hedefId = y->baslik.hedefDepoId;
    // The target warehouse's name is read from the raw header JSON, while its id comes from the
    // parsed header.
    m_hedefAdi = Api::text(Json(y->baslikHam), "hedefDepoAdi");
    m_fisNo = y->baslik.fisNo.value_or(QString());
    m_aciklama = y->baslik.aciklama.value_or(QString());
    if (y->baslik.tarih)
        m_tarih = *y->baslik.tarih;
    depolariGoster();
    ekranTamam();
    cekmeceyiYenile();
}

// Redraws chips and subtitle from the members, so it must run after each change to a warehouse.
// The chips stay hidden until at least one id is set, and the subtitle needs both names.
void AmbarTransferiEkle::depolariGoster()
{
    const bool biri = m_kaynakId || m_hedefId;
    m_cipler->setVisible(biri);
    m_cipler->findChild<QPushButton *>(u"kaynakCipi"_s)->setText(m_kaynakAdi.isEmpty() ? u"Kaynak Depo"_s : m_kaynakAdi);
    m_cipler->findChild<QPushButton *>(u"hedefCipi"_s)->setText(m_hedefAdi.isEmpty() ? u"Hedef Depo"_s : m_hedefAdi);
    setAltBaslik(!m_kaynakAdi.isEmpty() && !m_hedefAdi.isEmpty() ? m_kaynakAdi + u"  →  "_s + m_hedefAdi : QString());
}

// Serves both sides, with kaynak choosing which pair of members is written. A cancelled choice
// returns early and keeps the earlier warehouse. Equal warehouses are accepted here and refused in
// kaydet.
QCoro::Task<void> AmbarTransferiEkle::depoSec(bool kaynak)
{
    QPointer<AmbarTransferiEkle> self(this);
    auto t = Openers::depoSec();
    const std::optional<Json> row = co_await std::move(t);
    if (!self || !row)
        co_return;
    const QString ad = Api::text(*row, "depoAdi");
    if (kaynak) {
        m_kaynakId = Api::integer(*row, "id");
        m_kaynakAdi = ad.isEmpty() ? u"Kaynak Depo"_s : ad;
    } else {
        m_hedefId = Api::integer(*row, "id");
        m_hedefAdi = ad.isEmpty() ? u"Hedef Depo"_s : ad;
    }
    depolariGoster();
    cekmeceyiYenile();
}

// The quantity passed in is ignored: each call counts one. Adding the same stock three times
// therefore gives one line with quantity 3.
QCoro::Task<void> AmbarTransferiEkle::detayEkle(TblStokKart kart, double)
{
    // A stock already on the transfer counts one more on its line.
    const QList<TblSiparisDetay> &satirlar = satirModeli()->satirlar();
    for (int i = 0; i < satirlar.size(); ++i) {
        if (satirlar[i].stokId.value_or(0) == kart.stokId.value_or(0)) {
            // The model hands out a const list, so the line is copied, changed and given back
            // through degistir.
            TblSiparisDetay l = satirlar[i];
            l.miktar += 1;
            satirModeli()->degistir(i, l);
            co_return;
        }
    }
    TblSiparisDetay l;
    l.id = 0;
    l.fisId = m_baslik.id.value_or(0);
    l.stokId = kart.stokId;
    l.stokErpId = kart.stokErpId;
    l.satirNo = satirModeli()->rowCount() + 1;
    l.miktar = 1;
    l.stokKodu = kart.kod;
    l.stokAdi = kart.aciklama;
    l.birimAdi = kart.birimAciklamasi;
    satirModeli()->sonaEkle(l);
    co_return;
}

void AmbarTransferiEkle::cekmeceSatirlari(QVBoxLayout *rows)
{
    rows->addWidget(plainSelectRow(u"Tarih"_s, plainDateText(m_tarih), u"event"_s, [this] { tarihSec(); }));
    rows->addWidget(plainSelectRow(u"Kaynak Depo"_s, m_kaynakAdi.isEmpty() ? u"Seçiniz"_s : m_kaynakAdi, u"warehouse"_s,
        [this] { depoSec(true); }));
    rows->addWidget(plainSelectRow(u"Hedef Depo"_s, m_hedefAdi.isEmpty() ? u"Seçiniz"_s : m_hedefAdi, u"inbox"_s,
        [this] { depoSec(false); }));
    rows->addWidget(plainTextRow(m_fisNo, u"Fiş No"_s, u"receipt"_s));
    rows->addWidget(plainTextRow(m_aciklama, u"Açıklama"_s, u"notes"_s));
}

// Opens the drawer, where the voucher's header fields are edited. A new transfer drops its current
// number and asks for a code each time, while a stored one keeps the number it was loaded with.
QCoro::Task<void> AmbarTransferiEkle::kaydetAc()
{
    cekmece()->open();
    if (m_id < 1) {
        m_fisNo.clear();
        cekmeceyiYenile();
        auto t = kodVer(8, 1);
        co_await std::move(t);
    }
}

QCoro::Task<void> AmbarTransferiEkle::kaydet()
{
    BusyScope busy(this, "kaydet");
    if (!busy.started() || !m_yuklendi)
        co_return;
    QString uyari;
    // The first failing check decides the message. The comparison of the two ids dereferences
    // them, so it must stay behind the two tests that they are set.
    if (!m_kaynakId)
        uyari = u"Kaynak depo seçiniz"_s;
    else if (!m_hedefId)
        uyari = u"Hedef depo seçiniz"_s;
    else if (*m_kaynakId == *m_hedefId)
        uyari = u"Kaynak ve hedef depo aynı olamaz"_s;
    else if (satirlar().isEmpty())
        uyari = u"En az bir ürün ekleyiniz"_s;
    else
        uyari = Belge::eksiTutarHatasi(satirlar());
    if (!uyari.isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, uyari, NuvDialogs::orange);
        co_return;
    }
    m_baslik.fisNo = m_fisNo;
    m_baslik.aciklama = m_aciklama;
    m_baslik.tarih = m_tarih;
    m_baslik.id = m_id >= 1 ? m_id : 0;
    // The source warehouse goes into two header fields, depoId and kaynakDepoId; yukle reads it
    // back from the loaded depoId.
    m_baslik.depoId = m_kaynakId;
    m_baslik.kaynakDepoId = m_kaynakId;
    m_baslik.hedefDepoId = m_hedefId;
    m_baslik.fisTur = 15;
    const Json govde = Belge::EntSiparisveDetaylar { m_baslik, satirlar() }.toJson();
    auto t = Api::save(Paths::ambarTransferiOlustur, govde, u"Kayıt yapılamadı"_s);
    const Api::Saved cevap = co_await std::move(t);
    if (!busy)
        co_return;
    if (cevap.answer.is_null()) {
        NuvDialogs::showSnackBar(u"Hata"_s, u"Kayıt yapılamadı"_s, NuvDialogs::red);
        co_return;
    }
    const Json *ro = json::member(cevap.answer, "resultObject");
    if (!cevap.ok || !ro || ro->is_null()) {
        if (cevap.ok) // answered without the record: the refusal was not shown yet
            co_await NuvDialogs::showAlert(u"Hata"_s, Api::refusalText(cevap.answer, u"Kayıt yapılamadı"_s));
        co_return;
    }
    NuvDialogs::showSnackBar(u"Başarılı"_s, u"Transfer başarıyla kaydedildi"_s, NuvDialogs::green);
    // The drawer is closed and awaited before the page, and the scope is tested again because this
    // wait is another point where the screen may have gone.
    auto kapat = cekmeceyiKapat();
    co_await std::move(kapat);
    if (busy)
        closePage(true);
}
