/*
 * Floating buttons that keep themselves in the bottom right corner of a host widget, outside its
 * layouts. Both classes install themselves as an event filter on the host and place themselves
 * again when it is resized, shown or given a new child. One is a single action button, the other a
 * round button that opens and closes a column of entries above it. The host must exist before
 * either is built, since the constructors use it unchecked.
 */
#include "library/components/page/yuzen.buton.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor accent(0x15, 0x65, 0xC0);

// The widget owns the effect. A widget holds one graphics effect at a time, so a second call would
// replace the first shadow.
void golgeVer(QWidget *w)
{
    auto *shadow = new QGraphicsDropShadowEffect(w);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 70));
    w->setGraphicsEffect(shadow);
}

} // namespace

YuzenButon::YuzenButon(const IconGlyph &icon, const QString &text, QWidget *host)
    : QPushButton(text, host)
{
    setCursor(Qt::PointingHandCursor);
    // Otherwise a push button inside a dialog could be pressed by the Enter key.
    setAutoDefault(false);
    setIcon(icon.icon(Qt::white, 24));
    setIconSize(QSize(24, 24));
    // Without text the button is a circle: the radius of 28 is half of the fixed 56. With text it
    // is a pill that grows with its label from a minimum width of 110.
    if (text.isEmpty()) {
        setFixedSize(56, 56);
        setStyleSheet(u"QPushButton{background:#1565C0;border:none;border-radius:28px;}"
                      "QPushButton:hover{background:#1E74D6;}QPushButton:disabled{background:#90A4AE;}"_s);
    } else {
        setFixedHeight(48);
        setMinimumWidth(110);
        setStyleSheet(u"QPushButton{background:#1565C0;color:white;border:none;border-radius:16px;padding:0 20px;"
                      "font-size:14px;font-weight:600;}QPushButton:hover{background:#1E74D6;}"
                      "QPushButton:disabled{background:#90A4AE;}"_s);
    }
    golgeVer(this);
    host->installEventFilter(this);
    yerlestir();
    raise();
}

void YuzenButon::setKenarPayi(int right, int bottom)
{
    m_sag = right;
    m_alt = bottom;
    yerlestir();
}

void YuzenButon::yerlestir()
{
    QWidget *host = parentWidget();
    if (!host)
        return;
    // The size must be settled before the move, as the position is counted back from the host's
    // far corner. In an 800 by 600 host, a 56 button with margins of 16 lands at 728, 528.
    adjustSize();
    move(host->width() - width() - m_sag, host->height() - height() - m_alt);
    raise();
}

bool YuzenButon::eventFilter(QObject *watched, QEvent *event)
{
    // A child added later would be stacked above the button; yerlestir raises it again.
    if (watched == parentWidget()
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::ChildAdded))
        yerlestir();
    return QPushButton::eventFilter(watched, event);
}

YuzenMenu::YuzenMenu(QWidget *host)
    : QWidget(host)
    , m_host(host)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(8, 8, 8, 8);
    col->setSpacing(12);
    m_girdiler = new QWidget;
    m_girdiDuzeni = new QVBoxLayout(m_girdiler);
    m_girdiDuzeni->setContentsMargins(0, 0, 0, 0);
    m_girdiDuzeni->setSpacing(10);
    // A hidden widget takes no room in the layout, so the closed menu shrinks to the round button.
    m_girdiler->hide();
    col->addWidget(m_girdiler, 0, Qt::AlignRight);

    m_ana = new QPushButton;
    m_ana->setObjectName(u"menuButonu"_s);
    m_ana->setCursor(Qt::PointingHandCursor);
    m_ana->setAutoDefault(false);
    m_ana->setFixedSize(56, 56);
    m_ana->setIcon(materialIcon(u"menu"_s, Qt::white, 24));
    m_ana->setIconSize(QSize(24, 24));
    m_ana->setStyleSheet(u"QPushButton{background:#1565C0;border:none;border-radius:28px;}"
                         "QPushButton:hover{background:#1E74D6;}"_s);
    golgeVer(m_ana);
    col->addWidget(m_ana, 0, Qt::AlignRight);
    connect(m_ana, &QPushButton::clicked, this, [this] { setAcik(!m_acik); });

    host->installEventFilter(this);
    yerlestir();
}

QPushButton *YuzenMenu::girdiEkle(const IconGlyph &icon, const QString &text, std::function<void()> action)
{
    auto *b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    b->setIcon(icon.icon(accent, 20));
    b->setIconSize(QSize(20, 20));
    b->setFixedHeight(40);
    b->setStyleSheet(u"QPushButton{background:white;color:#1C1B1F;border:none;border-radius:12px;padding:0 16px;"
                     "font-size:13px;font-weight:600;}QPushButton:hover{background:#E3F2FD;}"_s);
    golgeVer(b);
    // Closes the menu before running the action, and doesn't use the menu after it. An empty
    // action just closes.
    connect(b, &QPushButton::clicked, this, [this, action] {
        setAcik(false);
        if (action)
            action();
    });
    m_girdiDuzeni->addWidget(b, 0, Qt::AlignRight);
    yerlestir();
    return b;
}

void YuzenMenu::setAcik(bool acik)
{
    m_acik = acik;
    m_girdiler->setVisible(acik);
    m_ana->setIcon(materialIcon(acik ? u"close"_s : u"menu"_s, Qt::white, 24));
    // Opening changes the height, so the menu is placed again; its bottom right corner stays put
    // and the entries appear above.
    yerlestir();
}

void YuzenMenu::yerlestir()
{
    adjustSize();
    // With the layout's own margin of 8 the round button ends 16 from the host's edges.
    move(m_host->width() - width() - 8, m_host->height() - height() - 8);
    raise();
}

bool YuzenMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::ChildAdded))
        yerlestir();
    // Passing the event on to the base class lets the host still handle it.
    return QWidget::eventFilter(watched, event);
}
