/*
 * Builds two vertically centred views, one for waiting and one for failure, each with equal
 * stretches above and below its content. They hold no state: the caller swaps them and fills in
 * the failure text.
 */
#include "library/components/durum.paneli.h"

#include "library/components/progress.ring.h"
#include "library/components/tema.etiketi.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QWidget *yuklemePaneli(const QString &metin)
{
    auto *panel = new QWidget;
    auto *y = new QVBoxLayout(panel);
    y->addStretch();
    y->addWidget(new ProgressRing(Theme::color(Theme::Role::accent), 36), 0, Qt::AlignHCenter);
    if (!metin.isEmpty())
        y->addWidget(temaEtiketi(metin, Theme::Type::body, Theme::Role::muted), 0, Qt::AlignHCenter);
    y->addStretch();
    return panel;
}

// Sets `metin` to the label inside the panel, empty at first. The panel owns it, so the pointer
// must not be used once the panel is deleted. `tekrarDene` must hold a callable, since each click
// runs it.
QWidget *hataPaneli(QLabel *&metin, std::function<void()> tekrarDene)
{
    auto *panel = new QWidget;
    auto *h = new QVBoxLayout(panel);
    h->addStretch();
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(u"error_outline"_s, Theme::Role::danger, 48).pixmap(48, 48));
    h->addWidget(ikon, 0, Qt::AlignHCenter);
    metin = temaEtiketi({}, Theme::Type::body, Theme::Role::text, u"hataMetni"_s);
    metin->setAlignment(Qt::AlignCenter);
    metin->setWordWrap(true);
    // Added without an alignment, the label gets the full width to wrap in.
    h->addWidget(metin);
    auto *tekrar = new QPushButton(u"Tekrar Dene"_s);
    tekrar->setObjectName(u"tekrarDene"_s);
    Theme::setButtonStyle(tekrar, Theme::Button::filled);
    QObject::connect(tekrar, &QPushButton::clicked, panel, std::move(tekrarDene));
    h->addWidget(tekrar, 0, Qt::AlignHCenter);
    h->addStretch();
    return panel;
}
