#include "pages/kasa/fis.turleri.h"

#include "library/classes/navigator.h"
#include "library/components/icons.h"
#include "library/services/api.h"
#include "library/services/openers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const FisTurleri &kasaFisTurleri()
{
    static const FisTurleri t = { { 1, u"Nakit Tahsilat"_s }, { 2, u"Nakit Ödeme"_s }, { 3, u"Kasa Açılış (+)"_s },
        { 4, u"Kasa Açılış (-)"_s }, { 7, u"Kasa Gider Fişi"_s }, { 8, u"Kasa Virman Fişi"_s } };
    return t;
}

const FisTurleri &bankaFisTurleri()
{
    static const FisTurleri t = { { 1, u"Açılış Fişi (+)"_s }, { 2, u"Açılış Fişi (-)"_s }, { 3, u"Banka Virman Fişi"_s },
        { 4, u"Gelen Havale"_s }, { 5, u"Gönderilen Havale"_s }, { 10, u"Banka Masraf Fişi"_s },
        { 11, u"Banka İşlem Fişi (+)"_s }, { 12, u"Banka İşlem Fişi (-)"_s }, { 15, u"Kredi Kartı Fişi"_s },
        { 16, u"Firma Kredi Kartı Fişi"_s } };
    return t;
}

const FisTurleri &dovizTurleri()
{
    static const FisTurleri t = { { 0, u"TRY — Türk Lirası"_s }, { 1, u"USD — Amerikan Doları"_s }, { 2, u"EUR — Euro"_s },
        { 3, u"GBP — İngiliz Sterlini"_s }, { 4, u"CHF — İsviçre Frangı"_s } };
    return t;
}

Theme::Role fisTurRengi(int fisTur)
{
    switch (fisTur) {
    case 1:
    case 4:
    case 8:
    case 9:
    case 11:
    case 13:
        return Theme::Role::green;
    case 2:
    case 5:
    case 6:
    case 7:
    case 10:
    case 12:
    case 14:
        return Theme::Role::red;
    default:
        return Theme::Role::blue;
    }
}

QString fisTurIkonu(int fisTur)
{
    switch (fisTur) {
    case 1:
    case 11:
        return u"arrow_downward"_s;
    case 2:
    case 12:
        return u"arrow_upward"_s;
    case 3:
        return u"swap_horiz"_s;
    case 4:
        return u"call_received"_s;
    case 5:
        return u"call_made"_s;
    case 6:
    case 7:
        return u"money_off"_s;
    case 8:
    case 9:
        return u"payments"_s;
    case 10:
        return u"receipt_long"_s;
    case 13:
        return u"account_balance_wallet"_s;
    case 14:
        return u"account_balance"_s;
    default:
        return u"description"_s;
    }
}

std::optional<QString> fisTurAdi(const FisTurleri &turler, int fisTur)
{
    for (const auto &t : turler) {
        if (t.first == fisTur)
            return t.second;
    }
    return std::nullopt;
}

QString fisTurCipMetni(const FisTurleri &turler, int fisTur)
{
    return fisTurAdi(turler, fisTur).value_or(u"—"_s);
}

NwCell sabitGenislik(NwCell cell, double width)
{
    cell.fixedWidth = width;
    cell.width = width;
    return cell;
}

QCoro::Task<std::optional<std::pair<qint64, QString>>> cariKartiSec()
{
    const std::optional<Json> cari = co_await Openers::cariSec();
    if (!cari)
        co_return std::nullopt;
    const qint64 id = ListPage::rowId(*cari);
    if (id <= 0)
        co_return std::nullopt;
    const QString unvan = Api::text(*cari, "cariUnvani");
    co_return std::pair<qint64, QString> { id, unvan.isEmpty() ? u"Seçili Cari"_s : unvan };
}

Filter::Pick cariFiltreSecimi()
{
    return []() -> QCoro::Task<std::optional<std::pair<Json, QString>>> {
        auto secim = cariKartiSec();
        const std::optional<std::pair<qint64, QString>> cari = co_await std::move(secim);
        if (!cari)
            co_return std::nullopt;
        co_return std::pair<Json, QString> { Json(cari->first), cari->second };
    };
}

namespace {

// The sheet's content: a grab handle, the title, a divider and one row per kind.
class FisTuruSheetView : public QWidget {
public:
    FisTuruSheetView(const FisTurleri &turler, const QString &baslik, bool yonlu)
    {
        setObjectName(u"fisTuruSecimSheet"_s);
        Theme::setBackground(this, Theme::Role::surface);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 10, 0, 0);
        column->setSpacing(0);
        auto *handle = new QFrame(this);
        handle->setFixedSize(40, 4);
        Theme::setBackground(handle, Theme::Role::border);
        column->addWidget(handle, 0, Qt::AlignHCenter);
        auto *title = new QLabel(baslik, this);
        title->setObjectName(u"sheetBasligi"_s);
        Theme::setType(title, Theme::Type::heading);
        title->setContentsMargins(20, 14, 20, 12);
        column->addWidget(title);
        auto *divider = new QFrame(this);
        divider->setFixedHeight(1);
        Theme::setBackground(divider, Theme::Role::border);
        column->addWidget(divider);
        auto *list = new QWidget;
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(8, 8, 8, 8);
        rows->setSpacing(2);
        for (const auto &t : turler) {
            auto *row = new QPushButton(list);
            row->setObjectName(u"fisTuru_%1"_s.arg(t.first));
            row->setProperty("fisTur", t.first);
            row->setAccessibleName(t.second);
            Theme::setButtonStyle(row, Theme::Button::flat);
            row->setMinimumHeight(48);
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(12, 6, 12, 6);
            line->setSpacing(12);
            // Cheques: entry kinds 1 and 2 come in (green, down), the others go out (red, up).
            const bool giris = t.first == 1 || t.first == 2;
            const Theme::Role renk = yonlu ? (giris ? Theme::Role::green : Theme::Role::red) : Theme::Role::blue;
            auto *badge = new QLabel(yonlu ? QString() : QString::number(t.first), row);
            badge->setObjectName(u"kodRozeti"_s);
            badge->setAlignment(Qt::AlignCenter);
            badge->setFixedSize(yonlu ? 36 : 32, yonlu ? 36 : 32);
            Theme::setTint(badge, renk);
            Theme::setTextRole(badge, renk);
            if (yonlu)
                badge->setPixmap(Theme::icon(giris ? u"arrow_downward"_s : u"arrow_upward"_s, renk, 20).pixmap(20, 20));
            badge->setAttribute(Qt::WA_TransparentForMouseEvents);
            line->addWidget(badge);
            auto *name = new QLabel(t.second, row);
            Theme::setType(name, Theme::Type::body);
            if (yonlu)
                Theme::setTextRole(name, renk);
            name->setAttribute(Qt::WA_TransparentForMouseEvents);
            line->addWidget(name, 1);
            connect(row, &QPushButton::clicked, this, [this, code = t.first] { Navigator::popRouteOf(this, code); });
            rows->addWidget(row);
        }
        rows->addStretch(1);
        auto *scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(list);
        column->addWidget(scroll, 1);
    }
};

} // namespace

QCoro::Task<std::optional<int>> FisTuruSecimSheet::sec(FisTurleri turler, QString baslik, bool yonlu)
{
    Navigator *nav = Navigator::instance();
    if (!nav)
        co_return std::nullopt;
    auto *route = new Route(Route::Kind::Modal, new FisTuruSheetView(turler, baslik, yonlu));
    route->setTitle(baslik);
    route->setBarrierDismissible(true);
    route->setCornerRadius(20);
    // Opens at 95 % of the height (the cheque sheet at 60 %).
    route->setInsets(QMargins(0, yonlu ? nav->height() * 2 / 5 : nav->height() / 20, 0, 0));
    const QVariant result = co_await nav->pushAndWait(route);
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toInt();
}
