/*
 * Edits the start value of a document number series: tiles choose the document kind, a text gives
 * the first number and a preview shows the first two. The chosen kind lives in the form's belgeTip
 * value, not in the tiles; secilenTip reads it and belgeTipi finds its table entry. tipSec, edits
 * of the start value and loading all end in ciz, which derives tiles, hint, preview and module
 * section from that state. validate refuses a missing kind or a blank start, and extendBody writes
 * the trimmed texts.
 */
#include "pages/tanimlar/fis.no/fis.no.ekle.guncelle.h"

#include "library/components/icons.h"
#include "library/services/paths.tanimlar.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

// ---- kind tile -------------------------------------------------------------------------------

BelgeTipKutusu::BelgeTipKutusu(const BelgeTipi &tip, QWidget *parent)
    : QAbstractButton(parent)
    , m_tip(tip)
    , m_secim(this)
{
    setObjectName(u"belgeTipKutusu"_s);
    setText(tip.ad);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(44);
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

QSize BelgeTipKutusu::sizeHint() const
{
    return { 196, 70 };
}

int BelgeTipKutusu::heightForWidth(int width) const
{
    // Keeps the ratio of sizeHint, 196 / 2.8 = 70, but does not go below 44: a width of 100 would
    // give 35 and gets 44.
    return std::max(44, int(width / 2.8));
}

void BelgeTipKutusu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor renk = Theme::color(m_tip.renk);
    // Inset by 1 pixel so the border stays inside the widget: at level 1 the pen is 1.5 wide and
    // reaches 0.75 outwards.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(r, 10, 10);
    p.fillPath(path, Theme::color(Theme::Role::surface));
    // The level scales tint and border together: 0 gives the plain surface with a 1.0 pen, 1 gives
    // a 0.10 tint and a 1.5 pen.
    const qreal seviye = m_secim.seviye();
    p.fillPath(path, Theme::color(m_tip.renk, 0.10 * seviye));
    p.setPen(QPen(m_secim.karisim(Theme::color(Theme::Role::border), renk), 1.0 + 0.5 * seviye));
    p.drawPath(path);

    const int pad = 12;
    const QRectF ikon(pad, (height() - 22) / 2.0, 22, 22);
    IconGlyph(m_tip.ikon).paint(p, ikon, renk, 22);
    // Right end of the text. At width 196 it is 184, or 158 with the check mark (164 less a gap of
    // 6), so from its start at 44 the name has 140 or 114 pixels before it is elided.
    qreal sag = width() - pad;
    if (secili()) {
        const QRectF tik(width() - pad - 20, (height() - 20) / 2.0, 20, 20);
        IconGlyph(u"check_circle"_s).paint(p, tik, renk, 20);
        sag = tik.left() - 6;
    }
    QFont f = appFont(13, secili() ? QFont::Bold : QFont::Medium);
    p.setFont(f);
    p.setPen(secili() ? renk : Theme::color(Theme::Role::grey));
    const QRectF yazi(ikon.right() + 10, 0, sag - ikon.right() - 10, height());
    p.drawText(yazi, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(f).elidedText(m_tip.ad, Qt::ElideRight, int(yazi.width())));
    if (hasFocus()) {
        p.setPen(QPen(renk, 1, Qt::DotLine));
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 8, 8);
    }
}

// ---- editor ----------------------------------------------------------------------------------

const QList<BelgeTipi> &FisNoEkleGuncelle::belgeTipleri()
{
    // Static, so the pointers belgeTipi gives out stay valid. The position decides only the tile's
    // place, the number is what is stored. The flag is true for 1, 2, 7 and 8, the kinds that show
    // the module section.
    static const QList<BelgeTipi> l {
        { 1, u"Satış Faturası"_s, u"STF"_s, true, Theme::Role::green, u"receipt"_s },
        { 2, u"Satınalma Faturası"_s, u"SAF"_s, true, Theme::Role::red, u"shopping_cart"_s },
        { 3, u"Çek / Senet"_s, u"CKS"_s, false, Theme::Role::accent, u"account_balance"_s },
        { 4, u"Kasa İşlem"_s, u"KAS"_s, false, Theme::Role::amber, u"account_balance_wallet"_s },
        { 5, u"Banka İşlem"_s, u"BNK"_s, false, Theme::Role::indigo, u"credit_card"_s },
        { 6, u"Stok No"_s, u"STK"_s, false, Theme::Role::cyan, u"inventory_2"_s },
        { 7, u"Sipariş"_s, u"SIP"_s, true, Theme::Role::deepPurple, u"assignment"_s },
        { 8, u"İrsaliye"_s, u"IRS"_s, true, Theme::Role::lightGreen, u"local_shipping"_s },
    };
    return l;
}

const BelgeTipi *FisNoEkleGuncelle::belgeTipi(int deger)
{
    for (const BelgeTipi &t : belgeTipleri()) {
        if (t.deger == deger)
            return &t;
    }
    // Callers have to test for this, as a number outside the table has no entry.
    return nullptr;
}

// Splits the text at its first digit and counts up the rest: STF000000009 gives STF and 000000009,
// then STF000000010. The padding only adds zeros, so A99 becomes A100. A blank text is treated as
// the kind's prefix with 000000001.
QPair<QString, QString> FisNoEkleGuncelle::onizleme(const QString &baslangic, const BelgeTipi &tip)
{
    QString t = baslangic.trimmed();
    if (t.isEmpty())
        t = tip.onEk + u"000000001"_s;
    int i = 0;
    while (i < t.size() && !(t[i] >= u'0' && t[i] <= u'9'))
        ++i;
    const QString p = t.left(i);
    const QString d = t.mid(i);
    // Stays as the second number when the rest cannot be counted up: no digits at all, other
    // characters among them, or a number too large for qint64. The largest qint64 is left out too,
    // as n + 1 would overflow.
    QString sonraki = u"000000002"_s;
    bool rakam = !d.isEmpty();
    for (const QChar c : d)
        rakam = rakam && c >= u'0' && c <= u'9';
    bool ok = false;
    const qint64 n = rakam ? d.toLongLong(&ok) : 0;
    if (ok && n < std::numeric_limits<qint64>::max())
        sonraki = QString::number(n + 1).rightJustified(d.size(), u'0');
    return { t, p + sonraki };
}

namespace {

RecordForm fisNoFormu()
{
    using K = FieldKind;
    return {
        .titles = { u"Fiş No Tanımla"_s, u"Fiş No Düzenle"_s },
        .paths = { Paths::fisNoTanimGetirId, Paths::fisNoTanimEkleGuncelle },
        .fields = {
            { u"belgeTip"_s, {}, K::integer }, // the kind tiles
            { u"baslangic"_s, u"Başlangıç Değeri"_s, K::text, { .icon = u"pin"_s, .hint = u"Örn: STF000000000"_s, .required = true } },
            { u"modulNo"_s, u"Modül No"_s, K::integer, { .icon = u"view_module"_s, .hint = u"0"_s, .empty = 0 } },
            { u"aciklama"_s, u"Açıklama"_s, K::text, { .icon = u"description"_s, .hint = u"Bu tanım için açıklama giriniz"_s, .lines = 2 } },
        },
        .layout = Column {
            Section { u"Belge Tipi"_s, Slot { u"belgeTipSecici"_s } },
            Section { u"Fiş No Başlangıç"_s, Slot { u"onizleme"_s }, "baslangic" },
            // Shown only for the kinds that split their series by module.
            Slot { u"modulBolumu"_s, Section { u"Modül No"_s, Slot { u"modulNotu"_s }, "modulNo" } },
            Section { u"Açıklama"_s, "aciklama" },
        },
        .bodyOrder = { u"id"_s, u"belgeTip"_s, u"baslangic"_s, u"aciklama"_s, u"modulNo"_s },
        // The checks of this editor are alerts, not the snack bar of the common save.
        .alertChecks = true,
    };
}

} // namespace

FisNoEkleGuncelle::FisNoEkleGuncelle(qint64 id, QWidget *parent)
    : RecordEditor(id, fisNoFormu(), parent)
{
    setObjectName(u"FisNoEkleGuncelle"_s);
    auto *izgara = new QWidget;
    auto *grid = new QGridLayout(izgara);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    for (int i = 0; i < belgeTipleri().size(); ++i) {
        auto *k = new BelgeTipKutusu(belgeTipleri()[i]);
        // Copied for each tile, so its click handler passes on its own number. The tiles stand two
        // to a row: index 5 lands in row 2, column 1.
        const int deger = belgeTipleri()[i].deger;
        connect(k, &QAbstractButton::clicked, this, [this, deger] { tipSec(deger); });
        grid->addWidget(k, i / 2, i % 2);
        m_kutular << k;
    }
    slot(u"belgeTipSecici"_s)->layout()->addWidget(izgara);

    m_onizleme = new QFrame;
    m_onizleme->setObjectName(u"baslangicBilgisi"_s);
    auto *oh = new QHBoxLayout(m_onizleme);
    oh->setContentsMargins(12, 10, 12, 10);
    oh->setSpacing(8);
    auto *goz = new QLabel;
    goz->setObjectName(u"gozIkonu"_s);
    goz->setPixmap(Theme::icon(u"visibility"_s, Theme::Role::muted, 18).pixmap(18, 18));
    oh->addWidget(goz);
    m_onizlemeMetin = new QLabel;
    m_onizlemeMetin->setObjectName(u"onizlemeMetni"_s);
    m_onizlemeMetin->setTextFormat(Qt::RichText);
    m_onizlemeMetin->setWordWrap(true);
    oh->addWidget(m_onizlemeMetin, 1);
    slot(u"onizleme"_s)->layout()->addWidget(m_onizleme);

    auto *not_ = new QLabel(u"Farklı modüller için farklı seri kullanmak istiyorsanız modül numarasını girin. Tek seri "
                            "kullanacaksanız 0 bırakın."_s);
    not_->setObjectName(u"modulNotu"_s);
    not_->setWordWrap(true);
    not_->setContentsMargins(10, 10, 10, 10);
    Theme::setType(not_, Theme::Type::label);
    Theme::setTint(not_, Theme::Role::accent, 0.10, 0);
    slot(u"modulNotu"_s)->layout()->addWidget(not_);

    // Only the start value is followed here; tipSec calls ciz itself after changing the kind.
    connect(this, &RecordEditor::fieldChanged, this, [this](const QString &key) {
        if (key == u"baslangic"_s)
            ciz();
    });
    // ciz uses the preview frame and its label, so both have to exist by now.
    ciz();
}

// Stays empty while belgeTip holds no number, which is how validate tells that no kind was chosen.
std::optional<int> FisNoEkleGuncelle::secilenTip() const
{
    const std::optional<qint64> n = json::intOf(value(u"belgeTip"_s));
    return n ? std::optional<int>(int(*n)) : std::nullopt;
}

void FisNoEkleGuncelle::tipSec(int deger)
{
    const BelgeTipi *tip = belgeTipi(deger);
    if (!tip)
        return;
    setValue(u"belgeTip"_s, deger);
    // Only a field without any text takes the default; typed blanks stay.
    if (text(u"baslangic"_s).isEmpty())
        setText(u"baslangic"_s, tip->varsayilanBaslangic());
    // Clears a number typed for another kind, since the section is hidden for this one: going from
    // kind 1 with module 3 to kind 4 leaves 0.
    if (!tip->modulNoGerekli)
        setText(u"modulNo"_s, u"0"_s);
    // Has to come after the values are set, because ciz reads them back from the form.
    ciz();
}

bool FisNoEkleGuncelle::modulNoGorunur() const
{
    const std::optional<int> t = secilenTip();
    const BelgeTipi *tip = t ? belgeTipi(*t) : nullptr;
    return tip && tip->modulNoGerekli;
}

QString FisNoEkleGuncelle::onizlemeMetni() const
{
    const std::optional<int> t = secilenTip();
    const BelgeTipi *tip = t ? belgeTipi(*t) : nullptr;
    if (!tip)
        return {};
    const auto [ilk, sonraki] = onizleme(text(u"baslangic"_s), *tip);
    return u"Sıradaki no'lar: "_s + ilk + u" → "_s + sonraki;
}

void FisNoEkleGuncelle::ciz()
{
    const std::optional<int> t = secilenTip();
    const BelgeTipi *tip = t ? belgeTipi(*t) : nullptr;
    for (BelgeTipKutusu *k : m_kutular)
        k->setSecili(t && k->deger() == *t);
    field(u"baslangic"_s)->setHint(tip ? tip->varsayilanBaslangic() : u"Örn: STF000000000"_s);
    m_onizleme->setVisible(tip != nullptr);
    if (tip) {
        const auto [ilk, sonraki] = onizleme(text(u"baslangic"_s), *tip);
        const QString renk = Theme::color(tip->renk).name();
        const QString sayi = u"<b style=\"font-family:monospace;color:%1;\">%2</b>"_s;
        // The colour is filled in now, which leaves %2 as the lowest place for the gri.arg calls
        // below.
        const QString gri = u"<span style=\"color:%1;font-size:12px;\">%2</span>"_s.arg(Theme::color(Theme::Role::muted).name());
        // The label shows rich text, so what the user typed is escaped, or a < in it could be read
        // as the start of a tag.
        m_onizlemeMetin->setText(gri.arg(u"Sıradaki no'lar: "_s) + sayi.arg(renk, ilk.toHtmlEscaped()) + gri.arg(u" → "_s)
            + sayi.arg(renk, sonraki.toHtmlEscaped()));
        m_onizlemeMetin->setProperty("metin", onizlemeMetni());
        Theme::setTint(m_onizleme, tip->renk);
    }
    slot(u"modulBolumu"_s)->setVisible(modulNoGorunur());
}

// Gives the first complaint only, the kind before the start value; an empty string means there is
// none.
QString FisNoEkleGuncelle::validate() const
{
    if (!secilenTip())
        return u"Lütfen belge tipini seçiniz."_s;
    if (text(u"baslangic"_s).trimmed().isEmpty())
        return u"Başlangıç değeri boş olamaz."_s;
    return {};
}

void FisNoEkleGuncelle::recordLoaded(const Json &)
{
    ciz();
}

void FisNoEkleGuncelle::extendBody(JsonObject &body) const
{
    body["id"] = id();
    body["belgeTip"] = secilenTip().value_or(0);
    // validate tests a trimmed copy and leaves the field as typed, so blanks around the text have
    // to be cut here. modulNo is not set in this method.
    body["baslangic"] = json::fromQString(text(u"baslangic"_s).trimmed());
    body["aciklama"] = json::fromQString(text(u"aciklama"_s).trimmed());
}
