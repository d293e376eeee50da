#include "pages/cari/cari.hareket/cari.hareket.listesi.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/components/nuv.actions.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/nw.filtre.alanlari.h"
#include "pages/cari/cari.sayfalar.h"
#include "pages/tanimlar/yuzen.buton.h"
#include "platform/platform.h"
#include "yardimci/helper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor accent(0x15, 0x65, 0xC0);

NwCell sutun(const QString &title, const QString &key, enmCellType type, bool autoWidth, bool total = false)
{
    NwCell c;
    c.title = title;
    c.key = key;
    c.cellType = type;
    c.autoWidth = autoWidth;
    c.minWidth = 100;
    if (total)
        c.showTotal = true;
    return c;
}

QList<NwCell> sutunlar()
{
    using T = enmCellType;
    return { sutun(u"Fiş Türü"_s, u"fisTurAciklama"_s, T::string, true), sutun(u"Tarih"_s, u"tarih"_s, T::dateTime, false),
        sutun(u"Fiş No"_s, u"fisNo"_s, T::string, true), sutun(u"Belge No"_s, u"belgeNo"_s, T::string, true),
        sutun(u"Özel Kod"_s, u"ozelKod"_s, T::string, true), sutun(u"Yetki Kod"_s, u"yetkiKod"_s, T::string, true),
        sutun(u"Kodu"_s, u"cariKodu"_s, T::string, true), sutun(u"Ünvan"_s, u"cariUnvani"_s, T::string, true),
        sutun(u"Tutar"_s, u"tutar"_s, T::money, false, true), sutun(u"Açıklama"_s, u"aciklama"_s, T::string, false) };
}

QString gunMetni(const QDateTime &d)
{
    return d.toString(u"dd.MM.yyyy"_s);
}

qint64 tamSayi(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    return v ? json::intOf(*v).value_or(0) : 0;
}

} // namespace

// ---- construction -------------------------------------------------------------------------------

CariHareketListesi::CariHareketListesi(qint64 cariId, QString cariUnvani, bool tumFisler, QWidget *parent)
    : QWidget(parent)
    , m_cariId(cariId)
    , m_cariUnvani(std::move(cariUnvani))
    , m_tumFisler(tumFisler)
    , m_arama(new NwTextController(this))
{
    setObjectName(u"cariHareketListesi"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_cariId >= 1) {
        m_titleBar = CariSayfalar::baslikCubugu(m_cariUnvani, this);
        column->addWidget(m_titleBar);
    }

    PwAdvancedTableOptions o;
    o.tableKey = u"Hareketler"_s;
    o.saveLayout = true;
    o.showExcel = true;
    o.showPdf = false;
    o.showFilterToggle = false;
    o.minRowHeight = 44;
    o.onSearch = [this](const QString &text) {
        m_arama->setText(text);
        listele();
    };
    o.onRowTap = [this](const Json &row) { satirTiklandi(row); };
    if (m_tumFisler) {
        m_footerButon = footerFiltreButonuYap();
        o.footerWidgets = { m_footerButon };
    }
    m_table = new PwAdvancedTable(JsonArray(), sutunlar(), o, this);
    column->addWidget(m_table, 1);

    m_drawer = new NwEndDrawer(this, [this] { return drawer(); });
    if (m_tumFisler) {
        m_menu = new YuzenMenu(this);
        m_menu->setObjectName(u"fisYuzenMenu"_s);
        m_menu->girdiEkle(IconGlyph(u"add_circle"_s), u"Borç Dekontu (+)"_s, [this] { yeniFis(1); });
        m_menu->girdiEkle(IconGlyph(u"remove_circle"_s), u"Alacak Dekontu (-)"_s, [this] { yeniFis(2); });
        m_menu->girdiEkle(IconGlyph(u"swap_horiz"_s), u"Virman"_s, [this] { yeniFis(3); });
        m_menu->girdiEkle(IconGlyph(u"filter_list"_s), u"Filtrele"_s, [this] { drawerAc(); });
    } else {
        m_filtreButon = new YuzenButon(IconGlyph(u"filter_list"_s), QString(), this);
        m_filtreButon->setObjectName(u"filtreButonu"_s);
        m_filtreButon->setToolTip(u"Filtrele"_s);
        connect(m_filtreButon, &QPushButton::clicked, this, [this] { drawerAc(); });
    }
    listele();
}

// ---- query ------------------------------------------------------------------------------------

const QList<QPair<int, QString>> &CariHareketListesi::yonSecenekleri()
{
    // The values the voucher form stores: 1 for a debit note, 0 for a credit note.
    static const QList<QPair<int, QString>> list = { { 1, u"Borç"_s }, { 0, u"Alacak"_s } };
    return list;
}

void CariHareketListesi::setGirisCikisTur(int value)
{
    m_girisCikisTur = value;
    m_drawer->rebuild();
}

QString CariHareketListesi::yol() const
{
    return m_tumFisler ? u"/CariKart/CariHesapFisleri"_s : u"/CariKart/CariHareket"_s;
}

Json CariHareketListesi::listeGovdesi() const
{
    JsonObject b;
    b["aranan"] = json::fromQString(m_arama->text());
    b["cariId"] = m_cariId;
    b["tarih1"] = m_tarih1 ? Json(json::fromQString(Ortak::isoText(*m_tarih1))) : Json(nullptr);
    b["tarih2"] = m_tarih2 ? Json(json::fromQString(Ortak::isoText(*m_tarih2))) : Json(nullptr);
    b["girisCikisTur"] = m_girisCikisTur;
    return b;
}

QCoro::Task<void> CariHareketListesi::listele()
{
    QPointer<CariHareketListesi> self(this);
    const Json govde = listeGovdesi();
    const Json cevap = co_await PimHttp::instance().httpRequest(yol(), { .body = govde, .showLoading = false });
    if (!self || cevap.is_null())
        co_return;
    const Json *ro = json::member(cevap, "resultObject");
    m_rows = ro && ro->is_array() ? JsonArray(ro->as_array(), boost::json::storage_ptr()) : JsonArray();
    m_table->setRows(m_rows);
}

// ---- dates ------------------------------------------------------------------------------------

void CariHareketListesi::hazirAralik(const QString &label)
{
    const std::optional<HizliAralik> aralik = Helper::hizliAralik(label);
    if (!aralik)
        return;
    m_tarih1 = aralik->baslangic;
    m_tarih2 = aralik->bitis;
    filtreleriGoster();
}

QString CariHareketListesi::aralikMetni() const
{
    if (!m_tarih1 || !m_tarih2)
        return u"Tarih Filtresi Yok"_s;
    return gunMetni(*m_tarih1) + u" – "_s + gunMetni(*m_tarih2);
}

void CariHareketListesi::filtreleriGoster()
{
    m_drawer->rebuild();
    if (m_footerButon)
        m_footerButon->setText(aralikMetni());
}

QCoro::Task<void> CariHareketListesi::tarihSec(bool baslangic)
{
    QPointer<CariHareketListesi> self(this);
    const std::optional<QDateTime> &uc = baslangic ? m_tarih1 : m_tarih2;
    const QDateTime now = platform::clock().now();
    const std::optional<QDateTime> secilen
        = co_await NuvDialogs::tarihSec(uc.value_or(now), QDate(2000, 1, 1), QDate(2100, 1, 1));
    if (!self || !secilen)
        co_return;
    std::optional<QDateTime> &bu = baslangic ? m_tarih1 : m_tarih2;
    std::optional<QDateTime> &diger = baslangic ? m_tarih2 : m_tarih1;
    bu = *secilen;
    if (!diger)
        diger = platform::clock().now();
    filtreleriGoster();
}

// ---- drawer -----------------------------------------------------------------------------------

void CariHareketListesi::drawerAc()
{
    m_drawer->open();
}

void CariHareketListesi::uygula()
{
    m_drawer->close();
    listele();
}

QToolButton *CariHareketListesi::footerFiltreButonuYap()
{
    auto *b = new QToolButton;
    b->setObjectName(u"footerFiltreButonu"_s);
    b->setToolTip(u"Filtrele"_s);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIcon(materialIcon(u"calendar_today"_s, accent, 16));
    b->setIconSize(QSize(16, 16));
    b->setText(aralikMetni());
    b->setStyleSheet(u"QToolButton { border: 1px solid #BBDEFB; border-radius: 6px; padding: 3px 8px; color: #1565C0;"
                     " font-size: 12px; background: white; }"_s);
    // The sliders icon at the end.
    auto *tune = new QLabel(b);
    tune->setPixmap(IconGlyph(u"tune"_s).pixmap(accent, 14, b->devicePixelRatioF()));
    tune->setAttribute(Qt::WA_TransparentForMouseEvents);
    b->setLayout(new QHBoxLayout);
    b->layout()->setContentsMargins(0, 0, 6, 0);
    static_cast<QHBoxLayout *>(b->layout())->addStretch(1);
    b->layout()->addWidget(tune);
    b->setMinimumWidth(b->sizeHint().width() + 22);
    connect(b, &QToolButton::clicked, this, [this] { drawerAc(); });
    return b;
}

QWidget *CariHareketListesi::drawer()
{
    auto *body = new QWidget;
    auto *items = new QVBoxLayout(body);
    items->setContentsMargins(16, 16, 16, 16);
    items->setSpacing(12);

    auto *heading = new QHBoxLayout;
    auto *headingText = new QLabel(u"TARİH ARALIĞI (İSTEĞE BAĞLI)"_s, body);
    QFont hf = appFont(11, QFont::Bold);
    hf.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    headingText->setFont(hf);
    headingText->setStyleSheet(u"color: #757575;"_s);
    heading->addWidget(headingText, 1);
    if (m_tarih1 || m_tarih2) {
        auto *temizle = new QPushButton(u"Temizle"_s, body);
        temizle->setObjectName(u"tarihTemizle"_s);
        temizle->setFlat(true);
        temizle->setCursor(Qt::PointingHandCursor);
        temizle->setStyleSheet(u"QPushButton { color: #1565C0; border: none; font-weight: 600; }"_s);
        connect(temizle, &QPushButton::clicked, this, [this] { hazirAralik(u"Temizle"_s); });
        heading->addWidget(temizle);
    }
    items->addLayout(heading);

    auto *chips = new QWidget(body);
    auto *chipRow = new QGridLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(6);
    const QStringList presets = { u"Bu Ay"_s, u"Geçen Ay"_s, u"Bu Yıl"_s, u"Son 7 Gün"_s, u"Son 30 Gün"_s };
    for (int i = 0; i < presets.size(); ++i) {
        const QString label = presets[i];
        chipRow->addWidget(Helper::hizliTarihChip(label, [this, label] { hazirAralik(label); }), i / 3, i % 3);
    }
    items->addWidget(chips);

    auto *dates = new QHBoxLayout;
    const QDateTime today = platform::clock().now();
    auto *bas = Helper::tarihKutusu(
        u"Başlangıç"_s, [this] { tarihSec(true); }, m_tarih1.value_or(today));
    auto *bit = Helper::tarihKutusu(
        u"Bitiş"_s, [this] { tarihSec(false); }, m_tarih2.value_or(today));
    dates->addWidget(bas, 1);
    auto *arrow = new QLabel(body);
    arrow->setPixmap(IconGlyph(u"arrow_forward"_s).pixmap(QColor(0x9E, 0x9E, 0x9E), 16, devicePixelRatioF()));
    dates->addWidget(arrow);
    dates->addWidget(bit, 1);
    items->addLayout(dates);

    items->addSpacing(6);
    items->addWidget(NwFiltreAlanlari::baslik(IconGlyph(u"swap_vert"_s), u"YÖN"_s));
    items->addWidget(NwFiltreAlanlari::dropdown(
        u"Yön Seç"_s, this, m_girisCikisTur, IconGlyph(u"swap_vert"_s), [this](int v) { setGirisCikisTur(v); },
        yonSecenekleri()));
    items->addSpacing(10);
    auto *uygulaButon = CariSayfalar::uygulaDugmesi([this] { uygula(); }, body);
    uygulaButon->setIcon(materialIcon(u"check"_s, Qt::white, 18));
    items->addWidget(uygulaButon);
    items->addStretch(1);

    return CariSayfalar::filtreCekmecesi(
        u"hareketFiltreDrawer"_s, u"Filtreleme"_s, [this] { uygula(); }, body);
}

// ---- vouchers -----------------------------------------------------------------------------------

QCoro::Task<void> CariHareketListesi::yeniFis(int fisTur)
{
    QPointer<CariHareketListesi> self(this);
    QWidget *form = CariSayfalar::cariHareketiEkle(0, fisTur, 0);
    form->setObjectName(fisTur == 1 ? u"BorcDekontu"_s : fisTur == 2 ? u"AlacakDekontu"_s : u"CariVirman"_s);
    co_await NuvDialogs::showPageInModal(form);
    if (self)
        co_await self->listele();
}

QCoro::Task<void> CariHareketListesi::satirTiklandi(Json row)
{
    if (!m_tumFisler)
        co_return;
    QPointer<CariHareketListesi> self(this);
    NuvTableActions duzenle;
    duzenle.label = u"Düzenle"_s;
    duzenle.id = 1;
    duzenle.icon = IconGlyph(u"edit"_s);
    duzenle.color = accent;
    NuvTableActions sil;
    sil.label = u"Sil"_s;
    sil.id = 2;
    sil.icon = IconGlyph(u"delete"_s);
    sil.color = QColor(0xD3, 0x2F, 0x2F);
    QList<NuvTableActions> menu { duzenle, sil };
    const int secim = co_await NuvActions::actionClick(menu);
    if (!self)
        co_return;
    const qint64 id = tamSayi(row, "id");
    if (secim == 1) {
        co_await NuvDialogs::showPageInModal(
            CariSayfalar::cariHareketiEkle(id, int(tamSayi(row, "fisTur")), tamSayi(row, "cariId")));
        if (self)
            co_await self->listele();
    } else if (secim == 2) {
        JsonObject govde;
        govde["id"] = id;
        co_await Ortak::satirSil(govde, this, u"/CariKart/CariHareketSil"_s, [self] {
            if (self)
                self->listele();
        });
    }
}
