/*
 * Builds drawer rows, a small badge and the texts that go with them. The card and plain variants
 * differ by one flag handed to textRow or selectRow, which fill the layout of a TileCard. Values
 * travel in two ways: a text row writes each edit straight into the caller's string, while a
 * select row shows the value it was built with and only reports the tap. The widgets are returned
 * without a parent, so the caller has to place them in a layout or delete them.
 */
#include "library/components/belge.tiles.h"

#include "library/components/page/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The card both tiles stand on; a press anywhere runs the tap action.
class TileCard : public QWidget {
public:
    explicit TileCard(std::function<void()> onTap = {}, bool card = true)
        : m_onTap(std::move(onTap))
    {
        // A plain QWidget subclass does not paint a style sheet background by itself; this
        // attribute makes it do so.
        setAttribute(Qt::WA_StyledBackground);
        if (card)
            Theme::setCard(this, Theme::radius);
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The tap counts on release, and only if the left button is let go inside the card, so
        // sliding off before letting go cancels it. A card without an action ignores the release.
        if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QLabel *iconLabel(const QString &icon, Theme::Role role, int size)
{
    auto *l = new QLabel;
    l->setPixmap(Theme::icon(icon, role, size).pixmap(size, size));
    l->setFixedSize(size, size);
    return l;
}

// The icon and a borderless one-line field that edits `text`, on a card or a plain row.
QWidget *textRow(QString &text, const QString &hint, const QString &icon, bool card)
{
    auto *box = new TileCard({}, card);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(card ? 12 : 16, 4, card ? 12 : 16, 4);
    row->addWidget(iconLabel(icon, Theme::Role::accent, 20));
    auto *field = new QLineEdit(text, box);
    field->setObjectName(tileName(hint));
    field->setPlaceholderText(hint);
    field->setFrame(false);
    // The connection keeps a bare pointer to the caller's string, so that string must outlive the
    // row. The connection ends when the row is destroyed.
    QString *target = &text;
    QObject::connect(field, &QLineEdit::textChanged, box, [target](const QString &t) { *target = t; });
    row->addWidget(field, 1);
    return box;
}

// The icon, the label small and grey over the value; on a card the value is cut with an ellipsis and a
// chevron ends the row.
QWidget *selectRow(const QString &label, const QString &value, const QString &icon, std::function<void()> onTap, bool card)
{
    auto *box = new TileCard(std::move(onTap), card);
    box->setObjectName(tileName(label));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(card ? 12 : 16, 6, card ? 12 : 16, 6);
    row->addWidget(iconLabel(icon, Theme::Role::accent, 20));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *caption = new QLabel(label);
    Theme::setType(caption, Theme::Type::caption);
    Theme::setTextRole(caption, Theme::Role::muted);
    auto *shown = new QLabel;
    shown->setObjectName(u"deger"_s);
    // On a card the text is cut to 220 pixels, so the label may hold less than the value. Code
    // that needs the full value reads the tooltip or the "tamMetin" property instead.
    shown->setText(card ? shown->fontMetrics().elidedText(value, Qt::ElideRight, 220) : value);
    shown->setToolTip(value);
    shown->setProperty("tamMetin", value);
    Theme::setType(shown, Theme::Type::bodyStrong);
    texts->addWidget(caption);
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    if (card)
        row->addWidget(iconLabel(u"chevron_right"_s, Theme::Role::hint, 18));
    return box;
}

} // namespace

QString tileName(const QString &caption)
{
    QString out;
    // Blanks and punctuation are dropped and non-ASCII letters stay: "Fiş No" gives "fişNo". A
    // caption without letters or digits gives an empty name, hence the check before the first
    // character is touched.
    for (const QChar c : caption) {
        if (c.isLetterOrNumber())
            out += c;
    }
    if (!out.isEmpty())
        out[0] = out[0].toLower();
    return out;
}

QWidget *drawerTextTile(QString &text, const QString &hint, const QString &icon)
{
    return textRow(text, hint, icon, true);
}

QWidget *drawerSelectTile(const QString &label, const QString &value, const QString &icon, std::function<void()> onTap)
{
    return selectRow(label, value, icon, std::move(onTap), true);
}

QWidget *indirimBadge(const QString &text)
{
    auto *badge = new QLabel(text);
    badge->setObjectName(u"indirimBadge"_s);
    Theme::setType(badge, Theme::Type::caption);
    Theme::setTint(badge, Theme::Role::danger, 0.08, 0.5);
    Theme::setTextRole(badge, Theme::Role::danger);
    badge->setContentsMargins(6, 1, 6, 1);
    return badge;
}

QWidget *plainTextRow(QString &text, const QString &hint, const QString &icon)
{
    return textRow(text, hint, icon, false);
}

QWidget *plainSelectRow(const QString &label, const QString &value, const QString &icon, std::function<void()> onTap)
{
    return selectRow(label, value, icon, std::move(onTap), false);
}

QString plainDateText(const QDateTime &date)
{
    // The arguments 2, 10 and '0' pad day and month to two decimal digits. An invalid date has
    // zero for all three parts and comes out as "00.00.0".
    return u"%1.%2.%3"_s.arg(date.date().day(), 2, 10, QChar(u'0')).arg(date.date().month(), 2, 10, QChar(u'0')).arg(date.date().year());
}
