/*
 * Shows the activity log as a list page with a filter bar on top. Apart from the search text,
 * which stays in its line edit, the filters live in members: a control's handler changes its
 * member and calls yukle(), extendBody() turns the members into the request, and ciz() writes them
 * back into the controls. When a load ends or is dropped, ListPage's signals lead to ciz() again,
 * which then shows the row count. The users of the user filter come from a separate silent request
 * begun in the constructor; until it answers, that filter offers "Tümü" alone.
 */
#include "pages/tanimlar/loglar/log.listele.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/page/field.spec.h"
#include "library/components/nw.adv.table/grid.flow.layout.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/services/api.h"
#include "library/services/paths.tanimlar.h"
#include "platform/platform.h"
#include "yardimci/helper.h"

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

// One entry type. deger is compared with a row's "logTipi", kept as the item data of the type
// filter and sent as the filter value; ad is UTF-16 text that callers turn into a QString.
struct LogTipi {
    int deger;
    const char16_t *ad;
    Theme::Role renk;
};

// The entry types in the order the filter offers them; -1 is the filter's "all".
const LogTipi kTipler[] = {
    { -1, u"Tümü", Theme::Role::hint },
    { 0, u"Giriş", Theme::Role::slate },
    { 1, u"Genel", Theme::Role::blue },
    { 10, u"Cafe", Theme::Role::deepOrange },
    { 11, u"İptal", Theme::Role::orange },
    { 12, u"Sil", Theme::Role::red },
    { 99, u"Gün Başı/Sonu", Theme::Role::magenta },
};

// Finds the table row of a type, or null when there is none. The filter's -1 is passed over, so an
// entry that carries -1 is named "Tip -1" and not "Tümü".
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
    // Text goes through double, so "11.0" and " 11 " both give 11; an integer parse would refuse
    // the first.
    if (v->is_string()) {
        bool ok = false;
        const double d = json::toQString(v->as_string()).trimmed().toDouble(&ok);
        return ok ? json::truncatedInt(Json(d)).value_or(0) : 0;
    }
    return 0;
}

QLabel *kalinEtiket(const QString &text, Theme::Role role = Theme::Role::text)
{
    auto *l = new QLabel(text);
    l->setContentsMargins(8, 0, 8, 0);
    l->setAttribute(Qt::WA_TranslucentBackground);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    Theme::setTextRole(l, role);
    return l;
}

// The button gets no text here; ciz() writes the date into it.
QPushButton *tarihKutusu(const QString &name)
{
    auto *b = new QPushButton;
    b->setObjectName(name);
    b->setIcon(Theme::icon(u"calendar_today"_s, Theme::Role::accent, 18));
    Theme::setButtonStyle(b, Theme::Button::box);
    return b;
}

QPushButton *kategoriChip(const QString &text, const QString &name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setCheckable(true);
    Theme::setButtonStyle(b, Theme::Button::chip);
    return b;
}

QWidget *baslikli(const QString &caption, QWidget *field)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    auto *l = new QLabel(caption);
    Theme::setTextRole(l, Theme::Role::grey);
    h->addWidget(l);
    h->addWidget(field);
    return w;
}

} // namespace

QCoro::Task<std::optional<QDateTime>> logTarihSecici(QDateTime baslangic)
{
    return NuvDialogs::tarihSec(baslangic, QDate(2000, 1, 1), QDate(2100, 1, 1));
}

namespace {

// The date and type columns have cell builders because their raw values need converting: the first
// to a readable time, the second to a name in the colour of its type. The other two show their
// field as it is.
ListSpec logListesi()
{
    NwCell tarih = gridColumn(u"Tarih"_s, u"tarih"_s);
    tarih.cellBuilder = [](const Json &row) -> QWidget * {
        const Json *v = json::member(row, "tarih");
        return kalinEtiket(v ? LogListele::zamanMetin(*v) : QString());
    };
    NwCell tip = gridColumn(u"Tip"_s, u"logTipi"_s);
    tip.cellBuilder = [](const Json &row) -> QWidget * {
        const qint64 t = tipDegeri(row);
        return kalinEtiket(LogListele::tipAdi(t), LogListele::tipRolu(t));
    };
    return { .path = Paths::logListele,
        .tableKey = u"Loglar"_s,
        .columns = { tarih, tip, gridColumn(u"Kullanıcı"_s, u"kullaniciAdi"_s), gridColumn(u"Açıklama"_s, u"logAciklama"_s) },
        .showLoading = true };
}

} // namespace

LogListele::LogListele(bool cafe, QWidget *parent)
    : ListPage(logListesi(), parent)
{
    setObjectName(u"LogListele"_s);

    const QDateTime simdi = platform::clock().now();
    // 604800 seconds are 7 days of 86400, so a page opened on 15 March at 14:30 starts its range
    // on 8 March at 00:00.
    m_tarih1 = QDateTime(simdi.date(), QTime(0, 0)).addSecs(-604800);
    m_tarih2 = simdi;
    m_kategori = cafe ? u"cafe"_s : QString();

    auto *ust = new QWidget;
    auto *col = new QVBoxLayout(ust);
    col->setContentsMargins(16, 12, 16, 8);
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
    // Each item carries its type number as data, so the handler and ciz() work with the number and
    // not with the position in the list.
    for (const LogTipi &t : kTipler)
        m_tipSecici->addItem(QString::fromUtf16(t.ad), t.deger);
    // activated is emitted for a choice of the user only; the setCurrentIndex() calls in ciz()
    // therefore start no load.
    connect(m_tipSecici, &QComboBox::activated, this, [this](int index) {
        const QVariant v = m_tipSecici->itemData(index);
        m_logTipi = v.isValid() ? v.toInt() : -1;
        yukle();
    });
    flow->addWidget(baslikli(u"Tip:"_s, m_tipSecici));

    m_kullaniciSecici = new QComboBox;
    m_kullaniciSecici->setObjectName(u"kullaniciSecici"_s);
    m_kullaniciSecici->setMinimumWidth(160);
    connect(m_kullaniciSecici, &QComboBox::activated, this, [this](int index) {
        const QVariant v = m_kullaniciSecici->itemData(index);
        m_kullaniciId = v.isValid() ? v.toLongLong() : 0;
        yukle();
    });
    flow->addWidget(baslikli(u"Kullanıcı:"_s, m_kullaniciSecici));

    m_arama = new QLineEdit;
    m_arama->setObjectName(u"arama"_s);
    m_arama->setPlaceholderText(u"Açıklamada ara..."_s);
    m_arama->setFixedWidth(240);
    m_arama->addAction(Theme::icon(u"search"_s, Theme::Role::muted, 18), QLineEdit::LeadingPosition);
    Theme::setFieldStyle(m_arama);
    // Typing alone loads nothing. The text is read when a request is built, so a reload caused by
    // another filter also takes what stands in the field by then.
    connect(m_arama, &QLineEdit::returnPressed, this, [this] { yukle(); });
    flow->addWidget(m_arama);

    m_yenile = new QToolButton;
    m_yenile->setObjectName(u"yenile"_s);
    m_yenile->setToolTip(u"Yenile"_s);
    m_yenile->setAutoRaise(true);
    m_yenile->setIcon(Theme::icon(u"refresh"_s, Theme::Role::accent, 24));
    m_yenile->setIconSize(QSize(24, 24));
    connect(m_yenile, &QToolButton::clicked, this, [this] {
        if (!loadInFlight())
            yukle();
    });
    flow->addWidget(m_yenile);
    col->addWidget(filtreler);

    m_sayac = new QLabel;
    m_sayac->setObjectName(u"sayac"_s);
    Theme::setTextRole(m_sayac, Theme::Role::grey);
    col->addWidget(m_sayac);
    top()->addWidget(ust);

    // Drawn before the signal goes out, so a listener to listeYuklendi() finds the page up to
    // date. A dropped load redraws as well but emits nothing.
    connect(this, &ListPage::loadEnded, this, [this] {
        ciz();
        Q_EMIT listeYuklendi();
    });
    connect(this, &ListPage::loadDropped, this, [this] { ciz(); });
    // These calls come last because ciz() touches the controls made above. The combo box first
    // gets its "Tümü" item, which ciz() then selects.
    kullaniciSeciciDoldur();
    ciz();
    // The task is not awaited: a QCoro task starts running at once and finishes by itself, and the
    // constructor returns meanwhile.
    kullanicilariGetir();
}

LogListele::~LogListele() = default;

QString LogListele::tarihMetin(const QDateTime &date)
{
    const QDate d = date.date();
    return u"%1.%2.%3"_s.arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year());
}

QString LogListele::zamanMetin(const Json &value)
{
    // ISODateWithMs reads times with or without milliseconds, so "2024-03-05T09:07:02.150" becomes
    // "05.03.2024 09:07:02". The parts are padded to two digits.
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

Theme::Role LogListele::tipRolu(qint64 tip)
{
    if (const LogTipi *t = tipBul(tip))
        return t->renk;
    return Theme::Role::hint;
}

Json LogListele::listeGovdesi(const QDateTime &tarih1, const QDateTime &tarih2, const QString &aranan, int logTipi,
    const QString &kategori, qint64 kullaniciId)
{
    // Boost.JSON objects keep the order of insertion, so the order of these assignments is the
    // order in the request. Moving a line changes the body.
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

void LogListele::extendBody(JsonObject &body) const
{
    // Assigns the whole object and does not add to it: anything already in body is replaced by
    // these filters.
    body = listeGovdesi(m_tarih1, m_tarih2, m_arama->text(), m_logTipi, m_kategori, m_kullaniciId).as_object();
}

void LogListele::showEvent(QShowEvent *event)
{
    ListPage::showEvent(event); // the first load starts here
    // Drawn after the base class, so that the counter and the refresh button reflect a load begun
    // there.
    ciz();
}

// A load with the present filters; the counter shows it running.
void LogListele::yukle()
{
    // An end left at its default follows the clock, so newer entries show.
    if (m_bitisSimdi)
        m_tarih2 = platform::clock().now();
    // m_tarih2 has to be set by now, since extendBody() reads it for the request. ciz() follows
    // because it asks loadInFlight() for the counter text.
    reload();
    ciz();
}

QCoro::Task<void> LogListele::kullanicilariGetir()
{
    // The page may be closed while the request runs; the QPointer then reads null, and no member
    // may be touched after the co_await.
    QPointer<LogListele> self(this);
    JsonObject body;
    body["aranan"] = "";
    const std::optional<JsonArray> rows
        = co_await Api::rows(Paths::kullaniciListele, body, { .showLoading = false, .alerts = false });
    if (!self)
        co_return;
    // A failed request leaves the earlier users and the combo box as they were; the signal below
    // is emitted all the same.
    if (rows) {
        // The explicit default storage_ptr puts the kept copy into the default memory resource,
        // whatever resource the answer was built in.
        m_kullanicilar = JsonArray(*rows, boost::json::storage_ptr());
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
    if (baslangic) {
        // A picked start is set to 00:00 of its day, so the entries of that morning are included.
        m_tarih1 = QDateTime(secilen->date(), QTime(0, 0));
    } else {
        m_tarih2 = Helper::gunSonu(secilen->date());
        // Nothing sets this flag back, so once an end has been picked the range no longer follows
        // the clock.
        m_bitisSimdi = false;
    }
    yukle();
}

void LogListele::kategoriSec(const QString &kategori)
{
    // A click toggles a checkable chip by itself. The ciz() inside yukle() sets both chips from
    // m_kategori again, so clicking the active chip does not leave it unchecked.
    m_kategori = kategori;
    yukle();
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
        // A user whose name is missing or null is listed by the e-mail address.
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
    // Brings every control in line with the members. It changes no filter, except that a user id
    // the combo box does not hold becomes 0.
    m_baslangicKutusu->setText(u"Başlangıç "_s + tarihMetin(m_tarih1));
    m_bitisKutusu->setText(u"Bitiş "_s + tarihMetin(m_tarih2));
    m_tumuChip->setChecked(m_kategori.isEmpty());
    m_cafeChip->setChecked(m_kategori == u"cafe"_s);
    {
        const QSignalBlocker blocker(m_tipSecici);
        // findData() gives -1 for a value it does not find, which would leave the box blank; max()
        // turns that into the first item, "Tümü".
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
    m_sayac->setText(loadInFlight() ? u"Yükleniyor..."_s : QString::number(rows().size()) + u" kayıt"_s);
    m_yenile->setEnabled(!loadInFlight()); // one reload at a time
}
