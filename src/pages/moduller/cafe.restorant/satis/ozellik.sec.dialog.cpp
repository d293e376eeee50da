/*
 * Lets the user pick the options of a menu item in a modal dialog and hands the choice back to the
 * awaiting caller. sec pushes the dialog as a route and waits; meanwhile yukle fetches the
 * options, sorts them into named groups and govdeyiKur builds a row of chips for each. A click on
 * a chip goes to toggle, which changes m_secimler, and secimleriGoster then redraws chips and
 * extra price from that list, so the chips hold no state of their own that counts. tamam pops the
 * route with the choice and the note. The size follows the content through sizeHint and
 * heightForWidth.
 */
#include "pages/moduller/cafe.restorant/satis/ozellik.sec.dialog.h"

#include "library/classes/navigator.h"
#include "library/classes/ortak.h"
#include "library/components/drag.scrolling.h"
#include "library/components/icons.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/grid.flow.layout.h"
#include "library/components/page/theme.h"
#include "library/components/progress.ring.h"
#include "library/services/bll.cr.menu.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// One option as a chip: a check box (several allowed) or a round check (one allowed), the text
// and the extra price.
class OzellikCipi : public QAbstractButton {
public:
    // Price text and font are settled here because sizeHint and paintEvent both rely on them. An
    // option with no extra price, or one that is not above zero, gets an empty m_fiyat, and both
    // methods take that as "no price part".
    OzellikCipi(QString grup, VwCrOzellikler ozellik, QWidget *parent)
        : QAbstractButton(parent)
        , m_grup(std::move(grup))
        , m_ozellik(std::move(ozellik))
    {
        const double ek = m_ozellik.ekFiyatKdvDahil.value_or(0);
        setText(m_ozellik.aciklama.value_or(QString()));
        m_fiyat = ek > 0 ? u"+₺"_s + Ortak::formatMoney(ek) : QString();
        setCursor(Qt::PointingHandCursor);
        setFont(Theme::font(Theme::Type::body));
    }
    const QString &grup() const { return m_grup; }
    const VwCrOzellikler &ozellik() const { return m_ozellik; }
    QString fiyatMetni() const { return m_fiyat; }
    bool secili() const { return m_secili; }
    // Sets the look alone. The button is not checkable, so a click does not change it; the dialog
    // calls this after it has updated its own list.
    void setSecili(bool on)
    {
        m_secili = on;
        update();
    }
    // 1 means several options may be chosen together; a missing value counts as 0, a single
    // choice.
    bool cokluSecim() const { return m_ozellik.secimDurumu.value_or(0) == 1; }

    // Must add up the same pieces that paintEvent draws: 12 margin, 18 mark, 8 gap, text, 12
    // margin. A text 60 wide gives 110; a price 30 wide adds 8 + 30, making 148. Change one method
    // without the other and the price is clipped or the chip gets a gap.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        int w = 12 + 18 + 8 + fm.horizontalAdvance(text()) + 12;
        if (!m_fiyat.isEmpty())
            w += 8 + QFontMetrics(Theme::font(Theme::Type::label)).horizontalAdvance(m_fiyat);
        return { w, 36 };
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = Theme::color(Theme::Role::accent);
        // The half pixel inset keeps the centred outline inside the widget; without it the outer
        // half of the pen would be cut off at the edges.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(m_secili ? accent : Theme::color(Theme::Role::border), m_secili ? 1.5 : 1));
        p.setBrush(m_secili ? Theme::color(Theme::Role::accentTint) : Theme::color(Theme::Role::surface));
        // A radius of 18 is half the hinted height of 36, which gives fully round ends.
        p.drawRoundedRect(r, 18, 18);

        // Centred vertically: at a height of 36 the mark starts at y = 9.
        const QRectF mark(12, (height() - 18) / 2.0, 18, 18);
        const QString glyph = cokluSecim() ? (m_secili ? u"check_box"_s : u"check_box_outline_blank"_s)
                                           : (m_secili ? u"check_circle"_s : u"radio_button_unchecked"_s);
        IconGlyph(glyph).paint(p, mark, m_secili ? accent : Theme::color(Theme::Role::hint), 18);

        int x = 12 + 18 + 8;
        p.setFont(font());
        p.setPen(m_secili ? accent : Theme::color(Theme::Role::text));
        const int tw = QFontMetrics(font()).horizontalAdvance(text());
        p.drawText(QRect(x, 0, tw, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (!m_fiyat.isEmpty()) {
            // The price starts 8 after the measured end of the text, the same gap that sizeHint
            // reserves.
            x += tw + 8;
            p.setFont(Theme::font(Theme::Type::label));
            p.setPen(Theme::color(Theme::Role::success));
            p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, m_fiyat);
        }
    }

private:
    QString m_grup;
    VwCrOzellikler m_ozellik;
    QString m_fiyat;
    bool m_secili = false;
};

// Builds the whole frame with a spinner in the body, then starts loading. The order matters at the
// end: secimleriGoster needs m_ekFiyat, and yukle comes last because its coroutine starts running
// at once and may reach govdeyiKur, which uses the body layout and the price label.
OzellikSecDialog::OzellikSecDialog(qint64 grupId, const QString &baslik, QWidget *parent)
    : QWidget(parent)
    , m_grupId(grupId)
{
    setObjectName(u"OzellikSecDialog"_s);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 16);
    root->setSpacing(12);

    // Header: icon, title and subtitle, close.
    auto *header = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(Theme::icon(u"tune"_s, Theme::Role::accent, 26).pixmap(26, 26));
    header->addWidget(icon);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = new QLabel(baslik, this);
    title->setObjectName(u"ozellikBaslik"_s);
    Theme::setType(title, Theme::Type::heading);
    title->setWordWrap(true);
    auto *subtitle = new QLabel(u"Ürün özelliklerini seçin"_s, this);
    Theme::setType(subtitle, Theme::Type::caption);
    Theme::setTextRole(subtitle, Theme::Role::muted);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto *close = new QToolButton(this);
    close->setObjectName(u"kapat"_s);
    close->setIcon(Theme::icon(u"close"_s, Theme::Role::muted, 22));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] { Navigator::popRouteOf(this); });
    header->addWidget(close);
    root->addLayout(header);

    // Body: the groups, or the spinner while loading.
    m_kaydirma = new QScrollArea(this);
    // The body follows the width of the viewport, so the chips wrap to it instead of keeping a
    // width of their own.
    m_kaydirma->setWidgetResizable(true);
    m_kaydirma->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(m_kaydirma);
    m_govde = new QVBoxLayout(body);
    m_govde->setContentsMargins(0, 0, 0, 0);
    m_govde->setSpacing(8);
    auto *ring = new ProgressRing(Theme::color(Theme::Role::accent), 28, body);
    m_govde->addWidget(ring, 0, Qt::AlignHCenter);
    m_govde->addStretch();
    m_kaydirma->setWidget(body);
    // Feeds eventFilter, which looks for layout requests of exactly this widget.
    body->installEventFilter(this);
    DragScrolling::enable(m_kaydirma, DragScrolling::Mode::form);
    root->addWidget(m_kaydirma, 1);

    m_not = new NuvFormField({ .label = u"Açıklama (isteğe bağlı)"_s, .icon = u"edit_note"_s, .maxLines = 2 }, this);
    m_not->setObjectName(u"ozellikNotu"_s);
    root->addWidget(m_not);

    // Footer: the extra price and "Tamam".
    auto *footer = new QHBoxLayout;
    auto *ekLabel = new QLabel(u"Ek Fiyat"_s, this);
    Theme::setTextRole(ekLabel, Theme::Role::muted);
    footer->addWidget(ekLabel);
    m_ekFiyat = new QLabel(this);
    m_ekFiyat->setObjectName(u"ekFiyat"_s);
    Theme::setType(m_ekFiyat, Theme::Type::bodyStrong);
    footer->addWidget(m_ekFiyat);
    footer->addStretch();
    auto *ok = new QPushButton(u"Tamam"_s, this);
    ok->setObjectName(u"tamam"_s);
    Theme::setButtonStyle(ok, Theme::Button::filled);
    connect(ok, &QPushButton::clicked, this, [this] { tamam(); });
    footer->addWidget(ok);
    root->addLayout(footer);

    // No chips exist yet, so this call just writes the zero price in the muted colour.
    secimleriGoster();
    yukle();
}

// Both parameters are taken by value, so the coroutine keeps its own copies across the wait. The
// result is told apart by type: tamam pops with an OzellikSecSonuc, while the close button pops
// with no value, which fails canConvert and becomes nullopt. An accepted dialog with nothing
// chosen is therefore still a result, not a cancel.
QCoro::Task<std::optional<OzellikSecSonuc>> OzellikSecDialog::sec(qint64 grupId, QString baslik)
{
    Navigator *nav = Navigator::instance();
    if (!nav)
        co_return std::nullopt;
    auto *dialog = new OzellikSecDialog(grupId, baslik);
    auto *route = new Route(Route::Kind::Dialog, dialog);
    route->setTitle(baslik);
    route->setBarrierDismissible(true);
    const QVariant result = co_await nav->pushAndWait(route);
    if (!result.canConvert<OzellikSecSonuc>())
        co_return std::nullopt;
    co_return result.value<OzellikSecSonuc>();
}

QCoro::Task<void> OzellikSecDialog::yukle()
{
    // The dialog can be closed while the request runs. The guarded pointer turns null then, and no
    // member may be touched after the wait before it has been checked.
    QPointer<OzellikSecDialog> self(this);
    const QList<VwCrOzellikler> ozellikler = co_await BllCrOzellikler::listele(m_grupId);
    if (!self)
        co_return;
    // Groups appear in the order in which their first option arrives, and options keep their order
    // within the group. Names are trimmed and blank ones are gathered under one heading: "Sos", ""
    // and "Sos " give "Sos" with two options and "DİĞER" with one.
    for (const VwCrOzellikler &o : ozellikler) {
        QString grup = o.siparisGrupAdi.value_or(QString()).trimmed();
        if (grup.isEmpty())
            grup = u"DİĞER"_s;
        auto it = std::find_if(m_gruplar.begin(), m_gruplar.end(), [&](const auto &g) { return g.first == grup; });
        if (it == m_gruplar.end())
            m_gruplar.append({ grup, { o } });
        else
            it->second.append(o);
    }
    m_yukleniyor = false;
    govdeyiKur();
}

// Replaces the spinner with the groups. It is called once, from yukle, when the layout holds just
// the ring and a stretch. A further call would need more cleaning up: m_cipler is appended to
// without being cleared, and the labels in nested rows are not reached by the loop below.
void OzellikSecDialog::govdeyiKur()
{
    while (QLayoutItem *item = m_govde->takeAt(0)) {
        // A stretch item has no widget, so this deletes a null pointer, which does nothing. The
        // item itself is owned by the caller after takeAt.
        delete item->widget();
        delete item;
    }
    QWidget *body = m_govde->parentWidget();
    if (m_gruplar.isEmpty()) {
        auto *empty = new QLabel(u"Bu ürün için özellik tanımlanmamış"_s, body);
        empty->setObjectName(u"ozellikYok"_s);
        Theme::setTextRole(empty, Theme::Role::muted);
        empty->setAlignment(Qt::AlignCenter);
        m_govde->addWidget(empty);
    }
    for (const auto &[grup, ozellikler] : std::as_const(m_gruplar)) {
        auto *row = new QHBoxLayout;
        auto *name = new QLabel(grup, body);
        Theme::setType(name, Theme::Type::section);
        row->addWidget(name);
        // One option that allows several is enough to show the hint for the whole group, whereas
        // toggle decides by the option that was clicked.
        const bool coklu = std::any_of(ozellikler.begin(), ozellikler.end(), [](const auto &o) { return o.secimDurumu.value_or(0) == 1; });
        if (coklu) {
            auto *hint = new QLabel(u"(birden fazla seçilebilir)"_s, body);
            Theme::setType(hint, Theme::Type::caption);
            Theme::setTextRole(hint, Theme::Role::muted);
            row->addWidget(hint);
        }
        row->addStretch();
        m_govde->addLayout(row);
        auto *chips = new QWidget(body);
        auto *flow = new GridFlowLayout(chips, 8);
        for (const VwCrOzellikler &o : ozellikler) {
            auto *chip = new OzellikCipi(grup, o, chips);
            // The chip supplies its own group and option on each click, so nothing from the loop
            // is captured but the pointer.
            connect(chip, &QAbstractButton::clicked, this, [this, chip] { toggle(chip->grup(), chip->ozellik()); });
            flow->addWidget(chip);
            m_cipler.append(chip);
        }
        m_govde->addWidget(chips);
    }
    m_govde->addStretch();
    // Gives the new chips their state from m_secimler, which toggle may already have filled.
    secimleriGoster();
}

// Updates the chosen list of one group and redraws. Clicking a chosen option removes it, also in a
// single-choice group, so a group can go back to none. Otherwise a single-choice option first
// empties the group: with A chosen, clicking B leaves [B]. An option that allows several is added:
// [A] becomes [A, B]. Options are compared by id.
void OzellikSecDialog::toggle(const QString &grup, const VwCrOzellikler &ozellik)
{
    auto it = std::find_if(m_secimler.begin(), m_secimler.end(), [&](const auto &g) { return g.first == grup; });
    if (it == m_secimler.end()) {
        m_secimler.append({ grup, {} });
        // Looked up anew because append may move the list's storage and leave the old iterator
        // dangling.
        it = m_secimler.end() - 1;
    }
    QList<VwCrOzellikler> &secilen = it->second;
    const auto ayni = std::find_if(secilen.begin(), secilen.end(), [&](const auto &o) { return o.id == ozellik.id; });
    if (ayni != secilen.end()) {
        secilen.erase(ayni);
    } else {
        if (ozellik.secimDurumu.value_or(0) != 1)
            secilen.clear();
        secilen.append(ozellik);
    }
    secimleriGoster();
}

// A group that has not been clicked has no entry in m_secimler and so counts as having nothing
// chosen.
bool OzellikSecDialog::seciliMi(const QString &grup, const VwCrOzellikler &ozellik) const
{
    for (const auto &[g, secilen] : m_secimler)
        if (g == grup)
            return std::any_of(secilen.begin(), secilen.end(), [&](const auto &o) { return o.id == ozellik.id; });
    return false;
}

// Flattens the choices: groups in the order they were first clicked, options in the order they
// were chosen. A group whose options were all removed stays in m_secimler with an empty list and
// adds nothing.
QList<VwCrOzellikler> OzellikSecDialog::tumSecimler() const
{
    QList<VwCrOzellikler> out;
    for (const auto &g : m_secimler)
        out.append(g.second);
    return out;
}

// Sums the extra prices including VAT; a missing price counts as 0, so 5 and a missing one give 5.
double OzellikSecDialog::ekFiyatToplam() const
{
    double sum = 0;
    for (const auto &o : tumSecimler())
        sum += o.ekFiyatKdvDahil.value_or(0);
    return sum;
}

// Single point where the choice reaches the screen. It derives everything again from m_secimler,
// so whatever changes that list must call it afterwards.
void OzellikSecDialog::secimleriGoster()
{
    for (OzellikCipi *chip : std::as_const(m_cipler))
        chip->setSecili(seciliMi(chip->grup(), chip->ozellik()));
    const double ek = ekFiyatToplam();
    m_ekFiyat->setText(u"+₺"_s + Ortak::formatMoney(ek));
    Theme::setTextRole(m_ekFiyat, ek > 0 ? Theme::Role::accent : Theme::Role::muted);
}

// Nothing is required: with no option chosen and no note it still returns a result holding an
// empty list and an empty text.
void OzellikSecDialog::tamam()
{
    Navigator::popRouteOf(this, QVariant::fromValue(OzellikSecSonuc { tumSecimler(), m_not->text().trimmed() }));
}

bool OzellikSecDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The groups' rows are shown a turn after they are added, and the scroll area keeps its own size
    // whatever its rows: the dialog asks for its new size once they are there.
    if (watched == m_kaydirma->widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    // The event is passed on, so the body still carries out its own layout.
    return QWidget::eventFilter(watched, event);
}

// Width depends on the window: 480 from 600 upwards, otherwise 94 % of it, so a window 360 wide
// gives 338. The height is then worked out for that width, since the chips wrap differently at
// each one.
QSize OzellikSecDialog::sizeHint() const
{
    const QWidget *w = window();
    const int width = w->width() >= 600 ? 480 : int(w->width() * 0.94);
    return { width, heightForWidth(width) };
}

int OzellikSecDialog::heightForWidth(int width) const
{
    // Each row at its height for this width; the choices at their whole height rather than the
    // scroll area's own hint, which knows neither the width nor the chips' wrapping. Up to 80 % of
    // the window; beyond that the choices scroll.
    const QLayout *root = layout();
    const QMargins m = root->contentsMargins();
    const int inner = width - m.left() - m.right();
    // Margins plus the gaps between rows: four rows give 16 + 16 + 3 × 12 = 68 before any row is
    // counted.
    int height = m.top() + m.bottom() + qMax(0, root->count() - 1) * root->spacing();
    for (int i = 0; i < root->count(); ++i) {
        const QLayoutItem *item = root->itemAt(i);
        if (item->widget() == m_kaydirma) {
            const QWidget *govde = m_kaydirma->widget();
            // Measured on the scrolled content itself, with the width left inside the margins, 440
            // for a dialog 480 wide.
            height += govde->hasHeightForWidth() ? govde->heightForWidth(inner) : govde->sizeHint().height();
        } else {
            height += item->hasHeightForWidth() ? item->heightForWidth(inner) : item->sizeHint().height();
        }
    }
    // In a window 900 high the dialog stops growing at 720.
    return qMin(height, int(window()->height() * 0.8));
}
