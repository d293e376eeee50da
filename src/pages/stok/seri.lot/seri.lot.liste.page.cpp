/*
 * Lists the serial and lot numbers of one stock card, either to manage them or to answer one to a
 * caller. The base list fetches the rows; prepareRows puts the usable numbers first and rowsLoaded
 * rebuilds the whole card column from rows(). In mode 2 a tap on a card closes the page with that
 * row, while in other modes a tap does nothing and an edit button opens the entry form. A search,
 * a cleared search and a saved form end in the same reload().
 */
#include "pages/stok/seri.lot/seri.lot.liste.page.h"

#include "library/classes/ortak.h"
#include "library/components/drag.scrolling.h"
#include "library/components/icons.h"
#include "library/services/api.h"
#include "library/services/paths.stok.h"
#include "pages/stok/seri.lot/seri.lot.ekle.page.h"
#include "pages/stok/stok.back.h"
#include "pages/stok/stok.ortak.h"
#include "platform/platform.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *rozet(const QString &text, Theme::Role role, const QString &name)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setContentsMargins(6, 2, 6, 2);
    Theme::setType(l, Theme::Type::caption);
    Theme::setTint(l, role, 0.15, 0.4);
    return l;
}

// A date of the card: "-" when missing or unreadable.
QString gun(const Json &row, std::string_view key)
{
    const QDateTime t = QDateTime::fromString(Api::text(row, key), Qt::ISODateWithMs);
    return t.isValid() ? t.toString(u"dd.MM.yyyy"_s) : u"-"_s;
}

// The mode changes only the title: both modes ask for the same rows, tied to the stock card
// through the fixed "id" filter.
ListSpec seriLotListesi(qint64 stokId, int mod)
{
    return { .path = Paths::seriLotListele,
        .filters = { Filter::fixed(u"id"_s, stokId) },
        .bodyOrder = { u"aranan"_s, u"id"_s },
        .showLoading = true,
        .bar = { .style = ScaffoldBar::Style::accent,
            .title = mod == 2 ? u"Seri / Lot Seç"_s : u"Seri / Lot Listesi"_s,
            .leading = ScaffoldBar::Leading::back } };
}

} // namespace

SeriLotListePage::SeriLotListePage(qint64 stokId, int mod, QWidget *parent)
    : ListPage(seriLotListesi(stokId, mod), parent)
    , m_stokId(stokId)
    , m_mod(mod)
{
    setObjectName(u"SeriLotListePage"_s);
    m_arama = new QLineEdit;
    m_arama->setObjectName(u"seriLotArama"_s);
    m_arama->setPlaceholderText(u"Seri / Lot ara..."_s);
    m_arama->addAction(Theme::icon(u"search"_s, Theme::Role::muted, 18), QLineEdit::LeadingPosition);
    m_arama->setClearButtonEnabled(true);
    connect(m_arama, &QLineEdit::returnPressed, this, [this] {
        setSearchText(m_arama->text());
        reload();
    });
    // textChanged fires on each keystroke, so this asks for rows only when the field becomes empty
    // while a search is still in force. Typing "AB" waits for Enter, and deleting a text that was
    // never sent causes no request.
    connect(m_arama, &QLineEdit::textChanged, this, [this](const QString &t) {
        // The clear mark empties the field and lists again.
        if (t.isEmpty() && !searchText().isEmpty()) {
            setSearchText({});
            reload();
        }
    });
    top()->addWidget(m_arama);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_kartlar = new QWidget;
    m_kolon = new QVBoxLayout(m_kartlar);
    m_kolon->setContentsMargins(12, 12, 12, 12);
    m_kolon->setSpacing(8);
    scroll->setWidget(m_kartlar);
    DragScrolling::enable(scroll);
    setOwnView(scroll);
    setOwnViewShown(true);
    // The add button passes id 0, where the edit buttons pass the id of their own row.
    floatingButton(
        u"ekleButonu"_s, u"add"_s, {}, [this] { ekleDuzenle(0); }, u"Ekle"_s);
}

// Opens the page in mode 2, the only mode whose cards close the page with a row for pickOne to
// return.
QCoro::Task<std::optional<Json>> SeriLotListePage::sec(qint64 stokId)
{
    co_return co_await pickOne(new SeriLotListePage(stokId, 2));
}

QCoro::Task<void> SeriLotListePage::prepareRows()
{
    // seriLotSirala builds a separate array from the current rows before the assignment replaces
    // them.
    mutableRows() = StokBack::seriLotSirala(mutableRows());
    co_return;
}

void SeriLotListePage::rowsLoaded()
{
    kartlariGoster();
}

// Finds the cards by object name below m_kartlar, in the order they were added, so renaming a card
// in kart() would empty this list.
QList<QWidget *> SeriLotListePage::kartlar() const
{
    QList<QWidget *> out;
    for (QWidget *k : m_kartlar->findChildren<QWidget *>(u"seriLotKarti"_s)) {
        if (!k->property("silinecek").toBool()) // cards of the former load wait for their deletion
            out << k;
    }
    return out;
}

void SeriLotListePage::kartlariGoster()
{
    // takeAt hands over the layout item but leaves the widget a child of m_kartlar, so the two are
    // released separately. The widget is hidden at once because deleteLater keeps it alive until
    // the event loop runs, and it would otherwise stay visible among the new cards.
    while (QLayoutItem *item = m_kolon->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->setProperty("silinecek", true);
            w->deleteLater();
        }
        delete item;
    }
    if (rows().empty()) {
        auto *bos = new QLabel(u"Kayıt bulunamadı"_s);
        bos->setObjectName(u"bosListe"_s);
        bos->setAlignment(Qt::AlignCenter);
        Theme::setTextRole(bos, Theme::Role::muted);
        m_kolon->addWidget(bos);
    }
    for (const Json &row : rows())
        m_kolon->addWidget(kart(row));
    // The stretch takes the spare height, so a few cards stay at the top. It is an item without a
    // widget, which is why the clearing loop tests item->widget().
    m_kolon->addStretch(1);
}

QWidget *SeriLotListePage::kart(const Json &row)
{
    // The tap handler keeps its own deep copy on the default storage, so it neither refers to an
    // element of rows(), which a reload replaces, nor holds on to the memory of the loaded answer.
    const Json copy(row, boost::json::storage_ptr());
    const qint64 id = rowId(row);
    const bool bitti = StokBack::tukendi(row);
    auto *kart = new TiklanirKart([this, copy, id] {
        if (m_mod != 2)
            return; // managed by the edit button
        m_secilen = id;
        closePage(QVariant::fromValue(copy));
    });
    kart->setObjectName(u"seriLotKarti"_s);
    kart->setProperty("seriLotId", id);
    kart->setProperty("tukendi", bitti);
    Theme::setCard(kart, Theme::cardRadius, bitti ? Theme::Role::page : Theme::Role::surface);
    // An empty m_secilen equals no id, so no card is marked before one has been chosen.
    if (m_secilen == id)
        Theme::setTint(kart, Theme::Role::accent, 0.08, 0.8);
    auto *satir = new QHBoxLayout(kart);
    satir->setContentsMargins(12, 10, 12, 10);
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(u"qr_code_2"_s, bitti ? Theme::Role::muted : Theme::Role::accent, 28).pixmap(28, 28));
    satir->addWidget(ikon);
    auto *orta = new QVBoxLayout;
    auto *baslik = new QHBoxLayout;
    auto *no = new QLabel(Api::text(row, "no", u"-"_s));
    no->setObjectName(u"seriLotNo"_s);
    Theme::setType(no, Theme::Type::bodyStrong);
    if (bitti)
        Theme::setTextRole(no, Theme::Role::muted);
    baslik->addWidget(no);
    // Both badges can stand on one card: this one depends on the expiry date alone, the next on
    // the remaining quantity alone.
    if (StokBack::sktYakin(row, platform::clock().now()))
        baslik->addWidget(rozet(u"SKT yakın"_s, Theme::Role::amber, u"sktYakin"_s));
    if (bitti)
        baslik->addWidget(rozet(u"Tükendi"_s, Theme::Role::grey, u"tukendi"_s));
    baslik->addStretch(1);
    orta->addLayout(baslik);
    auto *tarihler = new QLabel(u"Üretim: "_s + gun(row, "uretimTarihi") + u"    SKT: "_s + gun(row, "sonKullanimTarihi"));
    tarihler->setObjectName(u"seriLotTarihleri"_s);
    Theme::setTextRole(tarihler, Theme::Role::muted);
    orta->addWidget(tarihler);
    auto *miktarlar = new QHBoxLayout;
    // The key serves twice, as the field to read and as the start of the label's object name:
    // "giren" gives "girenKutusu".
    auto mini = [&](const QString &label, const char *key, Theme::Role role) {
        auto *l
            = rozet(label + u": "_s + StokBack::sadeSayi(json::member(row, key)), role, QString::fromLatin1(key) + u"Kutusu"_s);
        miktarlar->addWidget(l);
    };
    mini(u"Giren"_s, "giren", Theme::Role::green);
    mini(u"Çıkan"_s, "cikan", Theme::Role::red);
    mini(u"Kalan"_s, "kalan", bitti ? Theme::Role::grey : Theme::Role::blue);
    miktarlar->addStretch(1);
    orta->addLayout(miktarlar);
    satir->addLayout(orta, 1);
    if (m_mod == 2) {
        auto *isaret = new QLabel;
        isaret->setPixmap(Theme::icon(m_secilen == id ? u"check_circle"_s : u"radio_button_unchecked"_s, Theme::Role::accent, 22)
                              .pixmap(22, 22));
        satir->addWidget(isaret);
    } else {
        auto *duzenle = new QToolButton;
        duzenle->setObjectName(u"duzenleButonu"_s);
        duzenle->setToolTip(u"Düzenle"_s);
        duzenle->setAutoRaise(true);
        duzenle->setIcon(Theme::icon(u"edit"_s, Theme::Role::accent, 20));
        connect(duzenle, &QToolButton::clicked, this, [this, id] { ekleDuzenle(id); });
        satir->addWidget(duzenle);
    }
    return kart;
}

QCoro::Task<void> SeriLotListePage::ekleDuzenle(qint64 id)
{
    // The page can be destroyed while the form is open, so the guarded pointer is tested before
    // reload() touches it. An answer that does not convert to true leaves the list as it is.
    QPointer<SeriLotListePage> self(this);
    const QVariant sonuc = co_await Ortak::navPush(new SeriLotEklePage(m_stokId, id));
    if (self && sonuc.toBool())
        co_await reload();
}
