/*
 * Shows a modal sheet of document kinds and hands the tapped code back to an awaiting caller. The
 * coroutine pushes a route holding the view and suspends; a row's click pops that route with its
 * code, which becomes the result of the wait. Closing the sheet without a choice yields an invalid
 * variant, and the caller then gets nothing.
 */
#include "library/components/fis.turu.secim.sheet.h"

#include "library/classes/navigator.h"
#include "library/components/drag.scrolling.h"
#include "library/components/page/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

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
            // The button has no text of its own, as the title sits in a child label, so assistive
            // tools get the title from here.
            row->setAccessibleName(t.second);
            Theme::setButtonStyle(row, Theme::Button::flat);
            // A push button sizes itself by its own text and icon, not by the layout inside it, so
            // the row height has to be set here.
            row->setMinimumHeight(48);
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(12, 6, 12, 6);
            line->setSpacing(12);
            // Cheques: entry kinds 1 and 2 come in (green, down), the others go out (red, up).
            const bool giris = t.first == 1 || t.first == 2;
            // With `yonlu`, code 1 gives a green arrow down and code 3 a red arrow up. Without it,
            // code 7 gives a blue badge reading "7", and the direction is ignored.
            const Theme::Role renk = yonlu ? (giris ? Theme::Role::green : Theme::Role::red) : Theme::Role::blue;
            auto *badge = new QLabel(yonlu ? QString() : QString::number(t.first), row);
            badge->setObjectName(u"kodRozeti"_s);
            badge->setAlignment(Qt::AlignCenter);
            badge->setFixedSize(yonlu ? 36 : 32, yonlu ? 36 : 32);
            Theme::setTint(badge, renk);
            Theme::setTextRole(badge, renk);
            if (yonlu)
                badge->setPixmap(Theme::icon(giris ? u"arrow_downward"_s : u"arrow_upward"_s, renk, 20).pixmap(20, 20));
            // Mouse input passes through the badge, and through the name below, so hover and press
            // land on the button.
            badge->setAttribute(Qt::WA_TransparentForMouseEvents);
            line->addWidget(badge);
            auto *name = new QLabel(t.second, row);
            Theme::setType(name, Theme::Type::body);
            if (yonlu)
                Theme::setTextRole(name, renk);
            name->setAttribute(Qt::WA_TransparentForMouseEvents);
            line->addWidget(name, 1);
            // The code is copied into the lambda because the click comes long after the loop and
            // its reference `t` are gone.
            connect(row, &QPushButton::clicked, this, [this, code = t.first] { Navigator::popRouteOf(this, code); });
            rows->addWidget(row);
        }
        // The stretch takes the spare height, so a short list keeps its rows together at the top.
        rows->addStretch(1);
        auto *scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(list);
        // The default list mode lets a drag that starts on a row button scroll, while a press
        // without a drag still clicks it.
        DragScrolling::enable(scroll);
        column->addWidget(scroll, 1);
    }
};

} // namespace

// The arguments are taken by value because the coroutine outlives the call: references to a
// caller's temporaries could dangle after the suspension. On a navigator 800 pixels high the top
// inset is 40, leaving 760 for the sheet, or 320 with `yonlu`, leaving 480.
QCoro::Task<std::optional<int>> FisTuruSecimSheet::sec(FisTurleri turler, QString baslik, bool yonlu)
{
    Navigator *nav = Navigator::instance();
    // Tested before the view and route are created, so this early return leaves nothing allocated.
    if (!nav)
        co_return std::nullopt;
    auto *route = new Route(Route::Kind::Modal, new FisTuruSheetView(turler, baslik, yonlu));
    route->setTitle(baslik);
    route->setBarrierDismissible(true);
    route->setCornerRadius(20);
    // Opens at 95 % of the height (the cheque sheet at 60 %).
    route->setInsets(QMargins(0, yonlu ? nav->height() * 2 / 5 : nav->height() / 20, 0, 0));
    const QVariant result = co_await nav->pushAndWait(route);
    // Validity is tested rather than the number, so a kind with code 0 still counts as a choice.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toInt();
}
