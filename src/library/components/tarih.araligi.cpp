/*
 * Lets the user choose a date range on a sheet and hands it to the coroutine that waits for it.
 * finansTarihAraligiSec pushes the route built around the sheet and suspends. Meanwhile presets
 * and the two date boxes change only the sheet's own m_baslangic and m_bitis, and redraw copies
 * these into the labels. Uygula closes the route with both dates in a list, which
 * finansTarihAraligiSec turns back into a range. At the end, finansSecenekSec passes a choice from
 * a list of options on to another sheet.
 */
#include "library/components/tarih.araligi.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/components/icons.h"
#include "library/components/page/theme.h"
#include "platform/platform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// 5 March 2025 becomes 05.03.2025; an invalid date gives an empty text.
QString raporTarihMetni(const QDateTime &date)
{
    return date.toString(u"dd.MM.yyyy"_s);
}

QString TarihAraligi::etiket() const
{
    if (tekGun())
        return raporTarihMetni(tarih1);
    return raporTarihMetni(tarih1) + u" – "_s + raporTarihMetni(tarih2);
}

// These texts are both the button captions and the keys that finansHazirAralik compares. A name
// changed or added here needs the same text there, else its button does nothing.
const QStringList &finansHazirAraliklar()
{
    static const QStringList presets { u"Bugün"_s, u"Dün"_s, u"Bu Hafta"_s, u"Bu Ay"_s, u"Bu Yıl"_s };
    return presets;
}

// The time of day in now is dropped, so a range that ends today ends at 00:00 of today, not at the
// current moment. A name that matches no branch gives nullopt.
std::optional<TarihAraligi> finansHazirAralik(const QString &preset, const QDateTime &now)
{
    const QDate d = now.date();
    const QDateTime today(d, QTime(0, 0));
    if (preset == u"Bugün"_s)
        return TarihAraligi { today, today };
    if (preset == u"Dün"_s) {
        const QDateTime dun = today.addSecs(-86400);
        return TarihAraligi { dun, dun };
    }
    // Qt numbers Monday as 1, so the week begins there: on a Thursday (4) the start goes back
    // three days, on a Monday it is today.
    if (preset == u"Bu Hafta"_s)
        return TarihAraligi { today.addSecs(-qint64(d.dayOfWeek() - 1) * 86400), today };
    // The month so far, not the whole month: on 17 March it runs from 1 to 17 March.
    if (preset == u"Bu Ay"_s)
        return TarihAraligi { QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0)), today };
    if (preset == u"Bu Yıl"_s)
        return TarihAraligi { QDateTime(QDate(d.year(), 1, 1), QTime(0, 0)), today };
    return std::nullopt;
}

namespace {

// Builds a button that shows a caption over a date. The date label is handed out through text,
// still empty, for redraw to fill; the box belongs to parent and the label to the box.
QWidget *tarihKutusu(const QString &caption, QLabel **text, std::function<void()> onTap, QWidget *parent)
{
    auto *box = new QPushButton(parent);
    box->setObjectName(caption);
    box->setCursor(Qt::PointingHandCursor);
    box->setMinimumHeight(58);
    Theme::setButtonStyle(box, Theme::Button::box);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 12, 8);
    auto *icon = new QLabel(box);
    icon->setPixmap(Theme::icon(u"calendar_today"_s, Theme::Role::accent, 18).pixmap(18, 18));
    row->addWidget(icon);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    auto *label = new QLabel(caption, box);
    label->setFont(appFont(10, QFont::Bold));
    Theme::setTextRole(label, Theme::Role::muted);
    *text = new QLabel(box);
    (*text)->setObjectName(caption + u"Metni"_s);
    Theme::setType(*text, Theme::Type::bodyStrong);
    col->addWidget(label);
    col->addWidget(*text);
    row->addLayout(col, 1);
    // The labels lie on top of the button, so taps on them are let through to it. This has to
    // follow the creation of all three, since it looks them up among the box's children.
    for (QLabel *l : box->findChildren<QLabel *>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QObject::connect(box, &QPushButton::clicked, box, std::move(onTap));
    return box;
}

} // namespace

TarihAraligiSheet::TarihAraligiSheet(const TarihAraligi &aralik, QWidget *parent)
    : QWidget(parent)
    , m_baslangic(aralik.tarih1)
    , m_bitis(aralik.tarih2)
{
    setObjectName(u"tarihAraligiSheet"_s);
    Theme::setBackground(this, Theme::Role::surface);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(20, 10, 20, 20);
    col->setSpacing(14);

    auto *grab = new QWidget(this);
    grab->setFixedSize(40, 4);
    Theme::setPanel(grab, { .fill = Theme::color(Theme::Role::border), .radius = 2 });
    col->addWidget(grab, 0, Qt::AlignHCenter);

    auto *title = new QLabel(u"Tarih Aralığı"_s, this);
    Theme::setType(title, Theme::Type::heading);
    col->addWidget(title);

    auto *presets = new QWidget(this);
    auto *grid = new QGridLayout(presets);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    const QStringList &names = finansHazirAraliklar();
    for (int i = 0; i < names.size(); ++i) {
        auto *b = new QPushButton(names[i], presets);
        Theme::setButtonStyle(b, Theme::Button::outlined);
        // The name is copied into the lambda, as the click comes after the loop variable is gone.
        connect(b, &QPushButton::clicked, this, [this, name = names[i]] { presetSec(name); });
        // Three to a row: the five presets fill one row and two places of the next.
        grid->addWidget(b, i / 3, i % 3);
    }
    col->addWidget(presets);

    auto *dates = new QHBoxLayout;
    dates->setSpacing(10);
    dates->addWidget(tarihKutusu(u"BAŞLANGIÇ"_s, &m_baslangicText, [this] { tekTarihSec(true); }, this), 1);
    dates->addWidget(tarihKutusu(u"BİTİŞ"_s, &m_bitisText, [this] { tekTarihSec(false); }, this), 1);
    col->addLayout(dates);

    auto *apply = new QPushButton(u"Uygula"_s, this);
    apply->setObjectName(u"uygula"_s);
    apply->setMinimumHeight(44);
    Theme::setButtonStyle(apply, Theme::Button::filled);
    connect(apply, &QPushButton::clicked, this, [this] { uygula(); });
    col->addWidget(apply);
    // Must stay after both tarihKutusu calls, which set the label pointers that redraw writes
    // through.
    redraw();
}

void TarihAraligiSheet::redraw()
{
    m_baslangicText->setText(raporTarihMetni(m_baslangic));
    m_bitisText->setText(raporTarihMetni(m_bitis));
}

// Only changes what the sheet holds and shows; the caller gets the range once Uygula is tapped.
void TarihAraligiSheet::presetSec(const QString &preset)
{
    const std::optional<TarihAraligi> a = finansHazirAralik(preset, platform::clock().now());
    if (!a)
        return;
    m_baslangic = a->tarih1;
    m_bitis = a->tarih2;
    redraw();
}

QCoro::Task<void> TarihAraligiSheet::tekTarihSec(bool start)
{
    // The sheet may be destroyed while the date picker is open. The guarded pointer is then null,
    // and the coroutine ends before it touches a member.
    QPointer<TarihAraligiSheet> self(this);
    const QDateTime now = platform::clock().now();
    const std::optional<QDateTime> picked
        = co_await NuvDialogs::tarihSec(start ? m_baslangic : m_bitis, QDate(2000, 1, 1), now.date());
    if (!self || !picked)
        co_return;
    const QDateTime day(picked->date(), QTime(0, 0));
    // Keeps the start from lying after the end: the date just picked stands and the other one
    // follows it. With 5 to 10 March, picking 12 as the start gives 12 to 12, and picking 3 as the
    // end gives 3 to 3.
    if (start) {
        m_baslangic = day;
        if (m_bitis < m_baslangic)
            m_bitis = m_baslangic;
    } else {
        m_bitis = day;
        if (m_baslangic > m_bitis)
            m_baslangic = m_bitis;
    }
    redraw();
}

void TarihAraligiSheet::uygula()
{
    // Start first, then end: finansTarihAraligiSec reads them by position.
    Navigator::popRouteOf(this, QVariant::fromValue(QVariantList { m_baslangic, m_bitis }));
}

Route *TarihAraligiSheet::route(const TarihAraligi &aralik)
{
    auto *view = new TarihAraligiSheet(aralik);
    auto *route = new Route(Route::Kind::Modal, view);
    route->setTitle(u"Tarih Aralığı"_s);
    route->setBarrierColor(Theme::color(Theme::Role::scrim, 0.35));
    route->setBarrierDismissible(true);
    route->setCornerRadius(20);
    // As high as its content, from the window's bottom edge.
    Navigator *nav = Navigator::instance();
    const int h = nav ? nav->height() : 600;
    const int own = view->sizeHint().height();
    // With a window 600 high and content of 320 the sheet starts 280 down. Content taller than the
    // window gives 0, never a negative inset.
    route->setInsets(QMargins(0, std::max(0, h - own), 0, 0));
    return route;
}

QCoro::Task<std::optional<TarihAraligi>> finansTarihAraligiSec(QWidget *context, TarihAraligi aralik)
{
    Q_UNUSED(context);
    Navigator *nav = Navigator::instance();
    if (!nav)
        co_return std::nullopt;
    const QVariant result = co_await nav->pushAndWait(TarihAraligiSheet::route(aralik));
    const QVariantList dates = result.toList();
    // A result that is not a list converts to an empty one, so anything but the pair sent by
    // uygula counts as no choice.
    if (dates.size() != 2)
        co_return std::nullopt;
    co_return TarihAraligi { dates[0].toDateTime(), dates[1].toDateTime() };
}

QCoro::Task<std::optional<int>> finansSecenekSec(QWidget *context, QString title, NwSecenekler options, int current)
{
    Q_UNUSED(context);
    co_return co_await NwFiltreAlanlari::seciciSheet(std::move(title), std::move(options), current);
}
