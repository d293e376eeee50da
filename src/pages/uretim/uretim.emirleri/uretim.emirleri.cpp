/*
 * Lists the production orders and runs the dialogs that change them. Each row action copies what
 * it needs from the row, opens an editor, question or sheet, and waits for its result as a
 * QVariant, where an invalid one means that nothing was chosen. Only then does it post a request,
 * and the list reloads so that the grid shows the stored values. The two sheets send nothing
 * themselves: they close their route with a value, and the list's coroutine builds the request
 * from it. A guarded pointer is tested after the waits, since the list may be gone by then.
 */
#include "pages/uretim/uretim.emirleri/uretim.emirleri.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/page/busy.scope.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.uretim.h"
#include "pages/uretim/uretim.emirleri/uretim.durumlari.h"
#include "pages/uretim/uretim.emirleri/uretim.emri.ekle.guncelle.h"
#include "pages/uretim/uretim.ortak.h"
#include "pages/uretim/uretim.sheet.h"
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The kind decides how gridColumn shows the value; the width works as a switch: a number fixes the
// column, std::nullopt lets it size itself.
NwCell sutun(const QString &title, const QString &key, FieldKind kind, std::optional<double> width)
{
    NwCell c = gridColumn(title, key, kind);
    c.fixedWidth = width;
    c.autoWidth = !width;
    return c;
}

QList<NwCell> emirSutunlari()
{
    // Null is shown as state 0, "Başlamadı", while a value that is no integer becomes -1, which
    // matches no state and is shown as "Bilinmiyor". Both lambdas must use the same mapping, or
    // text and colour would come from different states.
    NwCell durum = badgeColumn(
        u"Durum"_s, u"durum"_s,
        [](const Json &v) { return uretimDurumu(v.is_null() ? 0 : json::intOf(v).value_or(-1)).metin; },
        [](const Json &v) { return uretimDurumu(v.is_null() ? 0 : json::intOf(v).value_or(-1)).renk; });
    durum.fixedWidth = 130;
    using K = FieldKind;
    return { durum, sutun(u"Tarih"_s, u"tarih"_s, K::dateTime, 160), sutun(u"Fiş No"_s, u"fisNo"_s, K::text, 220),
        sutun(u"Planlanan Başlangıç"_s, u"planlananBaslamaTarihi"_s, K::dateTime, 160),
        sutun(u"Planlanan Bitiş"_s, u"planlananBitisTarihi"_s, K::dateTime, 160),
        sutun(u"Ürün Kodu"_s, u"urunKodu"_s, K::text, 180), sutun(u"Ürün Adı"_s, u"urunAdi"_s, K::text, std::nullopt),
        sutun(u"Planlanan Miktar"_s, u"planlananMiktar"_s, K::money, 120),
        sutun(u"Üretilen Miktar"_s, u"uretilenMiktar"_s, K::money, 120),
        sutun(u"Birim"_s, u"birimAciklamasi"_s, K::text, 120), sutun(u"Açıklama"_s, u"aciklama"_s, K::text, 200) };
}

QLabel *baslikEtiketi(const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(u"sayfaBasligi"_s);
    Theme::setType(l, Theme::Type::heading);
    return l;
}

QLabel *griEtiket(const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(u"fisNo"_s);
    Theme::setTextRole(l, Theme::Role::muted);
    return l;
}

// The sheet of the states: one entry per state, the current one marked; a tap closes it with the code.
QWidget *durumSayfasi(const QString &fisNo, qint64 simdiki)
{
    auto *w = new QWidget;
    w->setObjectName(u"durumSayfasi"_s);
    Theme::setBackground(w, Theme::Role::surface);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(16, 16, 16, 16);
    v->addWidget(baslikEtiketi(u"Durum Değiştir"_s));
    v->addWidget(griEtiket(fisNo));
    for (const UretimDurumu &d : uretimDurumlari()) {
        auto *b = new QPushButton(d.metin);
        b->setObjectName(u"durum"_s + QString::number(d.kod));
        b->setFlat(true);
        b->setMinimumHeight(44);
        b->setIcon(Theme::icon(u"circle"_s, d.renk, 12));
        if (d.kod == simdiki) {
            Theme::setTextRole(b, d.renk);
            Theme::setType(b, Theme::Type::bodyStrong);
            b->setProperty("secili", true);
            // The layout sits on the button itself, so the stretch pushes the check mark to the
            // far end while the button goes on drawing its own icon and text.
            auto *h = new QHBoxLayout(b);
            h->addStretch(1);
            auto *tik = new QLabel;
            tik->setPixmap(Theme::icon(u"check"_s, d.renk, 20).pixmap(20, 20));
            h->addWidget(tik);
        }
        const int kod = d.kod;
        // The int put into the route here comes back in durumDegistirDialog as the sheet's result.
        // Passing w as context ends the connection together with the sheet.
        QObject::connect(b, &QPushButton::clicked, w, [w, kod] { Navigator::popRouteOf(w, kod); });
        v->addWidget(b);
    }
    return w;
}

} // namespace

// ---- the quantity sheet -------------------------------------------------------------------------

MiktarGirisSayfasi::MiktarGirisSayfasi(const QString &fisNo, const QDateTime &tarih, QWidget *parent)
    : QWidget(parent)
    , m_tarih(tarih)
{
    setObjectName(u"miktarGirisSayfasi"_s);
    Theme::setBackground(this, Theme::Role::surface);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 16);
    v->addWidget(baslikEtiketi(u"Gerçekleşen Miktar Girişi"_s));
    v->addWidget(griEtiket(fisNo));
    m_tarihKutusu = new QPushButton;
    m_tarihKutusu->setObjectName(u"tarihKutusu"_s);
    m_tarihKutusu->setMinimumHeight(44);
    m_tarihKutusu->setIcon(Theme::icon(u"calendar_today"_s, Theme::Role::accent, 20));
    Theme::setButtonStyle(m_tarihKutusu, Theme::Button::box);
    connect(m_tarihKutusu, &QPushButton::clicked, this, [this] { tarihSec(); });
    v->addWidget(m_tarihKutusu);
    auto *etiket = new QLabel(u"Üretilen Miktar"_s);
    Theme::setTextRole(etiket, Theme::Role::muted);
    v->addWidget(etiket);
    m_miktar = new QLineEdit;
    m_miktar->setObjectName(u"uretilenMiktar"_s);
    m_miktar->setProperty("field", u"outlined"_s);
    m_miktar->setMinimumHeight(40);
    m_miktar->addAction(Theme::icon(u"inventory"_s, Theme::Role::muted, 18), QLineEdit::LeadingPosition);
    v->addWidget(m_miktar);
    m_olustur = new QPushButton(u"Fişleri Oluştur"_s);
    m_olustur->setObjectName(u"olusturButonu"_s);
    m_olustur->setIcon(Theme::icon(u"check"_s, Theme::Role::onAccent, 20));
    m_olustur->setMinimumHeight(44);
    Theme::setButtonStyle(m_olustur, Theme::Button::filled);
    connect(m_olustur, &QPushButton::clicked, this, [this] { olustur(); });
    v->addWidget(m_olustur);
    // Writes the date into the box, so it has to come after m_tarihKutusu is created.
    tarihGoster();
}

void MiktarGirisSayfasi::tarihGoster()
{
    m_tarihKutusu->setText(m_tarih.toString(u"dd.MM.yyyy"_s));
}

std::optional<double> MiktarGirisSayfasi::uretilenMiktar(const QString &text)
{
    const std::optional<double> d = miktarOku(text);
    // Zero and negative numbers are refused like unreadable text: "0" and "-5" both give
    // std::nullopt, so olustur needs only one test.
    return d && *d > 0 ? d : std::nullopt;
}

QCoro::Task<void> MiktarGirisSayfasi::tarihSec()
{
    BusyScope busy(this, m_tarihKutusu);
    if (!busy.started())
        co_return;
    auto secim = NuvDialogs::tarihSec(m_tarih, QDate(2000, 1, 1), QDate(2100, 1, 1));
    const std::optional<QDateTime> secilen = co_await std::move(secim);
    // The scope is tested again after the wait, before any member is touched; a dismissed picker
    // leaves the date as it was.
    if (!busy || !secilen)
        co_return;
    // The picked day is stored at 00:00. A sheet opened at 14:35 keeps that time only as long as
    // no day is picked, and the box shows no time in either case.
    m_tarih = QDateTime(secilen->date(), QTime(0, 0));
    tarihGoster();
}

QCoro::Task<void> MiktarGirisSayfasi::olustur()
{
    BusyScope busy(this, m_olustur);
    if (!busy.started())
        co_return;
    const std::optional<double> miktar = uretilenMiktar(m_miktar->text());
    // Returning without closing the route keeps the sheet open, so the user can correct the
    // quantity after the alert.
    if (!miktar) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Lütfen geçerli bir miktar giriniz."_s);
        co_return;
    }
    // These two keys are read back by name in miktarGirisDialog; renaming one here without the
    // other would send a quantity of 0 or an invalid date.
    QVariantMap sonuc { { u"miktar"_s, *miktar }, { u"tarih"_s, m_tarih } };
    Navigator::popRouteOf(this, sonuc);
}

// ---- the list -----------------------------------------------------------------------------------

UretimEmirleri::UretimEmirleri(QWidget *parent)
    : ListPage({ .path = Paths::uretimEmriListele,
                   .tableKey = u"UretimEmirleri"_s,
                   .columns = emirSutunlari(),
                   .search = SearchMode::sent,
                   .showLoading = true,
                   .showPdf = false },
          parent)
{
    setObjectName(u"UretimEmirleri"_s);
    // The row is moved into each coroutine, which takes it by value, so it stays valid through the
    // waits even after the action chooser has closed.
    setActions({
        { 1, u"Düzenle"_s, u"edit"_s, Theme::Role::blue, [this](Json row) { return duzenle(std::move(row)); } },
        { 2, u"Gerçekleşen Miktar Girişi"_s, u"inventory"_s, Theme::Role::green,
            [this](Json row) {
                // The chooser's flow ends here; the sheet runs on by itself.
                miktarGirisDialog(std::move(row));
                return finished();
            } },
        { 3, u"Durum Değiştir"_s, u"published_with_changes"_s, Theme::Role::orange,
            [this](Json row) { return durumDegistirDialog(std::move(row)); } },
        { 4, u"Malzeme İhtiyaç Analizi"_s, u"query_stats"_s, Theme::Role::purple, [this](Json) { return malzemeIhtiyacAnalizi(); } },
        { 5, u"Sil"_s, u"delete"_s, Theme::Role::red, [this](Json row) { return sil(std::move(row)); } },
    });
    floatingButton(u"yeniEmirButonu"_s, u"add"_s, u"Yeni Üretim Emri"_s, [this] { yeniEmir(); });
}

// Opens the editor and reloads only when it closes with a bool that is true. The type is compared
// first because toBool() also converts other values: a returned number 5 would otherwise count as
// saved.
QCoro::Task<void> UretimEmirleri::editorAc(QWidget *editor)
{
    QPointer<UretimEmirleri> self(this);
    auto acilis = Ortak::navPush(editor);
    const QVariant sonuc = co_await std::move(acilis);
    if (self && sonuc.metaType() == QMetaType::fromType<bool>() && sonuc.toBool())
        co_await self->reload();
}

QCoro::Task<void> UretimEmirleri::yeniEmir()
{
    co_await editorAc(new UretimEmriEkleGuncelle(0));
}

QCoro::Task<void> UretimEmirleri::duzenle(Json row)
{
    co_await editorAc(new UretimEmriEkleGuncelle(rowId(row)));
}

QCoro::Task<void> UretimEmirleri::malzemeIhtiyacAnalizi()
{
    co_await openPage(Openers::pending("MalzemeIhtiyacAnalizi", {}), false);
}

QCoro::Task<void> UretimEmirleri::sil(Json row)
{
    // Guards against the list being closed while the question or the request is pending.
    QPointer<UretimEmirleri> self(this);
    const bool evet
        = co_await NuvDialogs::showAlert(u"Silinecektir"_s, u"Bu üretim emrini silmek istediğinize emin misiniz?"_s, true);
    if (!self || !evet)
        co_return;
    auto istek = Api::call(Paths::uretimEmriSil, Api::idBody(rowId(row)));
    co_await std::move(istek);
    if (self)
        co_await self->reload();
}

QCoro::Task<void> UretimEmirleri::durumDegistirDialog(Json row)
{
    QPointer<UretimEmirleri> self(this);
    // A row without a state counts as 0, so "Başlamadı" is marked in the sheet and tapping it
    // sends nothing.
    const qint64 simdiki = durumKodu(row);
    auto sayfa = uretimSheet(durumSayfasi(Api::text(row, "fisNo"), simdiki), u"Durum Değiştir"_s, 0.85);
    const QVariant secim = co_await std::move(sayfa);
    // Validity is tested apart from the value because 0 is a real state: an invalid QVariant also
    // converts to 0, and dismissing the sheet on an order in state 1 would otherwise ask to set it
    // to "Başlamadı".
    if (!self || !secim.isValid() || secim.toLongLong() == simdiki)
        co_return;
    const bool evet
        = co_await NuvDialogs::showAlert(u"Durum Değiştirilecek"_s, u"Durumu değiştirmek istediğinize emin misiniz?"_s, true);
    if (!self || !evet)
        co_return;
    // "id" is the order's own id and "yeniDurum" the tapped code, for example 3 for "Tamamlandı".
    JsonObject govde { { "id", rowId(row) }, { "yeniDurum", secim.toLongLong() } };
    auto istek = Api::call(Paths::uretimEmriDurumDegistir, std::move(govde));
    co_await std::move(istek);
    if (self)
        co_await self->reload();
}

QCoro::Task<void> UretimEmirleri::miktarGirisDialog(Json row)
{
    QPointer<UretimEmirleri> self(this);
    // Everything needed from the row is read before the sheet opens. A missing warehouse falls
    // back to 1 and a missing recipe to 0.
    const qint64 depoId = Api::integer(row, "depoId").value_or(1);
    const qint64 receteId = Api::integer(row, "receteId").value_or(0);
    const qint64 emirId = rowId(row);
    // The current moment is the starting date, so an entry confirmed without touching the date box
    // carries the time the sheet was opened.
    auto *sayfa = new MiktarGirisSayfasi(Api::text(row, "fisNo"), platform::clock().now());
    auto acilis = uretimSheet(sayfa, u"Gerçekleşen Miktar Girişi"_s, 0.7);
    const QVariant secim = co_await std::move(acilis);
    if (!self || !secim.isValid())
        co_return;
    // The sheet has closed: the same entry cannot be sent twice from it.
    const QVariantMap giris = secim.toMap();
    JsonObject govde;
    govde["receteId"] = receteId;
    // The sheet closes with a result only for a quantity above 0, so the value is not checked
    // again here.
    govde["uretilenMiktar"] = giris.value(u"miktar"_s).toDouble();
    govde["depoId"] = depoId;
    govde["tarih"] = json::fromQString(Ortak::isoText(giris.value(u"tarih"_s).toDateTime()));
    govde["uretimEmriId"] = emirId;
    auto istek = Api::call(Paths::gerceklesenMiktarGirisi, std::move(govde));
    const Json cevap = co_await std::move(istek);
    // With a null answer there is no result to judge, so neither the success nor the error alert
    // is shown and the list stays as it is.
    if (!self || cevap.is_null())
        co_return;
    const Json *ro = json::member(cevap, "resultObject");
    // Success needs both the "resultObject" and its "basarili" flag; an answer lacking either one
    // goes on to the error alert.
    const bool basarili = ro && Api::flag(*ro, "basarili");
    if (basarili) {
        co_await NuvDialogs::showAlert(u"Başarılı"_s, u"Sarf, üretimden giriş ve fire fişleri oluşturuldu."_s);
        // The alert is another wait, so the list is tested once more before it reloads.
        if (self)
            co_await self->reload();
        co_return;
    }
    // The service's own message is preferred; without a "resultObject", or with an empty message,
    // the general text is shown. The list is not reloaded on this path.
    const QString hata = ro ? Api::text(*ro, "hataMesaji") : QString();
    co_await NuvDialogs::showAlert(u"Hata"_s, hata.isEmpty() ? u"Bir hata oluştu."_s : hata);
}
