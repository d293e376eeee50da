/*
 * Turns one received e-invoice into a purchase invoice, on a stack of loading, error and content
 * pages. The first show starts getir, which fills the supplier texts, lines, account and slip
 * number; the pickers then change the account, the warehouse or a line, and ciz rebuilds the
 * content from those members. Once hazir holds, tikle either posts the body from govde or opens
 * the entry screen with the same lines, and archiving follows the save. Coroutines that touch the
 * dialog after an await hold a QPointer and stop when it is gone.
 */
#include "pages/e-fatura/gelen/gelen.fatura.kaydet.dialog.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/components/durum.paneli.h"
#include "library/components/progress.ring.h"
#include "library/components/tema.etiketi.h"
#include "library/models/tbl.siparis.h"
#include "library/models/tbl.stok.kart.h"
#include "library/services/api.h"
#include "library/services/openers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The values are indexes into m_govde, so they must keep the order in which the constructor adds
// the pages.
enum KaydetSayfasi { kaydetYukleniyor, kaydetHata, kaydetIcerik };

// Detail key -> card key of the new account's prefill.
const QList<QPair<QString, QString>> &onDegerAnahtarlari()
{
    // getir reads the first key of each pair from the detail into m_tedarikci, and cariEkle writes
    // that text under the second key. A new pair therefore reaches the account screen without
    // further code, as long as both spellings are right.
    static const QList<QPair<QString, QString>> k { { u"tedarikciUnvan"_s, u"cariUnvani"_s },
        { u"tedarikciVkn"_s, u"cariVergiNo"_s }, { u"tedarikciTckn"_s, u"cariTckNo"_s },
        { u"tedarikciEposta"_s, u"cariEposta"_s }, { u"tedarikciTelefon"_s, u"cariTelefon"_s },
        { u"tedarikciAdres"_s, u"cariAdres"_s }, { u"tedarikciIlce"_s, u"cariIlce"_s }, { u"tedarikciSehir"_s, u"cariSehir"_s },
        { u"tedarikciVergiDairesi"_s, u"cariVergiDairesi"_s }, { u"tedarikciEfaturaPk"_s, u"cariEfaturaPk"_s },
        { u"tedarikciEfaturaGb"_s, u"cariEfaturaGb"_s } };
    return k;
}

// A missing key and a value that numberOf cannot read both give 0.0, so totals can be summed
// without checks. The caller cannot tell such a line from one that really holds zero.
double sayi(const Json &line, std::string_view key)
{
    const Json *v = json::member(line, key);
    return v ? json::numberOf(*v).value_or(0.0) : 0.0;
}

// Missing and null both give no value, while an empty text stays a present, empty text. Callers
// that need a plain string add their own fallback.
std::optional<QString> metin(const Json &line, std::string_view key)
{
    const Json *v = json::member(line, key);
    if (!v || v->is_null())
        return std::nullopt;
    return json::textOf(*v);
}

// No value means the service matched no account. Callers also treat an id below 1 as no match, so
// 0 and -1 count the same as a missing key.
std::optional<qint64> cariIdOku(const JsonObject &detay)
{
    const Json *v = detay.if_contains("cariId");
    return v ? json::intOf(*v) : std::nullopt;
}

QLabel *deger(const QString &baslik, const QString &text)
{
    auto *l = temaEtiketi(baslik + u"\n"_s + text, Theme::Type::caption, Theme::Role::text);
    return l;
}

// The archive started by the entry screen's save, awaited once it has closed.
struct Arsiv {
    // Members are destroyed in reverse order, so the task goes before the service object it was
    // started on. Swapping the two would let the task outlive that object.
    EFaturaBack eFatura;
    std::optional<QCoro::Task<EFaturaSonucu<bool>>> gorev;
};

// Used by both save paths when the invoice exists but archiving failed, so the user reads that the
// save itself went through.
QString kismenMetni(const QString &mesaj)
{
    return u"Fatura satınalma faturası olarak kaydedildi ancak Vuvi'de arşivlenemedi: "_s + mesaj;
}

} // namespace

// Builds the widgets once; what they show comes from ciz. The closing ciz call needs m_govde and
// m_kaydet to exist, and because m_yukleniyor starts as true it stops at the loading page before
// touching the list.
GelenFaturaKaydetDialog::GelenFaturaKaydetDialog(QString documentId, QString invoiceId, QDateTime executionDate,
    QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::surface, .title = u"Gelen Faturayı Kaydet"_s },
                       .scroll = false, .margins = {} },
          parent)
    , m_documentId(std::move(documentId))
    , m_invoiceId(std::move(invoiceId))
    , m_tarih(std::move(executionDate))
{
    setObjectName(u"GelenFaturaKaydetDialog"_s);
    m_govde = new QStackedWidget;
    m_govde->addWidget(yuklemePaneli());
    // The retry action runs the whole of getir again, which clears the old error first.
    m_govde->addWidget(hataPaneli(m_hataEtiketi, [this] { getir(); }));

    auto *icerik = new QWidget;
    auto *ic = new QVBoxLayout(icerik);
    ic->setContentsMargins(0, 0, 0, 0);
    auto *listeKutusu = new QWidget;
    m_liste = new QVBoxLayout(listeKutusu);
    m_liste->setContentsMargins(16, 12, 16, 12);
    m_liste->setSpacing(10);
    ic->addWidget(clearScrollOver(listeKutusu), 1);
    auto *alt = new QWidget;
    alt->setObjectName(u"altBar"_s);
    Theme::setBackground(alt, Theme::Role::surface);
    auto *a = new QHBoxLayout(alt);
    a->setContentsMargins(16, 8, 16, 8);
    m_onizlemeKutusu = new QCheckBox(u"Fatura kaydedilmeden önce gösterilsin"_s);
    m_onizlemeKutusu->setObjectName(u"onizleme"_s);
    connect(m_onizlemeKutusu, &QCheckBox::toggled, this, [this](bool on) { m_onizleme = on; });
    a->addWidget(m_onizlemeKutusu);
    m_bekleyen = temaEtiketi({}, Theme::Type::label, Theme::Role::orange, u"bekleyen"_s);
    a->addWidget(m_bekleyen);
    a->addStretch();
    m_kaydet = new BusyButton(u"Faturaya Kaydet"_s);
    m_kaydet->setObjectName(u"faturayaKaydet"_s);
    m_kaydet->setIcon(Theme::icon(u"save"_s, Theme::Role::onAccent, 18));
    Theme::setButtonStyle(m_kaydet, Theme::Button::filled);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { tikle(); });
    a->addWidget(m_kaydet);
    ic->addWidget(alt);
    m_govde->addWidget(icerik);
    column()->addWidget(m_govde, 1);
    ciz();
}

// Loads on the first show only. A later show, for instance after being hidden, must not reload,
// since that would replace the lines and lose the stock cards the user has picked.
void GelenFaturaKaydetDialog::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    if (!m_basladi) {
        m_basladi = true;
        getir();
    }
}

void GelenFaturaKaydetDialog::setOnizleme(bool on)
{
    m_onizleme = on;
    // setChecked emits toggled when the state changes, and that handler writes the same value to
    // m_onizleme again, so the box and the member agree.
    m_onizlemeKutusu->setChecked(on);
}

// A line counts as matched by a stokId that is present and not null; the eslesti flag is not
// consulted. The warehouse is not part of this test: dogrudanKaydet checks it itself, so the
// button can be enabled while none is chosen.
bool GelenFaturaKaydetDialog::hazir() const
{
    if (m_yukleniyor || m_hata || !m_cari || m_satirlar.empty())
        return false;
    for (const Json &l : m_satirlar)
        if (!json::member(l, "stokId") || json::member(l, "stokId")->is_null())
            return false;
    return true;
}

// Uses the same stokId test as hazir, and the two must stay alike: otherwise the hint could report
// no waiting lines while the button stays disabled.
int GelenFaturaKaydetDialog::eslesmeyenSayisi() const
{
    int n = 0;
    for (const Json &l : m_satirlar)
        if (!json::member(l, "stokId") || json::member(l, "stokId")->is_null())
            ++n;
    return n;
}

// Fetches the detail, then the slip number, then the account card, and fills the form members only
// after the last await. Until then ciz shows the loading page, so half-loaded data is not drawn.
// Both the failed and the successful end emit yuklendi; a dialog destroyed on the way emits
// nothing.
QCoro::Task<void> GelenFaturaKaydetDialog::getir()
{
    QPointer<GelenFaturaKaydetDialog> self(this);
    m_yukleniyor = true;
    m_hata.reset();
    ciz();
    const EFaturaSonucu<JsonObject> detay = co_await m_eFatura.gelenFaturaDetay(m_documentId);
    if (!self)
        co_return;
    if (!detay.basarili()) {
        m_hata = efaturaHataMetni(detay.yazili());
        m_yukleniyor = false;
        ciz();
        Q_EMIT yuklendi();
        co_return;
    }
    const std::optional<qint64> cariId = cariIdOku(*detay.deger);
    const std::optional<QString> fisNo = co_await Ortak::fisNoGetir(1, 1);
    if (!self)
        co_return;
    std::optional<TblCariKart> kart;
    if (cariId && *cariId >= 1) {
        // A local of the coroutine lives in its frame, so this object stays alive until the
        // awaited lookup is over.
        Ortak ortak;
        auto t = ortak.cariGetirId(*cariId);
        kart = co_await std::move(t);
        if (!self)
            co_return;
    }
    const JsonObject &d = *detay.deger;
    for (const auto &[anahtar, kartAnahtari] : onDegerAnahtarlari()) {
        Q_UNUSED(kartAnahtari);
        const std::optional<QString> t = metin(d, anahtar.toStdString());
        // Missing texts are stored as empty strings, which ustBilgiKart shows as a dash and
        // cariEkle passes on as empty prefill values.
        m_tedarikci[anahtar] = t.value_or(QString());
    }
    m_satirlar.clear();
    // The lines are copied because the detail is a local that ends with this coroutine. The
    // default storage_ptr puts the copy on the default memory resource, whatever resource the
    // detail uses.
    if (const Json *s = d.if_contains("satirlar"); s && s->is_array())
        m_satirlar = JsonArray(s->as_array(), boost::json::storage_ptr());
    if (kart) {
        m_cari = *kart;
    } else if (cariId && *cariId >= 1) {
        // The id is known but the card could not be had. An account with just id and title is
        // enough here: govde sends the id and ustBilgiKart shows the title.
        TblCariKart yalin;
        yalin.id = *cariId;
        yalin.cariUnvani = metin(d, "cariUnvani");
        m_cari = yalin;
    }
    m_fisNo = fisNo;
    m_yukleniyor = false;
    ciz();
    Q_EMIT yuklendi();
}

QCoro::Task<void> GelenFaturaKaydetDialog::tikle()
{
    // The state is tested again here, not just through the enabled button, because this method is
    // public. m_mesgul stops a second direct save while the first one is waiting for its answer.
    if (!hazir() || m_mesgul)
        co_return;
    if (m_onizleme)
        co_await onizlemeyeGit();
    else
        co_await dogrudanKaydet();
}

// Feeds both save paths, so the posted invoice and the entry screen get equal lines. Amounts are
// taken over as delivered and not recalculated from quantity and price, which could differ by
// rounding.
QList<TblSiparisDetay> GelenFaturaKaydetDialog::detaylarOlustur() const
{
    QList<TblSiparisDetay> out;
    qint64 i = 1;
    for (const Json &l : m_satirlar) {
        TblSiparisDetay d;
        d.id = 0;
        if (const Json *s = json::member(l, "stokId"))
            d.stokId = json::intOf(*s);
        // Numbers follow the array order from 1: the lines at indexes 0, 1 and 2 get satirNo 1, 2
        // and 3.
        d.satirNo = i++;
        d.miktar = sayi(l, "miktar");
        d.birimFiyat = sayi(l, "birimFiyat");
        d.indirim1 = sayi(l, "indirimOrani");
        d.indirimToplam = sayi(l, "indirimTutari");
        d.toplam = sayi(l, "toplam");
        d.netToplam = sayi(l, "netToplam");
        d.kdvOrani = sayi(l, "kdvOrani");
        d.kdvTutari = sayi(l, "kdvTutari");
        d.stokKodu = metin(l, "stokKodu");
        d.stokAdi = metin(l, "stokAdi");
        d.birimAdi = metin(l, "birimAciklamasi");
        out.append(d);
    }
    return out;
}

// Builds the request of the direct save: the header under fisBaslik, the lines under fisDetaylar.
// It reads members only and checks nothing, so hazir and the warehouse test must come first.
Json GelenFaturaKaydetDialog::govde() const
{
    TblSiparis b;
    b.id = 0;
    b.fisTur = 1;
    b.fisNo = m_fisNo;
    b.tarih = m_tarih;
    b.cariId = m_cari ? std::optional<qint64>(m_cari->id) : std::nullopt;
    b.belgeNo = m_invoiceId;
    b.depoId = m_depoId;
    // Header totals are plain sums of the line amounts. Lines with toplam 100 and 50,
    // indirimTutari 10 and 0, kdvTutari 18 and 10, netToplam 108 and 60 give 150, 10, 28 and 168.
    double ara = 0, indirim = 0, kdv = 0, net = 0;
    for (const Json &l : m_satirlar) {
        ara += sayi(l, "toplam");
        indirim += sayi(l, "indirimTutari");
        kdv += sayi(l, "kdvTutari");
        net += sayi(l, "netToplam");
    }
    b.araToplam = ara;
    b.indirimToplam = indirim;
    b.kdvToplam = kdv;
    b.netToplam = net;
    b.ebelge = false;
    JsonArray detaylar;
    for (const TblSiparisDetay &d : detaylarOlustur())
        detaylar.push_back(d.toJson());
    JsonObject body;
    body["fisBaslik"] = b.toJson();
    body["fisDetaylar"] = std::move(detaylar);
    return body;
}

QCoro::Task<void> GelenFaturaKaydetDialog::dogrudanKaydet()
{
    // -1 stands for no warehouse chosen. The test comes before m_mesgul is set, so this exit has
    // no busy state to undo.
    if (m_depoId == -1) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Depo seçmelisiniz"_s);
        co_return;
    }
    QPointer<GelenFaturaKaydetDialog> self(this);
    // Stays set through the save, the archiving and the closing message, so the button cannot send
    // the same invoice twice. The refusal branch below clears it to allow another try.
    m_mesgul = true;
    ciz();
    const Json body = govde();
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/Belge/FaturaOlustur"_s, { .body = body });
    if (!self)
        co_return;
    const Json *ro = json::member(cevap, "resultObject");
    // A refusal is no save, whatever else the answer holds.
    if (cevap.is_null() || !ro || ro->is_null() || Api::refused(cevap)) {
        const Json *m = json::member(cevap, "resultMessage");
        // The service's own message is shown only when it is a non-empty string; otherwise the
        // general text stands in, so the alert is never blank.
        QString mesaj = m && m->is_string() && !m->as_string().empty() ? json::textOf(*m) : u"Fatura kaydedilemedi."_s;
        m_mesgul = false;
        ciz();
        NuvDialogs::showAlert(u"Hata"_s, mesaj);
        co_return;
    }
    // Archiving waits until the purchase invoice exists, so a refused save leaves the e-invoice
    // unarchived. A failure here does not undo the save: the user is told, and the dialog still
    // closes with true.
    const EFaturaSonucu<bool> arsiv = co_await m_eFatura.gelenFaturayaArsivle(m_documentId);
    if (!self)
        co_return;
    if (arsiv.basarili())
        co_await NuvDialogs::showAlert(u"Başarılı"_s, u"Fatura satınalma faturası olarak kaydedildi ve Vuvi'de arşivlendi."_s);
    else
        co_await NuvDialogs::showAlert(u"Kısmen Tamamlandı"_s, kismenMetni(efaturaHataMetni(arsiv.yazili())));
    if (!self)
        co_return;
    m_mesgul = false;
    closePage(true);
}

// Opens the entry screen prefilled and leaves the saving to it. A result that is not true keeps
// this dialog open with its choices intact.
QCoro::Task<void> GelenFaturaKaydetDialog::onizlemeyeGit()
{
    QPointer<GelenFaturaKaydetDialog> self(this);
    FaturaOnAyarlari on;
    on.cari = m_cari;
    on.detaylar = detaylarOlustur();
    // Without a chosen warehouse both fields keep their defaults, so the -1 marker is not passed
    // on as an id.
    if (m_depoId != -1) {
        on.depoId = m_depoId;
        on.depoAdi = m_depoAdi;
    }
    on.belgeNo = m_invoiceId;
    on.tarih = m_tarih;
    // Shared by this coroutine and the callback, so the task remains valid whichever of them ends
    // first. The callback captures this object and a copy of the id, not the dialog, and can run
    // even if the dialog is gone.
    auto arsiv = std::make_shared<Arsiv>();
    const QString ettn = m_documentId;
    // QCoro tasks start when called, so archiving begins at the save itself. Storing the task lets
    // the result be collected after the entry screen has closed.
    auto onSaved = [arsiv, ettn] { arsiv->gorev = arsiv->eFatura.gelenFaturayaArsivle(ettn); };
    const QVariant sonuc = co_await Ortak::navPush(Openers::faturaEkle(-1, 1, -1, 2, onSaved, std::move(on)));
    if (!self || !sonuc.toBool())
        co_return;
    // There is a task only if the callback has run. Awaiting it reports a failed archive, and the
    // dialog then closes with true all the same, because the invoice is already saved.
    if (arsiv->gorev) {
        const EFaturaSonucu<bool> sonucArsiv = co_await std::move(*arsiv->gorev);
        if (!self)
            co_return;
        if (!sonucArsiv.basarili()) {
            co_await NuvDialogs::showAlert(u"Kısmen Tamamlandı"_s, kismenMetni(efaturaHataMetni(sonucArsiv.yazili())));
            if (!self)
                co_return;
        }
    }
    closePage(true);
}

QCoro::Task<void> GelenFaturaKaydetDialog::cariSec()
{
    QPointer<GelenFaturaKaydetDialog> self(this);
    const std::optional<Json> secilen = co_await Openers::cariSec();
    // A cancelled picker gives no value and leaves the current account as it was.
    if (!self || !secilen)
        co_return;
    m_cari = TblCariKart::fromJson(*secilen);
    ciz();
}

// The account screen's result is read only as saved or not, so the detail is requested again to
// learn which account the service now matches to the supplier. Only m_cari is replaced; lines,
// warehouse and stock choices made so far stay. When there is still no match, nothing changes.
QCoro::Task<void> GelenFaturaKaydetDialog::cariEkle()
{
    QPointer<GelenFaturaKaydetDialog> self(this);
    QMap<QString, QString> onDegerler;
    for (const auto &[anahtar, kartAnahtari] : onDegerAnahtarlari())
        onDegerler[kartAnahtari] = m_tedarikci.value(anahtar);
    // The new account is opened as an e-invoice account when the detail gave a non-empty
    // tedarikciEfaturaPk.
    const bool efatura = !m_tedarikci.value(u"tedarikciEfaturaPk"_s).isEmpty();
    const QVariant kaydedildi = co_await Ortak::navPush(Openers::cariEkleOnDegerli(onDegerler, efatura));
    if (!self || !kaydedildi.toBool())
        co_return;
    const EFaturaSonucu<JsonObject> detay = co_await m_eFatura.gelenFaturaDetay(m_documentId);
    if (!self || !detay.basarili())
        co_return;
    const std::optional<qint64> cariId = cariIdOku(*detay.deger);
    if (!cariId || *cariId < 1)
        co_return;
    Ortak ortak;
    auto t = ortak.cariGetirId(*cariId);
    const std::optional<TblCariKart> kart = co_await std::move(t);
    if (!self || !kart)
        co_return;
    m_cari = *kart;
    ciz();
}

QCoro::Task<void> GelenFaturaKaydetDialog::depoSec()
{
    QPointer<GelenFaturaKaydetDialog> self(this);
    const std::optional<Json> depo = co_await Openers::depoSec();
    if (!self || !depo)
        co_return;
    // An answer without a readable id falls back to -1, the same state as no choice, so the direct
    // save still asks for a warehouse.
    m_depoId = Api::integer(*depo, "id").value_or(-1);
    m_depoAdi = Api::text(*depo, "depoAdi", u"Seçili Depo"_s);
    ciz();
}

QCoro::Task<void> GelenFaturaKaydetDialog::stokSec(int satir)
{
    QPointer<GelenFaturaKaydetDialog> self(this);
    const std::optional<TblStokKart> kart = co_await Openers::stokSec(QString(), false);
    // The index is zero-based and is checked after the await, because the lines may have been
    // replaced while the picker was open.
    if (!self || !kart || satir < 0 || satir >= int(m_satirlar.size()))
        co_return;
    JsonObject &l = m_satirlar[std::size_t(satir)].as_object();
    // An absent card field is written as null rather than skipped, so nothing of the line's former
    // stock card remains.
    l["stokId"] = kart->stokId ? Json(*kart->stokId) : Json(nullptr);
    l["stokKodu"] = kart->kod ? Json(json::fromQString(*kart->kod)) : Json(nullptr);
    l["stokAdi"] = kart->aciklama ? Json(json::fromQString(*kart->aciklama)) : Json(nullptr);
    l["eslesti"] = true;
    ciz();
}

// Opens a new stock card prefilled with the line's product name and tax rate, then fetches the
// detail again to pick up the match the service makes for it.
QCoro::Task<void> GelenFaturaKaydetDialog::stokEkle(int satir)
{
    QPointer<GelenFaturaKaydetDialog> self(this);
    if (satir < 0 || satir >= int(m_satirlar.size()))
        co_return;
    const Json &l = m_satirlar[std::size_t(satir)];
    const Json *kdv = json::member(l, "kdvOrani");
    const std::optional<double> kdvOrani = kdv ? json::numberOf(*kdv) : std::nullopt;
    const QVariant kaydedildi = co_await Ortak::navPush(
        Openers::stokEkleGuncelle(-1, std::nullopt, metin(l, "urunAdi").value_or(QString()), kdvOrani));
    if (!self || !kaydedildi.toBool())
        co_return;
    const EFaturaSonucu<JsonObject> detay = co_await m_eFatura.gelenFaturaDetay(m_documentId);
    if (!self || !detay.basarili())
        co_return;
    const Json *yeni = detay.deger->if_contains("satirlar");
    // The line is found again by its position, so both lists must be long enough: satir 2 needs at
    // least three entries in the new detail and in m_satirlar.
    if (!yeni || !yeni->is_array() || satir >= int(yeni->as_array().size()) || satir >= int(m_satirlar.size()))
        co_return;
    const Json &kaynak = yeni->as_array()[std::size_t(satir)];
    JsonObject &hedef = m_satirlar[std::size_t(satir)].as_object();
    // Only the match fields of this one line are taken over. Replacing the whole array would
    // discard stock cards the user has picked by hand on other lines. A key missing from the new
    // detail is erased, so no old value survives beside new ones.
    for (const char *k : { "stokId", "stokKodu", "stokAdi", "eslesti" }) {
        if (const Json *v = json::member(kaynak, k))
            hedef[k] = *v;
        else
            hedef.erase(k);
    }
    ciz();
}

// Brings the widgets in line with the members and must be called after a change to them. Loading
// wins over an error, and an error over the content; the button is updated before these early
// returns, so it is right on all three pages.
void GelenFaturaKaydetDialog::ciz()
{
    m_kaydet->setBusy(m_mesgul);
    m_kaydet->setEnabled(hazir() && !m_mesgul);
    if (m_yukleniyor) {
        m_govde->setCurrentIndex(kaydetYukleniyor);
        return;
    }
    if (m_hata) {
        m_hataEtiketi->setText(*m_hata);
        m_govde->setCurrentIndex(kaydetHata);
        return;
    }
    // takeAt hands over the layout item, which is deleted at once, and returns null when the list
    // is empty. The widgets go through deleteLater because a redraw can start from a click on a
    // button inside one of these cards. The stretch at the end has no widget, hence the test.
    while (QLayoutItem *item = m_liste->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    m_liste->addWidget(ustBilgiKart());
    for (int i = 0; i < int(m_satirlar.size()); ++i)
        m_liste->addWidget(satirKart(i));
    m_liste->addStretch();
    const int n = eslesmeyenSayisi();
    m_bekleyen->setText(n >= 1 ? QString::number(n) + u" satırda ürün eşleşmesi bekleniyor"_s : QString());
    // With no unmatched line the hint is emptied and hidden; with three it starts with 3.
    m_bekleyen->setVisible(n >= 1);
    m_govde->setCurrentIndex(kaydetIcerik);
}

QWidget *GelenFaturaKaydetDialog::ustBilgiKart()
{
    auto *kart = new QWidget;
    kart->setObjectName(u"ustBilgi"_s);
    Theme::setCard(kart);
    auto *v = new QVBoxLayout(kart);
    v->setContentsMargins(14, 12, 14, 12);
    const QString vkn = m_tedarikci.value(u"tedarikciVkn"_s);
    const QString unvan = m_tedarikci.value(u"tedarikciUnvan"_s);
    v->addWidget(temaEtiketi(u"Tedarikçi (VKN: "_s + (vkn.isEmpty() ? u"-"_s : vkn) + u")"_s, Theme::Type::caption,
        Theme::Role::muted, u"tedarikciVkn"_s));
    v->addWidget(temaEtiketi(unvan.isEmpty() ? u"-"_s : unvan, Theme::Type::bodyStrong, Theme::Role::strongText, u"tedarikciUnvan"_s));

    // Shared look of the account and warehouse buttons: orange while the choice is open, accent
    // colour once it is made.
    auto secici = [](const QString &name, const QString &icon, const QString &etiket, const QString &text, bool secili) {
        auto *b = new QPushButton(Theme::icon(icon, secili ? Theme::Role::accent : Theme::Role::orange, 18), etiket + u": "_s + text);
        b->setObjectName(name);
        Theme::setButtonStyle(b, Theme::Button::box);
        Theme::setTextRole(b, secili ? Theme::Role::accent : Theme::Role::orange);
        return b;
    };
    auto *cariSatiri = new QHBoxLayout;
    const QString cariAdi = m_cari && m_cari->cariUnvani && !m_cari->cariUnvani->isEmpty() ? *m_cari->cariUnvani : u"Cari seçilmedi"_s;
    auto *cari = secici(u"cariSecici"_s, u"person_search"_s, u"Cari"_s, cariAdi, m_cari.has_value());
    connect(cari, &QPushButton::clicked, this, [this] { cariSec(); });
    cariSatiri->addWidget(cari, 1);
    // Adding an account is offered only while none is set. Choosing one redraws the card through
    // ciz, and the button disappears.
    if (!m_cari) {
        auto *ekle = new QToolButton;
        ekle->setObjectName(u"cariEkle"_s);
        ekle->setIcon(Theme::icon(u"person_add"_s, Theme::Role::accent, 20));
        ekle->setToolTip(u"Yeni Cari Ekle"_s);
        ekle->setAutoRaise(true);
        connect(ekle, &QToolButton::clicked, this, [this] { cariEkle(); });
        cariSatiri->addWidget(ekle);
    }
    v->addLayout(cariSatiri);
    auto *depo = secici(u"depoSecici"_s, u"store"_s, u"Depo"_s, m_depoId == -1 ? u"Depo seçilmedi"_s : m_depoAdi, m_depoId != -1);
    connect(depo, &QPushButton::clicked, this, [this] { depoSec(); });
    v->addWidget(depo);
    if (m_fisNo)
        v->addWidget(temaEtiketi(u"Fiş No: "_s + *m_fisNo + u"   •   Belge No: "_s + m_invoiceId, Theme::Type::caption,
            Theme::Role::muted, u"fisNo"_s));
    return kart;
}

QWidget *GelenFaturaKaydetDialog::satirKart(int index)
{
    const Json &l = m_satirlar[std::size_t(index)];
    auto *kart = new QWidget;
    kart->setObjectName(u"satirKart"_s);
    Theme::setCard(kart);
    auto *v = new QVBoxLayout(kart);
    v->setContentsMargins(14, 10, 14, 10);
    v->addWidget(temaEtiketi(metin(l, "urunAdi").value_or(QString()), Theme::Type::bodyStrong, Theme::Role::strongText, u"urunAdi"_s));
    auto *degerler = new QHBoxLayout;
    degerler->addWidget(deger(u"Miktar"_s, Ortak::formatMoney(sayi(l, "miktar"))));
    degerler->addWidget(deger(u"Birim Fiyat"_s, Ortak::formatMoney(sayi(l, "birimFiyat"))));
    degerler->addWidget(deger(u"KDV"_s, Ortak::formatPercent(sayi(l, "kdvOrani"), 0)));
    degerler->addWidget(deger(u"Tutar (KDV Hariç)"_s, Ortak::formatMoney(sayi(l, "toplam"))));
    degerler->addWidget(deger(u"Net Toplam"_s, Ortak::formatMoney(sayi(l, "netToplam"))));
    v->addLayout(degerler);
    // This flag decides the look of the row and whether a new product can be added, while hazir
    // goes by stokId. Code that changes a match has to update both.
    const bool eslesti = Api::flag(l, "eslesti");
    auto *eslesme = new QHBoxLayout;
    auto *satir = new QPushButton(
        Theme::icon(eslesti ? u"check_circle"_s : u"warning"_s, eslesti ? Theme::Role::green : Theme::Role::orange, 18),
        eslesti ? u"Eşleşen Ürün: "_s + metin(l, "stokAdi").value_or(QString()) + u"   Değiştir"_s
                : u"Ürün otomatik eşleşmedi — lütfen seçin   Seç"_s);
    satir->setObjectName(u"eslesme"_s);
    satir->setFlat(true);
    Theme::setTextRole(satir, eslesti ? Theme::Role::green : Theme::Role::orange);
    // The captured index stays right because ciz builds the cards anew from m_satirlar, in the
    // same order.
    connect(satir, &QPushButton::clicked, this, [this, index] { stokSec(index); });
    eslesme->addWidget(satir);
    eslesme->addStretch();
    if (!eslesti) {
        auto *ekle = new QToolButton;
        ekle->setObjectName(u"stokEkle"_s);
        ekle->setIcon(Theme::icon(u"add_box"_s, Theme::Role::accent, 20));
        ekle->setToolTip(u"Yeni Ürün Ekle"_s);
        ekle->setAutoRaise(true);
        connect(ekle, &QToolButton::clicked, this, [this, index] { stokEkle(index); });
        eslesme->addWidget(ekle);
    }
    v->addLayout(eslesme);
    return kart;
}
