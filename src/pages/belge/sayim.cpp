/*
 * Runs a stock count for one warehouse: a start page obtains the warehouse, and a count page
 * compares typed quantities with the reported ones and posts the differences as vouchers.
 * SayimBaslatSayfasi keeps a prompt and the current SayimEkle in a stack and replaces the latter
 * when the warehouse changes or a count is finished. SayimEkle loads the quantities by stock code,
 * then takes lines from search, picker or barcode. kaydet sorts the differences into surplus and
 * shortage, posts one voucher after the other through fisKaydet, and notes in m_kaydedilen what
 * was booked, so a retry does not book it twice. Coroutines that go on after a wait first test
 * that the page still exists.
 */
#include "pages/belge/sayim.h"

#include "library/classes/belge.model.h"
#include "library/classes/json.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/barcode.scanner.page.h"
#include "library/components/page/busy.scope.h"
#include "library/components/page/card.column.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.stok.h"
#include "library/services/paths.tanimlar.h"
#include "platform/platform.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// ---- the start page ----

SayimBaslatSayfasi::SayimBaslatSayfasi(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"SayimBaslatSayfasi"_s);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    m_yigin = new QStackedWidget(this);
    col->addWidget(m_yigin);

    m_istem = new QWidget(m_yigin);
    m_istem->setObjectName(u"depoIstemi"_s);
    auto *istem = new QVBoxLayout(m_istem);
    istem->addStretch(1);
    auto *ikon = new QLabel(m_istem);
    ikon->setPixmap(Theme::icon(u"inventory"_s, Theme::Role::muted, 64).pixmap(64, 64));
    istem->addWidget(ikon, 0, Qt::AlignHCenter);
    auto *metin = new QLabel(u"Sayım için bir depo seçmelisiniz"_s, m_istem);
    metin->setObjectName(u"istemMetni"_s);
    Theme::setTextRole(metin, Theme::Role::muted);
    istem->addWidget(metin, 0, Qt::AlignHCenter);
    auto *sec = new QPushButton(Theme::icon(u"warehouse"_s, Theme::Role::onAccent, 18), u"Depo Seç"_s, m_istem);
    sec->setObjectName(u"depoSec"_s);
    Theme::setButtonStyle(sec, Theme::Button::filled);
    connect(sec, &QPushButton::clicked, this, [this] { depoSecVeBaslat(); });
    istem->addWidget(sec, 0, Qt::AlignHCenter);
    istem->addStretch(2);
    m_yigin->addWidget(m_istem);
}

// A widget gets a show event whenever it becomes visible again, so m_basladi limits the automatic
// warehouse selection to the first one. After a cancelled picker the user continues with the
// prompt's button.
void SayimBaslatSayfasi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_basladi)
        return;
    m_basladi = true;
    // After the first frame.
    QPointer<SayimBaslatSayfasi> self(this);
    QMetaObject::invokeMethod(this, [self] {
        if (self)
            self->depoSecVeBaslat();
    }, Qt::QueuedConnection);
}

// The list request decides whether a picker is needed: a single warehouse is taken without asking,
// while an empty list, several rows or a failed request lead to the picker. Closing the picker
// leaves depo empty, and the prompt stays on screen.
QCoro::Task<void> SayimBaslatSayfasi::depoSecVeBaslat()
{
    QPointer<SayimBaslatSayfasi> self(this);
    auto liste = Api::rows(Paths::depoListesi, Json(JsonObject { { "aranan", "" } }), { .showLoading = true });
    const std::optional<JsonArray> depolar = co_await std::move(liste);
    if (!self)
        co_return;
    std::optional<Json> depo;
    if (depolar && depolar->size() == 1) {
        depo = depolar->front();
    } else {
        auto secim = Openers::depoSec();
        depo = co_await std::move(secim);
        if (!self)
            co_return;
    }
    if (!depo)
        co_return;
    const QString ad = Api::text(*depo, "depoAdi");
    baslat(Api::integer(*depo, "id").value_or(0), ad.isEmpty() ? u"Seçili Depo"_s : ad);
}

// Puts a new, empty count in place of the current one. ad may refer to m_depoAdi itself, as
// yenidenBaslat passes that member, so nothing before the assignment may clear the string.
void SayimBaslatSayfasi::baslat(qint64 id, const QString &ad)
{
    sayimiKaldir();
    m_depoId = id;
    m_depoAdi = ad;
    m_sayim = new SayimEkle(id, ad, [this] { depoDegistir(); }, m_yigin);
    // Each count is a fresh page of its own.
    m_sayim->setProperty("pageIdentity", u"sayim_ekle_%1"_s.arg(id));
    // Queued because tamamlandi is emitted from inside SayimEkle::kaydet: the coroutine ends and
    // releases its guards on the page before baslat removes that page.
    connect(m_sayim, &SayimEkle::tamamlandi, this, &SayimBaslatSayfasi::yenidenBaslat, Qt::QueuedConnection);
    m_yigin->addWidget(m_sayim);
    m_yigin->setCurrentWidget(m_sayim);
}

void SayimBaslatSayfasi::sayimiKaldir()
{
    if (m_sayim) {
        m_yigin->removeWidget(m_sayim);
        // removeWidget takes the page out of the stack without destroying it. Deletion is deferred
        // because this can run from the page's own "Depo Değiştir" handler, which is still on the
        // call stack.
        m_sayim->deleteLater();
        m_sayim = nullptr;
    }
    m_yigin->setCurrentWidget(m_istem);
}

QCoro::Task<void> SayimBaslatSayfasi::depoDegistir()
{
    // With the id reset, a yenidenBaslat that is still queued finds no warehouse and does not
    // bring the old count back while the user is choosing.
    m_depoId.reset();
    m_depoAdi.clear();
    sayimiKaldir();
    co_await depoSecVeBaslat();
}

void SayimBaslatSayfasi::yenidenBaslat()
{
    if (m_depoId)
        baslat(*m_depoId, m_depoAdi);
}

// ---- the count ----

namespace {

QString sayimMiktari(double value)
{
    return Ortak::formatMoney(value);
}

} // namespace

// Builds the content and the error panel side by side in the same column; gorunumuGuncelle shows
// one of them at a time. The quantities are requested after construction, through the event loop.
SayimEkle::SayimEkle(qint64 depoId, QString depoAdi, std::function<void()> onDepoDegistir, QWidget *parent)
    : PageScaffold({ .bar = { ScaffoldBar::Style::accent, u"Sayım"_s, ScaffoldBar::Leading::none },
                       .scroll = false,
                       .loadingView = true },
          parent)
    , m_depoId(depoId)
    , m_depoAdi(std::move(depoAdi))
    , m_onDepoDegistir(std::move(onDepoDegistir))
{
    setObjectName(u"SayimEkle"_s);
    auto *alt = new QLabel(m_depoAdi, this);
    alt->setObjectName(u"depoAdi"_s);
    Theme::setType(alt, Theme::Type::caption);
    Theme::setTextRole(alt, Theme::Role::onAccent);
    alt->setContentsMargins(16, 0, 16, 6);
    addBarRow(alt);
    m_depoDegistir = addBarAction(u"depoDegistir"_s, u"warehouse"_s, u"Depo Değiştir"_s, Theme::Role::onAccent, [this] {
        // Leaving deletes this page: never while a save runs.
        if (m_onDepoDegistir && !m_kaydediliyor)
            m_onDepoDegistir();
    });

    m_icerik = new QWidget(this);
    auto *col = new QVBoxLayout(m_icerik);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);

    // The search bar.
    auto *arama = new QHBoxLayout;
    m_arama = new QLineEdit(m_icerik);
    m_arama->setObjectName(u"stokArama"_s);
    m_arama->setPlaceholderText(u"Stok ara / barkod okut"_s);
    m_arama->addAction(Theme::icon(u"search"_s, Theme::Role::muted, 18), QLineEdit::LeadingPosition);
    QAction *kamera = m_arama->addAction(Theme::icon(u"photo_camera"_s, Theme::Role::accent, 18), QLineEdit::TrailingPosition);
    kamera->setObjectName(u"barkodOkut"_s);
    connect(kamera, &QAction::triggered, this, [this] { barkodOkut(); });
    connect(m_arama, &QLineEdit::returnPressed, this, [this] { stokAra(); });
    auto *ekle = new QToolButton(m_icerik);
    ekle->setObjectName(u"stokEkle"_s);
    ekle->setIcon(Theme::icon(u"add"_s, Theme::Role::onAccent, 22));
    Theme::setButtonStyle(ekle, Theme::Button::solid);
    connect(ekle, &QToolButton::clicked, this, [this] { stokAra(); });
    arama->addWidget(m_arama, 1);
    arama->addWidget(ekle);
    col->addLayout(arama);

    m_baslik = new QLabel(m_icerik);
    m_baslik->setObjectName(u"urunSayisi"_s);
    Theme::setType(m_baslik, Theme::Type::label);
    Theme::setTextRole(m_baslik, Theme::Role::muted);
    col->addWidget(m_baslik);

    m_bos = new QWidget(m_icerik);
    auto *bos = new QVBoxLayout(m_bos);
    auto *bosIkon = new QLabel(m_bos);
    bosIkon->setPixmap(Theme::icon(u"inventory_2"_s, Theme::Role::muted, 56).pixmap(56, 56));
    bos->addWidget(bosIkon, 0, Qt::AlignHCenter);
    auto *bosMetin = new QLabel(u"Sayıma başlamak için ürün ekleyin"_s, m_bos);
    Theme::setTextRole(bosMetin, Theme::Role::muted);
    bos->addWidget(bosMetin, 0, Qt::AlignHCenter);
    col->addWidget(m_bos, 1);

    // Hundreds of counted lines: a card column adds one without relaying the others.
    QScrollArea *kaydirma = clearScrollCards(&m_kartlar);
    kaydirma->setObjectName(u"sayimSatirlari"_s);
    m_satirKutusu = kaydirma;
    m_kartlar->setSpacing(8);
    col->addWidget(kaydirma, 1);

    m_kaydet = new QPushButton(Theme::icon(u"save"_s, Theme::Role::onAccent, 18), u"Kaydet"_s, m_icerik);
    m_kaydet->setObjectName(u"kaydetButonu"_s);
    Theme::setButtonStyle(m_kaydet, Theme::Button::filled);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    col->addWidget(m_kaydet);
    column()->addWidget(m_icerik, 1);

    // The report failed: no count without the current quantities.
    m_hataPaneli = new QWidget(this);
    m_hataPaneli->setObjectName(u"miktarHatasi"_s);
    auto *hata = new QVBoxLayout(m_hataPaneli);
    hata->addStretch(1);
    auto *hataMetni = new QLabel(u"Depo miktarları alınamadı."_s, m_hataPaneli);
    Theme::setTextRole(hataMetni, Theme::Role::muted);
    hata->addWidget(hataMetni, 0, Qt::AlignHCenter);
    auto *tekrar = new QPushButton(Theme::icon(u"refresh"_s, Theme::Role::onAccent, 18), u"Tekrar Dene"_s, m_hataPaneli);
    tekrar->setObjectName(u"tekrarDene"_s);
    Theme::setButtonStyle(tekrar, Theme::Button::filled);
    connect(tekrar, &QPushButton::clicked, this, [this] { depoMiktarlariGetir(); });
    hata->addWidget(tekrar, 0, Qt::AlignHCenter);
    hata->addStretch(2);
    m_hataPaneli->hide();
    column()->addWidget(m_hataPaneli, 1);

    gorunumuGuncelle();
    // The loading view is switched on here already, so the page does not offer its search before
    // the queued request has started.
    setLoading(true);
    QPointer<SayimEkle> self(this);
    QMetaObject::invokeMethod(this, [self] {
        if (self)
            self->depoMiktarlariGetir();
    }, Qt::QueuedConnection);
}

// Reads a count field. A blank field means "as in the system": with 10 in stock it yields 10,
// hence a difference of 0. An empty result means the text is not a number, which the badge shows
// as unreadable and which makes kaydet stop.
std::optional<double> SayimEkle::sayilanMiktar(const QString &text, double mevcut)
{
    if (text.trimmed().isEmpty())
        return mevcut;
    return Ortak::parseNumber(text);
}

QString SayimEkle::baslangicMetni(double mevcut)
{
    return Ortak::formatInput(mevcut);
}

// Counted minus current, so a surplus is positive. The result is rounded to the larger number of
// decimals of the two inputs, because kaydet compares it with zero and binary noise would book a
// voucher line. For 10,3 against 10,1 the raw difference is about 0.20000000000000107; with one
// decimal it is scaled by 10, rounded to 2 and divided back to 0.2.
double SayimEkle::miktarFarki(double sayilan, double mevcut)
{
    // The decimals of each as a field writes it (fifteen significant digits at most).
    const auto ondalik = [](double v) {
        const QString t = Ortak::formatInput(v);
        const qsizetype virgul = t.indexOf(u',');
        return virgul < 0 ? 0 : int(t.size() - virgul - 1);
    };
    const double fark = sayilan - mevcut;
    const int basamak = std::max(ondalik(sayilan), ondalik(mevcut));
    // Beyond fifteen decimals scaling a double brings no cleaner value, so the raw difference is
    // returned.
    if (basamak > 15)
        return fark;
    const double olcek = std::pow(10.0, basamak);
    const double yuvarlanan = std::round(fark * olcek) / olcek;
    // Scaling a huge difference can overflow to infinity; the raw difference is used then. Adding
    // 0.0 turns a negative zero into a plain one: 0.3 less 0.1 + 0.2 is slightly below zero and
    // rounds to -0.0.
    return std::isfinite(yuvarlanan) ? yuvarlanan + 0.0 : fark;
}

QString SayimEkle::farkMetni(std::optional<double> fark)
{
    if (!fark)
        return u"Okunamadı"_s;
    // In the quantity form: a difference of a few grams is not rounded away to "+0,00".
    if (*fark > 0)
        return u"Fazla: +"_s + Ortak::formatQuantity(*fark);
    if (*fark < 0)
        return u"Eksik: "_s + Ortak::formatQuantity(*fark);
    return u"Fark Yok"_s;
}

// Loads the report of this warehouse, at the start and again from "Tekrar Dene". A failed request
// and an empty report differ: the first shows the error panel, the second permits a count in which
// the current quantities are 0.
QCoro::Task<void> SayimEkle::depoMiktarlariGetir()
{
    QPointer<SayimEkle> self(this);
    m_yukleniyor = true;
    m_hataPaneli->hide();
    setLoading(true);
    auto rapor = Api::rows(Paths::envanterRaporu,
        Json(JsonObject { { "aranan", "" }, { "depoAdi", json::fromQString(m_depoAdi) } }), { .showLoading = false });
    const std::optional<JsonArray> rows = co_await std::move(rapor);
    if (!self)
        co_return;
    m_yukleniyor = false;
    setLoading(false);
    m_miktarlarAlindi = rows.has_value();
    m_depoMiktarlari.clear();
    if (rows) {
        for (const Json &r : *rows) {
            const QString kod = Api::text(r, "kod");
            // A row without a code cannot be matched to a stock card, so it is left out.
            if (!json::member(r, "kod") || kod.isEmpty())
                continue;
            // Rows with the same code are added up: 5 and 3 give a current quantity of 8.
            // Assigning instead would keep just the last row.
            m_depoMiktarlari[kod] += Api::number(r, "miktar").value_or(0);
        }
        // Lines added before take their quantities now.
        for (int i = 0; i < m_satirlar.size(); ++i)
            m_satirlar[i].mevcut = m_depoMiktarlari.value(m_satirlar[i].stok.kod.value_or(QString()), 0);
    }
    gorunumuGuncelle();
}

void SayimEkle::gorunumuGuncelle()
{
    // The panel needs both conditions: while a request runs, missing quantities are not yet an
    // error.
    const bool hata = !m_yukleniyor && !m_miktarlarAlindi;
    m_hataPaneli->setVisible(hata);
    m_icerik->setVisible(!hata);
    m_baslik->setText(u"ÜRÜNLER (%1)"_s.arg(m_satirlar.size()));
    m_bos->setVisible(m_satirlar.isEmpty());
    m_satirKutusu->setVisible(!m_satirlar.isEmpty());
    m_kaydet->setVisible(!m_satirlar.isEmpty());
}

// Builds the card of one line and stores its field, badge and card pointers in s. s must therefore
// be the element inside m_satirlar and not a copy, or satirGuncelle and satirSil would not find
// the widgets. The card has no parent yet; urunEkle hands it to m_kartlar.
QWidget *SayimEkle::satirKarti(Satir &s)
{
    auto *kart = new QWidget;
    kart->setObjectName(u"sayimSatiri"_s);
    Theme::setCard(kart);
    auto *col = new QVBoxLayout(kart);
    col->setContentsMargins(12, 10, 12, 10);
    auto *ust = new QHBoxLayout;
    auto *ad = new QLabel(kart);
    ad->setObjectName(u"stokAdi"_s);
    ad->setText(ad->fontMetrics().elidedText(s.stok.aciklama.value_or(QString()), Qt::ElideRight, 420));
    Theme::setType(ad, Theme::Type::bodyStrong);
    auto *sil = new QToolButton(kart);
    sil->setObjectName(u"satirSil"_s);
    sil->setIcon(Theme::icon(u"delete"_s, Theme::Role::red, 18));
    sil->setToolTip(u"Sil"_s);
    sil->setAutoRaise(true);
    ust->addWidget(ad, 1);
    ust->addWidget(sil);
    col->addLayout(ust);
    auto *kod = new QLabel(s.stok.kod.value_or(QString()), kart);
    Theme::setType(kod, Theme::Type::caption);
    Theme::setTextRole(kod, Theme::Role::muted);
    col->addWidget(kod);

    auto *alt = new QHBoxLayout;
    auto parca = [&](const QString &etiket, QWidget *deger) {
        auto *box = new QVBoxLayout;
        auto *l = new QLabel(etiket, kart);
        Theme::setType(l, Theme::Type::caption);
        Theme::setTextRole(l, Theme::Role::muted);
        box->addWidget(l);
        box->addWidget(deger);
        alt->addLayout(box, 1);
    };
    auto *mevcut = new QLabel(sayimMiktari(s.mevcut) + u" "_s + s.stok.birimAciklamasi.value_or(QString()), kart);
    mevcut->setObjectName(u"mevcutMiktar"_s);
    parca(u"Depodaki Mevcut Miktar"_s, mevcut);
    // The field starts with the current quantity, so an untouched line has no difference. The text
    // is set before textChanged is connected; urunEkle makes the first satirGuncelle call itself.
    s.sayilan = new QLineEdit(baslangicMetni(s.mevcut), kart);
    s.sayilan->setObjectName(u"sayilanMiktar"_s);
    s.sayilan->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    parca(u"Sayılan Miktar"_s, s.sayilan);
    s.fark = new QLabel(kart);
    s.fark->setObjectName(u"farkRozeti"_s);
    s.fark->setAlignment(Qt::AlignCenter);
    alt->addWidget(s.fark, 0, Qt::AlignBottom);
    col->addLayout(alt);

    const qint64 stokId = s.stok.stokId.value_or(0);
    // The handlers look their row up by stock id at the time of the event, because a captured
    // index goes stale: after the first of three lines is deleted, the third moves from index 2 to
    // 1. This relies on urunEkle refusing a stock that is already listed.
    auto satirNo = [this, stokId] {
        for (int i = 0; i < m_satirlar.size(); ++i)
            if (m_satirlar[i].stok.stokId.value_or(0) == stokId)
                return i;
        return -1;
    };
    // Typing redraws this card only.
    connect(s.sayilan, &QLineEdit::textChanged, this, [this, satirNo] {
        if (const int i = satirNo(); i >= 0)
            satirGuncelle(i);
    });
    connect(sil, &QToolButton::clicked, this, [this, satirNo] {
        if (const int i = satirNo(); i >= 0)
            satirSil(i);
    });
    s.kart = kart;
    return kart;
}

// Recomputes one line's difference from its field and updates the badge. row must be valid here,
// as it is not checked.
void SayimEkle::satirGuncelle(int row)
{
    Satir &s = m_satirlar[row];
    const std::optional<double> sayilan = sayilanMiktar(s.sayilan->text(), s.mevcut);
    const std::optional<double> fark = sayilan ? std::optional(miktarFarki(*sayilan, s.mevcut)) : std::nullopt;
    s.fark->setText(farkMetni(fark));
    // The test for a missing difference comes first, so the optional is not read when empty. An
    // unreadable count is red like a shortage, a surplus is green, and no difference is grey.
    const Theme::Role renk = !fark || *fark < 0 ? Theme::Role::red : *fark > 0 ? Theme::Role::green : Theme::Role::grey;
    // A tint is a style sheet of the badge's own: set again only when the side of the difference changes.
    if (s.farkRengi == renk)
        return;
    s.farkRengi = renk;
    Theme::setTint(s.fark, renk);
    Theme::setTextRole(s.fark, renk);
}

// Adds a stock at most once, since the card handlers and m_kaydedilen identify a line by its stock
// id. A code that the report does not contain starts with a current quantity of 0, so whatever is
// counted becomes surplus.
void SayimEkle::urunEkle(const TblStokKart &kart)
{
    const qint64 stokId = kart.stokId.value_or(0);
    for (const Satir &s : std::as_const(m_satirlar)) {
        if (s.stok.stokId.value_or(0) == stokId) {
            NuvDialogs::showSnackBar(u"Bilgi"_s, u"Bu ürün zaten sayım listesinde"_s);
            return;
        }
    }
    Satir s { .stok = kart, .mevcut = m_depoMiktarlari.value(kart.kod.value_or(QString()), 0) };
    m_satirlar.append(s);
    // The line is appended before its card is built, because satirKarti writes the widget pointers
    // into the list's own element.
    m_kartlar->append(satirKarti(m_satirlar.last()));
    satirGuncelle(int(m_satirlar.size()) - 1);
    // The first line switches from the empty view to the list and reveals "Kaydet"; for later
    // lines the caption is all that changes.
    if (m_satirlar.size() == 1)
        gorunumuGuncelle();
    else
        m_baslik->setText(u"ÜRÜNLER (%1)"_s.arg(m_satirlar.size()));
}

void SayimEkle::cokluStokEkle(const QList<TblStokKart> &kartlar)
{
    for (const TblStokKart &k : kartlar)
        urunEkle(k);
}

// Removes a line and its card. m_kaydedilen is left alone on purpose of the arithmetic in kaydet:
// if the stock is added again, what a voucher already booked for it still counts.
void SayimEkle::satirSil(int row)
{
    if (row < 0 || row >= m_satirlar.size())
        return;
    // The card pointer is read first, because removeAt destroys the Satir that holds it.
    QWidget *kart = m_satirlar[row].kart;
    m_satirlar.removeAt(row);
    m_kartlar->remove(kart);
    gorunumuGuncelle();
}

// A blank search opens the multiple picker, a single hit is added directly, and several hits open
// the picker with the same text. The field is cleared after a single hit or a picker, even a
// cancelled one; when nothing is found or the request fails, the text stays for correction.
QCoro::Task<void> SayimEkle::stokAra()
{
    QPointer<SayimEkle> self(this);
    const QString aranan = m_arama->text().trimmed();
    if (aranan.isEmpty()) {
        auto secim = Openers::stokSecCoklu(QString(), false);
        const std::optional<QList<TblStokKart>> kartlar = co_await std::move(secim);
        if (self && kartlar)
            cokluStokEkle(*kartlar);
        co_return;
    }
    auto liste = Api::rows(Paths::stokListele, Json(JsonObject { { "aranan", json::fromQString(aranan) } }), { .showLoading = true });
    const std::optional<JsonArray> rows = co_await std::move(liste);
    if (!self || !rows)
        co_return;
    if (rows->empty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Ürün bulunamadı"_s, NuvDialogs::orange);
        co_return;
    }
    if (rows->size() == 1) {
        urunEkle(TblStokKart::fromJson(rows->front()));
    } else {
        auto secim = Openers::stokSecCoklu(aranan, false);
        const std::optional<QList<TblStokKart>> kartlar = co_await std::move(secim);
        if (!self)
            co_return;
        if (kartlar)
            cokluStokEkle(*kartlar);
    }
    m_arama->clear();
}

QCoro::Task<void> SayimEkle::barkodOkut()
{
    QPointer<SayimEkle> self(this);
    const QVariant kod = co_await Ortak::navPush(new BarcodeScannerPage);
    if (!self || kod.toString().isEmpty())
        co_return;
    m_arama->setText(kod.toString());
    co_await stokAra();
    // stokAra keeps the text when it finds nothing or fails; after a scan the code is cleared in
    // these cases too.
    if (self)
        m_arama->clear();
}

// Posts one voucher and returns the error text, or nothing on success. Nothing is also returned
// when the page is gone, so the caller has to test its own guard before it takes the result as
// success. The lines come by value: the coroutine keeps its own list across the waits.
QCoro::Task<std::optional<QString>> SayimEkle::fisKaydet(int tur, QList<TblSiparisDetay> satirlar)
{
    QPointer<SayimEkle> self(this);
    Belge::satirlariNumarala(satirlar);
    auto numara = Ortak::fisNoGetir(8, tur);
    const std::optional<QString> fisNo = co_await std::move(numara);
    if (!self)
        co_return std::nullopt; // the count is gone: nothing is posted, and the caller stops
    TblSiparis h;
    h.id = 0;
    h.fisTur = tur;
    h.fisNo = fisNo;
    h.tarih = platform::clock().now();
    h.depoId = m_depoId;
    // The header totals are sums over the lines. The discount total can be a fixed 0 because
    // kaydet sets the line discounts to 0.
    double ara = 0, kdv = 0, net = 0;
    for (const TblSiparisDetay &l : std::as_const(satirlar)) {
        ara += l.toplam;
        kdv += l.kdvTutari;
        net += l.netToplam;
    }
    h.araToplam = ara;
    h.indirimToplam = 0.0;
    h.kdvToplam = kdv;
    h.netToplam = net;
    auto kayit = Api::call(Paths::irsaliyeOlustur, Belge::EntSiparisveDetaylar { h, satirlar }.toJson(), { .showLoading = true });
    const Json cevap = co_await std::move(kayit);
    if (!self)
        co_return std::nullopt;
    // A non-null resultObject is the sign of success. Otherwise the server's resultMessage is
    // returned, or a general text when there is no answer or no message, so a failure never comes
    // back as an empty string.
    const Json *sonuc = cevap.is_null() ? nullptr : json::member(cevap, "resultObject");
    if (sonuc && !sonuc->is_null())
        co_return std::nullopt;
    const QString mesaj = cevap.is_null() ? QString() : Api::text(cevap, "resultMessage");
    co_return mesaj.isEmpty() ? u"Fiş kaydedilemedi."_s : mesaj;
}

// Saves in phases: check that the counts are readable, lock the page, compute what is left to
// book, price those lines, then post surplus and shortage. An error in the second voucher leaves
// the first one booked, and the user can press "Kaydet" again.
QCoro::Task<void> SayimEkle::kaydet()
{
    if (m_satirlar.isEmpty() || m_kaydediliyor)
        co_return;
    BusyScope busy(this, m_kaydet);
    if (!busy.started())
        co_return;
    // Nothing is posted while a count cannot be read: the alert names the line, its field keeps the text.
    for (const Satir &s : std::as_const(m_satirlar)) {
        if (sayilanMiktar(s.sayilan->text(), s.mevcut))
            continue;
        // The field is held by a QPointer because the alert is awaited, and its line may be gone
        // when the alert closes.
        const QPointer<QLineEdit> alan = s.sayilan;
        co_await NuvDialogs::showAlert(u"Uyarı"_s, s.stok.aciklama.value_or(QString()) + u": sayılan miktar okunamadı."_s);
        if (busy && alan)
            alan->setFocus();
        co_return;
    }
    m_kaydediliyor = true;
    // The price and number requests run without the overlay: the lines and the change of
    // warehouse stay locked until the save ends.
    m_icerik->setEnabled(false);
    m_depoDegistir->setEnabled(false);
    // Unlocks the page on each way out from here on, including the early returns. The QPointer
    // covers the case that the page was deleted during a wait.
    const auto bitince = qScopeGuard([self = QPointer<SayimEkle>(this)] {
        if (!self)
            return;
        self->m_kaydediliyor = false;
        self->m_icerik->setEnabled(true);
        self->m_depoDegistir->setEnabled(true);
    });
    // What each line still has to book: its difference less what a saved voucher of this count
    // already booked for its stock.
    QList<std::pair<TblStokKart, double>> farklar;
    for (const Satir &s : std::as_const(m_satirlar)) {
        // The result can be dereferenced because the loop above has returned for an unreadable
        // field and nothing suspends in between. Example: 10 in stock and 12 counted gives 2; once
        // a voucher has booked that 2, a retry computes 12 - (10 + 2) = 0 and skips the line. If
        // the count was corrected to 11 meanwhile, -1 remains and goes to the shortage.
        const double fark
            = miktarFarki(*sayilanMiktar(s.sayilan->text(), s.mevcut), s.mevcut + m_kaydedilen.value(s.stok.stokId.value_or(0)));
        if (fark != 0)
            farklar.append({ s.stok, fark });
    }
    // The sign of the difference selects the list, while the line carries the absolute quantity.
    // The requests run one after another, and no voucher is posted before all the prices have been
    // asked for.
    QList<TblSiparisDetay> fazla, eksik;
    for (const auto &[stok, fark] : farklar) {
        const double kdvOrani = double(stok.kdvSatis.value_or(0));
        auto fiyatIstegi = Belge::stokFiyatGetir(stok.stokId.value_or(0), -1, 1, kdvOrani);
        const std::optional<double> okunan = co_await std::move(fiyatIstegi);
        if (!busy)
            co_return;
        const double fiyat = Belge::fiyatVeyaSifir(okunan, stok.aciklama.value_or(QString()));
        TblSiparisDetay l;
        l.id = 0;
        l.stokId = stok.stokId;
        l.miktar = std::abs(fark);
        l.birimFiyat = fiyat;
        l.indirim1 = l.indirim2 = l.indirim3 = l.indirim4 = l.indirim5 = l.indirim6 = 0;
        l.indirimToplam = 0;
        // Tax is added on top of the price: a quantity of 2 at 50 with a rate of 20 gives a total
        // of 100, a tax of 20 and a net total of 120.
        l.toplam = fiyat * l.miktar;
        l.kdvOrani = kdvOrani;
        l.kdvTutari = kdvOrani * l.toplam / 100;
        l.netToplam = l.toplam + l.kdvTutari;
        l.stokKodu = stok.kod;
        l.stokAdi = stok.aciklama;
        l.birimAdi = stok.birimAciklamasi;
        (fark > 0 ? fazla : eksik).append(l);
    }
    if (fazla.isEmpty() && eksik.isEmpty()) {
        NuvDialogs::showSnackBar(u"Bilgi"_s, u"Sistemdeki miktardan farklı sayılan bir ürün yok"_s);
        co_return;
    }
    // Type 16 is the surplus voucher and 17 the shortage voucher; an empty one is skipped.
    const QList<std::pair<int, QList<TblSiparisDetay>>> fisler { { 16, fazla }, { 17, eksik } };
    for (const auto &[tur, satirlar] : fisler) {
        if (satirlar.isEmpty())
            continue;
        auto kayit = fisKaydet(tur, satirlar);
        const std::optional<QString> hata = co_await std::move(kayit);
        if (!busy)
            co_return;
        if (hata) {
            co_await NuvDialogs::showAlert(u"Hata"_s, *hata);
            co_return;
        }
        // Booked quantities are noted right after each successful voucher, with a minus for a
        // shortage, so a failure of the next one cannot cause this one to be posted again.
        for (const TblSiparisDetay &l : satirlar)
            m_kaydedilen[l.stokId.value_or(0)] += tur == 16 ? l.miktar : -l.miktar;
        // The texts accumulate across attempts, so the final message also names a voucher saved
        // before a failed try.
        m_kaydedilenFisler << (tur == 16 ? u"Sayım Fazlası Fişi: "_s : u"Sayım Eksiği Fişi: "_s)
                + QString::number(satirlar.size()) + u" ürün"_s;
    }
    auto basari = NuvDialogs::showAlert(u"Başarılı"_s, m_kaydedilenFisler.join(u'\n'));
    co_await std::move(basari);
    if (!busy)
        co_return;
    // Reached when the needed vouchers are saved and the message is closed. The start page answers
    // with a fresh count for the same warehouse.
    Q_EMIT tamamlandi();
}
