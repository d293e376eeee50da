#include "pages/cari/cari.hareket/cari.ekstre.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/classes/static.h"
#include "library/components/input.decorator.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/nw.filtre.alanlari.h"
#include "library/components/pim.input.h"
#include "library/components/progress.ring.h"
#include "pages/cari/cari.sayfalar.h"
#include "platform/platform.h"
#include "platform/printing.h"
#include "yardimci/pim.fis.mobile.list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kGorunumAnahtari = u"cariEkstreMobilGorunum"_s;

// A number member; a text is read as a number; missing or unreadable is 0.
double sayi(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    if (!v)
        return 0.0;
    if (auto n = json::numberOf(*v))
        return *n;
    if (v->is_string()) {
        bool ok = false;
        const double d = json::toQString(v->as_string()).trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    return 0.0;
}

qint64 tamSayi(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    if (!v)
        return 0;
    return json::truncatedInt(*v).value_or(0);
}

QString metin(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    return !v || v->is_null() ? QString() : json::textOf(*v);
}

// "tarih" as a date-time; nothing when missing or unreadable.
std::optional<QDateTime> tarihOku(const Json &row)
{
    const QString text = metin(row, "tarih");
    if (text.isEmpty())
        return std::nullopt;
    QDateTime d = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(text, Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QDateTime siralamaTarihi(const Json &row)
{
    return tarihOku(row).value_or(QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
}

QString html(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += u"&amp;"_s;
            break;
        case '<':
            out += u"&lt;"_s;
            break;
        case '>':
            out += u"&gt;"_s;
            break;
        case '"':
            out += u"&quot;"_s;
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString para(double value)
{
    return Ortak::formatMoney(value);
}

const char *const kStil = "* { box-sizing: border-box; margin: 0; padding: 0; }"
                          "body { font-family: Arial, sans-serif; font-size: 11px; color: #1e293b; padding: 24px; }"
                          ".header { display: flex; justify-content: space-between; align-items: flex-start; "
                          "padding-bottom: 12px; border-bottom: 1px solid #cbd5e1; margin-bottom: 16px; }"
                          ".firma-unvan { font-size: 15px; font-weight: 700; color: #0f172a; margin-bottom: 4px; }"
                          ".firma-alt { font-size: 9px; color: #64748b; margin-top: 2px; }"
                          ".belge-baslik { margin-bottom: 16px; }"
                          ".belge-baslik h2 { font-size: 13px; font-weight: 700; color: #0f172a; margin-bottom: 2px; }"
                          ".belge-baslik .cari { font-size: 11px; color: #475569; }"
                          ".belge-baslik .tarih-str { font-size: 10px; color: #94a3b8; margin-top: 2px; }"
                          "table { width: 100%; border-collapse: collapse; margin-bottom: 16px; }"
                          "thead tr { border-bottom: 2px solid #0f172a; }"
                          "thead td { padding: 6px 8px; font-weight: 700; font-size: 10px; color: #0f172a; }"
                          "tbody td { padding: 5px 8px; border-bottom: 1px solid #f1f5f9; font-size: 10px; }"
                          "tbody tr:nth-child(even) td { background: #f8fafc; }"
                          "tbody tr.malzeme td { background: #fafbfc; font-style: italic; color: #475569; font-size: 9px; }"
                          ".sayi { text-align: right; }"
                          ".ozet { display: flex; justify-content: flex-end; }"
                          ".ozet-ic { border-top: 2px solid #0f172a; padding-top: 8px; min-width: 200px; display: flex; "
                          "justify-content: space-between; font-size: 12px; font-weight: 700; }"
                          ".footer { text-align: center; font-size: 9px; color: #94a3b8; margin-top: 20px; }";

// A cell of the grid that shows the value's text, italic and grey on item rows.
NwCell metinSutunu(const QString &title, const QString &key, int malzemePx, const QColor &malzemeRengi)
{
    NwCell c;
    c.title = title;
    c.key = key;
    c.autoWidth = key != u"aciklama"_s;
    const std::string k = key.toStdString();
    c.cellBuilder = [k, malzemePx, malzemeRengi](const Json &row) -> QWidget * {
        auto *label = new QLabel(metin(row, k));
        const Json *m = json::member(row, "_malzeme");
        if (m && m->is_bool() && m->as_bool()) {
            QFont f = appFont(malzemePx);
            f.setItalic(true);
            label->setFont(f);
            label->setStyleSheet(u"color: %1; background: transparent;"_s.arg(malzemeRengi.name()));
        } else {
            label->setStyleSheet(u"background: transparent;"_s);
        }
        return label;
    };
    return c;
}

NwCell sutun(const QString &title, const QString &key, enmCellType type, bool autoWidth, bool total = false)
{
    NwCell c;
    c.title = title;
    c.key = key;
    c.cellType = type;
    c.autoWidth = autoWidth;
    if (total)
        c.showTotal = true;
    return c;
}

const QStringList kAylar = { u"Ocak"_s, u"Şubat"_s, u"Mart"_s, u"Nisan"_s, u"Mayıs"_s, u"Haziran"_s, u"Temmuz"_s,
    u"Ağustos"_s, u"Eylül"_s, u"Ekim"_s, u"Kasım"_s, u"Aralık"_s };

} // namespace

QString cariEkstreGunBasligi(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    const QDate d = date.date();
    return QString::number(d.day()) + u' ' + kAylar.value(d.month() - 1) + u' ' + QString::number(d.year());
}

// ---- construction -------------------------------------------------------------------------------

CariEkstre::CariEkstre(qint64 cariId, QString cariUnvani, QWidget *parent)
    : QWidget(parent)
    , m_cariId(cariId)
    , m_cariUnvani(std::move(cariUnvani))
    , m_arama(new NwTextController(this))
{
    setObjectName(u"cariEkstre"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QWidget *bar = CariSayfalar::baslikCubugu(baslik(), this);
    auto *barRow = static_cast<QHBoxLayout *>(bar->layout());
    m_ring = new ProgressRing(Qt::white, 18, bar);
    m_ring->hide();
    barRow->addWidget(m_ring);
    m_detayButon = new QToolButton(bar);
    m_detayButon->setObjectName(u"faturaDetayButonu"_s);
    m_detayButon->setToolTip(u"Fatura Detayı (Malzeme Kalemleri)"_s);
    m_detayButon->setAutoRaise(true);
    m_detayButon->setIconSize(QSize(24, 24));
    connect(m_detayButon, &QToolButton::clicked, this, [this] { faturaDetayToggle(); });
    barRow->addWidget(m_detayButon);
    m_gorunumButon = new QToolButton(bar);
    m_gorunumButon->setObjectName(u"gorunumButonu"_s);
    m_gorunumButon->setAutoRaise(true);
    m_gorunumButon->setIconSize(QSize(24, 24));
    connect(m_gorunumButon, &QToolButton::clicked, this, [this] { gorunumDegistir(); });
    barRow->addWidget(m_gorunumButon);
    column->addWidget(bar);

    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);

    m_mobilGorunum = NuvStorage::instance().getBool(kGorunumAnahtari);
    redraw();
    listele();
}

QString CariEkstre::baslik() const
{
    return m_cariUnvani.isEmpty() ? u"Cari Ekstre"_s : m_cariUnvani;
}

// ---- data -------------------------------------------------------------------------------------

void CariEkstre::siralaVeBakiyeHesapla(JsonArray &rows)
{
    std::vector<Json> list(rows.begin(), rows.end());
    std::stable_sort(
        list.begin(), list.end(), [](const Json &a, const Json &b) { return siralamaTarihi(a) < siralamaTarihi(b); });
    double bakiye = 0.0;
    JsonArray out;
    out.reserve(list.size());
    for (Json &row : list) {
        if (!row.is_object())
            row = JsonObject();
        const double tutar = sayi(row, "tutar");
        if (tamSayi(row, "girisCikisTur") != 0)
            bakiye += tutar;
        else
            bakiye -= tutar;
        row.as_object()["BAKIYE"] = bakiye;
        out.push_back(std::move(row));
    }
    rows = std::move(out);
}

std::optional<JsonArray> CariEkstre::malzemeKalemleri(const Json &row) const
{
    if (tamSayi(row, "modulId") != 1)
        return std::nullopt;
    const qint64 belgeId = tamSayi(row, "belgeId");
    if (belgeId <= 0)
        return std::nullopt;
    const auto it = m_onbellek.constFind(belgeId);
    if (it == m_onbellek.constEnd())
        return std::nullopt;
    return *it;
}

Json CariEkstre::malzemeSatiri(const Json &faturaSatiri, const Json &kalem)
{
    JsonObject r;
    r["fisTurAciklama"] = "↳ Malzeme";
    const Json *tarih = json::member(faturaSatiri, "tarih");
    r["tarih"] = tarih ? *tarih : Json(nullptr);
    for (const char *k : { "fisNo", "belgeNo", "ozelKod", "yetkiKod", "cariKodu" })
        r[k] = "";
    r["cariUnvani"] = json::fromQString(metin(kalem, "stokAdi"));
    r["borc"] = 0;
    r["alacak"] = 0;
    r["BAKIYE"] = 0;
    r["aciklama"] = json::fromQString(para(sayi(kalem, "miktar")) + u" "_s + metin(kalem, "birimAciklamasi") + u"  ×  "_s
        + para(sayi(kalem, "birimFiyat")) + u" ₺  =  "_s + para(sayi(kalem, "netToplam")) + u" ₺"_s);
    r["modulId"] = -1;
    r["_malzeme"] = true;
    return r;
}

JsonArray CariEkstre::tabloSatirlari() const
{
    if (!m_faturaDetay)
        return m_satirlar;
    JsonArray out;
    for (const Json &row : m_satirlar) {
        out.push_back(row);
        if (const auto kalemler = malzemeKalemleri(row)) {
            for (const Json &kalem : *kalemler)
                out.push_back(malzemeSatiri(row, kalem));
        }
    }
    return out;
}

double CariEkstre::sonBakiye() const
{
    return m_satirlar.empty() ? 0.0 : sayi(m_satirlar.back(), "BAKIYE");
}

double CariEkstre::toplamBorc() const
{
    double t = 0;
    for (const Json &row : m_satirlar)
        t += sayi(row, "borc");
    return t;
}

double CariEkstre::toplamAlacak() const
{
    double t = 0;
    for (const Json &row : m_satirlar)
        t += sayi(row, "alacak");
    return t;
}

QCoro::Task<void> CariEkstre::listele()
{
    QPointer<CariEkstre> self(this);
    JsonObject govde;
    govde["aranan"] = json::fromQString(m_arama->text());
    govde["cariId"] = m_cariId;
    const Json cevap
        = co_await PimHttp::instance().httpRequest(u"/CariKart/CariHareket"_s, { .body = govde, .showLoading = false });
    if (!self || cevap.is_null())
        co_return;
    const Json *ro = json::member(cevap, "resultObject");
    JsonArray rows = ro && ro->is_array() ? JsonArray(ro->as_array(), boost::json::storage_ptr()) : JsonArray();
    siralaVeBakiyeHesapla(rows);
    m_satirlar = std::move(rows);
    m_onbellek.clear();
    if (m_faturaDetay) {
        co_await faturaDetaylariGetir();
        if (!self)
            co_return;
    }
    redraw();
}

QCoro::Task<void> CariEkstre::faturaDetaylariGetir()
{
    QPointer<CariEkstre> self(this);
    m_detayYukleniyor = true;
    redraw();
    auto getir = [](QPointer<CariEkstre> page, qint64 belgeId) -> QCoro::Task<void> {
        JsonObject govde;
        govde["id"] = belgeId;
        const Json cevap
            = co_await PimHttp::instance().httpRequest(u"/Belge/FaturaveDetaylari"_s, { .body = govde, .showLoading = false });
        if (!page)
            co_return;
        const Json *ro = json::member(cevap, "resultObject");
        const Json *detaylar = ro ? json::member(*ro, "detaylar") : nullptr;
        page->m_onbellek.insert(belgeId,
            detaylar && detaylar->is_array() ? JsonArray(detaylar->as_array(), boost::json::storage_ptr()) : JsonArray());
    };
    // Every request starts at once; the pass ends when all have answered.
    std::vector<QCoro::Task<void>> istekler;
    for (const Json &row : m_satirlar) {
        const qint64 belgeId = tamSayi(row, "belgeId");
        if (tamSayi(row, "modulId") != 1 || belgeId <= 0 || m_onbellek.contains(belgeId))
            continue;
        istekler.push_back(getir(self, belgeId));
    }
    for (auto &istek : istekler)
        co_await istek;
    if (!self)
        co_return;
    m_detayYukleniyor = false;
    redraw();
}

QCoro::Task<void> CariEkstre::faturaDetayToggle()
{
    QPointer<CariEkstre> self(this);
    const bool yeni = !m_faturaDetay;
    if (yeni && m_onbellek.isEmpty()) {
        co_await faturaDetaylariGetir();
        if (!self)
            co_return;
    }
    m_faturaDetay = yeni;
    redraw();
}

void CariEkstre::gorunumDegistir()
{
    m_mobilGorunum = !m_mobilGorunum;
    redraw();
    NuvStorage::instance().setBool(kGorunumAnahtari, m_mobilGorunum);
}

QCoro::Task<void> CariEkstre::satirTiklandi(Json row)
{
    const qint64 belgeId = tamSayi(row, "belgeId");
    const qint64 cariId = tamSayi(row, "cariId");
    QWidget *page = nullptr;
    switch (tamSayi(row, "modulId")) {
    case 1:
        page = CariSayfalar::faturaIrsaliyeDetay(belgeId, 1);
        break;
    case 2:
        page = CariSayfalar::bankaHareketiEkle(belgeId, -1, cariId, true);
        break;
    case 3:
        page = CariSayfalar::kasaHareketEkle(belgeId, -1, cariId, true);
        break;
    default:
        break;
    }
    if (page)
        co_await NuvDialogs::showPageInModal(page);
}

// ---- printout ---------------------------------------------------------------------------------

QString CariEkstre::bakiyeRengi(double bakiye)
{
    return bakiye >= 0 ? u"#16a34a"_s : u"#dc2626"_s;
}

QString CariEkstre::ekstreHtml(const JsonArray &rows, bool faturaDetay, const QHash<qint64, JsonArray> &onbellek,
    const QString &cariUnvani, const QDate &bugun)
{
    const QString tarihStr = bugun.toString(u"dd.MM.yyyy"_s);
    QString h;
    h += u"<!DOCTYPE html><html><head><meta charset=\"UTF-8\"/><style>"_s + QString::fromUtf8(kStil)
        + u"</style></head><body>"_s;

    // Firm block.
    const QString unvan = Static::firmaUnvan();
    QStringList adres;
    for (const QString &s : { Static::firmaAdres(), Static::firmaIlce(), Static::firmaSehir() }) {
        if (!s.isEmpty())
            adres << s;
    }
    const QString tel = Static::firmaTel().isEmpty() ? QString() : u"Tel: "_s + Static::firmaTel();
    const QString vergi = Static::firmaVergiNo().isEmpty()
        ? QString()
        : u"VKN: "_s + Static::firmaVergiNo() + u"  |  "_s + Static::firmaVergiDairesi();
    h += u"<div class=\"header\"><div>"_s;
    if (!unvan.isEmpty())
        h += u"<div class=\"firma-unvan\">"_s + html(unvan) + u"</div>"_s;
    for (const QString &line : { adres.join(u" / "_s), tel, vergi }) {
        if (!line.isEmpty())
            h += u"<div class=\"firma-alt\">"_s + html(line) + u"</div>"_s;
    }
    h += u"</div>"_s;
    if (const auto logo = Static::firmaLogo(); logo && !logo->isEmpty())
        h += u"<img src=\"data:image/jpeg;base64,"_s + QString::fromLatin1(logo->toBase64())
            + u"\" style=\"height:56px;max-width:160px;object-fit:contain;\" />"_s;
    h += u"</div>"_s;

    // Title block.
    h += u"<div class=\"belge-baslik\"><h2>Cari Hesap Ekstresi</h2><div class=\"cari\">"_s + html(cariUnvani)
        + u"</div><div class=\"tarih-str\">"_s + tarihStr + u" tarihi itibarıyla</div></div>"_s;

    // Table.
    h += u"<table><thead><tr><td>Tarih</td><td>Fiş Türü</td><td>Fiş No / Açıklama</td><td class=\"sayi\">Borç</td>"
         "<td class=\"sayi\">Alacak</td><td class=\"sayi\">Bakiye</td></tr></thead><tbody>"_s;
    for (const Json &row : rows) {
        const double bakiye = sayi(row, "BAKIYE");
        const std::optional<QDateTime> tarih = tarihOku(row);
        h += u"<tr><td>"_s + (tarih ? tarih->toString(u"dd.MM.yyyy"_s) : u"01.01.1970"_s) + u"</td><td>"_s
            + html(metin(row, "fisTurAciklama")) + u"</td><td>"_s + html(metin(row, "fisNo"))
            + u" &nbsp;<span style=\"color:#64748b;\">"_s + html(metin(row, "aciklama")) + u"</span></td>"_s
            + u"<td class=\"sayi\">"_s + para(sayi(row, "borc")) + u"</td><td class=\"sayi\">"_s + para(sayi(row, "alacak"))
            + u"</td><td class=\"sayi\" style=\"color:"_s + bakiyeRengi(bakiye) + u";font-weight:600;\">"_s + para(bakiye)
            + u"</td></tr>"_s;
        if (!faturaDetay || tamSayi(row, "modulId") != 1)
            continue;
        const auto it = onbellek.constFind(tamSayi(row, "belgeId"));
        if (tamSayi(row, "belgeId") <= 0 || it == onbellek.constEnd())
            continue;
        for (const Json &k : *it) {
            h += u"<tr class=\"malzeme\"><td></td><td>&#8618; Malzeme</td><td colspan=\"4\">"_s + html(metin(k, "stokAdi"))
                + u" &nbsp;<span style=\"color:#64748b;\">"_s + para(sayi(k, "miktar")) + u" "_s
                + html(metin(k, "birimAciklamasi")) + u" &times; "_s + para(sayi(k, "birimFiyat")) + u" ₺ = "_s
                + para(sayi(k, "netToplam")) + u" ₺</span></td></tr>"_s;
        }
    }
    h += u"</tbody></table>"_s;

    // Summary and footer.
    const double son = rows.empty() ? 0.0 : sayi(rows.back(), "BAKIYE");
    h += u"<div class=\"ozet\"><div class=\"ozet-ic\"><span>Son Bakiye ("_s + (son >= 0 ? u"Alacak"_s : u"Borç"_s)
        + u")</span><span style=\"color:"_s + bakiyeRengi(son) + u";margin-left:24px;\">"_s + para(son)
        + u"</span></div></div>"_s;
    h += u"<div class=\"footer\">Bu belge "_s + tarihStr + u" tarihinde oluşturulmuştur.</div></body></html>"_s;
    return h;
}

QCoro::Task<void> CariEkstre::ekstrePdfAl()
{
    if (m_pdfHazirlaniyor)
        co_return;
    QPointer<CariEkstre> self(this);
    m_pdfHazirlaniyor = true;
    const QString belge = Ortak().getTTECharacters(
        ekstreHtml(m_satirlar, m_faturaDetay, m_onbellek, m_cariUnvani, platform::clock().now().date()));
    JsonObject govde;
    govde["html"] = json::fromQString(belge);
    govde["yatay"] = false;
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/Belge/PdfOlusturV2"_s, { .body = govde });
    if (!self)
        co_return;
    const Json *ro = cevap.is_null() ? nullptr : json::member(cevap, "resultObject");
    if (ro && ro->is_string() && !ro->as_string().empty()) {
        const QByteArray pdf = QByteArray::fromBase64(json::toQString(ro->as_string()).toLatin1());
        const platform::PrintResult printed = co_await platform::printing().printPdf(pdf, u"Cari Hesap Ekstresi"_s);
        if (!self)
            co_return;
        if (!printed.error.isEmpty())
            co_await NuvDialogs::showAlert(u"Hata"_s, printed.error);
        if (!self)
            co_return;
    }
    m_pdfHazirlaniyor = false;
}

// ---- views ------------------------------------------------------------------------------------

QWidget *CariEkstre::buildDesktopView()
{
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    const QColor grey500(0x9E, 0x9E, 0x9E);
    const QColor grey600(0x75, 0x75, 0x75);
    using T = enmCellType;
    QList<NwCell> sutunlar
        = { metinSutunu(u"Fiş Türü"_s, u"fisTurAciklama"_s, 11, grey500), sutun(u"Tarih"_s, u"tarih"_s, T::dateTime, false),
              sutun(u"Fiş No"_s, u"fisNo"_s, T::string, true), sutun(u"Belge No"_s, u"belgeNo"_s, T::string, true),
              sutun(u"Özel Kod"_s, u"ozelKod"_s, T::string, true), sutun(u"Yetki Kod"_s, u"yetkiKod"_s, T::string, true),
              sutun(u"Kodu"_s, u"cariKodu"_s, T::string, true), metinSutunu(u"Ünvan"_s, u"cariUnvani"_s, 12, grey600),
              sutun(u"Borç"_s, u"borc"_s, T::money, false, true), sutun(u"Alacak"_s, u"alacak"_s, T::money, false, true),
              sutun(u"Bakiye"_s, u"BAKIYE"_s, T::money, false), metinSutunu(u"Açıklama"_s, u"aciklama"_s, 11, grey500) };
    PwAdvancedTableOptions o;
    o.showExcel = true;
    o.showPdf = true;
    o.onPdf = [this] { ekstrePdfAl(); };
    o.onRowTap = [this](const Json &row) { satirTiklandi(row); };
    o.saveLayout = true;
    o.tableKey = u"CariEkstre"_s;
    o.minRowHeight = 44;
    o.showFilterToggle = false;
    o.onSearch = [this](const QString &text) {
        m_arama->setText(text);
        listele();
    };
    m_table = new PwAdvancedTable(tabloSatirlari(), sutunlar, o, view);
    column->addWidget(m_table, 1);
    return view;
}

QWidget *CariEkstre::buildMobileView()
{
    auto *view = new QWidget;
    view->setObjectName(u"ekstreMobil"_s);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_ozet = new QWidget(view);
    m_ozet->setObjectName(u"ozetBari"_s);
    m_ozet->setAttribute(Qt::WA_StyledBackground, true);
    m_ozet->setStyleSheet(u"QWidget#ozetBari { background: white; border-bottom: 1px solid #EEEEEE; }"_s);
    auto *ozetRow = new QHBoxLayout(m_ozet);
    ozetRow->setContentsMargins(8, 10, 8, 10);
    auto ozetSutunu = [&](const QString &caption, QLabel **value) {
        auto *box = new QWidget(m_ozet);
        auto *col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(2);
        auto *c = new QLabel(caption, box);
        c->setFont(appFont(10));
        c->setStyleSheet(u"color: #9E9E9E;"_s);
        c->setAlignment(Qt::AlignHCenter);
        col->addWidget(c);
        *value = new QLabel(box);
        (*value)->setObjectName(u"ozet"_s + caption);
        (*value)->setFont(appFont(13, QFont::Bold));
        (*value)->setAlignment(Qt::AlignHCenter);
        col->addWidget(*value);
        return box;
    };
    auto ayirac = [&] {
        auto *line = new QFrame(m_ozet);
        line->setFrameShape(QFrame::VLine);
        line->setStyleSheet(u"color: #E0E0E0;"_s);
        return line;
    };
    ozetRow->addWidget(ozetSutunu(u"Borç"_s, &m_ozetBorc), 1);
    ozetRow->addWidget(ayirac());
    ozetRow->addWidget(ozetSutunu(u"Alacak"_s, &m_ozetAlacak), 1);
    ozetRow->addWidget(ayirac());
    ozetRow->addWidget(ozetSutunu(u"Bakiye"_s, &m_ozetBakiye), 1);
    column->addWidget(m_ozet);

    auto *arama = new PimInput(CariSayfalar::mobilArama(u"Fiş no / açıklama ara..."_s, m_arama, [this] { listele(); }), view);
    arama->setObjectName(u"ekstreMobilArama"_s);
    auto *searchBox = new QWidget(view);
    auto *searchRow = new QVBoxLayout(searchBox);
    searchRow->setContentsMargins(12, 8, 12, 8);
    searchRow->addWidget(arama);
    column->addWidget(searchBox);

    m_mobilScroll = new QScrollArea(view);
    m_mobilScroll->setFrameShape(QFrame::NoFrame);
    m_mobilScroll->setWidgetResizable(true);
    m_mobilScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_mobilScroll, 1);
    return view;
}

void CariEkstre::ozetiYenile()
{
    if (!m_ozet)
        return;
    const double son = sonBakiye();
    m_ozetBorc->setText(para(toplamBorc()) + u" ₺"_s);
    m_ozetBorc->setStyleSheet(u"color: #C62828;"_s);
    m_ozetAlacak->setText(para(toplamAlacak()) + u" ₺"_s);
    m_ozetAlacak->setStyleSheet(u"color: #2E7D32;"_s);
    m_ozetBakiye->setText(para(son) + u" ₺"_s);
    m_ozetBakiye->setStyleSheet(son >= 0 ? u"color: #2E7D32;"_s : u"color: #C62828;"_s);
}

QWidget *CariEkstre::gunBasligi(const QString &text, bool ilk)
{
    auto *label = new QLabel(text);
    label->setObjectName(u"gunBasligi"_s);
    QFont f = appFont(11, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    label->setFont(f);
    label->setStyleSheet(u"color: #9E9E9E;"_s);
    label->setContentsMargins(4, ilk ? 0 : 6, 4, 2);
    return label;
}

QWidget *CariEkstre::mobilKart(const Json &row)
{
    auto *card = new QWidget;
    card->setObjectName(u"ekstreKarti"_s);
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(u"QWidget#ekstreKarti { background: white; border: 1px solid #EEEEEE; border-radius: 10px; }"_s);
    card->setCursor(Qt::PointingHandCursor);
    auto *outer = new QVBoxLayout(card);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(6);
    auto *rowLayout = new QHBoxLayout;
    rowLayout->setSpacing(10);

    const QString tur = metin(row, "fisTurAciklama");
    const QColor renk = PimFisTurRenk::get(tur.isEmpty() ? std::optional<QString>() : std::optional<QString>(tur));
    auto *iconBox = new QLabel(card);
    iconBox->setFixedSize(38, 38);
    iconBox->setAlignment(Qt::AlignCenter);
    QColor tint = renk;
    tint.setAlphaF(0.10);
    iconBox->setStyleSheet(u"background: %1; border: none; border-radius: 8px;"_s.arg(tint.name(QColor::HexArgb)));
    const qint64 modul = tamSayi(row, "modulId");
    const QString icon = modul == 1 ? u"description"_s
        : modul == 2                ? u"account_balance"_s
        : modul == 3                ? u"account_balance_wallet"_s
                                    : u"receipt"_s;
    iconBox->setPixmap(IconGlyph(icon).pixmap(renk, 20, card->devicePixelRatioF()));
    rowLayout->addWidget(iconBox, 0, Qt::AlignTop);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(2);
    auto *turLabel = new QLabel(tur, card);
    turLabel->setFont(appFont(13, QFont::Bold));
    turLabel->setStyleSheet(u"color: %1; border: none;"_s.arg(renk.name()));
    middle->addWidget(turLabel);
    QStringList alt;
    for (const QString &s : { metin(row, "fisNo"), metin(row, "aciklama") }) {
        if (!s.isEmpty())
            alt << s;
    }
    if (!alt.isEmpty()) {
        auto *altLabel = new PimElidedLabel(alt.join(u"  •  "_s), 2, card);
        altLabel->setStyleSheet(u"color: #757575; border: none;"_s);
        altLabel->setFont(appFont(12));
        middle->addWidget(altLabel);
    }
    rowLayout->addLayout(middle, 1);

    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    const double alacak = sayi(row, "alacak");
    const double borc = sayi(row, "borc");
    if (alacak > 0) {
        auto *l = new QLabel(u"+"_s + para(alacak) + u" ₺"_s, card);
        l->setObjectName(u"kartAlacak"_s);
        l->setFont(appFont(13, QFont::Bold));
        l->setStyleSheet(u"color: #2E7D32; border: none;"_s);
        l->setAlignment(Qt::AlignRight);
        right->addWidget(l);
    }
    if (borc > 0) {
        auto *l = new QLabel(u"-"_s + para(borc) + u" ₺"_s, card);
        l->setObjectName(u"kartBorc"_s);
        l->setFont(appFont(13, QFont::Bold));
        l->setStyleSheet(u"color: #C62828; border: none;"_s);
        l->setAlignment(Qt::AlignRight);
        right->addWidget(l);
    }
    const double bakiye = sayi(row, "BAKIYE");
    auto *bkl = new QLabel(u"Bkl. "_s + para(bakiye) + u" ₺"_s, card);
    bkl->setObjectName(u"kartBakiye"_s);
    bkl->setProperty("negatif", bakiye < 0);
    bkl->setFont(appFont(10.5));
    bkl->setStyleSheet(bakiye >= 0 ? u"color: #2E7D32; border: none;"_s : u"color: #C62828; border: none;"_s);
    bkl->setAlignment(Qt::AlignRight);
    right->addWidget(bkl);
    rowLayout->addLayout(right);
    outer->addLayout(rowLayout);

    if (m_faturaDetay) {
        if (const auto kalemler = malzemeKalemleri(row); kalemler && !kalemler->empty()) {
            auto *box = new QWidget(card);
            box->setObjectName(u"kalemKutusu"_s);
            box->setAttribute(Qt::WA_StyledBackground, true);
            box->setStyleSheet(u"QWidget#kalemKutusu { background: #F5F5F5; border: none; border-radius: 6px; }"_s);
            auto *lines = new QVBoxLayout(box);
            lines->setContentsMargins(8, 6, 8, 6);
            lines->setSpacing(3);
            for (const Json &k : *kalemler) {
                auto *line = new QHBoxLayout;
                auto *i = new QLabel(box);
                i->setPixmap(IconGlyph(u"inventory_2"_s).pixmap(QColor(0x9E, 0x9E, 0x9E), 14, box->devicePixelRatioF()));
                line->addWidget(i);
                auto *ad = new QLabel(metin(k, "stokAdi"), box);
                ad->setFont(appFont(12));
                line->addWidget(ad, 1);
                auto *miktar = new QLabel(
                    para(sayi(k, "miktar")) + u" "_s + metin(k, "birimAciklamasi") + u" × "_s + para(sayi(k, "birimFiyat")),
                    box);
                miktar->setFont(appFont(11));
                miktar->setStyleSheet(u"color: #757575;"_s);
                line->addWidget(miktar);
                lines->addLayout(line);
            }
            outer->addWidget(box);
        }
    }

    // A tap opens the movement's source.
    struct Tap : QObject {
        std::function<void()> onTap;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::MouseButtonRelease && onTap)
                onTap();
            return false;
        }
    };
    auto *tap = new Tap;
    tap->setParent(card);
    tap->onTap = [this, row] {
        QMetaObject::invokeMethod(
            this, [this, row] { satirTiklandi(row); }, Qt::QueuedConnection);
    };
    card->installEventFilter(tap);
    return card;
}

void CariEkstre::mobilListeyiYenile()
{
    auto *box = new QWidget;
    box->setObjectName(u"ekstreKartlari"_s);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    if (m_satirlar.empty()) {
        column->addStretch(1);
        auto *icon = new QLabel(box);
        icon->setPixmap(IconGlyph(u"receipt"_s).pixmap(QColor(0xBD, 0xBD, 0xBD), 48, box->devicePixelRatioF()));
        icon->setAlignment(Qt::AlignCenter);
        column->addWidget(icon);
        auto *text = new QLabel(u"Kayıt bulunamadı"_s, box);
        text->setObjectName(u"kayitYok"_s);
        text->setAlignment(Qt::AlignCenter);
        text->setStyleSheet(u"color: #9E9E9E;"_s);
        column->addWidget(text);
        column->addStretch(1);
    } else {
        std::optional<QString> onceki;
        bool ilk = true;
        for (const Json &row : m_satirlar) {
            const std::optional<QDateTime> tarih = tarihOku(row);
            const QString anahtar = tarih ? tarih->date().toString(Qt::ISODate) : QString();
            if (!onceki || *onceki != anahtar) {
                column->addWidget(gunBasligi(tarih ? cariEkstreGunBasligi(*tarih) : QString(), ilk));
                ilk = false;
                onceki = anahtar;
            }
            column->addWidget(mobilKart(row));
        }
        column->addStretch(1);
    }
    // The old list may hold the card whose tap is being handled.
    if (QWidget *old = m_mobilScroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_mobilScroll->setWidget(box);
    m_mobilKutu = box;
}

void CariEkstre::redraw()
{
    m_ring->setVisible(m_detayYukleniyor);
    m_detayButon->setEnabled(!m_detayYukleniyor);
    m_detayButon->setIcon(materialIcon(u"receipt_long"_s, m_faturaDetay ? QColor(Qt::white) : QColor(255, 255, 255, 179), 24));
    m_detayButon->setChecked(m_faturaDetay);
    m_gorunumButon->setIcon(materialIcon(m_mobilGorunum ? u"table_rows"_s : u"view_agenda"_s, Qt::white, 24));
    m_gorunumButon->setToolTip(m_mobilGorunum ? u"Masaüstü Görünüm"_s : u"Mobil Görünüm"_s);
    if (m_mobilGorunum) {
        if (!m_mobile) {
            m_mobile = buildMobileView();
            m_stack->addWidget(m_mobile);
        }
        ozetiYenile();
        mobilListeyiYenile();
        m_stack->setCurrentWidget(m_mobile);
    } else {
        if (!m_desktop) {
            m_desktop = buildDesktopView();
            m_stack->addWidget(m_desktop);
        } else {
            m_table->setRows(tabloSatirlari());
        }
        m_stack->setCurrentWidget(m_desktop);
    }
}
