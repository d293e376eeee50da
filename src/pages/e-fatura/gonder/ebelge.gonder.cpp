/*
 * Lists invoices for a search text, a date range and a depot, and sends them one by one or as a
 * batch. listele replaces m_satirlar and trims m_secili to match; ciz then hands the rows to both
 * the desktop table and the narrow card list, and secimiCiz brings buttons, counts and card
 * selection in line. The filter drawer only changes members, which the next listele puts into its
 * request. Waiting coroutines hold a QPointer to the page and stop when it is gone.
 */
#include "pages/e-fatura/gonder/ebelge.gonder.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/components/nuv.actions.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/nw.filtre.alanlari.h"
#include "library/components/tema.etiketi.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "pages/e-fatura/back/efatura.goruntu.h"
#include "platform/platform.h"
#include "yardimci/helper.h"
#include "yardimci/pim.fis.mobile.list.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The values are page indexes in m_yerlesim, so they must follow the order in which the
// constructor adds the two layouts: table first, cards second.
enum Yerlesim { masaustu, dar };

QWidget *etiketHucresi(const QString &text, Theme::Role rol)
{
    auto *kap = new QWidget;
    auto *h = new QHBoxLayout(kap);
    h->setContentsMargins(0, 0, 0, 0);
    auto *l = temaEtiketi(text, Theme::Type::label, rol);
    Theme::setPanel(l, { .fill = Theme::color(rol, 0.10), .radius = 6, .text = Theme::color(rol), .padding = u"2px 8px"_s });
    h->addWidget(l);
    h->addStretch();
    return kap;
}

// A missing or unknown etipi ends in the default branch, so such a row is labelled as paper.
std::pair<QString, Theme::Role> eTipi(const Json &row)
{
    switch (Api::integer(row, "etipi").value_or(0)) {
    case 1:
        return { u"e-Fatura"_s, Theme::Role::accent };
    case 2:
        return { u"e-Arşiv"_s, Theme::Role::green };
    default:
        return { u"Kağıt"_s, Theme::Role::blueGreyDark };
    }
}

std::pair<QString, Theme::Role> gonderim(const Json &row)
{
    if (Api::integer(row, "gonderimDurumu").value_or(0) == 1)
        return { u"Gönderildi"_s, Theme::Role::accent };
    return { u"Bekliyor"_s, Theme::Role::blueGreyDark };
}

NwCell sutun(const QString &title, const QString &key, enmCellType type = enmCellType::string, bool autoWidth = true)
{
    NwCell c;
    c.title = title;
    c.key = key;
    c.cellType = type;
    c.autoWidth = autoWidth;
    return c;
}

// Builds the request for one load from the current filters. A depoId of -1 stands for no chosen
// depot, the value depoTemizle sets. The other fixed fields are the same for each load.
Json listeGovdesi(const QString &aranan, const QDateTime &t1, const QDateTime &t2, qint64 depoId)
{
    JsonObject body;
    body["aranan"] = json::fromQString(aranan);
    body["cariId"] = -1;
    body["fisTur"] = 8;
    body["tarih1"] = json::fromQString(Ortak::isoText(t1));
    body["tarih2"] = json::fromQString(Ortak::isoText(t2));
    body["depoId"] = depoId;
    body["sadeceresmi"] = true;
    return body;
}

QList<NuvTableActions> satirMenusu()
{
    return { { .label = u"Önizle"_s, .id = 2, .icon = u"visibility"_s, .color = Theme::color(Theme::Role::accent) },
        { .label = u"Gönder"_s, .id = 1, .icon = u"send"_s, .color = Theme::color(Theme::Role::green) } };
}

// "resultObject"."message", else "resultObject"."value"."message", as text; else the fallback.
QString entegratorMesaji(const Json &cevap)
{
    const Json *ro = json::member(cevap, "resultObject");
    const Json *m = ro ? json::member(*ro, "message") : nullptr;
    if (!m || m->is_null()) {
        const Json *value = ro ? json::member(*ro, "value") : nullptr;
        m = value ? json::member(*value, "message") : nullptr;
    }
    return m && !m->is_null() ? json::textOf(*m) : u"Fatura gönderilemedi."_s;
}

// Only a JSON true counts as sent; a missing field, a 1 or the text "true" does not. The key must
// keep this spelling, or the lookup finds nothing.
bool gonderildi(const Json &cevap)
{
    const Json *ro = json::member(cevap, "resultObject");
    const Json *ok = ro ? json::member(*ro, "isSucceded") : nullptr;
    return ok && ok->is_bool() && ok->as_bool();
}

// Callers use this when the answer's own code is not zero, before looking at the integrator's part
// of the answer.
QString koduMesaji(const Json &cevap)
{
    const Json *m = json::member(cevap, "resultMessage");
    return m && !m->is_null() ? json::textOf(*m) : u"Bilinmeyen bir hata oluştu."_s;
}

QWidget *onizleme(qint64 id)
{
    // The id is captured by value because the loader can run after onizleme has returned.
    // EFaturaBack is local to the coroutine, so it lives through the wait without needing the
    // page.
    Openers::PdfYukleyici yukleyici = [id]() -> QCoro::Task<Openers::PdfYukleme> {
        EFaturaBack eFatura;
        const EFaturaSonucu<QString> s = co_await eFatura.faturaOnizlePdf(id);
        Openers::PdfYukleme y;
        if (s.basarili())
            y.base64 = s.deger;
        else
            y.hata = s.yazili();
        co_return y;
    };
    return new EFaturaGoruntu(std::nullopt, std::nullopt, std::move(yukleyici), u"Fatura Önizleme"_s, u"Gönderilmedi"_s);
}

} // namespace

QString TopluGonderimSonucu::baslik() const
{
    return hatalar.isEmpty() ? u"Başarılı"_s : u"Tamamlandı"_s;
}

// With 3 of 5 sent, the text is "3 / 5 fatura gönderildi." followed by the two collected error
// lines; without errors the second part is left out.
QString TopluGonderimSonucu::metin() const
{
    QString m = QString::number(basarili) + u" / "_s + QString::number(toplam) + u" fatura gönderildi."_s;
    if (!hatalar.isEmpty())
        m += u"\n\nHatalar:\n"_s + hatalar.join(u'\n');
    return m;
}

// Sends the rows strictly one after another, and a failed row does not stop the rest. It uses its
// own EFaturaBack and its own copy of the rows, so it does not depend on the page that started it.
// At the end, basarili plus the number of hatalar equals toplam.
QCoro::Task<TopluGonderimSonucu> topluGonder(QList<Json> batch)
{
    EFaturaBack eFatura;
    TopluGonderimSonucu sonuc;
    sonuc.toplam = int(batch.size());
    for (const Json &row : batch) {
        // The error line is labelled with the slip number, or with the id when fisNo is missing or
        // null.
        const Json *no = json::member(row, "fisNo");
        const QString etiket = no && !no->is_null() ? json::textOf(*no) : Api::text(row, "id");
        const Json cevap = co_await eFatura.faturaGonder(Api::integer(row, "id").value_or(0));
        // The order matters: null means no answer, then the shape is checked, then the answer's
        // code, and only then the integrator's result. Each row lands in exactly one branch and
        // adds either one error or one success.
        if (cevap.is_null())
            sonuc.hatalar << etiket + u": Sunucuya ulaşılamadı."_s;
        else if (!cevap.is_object())
            sonuc.hatalar << etiket + u": Beklenmeyen yanıt."_s;
        else if (!EFaturaBack::kodSifir(cevap))
            sonuc.hatalar << etiket + u": "_s + koduMesaji(cevap);
        else if (!gonderildi(cevap))
            sonuc.hatalar << etiket + u": "_s + entegratorMesaji(cevap);
        else
            ++sonuc.basarili;
    }
    co_return sonuc;
}

EBelgeGonder::EBelgeGonder(int mod, bool flag, QWidget *parent)
    : PageScaffold({ .scroll = false, .margins = {} }, parent)
{
    Q_UNUSED(mod);
    Q_UNUSED(flag);
    setObjectName(u"EBelgeGonder"_s);
    const QDateTime simdi = platform::clock().now();
    // 30 * 24 * 3600 is 2,592,000 seconds, so the first range covers the last 30 days up to now.
    m_tarih1 = simdi.addSecs(-30 * 24 * 3600);
    m_tarih2 = simdi;
    // While this is set, the end of the range is open and listele moves it forward to the moment
    // of each load.
    m_bitisSimdi = true;

    m_yerlesim = new QStackedWidget;
    // Desktop: the grid with its footer controls.
    m_tumunuSec = new QPushButton;
    m_tumunuSec->setObjectName(u"tumunuSec"_s);
    Theme::setButtonStyle(m_tumunuSec, Theme::Button::flat);
    connect(m_tumunuSec, &QPushButton::clicked, this, [this] { tumunuSecToggle(); });
    m_seciliGonder = new QPushButton(Theme::icon(u"send"_s, Theme::Role::onAccent, 18), QString());
    m_seciliGonder->setObjectName(u"seciliGonder"_s);
    m_seciliGonder->setToolTip(u"Seçilenleri Gönder"_s);
    Theme::setButtonStyle(m_seciliGonder, Theme::Button::filled);
    connect(m_seciliGonder, &QPushButton::clicked, this, [this] { topluGonderBaslat(); });
    m_aralik = new QPushButton(Theme::icon(u"date_range"_s, Theme::Role::accent, 18), QString());
    m_aralik->setObjectName(u"aralik"_s);
    m_aralik->setToolTip(u"Filtrele"_s);
    Theme::setButtonStyle(m_aralik, Theme::Button::chip);
    // The drawer is created at the end of the constructor; the lambda reads m_cekmece only on a
    // click, when it is already set.
    connect(m_aralik, &QPushButton::clicked, this, [this] { m_cekmece->open(); });

    QList<NwCell> sutunlar;
    // The checkbox column has no field of its own in the row. Its state is read from m_secili when
    // the cell is built, which is why a change of selection goes through ciz and sets the rows
    // again.
    NwCell secim = sutun(QString(), u"_secim"_s);
    secim.cellBuilder = [this](const Json &row) -> QWidget * {
        auto *kap = new QWidget;
        auto *h = new QHBoxLayout(kap);
        h->setContentsMargins(4, 0, 0, 0);
        auto *kutu = new QCheckBox;
        kutu->setObjectName(u"satirSecim"_s);
        kutu->setChecked(m_secili.contains(Api::integer(row, "id").value_or(-1)));
        // The clicked signal reacts to the user only, so the setChecked call above does not flip
        // the selection. The row is copied into the lambda because the reference ends with the
        // builder call.
        connect(kutu, &QCheckBox::clicked, this, [this, row] { secimiDegistir(row); });
        h->addWidget(kutu);
        h->addStretch();
        return kap;
    };
    NwCell etipi = sutun(u"e-Belge"_s, u"etipi"_s);
    etipi.cellBuilder = [](const Json &row) {
        const auto [text, rol] = eTipi(row);
        return etiketHucresi(text, rol);
    };
    NwCell durum = sutun(u"Gönderim"_s, u"gonderimDurumu"_s);
    durum.cellBuilder = [](const Json &row) {
        const auto [text, rol] = gonderim(row);
        return etiketHucresi(text, rol);
    };
    sutunlar << secim << sutun(u"Fiş Türü"_s, u"turAciklamasi"_s) << sutun(u"Tarih"_s, u"tarih"_s, enmCellType::dateTime, false)
             << sutun(u"Fiş No"_s, u"fisNo"_s) << sutun(u"Belge No"_s, u"belgeNo"_s) << sutun(u"Özel Kod"_s, u"ozelKod"_s)
             << sutun(u"Kodu"_s, u"cariKodu"_s) << sutun(u"Ünvan"_s, u"cariUnvani"_s) << sutun(u"Depo"_s, u"depoAdi"_s)
             << sutun(u"Ara Toplam"_s, u"araToplam"_s, enmCellType::money, false)
             << sutun(u"İndirim Toplam"_s, u"indirimToplam"_s, enmCellType::money, false)
             << sutun(u"Toplam"_s, u"Toplam"_s, enmCellType::money, false)
             << sutun(u"Kdv Toplam"_s, u"kdvToplam"_s, enmCellType::money, false)
             << sutun(u"Net Toplam"_s, u"netToplam"_s, enmCellType::money, false) << etipi << durum
             << sutun(u"Resmi Belge No"_s, u"resmiBelgeNo"_s) << sutun(u"Açıklama"_s, u"aciklama"_s);
    // Searching stores the text before it calls listele, since the request is built from m_aranan.
    // The three footer buttons are the members made above, so secimiCiz can update them in place.
    m_tablo = new PwAdvancedTable(JsonArray(), sutunlar,
        { .onRowTap = [this](const Json &row) { satirClick(row); }, .showExcel = true, .showPdf = false, .saveLayout = true,
            .tableKey = u"EBelgeGonder1"_s, .minRowHeight = 44,
            .onSearch = [this](const QString &text) { setAranan(text); listele(); }, .showFilterToggle = false,
            .footerWidgets = { m_tumunuSec, m_seciliGonder, m_aralik } });
    // The empty state stays off until a load succeeds; otherwise the table could report no records
    // while the first request is still running.
    m_tablo->setEmptyStateEnabled(false);
    m_yerlesim->addWidget(m_tablo);

    // Narrow: the selection bar above the cards.
    auto *dar = new QWidget;
    auto *d = new QVBoxLayout(dar);
    d->setContentsMargins(0, 0, 0, 0);
    auto *secimCubugu = new QHBoxLayout;
    secimCubugu->setContentsMargins(12, 6, 12, 6);
    m_mobilTumunuSec = new QPushButton;
    m_mobilTumunuSec->setObjectName(u"mobilTumunuSec"_s);
    Theme::setButtonStyle(m_mobilTumunuSec, Theme::Button::flat);
    connect(m_mobilTumunuSec, &QPushButton::clicked, this, [this] { tumunuSecToggle(); });
    secimCubugu->addWidget(m_mobilTumunuSec);
    secimCubugu->addStretch();
    m_mobilGonder = new QPushButton(Theme::icon(u"send"_s, Theme::Role::onAccent, 18), QString());
    m_mobilGonder->setObjectName(u"mobilGonder"_s);
    Theme::setButtonStyle(m_mobilGonder, Theme::Button::filled);
    connect(m_mobilGonder, &QPushButton::clicked, this, [this] { topluGonderBaslat(); });
    secimCubugu->addWidget(m_mobilGonder);
    d->addLayout(secimCubugu);
    PimFisMobileConfig config = PimFisMobileConfig::fatura();
    config.titleKey = u"cariUnvani"_s;
    config.subtitleKeys = { u"fisNo"_s, u"belgeNo"_s };
    config.typeKey = u"turAciklamasi"_s;
    config.emptyText = u"Fatura bulunamadı"_s;
    config.searchHint = u"Fatura ara..."_s;
    // The callbacks lead to the same methods as the table's, so both layouts share one selection
    // and one search text. The search text is read from m_kartlar when the callback runs, after
    // the member has been assigned.
    m_kartlar = new PimFisMobileList({ .onTap = [this](const Json &row) { satirClick(row); },
        .onSearch = [this] { setAranan(m_kartlar->searchController()->text()); listele(); }, .config = config,
        .onSelect = [this](const Json &row) { secimiDegistir(row); }, .idKey = u"id"_s });
    d->addWidget(m_kartlar, 1);
    m_yerlesim->addWidget(dar);
    column()->addWidget(m_yerlesim, 1);

    m_cekmece = new NwEndDrawer(this, [this] { return cekmeceIcerigi(); });
    // This comes last because it touches buttons of both layouts as well as m_kartlar, which all
    // have to exist by now.
    secimiCiz();
}

void EBelgeGonder::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    // Only the first show starts a load; showing the page again keeps the rows and the selection.
    if (!m_basladi) {
        m_basladi = true;
        ciz();
        listele();
    }
}

void EBelgeGonder::resizeEvent(QResizeEvent *event)
{
    PageScaffold::resizeEvent(event);
    const bool mobil = width() < Theme::mobileWidth;
    // Redrawing happens only when the width crosses Theme::mobileWidth, so resizing on one side of
    // that limit does not set the rows again.
    if (mobil != m_mobil) {
        m_mobil = mobil;
        ciz();
    }
}

QString EBelgeGonder::aralikMetni() const
{
    return m_tarih1.toString(u"dd.MM.yyyy"_s) + u" – "_s + m_tarih2.toString(u"dd.MM.yyyy"_s);
}

// Compares counts instead of ids. That works because listele drops ids that have left the list,
// and it expects each row to carry its own distinct id. An empty list does not count as fully
// selected.
bool EBelgeGonder::hepsiSecili() const
{
    return !m_satirlar.empty() && qsizetype(m_secili.size()) == qsizetype(m_satirlar.size());
}

void EBelgeGonder::ciz()
{
    m_yerlesim->setCurrentIndex(m_mobil ? dar : masaustu);
    // Each view gets its own deep copy, so m_satirlar stays with the page. The explicit
    // storage_ptr puts the copy in the default memory resource. Both views are filled, including
    // the hidden one, so a change of layout finds current data.
    m_tablo->setRows(JsonArray(m_satirlar, boost::json::storage_ptr()));
    m_kartlar->setRows(JsonArray(m_satirlar, boost::json::storage_ptr()));
    secimiCiz();
}

// Updates what depends on the selection or the date range without setting the table rows. The
// buttons of both layouts are kept in step, and the send buttons are hidden while nothing is
// selected.
void EBelgeGonder::secimiCiz()
{
    const QString tumu = hepsiSecili() ? u"Seçimi Kaldır"_s : u"Tümünü Seç"_s;
    const QIcon ikon = Theme::icon(hepsiSecili() ? u"check_box"_s : u"check_box_outline_blank"_s, Theme::Role::accent, 18);
    for (QPushButton *b : { m_tumunuSec, m_mobilTumunuSec }) {
        b->setText(tumu);
        b->setToolTip(tumu);
        b->setIcon(ikon);
    }
    const QString adet = QString::number(m_secili.size());
    m_seciliGonder->setText(u"Seçilenleri Gönder ("_s + adet + u")"_s);
    m_seciliGonder->setVisible(!m_secili.isEmpty());
    m_mobilGonder->setText(u"Gönder ("_s + adet + u")"_s);
    m_mobilGonder->setVisible(!m_secili.isEmpty());
    m_aralik->setText(aralikMetni());
    m_kartlar->setSelectedIds(m_secili);
}

void EBelgeGonder::setAranan(const QString &text)
{
    m_aranan = text;
}

QCoro::Task<void> EBelgeGonder::listele()
{
    QPointer<EBelgeGonder> self(this);
    // Numbers the loads so that only the latest may change the page. If load 1 answers after load
    // 2 has started, seri is 1 while m_seri is 2, and its answer is dropped.
    const quint64 seri = ++m_seri;
    // An end of now reads to this load, so what was saved since shows.
    if (m_bitisSimdi) {
        m_tarih2 = platform::clock().now();
        m_aralik->setText(aralikMetni());
    }
    const Json body = listeGovdesi(m_aranan, m_tarih1, m_tarih2, m_depoId);
    const Json cevap = co_await PimHttp::instance().httpRequest(u"/Belge/FaturaListesi"_s, { .body = body, .showLoading = false });
    // A null answer also ends here, so a failed request keeps the old rows and selection and does
    // not emit listelendi.
    if (!self || seri != m_seri || cevap.is_null())
        co_return;
    const Json *ro = json::member(cevap, "resultObject");
    // An answer without an array in resultObject empties the list, which in turn empties the
    // selection below.
    m_satirlar = ro && ro->is_array() ? JsonArray(ro->as_array(), boost::json::storage_ptr()) : JsonArray();
    // Keeps only selected ids that are still listed. With 4 and 7 selected and new rows 7 and 9,
    // just 7 remains. Without this, the count on the send button could include invoices the user
    // no longer sees.
    QSet<qint64> kalan;
    for (const Json &r : m_satirlar)
        if (const auto id = Api::integer(r, "id"); id && m_secili.contains(*id))
            kalan.insert(*id);
    m_secili = kalan;
    ++m_yuklemeler;
    m_tablo->setEmptyStateEnabled(true);
    ciz();
    Q_EMIT listelendi();
}

// The row is passed by value through the menu and the follow-up actions, because a reload during a
// wait can replace the list it came from.
QCoro::Task<void> EBelgeGonder::satirClick(Json row)
{
    QPointer<EBelgeGonder> self(this);
    const int secim = co_await NuvActions::actionClick(satirMenusu());
    if (!self)
        co_return;
    if (secim == 1)
        co_await faturaGonder(row);
    else if (secim == 2)
        co_await faturaOnizle(row);
}

QCoro::Task<void> EBelgeGonder::faturaOnizle(Json row)
{
    co_await NuvDialogs::showPageInModal(onizleme(Api::integer(row, "id").value_or(0)), ModalSizeType::long_);
}

QCoro::Task<void> EBelgeGonder::faturaGonder(Json row)
{
    QPointer<EBelgeGonder> self(this);
    // The question names the customer and the slip number, so the user can tell which invoice is
    // about to go out.
    const QString soru = Api::text(row, "cariUnvani") + u" cari'sine "_s + Api::text(row, "fisNo")
        + u" numaralı fatura gönderilecek. Onaylıyor musunuz?"_s;
    const bool onay = co_await NuvDialogs::showAlert(u"e-Fatura Gönder"_s, soru, true);
    if (!self || !onay)
        co_return;
    const Json cevap = co_await m_eFatura.faturaGonder(Api::integer(row, "id").value_or(0));
    if (!self)
        co_return;
    // The checks run in the same order as in topluGonder: no answer, then the answer's code, then
    // the integrator's result.
    if (cevap.is_null()) {
        NuvDialogs::showAlert(u"Hata"_s, u"Sunucuya ulaşılamadı."_s);
    } else if (!EFaturaBack::kodSifir(cevap)) {
        NuvDialogs::showAlert(u"Hata"_s, koduMesaji(cevap));
    } else if (gonderildi(cevap)) {
        NuvDialogs::showAlert(u"Başarılı"_s, u"Fatura başarıyla gönderildi."_s);
        // The reload is not awaited, so it runs while the success alert is still open. A failed
        // send leaves the list as it is.
        listele();
    } else {
        NuvDialogs::showAlert(u"Vuvi Hatası"_s, entegratorMesaji(cevap));
    }
}

QCoro::Task<void> EBelgeGonder::topluGonderBaslat()
{
    if (m_secili.isEmpty())
        co_return;
    QPointer<EBelgeGonder> self(this);
    // The rows are copied before the question is asked. The number the user confirms is therefore
    // the number sent, even if a reload or a click changes the selection meanwhile.
    QList<Json> batch;
    for (const Json &r : m_satirlar)
        if (const auto id = Api::integer(r, "id"); id && m_secili.contains(*id))
            batch.append(Json(r, boost::json::storage_ptr()));
    const bool onay = co_await NuvDialogs::showAlert(u"e-Fatura Gönder"_s,
        QString::number(batch.size()) + u" fatura Vuvi'e gönderilecek. Onaylıyor musunuz?"_s, true);
    // Declining leaves the selection untouched, so the user can adjust it and try again.
    if (!self || !onay)
        co_return;
    const TopluGonderimSonucu sonuc = co_await topluGonder(std::move(batch));
    if (!self)
        co_return;
    // Clearing has to come before listele, which would otherwise keep the ids that are still
    // listed. Rows that failed lose their selection too; the closing message names them.
    m_secili.clear();
    secimiCiz();
    co_await listele();
    if (!self)
        co_return;
    // The signal is sent after the reload and before the result appears, so a listener already
    // finds the new rows when the load succeeded.
    Q_EMIT topluBitti();
    NuvDialogs::showAlert(sonuc.baslik(), sonuc.metin());
}

// Flips one row in the selection and redraws both layouts. A row without an id cannot be selected
// and is ignored.
void EBelgeGonder::secimiDegistir(const Json &row)
{
    const auto id = Api::integer(row, "id");
    if (!id)
        return;
    if (m_secili.contains(*id))
        m_secili.remove(*id);
    else
        m_secili.insert(*id);
    ciz();
}

void EBelgeGonder::tumunuSecToggle()
{
    if (hepsiSecili()) {
        m_secili.clear();
    } else {
        // A partial selection is completed rather than inverted: with 2 of 5 rows selected, the
        // result is 5. Rows without an id are skipped.
        m_secili.clear();
        for (const Json &r : m_satirlar)
            if (const auto id = Api::integer(r, "id"))
                m_secili.insert(*id);
    }
    ciz();
}

void EBelgeGonder::hizliAralik(const QString &etiket)
{
    // The same simdi goes to the helper and into the comparison below; a second reading of the
    // clock would differ and the end would not be recognised as now.
    const QDateTime simdi = platform::clock().now();
    const std::optional<HizliAralik> a = Helper::hizliAralik(etiket, simdi);
    // An unknown label or a range with an open side leaves the current dates as they are.
    if (!a || !a->baslangic || !a->bitis)
        return;
    m_tarih1 = *a->baslangic;
    m_tarih2 = *a->bitis;
    // A range ending exactly now keeps moving with each load, while one ending earlier stays
    // fixed.
    m_bitisSimdi = m_tarih2 == simdi;
    secimiCiz();
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
}

// Picks one end of the range, starting from its current value and limited to 2000 through 2100.
// Cancelling changes nothing.
QCoro::Task<void> EBelgeGonder::tarihSec(bool baslangic)
{
    QPointer<EBelgeGonder> self(this);
    const auto secilen = co_await NuvDialogs::tarihSec(baslangic ? m_tarih1 : m_tarih2, QDate(2000, 1, 1), QDate(2100, 1, 1));
    if (!self || !secilen)
        co_return;
    // A start day counts from 00:00 and an end day up to the time gunSonu gives, so both chosen
    // days belong to the range.
    if (baslangic)
        m_tarih1 = QDateTime(secilen->date(), QTime(0, 0));
    else {
        m_tarih2 = Helper::gunSonu(secilen->date());
        // The end is now a fixed choice; with the flag left on, listele would overwrite it with
        // the current time. Picking a start date does not touch the flag.
        m_bitisSimdi = false;
    }
    secimiCiz();
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
}

QCoro::Task<void> EBelgeGonder::depoSec()
{
    QPointer<EBelgeGonder> self(this);
    const std::optional<Json> depo = co_await Openers::depoSec();
    if (!self || !depo)
        co_return;
    // A depot without a readable id becomes -1, which the drawer treats as no depot chosen.
    m_depoId = Api::integer(*depo, "id").value_or(-1);
    m_depoAdi = Api::text(*depo, "depoAdi", u"Seçili Depo"_s);
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
}

void EBelgeGonder::depoTemizle()
{
    m_depoId = -1;
    m_depoAdi.clear();
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
}

// Closes the drawer and loads with the filters as they stand. The drawer's other controls do not
// load by themselves, though a search started meanwhile would already use the changed values.
void EBelgeGonder::uygula()
{
    m_cekmece->close();
    listele();
}

// Builds the drawer's content from the current members. Dates and depot name are fixed at that
// moment, so the methods that change them call rebuild while the drawer is open. The widget is
// created without a parent and handed to the drawer.
QWidget *EBelgeGonder::cekmeceIcerigi()
{
    auto *w = new QWidget;
    w->setObjectName(u"filtreCekmecesi"_s);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(16, 12, 16, 16);
    v->setSpacing(10);
    auto *bas = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(u"filter_list"_s, Theme::Role::accent, 20).pixmap(20, 20));
    bas->addWidget(ikon);
    bas->addWidget(temaEtiketi(u"Filtreleme"_s, Theme::Type::heading, Theme::Role::strongText));
    bas->addStretch();
    auto *tik = new QToolButton;
    tik->setObjectName(u"uygulaTik"_s);
    tik->setIcon(Theme::icon(u"check"_s, Theme::Role::accent, 22));
    tik->setToolTip(u"Uygula"_s);
    tik->setAutoRaise(true);
    connect(tik, &QToolButton::clicked, this, [this] { uygula(); });
    bas->addWidget(tik);
    v->addLayout(bas);

    v->addWidget(NwFiltreAlanlari::baslik(u"date_range"_s, u"TARİH ARALIĞI"_s));
    auto *cipler = new QHBoxLayout;
    // The label is captured by value because the loop variable is gone by the time a chip is
    // clicked.
    for (const QString &etiket : { u"Bu Ay"_s, u"Geçen Ay"_s, u"Bu Yıl"_s, u"Son 7 Gün"_s, u"Son 30 Gün"_s })
        cipler->addWidget(Helper::hizliTarihChip(etiket, [this, etiket] { hizliAralik(etiket); }));
    cipler->addStretch();
    v->addLayout(cipler);
    auto *tarihler = new QHBoxLayout;
    auto *b1 = Helper::tarihKutusu(u"Başlangıç"_s, [this] { tarihSec(true); }, m_tarih1);
    b1->setObjectName(u"baslangic"_s);
    tarihler->addWidget(b1);
    auto *ok = new QLabel;
    ok->setPixmap(Theme::icon(u"arrow_forward"_s, Theme::Role::muted, 18).pixmap(18, 18));
    tarihler->addWidget(ok);
    auto *b2 = Helper::tarihKutusu(u"Bitiş"_s, [this] { tarihSec(false); }, m_tarih2);
    b2->setObjectName(u"bitis"_s);
    tarihler->addWidget(b2);
    v->addLayout(tarihler);

    v->addWidget(NwFiltreAlanlari::baslik(u"store"_s, u"DEPO"_s));
    // For -1 an empty text is passed instead of m_depoAdi, so a stored name is not shown when no
    // depot is in force.
    auto *depo = NwFiltreAlanlari::secici(u"Tüm Depolar"_s, u"store"_s, [this] { depoSec(); }, [this] { depoTemizle(); },
        m_depoId == -1 ? QString() : m_depoAdi);
    depo->setObjectName(u"depoKutusu"_s);
    v->addWidget(depo);
    v->addStretch();
    auto *uygulaDugmesi = new QPushButton(Theme::icon(u"check"_s, Theme::Role::onAccent, 18), u"Uygula"_s);
    uygulaDugmesi->setObjectName(u"uygula"_s);
    Theme::setButtonStyle(uygulaDugmesi, Theme::Button::filled);
    connect(uygulaDugmesi, &QPushButton::clicked, this, [this] { uygula(); });
    v->addWidget(uygulaDugmesi);
    return w;
}
