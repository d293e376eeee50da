/*
 * Lists the e-invoices of a date range in a grid, below two date boxes, quick range chips and a
 * "Listele" button. Changing the range only sets m_tarih1 and m_tarih2 and redraws the boxes;
 * listele() awaits yukle() with them, stores the rows in m_satirlar and has tabloyuKur() build a
 * new grid. The first load starts when the page is first shown. m_seri numbers the loads, so that
 * when several overlap only the newest one's answer is shown.
 */
#include "pages/e-fatura/back/efatura.liste.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/progress.ring.h"
#include "library/components/tema.etiketi.h"
#include "library/services/api.h"
#include "library/services/session.h"
#include "platform/platform.h"
#include "yardimci/helper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Picked days and quick ranges start at 00:01:00 local time and end at 23:59:59 of their last day.
const QTime kGunBasi(0, 1, 0);
const QTime kGunSonu(23, 59, 59);

QDateTime gunBasi(const QDate &d)
{
    return QDateTime(d, kGunBasi);
}

QDateTime gunSonu(const QDate &d)
{
    return QDateTime(d, kGunSonu);
}

QList<NwCell> sutunlar()
{
    auto sutun = [](const QString &title, const QString &key, enmCellType type, bool autoWidth) {
        NwCell c;
        c.title = title;
        c.key = key;
        c.cellType = type;
        c.autoWidth = autoWidth;
        return c;
    };
    NwCell durum = sutun(u"Durum"_s, u"envelopeStatusCode"_s, enmCellType::string, true);
    // The chip gets the whole row, not the column's value, because durumKodu() may fall back to
    // another member than the one the key names.
    durum.cellBuilder = [](const Json &row) { return EFaturaListesi::durumChip(row); };
    return { sutun(u"Fatura No"_s, u"invoiceId"_s, enmCellType::string, true),
        sutun(u"Tarih"_s, u"executionDate"_s, enmCellType::dateTime, false),
        sutun(u"VKN/TCKN"_s, u"targetTcknVkn"_s, enmCellType::string, true),
        sutun(u"Ünvan"_s, u"targetTitle"_s, enmCellType::string, true),
        sutun(u"Tutar"_s, u"payableAmount"_s, enmCellType::money, false),
        sutun(u"KDV"_s, u"taxTotal"_s, enmCellType::money, false),
        sutun(u"KDV Hariç"_s, u"taxExclusiveAmount"_s, enmCellType::money, false),
        sutun(u"Para Birimi"_s, u"documentCurrencyCode"_s, enmCellType::string, true),
        sutun(u"Ettn"_s, u"documentId"_s, enmCellType::string, true), durum,
        sutun(u"Durum Açıklaması"_s, u"message"_s, enmCellType::string, true) };
}

} // namespace

// Returns -1 for no usable code. The second member is looked at only when the first is absent; an
// unreadable first value does not fall back to it. Text is trimmed before parsing, so " 7 " gives
// 7.
int EFaturaListesi::durumKodu(const Json &row)
{
    const Json *kod = json::member(row, "envelopeStatusCode");
    if (!kod)
        kod = json::member(row, "statusCode");
    if (!kod)
        return -1;
    if (const auto n = json::intOf(*kod))
        return int(*n);
    if (kod->is_string()) {
        bool ok = false;
        const int n = json::toQString(kod->as_string()).trimmed().toInt(&ok);
        return ok ? n : -1;
    }
    return -1;
}

EFaturaDurum EFaturaListesi::durum(const Json &row)
{
    const int kod = durumKodu(row);
    using R = Theme::Role;
    switch (kod) {
    case 1:
        return { kod, u"Gönderilmedi"_s, R::blueGreyDark };
    case 2:
        return { kod, u"Taslak"_s, R::blueGreyDark };
    case 3:
        return { kod, u"İptal"_s, R::blueGreyDark };
    case 4:
        return { kod, u"Kuyrukta"_s, R::blueGreyDark };
    case 5:
        return { kod, u"İşleniyor"_s, R::orange };
    case 6:
        return { kod, u"GİB'e Gönderildi"_s, R::accent };
    case 7:
        return { kod, u"Onaylandı"_s, R::green };
    case 8:
        return { kod, u"Onay Bekliyor"_s, R::orange };
    case 12:
        return { kod, u"Hata"_s, R::red };
    // Codes without a case, 9 to 11 among them, show their number, as in "Durum: 9"; a row without
    // a code shows "Durum: -1".
    default:
        return { kod, u"Durum: "_s + QString::number(kod), R::blueGreyDark };
    }
}

QWidget *EFaturaListesi::durumChip(const Json &row)
{
    const EFaturaDurum d = durum(row);
    auto *kap = new QWidget;
    auto *h = new QHBoxLayout(kap);
    h->setContentsMargins(0, 0, 0, 0);
    auto *chip = temaEtiketi(d.etiket, Theme::Type::label, d.rol, u"durumChip"_s);
    Theme::setPanel(chip, { .fill = Theme::color(d.rol, 0.12), .radius = 10, .text = Theme::color(d.rol), .padding = u"2px 8px"_s });
    h->addWidget(chip);
    h->addStretch();
    return kap;
}

EFaturaListesi::EFaturaListesi(QString tableKey, QWidget *parent)
    : PageScaffold({ .scroll = false, .margins = {} }, parent), m_tableKey(std::move(tableKey))
{
    const QDateTime simdi = platform::clock().now();
    // The first range starts at the present clock time seven days back, unlike a picked start:
    // opened on 14 March at 15:30 it runs from 7 March 15:30 to 14 March 23:59:59.
    m_tarih1 = simdi.addSecs(-7 * 24 * 3600);
    m_tarih2 = gunSonu(simdi.date());

    auto *filtre = new QWidget;
    filtre->setObjectName(u"filtreSatiri"_s);
    Theme::setBackground(filtre, Theme::Role::surface);
    auto *v = new QVBoxLayout(filtre);
    v->setContentsMargins(16, 10, 16, 10);
    v->setSpacing(8);
    m_tarihSatiri = new QHBoxLayout;
    m_tarihSatiri->setSpacing(8);
    v->addLayout(m_tarihSatiri);
    m_cipSatiri = new QHBoxLayout;
    m_cipSatiri->setSpacing(8);
    for (const QString &etiket : { u"Bu Ay"_s, u"Son 30"_s, u"Bu Yıl"_s })
        m_cipSatiri->addWidget(Helper::hizliTarihChip(etiket, [this, etiket] { hizliAralik(etiket); }));
    v->addLayout(m_cipSatiri);
    column()->addWidget(filtre);
    auto *cizgi = new QFrame;
    cizgi->setFrameShape(QFrame::HLine);
    Theme::setLineRole(cizgi, Theme::Role::divider);
    column()->addWidget(cizgi);

    m_govde = new QStackedWidget;
    auto *yukleniyor = new QWidget;
    auto *y = new QVBoxLayout(yukleniyor);
    y->addStretch();
    y->addWidget(new ProgressRing(Theme::color(Theme::Role::accent), 36), 0, Qt::AlignHCenter);
    y->addStretch();
    // Must stay the first page of the stack: listele() shows it by index 0.
    m_govde->addWidget(yukleniyor);
    column()->addWidget(m_govde, 1);
    tarihleriCiz();
    tabloyuKur();
}

void EFaturaListesi::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    if (m_acildi)
        return;
    m_acildi = true;
    // "Listele" ends the chip row, after whatever the page put there.
    m_cipSatiri->addStretch();
    auto *dugme = new QPushButton(Theme::icon(u"search"_s, Theme::Role::onAccent, 18), u"Listele"_s);
    dugme->setObjectName(u"listele"_s);
    Theme::setButtonStyle(dugme, Theme::Button::filled);
    connect(dugme, &QPushButton::clicked, this, [this] { listele(); });
    m_cipSatiri->addWidget(dugme);
    listele();
    acildi();
}

void EFaturaListesi::tarihleriCiz()
{
    // takeAt() hands the item over, and deleting an item leaves its widget alive, so both are
    // deleted; for the stretch widget() is null, which delete accepts.
    while (QLayoutItem *item = m_tarihSatiri->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *bas = Helper::tarihKutusu(u"Başlangıç"_s, [this] { tarihSec(true); }, m_tarih1);
    bas->setObjectName(u"baslangic"_s);
    auto *bit = Helper::tarihKutusu(u"Bitiş"_s, [this] { tarihSec(false); }, m_tarih2);
    bit->setObjectName(u"bitis"_s);
    m_tarihSatiri->addWidget(bas);
    auto *ok = new QLabel;
    ok->setPixmap(Theme::icon(u"arrow_forward"_s, Theme::Role::muted, 18).pixmap(18, 18));
    m_tarihSatiri->addWidget(ok);
    m_tarihSatiri->addWidget(bit);
    m_tarihSatiri->addStretch();
}

void EFaturaListesi::tabloyuKur()
{
    // A new grid for every answer: its column filters and order start empty again.
    if (m_tablo) {
        m_govde->removeWidget(m_tablo);
        m_tablo->deleteLater();
    }
    m_tablo = new PwAdvancedTable(JsonArray(m_satirlar, boost::json::storage_ptr()), sutunlar(),
        { .onRowTap = [this](const Json &row) { satirTiklandi(row); }, .showExcel = true, .showPdf = false,
            .saveLayout = true, .tableKey = m_tableKey, .minRowHeight = 44, .onSearch = [](const QString &) {},
            .showFilterToggle = true });
    // The grid built in the constructor has no answer behind it yet, so its empty state stays off
    // until a load has finished.
    m_tablo->setEmptyStateEnabled(m_yuklemeler > 0);
    m_govde->addWidget(m_tablo);
    m_govde->setCurrentWidget(m_tablo);
}

void EFaturaListesi::hizliAralik(const QString &etiket)
{
    // On 14 February 2026 "Bu Ay" gives 1 to 28 February, "Son 30" gives 15 January to 14
    // February, which is 31 days with both ends, and "Bu Yıl" gives 1 January to 31 December.
    // Another label leaves the range as it was.
    const QDate bugun = platform::clock().now().date();
    if (etiket == u"Bu Ay"_s) {
        m_tarih1 = gunBasi(QDate(bugun.year(), bugun.month(), 1));
        m_tarih2 = gunSonu(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    } else if (etiket == u"Son 30"_s) {
        m_tarih1 = gunBasi(bugun.addDays(-30));
        m_tarih2 = gunSonu(bugun);
    } else if (etiket == u"Bu Yıl"_s) {
        m_tarih1 = gunBasi(QDate(bugun.year(), 1, 1));
        m_tarih2 = gunSonu(QDate(bugun.year(), 12, 31));
    }
    tarihleriCiz();
}

QCoro::Task<void> EFaturaListesi::tarihSec(bool baslangic)
{
    QPointer<EFaturaListesi> self(this);
    const auto secilen = co_await NuvDialogs::tarihSec(baslangic ? m_tarih1 : m_tarih2, QDate(2020, 1, 1), QDate(2100, 1, 1));
    // Without a chosen date the range stays as it was. Of a chosen one only the day is kept; the
    // time comes from gunBasi() or gunSonu().
    if (!self || !secilen)
        co_return;
    if (baslangic)
        m_tarih1 = gunBasi(secilen->date());
    else
        m_tarih2 = gunSonu(secilen->date());
    tarihleriCiz();
}

QCoro::Task<void> EFaturaListesi::listele()
{
    QPointer<EFaturaListesi> self(this);
    const quint64 seri = ++m_seri;
    m_yukleniyor = true;
    m_govde->setCurrentIndex(0);
    const SessionLoad oturum;
    JsonArray satirlar = co_await yukle(m_tarih1, m_tarih2);
    // Say loads 4 and 5 overlap: when the answer of 4 arrives m_seri is 5, so it is dropped
    // whichever ends first, and the spinner is left to load 5. self is tested first, since m_seri
    // belongs to the page.
    if (!self || seri != m_seri)
        co_return; // a newer load's answer counts
    // An empty answer also hands oturum a callback that runs listele() again; the empty grid is
    // still built below.
    if (satirlar.empty())
        oturum.againAfterSignIn(this, [this] { listele(); });
    m_satirlar = std::move(satirlar);
    m_yukleniyor = false;
    // Counted before tabloyuKur(), which reads m_yuklemeler to decide on the empty state.
    ++m_yuklemeler;
    tabloyuKur();
    // Only page 0 of 100 rows is ever asked for: say so rather than cut silently.
    if (m_satirlar.size() == 100)
        NuvDialogs::showSnackBar(u"Bilgi"_s, u"Yalnızca ilk 100 fatura gösteriliyor; tarih aralığını daraltınız."_s);
    Q_EMIT listelendi();
}
