/*
 * Supplies the parts the restaurant reports are framed with: a title bar, a filter bar made of
 * clickable boxes, and a strip of summary figures. The filter bar owns the chosen dates, depot and
 * user. A change goes through one of its "Ayarla" methods, which store the values, redraw the
 * boxes and hand a CafeRaporFiltreDegerleri to the report's callback. The first callback comes on
 * its own after the bar is first shown. The boxes and the strip keep their full texts apart from
 * the labels, which show a version cut to the present width.
 */
#include "pages/moduller/cafe.restorant/raporlar/cafe.rapor.cercevesi.h"

#include "library/classes/navigator.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/icons.h"
#include "library/components/page/page.scaffold.h"
#include "library/components/tarih.secim.sheet.h"
#include "library/components/tema.etiketi.h"
#include "library/models/cr.record.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/openers.kullanici.h"
#include "platform/platform.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

QString raporGunMetni(const QDateTime &d)
{
    return d.toString(u"dd.MM.yyyy"_s);
}

// Local date-time text without a zone, with milliseconds.
QString istekTarihMetni(const QDateTime &d)
{
    return d.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
}

} // namespace

// --- values ----------------------------------------------------------------------------------------

QString CafeRaporFiltreDegerleri::tarihEtiket() const
{
    // Compares days only: a range within one day shows a single date, or "Bugün" if that day is
    // today by the platform clock. The times are not shown, though govde() does send them.
    if (tarihBaslangic.date() == tarihBitis.date())
        return tarihBaslangic.date() == platform::clock().now().date() ? u"Bugün"_s : raporGunMetni(tarihBaslangic);
    return raporGunMetni(tarihBaslangic) + u" – "_s + raporGunMetni(tarihBitis);
}

// Produces the filter part of a report request. The ids go out unchanged, including the -1 that
// the filter bar uses for all depots or all users.
Json CafeRaporFiltreDegerleri::govde() const
{
    JsonObject b;
    b["tarihBaslangic"] = json::fromQString(istekTarihMetni(tarihBaslangic));
    b["tarihBitis"] = json::fromQString(istekTarihMetni(tarihBitis));
    b["depoId"] = depoId;
    b["personelId"] = personelId;
    return b;
}

qint64 onTanimliDepoIdGetir()
{
    // Falls back to depot 1 when the permission record yields no number.
    return cr::readInt(Static::islemYetkileri().if_contains("OnTanimliDepoId"), cr::Read::number).value_or(1);
}

QString cafeRaporTutari(double tutar)
{
    return Ortak::formatMoney(tutar) + u" ₺"_s;
}

// --- title bar -------------------------------------------------------------------------------------

CafeRaporBaslikCubugu::CafeRaporBaslikCubugu(const QString &icon, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_baslik(title)
{
    setObjectName(u"CafeRaporBaslikCubugu"_s);
    Theme::setBackground(this, Theme::Role::accent);
    setFixedHeight(Theme::barHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 8, 0);
    row->setSpacing(10);
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(icon, Theme::Role::onAccent, 22).pixmap(22, 22));
    row->addWidget(ikon);
    auto *baslik = temaEtiketi(title, Theme::Type::pageTitle, Theme::Role::onAccent, u"raporBasligi"_s);
    row->addWidget(baslik, 1);
    auto *kapat = new QToolButton;
    kapat->setObjectName(u"kapat"_s);
    kapat->setAutoRaise(true);
    kapat->setIcon(Theme::icon(u"close"_s, Theme::Role::onAccent, 22));
    kapat->setIconSize(QSize(22, 22));
    row->addWidget(kapat);
    // The page is looked up at the time of the click and not in the constructor, because the bar
    // may not have been placed in its page yet.
    connect(kapat, &QToolButton::clicked, this, [this] {
        // Only a page that is the content of its own route closes; a tab of the main screen does not.
        QWidget *sayfa = parentWidget();
        while (sayfa && !qobject_cast<PageScaffold *>(sayfa))
            sayfa = sayfa->parentWidget();
        Route *route = sayfa ? Navigator::routeOf(sayfa) : nullptr;
        // The route found for a tab is the one around the main screen, and its content is not this
        // page. Without the comparison, the button would close that whole route.
        if (route && route->content() == sayfa)
            route->pop();
    });
}

// --- one box ---------------------------------------------------------------------------------------

CafeRaporFiltreKutusu::CafeRaporFiltreKutusu(const QString &caption, const QString &icon, QWidget *parent)
    : QFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(52);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 8, 6);
    row->setSpacing(10);
    auto *ikonKutu = new QLabel;
    ikonKutu->setFixedSize(34, 34);
    ikonKutu->setAlignment(Qt::AlignCenter);
    ikonKutu->setPixmap(Theme::icon(icon, Theme::Role::accent, 18).pixmap(18, 18));
    Theme::setPanel(ikonKutu, { .fill = Theme::color(Theme::Role::accent, 0.1), .radius = 8 });
    row->addWidget(ikonKutu);
    auto *metin = new QVBoxLayout;
    metin->setSpacing(1);
    metin->addWidget(temaEtiketi(caption, Theme::Type::caption, Theme::Role::muted));
    m_degerEtiketi = temaEtiketi({}, Theme::Type::bodyStrong, Theme::Role::strongText, u"deger"_s);
    m_degerEtiketi->setMinimumWidth(40);
    // The label's width must not depend on its text. Otherwise a long name would widen the box,
    // and the cut text would in turn influence the width it was cut for.
    m_degerEtiketi->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    metin->addWidget(m_degerEtiketi);
    row->addLayout(metin, 1);
    m_ok = new QLabel;
    m_ok->setPixmap(Theme::icon(u"keyboard_arrow_down"_s, Theme::Role::hint, 20).pixmap(20, 20));
    row->addWidget(m_ok);
    m_temizle = new QToolButton;
    m_temizle->setObjectName(u"temizle"_s);
    m_temizle->setAutoRaise(true);
    m_temizle->setIcon(Theme::icon(u"close"_s, Theme::Role::muted, 18));
    // Hidden at first, with the arrow in its place; setTemizlenebilir() shows one or the other.
    m_temizle->hide();
    row->addWidget(m_temizle);
    // The button handles its own left clicks, so clearing a box does not also emit tiklandi() and
    // open the picker.
    connect(m_temizle, &QToolButton::clicked, this, &CafeRaporFiltreKutusu::temizlendi);
}

// The full text is kept in m_deger because a shortened one could not be expanded again when the
// box grows. The tooltip shows it in full.
void CafeRaporFiltreKutusu::setDeger(const QString &text)
{
    m_deger = text;
    m_degerEtiketi->setToolTip(text);
    kisalt();
}

void CafeRaporFiltreKutusu::setTemizlenebilir(bool on)
{
    m_temizlenebilir = on;
    m_temizle->setVisible(on);
    m_ok->setVisible(!on);
}

void CafeRaporFiltreKutusu::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // The release has to fall inside the box, so a press can be called off by dragging out before
    // letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tiklandi();
}

void CafeRaporFiltreKutusu::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    kisalt();
}

// Cuts from m_deger each time, never from the label's current text. The floor of 40 matches the
// label's minimum width and keeps some text before the layout has given it a size.
void CafeRaporFiltreKutusu::kisalt()
{
    m_degerEtiketi->setText(m_degerEtiketi->fontMetrics().elidedText(m_deger, Qt::ElideRight, qMax(40, m_degerEtiketi->width())));
}

// --- the filter bar --------------------------------------------------------------------------------

CafeRaporFiltreBar::CafeRaporFiltreBar(Bildirim bildirim, qint64 baslangicDepoId, QWidget *parent)
    : QWidget(parent)
    , m_bildirim(std::move(bildirim))
    , m_baslangic(platform::clock().now())
    , m_bitis(m_baslangic)
    , m_depoId(baslangicDepoId)
    , m_personelAdi(u"Tüm Kullanıcılar"_s)
{
    // Both ends of the range start at the same moment, so the date box first reads "Bugün" and the
    // range has no length until one is chosen.
    setObjectName(u"CafeRaporFiltreBar"_s);
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    auto *kart = new QFrame;
    kart->setObjectName(u"filtreKarti"_s);
    Theme::setCard(kart);
    dis->addWidget(kart);
    m_kutular = new QBoxLayout(QBoxLayout::LeftToRight, kart);
    m_kutular->setContentsMargins(6, 6, 6, 6);
    m_kutular->setSpacing(6);
    m_tarih = new CafeRaporFiltreKutusu(u"TARİH ARALIĞI"_s, u"calendar_today"_s);
    m_tarih->setObjectName(u"tarihKutusu"_s);
    m_depo = new CafeRaporFiltreKutusu(u"DEPO"_s, u"warehouse"_s);
    m_depo->setObjectName(u"depoKutusu"_s);
    m_kullanici = new CafeRaporFiltreKutusu(u"KULLANICI"_s, u"person"_s);
    m_kullanici->setObjectName(u"kullaniciKutusu"_s);
    for (CafeRaporFiltreKutusu *k : { m_tarih, m_depo, m_kullanici })
        m_kutular->addWidget(k, 1);
    connect(m_tarih, &CafeRaporFiltreKutusu::tiklandi, this, [this] { tarihSec(); });
    connect(m_depo, &CafeRaporFiltreKutusu::tiklandi, this, [this] { depoSec(); });
    connect(m_depo, &CafeRaporFiltreKutusu::temizlendi, this, &CafeRaporFiltreBar::tumDepolar);
    connect(m_kullanici, &CafeRaporFiltreKutusu::tiklandi, this, [this] { personelSec(); });
    connect(m_kullanici, &CafeRaporFiltreKutusu::temizlendi, this, &CafeRaporFiltreBar::tumKullanicilar);
    // Only draws. The callback is not called from the constructor, since the report that owns the
    // bar may still be building itself.
    ciz();
}

CafeRaporFiltreDegerleri CafeRaporFiltreBar::degerler() const
{
    return { m_baslangic, m_bitis, m_depoId, m_personelId };
}

bool CafeRaporFiltreBar::yanYana() const
{
    return m_kutular->direction() == QBoxLayout::LeftToRight;
}

void CafeRaporFiltreBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it reappears, for example on a return to its tab. The
    // flag limits the automatic load to the first one.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    // Once the first frame is on screen, every report loads with the starting values.
    QTimer::singleShot(0, this, &CafeRaporFiltreBar::bildir);
}

void CafeRaporFiltreBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The boxes stand side by side from a width of 640 and are stacked at 639 or less. Checking on
    // each resize lets the bar follow a rotated or resized window.
    m_kutular->setDirection(width() >= 640 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void CafeRaporFiltreBar::bildir()
{
    if (m_bildirim)
        m_bildirim(degerler());
}

// An id of -1 stands for all and hides the clear button. Another id shows the stored name, or "-"
// if none is known, which is the case for a starting depot given only by its id.
void CafeRaporFiltreBar::ciz()
{
    m_tarih->setDeger(degerler().tarihEtiket());
    m_depo->setDeger(m_depoId == -1 ? u"Tüm Depolar"_s : m_depoAdi.isEmpty() ? u"-"_s : m_depoAdi);
    m_depo->setTemizlenebilir(m_depoId != -1);
    m_kullanici->setDeger(m_personelId == -1 ? u"Tüm Kullanıcılar"_s : m_personelAdi.isEmpty() ? u"-"_s : m_personelAdi);
    m_kullanici->setTemizlenebilir(m_personelId != -1);
}

// The fields are set before bildir() runs, because it collects the values through degerler().
// depoAyarla() and personelAyarla() keep the same order, and each call notifies the report even if
// the values are the same as before.
void CafeRaporFiltreBar::araligiAyarla(const QDateTime &baslangic, const QDateTime &bitis)
{
    m_baslangic = baslangic;
    m_bitis = bitis;
    ciz();
    bildir();
}

void CafeRaporFiltreBar::depoAyarla(qint64 id, const QString &ad)
{
    m_depoId = id;
    m_depoAdi = ad;
    ciz();
    bildir();
}

void CafeRaporFiltreBar::personelAyarla(qint64 id, const QString &ad)
{
    m_personelId = id;
    m_personelAdi = ad;
    ciz();
    bildir();
}

// The picker starts from the current range. Leaving it without a choice changes nothing and does
// not notify the report.
QCoro::Task<void> CafeRaporFiltreBar::tarihSec()
{
    QPointer<CafeRaporFiltreBar> self(this);
    auto t = TarihSecimSheet::sec(m_baslangic, m_bitis);
    const auto aralik = co_await std::move(t);
    if (self && aralik)
        araligiAyarla(aralik->first, aralik->second);
}

// An answer that is not a JSON object is ignored. A row without a readable "id" is stored as -1,
// which ciz() shows as all depots.
QCoro::Task<void> CafeRaporFiltreBar::depoSec()
{
    QPointer<CafeRaporFiltreBar> self(this);
    auto t = Openers::depoSec();
    const std::optional<Json> row = co_await std::move(t);
    if (self && row && row->is_object())
        depoAyarla(Api::integer(*row, "id").value_or(-1), Api::text(*row, "depoAdi"));
}

// Works as depoSec() does, with the name taken from "adiSoyadi".
QCoro::Task<void> CafeRaporFiltreBar::personelSec()
{
    QPointer<CafeRaporFiltreBar> self(this);
    auto t = Openers::kullaniciSec();
    const std::optional<Json> row = co_await std::move(t);
    if (self && row && row->is_object())
        personelAyarla(Api::integer(*row, "id").value_or(-1), Api::text(*row, "adiSoyadi"));
}

// The test avoids a needless notification, and with it another load, when all depots are already
// selected.
void CafeRaporFiltreBar::tumDepolar()
{
    if (m_depoId != -1)
        depoAyarla(-1, u"Tüm Depolar"_s);
}

void CafeRaporFiltreBar::tumKullanicilar()
{
    if (m_personelId != -1)
        personelAyarla(-1, u"Tüm Kullanıcılar"_s);
}

// --- summary strip ---------------------------------------------------------------------------------

CafeRaporOzetCubugu::CafeRaporOzetCubugu(const QList<CafeRaporOzetItem> &items, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"CafeRaporOzetCubugu"_s);
    Theme::setCard(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    // Caption label, value label and full text are appended together, so one index reaches all
    // three lists. Code that adds or removes an item must keep them the same length.
    for (const CafeRaporOzetItem &item : items) {
        auto *col = new QVBoxLayout;
        col->setSpacing(2);
        auto *etiket = temaEtiketi(item.etiket, Theme::Type::caption, Theme::Role::muted);
        auto *deger = new QLabel(item.deger);
        deger->setFont(appFont(20, QFont::Bold));
        // As in the filter boxes, the text must not set the width; the columns then share the
        // strip equally however long their figures are.
        deger->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        Theme::setTextRole(deger, item.renk.value_or(Theme::Role::grey));
        col->addWidget(etiket);
        col->addWidget(deger);
        row->addLayout(col, 1);
        m_etiketler << etiket;
        m_degerler << deger;
        m_tamDegerler << item.deger;
    }
}

void CafeRaporOzetCubugu::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    for (int i = 0; i < m_degerler.size(); ++i)
        kisalt(i);
}

// Does not check the index. resizeEvent() stays within the list, and setDeger() tests the range
// before calling.
void CafeRaporOzetCubugu::kisalt(int index)
{
    QLabel *l = m_degerler[index];
    l->setText(l->fontMetrics().elidedText(m_tamDegerler[index], Qt::ElideRight, qMax(40, l->width())));
}

void CafeRaporOzetCubugu::setDeger(int index, const QString &deger)
{
    // An index outside the strip is ignored. The full text is stored first because kisalt() reads
    // it from there.
    if (index >= 0 && index < m_degerler.size()) {
        m_tamDegerler[index] = deger;
        m_degerler[index]->setToolTip(deger);
        kisalt(index);
    }
}

QString CafeRaporOzetCubugu::deger(int index) const
{
    // Returns the uncut text, whatever the label shows. value() gives an empty string for an index
    // out of range.
    return m_tamDegerler.value(index);
}

QString CafeRaporOzetCubugu::etiket(int index) const
{
    // Needs its own range test, since operator[] on a QList requires a valid index.
    return index >= 0 && index < m_etiketler.size() ? m_etiketler[index]->text() : QString();
}
