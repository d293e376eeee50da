/*
 * Shows a searchable stock list, lets the user tick rows and set copies, and sends them to the
 * bridge as labels or previews one. The constructor builds the widgets and starts three
 * independent loads (stocks, prices, bridge) that may finish in any order, each redrawing what it
 * affects. The selection lives in m_adetler, m_seciliSatirlar and m_sira, keyed by stock id and
 * apart from the listed rows, so it outlasts a new search. The handlers change these members and
 * then call durumGuncelle, which derives button states and texts from them. Coroutines keep a
 * QPointer to the page and test it after a wait before touching the page again.
 */
#include "pages/stok/barkod.yazdir/barkod.yazdir.v2.page.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/drag.scrolling.h"
#include "library/components/page/page.scaffold.h"
#include "library/components/page/theme.h"
#include "library/services/api.h"
#include "library/services/paths.genel.h"
#include "library/services/paths.stok.h"
#include "library/services/session.h"
#include "platform/picture.decode.h"
#include "platform/platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorofuture.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Missing and null both give an empty text, which callers use as "nothing to show".
QString metin(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    return v && !v->is_null() ? json::textOf(*v) : QString();
}

QString hataMetni(const QString &text)
{
    QString out = text;
    // Only the first marker is cut, and 11 is its length with the space: "Exception: timeout"
    // becomes "timeout".
    const qsizetype at = out.indexOf(u"Exception: "_s);
    if (at >= 0)
        out.remove(at, 11);
    return out;
}

// The label is made without a parent; the layout it is added to gives it one.
QLabel *cip(const QString &text, Theme::Role role, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    Theme::setType(label, Theme::Type::caption);
    Theme::setTextRole(label, role);
    return label;
}

} // namespace

// One stock line: tick box, name, code, chips; the copies selector and the preview button while chosen.
class EtiketSatiri : public QFrame {
public:
    // Builds the line once. The price text is fixed here, so a new price needs a new line, while
    // tick and copies change later through setSecili.
    EtiketSatiri(const Json &row, const QString &fiyat, BarkodYazdirV2Page *page)
    {
        setObjectName(u"etiketSatiri"_s);
        const qint64 id = BarkodYazdirV2Page::stokId(row);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 6, 8, 6);
        m_tik = new QCheckBox;
        m_tik->setObjectName(u"secim"_s);
        layout->addWidget(m_tik);
        auto *texts = new QVBoxLayout;
        QString ad = metin(row, "aciklama");
        auto *name = new QLabel(ad.isEmpty() ? u"-"_s : ad);
        name->setObjectName(u"stokAdi"_s);
        name->setWordWrap(true);
        // Room for two text lines and 2 pixels; a longer name is clipped instead of stretching the
        // row.
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
        Theme::setType(name, Theme::Type::bodyStrong);
        auto *kod = new QLabel(metin(row, "kod"));
        kod->setObjectName(u"stokKodu"_s);
        Theme::setTextRole(kod, Theme::Role::blueGrey);
        texts->addWidget(name);
        texts->addWidget(kod);
        auto *chips = new QHBoxLayout;
        if (!metin(row, "barkod").isEmpty())
            chips->addWidget(cip(metin(row, "barkod"), Theme::Role::muted, u"barkod"_s));
        if (!metin(row, "birimAciklamasi").isEmpty())
            chips->addWidget(cip(metin(row, "birimAciklamasi"), Theme::Role::muted, u"birim"_s));
        // An empty price text means none is known, which is also the case until the price load has
        // finished.
        chips->addWidget(fiyat.isEmpty() ? cip(u"Fiyat yok"_s, Theme::Role::orange, u"fiyat"_s)
                                         : cip(fiyat + u" ₺"_s, Theme::Role::teal, u"fiyat"_s));
        chips->addStretch();
        texts->addLayout(chips);
        layout->addLayout(texts, 1);

        m_secici = new QWidget;
        auto *sel = new QHBoxLayout(m_secici);
        sel->setContentsMargins(0, 0, 0, 0);
        auto *eksi = new QToolButton;
        eksi->setObjectName(u"eksi"_s);
        eksi->setIcon(Theme::icon(u"remove"_s, Theme::Role::text, 18));
        m_adet = new QLabel(u"1"_s);
        m_adet->setObjectName(u"adet"_s);
        m_adet->setAlignment(Qt::AlignCenter);
        m_adet->setMinimumWidth(32);
        auto *arti = new QToolButton;
        arti->setObjectName(u"arti"_s);
        arti->setIcon(Theme::icon(u"add"_s, Theme::Role::text, 18));
        auto *onizle = new QToolButton;
        onizle->setObjectName(u"satirOnizle"_s);
        onizle->setToolTip(u"Önizle"_s);
        onizle->setIcon(Theme::icon(u"visibility"_s, Theme::Role::accent, 18));
        sel->addWidget(eksi);
        sel->addWidget(m_adet);
        sel->addWidget(arti);
        sel->addWidget(onizle);
        layout->addWidget(m_secici);

        // The handlers go through this guarded pointer and do nothing once the page is gone. They
        // capture copies, because the locals of the constructor no longer exist when a click
        // comes.
        QPointer<BarkodYazdirV2Page> p(page);
        // `clicked` comes from the user alone. With `toggled`, the setChecked in setSecili would
        // call back into the page and flip the selection again.
        QObject::connect(m_tik, &QCheckBox::clicked, this, [p, row] {
            if (p)
                p->toggle(row);
        });
        // The count is read from the page, not from the label, and adetDegistir keeps it in range:
        // minus at 1 stays at 1.
        QObject::connect(eksi, &QToolButton::clicked, this, [p, id] {
            if (p)
                p->adetDegistir(id, p->adet(id) - 1);
        });
        QObject::connect(arti, &QToolButton::clicked, this, [p, id] {
            if (p)
                p->adetDegistir(id, p->adet(id) + 1);
        });
        QObject::connect(onizle, &QToolButton::clicked, this, [p, row] {
            if (p)
                p->onizle(row);
        });
        m_row = row;
        m_page = page;
        // A neutral start; satirlariKur sets the real state right after construction.
        setSecili(false, 0);
    }

    // Only draws the state it is given. The page owns the selection and calls this after each
    // change to it.
    void setSecili(bool secili, int adet)
    {
        m_tik->setChecked(secili);
        m_secici->setVisible(secili);
        // A count below 1, such as the 0 passed by the constructor, is shown as 1.
        m_adet->setText(QString::number(adet < 1 ? 1 : adet));
        Theme::setBackground(this, secili ? Theme::Role::accentTint : Theme::Role::surface);
    }

protected:
    // Makes the whole line act like its tick box. The box and the tool buttons accept their own
    // clicks, so those do not toggle a second time here.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QFrame::mouseReleaseEvent(event);
        if (m_page)
            m_page->toggle(m_row);
    }

private:
    QCheckBox *m_tik;
    QWidget *m_secici;
    QLabel *m_adet;
    Json m_row;
    QPointer<BarkodYazdirV2Page> m_page;
};

// The key of all per-stock maps on the page. It is cut to an integer like the keys of
// fiyatHaritasi, so both sides match; a missing or unusable id gives 0.
qint64 BarkodYazdirV2Page::stokId(const Json &row)
{
    const Json *v = json::member(row, "stokId");
    return v ? json::truncatedInt(*v).value_or(0) : 0;
}

BarkodYazdirV2Page::BarkodYazdirV2Page(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"BarkodYazdirV2Page"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(Theme::spacing);

    // Tool row
    auto *tools = new QHBoxLayout;
    m_arama = new QLineEdit;
    m_arama->setObjectName(u"stokArama"_s);
    m_arama->setPlaceholderText(u"Stok ara (ad, kod, barkod)..."_s);
    m_arama->addAction(Theme::icon(u"search"_s, Theme::Role::hint, 18), QLineEdit::LeadingPosition);
    m_aramaTemizle = new QToolButton;
    m_aramaTemizle->setObjectName(u"aramaTemizle"_s);
    m_aramaTemizle->setIcon(Theme::icon(u"close"_s, Theme::Role::hint, 18));
    // Shown by the textChanged handler below as soon as the field holds text.
    m_aramaTemizle->setVisible(false);
    m_durum = new QPushButton;
    m_durum->setObjectName(u"bridgeDurumu"_s);
    Theme::setButtonStyle(m_durum, Theme::Button::flat);
    m_tumunu = new QToolButton;
    m_tumunu->setObjectName(u"tumunuSec"_s);
    m_tumunu->setToolTip(u"Listedekilerin tümünü seç / bırak"_s);
    m_tumunu->setIcon(Theme::icon(u"select_all"_s, Theme::Role::accent));
    m_temizle = new QPushButton(u"Seçimi Temizle"_s);
    m_temizle->setObjectName(u"secimiTemizle"_s);
    Theme::setButtonStyle(m_temizle, Theme::Button::flat);
    auto *ayar = new QToolButton;
    ayar->setObjectName(u"bridgeAyar"_s);
    ayar->setToolTip(u"Bridge Bağlantısı"_s);
    ayar->setIcon(Theme::icon(u"settings_ethernet"_s, Theme::Role::accent));
    tools->addWidget(m_arama, 1);
    tools->addWidget(m_aramaTemizle);
    tools->addWidget(m_durum);
    tools->addWidget(m_tumunu);
    tools->addWidget(m_temizle);
    tools->addWidget(ayar);
    layout->addLayout(tools);

    // Bridge error banner
    m_hataBandi = new QFrame;
    m_hataBandi->setObjectName(u"bridgeHataBandi"_s);
    Theme::setBackground(m_hataBandi, Theme::Role::dangerTint);
    auto *band = new QHBoxLayout(m_hataBandi);
    auto *icon = new QLabel;
    icon->setPixmap(Theme::icon(u"link_off"_s, Theme::Role::danger).pixmap(22, 22));
    m_hataMetni = new QLabel;
    m_hataMetni->setObjectName(u"bridgeHataMetni"_s);
    m_hataMetni->setWordWrap(true);
    Theme::setTextRole(m_hataMetni, Theme::Role::danger);
    auto *tekrar = new QPushButton(u"Tekrar Dene"_s);
    tekrar->setObjectName(u"tekrarDene"_s);
    Theme::setButtonStyle(tekrar, Theme::Button::outlined);
    band->addWidget(icon);
    band->addWidget(m_hataMetni, 1);
    band->addWidget(tekrar);
    layout->addWidget(m_hataBandi);

    // Stock list
    m_listeDurumu = new QLabel;
    m_listeDurumu->setObjectName(u"listeDurumu"_s);
    m_listeDurumu->setAlignment(Qt::AlignCenter);
    Theme::setTextRole(m_listeDurumu, Theme::Role::muted);
    layout->addWidget(m_listeDurumu);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"stokListesi"_s);
    DragScrolling::enable(scroll);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    m_liste = new QVBoxLayout(inner);
    m_liste->setContentsMargins(0, 0, 0, 0);
    m_liste->setSpacing(1);
    // The stretch keeps a short list at the top. Rows are inserted by index ahead of it, so it
    // must stay last.
    m_liste->addStretch();
    scroll->setWidget(inner);
    layout->addWidget(scroll, 1);

    // Bottom panel
    auto *panel = new QFrame;
    Theme::setBackground(panel, Theme::Role::surface);
    auto *panelLayout = new QVBoxLayout(panel);
    auto *combos = new QHBoxLayout;
    auto *tasarimAlan = new QVBoxLayout;
    auto *tasarimEtiket = new QLabel(u"Tasarım (Bridge)"_s);
    Theme::setType(tasarimEtiket, Theme::Type::label);
    m_tasarimKutusu = new QComboBox;
    m_tasarimKutusu->setObjectName(u"tasarim"_s);
    m_tasarimKutusu->setPlaceholderText(u"Tasarım seçin"_s);
    tasarimAlan->addWidget(tasarimEtiket);
    tasarimAlan->addWidget(m_tasarimKutusu);
    auto *yaziciAlan = new QVBoxLayout;
    auto *yaziciEtiket = new QLabel(u"Yazıcı"_s);
    Theme::setType(yaziciEtiket, Theme::Type::label);
    m_yaziciKutusu = new QComboBox;
    m_yaziciKutusu->setObjectName(u"yazici"_s);
    yaziciAlan->addWidget(yaziciEtiket);
    yaziciAlan->addWidget(m_yaziciKutusu);
    combos->addLayout(tasarimAlan, 1);
    combos->addLayout(yaziciAlan, 1);
    panelLayout->addLayout(combos);
    auto *buttons = new QHBoxLayout;
    m_onizle = new QPushButton(u"Önizle"_s);
    m_onizle->setObjectName(u"onizle"_s);
    Theme::setButtonStyle(m_onizle, Theme::Button::outlined);
    m_yazdir = new QPushButton;
    m_yazdir->setObjectName(u"yazdir"_s);
    Theme::setButtonStyle(m_yazdir, Theme::Button::filled);
    buttons->addWidget(m_onizle);
    buttons->addWidget(m_yazdir, 1);
    panelLayout->addLayout(buttons);
    layout->addWidget(panel);

    // The server is asked on Enter only; typing just shows or hides the clear button.
    connect(m_arama, &QLineEdit::returnPressed, this, [this] { stokListele(); });
    connect(m_arama, &QLineEdit::textChanged, this, [this](const QString &t) { m_aramaTemizle->setVisible(!t.isEmpty()); });
    connect(m_aramaTemizle, &QToolButton::clicked, this, [this] {
        // Clearing by code does not emit returnPressed, so the full list is asked for explicitly.
        m_arama->clear();
        stokListele();
    });
    connect(m_durum, &QPushButton::clicked, this, [this] { bridgeYukle(); });
    connect(tekrar, &QPushButton::clicked, this, [this] { bridgeYukle(); });
    connect(m_tumunu, &QToolButton::clicked, this, &BarkodYazdirV2Page::tumunuSec);
    connect(m_temizle, &QPushButton::clicked, this, &BarkodYazdirV2Page::secimiTemizle);
    connect(ayar, &QToolButton::clicked, this, [this] { bridgeAyarDialog(); });
    // `activated` reports a choice by the user, unlike currentIndexChanged, which also fires when
    // code sets the index.
    connect(m_tasarimKutusu, &QComboBox::activated, this, &BarkodYazdirV2Page::tasarimSecildi);
    connect(m_yaziciKutusu, &QComboBox::activated, this, &BarkodYazdirV2Page::yaziciSecildi);
    connect(m_onizle, &QPushButton::clicked, this, [this] { onizle(std::nullopt); });
    connect(m_yazdir, &QPushButton::clicked, this, [this] { yazdir(); });

    // The printer is restored now because yazicilariDoldur and bridgeYukle both read m_yazici. The
    // design has to wait until the bridge has listed its designs.
    const JsonObject son = BarkodBridge::sonSecimler();
    const auto it = son.find("yazici");
    m_yazici = it != son.end() && !it->value().is_null() ? json::textOf(it->value()) : QString();
    yazicilariDoldur();
    durumGuncelle();
    // None of the three is awaited: each runs to its first wait and continues after the
    // constructor has returned. The widgets they update must therefore exist by now.
    stokListele();
    fiyatlariGetir();
    bridgeYukle();
}

BarkodYazdirV2Page::~BarkodYazdirV2Page() = default;

int BarkodYazdirV2Page::toplamEtiket() const
{
    int sum = 0;
    for (int n : m_adetler)
        sum += n;
    return sum;
}

// Looks the price up at the time of the call, so a row ticked before the prices arrived is still
// printed with its price. The pointer into m_fiyatlar is used only during this call.
JsonObject BarkodYazdirV2Page::alanlar(const Json &row) const
{
    const auto it = m_fiyatlar.constFind(stokId(row));
    return BarkodBridge::barkodAlanlariOlustur(row, it == m_fiyatlar.constEnd() ? nullptr : &*it, platform::clock().now());
}

QCoro::Task<void> BarkodYazdirV2Page::stokListele()
{
    QPointer<BarkodYazdirV2Page> self(this);
    // Numbers the searches so that only the latest may fill the list. If search 1 answers after
    // search 2 has started, 1 differs from the counter's 2 and the late answer is dropped.
    const int sayac = ++m_listeSayaci;
    m_stokYukleniyor = true;
    durumGuncelle();
    JsonObject body;
    body["aranan"] = json::fromQString(m_arama->text());
    body["grupKodu"] = "";
    const SessionLoad oturum;
    const std::optional<JsonArray> rows = co_await Api::rows(Paths::stokListele, body, {.showLoading = false});
    if (!self || sayac != m_listeSayaci)
        co_return; // gone, or a newer search answers
    // A failed load leaves the rows already shown in place and registers the same search to run
    // again after sign-in.
    if (!rows)
        oturum.againAfterSignIn(this, [this] { stokListele(); });
    if (rows) {
        // Only the listed rows are replaced; ticked stocks missing from the new answer stay
        // selected.
        m_satirlar.clear();
        // Each kept row is copied into the default storage, so it does not depend on the memory
        // the answer was built in.
        for (const Json &row : *rows) {
            if (row.is_object())
                m_satirlar.push_back(Json(row, boost::json::storage_ptr()));
        }
        satirlariKur();
    }
    // Reached only by the latest search, so an overtaken one cannot hide the loading text early.
    m_stokYukleniyor = false;
    durumGuncelle();
}

QCoro::Task<void> BarkodYazdirV2Page::fiyatlariGetir()
{
    QPointer<BarkodYazdirV2Page> self(this);
    JsonObject body;
    body["aranan"] = "";
    body["id"] = -1;
    body["fiyatTipi"] = 2;
    // Asked for without loading sign or alerts, because the list can be used without prices. A
    // failed request keeps the earlier ones.
    const std::optional<JsonArray> rows =
        co_await Api::rows(Paths::fiyatListesi, body, {.showLoading = false, .alerts = false});
    if (!self || !rows)
        co_return;
    const auto map = BarkodBridge::fiyatHaritasi(*rows);
    // Cleared before the result is tested: when fiyatHaritasi rejects the answer, old prices do
    // not linger and the lines show "Fiyat yok".
    m_fiyatlar.clear();
    if (map) {
        for (auto it = map->cbegin(); it != map->cend(); ++it)
            m_fiyatlar.insert(it.key(), Json(it.value(), boost::json::storage_ptr()));
    }
    // Lines take their price at construction, so they are rebuilt. If the stocks have not arrived
    // yet there is nothing to build, and stokListele will find the prices ready.
    satirlariKur();
}

QCoro::Task<void> BarkodYazdirV2Page::bridgeYukle()
{
    QPointer<BarkodYazdirV2Page> self(this);
    m_bridgeYukleniyor = true;
    // Dropped before asking, so the error banner disappears while a new attempt runs.
    m_bridgeHatasi.reset();
    durumGuncelle();
    const CihazSonucu<BarkodBridge::Tasarimlar> tasarimlar = co_await BarkodBridge::tasarimlar();
    if (!self)
        co_return;
    // Filled only when the designs arrived. The test below checks `tasarimlar` first, which keeps
    // the empty optional from being read.
    std::optional<CihazSonucu<QStringList>> yazicilar;
    if (tasarimlar) {
        yazicilar = co_await BarkodBridge::yazicilar();
        if (!self)
            co_return;
    }
    if (!tasarimlar || !*yazicilar) {
        // Only the error text changes; designs and printers from an earlier successful load remain
        // in the boxes.
        m_bridgeHatasi = hataMetni(!tasarimlar ? tasarimlar.hata : yazicilar->hata);
    } else {
        const JsonObject son = BarkodBridge::sonSecimler();
        const auto it = son.find("tasarimId");
        const QString kayitli = it != son.end() && !it->value().is_null() ? json::textOf(it->value()) : QString();
        m_tasarimlar = tasarimlar.deger->tasarimlar;
        m_varsayilanYazici = tasarimlar.deger->varsayilanYazici;
        m_yazicilar = *yazicilar->deger;
        // The remembered design if the bridge still lists it, else the first one, else none, which
        // keeps preview and print disabled.
        m_tasarim.reset();
        for (const BridgeBarkodTasarim &t : m_tasarimlar) {
            if (t.id == kayitli) {
                m_tasarim = t;
                break;
            }
        }
        if (!m_tasarim && !m_tasarimlar.isEmpty())
            m_tasarim = m_tasarimlar.first();
        // A printer the bridge no longer lists is dropped for this page, falling back to the
        // default entry. The stored choice is not rewritten.
        if (!m_yazici.isEmpty() && !m_yazicilar.contains(m_yazici))
            m_yazici.clear();
        // Filled last, since the printer box reads the chosen design, the default printer and the
        // printer list set above.
        tasarimlariDoldur();
        yazicilariDoldur();
    }
    m_bridgeYukleniyor = false;
    durumGuncelle();
}

void BarkodYazdirV2Page::satirlariKur()
{
    // deleteLater leaves the old lines in the layout until the event loop runs. The new ones are
    // inserted from index 0, so they stand ahead of them meanwhile.
    for (EtiketSatiri *w : std::as_const(m_satirWidgetlari))
        w->deleteLater();
    m_satirWidgetlari.clear();
    int index = 0;
    for (const Json &row : m_satirlar) {
        const qint64 id = stokId(row);
        const auto price = m_fiyatlar.constFind(id);
        const Json *fiyat = price == m_fiyatlar.constEnd() ? nullptr : json::member(*price, "fiyat");
        auto *line = new EtiketSatiri(row, fiyat ? Ortak::formatMoney(*fiyat) : QString(), this);
        // Restores tick and copies by id, so a stock chosen in an earlier search appears ticked
        // when it is listed again.
        line->setSecili(secili(id), adet(id));
        m_liste->insertWidget(index++, line);
        m_satirWidgetlari.insert(id, line);
    }
    durumGuncelle();
}

void BarkodYazdirV2Page::satirGuncelle(qint64 id)
{
    // A selected stock need not be on screen; value() then gives a null pointer and there is
    // nothing to redraw.
    if (EtiketSatiri *w = m_satirWidgetlari.value(id))
        w->setSecili(secili(id), adet(id));
}

// Adds or removes one stock. The count, the row and the place in m_sira must change together,
// because yazdir walks m_sira and looks the other two up.
void BarkodYazdirV2Page::toggle(const Json &row)
{
    const qint64 id = stokId(row);
    if (secili(id)) {
        m_adetler.remove(id);
        m_seciliSatirlar.remove(id);
        m_sira.removeAll(id);
    } else {
        // Starts at one copy, so unticking and ticking again forgets an earlier count.
        m_adetler.insert(id, 1);
        m_seciliSatirlar.insert(id, row);
        m_sira.append(id);
    }
    satirGuncelle(id);
    durumGuncelle();
}

// Selects all listed rows, or releases them when all are selected already. With two of three
// ticked, the first click adds the third and the next one removes all three. Selected stocks
// outside the list are not touched.
void BarkodYazdirV2Page::tumunuSec()
{
    bool hepsi = !m_satirlar.empty();
    for (const Json &row : m_satirlar)
        hepsi = hepsi && secili(stokId(row));
    for (const Json &row : m_satirlar) {
        const qint64 id = stokId(row);
        if (hepsi) {
            m_adetler.remove(id);
            m_seciliSatirlar.remove(id);
            m_sira.removeAll(id);
        } else {
            // A stock already chosen keeps its copies and its place in the order; only its row
            // data is renewed below.
            if (!secili(id)) {
                m_adetler.insert(id, 1);
                m_sira.append(id);
            }
            m_seciliSatirlar.insert(id, row);
        }
        satirGuncelle(id);
    }
    durumGuncelle();
}

void BarkodYazdirV2Page::secimiTemizle()
{
    // Copied because the lines can be redrawn only after the selection has been emptied, and by
    // then m_sira no longer tells which ones to redraw.
    const QList<qint64> ids = m_sira;
    m_adetler.clear();
    m_seciliSatirlar.clear();
    m_sira.clear();
    for (qint64 id : ids)
        satirGuncelle(id);
    durumGuncelle();
}

void BarkodYazdirV2Page::adetDegistir(qint64 id, int n)
{
    // Without this test a count could be stored for a stock that has no row in the selection, and
    // the totals would include it.
    if (!secili(id))
        return;
    // Between 1 and 999 copies; the count cannot go down to removal, which is left to the tick.
    m_adetler.insert(id, std::clamp(n, 1, 999));
    satirGuncelle(id);
    durumGuncelle();
}

void BarkodYazdirV2Page::tasarimlariDoldur()
{
    // While set, the two selection handlers return at once, so refilling a box is not taken for a
    // choice by the user and saved.
    m_dolduruluyor = true;
    m_tasarimKutusu->clear();
    for (const BridgeBarkodTasarim &t : m_tasarimlar)
        m_tasarimKutusu->addItem(t.ad + u"   ("_s + t.olcu() + u')', t.id);
    // Without a design the index is -1, and the box shows its placeholder.
    m_tasarimKutusu->setCurrentIndex(m_tasarim ? m_tasarimKutusu->findData(m_tasarim->id) : -1);
    m_dolduruluyor = false;
}

void BarkodYazdirV2Page::yazicilariDoldur()
{
    m_dolduruluyor = true;
    m_yaziciKutusu->clear();
    // The first entry names what prints when no printer is chosen: the design's own, else the
    // bridge's default, else a general text. Its data is empty, so choosing it empties m_yazici
    // and BarkodBridge::yazdir sends no printer.
    QString first = u"Bridge varsayılanı"_s;
    if (m_tasarim && !m_tasarim->yazici.isEmpty())
        first = u"Tasarımın yazıcısı ("_s + m_tasarim->yazici + u')';
    else if (!m_varsayilanYazici.isEmpty())
        first = u"Bridge varsayılanı ("_s + m_varsayilanYazici + u')';
    m_yaziciKutusu->addItem(first, QString());
    for (const QString &name : std::as_const(m_yazicilar))
        m_yaziciKutusu->addItem(name, name);
    // An unknown name gives -1 from findData and falls back to the first entry.
    const int at = m_yazici.isEmpty() ? 0 : m_yaziciKutusu->findData(m_yazici);
    m_yaziciKutusu->setCurrentIndex(at < 0 ? 0 : at);
    m_dolduruluyor = false;
}

void BarkodYazdirV2Page::tasarimSecildi(int index)
{
    if (m_dolduruluyor)
        return;
    const QString id = index >= 0 ? m_tasarimKutusu->itemData(index).toString() : QString();
    m_tasarim.reset();
    for (const BridgeBarkodTasarim &t : m_tasarimlar) {
        if (t.id == id) {
            m_tasarim = t;
            break;
        }
    }
    // Not awaited: the save goes on while the page updates. The missing second argument leaves the
    // stored printer as it is.
    BarkodBridge::secimKaydet(id, std::nullopt);
    // The first printer entry carries the design's printer, so the box is rebuilt for the new
    // design.
    yazicilariDoldur();
    durumGuncelle();
}

void BarkodYazdirV2Page::yaziciSecildi(int index)
{
    if (m_dolduruluyor)
        return;
    m_yazici = index >= 0 ? m_yaziciKutusu->itemData(index).toString() : QString();
    // The default entry is stored as an empty text, which the constructor reads back as "no
    // printer chosen".
    BarkodBridge::secimKaydet(std::nullopt, m_yazici);
}

// Brings texts, colours and enabled states in line with the members, so it must be called after a
// change to any of them. It changes no selection and may be called repeatedly.
void BarkodYazdirV2Page::durumGuncelle()
{
    // Loading is tested before the error, and the success text is used only when neither applies.
    if (m_bridgeYukleniyor) {
        m_durum->setText(u"Bağlanıyor..."_s);
        Theme::setTextRole(m_durum, Theme::Role::blueGrey);
    } else if (m_bridgeHatasi) {
        m_durum->setText(u"Bridge yok"_s);
        Theme::setTextRole(m_durum, Theme::Role::danger);
    } else {
        m_durum->setText(u"Bridge · "_s + QString::number(m_tasarimlar.size()) + u" tasarım"_s);
        Theme::setTextRole(m_durum, Theme::Role::success);
    }
    // Shows the reason of the failure, or the address in use when there is none.
    m_durum->setToolTip(m_bridgeHatasi ? *m_bridgeHatasi : BarkodBridge::adres());
    m_hataBandi->setVisible(m_bridgeHatasi.has_value());
    m_hataMetni->setText(m_bridgeHatasi.value_or(QString()));
    m_temizle->setVisible(!m_adetler.isEmpty());
    // One label serves both cases: it is visible while loading and when the list is empty.
    m_listeDurumu->setVisible(m_stokYukleniyor || m_satirlar.empty());
    m_listeDurumu->setText(m_stokYukleniyor ? u"Yükleniyor..."_s : u"Stok bulunamadı"_s);
    m_onizle->setEnabled(m_tasarim.has_value());
    m_yazdir->setEnabled(!m_adetler.isEmpty() && m_tasarim && !m_yazdiriliyor);
    // Stocks first, then copies over all of them: two stocks with 3 and 2 copies read "2 Malzeme ·
    // 5 Etiket Yazdır".
    m_yazdir->setText(m_yazdiriliyor ? u"Yazdırılıyor..."_s
                                     : QString::number(m_adetler.size()) + u" Malzeme · "_s
                                         + QString::number(toplamEtiket()) + u" Etiket Yazdır"_s);
}

QCoro::Task<void> BarkodYazdirV2Page::yazdir()
{
    // One print job at a time; the flag stays set until the bridge has answered.
    if (m_yazdiriliyor)
        co_return;
    if (m_adetler.isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Malzeme seçilmedi."_s, Theme::color(Theme::Role::warning));
        co_return;
    }
    if (!m_tasarim) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Tasarım seçilmedi."_s, Theme::color(Theme::Role::warning));
        co_return;
    }
    QPointer<BarkodYazdirV2Page> self(this);
    m_yazdiriliyor = true;
    durumGuncelle();
    JsonArray kayitlar;
    // Labels go out in the order the stocks were ticked, including those the current search does
    // not list.
    for (qint64 id : std::as_const(m_sira)) {
        const auto row = m_seciliSatirlar.constFind(id);
        if (row == m_seciliSatirlar.constEnd())
            continue;
        JsonObject kayit;
        // Copies are sent as a number beside the fields, not as repeated records.
        kayit["adet"] = m_adetler.value(id);
        kayit["alanlar"] = alanlar(*row);
        kayitlar.push_back(kayit);
    }
    const CihazSonucu<double> sonuc = co_await BarkodBridge::yazdir(kayitlar, m_tasarim->id, m_yazici);
    if (!self)
        co_return;
    // The number shown is the one the bridge reports, which need not equal toplamEtiket.
    if (sonuc)
        NuvDialogs::showSnackBar(u"Başarılı"_s, Ortak::formatQuantity(*sonuc.deger) + u" etiket yazıcıya gönderildi."_s,
            Theme::color(Theme::Role::success), 2000);
    else
        NuvDialogs::showSnackBar(u"Yazdırılamadı"_s, hataMetni(sonuc.hata), Theme::color(Theme::Role::danger), 4000);
    // Reached after success and failure alike; otherwise the button would stay disabled.
    m_yazdiriliyor = false;
    durumGuncelle();
}

QCoro::Task<void> BarkodYazdirV2Page::onizle(std::optional<Json> row)
{
    if (!m_tasarim) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Tasarım seçilmedi."_s, Theme::color(Theme::Role::warning));
        co_return;
    }
    // Without a given row the first ticked stock is used, else the first listed one. With neither
    // there is nothing to draw and the call ends quietly.
    if (!row) {
        if (!m_sira.isEmpty())
            row = m_seciliSatirlar.value(m_sira.first());
        else if (!m_satirlar.empty())
            row = m_satirlar.front();
        else
            co_return;
    }
    QPointer<BarkodYazdirV2Page> self(this);
    // Copied because another design may be chosen during the waits; the title must name the one
    // that was drawn.
    const BridgeBarkodTasarim tasarim = *m_tasarim;
    const CihazSonucu<QByteArray> png = co_await BarkodBridge::onizleme(tasarim.id, alanlar(*row));
    if (!self)
        co_return;
    if (!png) {
        NuvDialogs::showSnackBar(u"Önizleme"_s, png.hata, Theme::color(Theme::Role::danger), 4000);
        co_return;
    }
    // Fitted to the panel, decoded on a worker.
    auto cozulen = platform::decodePictureOnWorker(
        *png.deger, QSize(520, 420), platform::PictureFit::inside, platform::PictureGrowth::toBound);
    const QImage resim = (co_await std::move(cozulen)).image;
    // Decoding was a second wait, so the page is tested once more.
    if (!self)
        co_return;
    auto *dialog = new QWidget;
    dialog->setObjectName(u"etiketOnizleme"_s);
    auto *layout = new QVBoxLayout(dialog);
    auto *title = new QLabel(tasarim.ad + u"  ·  "_s + tasarim.olcu());
    title->setObjectName(u"dialogBaslik"_s);
    Theme::setType(title, Theme::Type::heading);
    auto *panel = new QLabel;
    panel->setObjectName(u"onizlemeResmi"_s);
    panel->setAlignment(Qt::AlignCenter);
    Theme::setBackground(panel, Theme::Role::surface);
    // Bytes that give no picture leave the panel empty, and the dialog still opens with title and
    // caption.
    if (!resim.isNull())
        panel->setPixmap(QPixmap::fromImage(resim));
    auto *caption = new QLabel(metin(*row, "aciklama"));
    Theme::setType(caption, Theme::Type::caption);
    Theme::setTextRole(caption, Theme::Role::muted);
    auto *kapat = new QPushButton(u"Kapat"_s);
    kapat->setObjectName(u"kapat"_s);
    Theme::setButtonStyle(kapat, Theme::Button::flat);
    connect(kapat, &QPushButton::clicked, kapat, [kapat] { Navigator::popRouteOf(kapat); });
    layout->addWidget(title);
    layout->addWidget(panel, 1);
    layout->addWidget(caption);
    layout->addWidget(kapat, 0, Qt::AlignRight);
    co_await NuvDialogs::showPageInModal(dialog, ModalSizeType::small);
}

QCoro::Task<void> BarkodYazdirV2Page::bridgeAyarDialog()
{
    QPointer<BarkodYazdirV2Page> self(this);
    auto *dialog = new QWidget;
    dialog->setObjectName(u"bridgeAyarDialog"_s);
    auto *layout = new QVBoxLayout(dialog);
    auto *title = new QLabel(u"Bridge Bağlantısı"_s);
    title->setObjectName(u"dialogBaslik"_s);
    Theme::setType(title, Theme::Type::heading);
    auto *label = new QLabel(u"IP:Port"_s);
    Theme::setType(label, Theme::Type::label);
    // Starts with the address in effect, so saving it unchanged stores even an address that came
    // from the device record.
    auto *field = new QLineEdit(BarkodBridge::adres());
    field->setObjectName(u"bridgeAdres"_s);
    field->setPlaceholderText(u"127.0.0.1:17800"_s);
    auto *note = new QLabel(u"Tasarımlar Bridge → Barkod sekmesinde yapılır.\nBridge'de \"Soketi Başlat\" açık olmalıdır."_s);
    Theme::setType(note, Theme::Type::caption);
    Theme::setTextRole(note, Theme::Role::muted);
    auto *buttons = new QHBoxLayout;
    auto *iptal = new QPushButton(u"İptal"_s);
    iptal->setObjectName(u"iptal"_s);
    Theme::setButtonStyle(iptal, Theme::Button::flat);
    auto *kaydet = new QPushButton(u"Kaydet"_s);
    kaydet->setObjectName(u"kaydet"_s);
    Theme::setButtonStyle(kaydet, Theme::Button::filled);
    buttons->addStretch();
    buttons->addWidget(iptal);
    buttons->addWidget(kaydet);
    layout->addWidget(title);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(note);
    layout->addLayout(buttons);
    connect(iptal, &QPushButton::clicked, iptal, [iptal] { Navigator::popRouteOf(iptal); });
    // The text travels back as the result of the route, while cancel closes it without one. That
    // difference is what the test after the dialog relies on.
    connect(kaydet, &QPushButton::clicked, kaydet, [kaydet, field] { Navigator::popRouteOf(kaydet, field->text()); });
    connect(field, &QLineEdit::returnPressed, kaydet, &QPushButton::click);
    field->setFocus();
    const QVariant result = co_await NuvDialogs::showPageInModal(dialog, ModalSizeType::small);
    // An invalid result means nothing was confirmed. An empty text is valid and is saved, which
    // makes adres() fall back to the device record.
    if (!self || !result.isValid())
        co_return;
    // Awaited, since the reload below reads the address from the stored settings.
    co_await BarkodBridge::adresKaydet(result.toString());
    if (!self)
        co_return;
    co_await bridgeYukle();
}

// Wraps the label page in a scaffold so it can be opened as a page of its own. The scaffold has no
// bar, and its scrolling is off because the stock list inside scrolls by itself.
BarkodEtiketYazdirPage::BarkodEtiketYazdirPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"BarkodEtiketYazdirPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new PageScaffold({.bar = {.style = ScaffoldBar::Style::none}, .scroll = false, .margins = {}});
    m_govde = new BarkodYazdirV2Page;
    frame->column()->addWidget(m_govde);
    layout->addWidget(frame);
}
