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

namespace {

TanimEditorAyar ayar()
{
    TanimEditorAyar a;
    a.eklemeBasligi = u"Fiş No Tanımla"_qs;
    a.duzenlemeBasligi = u"Fiş No Düzenle"_qs;
    a.getirPath = u"/Tanimlar/FisNoTanimGetirId"_qs;
    a.kaydetPath = u"/Tanimlar/FisNoTanimEkleGuncelle"_qs;
    return a;
}

QLabel *bolumBasligi(const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(u"bolumBasligi"_qs);
    l->setFont(appFont(13, QFont::Bold));
    l->setStyleSheet(u"color:#757575;padding-top:8px;"_qs);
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
    return u"rgba(%1,%2,%3,%4)"_qs.arg(c.red()).arg(c.green()).arg(c.blue()).arg(int(alpha * 255));
}

} // namespace

// ---- kind tile -------------------------------------------------------------------------------

BelgeTipKutusu::BelgeTipKutusu(const BelgeTipi &tip, QWidget *parent)
    : QAbstractButton(parent)
    , m_tip(tip)
    , m_secim(this)
{
    setObjectName(u"belgeTipKutusu"_qs);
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
        IconGlyph(u"check_circle"_qs).paint(p, tik, renk, 20);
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
        { 1, u"Satış Faturası"_qs, u"STF"_qs, true, QColor(0x2E, 0x7D, 0x32), u"receipt"_qs },
        { 2, u"Satınalma Faturası"_qs, u"SAF"_qs, true, QColor(0xC6, 0x28, 0x28), u"shopping_cart"_qs },
        { 3, u"Çek / Senet"_qs, u"CKS"_qs, false, QColor(0x15, 0x65, 0xC0), u"account_balance"_qs },
        { 4, u"Kasa İşlem"_qs, u"KAS"_qs, false, QColor(0xF5, 0x7F, 0x17), u"account_balance_wallet"_qs },
        { 5, u"Banka İşlem"_qs, u"BNK"_qs, false, QColor(0x6A, 0x1B, 0x9A), u"credit_card"_qs },
        { 6, u"Stok No"_qs, u"STK"_qs, false, QColor(0x00, 0x83, 0x8F), u"inventory_2"_qs },
        { 7, u"Sipariş"_qs, u"SIP"_qs, true, QColor(0x45, 0x27, 0xA0), u"assignment"_qs },
        { 8, u"İrsaliye"_qs, u"IRS"_qs, true, QColor(0x55, 0x8B, 0x2F), u"local_shipping"_qs },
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
        t = tip.onEk + u"000000001"_qs;
    int i = 0;
    while (i < t.size() && !(t[i] >= u'0' && t[i] <= u'9'))
        ++i;
    const QString p = t.left(i);
    const QString d = t.mid(i);
    QString sonraki = u"000000002"_qs;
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
    setObjectName(u"FisNoEkleGuncelle"_qs);

    bolum(u"Belge Tipi"_qs);
    auto *izgara = new QWidget;
    izgara->setObjectName(u"belgeTipSecici"_qs);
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

    bolum(u"Fiş No Başlangıç"_qs);
    m_onizleme = new QFrame;
    m_onizleme->setObjectName(u"baslangicBilgisi"_qs);
    auto *oh = new QHBoxLayout(m_onizleme);
    oh->setContentsMargins(12, 10, 12, 10);
    oh->setSpacing(8);
    auto *goz = new QLabel;
    goz->setObjectName(u"gozIkonu"_qs);
    oh->addWidget(goz);
    m_onizlemeMetin = new QLabel;
    m_onizlemeMetin->setObjectName(u"onizlemeMetni"_qs);
    m_onizlemeMetin->setTextFormat(Qt::RichText);
    m_onizlemeMetin->setWordWrap(true);
    oh->addWidget(m_onizlemeMetin, 1);
    alanEkle(m_onizleme);
    NuvFormField *baslangic = metinAlani(u"baslangic"_qs,
        { .label = u"Başlangıç Değeri"_qs, .icon = u"pin"_qs, .hint = u"Örn: STF000000000"_qs, .isRequired = true });
    baslangic->setOnChanged([this](const QString &) { ciz(); });

    // Shown only for the kinds that split their series by module.
    m_modulBolumu = new QWidget;
    m_modulBolumu->setObjectName(u"modulBolumu"_qs);
    auto *mv = new QVBoxLayout(m_modulBolumu);
    mv->setContentsMargins(0, 0, 0, 0);
    mv->setSpacing(10);
    mv->addWidget(bolumBasligi(u"Modül No"_qs));
    auto *not_ = new QLabel(u"Farklı modüller için farklı seri kullanmak istiyorsanız modül numarasını girin. Tek seri "
                            "kullanacaksanız 0 bırakın."_qs);
    not_->setObjectName(u"modulNotu"_qs);
    not_->setWordWrap(true);
    not_->setStyleSheet(u"background:#E3F2FD;color:#0D47A1;border-radius:8px;padding:10px;font-size:12px;"_qs);
    mv->addWidget(not_);
    NuvFormField *modul = metinAlani(u"modulNo"_qs,
        { .label = u"Modül No"_qs,
            .icon = u"view_module"_qs,
            .hint = u"0"_qs,
            .keyboardType = NuvFormField::KeyboardType::number });
    formDuzeni()->removeWidget(modul);
    mv->addWidget(modul);
    alanEkle(m_modulBolumu);

    bolum(u"Açıklama"_qs);
    metinAlani(u"aciklama"_qs,
        { .label = u"Açıklama"_qs, .icon = u"description"_qs, .hint = u"Bu tanım için açıklama giriniz"_qs, .maxLines = 2 });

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
    if (metin(u"baslangic"_qs).isEmpty())
        alan(u"baslangic"_qs)->setText(tip->varsayilanBaslangic());
    if (!tip->modulNoGerekli)
        alan(u"modulNo"_qs)->setText(u"0"_qs);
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
    const auto [t, sonraki] = onizleme(metin(u"baslangic"_qs), *tip);
    return u"Sıradaki no'lar: "_qs + t + u" → "_qs + sonraki;
}

void FisNoEkleGuncelle::ciz()
{
    const BelgeTipi *tip = m_belgeTip ? belgeTipi(*m_belgeTip) : nullptr;
    for (BelgeTipKutusu *k : m_kutular)
        k->setSecili(m_belgeTip && k->deger() == *m_belgeTip);
    alan(u"baslangic"_qs)->setHint(tip ? tip->varsayilanBaslangic() : u"Örn: STF000000000"_qs);
    m_onizleme->setVisible(tip != nullptr);
    if (tip) {
        const auto [t, sonraki] = onizleme(metin(u"baslangic"_qs), *tip);
        const QString sayi = u"<b style=\"font-family:monospace;color:%1;\">%2</b>"_qs;
        const QString gri = u"<span style=\"color:#757575;font-size:12px;\">%1</span>"_qs;
        m_onizlemeMetin->setText(gri.arg(u"Sıradaki no'lar: "_qs) + sayi.arg(tip->renk.name(), t.toHtmlEscaped())
            + gri.arg(u" → "_qs) + sayi.arg(tip->renk.name(), sonraki.toHtmlEscaped()));
        m_onizlemeMetin->setProperty("metin", onizlemeMetni());
        m_onizleme->setStyleSheet(u"QFrame#baslangicBilgisi{background:%1;border:1px solid %2;border-radius:8px;}"_qs.arg(
            rgba(tip->renk, 0.08), rgba(tip->renk, 0.3)));
        if (auto *goz = m_onizleme->findChild<QLabel *>(u"gozIkonu"_qs))
            goz->setPixmap(materialIcon(u"visibility"_qs, QColor(0x75, 0x75, 0x75), 18).pixmap(18, 18));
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
    const qint64 modulNo = metin(u"modulNo"_qs).trimmed().toLongLong(&ok);
    JsonObject b;
    b["id"] = id();
    b["belgeTip"] = m_belgeTip.value_or(0);
    b["baslangic"] = json::fromQString(metin(u"baslangic"_qs).trimmed());
    b["aciklama"] = json::fromQString(metin(u"aciklama"_qs).trimmed());
    b["modulNo"] = ok ? modulNo : 0;
    return b;
}

QCoro::Task<void> FisNoEkleGuncelle::kaydetKontrollu()
{
    if (m_kontrolEdiliyor || kaydediliyor())
        co_return;
    QString uyari;
    if (!m_belgeTip)
        uyari = u"Lütfen belge tipini seçiniz."_qs;
    else if (metin(u"baslangic"_qs).trimmed().isEmpty())
        uyari = u"Başlangıç değeri boş olamaz."_qs;
    if (!uyari.isEmpty()) {
        QPointer<FisNoEkleGuncelle> self(this);
        m_kontrolEdiliyor = true;
        co_await NuvDialogs::showAlert(u"Uyarı"_qs, uyari);
        if (self)
            m_kontrolEdiliyor = false;
        co_return;
    }
    co_await kaydet();
}
