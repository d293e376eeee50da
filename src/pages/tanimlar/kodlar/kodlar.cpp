/*
 * Lists codes with optional filters for code kind and record kind, as a page or as a picker. A
 * kind given to the constructor is fixed and gets no selector; otherwise a combo box writes the
 * choice into the filter member and reloads. extendBody adds the filters to the list request, so
 * each reload uses their current values. The kind names come from the tables of KodEkleGuncelle.
 */
#include "pages/tanimlar/kodlar/kodlar.h"

#include "library/services/paths.tanimlar.h"
#include "pages/tanimlar/kodlar/kod.ekle.guncelle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Zero is tested before the table is searched because the tables start at 1. With the code kinds,
// 2 gives "Grup Kodu", 0 gives "Tümü", and 7 or a value that is no number gives "-".
QString ad(const Json &value, const FieldChoices &liste)
{
    const auto n = json::intOf(value);
    if (!n)
        return u"-"_s;
    if (*n == 0)
        return u"Tümü"_s;
    for (const auto &p : liste) {
        if (p.first == *n)
            return p.second;
    }
    return u"-"_s;
}

QToolButton *ikonButonu(const QString &name, const QString &icon, const QString &tip, int size)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(Theme::icon(icon, Theme::Role::accent, size));
    b->setIconSize(QSize(size, size));
    return b;
}

} // namespace

// The optional members remember whether a kind is fixed, while the plain filter members hold the
// number to send, with 0 for no filter. A picker for tip 3 thus starts with m_tipFiltre 3, a list
// without a kind with 0.
Kodlar::Kodlar(int mod, std::optional<int> tip, std::optional<int> tur, QWidget *parent)
    : ListPage({ .path = Paths::kodlarListesi,
                   .tableKey = u"Kodlar"_s,
                   .columns = { textColumn(u"Tip"_s, u"tip"_s, &Kodlar::tipAdi, &Kodlar::tipRolu),
                       textColumn(u"Tür"_s, u"fisTur"_s, &Kodlar::turAdi, &Kodlar::tipRolu),
                       gridColumn(u"Kod"_s, u"kod"_s), gridColumn(u"Açıklama"_s, u"aciklama"_s) },
                   .pick = pickModeOf(mod),
                   // The editor gets the list's own code kind, not the filter's choice.
                   .editor = [tip](qint64 id) -> QWidget * { return new KodEkleGuncelle(id, tip.value_or(1)); },
                   .addButton = false,
                   .showLoading = true },
          parent)
    , m_tip(tip)
    , m_tur(tur)
    , m_tipFiltre(tip.value_or(0))
    , m_turFiltre(tur.value_or(0))
{
    setObjectName(u"Kodlar"_s);
    auto *satir = new QWidget;
    satir->setObjectName(u"kodlarAraCubugu"_s);
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(16, 12, 16, 16);
    h->setSpacing(8);
    if (!m_tip) {
        h->addWidget(new QLabel(u"Tip:"_s));
        // The selector gets the member's address and writes to it later, so the combo box must not
        // outlive the page; it sits in the page's own toolbar.
        h->addWidget(secici(u"tipSecici"_s, KodEkleGuncelle::kodTipleri(), &m_tipFiltre));
        h->addSpacing(12);
    }
    if (!m_tur) {
        h->addWidget(new QLabel(u"Tür:"_s));
        h->addWidget(secici(u"turSecici"_s, KodEkleGuncelle::kayitTurleri(), &m_turFiltre));
    }
    h->addStretch(1);
    auto *yenile = ikonButonu(u"yenile"_s, u"refresh"_s, u"Yenile"_s, 24);
    connect(yenile, &QToolButton::clicked, this, [this] { reload(); });
    h->addWidget(yenile);
    auto *yeni = ikonButonu(u"yeniKod"_s, u"add_circle_outline"_s, u"Yeni Kod"_s, 28);
    connect(yeni, &QToolButton::clicked, this, [this] { openAndReload(new KodEkleGuncelle(0, m_tip.value_or(1))); });
    h->addWidget(yeni);
    top()->addWidget(satir);
}

QComboBox *Kodlar::secici(const QString &name, const FieldChoices &choices, int *filter)
{
    auto *c = new QComboBox;
    c->setObjectName(name);
    c->addItem(u"Tümü"_s, 0);
    for (const auto &p : choices)
        c->addItem(p.second, p.first);
    // findData gives -1 for a value that is not in the list, and max turns that into 0, the "Tümü"
    // entry.
    c->setCurrentIndex(std::max(0, c->findData(*filter)));
    // The activated signal comes only from a choice by the user, so setting the index in code does
    // not start a reload. The filter is written before reload because extendBody reads it.
    connect(c, &QComboBox::activated, this, [this, c, filter](int index) {
        const QVariant v = c->itemData(index);
        *filter = v.isValid() ? v.toInt() : 0;
        reload();
    });
    return c;
}

QCoro::Task<std::optional<Json>> Kodlar::kodSec(int tip, int tur)
{
    // Both kinds are given, so the picker shows no selectors and the user cannot leave the asked
    // kinds.
    return pickOne(new Kodlar(2, tip, tur));
}

QString Kodlar::tipAdi(const Json &value)
{
    return ad(value, KodEkleGuncelle::kodTipleri());
}

QString Kodlar::turAdi(const Json &value)
{
    return ad(value, KodEkleGuncelle::kayitTurleri());
}

// Serves both kind columns, so the same number has the same colour in each: 2 is "Grup Kodu" in
// one and "Stok" in the other, and both use the success colour.
Theme::Role Kodlar::tipRolu(const Json &value)
{
    switch (json::intOf(value).value_or(0)) {
    case 1:
        return Theme::Role::blue;
    case 2:
        return Theme::Role::success;
    case 3:
        return Theme::Role::deepOrange;
    case 4:
        return Theme::Role::magenta;
    default:
        return Theme::Role::hint;
    }
}

void Kodlar::extendBody(JsonObject &body) const
{
    // A filter of 0 is left out of the request instead of being sent as a number. The record kind
    // goes out as "tur", although the rows carry it as "fisTur".
    if (m_tipFiltre > 0)
        body["tip"] = m_tipFiltre;
    if (m_turFiltre > 0)
        body["tur"] = m_turFiltre;
}
