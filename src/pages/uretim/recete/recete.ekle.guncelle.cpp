/*
 * Edits one recipe: its header fields and a list of component cards that can be swiped away. The
 * constructor builds the widgets in their empty state; the first show of a stored recipe starts
 * the load, which fills the fields, appends the cards and then opens the save button in the bar.
 * Each entry of m_satirlar goes with one card in the column, and satirlariGoster must run after
 * the list changes to bring numbers, count and visibility in line. Waits for the service or a
 * dialog are coroutines that check a BusyScope or QPointer before they touch the page again.
 * Saving checks the input and then sends header and rows as one JSON body.
 */
#include "pages/uretim/recete/recete.ekle.guncelle.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/page/busy.scope.h"
#include "library/components/typed.number.validator.h"
#include "library/models/model.helpers.h"
#include "library/models/tbl.stok.kart.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.genel.h"
#include "library/services/paths.uretim.h"
#include "pages/uretim/uretim.ortak.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

// A filter on typing only; kaydet still parses the texts with miktarOku before anything is sent.
void sayiFiltresi(QLineEdit *edit)
{
    guardNumberInput(edit, { .negative = true });
}

namespace {

// In the top form the hint is the field's only caption; the card's fields pass an empty one
// because they get a label above.
QLineEdit *alan(const QString &name, const QString &hint)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setProperty("field", u"outlined"_s);
    e->setMinimumHeight(38);
    return e;
}

// A missing member and a null both give an empty text, so the field shows blank.
QString metinOf(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    return !v || v->is_null() ? QString() : json::textOf(*v);
}

// A number of the answer as its field writes it, so that it reads back as the same number.
QString sayiMetniOf(const Json &row, std::string_view key)
{
    // A value that cannot be read as a number is shown as its own text rather than dropped, so the
    // user can see and correct it.
    const std::optional<double> d = model::readReal(json::member(row, key));
    return d ? Ortak::formatInput(*d) : metinOf(row, key);
}

// Ids stay Json, so whatever kind of value the service sent goes back unchanged on save. The copy
// is made in the default storage and can therefore be kept in a row after the answer is gone.
Json uyeOf(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    return v ? Json(*v, boost::json::storage_ptr()) : Json(nullptr);
}

} // namespace

// ---- the line card ------------------------------------------------------------------------------

ReceteSatirKarti::ReceteSatirKarti(const QString &miktar, const QString &fire, const QString &aciklama, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"receteSatiri"_s);
    // The card has two layers over the same area: this danger panel and the surface that slides
    // off it. The panel is created first because later siblings are stacked on top. Neither is in
    // a layout; resizeEvent and kaydir place them.
    m_arka = new QWidget(this);
    m_arka->setObjectName(u"silmeArkasi"_s);
    Theme::setCard(m_arka, 12, Theme::Role::danger, false);
    auto *arkaSatir = new QHBoxLayout(m_arka);
    // Pushes the icon and "Sil" to the end edge, the part that is uncovered first when the surface
    // slides left.
    arkaSatir->addStretch(1);
    auto *silIkon = new QLabel;
    silIkon->setPixmap(Theme::icon(u"delete"_s, Theme::Role::onAccent, 20).pixmap(20, 20));
    auto *silMetin = new QLabel(u"Sil"_s);
    Theme::setTextRole(silMetin, Theme::Role::onAccent);
    arkaSatir->addWidget(silIkon);
    arkaSatir->addWidget(silMetin);
    arkaSatir->addSpacing(12);

    m_yuzey = new QWidget(this);
    m_yuzey->setObjectName(u"satirYuzeyi"_s);
    Theme::setCard(m_yuzey, 12);
    auto *v = new QVBoxLayout(m_yuzey);
    v->setContentsMargins(12, 10, 12, 10);
    auto *ust = new QHBoxLayout;
    m_no = new QLabel;
    m_no->setObjectName(u"satirNo"_s);
    m_no->setAlignment(Qt::AlignCenter);
    m_no->setFixedSize(28, 28);
    Theme::setTint(m_no, Theme::Role::accent, 0.12, 0);
    Theme::setTextRole(m_no, Theme::Role::accent);
    auto *adlar = new QVBoxLayout;
    m_ad = new QLabel;
    m_ad->setObjectName(u"stokAdi"_s);
    Theme::setType(m_ad, Theme::Type::bodyStrong);
    m_kod = new QLabel;
    m_kod->setObjectName(u"stokKodu"_s);
    Theme::setTextRole(m_kod, Theme::Role::muted);
    adlar->addWidget(m_ad);
    adlar->addWidget(m_kod);
    m_birim = new QLabel;
    m_birim->setObjectName(u"birimAdi"_s);
    Theme::setTint(m_birim, Theme::Role::accent, 0.10, 0);
    ust->addWidget(m_no);
    ust->addLayout(adlar, 1);
    ust->addWidget(m_birim);
    v->addLayout(ust);

    auto *alt = new QHBoxLayout;
    // With stretches 1, 1 and 2 the description gets about half of the row's width.
    auto etiketli = [&](const QString &etiket, QLineEdit *e, int stretch) {
        auto *k = new QVBoxLayout;
        auto *l = new QLabel(etiket);
        Theme::setType(l, Theme::Type::caption);
        Theme::setTextRole(l, Theme::Role::muted);
        k->addWidget(l);
        k->addWidget(e);
        alt->addLayout(k, stretch);
    };
    m_miktar = alan(u"miktar"_s, {});
    m_miktar->setText(miktar);
    m_fire = alan(u"fireOrani"_s, {});
    m_fire->setText(fire);
    m_aciklama = alan(u"aciklama"_s, {});
    m_aciklama->setText(aciklama);
    sayiFiltresi(m_miktar);
    sayiFiltresi(m_fire);
    etiketli(u"Miktar"_s, m_miktar, 1);
    etiketli(u"Fire %"_s, m_fire, 1);
    etiketli(u"Açıklama"_s, m_aciklama, 2);
    v->addLayout(alt);
    // Stays hidden until kaydir has moved the surface off its place.
    m_arka->hide();
}

// The layers are not in a layout of the card, so the card has no size of its own to offer; it
// passes on that of the surface.
QSize ReceteSatirKarti::sizeHint() const
{
    return m_yuzey->sizeHint();
}

// Width 0 lets the card shrink with the page, while the height keeps the fields from being
// squeezed.
QSize ReceteSatirKarti::minimumSizeHint() const
{
    return QSize(0, m_yuzey->sizeHint().height());
}

void ReceteSatirKarti::setNo(int no)
{
    m_no->setText(QString::number(no));
}

// An empty name is replaced by a prompt in the hint colour; an empty code or unit hides its label,
// so no empty tinted badge remains.
void ReceteSatirKarti::setStok(const QString &ad, const QString &kod, const QString &birim)
{
    m_ad->setText(ad.isEmpty() ? u"Stok seçilmedi"_s : ad);
    Theme::setTextRole(m_ad, ad.isEmpty() ? Theme::Role::hint : Theme::Role::text);
    m_kod->setText(kod);
    m_kod->setVisible(!kod.isEmpty());
    m_birim->setText(birim);
    m_birim->setVisible(!birim.isEmpty());
}

// The surface is placed with the current shift, so a resize in the middle of a drag does not make
// it jump back.
void ReceteSatirKarti::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_arka->setGeometry(rect());
    m_yuzey->setGeometry(rect().translated(m_kayma, 0));
}

// A dx of -80 puts the surface 80 pixels to the left and shows the danger panel; a dx of 30
// becomes 0, which hides the panel again.
void ReceteSatirKarti::kaydir(int dx)
{
    m_kayma = qMin(0, dx); // from the end edge towards the start only
    m_arka->setVisible(m_kayma != 0);
    m_yuzey->setGeometry(rect().translated(m_kayma, 0));
}

void ReceteSatirKarti::geriGetir()
{
    kaydir(0);
}

void ReceteSatirKarti::mousePressEvent(QMouseEvent *event)
{
    m_basili = true;
    // Positions are in the card's coordinates, and the card stands still while its surface moves,
    // so the difference to this start is the true length of the drag.
    m_baslangicX = int(event->position().x());
    event->accept();
}

void ReceteSatirKarti::mouseMoveEvent(QMouseEvent *event)
{
    if (m_basili)
        kaydir(int(event->position().x()) - m_baslangicX);
}

void ReceteSatirKarti::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_basili)
        return;
    m_basili = false;
    kaydir(int(event->position().x()) - m_baslangicX);
    // The drag must pass a third of the width: on a card 600 wide, 201 pixels ask for deletion and
    // 200 spring back. After the request the surface stays shifted until satirSilSor either calls
    // geriGetir or removes the card.
    if (-m_kayma > width() / 3)
        Q_EMIT swipeRequested();
    else
        geriGetir();
}

// ---- the form -----------------------------------------------------------------------------------

ReceteEkleGuncelle::ReceteEkleGuncelle(qint64 id, QWidget *parent)
    : PageScaffold({ .bar = { ScaffoldBar::Style::accent, id < 1 ? u"Yeni Reçete"_s : u"Reçete Düzenle"_s,
                         ScaffoldBar::Leading::back },
                       .loadingView = true },
          parent)
    , m_id(id)
{
    setObjectName(u"ReceteEkleGuncelle"_s);
    m_kaydet = addBarAction(u"kaydetButonu"_s, u"save"_s, u"Kaydet"_s, Theme::Role::onAccent, [this] { kaydet(); });
    m_kaydet->setText(u"Kaydet"_s);
    m_kaydet->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_kaydet->setEnabled(m_id < 1); // a stored recipe saves only after its load answered

    column()->addWidget(ustForm());
    column()->addWidget(bilesenBasligi());
    // The cards have a layout of their own, so rows added later still land between the heading and
    // the panels below.
    m_satirKolonu = new QVBoxLayout;
    m_satirKolonu->setSpacing(8);
    column()->addLayout(m_satirKolonu);

    // This panel and m_altBilgi take turns: satirlariGoster shows this one without rows and the
    // footer as soon as there is one.
    m_bosDetay = new QWidget;
    m_bosDetay->setObjectName(u"bosDetay"_s);
    auto *bos = new QVBoxLayout(m_bosDetay);
    auto *ikon = new QLabel;
    ikon->setAlignment(Qt::AlignCenter);
    ikon->setPixmap(Theme::icon(u"inventory_2"_s, Theme::Role::hint, 56).pixmap(56, 56));
    auto *bosMetin = new QLabel(u"Henüz bileşen eklenmedi"_s);
    bosMetin->setAlignment(Qt::AlignCenter);
    Theme::setTextRole(bosMetin, Theme::Role::muted);
    auto *stokEkle = new QPushButton(u"Stok Ekle"_s);
    stokEkle->setObjectName(u"stokEkleButonu"_s);
    Theme::setButtonStyle(stokEkle, Theme::Button::flat);
    connect(stokEkle, &QPushButton::clicked, this, [this] { stokSec(); });
    bos->addWidget(ikon);
    bos->addWidget(bosMetin);
    bos->addWidget(stokEkle, 0, Qt::AlignHCenter);
    column()->addWidget(m_bosDetay);

    m_altBilgi = new QWidget;
    m_altBilgi->setObjectName(u"altBilgi"_s);
    auto *alt = new QHBoxLayout(m_altBilgi);
    m_altSayi = new QLabel;
    m_altSayi->setObjectName(u"bilesenCipi"_s);
    Theme::setTint(m_altSayi, Theme::Role::accent, 0.10, 0);
    m_altKaydet = new QPushButton(u"Kaydet"_s);
    m_altKaydet->setObjectName(u"altKaydetButonu"_s);
    Theme::setButtonStyle(m_altKaydet, Theme::Button::filled);
    connect(m_altKaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    alt->addWidget(m_altSayi);
    alt->addStretch(1);
    alt->addWidget(m_altKaydet);
    column()->addWidget(m_altBilgi);
    column()->addStretch(1);

    // These calls come last because they write to widgets made in ustForm, in bilesenBasligi and
    // above.
    aktiflikGoster();
    anaUrunuGoster();
    satirlariGoster();
    // A stored recipe is not being loaded yet either; alanlariDoldur turns the loading view on
    // again at the first show.
    setLoading(false);
}

ReceteEkleGuncelle::~ReceteEkleGuncelle() = default;

QWidget *ReceteEkleGuncelle::ustForm()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"ustForm"_s);
    Theme::setCard(panel, 12);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(12, 12, 12, 12);
    auto *satir = new QHBoxLayout;
    m_kod = alan(u"receteKodu"_s, u"Reçete Kodu *"_s);
    m_miktar = alan(u"miktar"_s, u"Miktar *"_s);
    sayiFiltresi(m_miktar);
    m_aktiflikButonu = new QPushButton;
    m_aktiflikButonu->setObjectName(u"aktiflik"_s);
    Theme::setButtonStyle(m_aktiflikButonu, Theme::Button::box);
    connect(m_aktiflikButonu, &QPushButton::clicked, this, [this] {
        // Any value other than 1 turns into 1, so a loaded 2, shown as "Pasif", becomes active on
        // the first click.
        m_aktiflik = m_aktiflik == 1 ? 0 : 1;
        aktiflikGoster();
    });
    satir->addWidget(m_kod, 3);
    satir->addWidget(m_miktar, 2);
    satir->addWidget(m_aktiflikButonu);
    v->addLayout(satir);
    m_ad = alan(u"receteAdi"_s, u"Reçete Adı"_s);
    m_aciklama = alan(u"aciklama"_s, u"Açıklama"_s);
    v->addWidget(m_ad);
    v->addWidget(m_aciklama);

    // The selector: a tinted panel holding the button and the close mark.
    m_anaUrunSecici = new QWidget;
    m_anaUrunSecici->setObjectName(u"anaUrunSecici"_s);
    auto *secici = new QHBoxLayout(m_anaUrunSecici);
    secici->setContentsMargins(4, 0, 4, 0);
    m_anaUrun = new QPushButton;
    m_anaUrun->setObjectName(u"anaUrun"_s);
    m_anaUrun->setMinimumHeight(52);
    m_anaUrun->setFlat(true);
    Theme::setButtonStyle(m_anaUrun, Theme::Button::flat);
    // Fades the selector's tint over 180 ms. Each step goes through anaUrunuBoya, which also
    // records the colour, so a change of mind halfway can start from the colour on the screen.
    m_anaUrunRenkGecisi = new QVariantAnimation(this);
    m_anaUrunRenkGecisi->setObjectName(u"anaUrunRenkGecisi"_s);
    m_anaUrunRenkGecisi->setDuration(180);
    connect(m_anaUrunRenkGecisi, &QVariantAnimation::valueChanged, this,
        [this](const QVariant &renk) { anaUrunuBoya(renk.value<QColor>()); });
    connect(m_anaUrun, &QPushButton::clicked, this, [this] { anaUrunSec(); });
    m_anaUrunTemizle = new QToolButton;
    m_anaUrunTemizle->setObjectName(u"anaUrunTemizle"_s);
    m_anaUrunTemizle->setAutoRaise(true);
    m_anaUrunTemizle->setIcon(Theme::icon(u"close"_s, Theme::Role::red, 18));
    connect(m_anaUrunTemizle, &QToolButton::clicked, this, [this] {
        // Id, name and unit belong to one product and are dropped together. Without the id kaydet
        // refuses to save until another product is chosen.
        m_anaUrunId.reset();
        m_urunAdi.reset();
        m_birimId.reset();
        anaUrunuGoster();
    });
    secici->addWidget(m_anaUrun, 1);
    secici->addWidget(m_anaUrunTemizle);
    v->addWidget(m_anaUrunSecici);
    return panel;
}

QWidget *ReceteEkleGuncelle::bilesenBasligi()
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 8, 0, 0);
    auto *ust = new QHBoxLayout;
    m_bilesenSayisi = new QLabel;
    m_bilesenSayisi->setObjectName(u"bilesenBasligi"_s);
    Theme::setType(m_bilesenSayisi, Theme::Type::section);
    m_temizle = new QPushButton(u"Temizle"_s);
    m_temizle->setObjectName(u"temizleButonu"_s);
    Theme::setButtonStyle(m_temizle, Theme::Button::danger);
    connect(m_temizle, &QPushButton::clicked, this, [this] { listeyiTemizle(); });
    ust->addWidget(m_bilesenSayisi, 1);
    ust->addWidget(m_temizle);
    v->addLayout(ust);
    auto *arama = new QHBoxLayout;
    m_arama = alan(u"stokArama"_s, u"Hammadde / stok ara ve ekle..."_s);
    // Enter, the add button and the button of the empty panel all lead to stokSec, which reads the
    // search text itself.
    connect(m_arama, &QLineEdit::returnPressed, this, [this] { stokSec(); });
    auto *ekle = new QToolButton;
    ekle->setObjectName(u"stokEkle"_s);
    ekle->setIcon(Theme::icon(u"add"_s, Theme::Role::onAccent, 22));
    ekle->setMinimumSize(38, 38);
    Theme::setBackground(ekle, Theme::Role::accent);
    connect(ekle, &QToolButton::clicked, this, [this] { stokSec(); });
    arama->addWidget(m_arama, 1);
    arama->addWidget(ekle);
    v->addLayout(arama);
    return w;
}

void ReceteEkleGuncelle::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    // The page can be shown more than once. A second load would overwrite what the user has typed
    // and append the stored rows again.
    if (m_basladi)
        return;
    m_basladi = true;
    if (m_id > 0)
        alanlariDoldur();
}

// Only 1 counts as active for the look; m_aktiflik itself keeps its loaded value and is sent as it
// is until the button is clicked.
void ReceteEkleGuncelle::aktiflikGoster()
{
    const bool aktif = m_aktiflik == 1;
    m_aktiflikButonu->setText(aktif ? u"Aktif"_s : u"Pasif"_s);
    m_aktiflikButonu->setIcon(Theme::icon(aktif ? u"check_circle"_s : u"cancel"_s, aktif ? Theme::Role::green : Theme::Role::red, 18));
    Theme::setTextRole(m_aktiflikButonu, aktif ? Theme::Role::green : Theme::Role::red);
}

void ReceteEkleGuncelle::anaUrunuGoster()
{
    // The look goes by the name, whereas kaydet goes by m_anaUrunId.
    const bool secili = m_urunAdi && !m_urunAdi->isEmpty();
    m_anaUrun->setText(u"Ana Ürün (Üretilecek) *\n"_s + (secili ? *m_urunAdi : u"Seçmek için tıklayın"_s));
    m_anaUrun->setIcon(Theme::icon(secili ? u"inventory_2"_s : u"chevron_right"_s, secili ? Theme::Role::accent : Theme::Role::hint, 20));
    Theme::setTextRole(m_anaUrun, secili ? Theme::Role::accent : Theme::Role::muted);
    m_anaUrunTemizle->setVisible(secili);

    const QColor hedef = Theme::color(secili ? Theme::Role::accent : Theme::Role::grey);
    if (!m_anaUrunRengi.isValid()) { // the first look needs no change
        anaUrunuBoya(hedef);
        return;
    }
    const bool donuyor = m_anaUrunRenkGecisi->state() == QAbstractAnimation::Running;
    // Compares with the colour being headed for, or with the standing one when nothing runs. With
    // grey to accent under way, a second call for accent changes nothing, while a call for grey
    // turns back from the shade reached so far.
    if (hedef == (donuyor ? m_anaUrunRenkGecisi->endValue().value<QColor>() : m_anaUrunRengi))
        return;
    // Stopped first, so that the new end points are not applied to a run still in progress.
    m_anaUrunRenkGecisi->stop();
    m_anaUrunRenkGecisi->setStartValue(m_anaUrunRengi);
    m_anaUrunRenkGecisi->setEndValue(hedef);
    m_anaUrunRenkGecisi->start();
}

void ReceteEkleGuncelle::anaUrunuBoya(const QColor &renk)
{
    // Once a valid colour is stored here, anaUrunuGoster fades to the next one instead of setting
    // it at once.
    m_anaUrunRengi = renk;
    Theme::setTint(m_anaUrunSecici, renk, 0.10, Theme::radius);
}

// Cards are numbered anew from 1 on each call: when the second of three is removed, the third
// becomes number 2.
void ReceteEkleGuncelle::satirlariGoster()
{
    const int n = int(m_satirlar.size());
    m_bilesenSayisi->setText(u"Hammadde / Bileşenler ("_s + QString::number(n) + u")"_s);
    m_temizle->setVisible(n > 0);
    m_bosDetay->setVisible(n == 0);
    m_altBilgi->setVisible(n > 0);
    m_altSayi->setText(QString::number(n) + u" bileşen"_s);
    for (int i = 0; i < n; ++i) {
        if (m_satirlar[i].kart)
            m_satirlar[i].kart->setNo(i + 1);
    }
}

// The card is created without a parent, so the result should go straight to satirEkle, whose
// layout takes it over. From then on quantity, waste and description live only in the card's
// fields; the row itself keeps just the ids and names.
ReceteEkleGuncelle::Satir ReceteEkleGuncelle::yeniSatir(const QString &birimAdi, const Json &birimId, const QString &miktar,
    const QString &stokAdi, const Json &stokId, const QString &stokKodu, const QString &aciklama, const QString &fireOrani)
{
    Satir s { stokId, stokAdi, stokKodu, birimId, birimAdi, nullptr };
    s.kart = new ReceteSatirKarti(miktar, fireOrani, aciklama);
    s.kart->setStok(stokAdi, stokKodu, birimAdi);
    return s;
}

void ReceteEkleGuncelle::satirEkle(Satir satir)
{
    ReceteSatirKarti *kart = satir.kart;
    m_satirKolonu->addWidget(kart);
    // The connection carries the card and not its index, because indexes shift when an earlier row
    // is removed.
    connect(kart, &ReceteSatirKarti::swipeRequested, this, [this, kart] { satirSilSor(kart); });
    m_satirlar.append(std::move(satir));
    satirlariGoster();
}

// A picked stock starts with quantity 1. Ids it lacks are stored as null, not 0, and are sent that
// way.
void ReceteEkleGuncelle::satirEkleStokla(const TblStokKart &kart)
{
    satirEkle(yeniSatir(kart.birimAciklamasi.value_or(QString()), kart.birimId ? Json(*kart.birimId) : Json(nullptr), u"1"_s,
        kart.aciklama.value_or(QString()), kart.stokId ? Json(*kart.stokId) : Json(nullptr), kart.kod.value_or(QString())));
}

void ReceteEkleGuncelle::satirSil(int index)
{
    if (index < 0 || index >= m_satirlar.size())
        return;
    // Taken out of the list before the refresh, so that count and numbers no longer include it.
    // The card itself lives until the event loop gets to deleteLater, which lets an event it is
    // still handling finish.
    const Satir s = m_satirlar.takeAt(index);
    if (s.kart)
        s.kart->deleteLater();
    satirlariGoster();
}

QCoro::Task<void> ReceteEkleGuncelle::alanlariDoldur()
{
    // When the scope does not start, the call ends before any field or flag has been touched.
    BusyScope busy(this, "yukle");
    if (!busy.started())
        co_return;
    m_yukleniyor = true;
    m_kaydet->setEnabled(false);
    setLoading(true);
    auto istek = Api::resultObject(Paths::receteGetirId, Api::idBody(m_id));
    const std::optional<Json> ro = co_await std::move(istek);
    if (!busy)
        co_return;
    // Reset before the answer is examined, so a failed load also ends the loading view.
    m_yukleniyor = false;
    setLoading(false);
    const Json *baslik = ro ? json::member(*ro, "baslik") : nullptr;
    if (!baslik || !baslik->is_object())
        co_return; // nothing loaded: saving stays closed, so the stored recipe is never overwritten
    m_kod->setText(metinOf(*baslik, "receteKodu"));
    m_ad->setText(metinOf(*baslik, "receteAdi"));
    m_aciklama->setText(metinOf(*baslik, "aciklama"));
    m_miktar->setText(sayiMetniOf(*baslik, "miktar"));
    const Json *aktiflik = json::member(*baslik, "aktiflik");
    // A missing or null flag counts as active; a number too large for an int becomes 0, passive.
    m_aktiflik = aktiflik && !aktiflik->is_null() ? json::narrowInt(json::intOf(*aktiflik)).value_or(0) : 1;
    m_anaUrunId = Api::integer(*baslik, "anaUrunId");
    const Json *ad = json::member(*baslik, "urunAdi");
    // Only a real string is taken as the name; with anything else the selector shows its prompt.
    m_urunAdi = ad && ad->is_string() ? std::optional<QString>(json::textOf(*ad)) : std::nullopt;
    m_birimId = Api::integer(*baslik, "birimId");
    // No field shows this id. It is kept so that govde can send it back; without it, saving would
    // replace the stored value with 0.
    m_musteriId = Api::integer(*baslik, "musteriId");
    // Rows are appended to whatever the list holds, which relies on the load running once per
    // page, as m_basladi in showEvent ensures. An answer without this array still counts as
    // loaded, just without components.
    const Json *detaylar = json::member(*ro, "detaylar");
    if (detaylar && detaylar->is_array()) {
        for (const Json &d : detaylar->as_array()) {
            satirEkle(yeniSatir(metinOf(d, "birimAdi"), uyeOf(d, "birimId"), sayiMetniOf(d, "miktar"), metinOf(d, "hmAdi"),
                uyeOf(d, "stokId"), metinOf(d, "hmKodu"), metinOf(d, "aciklama"), sayiMetniOf(d, "fireOrani")));
        }
    }
    aktiflikGoster();
    anaUrunuGoster();
    m_yuklendi = true;
    // Reached only after the header has been filled in, so the button in the bar cannot send a
    // half-loaded recipe.
    m_kaydet->setEnabled(true);
}

// Without a search text the picker opens at once. Otherwise the service is asked first: no hit
// gives a warning, a single hit is added without a dialog, and several open the picker with the
// same text.
QCoro::Task<void> ReceteEkleGuncelle::stokSec()
{
    BusyScope busy(this, "stokSec");
    if (!busy.started())
        co_return;
    const QString aranan = m_arama->text().trimmed();
    std::optional<QList<TblStokKart>> kartlar;
    if (aranan.isEmpty()) {
        auto secim = Openers::stokSecCoklu(QString(), true);
        kartlar = co_await std::move(secim);
    } else {
        auto istek = Api::rows(Paths::stokListele, JsonObject { { "aranan", json::fromQString(aranan) } });
        const std::optional<JsonArray> satirlar = co_await std::move(istek);
        // A failed request ends here without a message of its own, and the search text stays for
        // another try.
        if (!busy || !satirlar)
            co_return;
        if (satirlar->empty()) {
            NuvDialogs::showSnackBar(u"Uyarı"_s, u"Stok bulunamadı"_s, NuvDialogs::orange);
            co_return;
        }
        if (satirlar->size() == 1) {
            kartlar = QList<TblStokKart> { TblStokKart::fromJson(satirlar->front()) };
        } else {
            auto secim = Openers::stokSecCoklu(aranan, true);
            kartlar = co_await std::move(secim);
        }
    }
    if (!busy || !kartlar)
        co_return;
    // Rows are not merged: a stock that is already in the list gets a further row.
    for (const TblStokKart &k : *kartlar)
        satirEkleStokla(k);
    // Cleared only once the rows are in, so a selection that was not completed keeps the search
    // text.
    m_arama->clear();
}

QCoro::Task<void> ReceteEkleGuncelle::anaUrunSec()
{
    BusyScope busy(this, m_anaUrun);
    if (!busy.started())
        co_return;
    auto secim = Openers::stokSec(QString(), true);
    const std::optional<TblStokKart> kart = co_await std::move(secim);
    if (!busy || !kart)
        co_return;
    // All three come from the same card, so the unit sent with the recipe is that of its product.
    // A card without an id leaves the product unset for kaydet, even if its name is shown.
    m_anaUrunId = kart->stokId;
    m_urunAdi = kart->aciklama.value_or(QString());
    m_birimId = kart->birimId;
    anaUrunuGoster();
}

QCoro::Task<void> ReceteEkleGuncelle::listeyiTemizle()
{
    // The page may be closed while the question is open; self turns null then, and no member may
    // be used after the wait.
    QPointer<ReceteEkleGuncelle> self(this);
    const bool evet
        = co_await NuvDialogs::showAlert(u"Listeyi Temizle"_s, u"Tüm bileşenleri silmek istediğinize emin misiniz?"_s, true);
    if (!self || !evet)
        co_return;
    // Only the cards are released here; the entries go with clear() below, and the refresh brings
    // back the empty panel.
    for (const Satir &s : std::as_const(m_satirlar)) {
        if (s.kart)
            s.kart->deleteLater();
    }
    m_satirlar.clear();
    satirlariGoster();
}

QCoro::Task<void> ReceteEkleGuncelle::satirSilSor(ReceteSatirKarti *kart)
{
    QPointer<ReceteEkleGuncelle> self(this);
    // The card can go away on its own while the question is open, for instance when the whole list
    // is emptied; then there is nothing left to delete or slide back.
    QPointer<ReceteSatirKarti> k(kart);
    const bool evet = co_await NuvDialogs::showAlert(u"Satırı Sil"_s, u"Bu bileşeni silmek istediğinize emin misiniz?"_s, true);
    if (!self || !k)
        co_return;
    if (!evet) {
        k->geriGetir();
        co_return;
    }
    // The index is looked up only after the answer: a card that was at index 2 is at index 1 if
    // the first row has been removed meanwhile.
    for (int i = 0; i < m_satirlar.size(); ++i) {
        if (m_satirlar[i].kart == k) {
            satirSil(i);
            break;
        }
    }
}

Json ReceteEkleGuncelle::govde() const
{
    // A text that cannot be read counts as 0. After the checks in kaydet this can only be a blank
    // waste field.
    auto sayi = [](const QString &text) { return miktarOku(text).value_or(0.0); };
    JsonObject baslik;
    // Sent as the page received it, so it is below 1 for a new recipe.
    baslik["id"] = m_id;
    baslik["receteKodu"] = json::fromQString(m_kod->text());
    baslik["receteAdi"] = json::fromQString(m_ad->text());
    baslik["anaUrunId"] = m_anaUrunId.value_or(0);
    baslik["miktar"] = sayi(m_miktar->text());
    baslik["birimId"] = m_birimId.value_or(0);
    baslik["musteriId"] = m_musteriId.value_or(0);
    baslik["aktiflik"] = m_aktiflik;
    baslik["aciklama"] = json::fromQString(m_aciklama->text());
    JsonArray detaylar;
    // Rows go out in the order of the screen. Ids come from the entry, while the numbers and the
    // description are read from the card's fields at this moment, so edits need no copying back
    // into m_satirlar.
    for (const Satir &s : m_satirlar) {
        JsonObject d;
        d["stokId"] = s.stokId;
        d["birimId"] = s.birimId;
        d["miktar"] = s.kart ? sayi(s.kart->miktar()->text()) : 0.0;
        d["fireOrani"] = s.kart ? sayi(s.kart->fireOrani()->text()) : 0.0;
        d["aciklama"] = json::fromQString(s.kart ? s.kart->aciklama()->text() : QString());
        detaylar.push_back(std::move(d));
    }
    return JsonObject { { "baslik", std::move(baslik) }, { "detaylar", std::move(detaylar) } };
}

QCoro::Task<void> ReceteEkleGuncelle::kaydet()
{
    if (!kayitHazir())
        co_return;
    BusyScope busy(this, m_kaydet);
    if (!busy.started())
        co_return;
    // The scope is given only the button in the bar, so the footer's button is switched by hand.
    // Each path below that leaves the page open must enable it again.
    m_altKaydet->setEnabled(false);
    QString uyari;
    // The first failed check decides the message. A blank quantity is tested before an unreadable
    // one so that it gets its own text.
    if (m_kod->text().trimmed().isEmpty())
        uyari = u"Reçete kodu zorunludur."_s;
    else if (m_anaUrunId.value_or(0) == 0)
        uyari = u"Ana ürün seçmeden kayıt yapılamaz."_s;
    else if (m_miktar->text().trimmed().isEmpty())
        uyari = u"Miktar alanı zorunludur."_s;
    else if (!miktarOku(m_miktar->text()))
        uyari = u"Miktar okunamadı."_s;
    // Runs only if the header passed and stops at the first bad row; an unreadable quantity at
    // index 1 is reported as row 2, the number on its card. A blank waste field is accepted, but
    // one with text must be readable, and both cases share one message.
    for (int i = 0; uyari.isEmpty() && i < m_satirlar.size(); ++i) {
        const ReceteSatirKarti *k = m_satirlar[i].kart;
        const QString fire = k ? k->fireOrani()->text().trimmed() : QString();
        if (k && (!miktarOku(k->miktar()->text()) || (!fire.isEmpty() && !miktarOku(fire))))
            uyari = QString::number(i + 1) + u". satırın miktarı okunamadı."_s;
    }
    if (!uyari.isEmpty()) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, uyari);
        // The page may have gone while the warning was open, so the button is touched only if the
        // scope still holds.
        if (busy)
            m_altKaydet->setEnabled(true);
        co_return;
    }
    // The body is built before the wait, so whatever is typed while the request runs is not part
    // of it.
    auto istek = Api::save(Paths::receteEkle, govde());
    const Api::Saved sonuc = co_await std::move(istek);
    if (!busy)
        co_return;
    m_altKaydet->setEnabled(true);
    if (!sonuc.ok)
        co_return; // refused or unanswered: the form stays with its input
    NuvDialogs::showSnackBar(u"Başarılı"_s, u"Reçete kaydedildi."_s, NuvDialogs::green);
    // Reached only after a confirmed save; the page closes with true as its result.
    closePage(true);
}
