/*
 * Shows a modal sheet on the navigator and hands the chosen pair of dates back to a coroutine.
 * sec() pushes the route and suspends until it is popped. Meanwhile the preset buttons and
 * gunSec() change only the sheet's two dates, and each change ends in ciz(), which rewrites the
 * box captions. "Uygula" pops the route with both dates in a list, and sec() unpacks that list
 * into its answer.
 */
#include "library/components/tarih.secim.sheet.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/components/page/theme.h"
#include "library/components/tema.etiketi.h"
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

TarihSecimSheet::TarihSecimSheet(const QDateTime &baslangic, const QDateTime &bitis, QWidget *parent)
    : QWidget(parent)
    , m_baslangic(baslangic)
    , m_bitis(bitis)
{
    setObjectName(u"TarihSecimSheet"_s);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(20, 10, 20, 20);
    v->setSpacing(12);
    auto *tutamac = new QWidget;
    tutamac->setFixedSize(40, 4);
    Theme::setBackground(tutamac, Theme::Role::border);
    v->addWidget(tutamac, 0, Qt::AlignHCenter);
    v->addWidget(temaEtiketi(u"Tarih Aralığı"_s, Theme::Type::heading, Theme::Role::strongText));
    auto *hazir = new QHBoxLayout;
    for (const QString &ad : { u"Bugün"_s, u"Dün"_s, u"Bu Hafta"_s, u"Bu Ay"_s }) {
        auto *b = new QPushButton(ad);
        b->setObjectName(u"hazir"_s + ad);
        Theme::setButtonStyle(b, Theme::Button::outlined);
        // The name is captured by value because the loop variable is gone by the time of a tap.
        // The clock is read inside the handler, so a sheet left open past midnight uses the new
        // day.
        connect(b, &QPushButton::clicked, this, [this, ad] {
            const auto [bas, bit] = hazirAralik(ad, platform::clock().now());
            m_baslangic = bas;
            m_bitis = bit;
            ciz();
        });
        hazir->addWidget(b, 1);
    }
    v->addLayout(hazir);
    auto *alanlar = new QHBoxLayout;
    m_bas = new QPushButton;
    m_bas->setObjectName(u"baslangic"_s);
    m_bit = new QPushButton;
    m_bit->setObjectName(u"bitis"_s);
    for (QPushButton *b : { m_bas, m_bit }) {
        Theme::setButtonStyle(b, Theme::Button::box);
        b->setMinimumHeight(52);
        alanlar->addWidget(b, 1);
    }
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
    // being awaited.
    connect(m_bas, &QPushButton::clicked, this, [this] { gunSec(true); });
    connect(m_bit, &QPushButton::clicked, this, [this] { gunSec(false); });
    v->addLayout(alanlar);
    auto *uygula = new QPushButton(u"Uygula"_s);
    uygula->setObjectName(u"uygula"_s);
    Theme::setButtonStyle(uygula, Theme::Button::filled);
    // sec() relies on this shape: exactly two entries, the start first.
    connect(uygula, &QPushButton::clicked, this, [this] { Navigator::popRouteOf(this, QVariantList { m_baslangic, m_bitis }); });
    v->addWidget(uygula);
    // Must come after both date buttons exist, since ciz() writes through their pointers.
    ciz();
}

// Each range ends at the midnight that opens its last day, not at that day's close.
std::pair<QDateTime, QDateTime> TarihSecimSheet::hazirAralik(const QString &ad, const QDateTime &simdi)
{
    const QDateTime bugun = simdi.date().startOfDay();
    if (ad == u"Dün"_s) {
        const QDateTime dun = bugun.addSecs(-86400);
        return { dun, dun };
    }
    // Qt counts Monday as 1, so on a Wednesday (3) this adds 1 - 3 = -2 days and starts on Monday;
    // on a Monday it adds 0.
    if (ad == u"Bu Hafta"_s)
        return { bugun.addDays(1 - bugun.date().dayOfWeek()), bugun };
    if (ad == u"Bu Ay"_s)
        return { QDate(bugun.date().year(), bugun.date().month(), 1).startOfDay(), bugun };
    // "Bugün" lands here, and so does any name not matched above.
    return { bugun, bugun };
}

QCoro::Task<std::optional<std::pair<QDateTime, QDateTime>>> TarihSecimSheet::sec(QDateTime baslangic, QDateTime bitis)
{
    QPointer<Navigator> nav = Navigator::instance();
    if (!nav)
        co_return std::nullopt;
    auto *route = new Route(Route::Kind::Modal, new TarihSecimSheet(baslangic, bitis));
    route->setTitle(u"Tarih Aralığı"_s);
    route->setBarrierDismissible(true);
    route->setCornerRadius(20);
    // The top margin leaves 300 pixels for the sheet: a navigator 800 high gives 500. One lower
    // than 300 gives 0 instead of a negative margin.
    route->setInsets(QMargins(0, std::max(0, nav->height() - 300), 0, 0));
    auto bekle = nav->pushAndWait(route);
    const QVariant sonuc = co_await std::move(bekle);
    const QVariantList aralik = sonuc.toList();
    // A route closed without "Uygula" brings no two-entry list, so the caller gets nothing and can
    // keep its old range.
    if (aralik.size() != 2)
        co_return std::nullopt;
    co_return std::pair { aralik[0].toDateTime(), aralik[1].toDateTime() };
}

QCoro::Task<void> TarihSecimSheet::gunSec(bool baslangicMi)
{
    // The sheet can be destroyed while the picker is open, so the guard is tested before any
    // member is touched after the wait.
    QPointer<TarihSecimSheet> self(this);
    auto t = NuvDialogs::tarihSec(baslangicMi ? m_baslangic : m_bitis, QDate(2000, 1, 1), platform::clock().now().date());
    const std::optional<QDateTime> gun = co_await std::move(t);
    if (!self || !gun)
        co_return;
    if (baslangicMi) {
        m_baslangic = *gun;
        // Keeps start <= end: with the end on 5 May, picking 10 May as the start makes both 10
        // May. Equal dates are left as a one-day range.
        if (m_baslangic > m_bitis)
            m_bitis = m_baslangic;
    } else {
        m_bitis = *gun;
        if (m_bitis < m_baslangic)
            m_baslangic = m_bitis;
    }
    ciz();
}

// The captions do not follow the dates by themselves; call this after every change to either one.
void TarihSecimSheet::ciz()
{
    m_bas->setText(u"BAŞLANGIÇ\n"_s + m_baslangic.toString(u"dd.MM.yyyy"_s));
    m_bit->setText(u"BİTİŞ\n"_s + m_bitis.toString(u"dd.MM.yyyy"_s));
}
