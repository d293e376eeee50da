/*
 * Finds the account a payment goes to, asking the user only when it has to. hesapBelirle loads the
 * accounts, tries the default one and then a sole one, and otherwise opens the picker through sec.
 * The picker sends the tapped row through the navigator as JSON text, and sec parses it back into
 * a row. Both coroutines suspend, so objects used after a wait may be gone by then.
 */
#include "library/components/hesap.secimi.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/drag.scrolling.h"
#include "library/components/page/theme.h"
#include "library/services/api.h"
#include "library/services/paths.tanimlar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

// The first key that holds a string wins, even if that string is empty; other value types are
// passed over.
QString HesapSecimi::hesapAdi(const Json &row)
{
    for (std::string_view k : { std::string_view("kasaAdi"), std::string_view("bankaAdi") })
        if (const Json *v = json::member(row, k); v && v->is_string())
            return json::toQString(v->as_string());
    return u"Hesap"_s;
}

// Zero also stands for an id that gives no integer, so callers cannot tell it from a missing one.
qint64 HesapSecimi::hesapId(const Json &row)
{
    const Json *v = json::member(row, "id");
    return v ? json::truncatedInt(*v).value_or(0) : 0;
}

QCoro::Task<std::optional<Json>> HesapSecimi::sec(bool kasa, JsonArray rows)
{
    QPointer<Navigator> nav = Navigator::instance();
    if (!nav)
        co_return std::nullopt;
    const QString baslik = kasa ? u"Kasa Seçin"_s : u"Banka / Kredi Kartı Seçin"_s;
    auto *route = new Route(Route::Kind::Dialog, new HesapSecimi(baslik, kasa, rows));
    route->setTitle(baslik);
    route->setBarrierDismissible(true);
    auto bekle = nav->pushAndWait(route);
    const QVariant secim = co_await std::move(bekle);
    // A chosen row arrives as a string. A cancel pops the route without a value, so any other type
    // means that nothing was picked.
    if (secim.typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return json::parse(secim.toString().toUtf8());
}

QCoro::Task<std::optional<Json>> HesapSecimi::hesapBelirle(
    bool kasa, QPointer<QObject> sahip, std::function<void(bool)> listeAcik)
{
    JsonObject body;
    body["aranan"] = "";
    auto istek = Api::call(kasa ? Paths::kasaListesi : Paths::bankaListesi, std::move(body), { .showLoading = true });
    const Json cevap = co_await std::move(istek);
    // The owner may have been destroyed while the request ran. A null reply ends here too, without
    // the warning shown below for an empty list.
    if (!sahip || cevap.is_null())
        co_return std::nullopt;
    JsonArray rows;
    // A reply whose "resultObject" is missing or not an array leaves the list empty and is treated
    // as having no accounts.
    if (const Json *r = json::member(cevap, "resultObject"); r && r->is_array())
        rows = r->as_array();
    if (rows.empty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, kasa ? u"Tanımlı kasa bulunamadı."_s : u"Tanımlı banka bulunamadı."_s);
        co_return std::nullopt;
    }
    const Json *varsayilan = Static::islemYetkileri().if_contains(kasa ? "OnTanimliKasaId" : "OnTanimliBankaId");
    const std::optional<double> vid = varsayilan ? json::numberOf(*varsayilan) : std::nullopt;
    // With a default of 7, the row whose id is 7 is returned without asking. Requiring a value
    // above zero keeps a default of 0 from matching rows without an id. A default that is not in
    // the list falls through to the next steps.
    if (vid && *vid > 0)
        for (const Json &row : rows)
            if (double(hesapId(row)) == *vid)
                co_return row;
    if (rows.size() == 1)
        co_return rows.front();
    // Checked before `listeAcik` runs, so the caller is not told of a list that cannot open.
    if (!Navigator::instance())
        co_return std::nullopt;
    if (listeAcik)
        listeAcik(true);
    auto bekle = sec(kasa, rows);
    const std::optional<Json> secim = co_await std::move(bekle);
    // If the owner is gone, the closing call is skipped too, since the callback may use it. After
    // a cancel the owner is still there, so the callback gets its false.
    if (!sahip)
        co_return std::nullopt;
    if (listeAcik)
        listeAcik(false);
    co_return secim;
}

// Builds one row per account. The maximum size caps the dialog, and longer lists scroll between
// the title band and the cancel button.
HesapSecimi::HesapSecimi(const QString &baslik, bool kasa, const JsonArray &rows)
{
    setObjectName(u"hesapSecimi"_s);
    setMaximumSize(400, 500);
    setMinimumWidth(360);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 8);
    auto *bant = new QWidget;
    bant->setObjectName(u"baslikBandi"_s);
    // Cash boxes on green, banks and cards on teal.
    Theme::setTint(bant, kasa ? Theme::Role::green : Theme::Role::teal, 1.0, 0.0);
    auto *bh = new QHBoxLayout(bant);
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(kasa ? u"payments"_s : u"credit_card"_s, Theme::Role::onAccent, 22).pixmap(22, 22));
    bh->addWidget(ikon);
    auto *t = new QLabel(baslik);
    Theme::setType(t, Theme::Type::heading);
    Theme::setTextRole(t, Theme::Role::onAccent);
    bh->addWidget(t, 1);
    v->addWidget(bant);
    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    Theme::setClearScroll(kaydirma);
    DragScrolling::enable(kaydirma);
    auto *icerik = new QWidget;
    auto *liste = new QVBoxLayout(icerik);
    liste->setContentsMargins(8, 4, 8, 4);
    for (const Json &row : rows) {
        QString ad;
        // Unlike in hesapAdi, an empty string does not end the search here: the next key is tried,
        // and a dash stands in if both give nothing.
        for (std::string_view k : { std::string_view("kasaAciklamasi"), std::string_view("bankaAdi") })
            if (ad.isEmpty())
                if (const Json *m = json::member(row, k); m && m->is_string())
                    ad = json::toQString(m->as_string());
        if (ad.isEmpty())
            ad = u"—"_s;
        // A missing balance is shown as zero, which takes the success colour like any balance that
        // is not negative.
        const double bakiye = Api::number(row, "bakiye").value_or(0);
        auto *satir = new QWidget;
        satir->setObjectName(u"hesapSatiri"_s);
        auto *h = new QHBoxLayout(satir);
        h->setContentsMargins(0, 0, 0, 0);
        auto *b = new QPushButton(ad);
        b->setObjectName(u"hesap"_s);
        Theme::setButtonStyle(b, Theme::Button::flat);
        h->addWidget(b, 1);
        auto *bk = new QLabel(u"Bakiye: "_s + Ortak::formatMoney(bakiye) + u" ₺"_s);
        bk->setObjectName(u"bakiye"_s);
        Theme::setType(bk, Theme::Type::caption);
        Theme::setTextRole(bk, bakiye >= 0 ? Theme::Role::success : Theme::Role::danger);
        h->addWidget(bk);
        auto *ok = new QLabel;
        ok->setPixmap(Theme::icon(u"chevron_right"_s, Theme::Role::muted, 18).pixmap(18, 18));
        h->addWidget(ok);
        // The lambda keeps its own copy of the row, because `rows` belongs to the caller and need
        // not live until the click.
        const Json secilen = row;
        connect(b, &QPushButton::clicked, this,
            [this, secilen] { Navigator::popRouteOf(this, QString::fromUtf8(json::writeBytes(secilen))); });
        liste->addWidget(satir);
    }
    liste->addStretch();
    kaydirma->setWidget(icerik);
    v->addWidget(kaydirma, 1);
    auto *iptal = new QPushButton(u"İptal"_s);
    Theme::setButtonStyle(iptal, Theme::Button::flat);
    // Pops without a value, which sec turns into an empty answer.
    connect(iptal, &QPushButton::clicked, this, [this] { Navigator::popRouteOf(this); });
    v->addWidget(iptal, 0, Qt::AlignRight);
}
