/*
 * Paints the two halves of the table sales screen straight from the basket object: product cards
 * for the menu and a scrolling list of basket rows. Both keep a reference to the same
 * MasaSatisSepeti, so the basket must outlive them. For the list, yenile() turns the basket into
 * prepared rows with fixed texts, positions and heights; painting and click handling then read
 * those rows and the scroll position. Rows remember their line's index in the basket, so yenile()
 * must run after a change to the basket before the rows are painted or clicked again.
 */
#include "pages/moduller/cafe.restorant/satis/masa.satis.gorunum.h"

#include "library/classes/json.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/components/drag.scrolling.h"
#include "library/components/icons.h"
#include "library/components/page/decoration.fade.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.sepeti.h"

#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

// Unit price with VAT added as formatted text, without a currency sign. A missing price or VAT
// rate counts as 0.
QString fiyatKdvDahil(const TblCrSiparisDetay &d)
{
    return Ortak::formatMoney(d.birimFiyat.value_or(0) * (1 + d.kdvOrani.value_or(0) / 100));
}

} // namespace

// --- menu grid -------------------------------------------------------------------------------------

MenuIzgarasi::MenuIzgarasi(const MasaSatisSepeti &sepet, QWidget *parent)
    : UrunIzgarasi([&sepet] { return int(sepet.gosterilenMenu().size()); },
          [&sepet](int index) { return menuKarti(sepet, index); }, parent)
{
    setObjectName(u"menuIzgarasi"_s);
}

// Builds one card by scanning the whole basket for the menu item's stock id. The index must lie
// inside gosterilenMenu(), since at() does not accept one outside it.
UrunIzgarasi::Kart MenuIzgarasi::menuKarti(const MasaSatisSepeti &sepet, int index)
{
    const TblCrMenu &m = sepet.gosterilenMenu().at(index);
    double adet = 0;
    std::optional<double> fiyat;
    for (const TblCrSiparisDetay &d : sepet.detaylar()) {
        // Cancelled lines (durum 2) add no quantity and supply no price, while complimentary ones
        // still count.
        if (d.stokId != m.stokId || d.durum() == 2)
            continue;
        adet += d.miktar.value_or(0);
        // Quantities add up over the matching lines but the price stays that of the first: lines
        // of 2 and 1.5 give a quantity of 3.5 at the first line's price.
        if (!fiyat)
            fiyat = d.birimFiyat.value_or(0) * (1 + d.kdvOrani.value_or(0) / 100);
    }
    Kart k;
    // Matching lines whose quantities add up to 0 leave the card looking as if the item were not
    // in the basket, with the menu price and no quantity text.
    k.sepette = adet > 0;
    k.anahtar = m.stokId;
    k.ad = m.stokAdi.value_or(QString());
    k.kod = m.stokKodu.value_or(QString());
    k.resimUrl = m.urunResimUrl.value_or(QString());
    k.fiyat = u"₺"_s + Ortak::formatMoney(k.sepette && fiyat ? *fiyat : m.urunFiyatKdvDahil.value_or(0));
    if (k.sepette)
        k.adet = Ortak::formatQuantity(adet);
    return k;
}

// --- basket rows -----------------------------------------------------------------------------------

SepetListesi::SepetListesi(const MasaSatisSepeti &sepet, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_sepet(sepet)
    , m_cubuk(new DecorationFade(viewport(), 250))
{
    setObjectName(u"sepetListesi"_s);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll value is in pixels, the same unit as the rows' y, so one step moves the list by
    // 30 pixels.
    verticalScrollBar()->setSingleStep(30);
    DragScrolling::enable(this);
}

QString SepetListesi::miktarMetni(double miktar)
{
    return Ortak::formatQuantity(miktar);
}

// Prepares the texts and the height of one basket line, so that painting needs no further
// calculation on the order data. The y is left for yenile() to fill in, as it depends on the rows
// above.
SepetListesi::Satir SepetListesi::satir(const TblCrSiparisDetay &d, int index, bool yeni) const
{
    Satir s;
    s.line = index;
    s.yeni = yeni;
    s.no = u"#"_s + QString::number(d.satirNo);
    // A line without a name shows its stock id instead, as in "Stok #12", or "Stok #?" when that
    // is missing too.
    s.ad = d.stokAdi ? *d.stokAdi : u"Stok #"_s + (d.stokId ? QString::number(*d.stokId) : u"?"_s);
    s.durum = d.durum() == 1 ? u"İKRAM"_s : d.durum() == 2 ? u"İPTAL"_s : QString();
    s.iptal = d.durum() == 2;
    s.notMetni = d.aciklamalar.value_or(QString()).trimmed();
    const double oran = d.indirimOrani.value_or(0);
    const double tutar = d.indirimTutari.value_or(0);
    // The rate wins over the amount when both are set. A whole rate is written without decimals,
    // any other with two.
    if (oran > 0)
        s.indirim = u"İnd: "_s + Ortak::formatPercent(oran, json::wholeText(oran) ? 0 : 2);
    else if (tutar > 0)
        s.indirim = u"İnd: "_s + Ortak::formatMoney(MasaSatisSepeti::indirimKdvDahil(d)) + u" ₺"_s;
    s.tutar = Ortak::formatMoney(d.kdvliTutar.value_or(0)) + u" ₺"_s;
    // A unit stays on the line of its number (no-break spaces).
    s.miktar = miktarMetni(d.miktar.value_or(0)) + u"\u00a0"_s + d.birimAdi.value_or(u"adet"_s) + u" × "_s + fiyatKdvDahil(d)
        + u"\u00a0₺"_s;
    // Depends on the amount alone, so a line with both a rate and an amount shows the percentage
    // in its chip and the amount here.
    if (tutar > 0)
        s.eksi = u"-"_s + Ortak::formatMoney(MasaSatisSepeti::indirimKdvDahil(d)) + u" ₺"_s;
    // These heights mirror the offsets used in paintEvent: 22 for the name, 24 for a note, 22 for
    // a discount chip, and on the right 22 + 18, plus 18 for the deduction. The taller column
    // decides. A plain line gives max(22, 40) + 14 = 54; one with a note and a rate but no amount
    // gives max(68, 40) + 14 = 82. Change both places together.
    const int orta = 22 + (s.notMetni.isEmpty() ? 0 : 24) + (s.indirim.isEmpty() ? 0 : 22);
    const int sag = 22 + 18 + (s.eksi.isEmpty() ? 0 : 18);
    s.h = qMax(orta, sag) + 14;
    return s;
}

void SepetListesi::yenile()
{
    m_satirlar.clear();
    const QList<TblCrSiparisDetay> &lines = m_sepet.detaylar();
    int y = 0;
    const auto grup = [&](bool yeni, const QString &baslik) {
        bool ilk = true;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].yeni() != yeni)
                continue;
            // The header is added on the first match, so a group without lines gets none.
            if (ilk) {
                Satir h;
                h.baslik = baslik;
                h.yeni = yeni;
                h.y = y;
                h.h = 30;
                y += h.h;
                m_satirlar.append(h);
                ilk = false;
            }
            // The basket index i is stored, not the row number; the click callbacks hand it out.
            Satir s = satir(lines[i], i, yeni);
            s.y = y;
            y += s.h;
            m_satirlar.append(s);
        }
    };
    grup(true, u"YENİ EKLENENLER"_s);
    grup(false, u"YAZDIRILMIŞ"_s);
    gonderilenleriCoz();
    m_yukseklik = y;
    verticalScrollBar()->setPageStep(viewport()->height());
    // Content shorter than the viewport gives a range of 0 to 0, so it cannot scroll.
    verticalScrollBar()->setRange(0, qMax(0, m_yukseklik - viewport()->height()));
    viewport()->update();
}

namespace {
// A row bar's key while it moves: the line's id once sent, else its place.
qint64 cubukAnahtari(const TblCrSiparisDetay &d, int index)
{
    // Unsent lines get negative keys, so they cannot meet a real id: index 0 gives -1 and index 1
    // gives -2.
    return d.id > 0 ? d.id : -(index + 1);
}
} // namespace

void SepetListesi::gonderilenleriCoz()
{
    // A line that turned sent (or new) in place, the basket otherwise the same, moves its bar's colour.
    const QList<TblCrSiparisDetay> &lines = m_sepet.detaylar();
    // Same size and the same stock ids in the same places count as an unchanged basket. Adding,
    // removing or reordering different products therefore starts no fade, since the places no
    // longer match.
    bool ayni = lines.size() == m_oncekiSatirlar.size();
    for (int i = 0; ayni && i < lines.size(); ++i)
        ayni = lines[i].stokId == m_oncekiSatirlar[i].first;
    for (int i = 0; ayni && i < lines.size(); ++i)
        if (lines[i].yeni() != m_oncekiSatirlar[i].second)
            m_cubuk->start(cubukAnahtari(lines[i], i), !lines[i].yeni());
    // The snapshot is renewed even when nothing faded, because the next redraw compares against
    // this one.
    m_oncekiSatirlar.clear();
    m_oncekiSatirlar.reserve(lines.size());
    for (const TblCrSiparisDetay &d : lines)
        m_oncekiSatirlar.append({ d.stokId, d.yeni() });
}

// Group headers have a fixed level. For a line, the resting level follows s.yeni, and the key must
// be built exactly as in gonderilenleriCoz() or a running fade would not be found.
qreal SepetListesi::cubukSeviyesi(int row) const
{
    const Satir &s = m_satirlar.at(row);
    if (s.line < 0)
        return s.yeni ? 0 : 1;
    return m_cubuk->level(cubukAnahtari(m_sepet.detaylar().at(s.line), s.line), !s.yeni);
}

// Takes the scroll value off the content position: a row at y 300 with the list scrolled by 120
// lies at 180.
QRect SepetListesi::satirAlani(int row) const
{
    const Satir &s = m_satirlar.at(row);
    return { 0, s.y - verticalScrollBar()->value(), viewport()->width(), s.h };
}

// Strip at the row's left edge for the menu icon. Painting and click handling both use it, so the
// icon and its active area stay together.
QRect SepetListesi::aksiyonAlani(int row) const
{
    const QRect r = satirAlani(row);
    return { r.left() + 6, r.top(), 28, r.height() };
}

void SepetListesi::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const int ust = verticalScrollBar()->value();
    const int alt = ust + viewport()->height();
    // Rows are sorted by y: find the first visible one by halving.
    int lo = 0, hi = int(m_satirlar.size());
    // A row ending exactly at the top edge counts as hidden. With rows ending at 30, 84 and 138
    // and a top of 84, the search stops at index 2.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (m_satirlar[mid].y + m_satirlar[mid].h <= ust)
            lo = mid + 1;
        else
            hi = mid;
    }
    for (int i = lo; i < m_satirlar.size() && m_satirlar[i].y < alt; ++i) {
        const Satir &s = m_satirlar[i];
        const QRect r = satirAlani(i);
        if (s.line < 0) {
            const Theme::Role role = s.yeni ? Theme::Role::green : Theme::Role::blueGrey;
            p.fillRect(r, Theme::color(role, 0.10));
            IconGlyph(s.yeni ? u"fiber_new"_s : u"print"_s).paint(p, QRectF(r.left() + 10, r.top(), 20, r.height()),
                Theme::color(role).darker(130), 16);
            QFont f = Theme::font(Theme::Type::label);
            f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
            p.setFont(f);
            p.setPen(Theme::color(role).darker(130));
            p.drawText(r.adjusted(36, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, s.baslik);
            continue;
        }
        const QColor bar = DecorationFade::mix(Theme::color(Theme::Role::teal), Theme::color(Theme::Role::blueGrey), cubukSeviyesi(i));
        p.fillRect(QRect(r.left(), r.top() + 6, 3, r.height() - 12), bar);
        IconGlyph(u"more_vert"_s).paint(p, aksiyonAlani(i), bar, 20);
        p.setPen(Theme::color(Theme::Role::border));
        p.drawLine(r.bottomLeft(), r.bottomRight());

        const int sagG = 130;
        // The middle column takes what the left strip (40), the right column (130) and a gap (10)
        // leave: 220 of a 400 pixel row.
        const QRect orta(r.left() + 40, r.top() + 7, r.width() - 40 - sagG - 10, r.height() - 14);
        QFont f = Theme::font(Theme::Type::bodyStrong);
        f.setStrikeOut(s.iptal);
        p.setFont(Theme::font(Theme::Type::caption));
        p.setPen(Theme::color(Theme::Role::muted));
        const int noG = QFontMetrics(p.font()).horizontalAdvance(s.no) + 6;
        p.drawText(QRect(orta.left(), orta.top(), noG, 20), Qt::AlignLeft | Qt::AlignVCenter, s.no);
        p.setFont(f);
        p.setPen(Theme::color(Theme::Role::strongText));
        // Reserves room for the 6 pixel gap and the 44 pixel badge, so a long name is shortened
        // before it can push the badge into the right column.
        const int rozetG = s.durum.isEmpty() ? 0 : 52;
        const QRect adAlani(orta.left() + noG, orta.top(), orta.width() - noG - rozetG, 20);
        const QString ad = QFontMetrics(f).elidedText(s.ad, Qt::ElideRight, adAlani.width());
        p.drawText(adAlani, Qt::AlignLeft | Qt::AlignVCenter, ad);
        if (!s.durum.isEmpty()) {
            const Theme::Role role = s.iptal ? Theme::Role::orange : Theme::Role::purple;
            const QRectF rozet(adAlani.left() + QFontMetrics(f).horizontalAdvance(ad) + 6, orta.top() + 2, 44, 16);
            p.setPen(QPen(Theme::color(role, 0.5), 1));
            p.setBrush(Theme::color(role, 0.12));
            p.drawRoundedRect(rozet, 4, 4);
            p.setFont(Theme::font(Theme::Type::caption));
            p.setPen(Theme::color(role).darker(130));
            p.drawText(rozet, Qt::AlignCenter, s.durum);
        }
        int y = orta.top() + 22;
        if (!s.notMetni.isEmpty()) {
            const QRectF cip(orta.left(), y, orta.width(), 22);
            p.setPen(Qt::NoPen);
            p.setBrush(Theme::color(Theme::Role::amber, 0.14));
            p.drawRoundedRect(cip, 5, 5);
            IconGlyph(u"sticky_note_2"_s).paint(p, QRectF(cip.left() + 4, y, 16, 22), Theme::color(Theme::Role::amber).darker(140), 13);
            p.setFont(Theme::font(Theme::Type::caption));
            p.setPen(Theme::color(Theme::Role::amber).darker(160));
            const QFontMetrics cm(p.font());
            // The 26 is the 22 and 4 pixels trimmed from the chip's sides. Text is cut at about
            // two inner widths less one average character, as it may wrap once.
            p.drawText(cip.adjusted(22, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                cm.elidedText(s.notMetni, Qt::ElideRight, int(cip.width() - 26) * 2 - cm.averageCharWidth()));
            // Only a note moves y on, so without one the discount chip takes its place.
            y += 24;
        }
        if (!s.indirim.isEmpty()) {
            p.setFont(Theme::font(Theme::Type::caption));
            const int g = QFontMetrics(p.font()).horizontalAdvance(s.indirim) + 12;
            const QRectF cip(orta.left(), y, g, 18);
            p.setPen(Qt::NoPen);
            p.setBrush(Theme::color(Theme::Role::red, 0.12));
            p.drawRoundedRect(cip, 5, 5);
            p.setPen(Theme::color(Theme::Role::red));
            p.drawText(cip, Qt::AlignCenter, s.indirim);
        }

        const QRect sag(r.right() - sagG - 8, r.top() + 7, sagG, r.height() - 14);
        QFont tutar = Theme::font(Theme::Type::bodyStrong);
        tutar.setStrikeOut(s.iptal);
        p.setFont(tutar);
        p.setPen(s.iptal ? Theme::color(Theme::Role::hint) : Theme::color(Theme::Role::accent));
        p.drawText(QRect(sag.left(), sag.top(), sag.width(), 20), Qt::AlignRight | Qt::AlignVCenter, s.tutar);
        p.setFont(Theme::font(Theme::Type::caption));
        p.setPen(Theme::color(Theme::Role::muted));
        // Shortened from the left, so the unit price at the end stays readable.
        p.drawText(QRect(sag.left(), sag.top() + 22, sag.width(), 18), Qt::AlignRight | Qt::AlignVCenter,
            QFontMetrics(p.font()).elidedText(s.miktar, Qt::ElideLeft, sag.width()));
        if (!s.eksi.isEmpty()) {
            p.setPen(Theme::color(Theme::Role::red));
            p.drawText(QRect(sag.left(), sag.top() + 40, sag.width(), 18), Qt::AlignRight | Qt::AlignVCenter, s.eksi);
        }
    }
}

// Row heights do not depend on the width, so a resize only needs a new scroll range and no rebuilt
// rows.
void SepetListesi::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, m_yukseklik - viewport()->height()));
}

// Finds the basket row under the pointer; headers do not react. The icon strip calls onAksiyon and
// the rest of the row onDuzenle. Without an onAksiyon handler, a click on the strip does nothing
// instead of opening the edit.
void SepetListesi::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    for (int i = 0; i < m_satirlar.size(); ++i) {
        if (m_satirlar[i].line < 0 || !satirAlani(i).contains(at))
            continue;
        // Copied out first, because a handler that leads to yenile() clears m_satirlar. For the
        // same reason the loop ends right after the call.
        const int line = m_satirlar[i].line;
        if (aksiyonAlani(i).contains(at)) {
            if (onAksiyon)
                onAksiyon(line);
        } else if (onDuzenle) {
            onDuzenle(line);
        }
        return;
    }
}
