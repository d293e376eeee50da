/*
 * Two report pages for cheques and notes share the base FinansRaporSayfasi: one lists the records
 * in a table, the other shows them in age groups, one BucketKarti per group. Each constructor sets
 * up the filter chips and the content widget and calls getir last, because uygula writes into
 * those widgets. yol and govde supply the path and the body, the latter from the members the chips
 * are tied to. uygula takes the answer, or nullopt for none, stores its totals and replaces
 * everything on show.
 */
#include "pages/raporlar/finans/cek.senet.raporu.h"

#include "library/classes/ortak.h"
#include "library/components/drag.scrolling.h"
#include "library/components/icons.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/services/api.h"
#include "library/services/paths.rapor.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A field that gives no integer counts as 0, so the cell builders below always have a code to pass
// to the label and colour functions.
qint64 kod(const Json &row, std::string_view key)
{
    return Api::integer(row, key).value_or(0);
}

// The type and the last status are stored as codes, so their cells are built as coloured labels;
// the remaining columns rely on the table's own cells. The account title is the only column with
// automatic width, and the amount the only one with a total.
QList<NwCell> cekKolonlari()
{
    return {
        { .title = u"Tip"_s,
            .key = u"cekSenetTipi"_s,
            .cellBuilder =
                [](const Json &r) {
                    // One read serves both calls, so the text and the colour belong to the same
                    // code.
                    const qint64 c = kod(r, "cekSenetTipi");
                    return renkliEtiket(cekSenetTipEtiketi(c), cekSenetTipRengi(c));
                },
            .fixedWidth = 150 },
        { .title = u"Son Durum"_s,
            .key = u"cekSenetSonDurum"_s,
            .cellBuilder =
                [](const Json &r) {
                    const qint64 c = kod(r, "cekSenetSonDurum");
                    return renkliEtiket(cekSenetDurumEtiketi(c), cekSenetDurumRengi(c));
                },
            .fixedWidth = 190 },
        { .title = u"Kayıt Tarihi"_s, .key = u"cekSenetKayitTarihi"_s, .cellType = enmCellType::dateTime, .fixedWidth = 120 },
        { .title = u"Vade Tarihi"_s, .key = u"cekSenetVadeTarihi"_s, .cellType = enmCellType::dateTime, .fixedWidth = 120 },
        { .title = u"Portföy No"_s, .key = u"cekSenetPortfoyNo"_s, .fixedWidth = 120 },
        { .title = u"Bordro No"_s, .key = u"cekSenetBordroNo"_s, .fixedWidth = 120 },
        { .title = u"Cari Kodu"_s, .key = u"cariKodu"_s, .fixedWidth = 110 },
        { .title = u"Cari Ünvanı"_s, .key = u"cariUnvani"_s, .autoWidth = true },
        { .title = u"Banka Adı"_s, .key = u"cekSenetBankaAdi"_s, .fixedWidth = 140 },
        { .title = u"Tutar"_s, .key = u"cekSenetTutar"_s, .cellType = enmCellType::money, .fixedWidth = 130, .showTotal = true },
        { .title = u"Asıl Borçlu"_s, .key = u"cekSenetAsilBorclu"_s, .fixedWidth = 140 },
        { .title = u"Kefil"_s, .key = u"cekSenetKefil"_s, .fixedWidth = 140 },
    };
}

} // namespace

// ---- CekSenetRaporu -----------------------------------------------------------------------------

CekSenetRaporu::CekSenetRaporu(QWidget *parent)
    : FinansRaporSayfasi(u"description"_s, u"ÇEK VE SENETLER RAPORU"_s, u"Bu filtrelerde kayıt yok"_s, parent)
{
    setObjectName(u"CekSenetRaporu"_s);
    sonOtuzGun();
    tarihCipi();
    cariCipi();
    // The chip is given the address of m_tip, and govde reads that member anew for each body. The
    // same holds for m_durum below.
    secenekCipi(u"tipCipi"_s, u"swap_horiz"_s, u"Tüm Tipler"_s, u"Fiş Tipi"_s, raporCekSenetTipleri(), &m_tip);
    secenekCipi(u"durumCipi"_s, u"flag"_s, u"Tüm Durumlar"_s, u"Son Durum"_s, raporCekSenetDurumlari(), &m_durum);
    // The table starts without rows. It has to exist before getir, since uygula hands its rows to
    // m_table without a check.
    m_table = new PwAdvancedTable({}, cekKolonlari(),
        { .showExcel = true, .showPdf = true, .saveLayout = true, .tableKey = u"FinansCekSenetRaporu"_s, .minRowHeight = 44,
            .showFilterToggle = false });
    setIcerik(m_table);
    // Draws the summary once from the starting values, so that the strip is not blank until an
    // answer is applied.
    ozetCiz();
    getir();
}

QString CekSenetRaporu::yol() const
{
    return Paths::cekSenetRaporu;
}

// The search text and the two amount limits have no chip on this page, so they go out as
// constants. The account, the dates, the type and the status come from members.
Json CekSenetRaporu::govde() const
{
    JsonObject b;
    b["aranan"] = "";
    b["cariId"] = m_cariId;
    b["tarih1"] = json::fromQString(Ortak::isoText(m_aralik.tarih1));
    b["tarih2"] = json::fromQString(Ortak::isoText(m_aralik.tarih2));
    b["cekSenetTipi"] = m_tip;
    b["cekSenetSonDurum"] = m_durum;
    b["tutarMin"] = -1;
    b["tutarMax"] = -1;
    return b;
}

void CekSenetRaporu::uygula(const std::optional<Json> &sonuc)
{
    // No answer is treated as an empty object, which lets one path serve both cases: the count
    // becomes 0, the rows become empty, and the table loses what it showed before.
    const Json r = sonuc.value_or(Json(JsonObject()));
    const Json *rows = json::member(r, "liste");
    // r is gone when the method returns, so m_rows takes its own copy of the array. A "liste" that
    // is missing or not an array gives no rows.
    m_rows = rows && rows->is_array() ? rows->get_array() : JsonArray();
    m_adet = Api::integer(r, "adet").value_or(0);
    m_toplam = raporSayi(r, "toplamTutar");
    m_alinan = raporSayi(r, "alinanToplam");
    m_verilen = raporSayi(r, "verilenToplam");
    m_table->setRows(m_rows);
    // Has to come after the four members are set, because ozetCiz reads nothing else.
    ozetCiz();
}

// The figures are those the answer states; they are not summed up from m_rows.
void CekSenetRaporu::ozetCiz()
{
    ozet()->setItems({ { u"ADET"_s, QString::number(m_adet) }, { u"TOPLAM TUTAR"_s, paraMetni(m_toplam), Theme::Role::accent },
        { u"ALINAN TOPLAM"_s, paraMetni(m_alinan), Theme::Role::green },
        { u"VERİLEN TOPLAM"_s, paraMetni(m_verilen), Theme::Role::red } });
}

// ---- BucketKarti --------------------------------------------------------------------------------

BucketKarti::BucketKarti(const Json &grup, QWidget *parent)
    : QWidget(parent)
    , m_etiket(Api::text(grup, "bucket"))
    , m_renk(CekSenetYaslandirmaRaporu::bucketRenk(m_etiket))
    , m_ikon(m_etiket == u"Vadesi Geçmiş"_s ? u"error_outline"_s : u"hourglass_empty"_s)
{
    // The colour and the icon are derived from m_etiket in the initializer list. Members are
    // initialized in the order of their declaration, so m_etiket has to stay declared before both.
    setObjectName(u"bucketKarti"_s);
    // A subclass of QWidget needs this attribute for a style sheet background to be painted.
    setAttribute(Qt::WA_StyledBackground, true);
    Theme::setTint(this, Theme::color(m_renk), 0.0);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(1, 1, 1, 1);
    col->setSpacing(0);

    auto *tile = new QPushButton(this);
    tile->setObjectName(u"bucketBaslik"_s);
    tile->setFlat(true);
    tile->setCursor(Qt::PointingHandCursor);
    // A QPushButton takes its size hint from its own text and icon, not from a layout placed
    // inside it. The minimum height keeps room for the two lines of text.
    tile->setMinimumHeight(60);
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(12);
    auto *icon = new QLabel(tile);
    icon->setPixmap(Theme::icon(m_ikon, m_renk, 24).pixmap(24, 24));
    row->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QLabel(m_etiket, tile);
    Theme::setType(title, Theme::Type::bodyStrong);
    Theme::setTextColor(title, Theme::color(m_renk));
    // The count is read as a number and cut to a whole one, so 12.7 is passed on as 12 and a
    // missing count as 0. The non-breaking space keeps the number and the word together on one
    // line.
    auto *sub = new QLabel(Ortak::formatQuantity(std::trunc(Api::number(grup, "adet").value_or(0))) + u"\u00a0kalem"_s, tile);
    sub->setObjectName(u"bucketAlt"_s);
    Theme::setType(sub, Theme::Type::caption);
    Theme::setTextRole(sub, Theme::Role::muted);
    texts->addWidget(title);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    auto *sum = new QLabel(paraMetni(raporSayi(grup, "toplamTutar")), tile);
    sum->setObjectName(u"bucketToplam"_s);
    Theme::setType(sum, Theme::Type::bodyStrong);
    Theme::setTextColor(sum, Theme::color(m_renk));
    row->addWidget(sum);
    // Presses on the labels go through to the button, so the whole tile reacts as one. The loop
    // has to follow the creation of the labels, as findChildren finds only those that exist by
    // then.
    for (QLabel *l : tile->findChildren<QLabel *>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(tile);

    // The lines of all records are built at once, also for a card that starts closed; opening and
    // closing only shows or hides this container.
    m_lines = new QWidget(this);
    auto *lines = new QVBoxLayout(m_lines);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    const Json *liste = json::member(grup, "liste");
    if (liste && liste->is_array()) {
        for (const Json &rec : liste->get_array()) {
            auto *line = new QWidget(m_lines);
            // satirlar finds the line and its three labels by their object names and uses the
            // results directly. A renamed or dropped label here needs the same change there.
            line->setObjectName(u"cekSenetSatiri"_s);
            auto *lc = new QVBoxLayout(line);
            lc->setContentsMargins(0, 0, 0, 0);
            lc->setSpacing(0);
            auto *rule = new QFrame(line);
            rule->setFrameShape(QFrame::HLine);
            Theme::setLineRole(rule, Theme::Role::divider);
            lc->addWidget(rule);
            auto *lr = new QHBoxLayout;
            lr->setContentsMargins(16, 8, 16, 8);
            auto *left = new QVBoxLayout;
            left->setSpacing(2);
            const QString unvan = Api::text(rec, "cariUnvani", u"-"_s);
            auto *name = new KesikEtiket(unvan, line);
            name->setObjectName(u"satirUnvan"_s);
            auto *under = new QLabel(CekSenetYaslandirmaRaporu::satirAltMetni(rec), line);
            under->setObjectName(u"satirAlt"_s);
            Theme::setType(under, Theme::Type::caption);
            Theme::setTextRole(under, Theme::Role::muted);
            left->addWidget(name);
            left->addWidget(under);
            lr->addLayout(left, 1);
            auto *amount = new QLabel(paraMetni(raporSayi(rec, "cekSenetTutar")), line);
            amount->setObjectName(u"satirTutar"_s);
            Theme::setTextColor(amount, Theme::color(m_renk));
            lr->addWidget(amount);
            lc->addLayout(lr);
            lines->addWidget(line);
        }
    }
    col->addWidget(m_lines);
    connect(tile, &QPushButton::clicked, this, [this] { setAcik(!m_acik); });
    // Only the overdue group starts open. The call needs m_lines, so it stays after the container
    // is made.
    setAcik(m_etiket == u"Vadesi Geçmiş"_s);
}

void BucketKarti::setAcik(bool open)
{
    // The state is kept apart from the widget's visibility, since isVisible is also false while a
    // parent is hidden. The click handler flips this value.
    m_acik = open;
    m_lines->setVisible(open);
}

QString BucketKarti::altBaslik() const
{
    return findChild<QLabel *>(u"bucketAlt"_s)->text();
}

// Gives one triple per line as displayed: account title, the small text below it, amount. The
// title comes from fullText, so it is the whole text given to the label.
QList<QStringList> BucketKarti::satirlar() const
{
    QList<QStringList> out;
    for (QWidget *line : m_lines->findChildren<QWidget *>(u"cekSenetSatiri"_s))
        out << QStringList { line->findChild<KesikEtiket *>(u"satirUnvan"_s)->fullText(),
            line->findChild<QLabel *>(u"satirAlt"_s)->text(), line->findChild<QLabel *>(u"satirTutar"_s)->text() };
    return out;
}

// ---- CekSenetYaslandirmaRaporu ------------------------------------------------------------------

CekSenetYaslandirmaRaporu::CekSenetYaslandirmaRaporu(QWidget *parent)
    : FinansRaporSayfasi(u"hourglass_empty"_s, u"ÇEK VE SENET YAŞLANDIRMA RAPORU"_s, u"Bu filtrelerde kayıt yok"_s, parent)
{
    setObjectName(u"CekSenetYaslandirmaRaporu"_s);
    // Unlike the list report, this page has no date chip, and its govde sends no date range.
    cariCipi();
    secenekCipi(u"tipCipi"_s, u"swap_horiz"_s, u"Tüm Tipler"_s, u"Fiş Tipi"_s, raporCekSenetTipleri(), &m_tip);
    secenekCipi(u"durumCipi"_s, u"flag"_s, u"Tüm Durumlar"_s, u"Son Durum"_s, raporCekSenetDurumlari(), &m_durum);
    cipleriYenile();
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    Theme::setClearScroll(scroll);
    m_list = new QWidget;
    m_list->setObjectName(u"kaydirmaIci"_s);
    m_cards = new QVBoxLayout(m_list);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(10);
    // The stretch stays the last item: cards are inserted in front of it, and it takes up the free
    // height so that a few cards sit at the top.
    m_cards->addStretch(1);
    scroll->setWidget(m_list);
    DragScrolling::enable(scroll);
    setIcerik(scroll);
    // Shows the empty state with zero totals until an answer is applied. It needs m_list and
    // m_cards, so it cannot move above their creation.
    uygula(std::nullopt);
    getir();
}

QString CekSenetYaslandirmaRaporu::yol() const
{
    return Paths::cekSenetYaslandirmaRaporu;
}

Json CekSenetYaslandirmaRaporu::govde() const
{
    JsonObject b;
    b["aranan"] = "";
    b["cariId"] = m_cariId;
    b["cekSenetTipi"] = m_tip;
    b["cekSenetSonDurum"] = m_durum;
    b["tutarMin"] = -1;
    b["tutarMax"] = -1;
    return b;
}

// The label must match to the letter: "0-30 Gün" gives amber, while "0-30" alone falls through to
// the grey at the end. A group with a new label thus still gets a card, only in the neutral
// colour.
Theme::Role CekSenetYaslandirmaRaporu::bucketRenk(const QString &label)
{
    if (label == u"Vadesi Geçmiş"_s)
        return Theme::Role::red;
    if (label == u"0-30 Gün"_s)
        return Theme::Role::amber;
    if (label == u"31-60 Gün"_s)
        return Theme::Role::orange;
    if (label == u"61-90 Gün"_s)
        return Theme::Role::accent;
    if (label == u"90+ Gün"_s)
        return Theme::Role::green;
    return Theme::Role::lilacGrey;
}

QString CekSenetYaslandirmaRaporu::satirAltMetni(const Json &record)
{
    const std::optional<qint64> code = Api::integer(record, "cekSenetTipi");
    // Only the codes 1 to 4 get a label; 0, 5 or a missing code gives "-".
    QString text = code && *code >= 1 && *code <= 4 ? cekSenetTipEtiketi(*code) : u"-"_s;
    const QString vade = Api::text(record, "cekSenetVadeTarihi");
    const QDateTime at = QDateTime::fromString(vade, Qt::ISODateWithMs);
    // Without a readable due date the separator is left out too, so a record of type 2 then shows
    // just its type label.
    if (at.isValid())
        text += u" · "_s + raporTarihMetni(at);
    return text;
}

void CekSenetYaslandirmaRaporu::uygula(const std::optional<Json> &sonuc)
{
    const Json r = sonuc.value_or(Json(JsonObject()));
    m_adet = Api::integer(r, "toplamAdet").value_or(0);
    m_toplam = raporSayi(r, "toplamTutar");
    const Json *gruplar = json::member(r, "gruplar");
    m_gruplar = gruplar && gruplar->is_array() ? gruplar->get_array() : JsonArray();
    ozet()->setItems({ { u"ADET"_s, QString::number(m_adet) }, { u"TOPLAM TUTAR"_s, paraMetni(m_toplam), Theme::Role::accent } });
    // The cards are deleted at once rather than later, which also takes them out of the layout;
    // only the stretch is left when the new ones go in. For the same reason this must not run from
    // within a card's own signal. Cards the user opened or closed return to their starting state.
    for (BucketKarti *card : kartlar())
        delete card;
    int at = 0;
    // The groups keep the order of the answer. Three of them take the positions 0, 1 and 2, and
    // the stretch moves to 3.
    for (const Json &g : m_gruplar)
        m_cards->insertWidget(at++, new BucketKarti(g, m_list));
}

QList<BucketKarti *> CekSenetYaslandirmaRaporu::kartlar() const
{
    // The cards are direct children of m_list, so the search need not go down into the widgets
    // inside each card. The result is a separate list, which lets uygula delete the cards while
    // walking through it.
    return m_list->findChildren<BucketKarti *>(Qt::FindDirectChildrenOnly);
}
