/*
 * Compares the cost of a set of stocks with their sale prices on a document, in a searchable
 * table. The first show starts listele, which asks the service for the costs of m_stokIdler,
 * passes the answer's rows through satir to add price and profit, and keeps them in m_maliyetler.
 * goster then fills the table and picks the page of m_govde to show. A search filters the stored
 * rows and sends no new request.
 */
#include "pages/belge/maliyet.sayfasi.h"

#include "library/classes/belge.model.h"
#include "library/classes/ortak.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/progress.ring.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/services/api.h"
#include "library/services/paths.stok.h"
#include "library/services/session.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// These values are the page indexes of m_govde, so their order must match the order of the
// addWidget calls in the constructor.
enum Govde { yukleniyorSayfasi, tabloSayfasi, bosSayfa };

// A value that Api::number cannot give reads as 0, so the comparisons below treat a missing field
// like a zero one.
double sayi(const Json &row, std::string_view key)
{
    return Api::number(row, key).value_or(0.0);
}

// A bold label in a role, with an icon before it when one is named.
QWidget *hucre(const QString &objectName, const QString &text, Theme::Role role, const QString &icon = {})
{
    auto *cell = new QWidget;
    cell->setAttribute(Qt::WA_TranslucentBackground);
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);
    if (!icon.isEmpty()) {
        auto *i = new QLabel;
        // The icon's label takes its name from the text's: "karMarji" gives "karMarjiIkonu". The
        // icon's own name is kept in the "ikon" property, as the pixmap does not tell it.
        i->setObjectName(objectName + u"Ikonu"_s);
        i->setProperty("ikon", icon);
        i->setPixmap(Theme::icon(icon, role, 16).pixmap(16, 16));
        row->addWidget(i);
    }
    auto *l = new QLabel(text);
    l->setObjectName(objectName);
    Theme::setType(l, role == Theme::Role::hint ? Theme::Type::body : Theme::Type::bodyStrong);
    Theme::setTextRole(l, role);
    row->addWidget(l);
    row->addStretch(1);
    return cell;
}

NwCell sutun(const QString &title, const QString &key, enmCellType type, bool autoWidth)
{
    NwCell c;
    c.title = title;
    c.key = key;
    c.cellType = type;
    c.autoWidth = autoWidth;
    c.minWidth = 100;
    return c;
}

} // namespace

QList<NwCell> StokMaliyetSayfasi::sutunlar()
{
    NwCell kar = sutun(u"Kar Tutarı"_s, u"karTutari"_s, enmCellType::string, true);
    kar.cellBuilder = [](const Json &row) {
        // Zero counts as a profit here, in step with the plus sign that karTutariMetni puts before
        // it.
        const bool eksi = sayi(row, "karTutari") < 0;
        return hucre(u"karTutari"_s, StokMaliyetSayfasi::karTutariMetni(row),
            eksi ? Theme::Role::danger : Theme::Role::success);
    };
    NwCell marj = sutun(u"Kar %"_s, u"karMarji"_s, enmCellType::string, true);
    marj.cellBuilder = [](const Json &row) {
        // Without a sale price the text is "-", so the cell takes the hint role and no trend icon.
        if (sayi(row, "fisSatisFiyati") <= 0)
            return hucre(u"karMarji"_s, StokMaliyetSayfasi::karMarjiMetni(row), Theme::Role::hint);
        const bool eksi = sayi(row, "karMarji") < 0;
        return hucre(u"karMarji"_s, StokMaliyetSayfasi::karMarjiMetni(row),
            eksi ? Theme::Role::danger : Theme::Role::success, eksi ? u"trending_down"_s : u"trending_up"_s);
    };
    return { sutun(u"Kodu"_s, u"kod"_s, enmCellType::string, true),
        sutun(u"Stok Adı"_s, u"aciklama"_s, enmCellType::string, true),
        sutun(u"Birim"_s, u"birimAciklamasi"_s, enmCellType::string, true),
        sutun(u"Son Alım"_s, u"sonAlimNetFiyat"_s, enmCellType::money, false),
        sutun(u"Fiş Satış"_s, u"fisSatisFiyati"_s, enmCellType::money, false), kar, marj };
}

StokMaliyetSayfasi::StokMaliyetSayfasi(QList<qint64> stokIdler, QHash<qint64, double> satisFiyatlari, QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::accent, .title = u"Stok Maliyetleri"_s,
                         .leading = ScaffoldBar::Leading::back },
                       .scroll = false,
                       .margins = { 12, 12, 12, 12 } },
          parent)
    , m_stokIdler(std::move(stokIdler))
    , m_satisFiyatlari(std::move(satisFiyatlari))
{
    setObjectName(u"StokMaliyetSayfasi"_s);
    addBarAction(u"yenile"_s, u"refresh"_s, u"Yenile"_s, Theme::Role::onAccent, [this] { listele(); });

    m_arama = new QLineEdit;
    m_arama->setObjectName(u"aramaAlani"_s);
    m_arama->setPlaceholderText(u"Stok kodu veya adı ile ara..."_s);
    Theme::setFieldStyle(m_arama);
    m_arama->addAction(Theme::icon(u"search"_s, Theme::Role::hint, 20), QLineEdit::LeadingPosition);
    QAction *temizle = m_arama->addAction(Theme::icon(u"close"_s, Theme::Role::muted, 20), QLineEdit::TrailingPosition);
    temizle->setObjectName(u"aramaTemizle"_s);
    temizle->setVisible(false);
    connect(temizle, &QAction::triggered, this, [this] { m_arama->clear(); });
    connect(m_arama, &QLineEdit::textChanged, this, [this, temizle](const QString &text) {
        // This call must come first: it sets the trimmed m_aramaMetni that decides whether the
        // clear icon shows. A box holding only spaces therefore shows no icon and filters nothing.
        aramaDegisti(text);
        temizle->setVisible(!m_aramaMetni.isEmpty());
    });
    auto *ust = new QWidget;
    auto *ustKolon = new QVBoxLayout(ust);
    ustKolon->setContentsMargins(12, 12, 12, 0);
    ustKolon->setSpacing(8);
    ustKolon->addWidget(m_arama);
    column()->addWidget(ust);

    m_baslik = new QLabel;
    m_baslik->setObjectName(u"urunSayisi"_s);
    Theme::setType(m_baslik, Theme::Type::label);
    Theme::setTextRole(m_baslik, Theme::Role::muted);
    m_baslik->hide();
    ustKolon->addWidget(m_baslik);

    m_govde = new QStackedWidget;
    auto *bekle = new QWidget;
    auto *bekleKolon = new QVBoxLayout(bekle);
    bekleKolon->addWidget(new ProgressRing(Theme::color(Theme::Role::accent), 32), 0, Qt::AlignCenter);
    m_govde->addWidget(bekle);
    m_tablo = new PwAdvancedTable({}, sutunlar(),
        { .showExcel = true, .showPdf = false, .saveLayout = true, .tableKey = u"StokMaliyetleri"_s,
            .minRowHeight = 44, .showFilterToggle = false });
    m_tablo->setObjectName(u"maliyetTablosu"_s);
    m_govde->addWidget(m_tablo);
    auto *bos = new QLabel(u"Maliyet verisi bulunamadı"_s);
    bos->setObjectName(u"bosMetin"_s);
    bos->setAlignment(Qt::AlignCenter);
    Theme::setTextRole(bos, Theme::Role::muted);
    m_govde->addWidget(bos);
    column()->addWidget(m_govde, 1);
    // Needs the caption, the table and the stack to exist already. m_yukleniyor is still false and
    // there are no rows, so the empty text is the current page until listele switches to the ring.
    goster();
}

StokMaliyetSayfasi::Fiyatlar StokMaliyetSayfasi::satisFiyatlari(const JsonArray &fisDetaylar)
{
    QList<TblSiparisDetay> lines;
    lines.reserve(qsizetype(fisDetaylar.size()));
    for (const Json &line : fisDetaylar)
        lines.append(TblSiparisDetay::fromJson(line));
    Belge::SatisFiyatlari f = Belge::satisFiyatlari(lines);
    return { std::move(f.stokIdler), std::move(f.fiyatlar) };
}

void StokMaliyetSayfasi::ac(const JsonArray &fisDetaylar)
{
    Fiyatlar f = satisFiyatlari(fisDetaylar);
    Ortak::navPush(new StokMaliyetSayfasi(std::move(f.stokIdler), std::move(f.satisFiyatlari)));
}

JsonObject StokMaliyetSayfasi::satir(const JsonObject &maliyet, const QHash<qint64, double> &satisFiyatlari)
{
    const Json map = maliyet;
    const std::optional<qint64> id = Api::integer(map, "id");
    // A row without an id, or a stock that is not in the hash, gets price 0, which below means no
    // profit figures.
    const double fiyat = id ? satisFiyatlari.value(*id, 0.0) : 0.0;
    const double ortalama = sayi(map, "ortalamaMaliyet");
    const double son = sayi(map, "sonAlimNetFiyat");
    // The average cost is used when it is above 0, else the last purchase price. With price 120,
    // average 100 and last purchase 110, the cost is 100, karTutari is 20 and karMarji is 20. With
    // average 0 the cost would be 110 and karTutari 10.
    const double maliyetTutari = ortalama > 0 ? ortalama : son;
    // Both must be above 0: the cost is the divisor of the margin, and a missing price would
    // otherwise show as a loss of the whole cost.
    const bool kar = fiyat > 0 && maliyetTutari > 0;
    // Works on a copy that keeps the service's own fields; the three keys set below replace fields
    // of the same name.
    JsonObject row = maliyet;
    row["fisSatisFiyati"] = fiyat;
    row["karTutari"] = kar ? fiyat - maliyetTutari : 0.0;
    row["karMarji"] = kar ? (fiyat - maliyetTutari) / maliyetTutari * 100 : 0.0;
    return row;
}

QString StokMaliyetSayfasi::karTutariMetni(const Json &row)
{
    const double deger = sayi(row, "karTutari");
    // Only the plus is added here; a negative amount brings its own sign from formatMoney.
    return (deger >= 0 ? u"+"_s : QString()) + Ortak::formatMoney(deger) + u" ₺"_s;
}

QString StokMaliyetSayfasi::karMarjiMetni(const Json &row)
{
    // Tests the price alone. A stock with a price but no cost passes, and its margin of 0 is
    // written as a positive zero.
    if (sayi(row, "fisSatisFiyati") <= 0)
        return u"-"_s;
    const double deger = sayi(row, "karMarji");
    return (deger >= 0 ? u"+"_s : QString()) + Ortak::formatPercent(deger);
}

void StokMaliyetSayfasi::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    // A page gets a show event each time it is shown again; the flag limits the automatic load to
    // the first one. Refreshing calls listele directly.
    if (m_basladi)
        return;
    m_basladi = true;
    listele();
}

QCoro::Task<void> StokMaliyetSayfasi::listele()
{
    QPointer<StokMaliyetSayfasi> self(this);
    // Each call takes a new number and compares it after the wait. An overtaken call returns
    // without touching m_yukleniyor, so the ring stays until the newest load ends.
    const int yukleme = ++m_yukleme;
    m_yukleniyor = true;
    goster();
    JsonArray ids;
    for (qint64 id : std::as_const(m_stokIdler))
        ids.push_back(id);
    const SessionLoad oturum;
    auto istek = Api::rows(Paths::stokKartMaliyet, JsonObject { { "stokId", std::move(ids) } }, { .showLoading = false });
    const std::optional<JsonArray> cevap = co_await std::move(istek);
    if (!self || yukleme != m_yukleme)
        co_return;
    // A failed load hands over a repeat of listele and still goes on: the rows become an empty
    // list, replacing those of an earlier load, and the ring gives way to the empty text.
    if (!cevap)
        oturum.againAfterSignIn(this, [this] { listele(); });
    JsonArray rows;
    for (const Json &m : cevap.value_or(JsonArray()))
        rows.push_back(satir(m.is_object() ? m.as_object() : JsonObject(), m_satisFiyatlari));
    // Cleared before goster, which would otherwise show the ring again and return.
    m_yukleniyor = false;
    m_maliyetler = std::move(rows);
    goster();
}

JsonArray StokMaliyetSayfasi::filtrelenmis() const
{
    if (m_aramaMetni.isEmpty())
        return m_maliyetler;
    // Both sides are lowered, so case does not matter, and the text may stand anywhere in the code
    // or the name: "ab" finds "XAB1".
    const QString aranan = m_aramaMetni.toLower();
    JsonArray out;
    for (const Json &row : m_maliyetler) {
        if (Api::text(row, "kod").toLower().contains(aranan) || Api::text(row, "aciklama").toLower().contains(aranan))
            out.push_back(row);
    }
    return out;
}

void StokMaliyetSayfasi::aramaDegisti(const QString &text)
{
    m_aramaMetni = text.trimmed();
    goster();
}

void StokMaliyetSayfasi::goster()
{
    if (m_yukleniyor) {
        m_baslik->hide();
        m_govde->setCurrentIndex(yukleniyorSayfasi);
        return;
    }
    JsonArray rows = filtrelenmis();
    // Visibility follows the full list and the number follows the filtered one, so a search
    // without a hit reads "0 ÜRÜN" instead of losing the caption.
    m_baslik->setVisible(!m_maliyetler.empty());
    m_baslik->setText(QString::number(rows.size()) + u" ÜRÜN"_s);
    // Read before rows is moved into the table, as its content cannot be relied on afterwards.
    const bool bos = rows.empty();
    m_tablo->setRows(std::move(rows));
    m_govde->setCurrentIndex(bos ? bosSayfa : tabloSayfasi);
}
