/*
 * Asks m_eFatura which accounts need their e-invoice data renewed, lists them with ticks and sends
 * the ticked ones back for updating. The rows in m_satirlar are the shared state, and each row
 * holds its own tick in the key "secili". kontrol() fills the rows, tikDegistir() and tumunuSec()
 * change the ticks, and guncelle() sends the result of seciliListe(). ciz() chooses the visible
 * page of the stack and rebuilds the rows, while sayilariGuncelle() only renews ticks, counts and
 * the button. Row widgets refer to their row by index, so the positions in m_satirlar and m_tikler
 * have to agree.
 */
#include "pages/tanimlar/mukellef.kontrol/toplu.mukellef.kontrol.sayfasi.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/drag.scrolling.h"
#include "library/components/icons.h"
#include "library/components/page/theme.h"
#include "library/components/progress.ring.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace {

using Rol = Theme::Role;

// The fallback bos stands in for a missing or null value only.
QString metin(const JsonObject &row, std::string_view key, const QString &bos = {})
{
    const Json *v = row.if_contains(key);
    if (!v || v->is_null())
        return bos;
    return json::textOf(*v);
}

// Only the JSON value true counts as ticked; a missing key, or a 1 in its place, reads as not
// ticked.
bool secili(const Json &row)
{
    const Json *v = json::member(row, "secili");
    return v && v->is_bool() && v->as_bool();
}

QLabel *etiket(const QString &text, qreal px, QFont::Weight weight, Rol rol, const QString &name = {})
{
    auto *l = new QLabel(text);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setFont(appFont(px, weight));
    Theme::setTextRole(l, rol);
    return l;
}

} // namespace

// Builds the four body pages once and puts them in a stack; later only ciz() switches between
// them. The query starts by itself when the page is made.
TopluMukellefKontrolSayfasi::TopluMukellefKontrolSayfasi(QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::accent,
                              .title = u"Toplu Mükelef Kontrol"_s,
                              .leading = ScaffoldBar::Leading::none,
                              .titleType = ScaffoldBar::TitleType::large,
                              .padding = QMargins(16, 0, 8, 0) },
                     .scroll = false },
          parent)
{
    setObjectName(u"TopluMukellefKontrolSayfasi"_s);
    QVBoxLayout *col = column();

    m_menu = new QMenu(this);
    QAction *sec = m_menu->addAction(u"Tümünü Seç"_s);
    sec->setObjectName(u"tumunuSec"_s);
    connect(sec, &QAction::triggered, this, [this] { tumunuSec(true); });
    QAction *kaldir = m_menu->addAction(u"Tümünü Kaldır"_s);
    kaldir->setObjectName(u"tumunuKaldir"_s);
    connect(kaldir, &QAction::triggered, this, [this] { tumunuSec(false); });
    // popup, not exec: no nested event loop.
    m_menuButonu = addBarAction(u"menuButonu"_s, u"more_vert"_s, {}, Rol::onAccent,
        [this] { m_menu->popup(m_menuButonu->mapToGlobal(QPoint(0, m_menuButonu->height()))); });
    m_yenile = addBarAction(u"yenile"_s, u"refresh"_s, u"Yenile"_s, Rol::onAccent, [this] { kontrol(); });

    // One page for each state: unanswered, querying, rows, and no rows. The order of adding has no
    // meaning, because pages are chosen by pointer.
    m_govde = new QStackedWidget;

    // Before the first answer: empty.
    m_bos = new QWidget;
    m_govde->addWidget(m_bos);

    // Querying.
    m_sorgu = new QWidget;
    m_sorgu->setObjectName(u"sorgu"_s);
    {
        auto *v = new QVBoxLayout(m_sorgu);
        v->addStretch();
        auto *ring = new ProgressRing(Theme::color(Rol::accent), 40);
        v->addWidget(ring, 0, Qt::AlignHCenter);
        v->addSpacing(16);
        v->addWidget(
            etiket(u"Mükellefler sorgulanıyor..."_s, 15, QFont::DemiBold, Rol::grey), 0, Qt::AlignHCenter);
        v->addWidget(etiket(u"Bu işlem biraz sürebilir."_s, 13, QFont::Normal, Rol::muted), 0, Qt::AlignHCenter);
        v->addStretch();
    }
    m_govde->addWidget(m_sorgu);

    // Answered with rows.
    m_liste = new QWidget;
    {
        auto *v = new QVBoxLayout(m_liste);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        // Created without text; sayilariGuncelle() writes the counts into it.
        m_bilgi = etiket({}, 14, QFont::DemiBold, Rol::accentDeep, u"bilgi"_s);
        Theme::setPanel(m_bilgi, { .fill = Theme::color(Rol::accentTint), .padding = u"10px 16px"_s });
        v->addWidget(m_bilgi);
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *icerik = new QWidget;
        icerik->setObjectName(u"satirlar"_s);
        Theme::setPanel(icerik, { .fill = Theme::color(Rol::surface) });
        m_satirKutusu = new QVBoxLayout(icerik);
        m_satirKutusu->setContentsMargins(0, 0, 0, 80); // room for the button
        m_satirKutusu->setSpacing(0);
        scroll->setWidget(icerik);
        DragScrolling::enable(scroll);
        v->addWidget(scroll, 1);
    }
    m_govde->addWidget(m_liste);

    // Answered without rows (or failed).
    m_sonucYok = new QWidget;
    m_sonucYok->setObjectName(u"sonucYok"_s);
    {
        auto *v = new QVBoxLayout(m_sonucYok);
        v->addStretch();
        // Icon and text stay empty here, since this page serves both a failed query and an empty
        // answer; ciz() fills them for the case at hand.
        m_sonucYokIkon = new QLabel;
        m_sonucYokIkon->setAlignment(Qt::AlignCenter);
        v->addWidget(m_sonucYokIkon, 0, Qt::AlignHCenter);
        v->addSpacing(12);
        m_sonucYokMetin = etiket({}, 15, QFont::Normal, Rol::grey, u"sonucMetni"_s);
        m_sonucYokMetin->setAlignment(Qt::AlignCenter);
        m_sonucYokMetin->setWordWrap(true);
        v->addWidget(m_sonucYokMetin, 0, Qt::AlignHCenter);
        v->addStretch();
    }
    m_govde->addWidget(m_sonucYok);
    col->addWidget(m_govde, 1);

    // Bottom bar with the update button.
    m_altBar = new QWidget;
    m_altBar->setObjectName(u"altBar"_s);
    Theme::setPanel(m_altBar, { .fill = Theme::color(Rol::surface), .border = Theme::color(Rol::border), .edges = Qt::TopEdge });
    {
        auto *h = new QHBoxLayout(m_altBar);
        h->setContentsMargins(16, 10, 16, 10);
        m_guncelleButonu = new QPushButton;
        m_guncelleButonu->setObjectName(u"guncelleButonu"_s);
        m_guncelleButonu->setIcon(Theme::icon(u"save"_s, Rol::onAccent, 20));
        m_guncelleButonu->setMinimumHeight(44);
        m_guncelleButonu->setCursor(Qt::PointingHandCursor);
        m_guncelleButonu->setFont(appFont(14, QFont::DemiBold));
        Theme::setSolidButton(m_guncelleButonu, 8, false, Rol::disabled);
        connect(m_guncelleButonu, &QPushButton::clicked, this, [this] { guncelle(); });
        h->addWidget(m_guncelleButonu);
    }
    col->addWidget(m_altBar);

    // Both calls must come after the widgets above, because ciz() uses the bars, the stack and the
    // button without checking them for null.
    ciz();
    kontrol();
}

TopluMukellefKontrolSayfasi::~TopluMukellefKontrolSayfasi() = default;

// Returns copies of the ticked rows in list order, each with all its keys. The result does not
// change when ticks change later.
JsonArray TopluMukellefKontrolSayfasi::seciliListe() const
{
    JsonArray out;
    for (const Json &row : m_satirlar) {
        if (secili(row))
            out.push_back(row);
    }
    return out;
}

QCoro::Task<void> TopluMukellefKontrolSayfasi::kontrol()
{
    QPointer<TopluMukellefKontrolSayfasi> self(this);
    // The state is reset and drawn before the wait, so the old rows and the bottom bar are gone
    // while the query runs. The disabled refresh button keeps the user from starting a second
    // query meanwhile.
    m_sorgulaniyor = true;
    m_cevaplandi = false;
    m_basarisiz = false;
    m_satirlar.clear();
    ciz();

    const std::optional<JsonArray> liste = co_await m_eFatura.topluMukellefKontrol();
    // The page may have been destroyed during the wait; then neither a member nor the signal may
    // be used.
    if (!self)
        co_return;
    m_sorgulaniyor = false;
    m_cevaplandi = true;
    // No value means the query failed, whereas an empty list is a good answer with nothing to
    // update. ciz() shows a different icon and text for each.
    m_basarisiz = !liste.has_value();
    if (liste) {
        for (const Json &row : *liste) {
            // Entries that are not objects are left out. Each kept row therefore gets a widget in
            // ciz(), and tick number i belongs to row number i.
            if (row.is_object())
                m_satirlar.push_back(JsonObject(row.as_object()));
        }
    }
    ciz();
    Q_EMIT kontrolBitti();
}

void TopluMukellefKontrolSayfasi::tikDegistir(int index, bool deger)
{
    // The index was fixed when the row was drawn, so it is checked against the rows present now.
    if (index < 0 || std::size_t(index) >= m_satirlar.size() || !m_satirlar[std::size_t(index)].is_object())
        return;
    // The tick is stored in the row itself; the check box only mirrors it.
    m_satirlar[std::size_t(index)].as_object()["secili"] = deger;
    sayilariGuncelle();
}

// Changes the rows first and leaves it to sayilariGuncelle() to bring the check boxes after them,
// so no row is rebuilt and the scroll position stays.
void TopluMukellefKontrolSayfasi::tumunuSec(bool deger)
{
    for (Json &row : m_satirlar) {
        if (row.is_object())
            row.as_object()["secili"] = deger;
    }
    sayilariGuncelle();
}

QCoro::Task<void> TopluMukellefKontrolSayfasi::guncelle()
{
    // A second click is ignored from the moment the confirmation opens until the request has
    // ended, as the flag covers both waits. Each path that leaves the page alive has to clear it.
    if (m_gonderiliyor)
        co_return;
    QPointer<TopluMukellefKontrolSayfasi> self(this);
    // The copy is taken before the question is asked, so exactly the rows counted in the
    // confirmation are sent.
    const JsonArray secilenler = seciliListe();
    if (secilenler.empty()) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Güncellenecek cari seçilmedi."_s);
        co_return;
    }
    const QString adet = QString::number(secilenler.size());
    m_gonderiliyor = true;
    const bool onay = co_await NuvDialogs::showAlert(u"Onay"_s, adet + u" cari güncellenecektir. Onaylıyor musunuz?"_s, true);
    if (!self)
        co_return;
    if (!onay) {
        m_gonderiliyor = false;
        co_return;
    }
    const bool basarili = co_await m_eFatura.topluMukellefGuncelle(secilenler);
    if (!self)
        co_return;
    m_gonderiliyor = false;
    if (basarili) {
        // The whole list is emptied, unticked rows included. As m_cevaplandi stays true and no
        // failure is noted, ciz() then shows the page saying that no account needs an update.
        // After a failure the rows and ticks remain for another try.
        m_satirlar.clear();
        ciz();
        // Not awaited: nothing is left to do after the message, and the coroutine ends while it is
        // open.
        NuvDialogs::showAlert(u"Başarılı"_s, adet + u" cari e-fatura bilgisi güncellendi."_s);
    } else {
        NuvDialogs::showAlert(u"Hata"_s, u"Güncelleme başarısız."_s);
    }
}

// Builds one row and appends its check box to m_tikler, so it has to be called once per row in
// ascending order, after m_tikler was cleared.
QWidget *TopluMukellefKontrolSayfasi::satirWidget(int index, const JsonObject &row)
{
    auto *w = new QFrame;
    w->setObjectName(u"mukellefSatiri"_s);
    Theme::setPanel(w, { .fill = Theme::color(Rol::surface), .border = Theme::color(Rol::divider), .edges = Qt::BottomEdge });
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(12, 8, 16, 8);
    h->setSpacing(8);

    auto *tik = new QCheckBox;
    tik->setObjectName(u"secim"_s);
    // Set before the connect, so the initial state does not come back as a change through
    // tikDegistir().
    tik->setChecked(secili(row));
    connect(tik, &QCheckBox::toggled, this, [this, index](bool on) { tikDegistir(index, on); });
    m_tikler.append(tik);
    h->addWidget(tik, 0, Qt::AlignTop);

    auto *v = new QVBoxLayout;
    v->setSpacing(3);
    auto *ust = new QHBoxLayout;
    ust->addWidget(etiket(metin(row, "cariUnvani"), 14, QFont::Bold, Rol::text, u"unvan"_s), 1);
    // Any "durum" other than "yeni" gets the "Alias Değişti" badge, but the line with the old
    // alias appears for "degisti" only.
    const bool yeni = metin(row, "durum") == u"yeni"_s;
    const Rol c = yeni ? Rol::green : Rol::accent;
    auto *rozet = etiket(yeni ? u"Yeni E-Fatura"_s : u"Alias Değişti"_s, 11, QFont::DemiBold, c, u"durum"_s);
    // The fill is the badge colour at an opacity of 31/255, about 12 percent; border and text use
    // it in full.
    Theme::setPanel(rozet, { .fill = Theme::color(c, 31 / 255.0), .radius = 6, .border = Theme::color(c),
                               .text = Theme::color(c), .padding = u"2px 8px"_s });
    ust->addWidget(rozet);
    v->addLayout(ust);
    v->addWidget(
        etiket(metin(row, "cariKodu") + u"  •  "_s + metin(row, "vknTckn"), 12, QFont::Normal, Rol::muted, u"kodVkn"_s));
    if (metin(row, "durum") == u"degisti"_s) {
        v->addWidget(etiket(
            u"Eski: "_s + metin(row, "mevcutAlias", u"-"_s), 12, QFont::Normal, Rol::orange, u"eski"_s));
    }
    v->addWidget(
        etiket(u"Yeni: "_s + metin(row, "yeniAlias", u"-"_s), 12, QFont::Normal, Rol::onSuccessTint, u"yeni"_s));
    h->addLayout(v, 1);
    return w;
}

// The ticks, the information bar and the button, without redrawing the rows.
void TopluMukellefKontrolSayfasi::sayilariGuncelle()
{
    const int seciliSayi = int(seciliListe().size());
    for (int i = 0; i < m_tikler.size(); ++i) {
        // ciz() also calls this while m_tikler still holds the boxes of an earlier list. With the
        // rows cleared the size is 0, so the test skips them all instead of reading past the end.
        if (QCheckBox *tik = m_tikler[i]; tik && std::size_t(i) < m_satirlar.size()) {
            // Without the blocker setChecked() would emit toggled, which leads through
            // tikDegistir() back into this method.
            const QSignalBlocker blocker(tik);
            tik->setChecked(secili(m_satirlar[std::size_t(i)]));
        }
    }
    // With 12 rows and 3 ticks the bar reads "12 cari bulundu  •  3 seçili" and the button
    // "Seçilenleri Güncelle (3)".
    m_bilgi->setText(QString::number(m_satirlar.size()) + u" cari bulundu  •  "_s + QString::number(seciliSayi) + u" seçili"_s);
    m_guncelleButonu->setText(u"Seçilenleri Güncelle ("_s + QString::number(seciliSayi) + u")"_s);
    m_guncelleButonu->setEnabled(seciliSayi > 0);
}

// The states are tested in order: a running query wins, then no answer yet, then an answer without
// rows. Only past these are the row widgets rebuilt.
void TopluMukellefKontrolSayfasi::ciz()
{
    const bool satirVar = m_cevaplandi && !m_satirlar.empty();
    m_yenile->setEnabled(!m_sorgulaniyor);
    m_menuButonu->setVisible(satirVar);
    m_altBar->setVisible(satirVar);
    // Needed here for the paths that return early; the call at the end covers the freshly built
    // rows.
    sayilariGuncelle();

    if (m_sorgulaniyor) {
        m_govde->setCurrentWidget(m_sorgu);
        return;
    }
    if (!m_cevaplandi) {
        m_govde->setCurrentWidget(m_bos);
        return;
    }
    if (!satirVar) {
        if (m_basarisiz) {
            m_sonucYokIkon->setPixmap(Theme::icon(u"error_outline"_s, Rol::red, 72).pixmap(72, 72));
            m_sonucYokMetin->setText(u"Mükellef sorgulaması yapılamadı. Lütfen daha sonra tekrar deneyiniz."_s);
        } else {
            m_sonucYokIkon->setPixmap(Theme::icon(u"check_circle"_s, Rol::green, 72).pixmap(72, 72));
            m_sonucYokMetin->setText(u"Güncelleme gerektiren cari bulunamadı."_s);
        }
        m_govde->setCurrentWidget(m_sonucYok);
        return;
    }

    // Cleared before the widgets go, so that no pointer to a deleted check box stays in the list.
    m_tikler.clear();
    // takeAt() hands over the layout item, which must be deleted here, but not its widget, which
    // goes by deleteLater(). The closing stretch is an item without a widget, hence the test.
    while (QLayoutItem *item = m_satirKutusu->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    for (std::size_t i = 0; i < m_satirlar.size(); ++i) {
        if (m_satirlar[i].is_object())
            m_satirKutusu->addWidget(satirWidget(int(i), m_satirlar[i].as_object()));
    }
    // The stretch takes up the spare height, so a short list stays at the top.
    m_satirKutusu->addStretch();
    sayilariGuncelle();
    m_govde->setCurrentWidget(m_liste);
}
