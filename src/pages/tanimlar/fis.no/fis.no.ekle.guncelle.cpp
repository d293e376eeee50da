#include "pages/tanimlar/fis.no/fis.no.ekle.guncelle.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/icons.h"
#include "pages/tanimlar/yuzen.buton.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Fiş No Tanımla"_s;
    a.duzenlemeBasligi = u"Fiş No Düzenle"_s;
    a.getirPath = u"/Tanimlar/FisNoTanimGetirId"_s;
    a.kaydetPath = u"/Tanimlar/FisNoTanimEkleGuncelle"_s;
    return a;
}

QLabel *bolumBasligi(const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(u"bolumBasligi"_s);
    l->setFont(appFont(13, QFont::Bold));
    l->setStyleSheet(u"color:#757575;padding-top:8px;"_s);
    return l;
}

QColor acik(const QColor &c, qreal alpha)
{
    QColor out = c;
    out.setAlphaF(alpha);
    return out;
}

QString rgba(const QColor &c, qreal alpha)
{
    return u"rgba(%1,%2,%3,%4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(int(alpha * 255));
}

} // namespace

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
    return std::max(44, int(width / 2.8));
}

void BelgeTipKutusu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor renk = m_tip.renk;
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(r, 10, 10);
    p.fillPath(path, Qt::white);
    const qreal seviye = m_secim.seviye();
    p.fillPath(path, acik(renk, 0.10 * seviye));
    p.setPen(QPen(m_secim.karisim(QColor(0xE0, 0xE0, 0xE0), renk), 1.0 + 0.5 * seviye));
    p.drawPath(path);

    const int pad = 12;
    const QRectF ikon(pad, (height() - 22) / 2.0, 22, 22);
    IconGlyph(m_tip.ikon).paint(p, ikon, renk, 22);
    qreal sag = width() - pad;
    if (secili()) {
        const QRectF tik(width() - pad - 20, (height() - 20) / 2.0, 20, 20);
        IconGlyph(u"check_circle"_s).paint(p, tik, renk, 20);
        sag = tik.left() - 6;
    }
    QFont f = appFont(13, secili() ? QFont::Bold : QFont::Medium);
    p.setFont(f);
    p.setPen(secili() ? renk : QColor(0x42, 0x42, 0x42));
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
    static const QList<BelgeTipi> l {
        { 1, u"Satış Faturası"_s, u"STF"_s, true, QColor(0x2E, 0x7D, 0x32), u"receipt"_s },
        { 2, u"Satınalma Faturası"_s, u"SAF"_s, true, QColor(0xC6, 0x28, 0x28), u"shopping_cart"_s },
        { 3, u"Çek / Senet"_s, u"CKS"_s, false, QColor(0x15, 0x65, 0xC0), u"account_balance"_s },
        { 4, u"Kasa İşlem"_s, u"KAS"_s, false, QColor(0xF5, 0x7F, 0x17), u"account_balance_wallet"_s },
        { 5, u"Banka İşlem"_s, u"BNK"_s, false, QColor(0x6A, 0x1B, 0x9A), u"credit_card"_s },
        { 6, u"Stok No"_s, u"STK"_s, false, QColor(0x00, 0x83, 0x8F), u"inventory_2"_s },
        { 7, u"Sipariş"_s, u"SIP"_s, true, QColor(0x45, 0x27, 0xA0), u"assignment"_s },
        { 8, u"İrsaliye"_s, u"IRS"_s, true, QColor(0x55, 0x8B, 0x2F), u"local_shipping"_s },
    };
    return l;
}

const BelgeTipi *FisNoEkleGuncelle::belgeTipi(int deger)
{
    for (const BelgeTipi &t : belgeTipleri()) {
        if (t.deger == deger)
            return &t;
    }
    return nullptr;
}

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

FisNoEkleGuncelle::FisNoEkleGuncelle(qint64 id, QWidget *parent)
    : TanimEditor(id, ayar(), parent)
{
    setObjectName(u"FisNoEkleGuncelle"_s);

    bolum(u"Belge Tipi"_s);
    auto *izgara = new QWidget;
    izgara->setObjectName(u"belgeTipSecici"_s);
    auto *grid = new QGridLayout(izgara);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    for (int i = 0; i < belgeTipleri().size(); ++i) {
        auto *k = new BelgeTipKutusu(belgeTipleri()[i]);
        const int deger = belgeTipleri()[i].deger;
        connect(k, &QAbstractButton::clicked, this, [this, deger] { tipSec(deger); });
        grid->addWidget(k, i / 2, i % 2);
        m_kutular << k;
    }
    alanEkle(izgara);

    bolum(u"Fiş No Başlangıç"_s);
    m_onizleme = new QFrame;
    m_onizleme->setObjectName(u"baslangicBilgisi"_s);
    auto *oh = new QHBoxLayout(m_onizleme);
    oh->setContentsMargins(12, 10, 12, 10);
    oh->setSpacing(8);
    auto *goz = new QLabel;
    goz->setObjectName(u"gozIkonu"_s);
    oh->addWidget(goz);
    m_onizlemeMetin = new QLabel;
    m_onizlemeMetin->setObjectName(u"onizlemeMetni"_s);
    m_onizlemeMetin->setTextFormat(Qt::RichText);
    m_onizlemeMetin->setWordWrap(true);
    oh->addWidget(m_onizlemeMetin, 1);
    alanEkle(m_onizleme);
    NuvFormField *baslangic = metinAlani(u"baslangic"_s,
        { .label = u"Başlangıç Değeri"_s, .icon = u"pin"_s, .hint = u"Örn: STF000000000"_s, .isRequired = true });
    baslangic->setOnChanged([this](const QString &) { ciz(); });

    // Shown only for the kinds that split their series by module.
    m_modulBolumu = new QWidget;
    m_modulBolumu->setObjectName(u"modulBolumu"_s);
    auto *mv = new QVBoxLayout(m_modulBolumu);
    mv->setContentsMargins(0, 0, 0, 0);
    mv->setSpacing(10);
    mv->addWidget(bolumBasligi(u"Modül No"_s));
    auto *not_ = new QLabel(u"Farklı modüller için farklı seri kullanmak istiyorsanız modül numarasını girin. Tek seri "
                            "kullanacaksanız 0 bırakın."_s);
    not_->setObjectName(u"modulNotu"_s);
    not_->setWordWrap(true);
    not_->setStyleSheet(u"background:#E3F2FD;color:#0D47A1;border-radius:8px;padding:10px;font-size:12px;"_s);
    mv->addWidget(not_);
    NuvFormField *modul = metinAlani(u"modulNo"_s,
        { .label = u"Modül No"_s,
            .icon = u"view_module"_s,
            .hint = u"0"_s,
            .keyboardType = NuvFormField::KeyboardType::number });
    formDuzeni()->removeWidget(modul);
    mv->addWidget(modul);
    alanEkle(m_modulBolumu);

    bolum(u"Açıklama"_s);
    metinAlani(u"aciklama"_s,
        { .label = u"Açıklama"_s, .icon = u"description"_s, .hint = u"Bu tanım için açıklama giriniz"_s, .maxLines = 2 });

    // The checks of this editor are alerts, not the snack bar of the common save.
    QObject::disconnect(kaydetButonu(), &QAbstractButton::clicked, this, nullptr);
    connect(kaydetButonu(), &QAbstractButton::clicked, this, [this] { kaydetKontrollu(); });

    ciz();
}

void FisNoEkleGuncelle::tipSec(int deger)
{
    const BelgeTipi *tip = belgeTipi(deger);
    if (!tip)
        return;
    m_belgeTip = deger;
    // Only a field without any text takes the default; typed blanks stay.
    if (metin(u"baslangic"_s).isEmpty())
        alan(u"baslangic"_s)->setText(tip->varsayilanBaslangic());
    if (!tip->modulNoGerekli)
        alan(u"modulNo"_s)->setText(u"0"_s);
    ciz();
}

bool FisNoEkleGuncelle::modulNoGorunur() const
{
    const BelgeTipi *tip = m_belgeTip ? belgeTipi(*m_belgeTip) : nullptr;
    return tip && tip->modulNoGerekli;
}

QString FisNoEkleGuncelle::onizlemeMetni() const
{
    const BelgeTipi *tip = m_belgeTip ? belgeTipi(*m_belgeTip) : nullptr;
    if (!tip)
        return {};
    const auto [t, sonraki] = onizleme(metin(u"baslangic"_s), *tip);
    return u"Sıradaki no'lar: "_s + t + u" → "_s + sonraki;
}

void FisNoEkleGuncelle::ciz()
{
    const BelgeTipi *tip = m_belgeTip ? belgeTipi(*m_belgeTip) : nullptr;
    for (BelgeTipKutusu *k : m_kutular)
        k->setSecili(m_belgeTip && k->deger() == *m_belgeTip);
    alan(u"baslangic"_s)->setHint(tip ? tip->varsayilanBaslangic() : u"Örn: STF000000000"_s);
    m_onizleme->setVisible(tip != nullptr);
    if (tip) {
        const auto [t, sonraki] = onizleme(metin(u"baslangic"_s), *tip);
        const QString sayi = u"<b style=\"font-family:monospace;color:%1;\">%2</b>"_s;
        const QString gri = u"<span style=\"color:#757575;font-size:12px;\">%1</span>"_s;
        m_onizlemeMetin->setText(gri.arg(u"Sıradaki no'lar: "_s) + sayi.arg(tip->renk.name(), t.toHtmlEscaped())
            + gri.arg(u" → "_s) + sayi.arg(tip->renk.name(), sonraki.toHtmlEscaped()));
        m_onizlemeMetin->setProperty("metin", onizlemeMetni());
        m_onizleme->setStyleSheet(u"QFrame#baslangicBilgisi{background:%1;border:1px solid %2;border-radius:8px;}"_s.arg(
            rgba(tip->renk, 0.08), rgba(tip->renk, 0.3)));
        if (auto *goz = m_onizleme->findChild<QLabel *>(u"gozIkonu"_s))
            goz->setPixmap(materialIcon(u"visibility"_s, QColor(0x75, 0x75, 0x75), 18).pixmap(18, 18));
    }
    m_modulBolumu->setVisible(modulNoGorunur());
}

void FisNoEkleGuncelle::kayitYuklendi(const Json &kayit)
{
    const Json *v = json::member(kayit, "belgeTip");
    const auto n = v ? json::intOf(*v) : std::nullopt;
    m_belgeTip = n ? std::optional<int>(int(*n)) : std::nullopt;
    ciz();
}

Json FisNoEkleGuncelle::kayitGovdesi() const
{
    bool ok = false;
    const qint64 modulNo = metin(u"modulNo"_s).trimmed().toLongLong(&ok);
    JsonObject b;
    b["id"] = id();
    b["belgeTip"] = m_belgeTip.value_or(0);
    b["baslangic"] = json::fromQString(metin(u"baslangic"_s).trimmed());
    b["aciklama"] = json::fromQString(metin(u"aciklama"_s).trimmed());
    b["modulNo"] = ok ? modulNo : 0;
    return b;
}

QCoro::Task<void> FisNoEkleGuncelle::kaydetKontrollu()
{
    if (m_kontrolEdiliyor || kaydediliyor())
        co_return;
    QString uyari;
    if (!m_belgeTip)
        uyari = u"Lütfen belge tipini seçiniz."_s;
    else if (metin(u"baslangic"_s).trimmed().isEmpty())
        uyari = u"Başlangıç değeri boş olamaz."_s;
    if (!uyari.isEmpty()) {
        QPointer<FisNoEkleGuncelle> self(this);
        m_kontrolEdiliyor = true;
        co_await NuvDialogs::showAlert(u"Uyarı"_s, uyari);
        if (self)
            m_kontrolEdiliyor = false;
        co_return;
    }
    co_await kaydet();
}
