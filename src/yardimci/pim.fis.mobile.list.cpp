/*
 * Shows JSON document rows as a searchable list of cards, with a configuration naming the row keys
 * that supply each card's title, subtitle, kind band and chips. The static helpers turn one row
 * into those texts and colours without touching the widget, so other code can fill a card with
 * them too. The widget keeps the rows and creates cards in batches as scrolling nears the end,
 * with m_built holding the index of the next row to build. New rows or a new selection go through
 * one full rebuild, which drops the cards, resets that index and builds the first batch again.
 */
#include "yardimci/pim.fis.mobile.list.h"

#include "library/classes/ortak.h"
#include "library/components/drag.scrolling.h"
#include "library/components/input.decorator.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int batchSize = 40; // cards built at a time
constexpr int bottomRoom = 88; // room for a floating button below the last card

const QColor green(0x2E, 0x7D, 0x32);
const QColor lightBlue(0x03, 0x9B, 0xE5);
const QColor orange(0xFF, 0x98, 0x00);
const QColor purple(0x9C, 0x27, 0xB0);

// A row's value at a key; nothing when missing or null.
const Json *valueAt(const Json &row, const QString &key)
{
    const Json *v = json::member(row, key.toStdString());
    return v && !v->is_null() ? v : nullptr;
}

// A missing key and a null value both give an empty string, so callers need only one emptiness
// test.
QString textAt(const Json &row, const QString &key)
{
    const Json *v = valueAt(row, key);
    return v ? json::textOf(*v) : QString();
}

// Numbers are used as they are. Text is trimmed and its comma read as a decimal point, so " 12,5 "
// gives 12.5. Text that does not parse, or a value of another type, gives 0, which chipsOf treats
// as no amount to show.
double amountOf(const Json &value)
{
    if (const auto n = json::numberOf(value))
        return *n;
    if (value.is_string()) {
        bool ok = false;
        const double d = json::textOf(value).trimmed().replace(u',', u'.').toDouble(&ok);
        return ok ? d : 0;
    }
    return 0;
}

// "2024-03-05T10:20:30" gives "05.03.2024". Text that is no ISO date is still shown, cut to its
// first 10 characters so that the chip stays short.
QString dateText(const QString &text)
{
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (dt.isValid())
        return dt.toString(u"dd.MM.yyyy"_s);
    return text.size() <= 10 ? text : text.left(10);
}

// The two flags pick the branch in chipsOf, where isMoney is tested first. With both false the
// value is shown as plain text.
PimFisChipTanim chip(QString key, QString prefix, QString icon, QColor color, bool isMoney = false, bool isDate = false)
{
    return PimFisChipTanim { std::move(key), std::move(prefix), IconGlyph(icon), color, isMoney, isDate };
}

PimFisChipTanim tarihChip()
{
    return chip(u"tarih"_s, {}, u"calendar_today"_s, pim::blueGrey, false, true);
}

PimFisChipTanim depoChip()
{
    return chip(u"depoAdi"_s, {}, u"warehouse"_s, pim::blueGrey);
}

PimFisChipTanim ozelKodChip(const QColor &color)
{
    return chip(u"ozelKod"_s, u"Ö.Kod: "_s, u"label"_s, color);
}

// Fills what the three configurations have in common and leaves chips empty, so each caller has to
// set its own.
PimFisMobileConfig baseConfig(QString typeKey, QString emptyIcon, QString emptyText, QString searchHint)
{
    PimFisMobileConfig c;
    c.titleKey = u"cariUnvani"_s;
    c.subtitleKeys = QStringList { u"fisNo"_s, u"belgeNo"_s };
    c.typeKey = std::move(typeKey);
    c.emptyIcon = IconGlyph(emptyIcon);
    c.emptyText = std::move(emptyText);
    c.searchHint = std::move(searchHint);
    return c;
}

} // namespace

// --- kind colour ---------------------------------------------------------------

QColor PimFisTurRenk::get(const std::optional<QString> &text)
{
    if (!text)
        return pim::blueGrey;
    // Plain letters only: "Sipariş" or "Ödeme" written with ş or ö match nothing.
    const QString lower = text->toLower();
    // Searched in order, and the first word found inside the text wins: "Satış Faturası" contains
    // "fatura" and gets that colour, and a text holding both "fatura" and "irsaliye" gets the
    // colour of "fatura". Put a more specific word before a more general one.
    static const QList<QPair<QString, QColor>> table {
        { u"fatura"_s, QColor(0x8E, 0x24, 0xAA) },
        { u"irsaliye"_s, QColor(0x03, 0x9B, 0xE5) },
        { u"siparis"_s, QColor(0x2E, 0x7D, 0x32) },
        { u"tahsilat"_s, QColor(0x00, 0x89, 0x7B) },
        { u"odeme"_s, QColor(0xC6, 0x28, 0x28) },
    };
    for (const auto &[key, color] : table)
        if (lower.contains(key))
            return color;
    return pim::blueGrey;
}

// --- configurations ------------------------------------------------------------

const PimFisMobileConfig &PimFisMobileConfig::fatura()
{
    // Built on the first call and shared from then on, so the returned reference stays valid and
    // must not be treated as a private copy.
    static const PimFisMobileConfig c = [] {
        PimFisMobileConfig c = baseConfig(u"turAciklamasi"_s, u"receipt_long"_s, u"Fatura bulunamadı"_s, u"Fatura ara..."_s);
        // Cards show the chips in this order. The two amounts carry the money flag, so a zero net
        // or tax total leaves its chip out.
        c.chips = { tarihChip(), chip(u"netToplam"_s, u"Net: "_s, u"payments"_s, green, true),
            chip(u"kdvToplam"_s, u"KDV: "_s, u"percent"_s, orange, true), depoChip(), ozelKodChip(purple) };
        return c;
    }();
    return c;
}

const PimFisMobileConfig &PimFisMobileConfig::irsaliye()
{
    static const PimFisMobileConfig c = [] {
        PimFisMobileConfig c
            = baseConfig(u"turAciklamasi"_s, u"local_shipping"_s, u"İrsaliye bulunamadı"_s, u"İrsaliye ara..."_s);
        c.chips = { tarihChip(), chip(u"netToplam"_s, u"Net: "_s, u"payments"_s, lightBlue, true), depoChip(),
            ozelKodChip(purple) };
        return c;
    }();
    return c;
}

const PimFisMobileConfig &PimFisMobileConfig::siparis()
{
    static const PimFisMobileConfig c = [] {
        // The kind is read from "fisTurAciklama" here, while the other two configurations read
        // "turAciklamasi".
        PimFisMobileConfig c
            = baseConfig(u"fisTurAciklama"_s, u"shopping_cart"_s, u"Sipariş bulunamadı"_s, u"Sipariş ara..."_s);
        c.chips
            = { tarihChip(), chip(u"netToplam"_s, u"Net: "_s, u"payments"_s, green, true), depoChip(), ozelKodChip(purple) };
        return c;
    }();
    return c;
}

// --- what a card shows ---------------------------------------------------------

QString PimFisMobileList::kindText(const Json &row, const PimFisMobileConfig &config)
{
    return textAt(row, config.typeKey);
}

QString PimFisMobileList::titleOf(const Json &row, const PimFisMobileConfig &config)
{
    return textAt(row, config.titleKey);
}

QString PimFisMobileList::subtitleOf(const Json &row, const PimFisMobileConfig &config)
{
    QStringList parts;
    // Empty parts are skipped before joining, so a row with only a fisNo of "F12" gives "F12" with
    // no stray separator.
    for (const QString &key : config.subtitleKeys) {
        const QString text = textAt(row, key);
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(u"  •  "_s);
}

// Turns the configured definitions into chips in their order, leaving out those with no value in
// this row. The result can be empty, and the card then has no chip area.
QList<PimMobileChip> PimFisMobileList::chipsOf(const Json &row, const PimFisMobileConfig &config)
{
    QList<PimMobileChip> chips;
    for (const PimFisChipTanim &def : config.chips) {
        const Json *value = valueAt(row, def.key);
        if (!value)
            continue;
        QString text;
        if (def.isMoney) {
            // The amount is tested before formatting: 0, "0" and unreadable text all end here
            // without a chip.
            const double amount = amountOf(*value);
            if (amount == 0)
                continue;
            text = def.prefix + Ortak::formatMoney(amount);
        } else if (def.isDate) {
            text = dateText(json::textOf(*value));
        } else {
            text = json::textOf(*value);
            // Tested before the prefix is added, otherwise an empty code would show as a bare
            // "Ö.Kod: ".
            if (text.isEmpty())
                continue;
            if (!def.prefix.isEmpty())
                text = def.prefix + text;
        }
        chips.append(PimMobileChip { text, def.icon, def.color });
    }
    return chips;
}

void PimFisMobileList::describe(const Json &row, const PimFisMobileConfig &config, PimMobileListCard::Args &card)
{
    const QString kind = kindText(row, config);
    card.subtitle = subtitleOf(row, config);
    card.chips = chipsOf(row, config);
    // An empty kind is passed on as no text and gets the default blue-grey. The colour is thus set
    // for every row, so the card has a band even when the band has no text.
    card.statusColor = PimFisTurRenk::get(kind.isEmpty() ? std::nullopt : std::optional<QString>(kind));
    card.statusText = kind;
}

// --- the list ------------------------------------------------------------------

PimFisMobileList::PimFisMobileList(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_search(new KitLineEdit)
    , m_empty(new QWidget(this))
    , m_scroll(new QScrollArea(this))
    , m_cardBox(new QWidget)
    , m_cardColumn(new QVBoxLayout(m_cardBox))
{
    setObjectName(u"fisMobileList"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Search field with its button.
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(12, 10, 12, 10);
    searchRow->setSpacing(8);
    InputDecoration d;
    d.hintText = m_args.config.searchHint;
    d.prefixIcon = IconGlyph(u"search"_s);
    d.contentPadding = QMargins(10, 8, 10, 8);
    d.textPixelSize = 14;
    m_search->setObjectName(u"fisSearch"_s);
    m_search->setText(m_args.searchText);
    // The cast relies on the initialiser list creating a KitLineEdit, although the member is
    // declared as QLineEdit. Enter and the button run the same callback, which takes no text; the
    // screen reads it through searchController().
    static_cast<KitLineEdit *>(m_search)->onEnter = [this] { kit::call(m_args.onSearch); };
    auto *field = new InputDecorator(m_search, d, this);
    searchRow->addWidget(field, 1);
    auto *button = new QPushButton(u"Ara"_s, this);
    button->setObjectName(u"fisSearchButton"_s);
    button->setProperty("filled", true);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this] { kit::call(m_args.onSearch); });
    searchRow->addWidget(button);
    column->addLayout(searchRow);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: #E0E0E0;"_s);
    column->addWidget(divider);

    // The empty view: icon over text, centred.
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch();
    auto *emptyIcon = new QLabel(m_empty);
    emptyIcon->setObjectName(u"emptyIcon"_s);
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyIcon->setPixmap(m_args.config.emptyIcon.pixmap(QColor(0xBD, 0xBD, 0xBD), 56, devicePixelRatioF()));
    emptyColumn->addWidget(emptyIcon);
    auto *emptyText = new QLabel(m_args.config.emptyText, m_empty);
    emptyText->setObjectName(u"emptyText"_s);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setStyleSheet(u"color: #9E9E9E; font-size: 14px;"_s);
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch();
    column->addWidget(m_empty, 1);

    // This layout is created on m_cardBox in the initialiser list, so the header must keep
    // m_cardBox declared before m_cardColumn.
    m_cardColumn->setContentsMargins(12, 10, 12, bottomRoom);
    m_cardColumn->setSpacing(8);
    // The stretch stays the last item: it holds a short list at the top, and buildMore inserts
    // cards just before it.
    m_cardColumn->addStretch();
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DragScrolling::enable(m_scroll);
    // The scroll area takes ownership of m_cardBox, which was created without a parent.
    m_scroll->setWidget(m_cardBox);
    column->addWidget(m_scroll, 1);
    // More cards as the list nears its end.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Near means within one viewport height: with a maximum of 3000 and a viewport 600 high,
        // building starts from a value of 2400.
        if (value >= m_scroll->verticalScrollBar()->maximum() - m_scroll->viewport()->height())
            buildMore();
    });
    // A list that fits its viewport cannot be scrolled, so the handler above would not be reached
    // by scrolling. A range reported with no room to scroll asks for the next batch instead.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
        if (max <= 0)
            buildMore();
    });
    rebuild();
}

void PimFisMobileList::setRows(JsonArray rows)
{
    m_args.rows = std::move(rows);
    rebuild();
}

// The selection is applied by recreating the cards, so the list returns to the top with its first
// batch, and pointers taken from cards() earlier are no longer valid.
void PimFisMobileList::setSelectedIds(QSet<qint64> ids)
{
    m_args.selectedIds = std::move(ids);
    rebuild();
}

QList<PimMobileListCard *> PimFisMobileList::cards() const
{
    return m_cardBox->findChildren<PimMobileListCard *>(Qt::FindDirectChildrenOnly);
}

void PimFisMobileList::rebuild()
{
    // Deleted at once: with a deferred delete the old cards would still be in the layout and in
    // cards() beside the new ones.
    for (PimMobileListCard *card : cards())
        delete card;
    // Reset before the scroll bar moves, because setValue(0) can trigger buildMore, which must
    // then start at the first row and not at the old position.
    m_built = 0;
    const bool empty = m_args.rows.empty();
    m_empty->setVisible(empty);
    m_scroll->setVisible(!empty);
    m_scroll->verticalScrollBar()->setValue(0);
    buildMore();
}

void PimFisMobileList::buildMore()
{
    const qsizetype total = qsizetype(m_args.rows.size());
    // With 95 rows successive calls stop at 40, 80 and 95, and further calls do nothing.
    const qsizetype end = qMin(total, m_built + batchSize);
    for (; m_built < end; ++m_built) {
        PimMobileListCard *card = cardFor(m_args.rows[size_t(m_built)]);
        m_cardColumn->insertWidget(m_cardColumn->count() - 1, card);
    }
}

PimMobileListCard *PimFisMobileList::cardFor(const Json &row)
{
    const PimFisMobileConfig &config = m_args.config;
    PimMobileListCard::Args card;
    card.title = titleOf(row, config);
    describe(row, config, card);
    // The copy uses the default memory resource and is held by the callbacks, so they do not
    // depend on m_args.rows, which setRows replaces, or on the storage the row came from.
    const Json copy(row, boost::json::storage_ptr());
    card.onTap = [this, copy] { kit::call(m_args.onTap, copy); };
    if (m_args.onSelect) {
        const Json *idValue = json::member(row, m_args.idKey.toStdString());
        // A row whose id is missing or not an integer counts as unselected, but still gets a box
        // that can call onSelect.
        const std::optional<qint64> id = idValue ? json::intOf(*idValue) : std::nullopt;
        const bool selected = id && m_args.selectedIds.contains(*id);
        auto *box = new QCheckBox;
        box->setObjectName(u"cardSelect"_s);
        box->setChecked(selected);
        // Connected after setChecked, so that showing the initial state does not call onSelect.
        // The callback gets the row and not the new state, and selectedIds is left unchanged here.
        connect(box, &QCheckBox::toggled, this, [this, copy] { kit::call(m_args.onSelect, copy); });
        // The box has no parent yet; the card's constructor adopts it.
        card.leading = box;
        card.selected = selected;
    }
    return new PimMobileListCard(std::move(card), m_cardBox);
}
