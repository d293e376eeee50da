/*
 * Builds a receipt out of labels in one vertical layout and records each text line in m_satirlar
 * as it is added. yazi(), solSag() and cizgi() append in call order, with etiket() supplying the
 * common font and colour, and temizle() empties both the layout and the list so that a new receipt
 * can be written.
 */
#include "pages/moduller/cafe.restorant/ortak/cafe.fis.gorunumu.h"

#include "library/components/page/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CafeFisGorunumu::CafeFisGorunumu(QWidget *parent)
    : QWidget(parent)
    , m_duzen(new QVBoxLayout(this))
{
    setObjectName(u"fis"_s);
    Theme::setBackground(this, Theme::Role::surface);
    m_duzen->setContentsMargins(12, 12, 12, 12);
    m_duzen->setSpacing(2);
}

// The further families are fallbacks for systems without the first, and the style hint asks for a
// fixed-width font if none of them is found.
QFont CafeFisGorunumu::yaziTipi()
{
    QFont f(u"Courier New"_s);
    f.setStyleHint(QFont::Monospace);
    f.setFamilies({ u"Courier New"_s, u"Consolas"_s, u"monospace"_s });
    f.setPointSizeF(12.5);
    return f;
}

// Taking an item out of a layout does not delete its widget, so both are deleted by hand. The
// inner loop handles the rows of solSag(), whose labels sit one layout deeper.
void CafeFisGorunumu::temizle()
{
    while (QLayoutItem *item = m_duzen->takeAt(0)) {
        if (item->layout())
            while (QLayoutItem *ic = item->layout()->takeAt(0)) {
                delete ic->widget();
                delete ic;
            }
        delete item->widget();
        delete item;
    }
    m_satirlar.clear();
}

QLabel *CafeFisGorunumu::etiket(const QString &text, bool kalin, qreal boyut) const
{
    auto *l = new QLabel(text);
    QFont f = yaziTipi();
    f.setBold(kalin);
    if (boyut > 0)
        f.setPointSizeF(boyut);
    l->setFont(f);
    l->setTextFormat(Qt::PlainText);
    Theme::setTextRole(l, Theme::Role::strongText);
    return l;
}

QLabel *CafeFisGorunumu::yazi(const QString &text, bool kalin, qreal boyut, bool ortali)
{
    QLabel *l = etiket(text, kalin, boyut);
    l->setAlignment(ortali ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    l->setWordWrap(true);
    m_duzen->addWidget(l);
    m_satirlar << text;
    return l;
}

void CafeFisGorunumu::solSag(const QString &sol, const QString &sag, bool kalin, qreal boyut)
{
    auto *h = new QHBoxLayout;
    h->setSpacing(8);
    QLabel *l = etiket(sol, kalin, boyut);
    l->setWordWrap(true);
    h->addWidget(l, 1);
    h->addWidget(etiket(sag, kalin, boyut));
    m_duzen->addLayout(h);
    m_satirlar << sol + u" | "_s + sag;
}

void CafeFisGorunumu::cizgi()
{
    QLabel *l = etiket(QString(48, u'-'), false, 0);
    // Ignoring the label's width keeps 48 dashes from forcing a minimum width on the receipt; a
    // narrow one cuts the line off.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Theme::setTextRole(l, Theme::Role::muted);
    m_duzen->addWidget(l);
    m_satirlar << QString(48, u'-');
}

// Adds nothing to m_satirlar, so gaps do not show up in the recorded text.
void CafeFisGorunumu::bosluk(int piksel)
{
    m_duzen->addSpacing(piksel);
}
