/*
 * Reads an Excel workbook, shows a preview of it and sends its rows to the service in batches.
 * dosyaSec reads on a worker thread and leaves an unchangeable row set in m_satirlar; aktar
 * converts and posts that set one batch at a time and adds up the answers. The widgets are drawn
 * from the members by ciz, so a change of state has to be followed by a call to it. The page may
 * be destroyed while a coroutine waits, hence the QPointer test after each wait.
 */
#include "pages/tanimlar/toplu.aktarim/excel.aktar.page.h"

#include "library/classes/failure.reason.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/pim.http.h"
#include "library/classes/xlsx.reader.h"
#include "library/components/icons.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/page/theme.h"
#include "library/components/progress.ring.h"
#include "platform/file.dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// These colours are read once, during static initialisation: Theme::color has to work that early,
// and a later change of its colours does not reach them.
const QColor kMavi = Theme::color(Theme::Role::accent);
const QColor kYesil = Theme::color(Theme::Role::green);
const QColor kTuruncu = Theme::color(Theme::Role::orangeBright);
const QColor kKirmizi = Theme::color(Theme::Role::red);
const QColor kGri = Theme::color(Theme::Role::muted);
const QColor kBeyaz = Theme::color(Theme::Role::onAccent);

// A preview cell shows a few lines at most: a longer text is cut, so that the preview holds and
// lays out little whatever the cells hold (up to 32,767 characters each).
constexpr qsizetype kOnizlemeKarakteri = 500;

// What the worker thread gives back after reading a workbook: the rows, and the preview's columns
// and rows. Shared: a future hands its result over by copy.
struct OkumaSonucu {
    // Null means that the reading failed and hata holds the reason; dosyaSec decides by this
    // pointer alone.
    std::shared_ptr<const ExcelSatirlar> satirlar;
    QStringList onizlemeKolonlari;
    JsonArray onizlemeSatirlari;
    QString hata;
};

// The template's columns that hold a text in at least one row, in template order, and the first
// rows under them.
void onizlemeHazirla(ExcelAktarTipi tip, OkumaSonucu &sonuc)
{
    const ExcelSatirlar &satirlar = *sonuc.satirlar;
    // Following the template's order, not the workbook's, keeps the preview the same however the
    // user arranged the columns.
    for (const QString &kolon : ExcelSablon::kolonlar(tip)) {
        if (!satirlar.kolonVar(kolon))
            continue;
        // The first filled cell settles a column, while a wholly empty one is scanned to the last
        // row. That may be long, which is one more reason to do it on the worker.
        for (int r = 0; r < satirlar.size(); ++r) {
            if (!satirlar.deger(r, kolon).value_or(QString()).isEmpty()) {
                sonuc.onizlemeKolonlari.append(kolon);
                break;
            }
        }
    }
    const int gosterilen = std::min(ExcelAktarPage::onizlemeSatiri, satirlar.size());
    sonuc.onizlemeSatirlari.reserve(size_t(gosterilen));
    for (int r = 0; r < gosterilen; ++r) {
        JsonObject row;
        // Counted from 1, while r starts at 0. The key "#" must match the first column made in
        // onizlemeyiKur.
        row["#"] = r + 1;
        for (const QString &kolon : std::as_const(sonuc.onizlemeKolonlari)) {
            // A text of 800 characters becomes its first 500 and an ellipsis; one of exactly 500
            // stays whole. Only the preview is cut, the row set keeps the full text.
            const QString metin = satirlar.deger(r, kolon).value_or(QString());
            row[kolon.toStdString()]
                = json::fromQString(metin.size() > kOnizlemeKarakteri ? metin.left(kOnizlemeKarakteri) + u"…"_s : metin);
        }
        sonuc.onizlemeSatirlari.emplace_back(std::move(row));
    }
}

// Runs on a worker thread, so it must not touch a widget. Either step can fail; both write their
// reason to the same hata and leave satirlar null.
std::shared_ptr<OkumaSonucu> dosyaOku(ExcelAktarTipi tip, const QString &path)
{
    auto sonuc = std::make_shared<OkumaSonucu>();
    const std::optional<xlsx::Sheet> sheet = xlsx::readSheetFile(path, &sonuc->hata);
    if (!sheet)
        return sonuc;
    std::optional<ExcelSatirlar> satirlar = ExcelSatirlar::oku(*sheet, &sonuc->hata);
    if (!satirlar)
        return sonuc;
    // Shared as const: the page and the conversion workers read the same rows without a lock,
    // which holds only as long as nobody changes them.
    sonuc->satirlar = std::make_shared<const ExcelSatirlar>(std::move(*satirlar));
    onizlemeHazirla(tip, *sonuc);
    return sonuc;
}

// The records of one batch; shared, as the future hands its result over by copy.
std::shared_ptr<JsonArray> partiyiDonustur(ExcelAktarTipi tip, std::shared_ptr<const ExcelSatirlar> satirlar, int bas, int son)
{
    // The pointer is taken by value, so the rows stay alive until the batch is done even if the
    // page is gone or has picked another file.
    return std::make_shared<JsonArray>(ExcelAktarPage::satirlariDonustur(tip, *satirlar, bas, son));
}

QFrame *kart(QWidget *parent, const QString &name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setAttribute(Qt::WA_StyledBackground, true);
    Theme::setPanel(
        frame, { .fill = Theme::color(Theme::Role::surface), .radius = 12, .border = Theme::color(Theme::Role::outline) });
    return frame;
}

QLabel *etiket(const QString &text, QWidget *parent, qreal size, QFont::Weight weight, const QColor &color)
{
    auto *label = new QLabel(text, parent);
    label->setFont(appFont(size, weight));
    Theme::setTextColor(label, color);
    return label;
}

QLabel *ikon(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(IconGlyph(name).pixmap(color, size));
    label->setFixedSize(size, size);
    return label;
}

// A count of the answer: cut to an integer; a missing count is 0; anything else is a fault.
bool sayiOku(const Json &nesne, std::string_view key, qint64 &toplam, QString &hata)
{
    const Json *v = json::member(nesne, key);
    if (!v || v->is_null())
        return true;
    const auto sayi = json::truncatedInt(*v);
    // The builtin returns true on overflow, so a sum outside qint64 is treated like a value that
    // is no number. toplam is then no longer usable.
    if (!sayi || __builtin_add_overflow(toplam, *sayi, &toplam)) {
        // A string_view need not end in a zero byte, so its length is passed along.
        hata = u"Geçersiz yanıt: \"%1\" bir sayı değil."_s.arg(QString::fromUtf8(key.data(), qsizetype(key.size())));
        return false;
    }
    return true;
}

// Adds one batch's answer to the sums; the fault's text when the answer has no usable shape.
std::optional<QString> partiyiTopla(const Json &resultObject, ExcelAktarimSonucu &toplam)
{
    if (!resultObject.is_object())
        return u"Geçersiz yanıt: \"resultObject\" bir nesne değil."_s;
    QString hata;
    // Stops at the first bad count, and hata holds the text for that one. The first sum may
    // already have grown by then, so a caller that gets a fault must drop toplam, as aktar does.
    if (!sayiOku(resultObject, "basariliSayisi", toplam.basariliSayisi, hata)
        || !sayiOku(resultObject, "hataliSayisi", toplam.hataliSayisi, hata))
        return hata;
    const Json *hatalar = json::member(resultObject, "hatalar");
    // The list of errors is optional; the counts alone make a complete answer.
    if (!hatalar || hatalar->is_null())
        return std::nullopt;
    if (!hatalar->is_array())
        return u"Geçersiz yanıt: \"hatalar\" bir liste değil."_s;
    for (const Json &h : hatalar->get_array())
        toplam.hatalar.append(json::textOf(h));
    return std::nullopt;
}

} // namespace

ExcelAktarPage::ExcelAktarPage(ExcelAktarTipi tip, QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::accent,
                              .title = ExcelSablon::baslik(tip),
                              .leading = ScaffoldBar::Leading::none,
                              .titleAlign = ScaffoldBar::TitleAlign::centre,
                              .padding = QMargins(16, 0, 8, 0) },
                     .scroll = false,
                     .background = Theme::Role::canvas },
          parent)
    , m_tip(tip)
{
    setObjectName(u"excelAktarPage"_s);
    Theme::setPanel(this, { .fill = Theme::color(Theme::Role::canvas) });
    sablonButonuKur();
    QVBoxLayout *root = column();

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    root->addLayout(body, 1);

    body->addWidget(ustPanel());
    body->addWidget(ilerlemeKartiOlustur());

    m_sonucKarti = new QFrame(this);
    m_sonucKarti->setObjectName(u"sonucKarti"_s);
    m_sonucKarti->setAttribute(Qt::WA_StyledBackground, true);
    // The layout is installed empty. sonucuCiz reaches it through the card and fills or empties
    // it.
    new QVBoxLayout(m_sonucKarti);
    body->addWidget(m_sonucKarti);

    // Holds two pages, the empty screen and the preview; ciz chooses between them by whether there
    // are rows.
    m_icerik = new QStackedWidget(this);
    m_bosEkran = bosEkranOlustur();
    m_icerik->addWidget(m_bosEkran);
    m_onizleme = new QWidget(m_icerik);
    m_onizlemeDuzeni = new QVBoxLayout(m_onizleme);
    m_onizlemeDuzeni->setContentsMargins(0, 0, 0, 0);
    m_onizlemeDuzeni->setSpacing(8);
    auto *baslik = new QHBoxLayout;
    m_onizlemeBaslik = etiket(QString(), m_onizleme, 14, QFont::DemiBold, Theme::color(Theme::Role::ink));
    m_kolonSayisi = etiket(QString(), m_onizleme, 13, QFont::Normal, kGri);
    baslik->addWidget(m_onizlemeBaslik);
    baslik->addStretch(1);
    baslik->addWidget(m_kolonSayisi);
    m_onizlemeDuzeni->addLayout(baslik);
    m_icerik->addWidget(m_onizleme);
    body->addWidget(m_icerik, 1);

    // The floating "Aktar" button: icon or spinner, then its text.
    m_aktarButonu = new QPushButton(this);
    m_aktarButonu->setObjectName(u"aktarButonu"_s);
    m_aktarButonu->setCursor(Qt::PointingHandCursor);
    Theme::setSolidButton(m_aktarButonu, 16, true, Theme::Role::accentFaded);
    auto *fab = new QHBoxLayout(m_aktarButonu);
    fab->setContentsMargins(18, 0, 22, 0);
    fab->setSpacing(10);
    m_aktarIkonu = ikon(u"upload"_s, kBeyaz, 22, m_aktarButonu);
    // Icon and spinner both exist from the start, and ciz shows one of them at a time.
    m_aktarHalkasi = new ProgressRing(kBeyaz, 18, m_aktarButonu);
    m_aktarMetni = etiket(QString(), m_aktarButonu, 14, QFont::DemiBold, kBeyaz);
    fab->addWidget(m_aktarIkonu);
    fab->addWidget(m_aktarHalkasi);
    fab->addWidget(m_aktarMetni);
    // The height 52 is repeated in aktarButonunuYerlestir, so change both. The button is in no
    // layout of the page and gets its place only there.
    m_aktarButonu->setFixedHeight(52);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // Task object.
    connect(m_aktarButonu, &QPushButton::clicked, this, [this] { aktar(); });

    // The first drawing touches the widgets made above, so it has to come last.
    ciz();
}

ExcelAktarPage::~ExcelAktarPage() = default;

// Lets callers ask for the size without a null test. The reference ends with the row set it points
// into, so it must not be kept across a co_await or a change of m_satirlar.
const ExcelSatirlar &ExcelAktarPage::satirlar() const
{
    static const ExcelSatirlar bos;
    return m_satirlar ? *m_satirlar : bos;
}

void ExcelAktarPage::sablonButonuKur()
{
    m_sablonButonu = new QToolButton;
    m_sablonButonu->setObjectName(u"sablonButonu"_s);
    m_sablonButonu->setText(u"Şablon"_s);
    m_sablonButonu->setIcon(materialIcon(u"download"_s, kBeyaz, 20));
    m_sablonButonu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_sablonButonu->setAutoRaise(true);
    m_sablonButonu->setCursor(Qt::PointingHandCursor);
    m_sablonButonu->setFont(appFont(14, QFont::DemiBold));
    Theme::setPanel(m_sablonButonu,
        { .radius = 16, .hoverFill = Theme::color(Theme::Role::onAccent, 0.15), .text = kBeyaz, .padding = u"6px 10px"_s });
    connect(m_sablonButonu, &QToolButton::clicked, this, [this] { sablonIndir(); });
    // The bar keeps the title centred across from it.
    addBarWidget(m_sablonButonu);
}

QWidget *ExcelAktarPage::ustPanel()
{
    QFrame *panel = kart(this, u"ustPanel"_s);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_dosyaButonu = new QPushButton(panel);
    m_dosyaButonu->setObjectName(u"dosyaButonu"_s);
    m_dosyaButonu->setCursor(Qt::PointingHandCursor);
    m_dosyaButonu->setMinimumHeight(48);
    Theme::setPanel(m_dosyaButonu,
        { .fill = Theme::color(Theme::Role::surface),
            .radius = 10,
            .border = kMavi,
            .borderWidth = 1.5,
            .hoverFill = Theme::color(Theme::Role::accent, 0.06),
            .disabledBorder = Theme::color(Theme::Role::disabledFill) });
    auto *inner = new QHBoxLayout(m_dosyaButonu);
    inner->setContentsMargins(16, 0, 16, 0);
    inner->setSpacing(10);
    inner->addStretch(1);
    m_dosyaIkonu = ikon(u"folder_open"_s, kMavi, 22, m_dosyaButonu);
    m_dosyaHalkasi = new ProgressRing(kMavi, 18, m_dosyaButonu);
    m_dosyaMetni = etiket(QString(), m_dosyaButonu, 14, QFont::DemiBold, kMavi);
    // The label takes no mouse input of its own, so a click on the text goes on to the button that
    // holds it.
    m_dosyaMetni->setTextInteractionFlags(Qt::NoTextInteraction);
    inner->addWidget(m_dosyaIkonu);
    inner->addWidget(m_dosyaHalkasi);
    inner->addWidget(m_dosyaMetni);
    inner->addStretch(1);
    connect(m_dosyaButonu, &QPushButton::clicked, this, [this] { dosyaSec(); });
    row->addWidget(m_dosyaButonu, 1);

    m_temizleButonu = new QToolButton(panel);
    m_temizleButonu->setObjectName(u"temizleButonu"_s);
    m_temizleButonu->setToolTip(u"Temizle"_s);
    m_temizleButonu->setIcon(materialIcon(u"close"_s, kKirmizi, 22));
    m_temizleButonu->setIconSize(QSize(22, 22));
    m_temizleButonu->setAutoRaise(true);
    m_temizleButonu->setCursor(Qt::PointingHandCursor);
    connect(m_temizleButonu, &QToolButton::clicked, this, [this] { temizle(); });
    row->addWidget(m_temizleButonu);
    column->addLayout(row);

    m_bilgi = etiket(QString(), panel, 13, QFont::Normal, kGri);
    m_bilgi->setObjectName(u"bilgiSatiri"_s);
    column->addWidget(m_bilgi);
    return panel;
}

QWidget *ExcelAktarPage::ilerlemeKartiOlustur()
{
    QFrame *card = kart(this, u"ilerlemeKarti"_s);
    m_ilerlemeKarti = card;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    m_yuzdeMetni = etiket(QString(), card, 28, QFont::Bold, kMavi);
    m_ilerlemeMetni = etiket(QString(), card, 13, QFont::Normal, kGri);
    m_ilerlemeMetni->setObjectName(u"ilerlemeMetni"_s);
    row->addWidget(m_yuzdeMetni);
    row->addStretch(1);
    row->addWidget(m_ilerlemeMetni);
    column->addLayout(row);
    m_ilerlemeCubugu = new QProgressBar(card);
    // Steps of a thousandth move the bar more finely than whole percents: a third done gives 333.
    m_ilerlemeCubugu->setRange(0, 1000);
    m_ilerlemeCubugu->setTextVisible(false);
    m_ilerlemeCubugu->setFixedHeight(8);
    Theme::setThinProgress(m_ilerlemeCubugu);
    column->addWidget(m_ilerlemeCubugu);
    return card;
}

QWidget *ExcelAktarPage::bosEkranOlustur()
{
    auto *box = new QWidget(this);
    box->setObjectName(u"bosEkran"_s);
    auto *column = new QVBoxLayout(box);
    column->setSpacing(10);
    // One part of the free height goes above the content and two parts below, so it sits higher
    // than the middle.
    column->addStretch(1);
    auto *icon = ikon(u"table_chart"_s, Theme::color(Theme::Role::disabledFill), 72, box);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title = etiket(u"Excel dosyası seçin"_s, box, 18, QFont::DemiBold, Theme::color(Theme::Role::inkSoft));
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto *hint
        = etiket(u"Şablon indirerek doğru formatta doldurun,\nardından buradan seçip aktarın."_s, box, 13, QFont::Normal, kGri);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint, 0, Qt::AlignHCenter);
    auto *button = new QPushButton(materialIcon(u"download"_s, kMavi, 18), u"Şablonu İndir"_s, box);
    button->setObjectName(u"sablonuIndirButonu"_s);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(appFont(14, QFont::DemiBold));
    Theme::setPanel(button,
        { .fill = Theme::color(Theme::Role::surface),
            .radius = 18,
            .border = kMavi,
            .borderWidth = 1.5,
            .hoverFill = Theme::color(Theme::Role::accent, 0.06),
            .text = kMavi,
            .padding = u"8px 18px"_s });
    connect(button, &QPushButton::clicked, this, [this] { sablonIndir(); });
    column->addSpacing(6);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return box;
}

double ExcelAktarPage::ilerleme() const
{
    // No transfer has set a total yet; this avoids dividing zero by zero.
    if (m_aktarimSatiri == 0)
        return 0;
    return std::clamp(double(m_islenenSatir) / double(m_aktarimSatiri), 0.0, 1.0);
}

int ExcelAktarPage::yuzde() const
{
    // Cut, not rounded: 299 of 300 rows is 99.67 and shows 99, so a transfer that is nearly done
    // does not read as 100.
    return int(ilerleme() * 100);
}

// Draws the page from its members and changes none of the transfer's state, so it may be called at
// any time on the GUI thread. The preview table is not rebuilt here; onizlemeyiKur does that and
// has to run first when the rows change.
void ExcelAktarPage::ciz()
{
    const bool satirVar = !satirlar().isEmpty();

    // Top panel.
    m_dosyaButonu->setEnabled(!m_okunuyor);
    m_dosyaIkonu->setVisible(!m_okunuyor);
    m_dosyaHalkasi->setVisible(m_okunuyor);
    m_dosyaMetni->setText(m_dosyaAdi.value_or(u"Excel Dosyası Seç"_s));
    m_temizleButonu->setVisible(m_dosyaAdi.has_value());
    m_bilgi->setVisible(satirVar);
    if (satirVar)
        m_bilgi->setText(QString::number(satirlar().size()) + u" satır okundu • "_s + m_dosyaAdi.value_or(QString()));

    // Progress card.
    m_ilerlemeKarti->setVisible(m_aktariliyor);
    m_yuzdeMetni->setText(u"%"_s + QString::number(yuzde()));
    m_ilerlemeMetni->setText(
        QString::number(m_islenenSatir) + u" / "_s + QString::number(m_aktarimSatiri) + u" satır aktarıldı"_s);
    m_ilerlemeCubugu->setValue(int(ilerleme() * 1000));

    sonucuCiz();

    // An empty row set counts like no file: the empty screen is shown and the transfer button is
    // hidden.
    m_icerik->setCurrentWidget(satirVar ? m_onizleme : m_bosEkran);

    // Floating button.
    m_aktarButonu->setVisible(satirVar);
    m_aktarButonu->setEnabled(!m_aktariliyor);
    m_aktarIkonu->setVisible(!m_aktariliyor);
    m_aktarHalkasi->setVisible(m_aktariliyor);
    m_aktarMetni->setText(m_aktariliyor ? QString(u"Aktarılıyor... %"_s + QString::number(yuzde()))
                                        : QString(u"Aktar ("_s + QString::number(satirlar().size()) + u" satır)"_s));
    // Comes after the button's text and icon are set, because its width follows from them.
    aktarButonunuYerlestir();
    // Emitted last, so a listener sees the widgets in their new state.
    Q_EMIT cizildi();
}

void ExcelAktarPage::sonucuCiz()
{
    QLayout *layout = m_sonucKarti->layout();
    // takeAt hands over the layout item but not its widget, so the two are deleted separately.
    // Without this the lines of an earlier result would stay in the card.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        else if (QLayout *l = item->layout()) {
            // One nested level is enough, as the row with icon and text is the only layout put
            // into the card. A deeper one would need its own pass.
            while (QLayoutItem *inner = l->takeAt(0)) {
                if (inner->widget())
                    inner->widget()->deleteLater();
                delete inner;
            }
        }
        delete item;
    }
    m_sonucKarti->setVisible(m_sonuc.has_value());
    // The card has been emptied and hidden by now, which is all that a missing result needs.
    if (!m_sonuc)
        return;
    const ExcelAktarimSonucu &s = *m_sonuc;
    // The colour follows the failed count, not the list of error texts, which may be empty even
    // when rows failed.
    const QColor renk = s.hataliSayisi == 0 ? kYesil : kTuruncu;
    QColor zemin = renk;
    zemin.setAlphaF(0.08);
    Theme::setPanel(m_sonucKarti, { .fill = zemin, .radius = 12 });
    // The cast holds because the constructor gives this card a QVBoxLayout; another layout there
    // would break it.
    auto *column = static_cast<QVBoxLayout *>(layout);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(ikon(s.hataliSayisi == 0 ? u"check_circle"_s : u"warning"_s, renk, 24, m_sonucKarti));
    auto *line = etiket(u"Aktarım Tamamlandı: "_s + QString::number(s.basariliSayisi) + u" başarılı, "_s
            + QString::number(s.hataliSayisi) + u" hatalı"_s,
        m_sonucKarti, 14, QFont::Bold, renk.darker(115));
    line->setObjectName(u"sonucSatiri"_s);
    row->addWidget(line, 1);
    column->addLayout(row);
    // Shows five texts at most, so the card cannot push the preview off the page. With 8 errors,
    // five lines appear and the next one says that 3 more follow.
    for (int i = 0; i < std::min<qsizetype>(5, s.hatalar.size()); ++i) {
        auto *hata = etiket(u"• "_s + s.hatalar[i], m_sonucKarti, 13, QFont::Normal, kKirmizi);
        hata->setObjectName(u"hataSatiri"_s);
        hata->setWordWrap(true);
        column->addWidget(hata);
    }
    if (s.hatalar.size() > 5) {
        auto *more = etiket(
            u"...ve "_s + QString::number(s.hatalar.size() - 5) + u" hata daha"_s, m_sonucKarti, 13, QFont::Normal, kKirmizi);
        more->setObjectName(u"hataDevami"_s);
        column->addWidget(more);
    }
}

void ExcelAktarPage::onizlemeyiKur(const QStringList &kolonlar, JsonArray rows)
{
    // deleteLater leaves the old table alive until the event loop runs, so it is taken out of the
    // layout first and the pointer is cleared against a second use.
    if (m_tablo) {
        m_onizlemeDuzeni->removeWidget(m_tablo);
        m_tablo->deleteLater();
        m_tablo = nullptr;
    }
    // Reads the page's current rows, so m_satirlar must be set or reset before the call. temizle
    // relies on this to remove the table without building a new one.
    if (satirlar().isEmpty())
        return;
    QList<NwCell> columns;
    NwCell sira;
    sira.title = u"#"_s;
    sira.key = u"#"_s;
    sira.fixedWidth = 72;
    columns.append(sira);
    for (const QString &kolon : kolonlar) {
        NwCell cell;
        cell.title = kolon;
        cell.key = kolon;
        // Wide enough for the header; a few columns share the width, many scroll sideways.
        cell.minWidth = std::max(120.0, 8.5 * double(kolon.size()) + 64);
        // The minimum is also the starting width. A title of 6 characters gives 8.5 * 6 + 64 = 115
        // and is raised to 120; one of 20 characters gives 234.
        cell.width = cell.minWidth;
        columns.append(cell);
    }
    PwAdvancedTableOptions options;
    options.showExcel = false;
    options.showPdf = false;
    options.saveLayout = false;
    options.showFilterToggle = false;
    m_tablo = new PwAdvancedTable(std::move(rows), columns, options, m_onizleme);
    m_tablo->setObjectName(u"onizlemeTablosu"_s);
    m_onizlemeDuzeni->addWidget(m_tablo, 1);
    m_onizlemeBaslik->setText(u"Önizleme ("_s + QString::number(satirlar().size()) + u" satır)"_s);
    m_kolonSayisi->setText(QString::number(kolonlar.size()) + u" kolon"_s);
}

// Does not stop a running transfer, which holds its own pointer to the rows; its result still
// appears when it ends. The rows are reset first because onizlemeyiKur looks at them.
void ExcelAktarPage::temizle()
{
    m_satirlar.reset();
    m_dosyaAdi.reset();
    m_sonuc.reset();
    onizlemeyiKur({}, {});
    ciz();
}

void ExcelAktarPage::resizeEvent(QResizeEvent *event)
{
    PageScaffold::resizeEvent(event);
    // The button is in no layout of the page, so each change of size has to place it again.
    aktarButonunuYerlestir();
}

void ExcelAktarPage::aktarButonunuYerlestir()
{
    // At least 160 wide and 24 from the right and lower edges: in a page of 800 by 600 a button of
    // 160 by 52 lands at x 616, y 524.
    const QSize size(std::max(m_aktarButonu->layout()->sizeHint().width(), 160), 52);
    m_aktarButonu->setGeometry(width() - size.width() - 24, height() - size.height() - 24, size.width(), size.height());
    // Keeps it above the preview, which is a sibling and may cover the same corner.
    m_aktarButonu->raise();
}

void ExcelAktarPage::snackBar(const QString &title, const QString &message, const QColor &color)
{
    NuvDialogs::showSnackBar(title, message, color, 3000);
}

// ---- Reading a workbook ---------------------------------------------------------------------------

QCoro::Task<void> ExcelAktarPage::dosyaSec()
{
    // One reading at a time; the flag is cleared after the worker has answered, whether it
    // succeeded or not.
    if (m_okunuyor)
        co_return;
    QPointer<ExcelAktarPage> self(this);
    const std::optional<QString> secilen = co_await platform::fileDialogs().openFile(u"xlsx,xls"_s);
    // self is tested before anything else, since no member may be used once the page is gone. A
    // closed dialog ends here without a message.
    if (!self || !secilen || secilen->isEmpty())
        co_return;
    m_okunuyor = true;
    ciz();

    const QString path = *secilen;
    std::shared_ptr<OkumaSonucu> sonuc;
    try {
        // The worker gets copies of the kind and the path and never reaches into the page, which
        // may be destroyed while it reads.
        sonuc = co_await QtConcurrent::run(dosyaOku, m_tip, path);
    } catch (...) {
        // The worker failed (memory ran out, or any other fault): told like a file that does not read.
        sonuc = std::make_shared<OkumaSonucu>();
        sonuc->hata = failureReason(std::current_exception());
    }
    if (!self)
        co_return;
    m_okunuyor = false;
    // A file that cannot be read leaves the earlier rows, name and result as they were; only the
    // reading state is drawn back.
    if (!sonuc->satirlar) {
        ciz();
        snackBar(u"Hata"_s, u"Dosya okunamadı: "_s + sonuc->hata, NuvDialogs::red);
        co_return;
    }
    // Has to come before onizlemeyiKur, which asks the page for its rows. Moving the pointer
    // leaves the preview data in sonuc untouched.
    m_satirlar = std::move(sonuc->satirlar);
    m_dosyaAdi = QFileInfo(path).fileName();
    // The old result belongs to the file that has just been replaced.
    m_sonuc.reset();
    onizlemeyiKur(sonuc->onizlemeKolonlari, std::move(sonuc->onizlemeSatirlari));
    ciz();
}

// ---- The transfer ---------------------------------------------------------------------------------

QCoro::Task<void> ExcelAktarPage::aktar()
{
    if (satirlar().isEmpty() || m_aktariliyor || m_onaySoruluyor)
        co_return;
    QPointer<ExcelAktarPage> self(this);
    // m_aktariliyor is set only after the answer, so this second flag keeps another click from
    // opening a second question meanwhile.
    m_onaySoruluyor = true;
    const bool evet = co_await NuvDialogs::showAlert(
        u"Aktarım Başlatılsın mı?"_s, QString::number(satirlar().size()) + u" satır aktarılacak. Emin misiniz?"_s, true);
    if (!self)
        co_return;
    m_onaySoruluyor = false;
    // The rows are looked at again because they may have been cleared while the question was open.
    if (!evet || satirlar().isEmpty())
        co_return;

    m_aktariliyor = true;
    m_sonuc.reset();
    // Both counters are set before ciz, so the card starts at zero of the new total and not at the
    // end of an earlier transfer.
    m_islenenSatir = 0;
    m_aktarimSatiri = satirlar().size();
    ciz();

    // The transfer works on the rows of this moment, whatever file is picked meanwhile; each
    // batch's records are made on a worker thread.
    const std::shared_ptr<const ExcelSatirlar> kaynak = m_satirlar;
    const ExcelAktarTipi tip = m_tip;
    const QString yol = ExcelSablon::aktarimYolu(m_tip);
    const int toplam = kaynak->size();
    ExcelAktarimSonucu sonuc;
    bool yarida = false;
    // bas moves on only after an accepted answer, so batches go out strictly one after another. If
    // partiBoyutu were 100, 250 rows would go as 0 to 99, 100 to 199 and 200 to 249.
    for (int bas = 0; bas < toplam;) {
        const int son = std::min(bas + partiBoyutu, toplam);
        std::shared_ptr<JsonArray> kayitlar;
        QString donusmedi;
        try {
            kayitlar = co_await QtConcurrent::run(partiyiDonustur, tip, kaynak, bas, son);
        } catch (...) {
            donusmedi = failureReason(std::current_exception()); // memory ran out, or any other fault
        }
        if (!self)
            co_return;
        // Null only when the worker threw. The transfer ends without a result card, although the
        // batches before this one have been sent.
        if (!kayitlar) {
            m_aktariliyor = false;
            ciz();
            snackBar(u"Hata"_s, donusmedi, NuvDialogs::red);
            co_return;
        }
        JsonObject govde;
        // The records are moved, not copied, so kayitlar must not be read after this.
        govde["liste"] = std::move(*kayitlar);
        const Json cevap = co_await PimHttp::instance().httpRequest(yol, { .body = govde, .showLoading = false });
        if (!self)
            co_return; // the page was left: stop after the batch in flight, say nothing
        // Points into cevap and is valid for this round only. No answer and an answer without
        // resultObject are treated alike: the loop ends and the sums so far are still shown.
        const Json *resultObject = cevap.is_null() ? nullptr : json::member(cevap, "resultObject");
        if (!resultObject || resultObject->is_null()) {
            yarida = true;
            break;
        }
        // Unlike a missing answer, one of the wrong shape ends the transfer at once, and the sums
        // are dropped because they may be half updated.
        if (const std::optional<QString> hata = partiyiTopla(*resultObject, sonuc)) {
            m_aktariliyor = false;
            ciz();
            snackBar(u"Hata"_s, *hata, NuvDialogs::red);
            co_return;
        }
        // Raised only after the answer has been counted, so when the loop breaks off the number
        // covers the answered batches and not the last one sent.
        m_islenenSatir = son;
        ciz();
        bas = son;
    }

    const QString sayilar
        = QString::number(sonuc.basariliSayisi) + u" başarılı, "_s + QString::number(sonuc.hataliSayisi) + u" hatalı kayıt."_s;
    m_sonuc = sonuc;
    // Cleared before ciz, so the same drawing hides the progress card, shows the result and frees
    // the button.
    m_aktariliyor = false;
    ciz();
    // Tested first, because a transfer that broke off may well have no failed rows and would
    // otherwise be reported as a success.
    if (yarida) {
        snackBar(u"Yarıda Kaldı"_s,
            QString::number(m_islenenSatir) + u"/"_s + QString::number(toplam)
                + u" satır işlendi, bağlantı hatası nedeniyle durduruldu. "_s + sayilar,
            NuvDialogs::orange);
    } else if (sonuc.hataliSayisi == 0) {
        snackBar(u"Başarılı"_s, sayilar, NuvDialogs::green);
    } else {
        snackBar(u"Tamamlandı"_s, sayilar, NuvDialogs::orange);
    }
}

// ---- The template -----------------------------------------------------------------------------------

QCoro::Task<void> ExcelAktarPage::sablonIndir()
{
    QPointer<ExcelAktarPage> self(this);
    // Made before the dialog opens, so a failure is told before the user has chosen a place.
    const std::optional<QByteArray> bytes = ExcelSablon::sablonDosyasi(m_tip);
    if (!bytes) {
        snackBar(u"Hata"_s, u"Şablon oluşturulamadı."_s, NuvDialogs::red);
        co_return;
    }
    const std::optional<QString> secilen
        = co_await platform::fileDialogs().saveFileTitled(u"Sablonu Kaydet"_s, ExcelSablon::dosyaAdi(m_tip), u"xlsx"_s);
    if (!self || !secilen || secilen->isEmpty())
        co_return;
    QFile file(*secilen);
    // The write is tried only when the file opened, and the byte count is compared because a full
    // disk can leave a shorter file without an exception.
    const bool yazildi = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(*bytes) == bytes->size();
    file.close();
    if (!yazildi) {
        snackBar(u"Hata"_s, u"Sablon kaydedilemedi: "_s + *secilen, NuvDialogs::red);
        co_return;
    }
    snackBar(u"Basarili"_s, u"Sablon kaydedildi."_s, NuvDialogs::green);
}

// ---- Converters -------------------------------------------------------------------------------------

Json ExcelAktarPage::str(const ExcelSatirlar &satirlar, int satir, const QString &kolon)
{
    // The three converters differ only in the kind they pass; importValue holds the rules for
    // turning the cell's text into a value.
    return model::importValue(FieldKind::text, satirlar.deger(satir, kolon));
}

Json ExcelAktarPage::int_(const ExcelSatirlar &satirlar, int satir, const QString &kolon)
{
    return model::importValue(FieldKind::integer, satirlar.deger(satir, kolon));
}

Json ExcelAktarPage::dbl(const ExcelSatirlar &satirlar, int satir, const QString &kolon)
{
    return model::importValue(FieldKind::decimal, satirlar.deger(satir, kolon));
}

namespace {

JsonObject donustur(ExcelAktarTipi tip, const ExcelSatirlar &satirlar, int satir)
{
    JsonObject kayit;
    for (const ExcelAlan &alan : ExcelSablon::alanlar(tip)) {
        Json deger = model::importValue(alan.kural, satirlar.deger(satir, alan.kolon));
        // The default replaces null only. A cell that converts to 0 or to an empty text keeps its
        // own value, and a field without a default is sent as null, so the key is present either
        // way.
        if (deger.is_null() && alan.varsayilan)
            deger = *alan.varsayilan;
        kayit[alan.anahtar] = std::move(deger);
    }
    return kayit;
}

} // namespace

JsonObject ExcelAktarPage::cariDonustur(const ExcelSatirlar &satirlar, int satir)
{
    JsonObject kayit;
    // Written before the template's fields are copied in, so a field with the key "id" would
    // replace it.
    kayit["id"] = 0;
    // The temporary object lives until the loop ends, so its entries may be taken by reference.
    for (auto &kv : donustur(ExcelAktarTipi::cari, satirlar, satir))
        kayit[kv.key()] = kv.value();
    return kayit;
}

JsonObject ExcelAktarPage::stokDonustur(const ExcelSatirlar &satirlar, int satir)
{
    return donustur(ExcelAktarTipi::stok, satirlar, satir);
}

JsonObject ExcelAktarPage::fiyatDonustur(const ExcelSatirlar &satirlar, int satir)
{
    return donustur(ExcelAktarTipi::fiyat, satirlar, satir);
}

JsonObject ExcelAktarPage::cariHesapHareketiDonustur(const ExcelSatirlar &satirlar, int satir)
{
    return donustur(ExcelAktarTipi::cariHesapHareketi, satirlar, satir);
}

JsonArray ExcelAktarPage::satirlariDonustur(ExcelAktarTipi tip, const ExcelSatirlar &satirlar, int bas, int son)
{
    // A negative son means up to the last row; a larger one is cut to the size. Of 250 rows, 200
    // and 300 give rows 200 to 249.
    son = son < 0 ? satirlar.size() : std::min(son, satirlar.size());
    // son is at least 0 here, as std::clamp needs a lower bound that does not exceed the upper. A
    // bas past the end becomes son and gives an empty list.
    bas = std::clamp(bas, 0, son);
    JsonArray out;
    // After the clamp the difference cannot be negative, so the cast to size_t does not wrap.
    out.reserve(size_t(son - bas));
    for (int r = bas; r < son; ++r) {
        // There is no default branch: a new import kind needs its own case, otherwise its rows
        // would add nothing to the list. Records keep the order of the rows.
        switch (tip) {
        case ExcelAktarTipi::cari:
            out.emplace_back(cariDonustur(satirlar, r));
            break;
        case ExcelAktarTipi::stok:
            out.emplace_back(stokDonustur(satirlar, r));
            break;
        case ExcelAktarTipi::fiyat:
            out.emplace_back(fiyatDonustur(satirlar, r));
            break;
        case ExcelAktarTipi::cariHesapHareketi:
            out.emplace_back(cariHesapHareketiDonustur(satirlar, r));
            break;
        }
    }
    return out;
}
