/*
 * Builds the widgets around the grid: toolbar, summary pills, footer, column panel and the picture
 * for an empty grid. All but the last keep a pointer to the table and read their state from it;
 * rebuild() discards the changeable content and makes it anew. Clicks call the table or one of its
 * option callbacks and do not rebuild anything here, so rebuild() has to be called once the
 * table's state has changed. Such a call can come from inside a click on the content being
 * replaced, which is why old widgets go through deleteLater().
 */
#include "library/components/nw.adv.table/grid.parts.h"

#include "library/classes/ortak.h"
#include "library/components/nw.adv.table/grid.icons.h"
#include "library/components/nw.adv.table/pw.adv.table.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {
const QColor kGrey(0x64, 0x74, 0x8B);
const QColor kLine(0xE2, 0xE8, 0xF0);

QLabel *iconLabel(char16_t glyph, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(GridIcons::icon(glyph, color, size).pixmap(size, size));
    label->setFixedSize(size, size);
    return label;
}

QToolButton *iconButton(char16_t glyph, const QColor &color, const QString &hint, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(GridIcons::icon(glyph, color, 22));
    b->setIconSize(QSize(22, 22));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(34, 34);
    b->setStyleSheet(u"QToolButton { border: none; border-radius: 8px; } QToolButton:hover { background: #F1F5F9; }"_s);
    return b;
}

QScrollArea *sidewaysStrip(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // QScrollArea makes its content widget fill its own background. The second selector reaches
    // that widget through the viewport and clears it, so the bar behind shows through.
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    return scroll;
}
} // namespace

// Each of %1 to %3 occurs twice and one arg() call replaces both places, so green (5, 150, 105)
// gives rgba(5,150,105,22) for the fill and rgba(5,150,105,70) for the border. Alpha runs to 255
// here: about 9% and 27%. With forAncestor the label rule is tied to #gridChip, so a sheet set on
// a parent leaves other labels alone.
QString gridChipSheet(const QColor &color, bool forAncestor)
{
    return QStringLiteral("#gridChip { background: rgba(%1,%2,%3,22); border: 1px solid rgba(%1,%2,%3,70);"
                          " border-radius: 13px; } %5QLabel { color: %4; }")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.name(), forAncestor ? u"#gridChip "_s : QString());
}

// Without onClose the chip gets no cross and a wider right margin. With ownSheet false it has no
// style of its own: the caller must put gridChipSheet(color, true) on an ancestor, as
// GridFooter::rebuild() does. The object names set here are part of the contract, since the sheet
// looks for gridChip and totalTexts() for chipText.
QWidget *makeGridChip(char16_t glyph, const QString &text, const QColor &color, std::function<void()> onClose,
                      QWidget *parent, bool ownSheet)
{
    auto *chip = new QFrame(parent);
    chip->setObjectName(u"gridChip"_s);
    if (ownSheet)
        chip->setStyleSheet(gridChipSheet(color));
    auto *layout = new QHBoxLayout(chip);
    layout->setContentsMargins(8, 3, onClose ? 3 : 10, 3);
    layout->setSpacing(4);
    layout->addWidget(iconLabel(glyph, color, 14, chip));
    auto *label = new QLabel(text, chip);
    label->setObjectName(u"chipText"_s);
    layout->addWidget(label);
    if (onClose) {
        auto *close = new QToolButton(chip);
        close->setObjectName(u"chipClose"_s);
        close->setIcon(GridIcons::icon(GridIcons::close, color, 14));
        close->setIconSize(QSize(14, 14));
        close->setAutoRaise(true);
        close->setCursor(Qt::PointingHandCursor);
        close->setStyleSheet(u"QToolButton { border: none; border-radius: 9px; } QToolButton:hover { background: rgba(0,0,0,20); }"_s);
        close->setFixedSize(18, 18);
        // The callback moves into the connection, so onClose must not be used after this line.
        // With the chip as context, the connection ends when the chip is destroyed.
        QObject::connect(close, &QToolButton::clicked, chip, [onClose = std::move(onClose)] { onClose(); });
        layout->addWidget(close);
    }
    // Half of this height is the 13px corner radius of the sheet, which gives fully round ends.
    chip->setFixedHeight(26);
    return chip;
}

// --- toolbar ---

GridToolbar::GridToolbar(PwAdvancedTable *table, QWidget *parent)
    : QWidget(parent), m_table(table), m_highlightAnim(new QVariantAnimation(this))
{
    // This promises Qt that paintEvent() covers every pixel, so nothing is erased beforehand. The
    // full fillRect() there has to stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const PwAdvancedTableOptions &o = table->options();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 8, 12, 8);
    outer->setSpacing(6);
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    outer->addLayout(line);

    m_groupZone = new QWidget(this);
    m_groupLayout = new QHBoxLayout(m_groupZone);
    m_groupLayout->setContentsMargins(0, 0, 0, 0);
    m_groupLayout->setSpacing(6);
    // The stretch gives the grouping zone all spare width and pushes the later controls to the
    // right edge.
    line->addWidget(m_groupZone, 1);

    // The search field exists only if a callback was set when the toolbar was made, so m_search
    // must be checked before any use outside this block.
    if (o.onSearch) {
        m_search = new QLineEdit(this);
        m_search->setObjectName(u"gridSearch"_s);
        m_search->setFixedSize(200, 32);
        m_search->setPlaceholderText(u"Ara..."_s);
        m_search->setStyleSheet(u"QLineEdit { border: 1px solid #E2E8F0; border-radius: 8px; padding: 0 4px; background: #F8FAFC; }"
                                "QLineEdit:focus { border-color: #4F46E5; background: white; }"_s);
        m_search->addAction(GridIcons::icon(GridIcons::search, kGrey, 18), QLineEdit::LeadingPosition);
        QAction *clear = m_search->addAction(GridIcons::icon(GridIcons::close, kGrey, 18), QLineEdit::TrailingPosition);
        clear->setObjectName(u"gridSearchClear"_s);
        clear->setVisible(false);
        connect(m_search, &QLineEdit::textChanged, clear, [clear](const QString &t) { clear->setVisible(!t.isEmpty()); });
        // clear() empties the field, and textChanged then hides the cross. The search itself runs
        // only on Enter or on this cross, not on typing, so the empty search has to be sent
        // explicitly.
        connect(clear, &QAction::triggered, this, [this] {
            m_search->clear();
            if (m_table->options().onSearch)
                m_table->options().onSearch(QString());
        });
        connect(m_search, &QLineEdit::returnPressed, this, [this] {
            if (m_table->options().onSearch)
                m_table->options().onSearch(m_search->text());
        });
        line->addWidget(m_search);
    }
    line->addSpacing(5);
    if (o.showFilterToggle) {
        m_filterChip = new QToolButton(this);
        m_filterChip->setText(u"Filtrele"_s);
        m_filterChip->setCheckable(true);
        m_filterChip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_filterChip->setCursor(Qt::PointingHandCursor);
        m_filterChip->setFixedHeight(32);
        // The click has already flipped the button's own checked state, but the table's filter
        // mode is what counts; rebuild() sets the button from it again.
        connect(m_filterChip, &QToolButton::clicked, this, [this] { m_table->setFilterMode(!m_table->filterMode()); });
        line->addWidget(m_filterChip);
    }
    if (o.toolbarAction)
        line->addWidget(o.toolbarAction);
    if (o.showPdf) {
        m_pdf = iconButton(GridIcons::pdf, QColor(0xDC, 0x26, 0x26), u"PDF"_s, this);
        // The option is looked up at the click instead of being captured here. A callback takes
        // the place of the built-in export.
        connect(m_pdf, &QToolButton::clicked, this, [this] {
            if (m_table->options().onPdf)
                m_table->options().onPdf();
            else
                m_table->exportPdf();
        });
        line->addWidget(m_pdf);
    }
    if (o.showExcel) {
        m_excel = iconButton(GridIcons::tableChart, QColor(0x16, 0xA3, 0x4A), u"Excel"_s, this);
        connect(m_excel, &QToolButton::clicked, this, [this] { m_table->exportExcel(); });
        line->addWidget(m_excel);
    }
    // Unlike the search field and the filter chip this button is made under every set of options,
    // so rebuild() uses it without a check.
    m_columns = iconButton(GridIcons::viewColumn, kGrey, u"Sütunlar"_s, this);
    connect(m_columns, &QToolButton::clicked, this, [this] { m_table->setPanelOpen(!m_table->panelOpen()); });
    line->addWidget(m_columns);

    m_termsLine = new QWidget(this);
    m_termsLayout = new QHBoxLayout(m_termsLine);
    m_termsLayout->setContentsMargins(0, 0, 0, 0);
    m_termsLayout->setSpacing(6);
    // The funnel stays as the first item of this line for good; rebuild() swaps only the terms
    // widget after it.
    m_termsLayout->addWidget(iconLabel(GridIcons::filterList, GridIcons::accent, 18, m_termsLine), 0, Qt::AlignTop);
    outer->addWidget(m_termsLine);
    m_termsLine->hide();

    m_highlightAnim->setDuration(150);
    // The animated value is the single source for the colours and the line thickness in
    // paintEvent().
    connect(m_highlightAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_highlight = v.toReal();
        update();
    });
    // This must come last, since rebuild() uses the group layout, the columns button and the terms
    // line made above.
    rebuild();
}

// Brings the grouping zone, the toggle buttons and the term strip in line with the table. The
// search field is left alone, so text being typed survives a rebuild.
void GridToolbar::rebuild()
{
    // Grouping zone.
    while (QLayoutItem *item = m_groupLayout->takeAt(0)) {
        if (item->widget()) {
            // deleteLater() waits for the event loop, so the old chip is hidden now to keep it
            // from showing beside the new ones.
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        // takeAt() hands over ownership of the item. The stretch at the end is an item without a
        // widget and is freed here too.
        delete item;
    }
    if (!m_table->groupColumns().isEmpty()) {
        for (const NwCell &c : m_table->groupColumns()) {
            // The cross remembers the column's key, not its position, which could shift as other
            // groupings come and go. The QPointer turns a click after the table's end into a
            // no-op.
            m_groupLayout->addWidget(makeGridChip(GridIcons::layers, c.title, GridIcons::accent,
                                                  [t = QPointer<PwAdvancedTable>(m_table), key = c.key] {
                                                      if (t)
                                                          t->removeGroupColumn(key);
                                                  },
                                                  m_groupZone));
        }
    } else {
        auto *pill = new QFrame(m_groupZone);
        pill->setObjectName(u"groupPill"_s);
        pill->setStyleSheet(u"#groupPill { border: 1px dashed #CBD5E1; border-radius: 13px; }"
                            " QLabel { color: #64748B; font-style: italic; }"_s);
        auto *l = new QHBoxLayout(pill);
        l->setContentsMargins(8, 3, 10, 3);
        l->setSpacing(4);
        l->addWidget(iconLabel(GridIcons::panTool, kGrey, 14, pill));
        // A rebuild in the middle of a drag must keep the drop wording, so it is taken from
        // m_highlightOn; setDropHighlight() changes it in place by the label's name.
        auto *text = new QLabel(m_highlightOn ? u"Bırak, grupla"_s : u"Gruplama"_s, pill);
        text->setObjectName(u"groupPillText"_s);
        l->addWidget(text);
        pill->setFixedHeight(26);
        m_groupLayout->addWidget(pill);
    }
    m_groupLayout->addStretch(1);

    // The chip is missing when the options turn the filter toggle off.
    if (m_filterChip) {
        const bool on = m_table->filterMode();
        m_filterChip->setChecked(on);
        // The funnel is filled and in the accent colour while filtering is on, and a grey outline
        // while it is off.
        m_filterChip->setIcon(GridIcons::icon(GridIcons::filterAlt, on ? GridIcons::accent : kGrey, 18, !on));
        m_filterChip->setStyleSheet(on ? u"QToolButton { color: #4F46E5; background: #EEF2FF; border: 1px solid #4F46E5;"
                                          " border-radius: 16px; padding: 0 10px; font-weight: 600; }"_s
                                       : u"QToolButton { color: #64748B; background: white; border: 1px solid #E2E8F0;"
                                          " border-radius: 16px; padding: 0 10px; }"_s);
    }
    m_columns->setIcon(GridIcons::icon(GridIcons::viewColumn, m_table->panelOpen() ? GridIcons::accent : kGrey, 22));

    // Term strip.
    if (m_termsWidget) {
        // A chip's cross may be what asked for this rebuild: let its click finish first.
        m_termsWidget->hide();
        m_termsLayout->removeWidget(m_termsWidget);
        m_termsWidget->deleteLater();
    }
    if (!m_table->filterTerms().isEmpty()) {
        m_termsWidget = m_table->aramaKelimeleriWidget(true);
        m_termsWidget->setParent(m_termsLine);
        m_termsLayout->addWidget(m_termsWidget, 1);
        m_termsLine->show();
    } else {
        m_termsLine->hide();
    }
}

void GridToolbar::setDropHighlight(bool on)
{
    // Repeated calls during a drag must not restart the fade each time.
    if (m_highlightOn == on)
        return;
    m_highlightOn = on;
    m_highlightAnim->stop();
    // The fade starts from the value now on screen, so turning back halfway does not jump: leaving
    // at 0.4 runs from 0.4 down to 0.
    m_highlightAnim->setStartValue(m_highlight);
    m_highlightAnim->setEndValue(on ? 1.0 : 0.0);
    m_highlightAnim->start();
    // The pill with this text exists only while nothing is grouped; otherwise chips fill the zone.
    if (m_table->groupColumns().isEmpty()) {
        if (auto *text = m_groupZone->findChild<QLabel *>(u"groupPillText"_s))
            text->setText(on ? u"Bırak, grupla"_s : u"Gruplama"_s);
    }
}

void GridToolbar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor base = Qt::white;
    const QColor high(0xEE, 0xF2, 0xFF);
    const qreal t = m_highlight;
    p.fillRect(rect(), QColor::fromRgbF(base.redF() + (high.redF() - base.redF()) * t,
                                        base.greenF() + (high.greenF() - base.greenF()) * t,
                                        base.blueF() + (high.blueF() - base.blueF()) * t));
    const qreal thickness = 1.0 + t;
    QColor line = QColor::fromRgbF(kLine.redF() + (GridIcons::accent.redF() - kLine.redF()) * t,
                                   kLine.greenF() + (GridIcons::accent.greenF() - kLine.greenF()) * t,
                                   kLine.blueF() + (GridIcons::accent.blueF() - kLine.blueF()) * t);
    p.fillRect(QRectF(0, height() - thickness, width(), thickness), line);
}

// --- summary bar ---

GridSummaryBar::GridSummaryBar(PwAdvancedTable *table, QWidget *parent)
    : QWidget(parent), m_table(table), m_scroll(sidewaysStrip(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->addWidget(m_scroll);
    // The margins of 6 above and below leave 44px for the strip.
    setFixedHeight(56);
    // A plain QWidget paints its palette's window colour only with this switched on; the strip
    // inside is transparent and shows it.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(pal);
}

// Makes one pill for each summary key, in the order of the table's keys, and then swaps the
// finished strip in.
void GridSummaryBar::rebuild()
{
    auto *strip = new QWidget;
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (const QString &key : m_table->summaryKeys()) {
        // A key may match no page column. It stays null then, the pill shows the bare key as its
        // title, and the numbers take the plain format instead of the money one.
        const NwCell *column = nullptr;
        for (const NwCell &c : m_table->pageColumns()) {
            if (c.key == key) {
                column = &c;
                break;
            }
        }
        const bool money = column && column->cellType == enmCellType::money;
        const QMap<QString, double> stats = m_table->sutunIstatistik(key);
        auto value = [money](double v) { return money ? Ortak::formatMoney(v) : Ortak::formatMoney(v, u"#,##0.##"_s); };

        auto *pill = new QFrame(strip);
        pill->setObjectName(u"summaryPill"_s);
        pill->setStyleSheet(u"#summaryPill { background: white; border: 1px solid #E2E8F0; border-radius: 14px; }"
                            " QLabel[role=\"label\"] { color: #94A3B8; } QLabel[role=\"value\"] { color: #1E293B; font-weight: 700; }"
                            " QLabel[role=\"title\"] { color: #4F46E5; font-weight: 700; }"_s);
        auto *l = new QHBoxLayout(pill);
        l->setContentsMargins(10, 2, 4, 2);
        l->setSpacing(6);
        l->addWidget(iconLabel(GridIcons::functions, GridIcons::accent, 16, pill));
        auto *title = new QLabel(column ? column->title : key, pill);
        // The sheet above selects labels by this property. It is set before the label is first
        // shown, because a later change would not restyle it by itself.
        title->setProperty("role", u"title"_s);
        l->addWidget(title);
        // A statistic missing from the map reads as 0. The count is cast to an integer so that it
        // shows without decimals.
        const QList<QPair<QString, QString>> pairs{
            {u"Toplam"_s, value(stats.value(u"toplam"_s))}, {u"Ort."_s, value(stats.value(u"ortalama"_s))},
            {u"Min"_s, value(stats.value(u"min"_s))},       {u"Maks"_s, value(stats.value(u"maks"_s))},
            {u"Adet"_s, QString::number(qint64(stats.value(u"adet"_s)))}};
        for (const auto &[name, text] : pairs) {
            auto *n = new QLabel(name, pill);
            n->setProperty("role", u"label"_s);
            auto *v = new QLabel(text, pill);
            v->setProperty("role", u"value"_s);
            l->addSpacing(4);
            l->addWidget(n);
            l->addWidget(v);
        }
        auto *close = new QToolButton(pill);
        close->setIcon(GridIcons::icon(GridIcons::close, kGrey, 14));
        close->setAutoRaise(true);
        close->setCursor(Qt::PointingHandCursor);
        // Key and guarded pointer are copied into the lambda, as the loop variable is gone by the
        // time of the click.
        connect(close, &QToolButton::clicked, this, [t = QPointer<PwAdvancedTable>(m_table), key] {
            if (t)
                t->ozetSutunToggle(key);
        });
        l->addWidget(close);
        layout->addWidget(pill);
    }
    layout->addStretch(1);
    // setWidget() deletes the widget it replaces at once, so the old strip is taken out first and
    // its deletion put off.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater(); // a pill's cross may be what asked for this rebuild
    // The strip gets its layout and pills before it is handed over, as QScrollArea expects.
    m_scroll->setWidget(strip);
    m_strip = strip;
}

int GridSummaryBar::pillCount() const
{
    // m_strip is the newest strip, so pills of an old one still waiting for deletion are not
    // counted. Before the first rebuild() the count is 0.
    return m_strip ? int(m_strip->findChildren<QFrame *>(u"summaryPill"_s, Qt::FindDirectChildrenOnly).size()) : 0;
}

QStringList GridSummaryBar::pillTexts(int index) const
{
    const auto pills = m_strip ? m_strip->findChildren<QFrame *>(u"summaryPill"_s, Qt::FindDirectChildrenOnly)
                               : QList<QFrame *>();
    QStringList out;
    if (index < 0 || index >= pills.size())
        return out;
    // Labels come in the order they were made: title, then name and value in turn, such as Toplam
    // and its sum. The icon label has no text and is skipped. A position out of range gives an
    // empty list.
    for (QLabel *l : pills[index]->findChildren<QLabel *>()) {
        if (!l->text().isEmpty())
            out << l->text();
    }
    return out;
}

// --- footer ---

GridFooter::GridFooter(PwAdvancedTable *table, QWidget *parent)
    : QWidget(parent), m_table(table), m_count(new QLabel(this)), m_scroll(sidewaysStrip(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 8);
    layout->setSpacing(0);
    for (QWidget *w : table->options().footerWidgets) {
        // The footer becomes the parent of the widgets passed in the options and so destroys them
        // along with itself.
        w->setParent(this);
        layout->addWidget(w);
    }
    if (!table->options().footerWidgets.isEmpty())
        layout->addSpacing(8);
    auto *pill = new QFrame(this);
    pill->setObjectName(u"countPill"_s);
    pill->setStyleSheet(u"#countPill { background: #F1F5F9; border-radius: 13px; } QLabel { color: #334155; font-weight: 600; }"_s);
    auto *pl = new QHBoxLayout(pill);
    pl->setContentsMargins(8, 3, 10, 3);
    pl->setSpacing(4);
    pl->addWidget(iconLabel(GridIcons::tableRows, kGrey, 16, pill));
    // The label was created as a child of the footer in the initialiser list and moves into the
    // pill here, where the pill's sheet styles it.
    m_count->setParent(pill);
    pl->addWidget(m_count);
    pill->setFixedHeight(26);
    layout->addWidget(pill);
    layout->addSpacing(8);
    layout->addWidget(m_scroll, 1);
    setFixedHeight(46);
}

// Refreshes the row count and makes a total chip for each page column that has showTotal set; an
// unset showTotal counts as off.
void GridFooter::rebuild()
{
    m_count->setText(QString::number(m_table->shownRows().size()) + u" kayıt"_s);
    const QColor green(0x05, 0x96, 0x69);
    // Made where it will stay: a row moved under another parent has the style of every chip made again.
    auto *strip = new QWidget(m_scroll->viewport());
    // One sheet for every chip: a sheet of each chip's own is parsed, and its style made, chip by chip.
    strip->setStyleSheet(gridChipSheet(green, true));
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Both lists grow together, so position i means the same column in each.
    QList<const NwCell *> totalled;
    QStringList keys;
    for (const NwCell &c : m_table->pageColumns()) {
        if (c.showTotal.value_or(false)) {
            totalled << &c;
            keys << c.key;
        }
    }
    // One call fetches all the totals. The loop reads sums[i] for totalled[i], so the result must
    // hold one number per key, in the order of the keys.
    const std::vector<double> sums = m_table->columnTotals(keys);
    for (qsizetype i = 0; i < totalled.size(); ++i) {
        auto *chip = makeGridChip(GridIcons::functions, totalled[i]->title + u": "_s + Ortak::formatMoney(sums[std::size_t(i)]),
                                  green, {}, strip, false);
        // totalTexts() recognises the chips by this mark.
        chip->setProperty("totalChip", true);
        layout->addWidget(chip);
    }
    layout->addStretch(1);
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    m_scroll->setWidget(strip);
    m_strip = strip;
}

QString GridFooter::countText() const
{
    return m_count->text();
}

QStringList GridFooter::totalTexts() const
{
    QStringList out;
    if (!m_strip)
        return out;
    for (QWidget *chip : m_strip->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The text is looked up by name because the chip's first label is its icon. A marked chip
        // must therefore contain a chipText label, which makeGridChip() provides.
        if (chip->property("totalChip").toBool())
            out << chip->findChild<QLabel *>(u"chipText"_s)->text();
    }
    return out;
}

// --- column panel ---

GridColumnPanel::GridColumnPanel(PwAdvancedTable *table, QWidget *parent)
    : QFrame(parent), m_table(table), m_opacity(new QGraphicsOpacityEffect(this)), m_fade(new QVariantAnimation(this))
{
    setObjectName(u"gridColumnPanel"_s);
    setStyleSheet(u"#gridColumnPanel { background: white; border: 1px solid #E2E8F0; border-radius: 10px; }"_s);
    setFixedSize(kWidth, kHeight);
    auto *outer = new QVBoxLayout(this);
    // The margin of 1px keeps the children off the panel's border; the title's corner radius of 9
    // is the panel's 10 less that pixel.
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    auto *title = new QFrame(this);
    title->setObjectName(u"panelTitle"_s);
    title->setStyleSheet(u"#panelTitle { background: #1E293B; border-top-left-radius: 9px; border-top-right-radius: 9px; }"
                         " QLabel { color: white; font-weight: 600; }"_s);
    auto *tl = new QHBoxLayout(title);
    tl->setContentsMargins(10, 8, 6, 8);
    tl->addWidget(iconLabel(GridIcons::viewColumn, Qt::white, 18, title));
    tl->addWidget(new QLabel(u"Sütun Görünürlük"_s, title), 1);
    auto *close = new QToolButton(title);
    close->setIcon(GridIcons::icon(GridIcons::close, Qt::white, 16));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    // Closing goes through the table, so its own open state, which colours the toolbar button, can
    // follow.
    connect(close, &QToolButton::clicked, this, [this] { m_table->setPanelOpen(false); });
    tl->addWidget(close);
    outer->addWidget(title);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_body, 1);

    // The widget takes ownership of the effect. Opacity starts at 0 to match the hidden panel, so
    // the first animated opening fades in from nothing.
    setGraphicsEffect(m_opacity);
    m_opacity->setOpacity(0.0);
    m_fade->setDuration(200);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { m_opacity->setOpacity(v.toReal()); });
    // One animation serves both directions. The panel is hidden only when the fade has ended at 0;
    // after an opening fade the opacity is 1 and it stays.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        if (m_opacity->opacity() <= 0.0)
            hide();
    });
    hide();
}

// Replaces the list below the title bar: one row for each hidden column, or a single notice when
// there is none.
void GridColumnPanel::rebuild()
{
    if (m_list) {
        // The "Göster" button that asked for this rebuild lives in the old list.
        m_list->hide();
        m_body->removeWidget(m_list);
        m_list->deleteLater();
    }
    m_list = new QWidget(this);
    auto *layout = new QVBoxLayout(m_list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QList<NwCell> &cols = m_table->columns();
    bool anyHidden = false;
    auto *scroll = new QScrollArea(m_list);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *entries = new QWidget;
    auto *el = new QVBoxLayout(entries);
    el->setContentsMargins(0, 0, 0, 0);
    el->setSpacing(0);
    for (int i = 0; i < cols.size(); ++i) {
        if (cols[i].visible)
            continue;
        anyHidden = true;
        auto *row = new QFrame(entries);
        row->setObjectName(u"panelEntry"_s);
        row->setStyleSheet(u"#panelEntry { border-bottom: 1px solid #F1F5F9; } QLabel { color: #334155; }"_s);
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(10, 4, 6, 4);
        rl->addWidget(iconLabel(GridIcons::tableChart, kGrey, 16, row));
        auto *label = new QLabel(cols[i].title, row);
        label->setObjectName(u"panelEntryTitle"_s);
        rl->addWidget(label, 1);
        auto *show = iconButton(GridIcons::visibility, GridIcons::accent, u"Göster"_s, row);
        show->setObjectName(u"panelShow"_s);
        // i is the position among all columns, not among the rows shown here: if columns 1 and 3
        // are hidden, the second row's button carries 3. The list must be rebuilt when columns are
        // added, removed or moved.
        connect(show, &QToolButton::clicked, this, [t = QPointer<PwAdvancedTable>(m_table), i] {
            if (t)
                t->setColumnVisible(i, true);
        });
        rl->addWidget(show);
        el->addWidget(row);
    }
    el->addStretch(1);
    if (anyHidden) {
        scroll->setWidget(entries);
        layout->addWidget(scroll);
    } else {
        // Neither widget was put to use: scroll would linger unplaced inside m_list, and entries
        // has no parent that would ever delete it.
        delete scroll;
        delete entries;
        auto *none = new QWidget(m_list);
        auto *nl = new QVBoxLayout(none);
        nl->addStretch(1);
        nl->addWidget(iconLabel(GridIcons::checkCircle, QColor(0x05, 0x96, 0x69), 32, none), 0, Qt::AlignHCenter);
        auto *text = new QLabel(u"Tüm sütunlar görünür"_s, none);
        text->setObjectName(u"panelAllVisible"_s);
        text->setStyleSheet(u"color: #64748B;"_s);
        nl->addWidget(text, 0, Qt::AlignHCenter);
        nl->addStretch(1);
        layout->addWidget(none);
    }
    m_body->addWidget(m_list);
}

// Shows or hides the panel, fading over 200 ms or at once. A running fade is stopped first, since
// a closing one would otherwise hide a panel that has just been opened again.
void GridColumnPanel::setOpen(bool open, bool animate)
{
    m_fade->stop();
    if (open) {
        show();
        raise();
    }
    if (!animate) {
        m_opacity->setOpacity(open ? 1.0 : 0.0);
        if (!open)
            hide();
        return;
    }
    // Starting at the current opacity lets a half-finished fade turn round without a jump.
    m_fade->setStartValue(m_opacity->opacity());
    m_fade->setEndValue(open ? 1.0 : 0.0);
    m_fade->start();
    if (!open)
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
    else
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

QStringList GridColumnPanel::entries() const
{
    QStringList out;
    if (!m_list)
        return out;
    // Gives the titles of the hidden columns in table order, or just the notice text when every
    // column is visible. The names filter out the icon labels.
    for (QLabel *l : m_list->findChildren<QLabel *>()) {
        if (l->objectName() == u"panelEntryTitle"_s || l->objectName() == u"panelAllVisible"_s)
            out << l->text();
    }
    return out;
}

// n counts the rows of the panel from 0. The result says whether there was such a row, not whether
// the table changed the column.
bool GridColumnPanel::pressShow(int n)
{
    const auto buttons = m_list ? m_list->findChildren<QToolButton *>(u"panelShow"_s) : QList<QToolButton *>();
    if (n < 0 || n >= buttons.size())
        return false;
    // The click runs the connected code before it returns and may lead to rebuild(); the list is
    // not touched afterwards.
    buttons[n]->click();
    return true;
}

// --- empty state ---

GridEmptyState::GridEmptyState(QWidget *parent)
    : QWidget(parent), m_title(new QLabel(u"Kayıt bulunamadı"_s, this)), m_subtitle(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    // This gap above the title is the room for the circle of paintEvent(), which counts the same
    // 84px up from the title, so the two numbers must change together.
    layout->addSpacing(84);
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setStyleSheet(u"color: #334155; font-size: 15px; font-weight: 600;"_s);
    m_subtitle->setAlignment(Qt::AlignHCenter);
    m_subtitle->setStyleSheet(u"color: #94A3B8;"_s);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
    layout->addStretch(1);
    // The subtitle has no text until this call gives it the wording for a grid without a filter.
    setFiltered(false);
}

void GridEmptyState::setFiltered(bool filtered)
{
    m_subtitle->setText(filtered ? u"Filtre kriterlerinize uyan kayıt yok"_s : u"Gösterilecek herhangi bir veri yok"_s);
}

QString GridEmptyState::title() const
{
    return m_title->text();
}

QString GridEmptyState::subtitle() const
{
    return m_subtitle->text();
}

void GridEmptyState::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect text = m_title->geometry();
    // The circle is placed from the title's laid-out position: 72px wide, centred, and ending 12px
    // above the text. In a widget 300 wide with the title at y 200 it spans x 114 to 186 and y 116
    // to 188.
    const QRectF circle(width() / 2.0 - 36, text.top() - 84, 72, 72);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xEE, 0xF2, 0xFF));
    p.drawEllipse(circle);
    GridIcons::paint(p, circle, GridIcons::inbox, GridIcons::accent, 36);
}
