/*
 * Paints the column strip above a grid view and turns mouse input on it into sorting, summary
 * toggling, column dragging and filter popups. Section geometry is read from the view's
 * QHeaderView through sectionRect, and the mark rectangles derived from it serve both painting and
 * hit testing, so what is drawn is what reacts. A press remembers its section, a move may turn it
 * into a drag, and the release decides between drop and click. Sort key, summary keys and filter
 * terms are read from the table.
 */
#include "library/components/nw.adv.table/grid.header.h"

#include "library/components/nw.adv.table/grid.icons.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/pim.input.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {
const QColor kDark(0x1E, 0x29, 0x3B);
const QColor kSummaryOn(0x33, 0x41, 0x55);

constexpr int kTitleLeft = 24; // after the drag handle
constexpr int kTitleGap = 4;   // before the marks

// Decides whether a column carries a sum mark. Title width, minimum width, painting and clicks
// depend on this one answer, so they cannot disagree about the space the mark takes.
bool hasSummary(const NwCell &c)
{
    return c.cellType == enmCellType::numeric || c.cellType == enmCellType::money;
}
} // namespace

// --- filter popup ---

GridFilterPopup::GridFilterPopup(PwAdvancedTable *table, const QString &key, const QString &title, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_table(table), m_key(key), m_title(title), m_field(new NuvTextField({}, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(u"gridFilterPopup"_s);
    setStyleSheet(u"#gridFilterPopup { background: white; border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
    setToolTip(title);
    setFixedWidth(260);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    auto *heading = new QLabel(u"Filtrele: "_s + title, this);
    heading->setStyleSheet(u"font-weight: 600; color: #1E293B;"_s);
    layout->addWidget(heading);
    layout->addWidget(m_field);
    m_chips = new QVBoxLayout;
    m_chips->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_chips);
    // An empty submission is ignored. Otherwise the term goes to the table first, because refresh
    // rebuilds the chips from the table's terms and not from the field.
    m_field->setOnSubmitted([this](const QString &text) {
        if (text.isEmpty())
            return;
        m_table->aramaKelimesiEkle({m_key, text, m_title});
        m_field->setText(QString());
        refresh();
    });
    refresh();
}

QLineEdit *GridFilterPopup::field() const
{
    return m_field->lineEdit();
}

// Rebuilds the chips from the table's terms for this column. The old chip widget is hidden and
// taken out of the layout at once, so adjustSize no longer counts it, while its deletion waits for
// the event loop.
void GridFilterPopup::refresh()
{
    if (m_chipsWidget) {
        m_chipsWidget->hide();
        m_chips->removeWidget(m_chipsWidget);
        m_chipsWidget->deleteLater();
    }
    QList<AramaKelime> mine;
    for (const AramaKelime &t : m_table->filterTerms()) {
        if (t.sutunAdi == m_key)
            mine << t;
    }
    if (!mine.isEmpty()) {
        // The callback can come from inside the chip widget that refresh replaces, so the rebuild
        // is queued until that call has returned. The QPointer covers a popup that closed in the
        // meantime.
        m_chipsWidget = m_table->aramaKelimeleriWidget(false, [p = QPointer<GridFilterPopup>(this)] {
            if (p)
                QMetaObject::invokeMethod(p, &GridFilterPopup::refresh, Qt::QueuedConnection);
        }, mine);
        m_chipsWidget->setParent(this);
        m_chips->addWidget(m_chipsWidget);
    }
    adjustSize();
}

// --- header strip ---

GridHeader::GridHeader(PwAdvancedTable *table, GridView *view, QWidget *parent)
    : QWidget(parent), m_table(table), m_view(view), m_arrowAnim(new QVariantAnimation(this))
{
    setFixedHeight(kHeight);
    // Without tracking, moves arrive only while a button is held and the hover cursor would not
    // change.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to fill the whole strip itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_arrowAnim->setDuration(200);
    connect(m_arrowAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_arrowAngle = v.toReal();
        update();
    });
    // Scrolling and resizing happen in the view, so the strip must repaint to keep its sections
    // over the body's columns.
    connect(view, &GridView::horizontalOffsetChanged, this, qOverload<>(&QWidget::update));
    connect(view->header(), &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
}

QSize GridHeader::sizeHint() const
{
    return QSize(m_view->tableWidth(), kHeight);
}

QRect GridHeader::sectionRect(int i) const
{
    const QHeaderView *h = m_view->header();
    if (i < 0 || i >= h->count())
        return {};
    // The body's viewport may stand right of the header's left edge (frame); align with it.
    const int dx = m_view->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - pos().x();
    return QRect(h->sectionViewportPosition(i) + dx, 0, h->sectionSize(i), height());
}

// Gives an empty rectangle for a column without a sum mark, and since that contains no point,
// clicks and tooltips need no separate check. For a section at 0 with width 200, right() is 199:
// the sum mark covers 149 to 170 and the sort mark 173 to 194.
QRect GridHeader::sumRect(int i) const
{
    const QRect r = sectionRect(i);
    const QList<NwCell> &cols = m_table->model()->columns();
    if (r.isEmpty() || i >= cols.size() || !hasSummary(cols[i]))
        return {};
    return QRect(r.right() - 50, r.center().y() - 11, 22, 22);
}

QRect GridHeader::sortRect(int i) const
{
    const QRect r = sectionRect(i);
    if (r.isEmpty())
        return {};
    return QRect(r.right() - 26, r.center().y() - 11, 22, 22);
}

QRect GridHeader::titleRect(int i) const
{
    const QRect r = sectionRect(i);
    const QList<NwCell> &cols = m_table->model()->columns();
    if (r.isEmpty() || i >= cols.size())
        return {};
    const int left = r.left() + kTitleLeft;
    const int right = (hasSummary(cols[i]) ? sumRect(i).left() : sortRect(i).left()) - kTitleGap;
    return QRect(left, r.top(), qMax(0, right - left), r.height());
}

QFont GridHeader::titleFont() const
{
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(QFont::DemiBold);
    return f;
}

// The final 1 makes up for QRect::right() being left + width - 1. A summary column with a caption
// 121 wide needs 24 + 121 + 4 + 50 + 1 = 200, and at that width titleRect leaves exactly 121.
int GridHeader::minimumSectionWidth(const NwCell &column) const
{
    // Mirrors titleRect: handle, caption, gap, then the sum mark (50 from the right) or the sort mark (26).
    const int marks = hasSummary(column) ? 50 : 26;
    return kTitleLeft + QFontMetrics(titleFont()).horizontalAdvance(column.title) + kTitleGap + marks + 1;
}

// Returns -1 outside the sections. A section of zero width is never hit, as its right edge lies
// before its left.
int GridHeader::sectionAt(int x) const
{
    const int n = m_view->header()->count();
    for (int i = 0; i < n; ++i) {
        const QRect r = sectionRect(i);
        if (x >= r.left() && x <= r.right())
            return i;
    }
    return -1;
}

void GridHeader::setDropTarget(int visibleIndex)
{
    if (m_dropTarget == visibleIndex)
        return;
    m_dropTarget = visibleIndex;
    update();
}

// Turns the arrow to 0 degrees when the sort flag is set and to 180 otherwise. It starts from the
// current angle, so a change in the middle of a turn continues without a jump.
void GridHeader::sortChanged()
{
    const qreal target = m_table->sortFlag() ? 0.0 : 180.0;
    m_arrowAnim->stop();
    m_arrowAnim->setStartValue(m_arrowAngle);
    m_arrowAnim->setEndValue(target);
    m_arrowAnim->start();
    update();
}

void GridHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kDark);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<NwCell> &cols = m_table->model()->columns();
    const QFont font = titleFont();
    for (int i = 0; i < cols.size(); ++i) {
        const QRect r = sectionRect(i);
        // Skips sections scrolled out of sight, and also a column the view has no section for yet:
        // its empty rectangle has a right edge of -1.
        if (r.right() < 0 || r.left() > width())
            continue;
        const NwCell &c = cols[i];
        const bool summaryOn = m_table->summaryKeys().contains(c.key);
        if (summaryOn)
            p.fillRect(r, kSummaryOn);
        p.fillRect(QRect(r.right(), r.top() + 12, 1, r.height() - 24), QColor(255, 255, 255, 30));
        if (m_dropTarget == i)
            p.fillRect(QRect(r.left(), r.top(), 3, r.height()), QColor(255, 255, 255, 200));

        const bool target = m_dropTarget == i;
        GridIcons::paint(p, QRectF(r.left() + 4, r.center().y() - 9, 18, 18), GridIcons::dragIndicator,
                         QColor(255, 255, 255, target ? 255 : 110), 18);

        // The check for an empty sort key keeps a column with an empty key from looking sorted
        // when no sort is set.
        const bool sorted = c.key == m_table->sortKey() && !m_table->sortKey().isEmpty();
        p.setFont(font);
        p.setPen(QColor(255, 255, 255, sorted ? 255 : 190));
        const QRect title = titleRect(i);
        p.drawText(title, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   QFontMetrics(font).elidedText(c.title, Qt::ElideRight, title.width()));

        if (hasSummary(c))
            GridIcons::paint(p, sumRect(i), GridIcons::functions, QColor(255, 255, 255, summaryOn ? 255 : 150), 18);

        const QRectF sr = sortRect(i);
        if (sorted) {
            p.save();
            // Moving the origin to the mark's centre makes the arrow turn in place; save and
            // restore keep the rotation away from the next columns.
            p.translate(sr.center());
            p.rotate(m_arrowAngle);
            GridIcons::paint(p, QRectF(-9, -9, 18, 18), GridIcons::arrowUpward, Qt::white, 18);
            p.restore();
        } else {
            GridIcons::paint(p, sr, GridIcons::swapVert, QColor(255, 255, 255, 130), 18);
        }
    }
    p.fillRect(QRect(0, height() - 2, width(), 2), GridIcons::accent);
}

void GridHeader::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = sectionAt(event->position().toPoint().x());
    m_pressPos = event->position().toPoint();
    m_dragging = false;
}

void GridHeader::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_pressed >= 0 && (event->buttons() & Qt::LeftButton)) {
        // The drag starts only past the platform's drag distance, so a slightly shaky click
        // remains a click. Once started it lasts until release, even if the pointer returns to
        // where it was pressed.
        if (!m_dragging && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
            m_dragging = true;
        if (m_dragging)
            m_table->headerDragMoved(m_table->workingPosition(m_pressed), event->globalPosition().toPoint());
        return;
    }
    const int i = sectionAt(pos.x());
    setCursor(i >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void GridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressed < 0)
        return;
    const int pressed = m_pressed;
    // The press state is cleared before the table is called, so the strip is already idle if that
    // call leads back into it.
    m_pressed = -1;
    if (m_dragging) {
        m_dragging = false;
        m_table->headerDropped(m_table->workingPosition(pressed), event->globalPosition().toPoint());
        return;
    }
    const QPoint pos = event->position().toPoint();
    // A click counts only if it ends in the section where it began.
    if (sectionAt(pos.x()) != pressed)
        return;
    // Taken as a copy, so the key stays valid even if the call below changes the model's columns.
    const NwCell column = m_table->model()->columns()[pressed];
    if (sortRect(pressed).contains(pos)) {
        m_table->setTBSort(column.key);
    } else if (sumRect(pressed).contains(pos)) {
        m_table->ozetSutunToggle(column.key);
    } else {
        openFilterPopup(pressed);
    }
}

GridFilterPopup *GridHeader::openFilterPopup(int visibleIndex)
{
    const QList<NwCell> &cols = m_table->model()->columns();
    if (visibleIndex < 0 || visibleIndex >= cols.size())
        return nullptr;
    if (m_popup)
        m_popup->close();
    auto *popup = new GridFilterPopup(m_table, cols[visibleIndex].key, cols[visibleIndex].title, this);
    const QRect r = sectionRect(visibleIndex);
    // A column partly scrolled off to the left opens its popup at the strip's left edge instead of
    // outside it.
    QPoint at = mapToGlobal(QPoint(qMax(0, r.left()), height()));
    if (const QScreen *screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        // Keeps the popup's right side on the screen: with a right edge of 1919 and the fixed
        // width of 260, x is at most 1659.
        at.setX(qMin(at.x(), avail.right() - popup->width()));
    }
    popup->move(at);
    popup->show();
    popup->field()->setFocus();
    m_popup = popup;
    return popup;
}

bool GridHeader::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int i = sectionAt(help->pos().x());
        if (i >= 0 && sumRect(i).contains(help->pos())) {
            const bool on = m_table->summaryKeys().contains(m_table->model()->columns()[i].key);
            QToolTip::showText(help->globalPos(), on ? u"Özeti gizle"_s : u"Toplam / ortalama göster"_s, this);
        } else {
            // Hides a summary hint still showing after the pointer has left the mark.
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}
