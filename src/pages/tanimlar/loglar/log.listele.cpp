#include "pages/tanimlar/loglar/log.listele.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/components/icons.h"
#include "library/components/nw.adv.table/grid.flow.layout.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "platform/platform.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor mavi(0x15, 0x65, 0xC0);
const QColor gri(0x9E, 0x9E, 0x9E);

struct LogTipi {
    int deger;
    const char16_t *ad;
    QRgb renk;
};

// The entry types in the order the filter offers them; -1 is the filter's "all".
const LogTipi kTipler[] = {
    { -1, u"Tümü", 0 },
    { 0, u"Giriş", 0xFF64748B },
    { 1, u"Genel", 0xFF1976D2 },
    { 10, u"Cafe", 0xFFE64A19 },
    { 11, u"İptal", 0xFFEF6C00 },
    { 12, u"Sil", 0xFFC62828 },
    { 99, u"Gün Başı/Sonu", 0xFF7B1FA2 },
};

const LogTipi *tipBul(qint64 tip)
{
    for (const LogTipi &t : kTipler) {
        if (t.deger == tip && t.deger != -1)
            return &t;
    }
    return nullptr;
}

// A "logTipi" value read as a number and cut to an integer; 0 when missing or unreadable.
qint64 tipDegeri(const Json &row)
{
    const Json *v = json::member(row, "logTipi");
    if (!v)
        return 0;
    if (v->is_number())
        return json::truncatedInt(*v).value_or(0);
    if (v->is_string()) {
        bool ok = false;
        const double d = json::toQString(v->as_string()).trimmed().toDouble(&ok);
        return ok ? json::truncatedInt(Json(d)).value_or(0) : 0;
    }
    return 0;
}

QLabel *kalinEtiket(const QString &text, const QColor &color = QColor(0x21, 0x21, 0x21))
{
    auto *l = new QLabel(text);
    l->setStyleSheet(u"font-weight:700;color:%1;padding:0 8px;background:transparent;"_s.arg(color.name()));
    return l;
}

QPushButton *tarihKutusu(const QString &name)
{
    auto *b = new QPushButton;
    b->setObjectName(name);
    b->setIcon(materialIcon(u"calendar_today"_s, mavi, 18));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QPushButton{background:white;border:1px solid #E0E0E0;border-radius:8px;padding:6px 12px;"
                     "color:#212121;}QPushButton:hover{border-color:#1565C0;}"_s);
    return b;
}

QPushButton *kategoriChip(const QString &text, const QString &name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QPushButton{background:white;border:1px solid #BDBDBD;border-radius:14px;padding:5px 14px;"
                     "color:#424242;}QPushButton:checked{background:#1565C0;border-color:#1565C0;color:white;}"_s);
    return b;
}

QWidget *baslikli(const QString &caption, QWidget *field)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    auto *l = new QLabel(caption);
    l->setStyleSheet(u"color:#616161;"_s);
    h->addWidget(l);
    h->addWidget(field);
    return w;
}

} // namespace

QCoro::Task<std::optional<QDateTime>> logTarihSecici(QDateTime baslangic)
{
    return NuvDialogs::tarihSec(baslangic, QDate(2000, 1, 1), QDate(2100, 1, 1));
}

LogListele::LogListele(bool cafe, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"LogListele"_s);

    const QDateTime simdi = platform::clock().now();
    m_tarih1 = QDateTime(simdi.date(), QTime(0, 0)).addSecs(-604800);
    m_tarih2 = simdi;
    m_kategori = cafe ? u"cafe"_s : QString();

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(16, 12, 16, 12);
    col->setSpacing(8);

    auto *filtreler = new QWidget;
    filtreler->setObjectName(u"filtreler"_s);
    auto *flow = new GridFlowLayout(filtreler, 10);
    flow->setContentsMargins(0, 0, 0, 0);

    m_baslangicKutusu = tarihKutusu(u"baslangicKutusu"_s);
    connect(m_baslangicKutusu, &QPushButton::clicked, this, [this] { tarihSec(true); });
    flow->addWidget(m_baslangicKutusu);
    m_bitisKutusu = tarihKutusu(u"bitisKutusu"_s);
    connect(m_bitisKutusu, &QPushButton::clicked, this, [this] { tarihSec(false); });
    flow->addWidget(m_bitisKutusu);

    m_tumuChip = kategoriChip(u"Tümü"_s, u"kategoriTumu"_s);
    connect(m_tumuChip, &QPushButton::clicked, this, [this] { kategoriSec(QString()); });
    flow->addWidget(m_tumuChip);
    m_cafeChip = kategoriChip(u"Cafe"_s, u"kategoriCafe"_s);
    connect(m_cafeChip, &QPushButton::clicked, this, [this] { kategoriSec(u"cafe"_s); });
    flow->addWidget(m_cafeChip);

    m_tipSecici = new QComboBox;
    m_tipSecici->setObjectName(u"tipSecici"_s);
    for (const LogTipi &t : kTipler)
        m_tipSecici->addItem(QString::fromUtf16(t.ad), t.deger);
    connect(m_tipSecici, &QComboBox::activated, this, [this](int index) {
        const QVariant v = m_tipSecici->itemData(index);
        m_logTipi = v.isValid() ? v.toInt() : -1;
        listeyiGetir();
    });
    flow->addWidget(baslikli(u"Tip:"_s, m_tipSecici));

    m_kullaniciSecici = new QComboBox;
    m_kullaniciSecici->setObjectName(u"kullaniciSecici"_s);
    m_kullaniciSecici->setMinimumWidth(160);
    connect(m_kullaniciSecici, &QComboBox::activated, this, [this](int index) {
        const QVariant v = m_kullaniciSecici->itemData(index);
        m_kullaniciId = v.isValid() ? v.toLongLong() : 0;
        listeyiGetir();
    });
    flow->addWidget(baslikli(u"Kullanıcı:"_s, m_kullaniciSecici));

    m_arama = new QLineEdit;
    m_arama->setObjectName(u"arama"_s);
    m_arama->setPlaceholderText(u"Açıklamada ara..."_s);
    m_arama->setFixedWidth(240);
    m_arama->addAction(materialIcon(u"search"_s, QColor(0x75, 0x75, 0x75), 18), QLineEdit::LeadingPosition);
    m_arama->setStyleSheet(u"QLineEdit{background:white;border:1px solid #E0E0E0;border-radius:8px;padding:5px 8px;}"_s);
    connect(m_arama, &QLineEdit::returnPressed, this, [this] { listeyiGetir(); });
    flow->addWidget(m_arama);

    m_yenile = new QToolButton;
    m_yenile->setObjectName(u"yenile"_s);
    m_yenile->setToolTip(u"Yenile"_s);
    m_yenile->setAutoRaise(true);
    m_yenile->setIcon(materialIcon(u"refresh"_s, mavi, 24));
    m_yenile->setIconSize(QSize(24, 24));
    connect(m_yenile, &QToolButton::clicked, this, [this] {
        if (!m_yukleniyor)
            listeyiGetir();
    });
    flow->addWidget(m_yenile);
    col->addWidget(filtreler);

    m_sayac = new QLabel;
    m_sayac->setObjectName(u"sayac"_s);
    m_sayac->setStyleSheet(u"color:#616161;"_s);
    col->addWidget(m_sayac);

    QList<NwCell> sutunlar;
    NwCell tarih { .title = u"Tarih"_s, .key = u"tarih"_s };
    tarih.cellBuilder = [](const Json &row) -> QWidget * {
        const Json *v = json::member(row, "tarih");
        return kalinEtiket(v ? zamanMetin(*v) : QString());
    };
    sutunlar << tarih;
    NwCell tip { .title = u"Tip"_s, .key = u"logTipi"_s };
    tip.cellBuilder = [](const Json &row) -> QWidget * {
        const qint64 t = tipDegeri(row);
        return kalinEtiket(tipAdi(t), tipRengi(t));
    };
    sutunlar << tip;
    sutunlar << NwCell { .title = u"Kullanıcı"_s, .key = u"kullaniciAdi"_s };
    sutunlar << NwCell { .title = u"Açıklama"_s, .key = u"logAciklama"_s };
    PwAdvancedTableOptions secenekler;
    secenekler.showExcel = true;
    secenekler.showPdf = true;
    secenekler.saveLayout = true;
    secenekler.tableKey = u"Loglar"_s;
    secenekler.minRowHeight = 44;
    secenekler.showFilterToggle = false;
    m_tablo = new PwAdvancedTable(JsonArray(), sutunlar, secenekler);
    col->addWidget(m_tablo, 1);

    kullaniciSeciciDoldur();
    ciz();
    kullanicilariGetir();
    listeyiGetir();
}

LogListele::~LogListele() = default;

QString LogListele::tarihMetin(const QDateTime &date)
{
    const QDate d = date.date();
    return u"%1.%2.%3"_s.arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year());
}

QString LogListele::zamanMetin(const Json &value)
{
    if (value.is_null())
        return {};
    const QDateTime t = QDateTime::fromString(json::textOf(value).trimmed(), Qt::ISODateWithMs);
    if (!t.isValid())
        return {};
    const QTime z = t.time();
    return tarihMetin(t) + u' '
        + u"%1:%2:%3"_s.arg(z.hour(), 2, 10, QLatin1Char('0'))
              .arg(z.minute(), 2, 10, QLatin1Char('0'))
              .arg(z.second(), 2, 10, QLatin1Char('0'));
}

QString LogListele::tipAdi(qint64 tip)
{
    if (const LogTipi *t = tipBul(tip))
        return QString::fromUtf16(t->ad);
    return u"Tip "_s + QString::number(tip);
}

QColor LogListele::tipRengi(qint64 tip)
{
    if (const LogTipi *t = tipBul(tip))
        return QColor::fromRgba(t->renk);
    return gri;
}

Json LogListele::listeGovdesi(const QDateTime &tarih1, const QDateTime &tarih2, const QString &aranan, int logTipi,
    const QString &kategori, qint64 kullaniciId)
{
    JsonObject b;
    b["tarih1"] = json::fromQString(Ortak::isoText(tarih1));
    b["tarih2"] = json::fromQString(Ortak::isoText(tarih2));
    b["aranan"] = json::fromQString(aranan.trimmed());
    b["logTipi"] = logTipi;
    b["kategori"] = json::fromQString(kategori);
    b["kullaniciId"] = kullaniciId;
    b["limit"] = 3000;
    return b;
}

Json LogListele::listeGovdesi() const
{
    return listeGovdesi(m_tarih1, m_tarih2, m_arama->text(), m_logTipi, m_kategori, m_kullaniciId);
}

QCoro::Task<void> LogListele::listeyiGetir()
{
    QPointer<LogListele> self(this);
    m_yukleniyor = true;
    ciz();
    const Json body = listeGovdesi();
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/Tanimlar/LogListele"_s, { .body = body });
    if (!self)
        co_return;
    m_yukleniyor = false;
    if (!cevap.is_null()) {
        const Json *liste = json::member(cevap, "resultObject");
        m_satirlar = liste && liste->is_array() ? JsonArray(liste->as_array(), boost::json::storage_ptr()) : JsonArray();
        m_tablo->setRows(m_satirlar);
    }
    ciz();
    Q_EMIT listeYuklendi();
}

QCoro::Task<void> LogListele::kullanicilariGetir()
{
    QPointer<LogListele> self(this);
    JsonObject body;
    body["aranan"] = "";
    const Json cevap = co_await PimHttp::instance().httpRequest(
        u"/Tanimlar/KullaniciListele"_s, { .body = body, .showLoading = false, .uyariVer = false });
    if (!self)
        co_return;
    if (!cevap.is_null()) {
        const Json *liste = json::member(cevap, "resultObject");
        m_kullanicilar = liste && liste->is_array() ? JsonArray(liste->as_array(), boost::json::storage_ptr()) : JsonArray();
        kullaniciSeciciDoldur();
    }
    Q_EMIT kullanicilarYuklendi();
}

QCoro::Task<void> LogListele::tarihSec(bool baslangic)
{
    QPointer<LogListele> self(this);
    const std::optional<QDateTime> secilen = co_await logTarihSecici(baslangic ? m_tarih1 : m_tarih2);
    if (!self || !secilen)
        co_return;
    const QDateTime gun(secilen->date(), QTime(0, 0));
    if (baslangic)
        m_tarih1 = gun;
    else
        m_tarih2 = gun;
    ciz();
    listeyiGetir();
}

void LogListele::kategoriSec(const QString &kategori)
{
    m_kategori = kategori;
    ciz();
    listeyiGetir();
}

// "Tümü" and the loaded users; a user filter no longer offered falls back to "Tümü" without a reload.
void LogListele::kullaniciSeciciDoldur()
{
    const QSignalBlocker blocker(m_kullaniciSecici);
    m_kullaniciSecici->clear();
    m_kullaniciSecici->addItem(u"Tümü"_s, qint64(0));
    for (const Json &u : m_kullanicilar) {
        const Json *id = json::member(u, "id");
        const qint64 deger = id ? json::truncatedInt(*id).value_or(0) : 0;
        QString ad = json::stringOr(u, "adiSoyadi");
        if (!json::member(u, "adiSoyadi") || json::member(u, "adiSoyadi")->is_null())
            ad = json::stringOr(u, "mail");
        m_kullaniciSecici->addItem(ad, deger);
    }
    int index = m_kullaniciSecici->findData(m_kullaniciId);
    if (index < 0) {
        m_kullaniciId = 0;
        index = 0;
    }
    m_kullaniciSecici->setCurrentIndex(index);
}

void LogListele::ciz()
{
    m_baslangicKutusu->setText(u"Başlangıç "_s + tarihMetin(m_tarih1));
    m_bitisKutusu->setText(u"Bitiş "_s + tarihMetin(m_tarih2));
    m_tumuChip->setChecked(m_kategori.isEmpty());
    m_cafeChip->setChecked(m_kategori == u"cafe"_s);
    {
        const QSignalBlocker blocker(m_tipSecici);
        m_tipSecici->setCurrentIndex(std::max(0, m_tipSecici->findData(m_logTipi)));
    }
    {
        const QSignalBlocker blocker(m_kullaniciSecici);
        int index = m_kullaniciSecici->findData(m_kullaniciId);
        if (index < 0) {
            m_kullaniciId = 0;
            index = 0;
        }
        m_kullaniciSecici->setCurrentIndex(index);
    }
    m_sayac->setText(m_yukleniyor ? u"Yükleniyor..."_s : QString::number(m_satirlar.size()) + u" kayıt"_s);
    m_yenile->setEnabled(!m_yukleniyor); // one reload at a time
}
