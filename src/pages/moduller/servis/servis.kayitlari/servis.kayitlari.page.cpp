/*
 * Fills the service record grid and runs the actions of its rows. Answered rows go through
 * prepareRows, where satir rebuilds each one, so the columns, the row tint and the menu read the
 * keys written there. Tapping a row runs the list from satirMenusu. Its handlers are coroutines
 * that wait for a dialog, page or request, and those that use the page afterwards first check
 * through a QPointer that it still exists. Invoicing reloads the list whenever its page closes;
 * the form, the state change and the deletion reload it after success.
 */
#include "pages/moduller/servis/servis.kayitlari/servis.kayitlari.page.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/nuv.actions.h"
#include "library/components/page/field.spec.h"
#include "library/services/api.h"
#include "library/services/paths.servis.h"
#include "pages/moduller/servis/servis.kayitlari/servis.fatura.page.h"
#include "pages/moduller/servis/servis.kayitlari/servis.form.page.h"
#include "pages/moduller/servis/servis.malzemeleri/servis.malzemeleri.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// Shared by satir, which writes it, and the invoice badge, which compares with it; if the two
// texts differed, records without an invoice would turn green.
const QString kFaturalanmadi = u"Faturalanmadı"_s;

// A grid column of the given kind; std::nullopt as width leaves it without a fixed one.
NwCell sutun(const QString &title, const QString &key, std::optional<double> width, FieldKind kind = FieldKind::text)
{
    NwCell c = gridColumn(title, key, kind);
    c.fixedWidth = width;
    return c;
}

// The badge hands over only the state's text, so the code is found again by comparing with the
// texts of codes 1 to 4. A text that matches none of them is grey.
Theme::Role durumRengi(const QString &metin)
{
    for (qint64 d = 1; d <= 4; ++d) {
        if (servisDurumu(d).metin == metin)
            return servisDurumu(d).renk;
    }
    return Theme::Role::grey;
}

// The keys must be those satir leaves in the row; "durumAdi" and "faturalanmaDurumAdi" are made
// there.
QList<NwCell> servisSutunlari()
{
    NwCell durum = badgeColumn(
        u"Durum"_s, u"durumAdi"_s, [](const Json &v) { return json::textOf(v); },
        [](const Json &v) { return durumRengi(json::textOf(v)); });
    durum.fixedWidth = 110;
    // The text is either kFaturalanmadi (orange) or the invoice number; anything but the former is
    // green.
    NwCell fatura = badgeColumn(
        u"Fatura Durumu"_s, u"faturalanmaDurumAdi"_s, [](const Json &v) { return json::textOf(v); },
        [](const Json &v) { return json::textOf(v) == kFaturalanmadi ? Theme::Role::orange : Theme::Role::green; });
    fatura.fixedWidth = 140;
    NwCell markaModel = sutun(u"Marka / Model"_s, u"marka"_s, 150);
    // Two keys share one cell, so it is built by hand. Trimming drops the joining space when brand
    // or model is empty. The text is cut at 140 pixels, 10 less than the column, and the tooltip
    // keeps it whole.
    markaModel.cellBuilder = [](const Json &row) {
        const QString text = QString(Api::text(row, "marka") + u' ' + Api::text(row, "model")).trimmed();
        auto *l = new QLabel;
        l->setObjectName(u"markaModel"_s);
        l->setText(l->fontMetrics().elidedText(text, Qt::ElideRight, 140));
        l->setToolTip(text);
        return l;
    };
    return { durum, fatura, sutun(u"Servis No"_s, u"servisNo"_s, 120), sutun(u"Tarih"_s, u"tarih"_s, 110, FieldKind::date),
        sutun(u"Cari Kodu"_s, u"cariKodu"_s, std::nullopt), sutun(u"Cari Ünvan"_s, u"cariUnvani"_s, std::nullopt),
        sutun(u"Servis Tipi"_s, u"servisTipi"_s, 140), markaModel, sutun(u"Plaka"_s, u"plakaNo"_s, 100),
        sutun(u"Müşteri Tel"_s, u"musteriTelefon"_s, 130), sutun(u"Ekleyen"_s, u"adiSoyadi"_s, 130),
        sutun(u"Tahmini Teslim"_s, u"tahminiTeslimTarihi"_s, 130, FieldKind::date) };
}

} // namespace

ServisKayitlariPage::ServisKayitlariPage(QWidget *parent)
    : ListPage({ .path = Paths::servisKayitlari,
                   .tableKey = u"ServisKayitlari"_s,
                   .columns = servisSutunlari(),
                   .addButton = false,
                   .search = SearchMode::sent,
                   .showExcel = true,
                   .showPdf = false,
                   .rowTint =
                       [](const Json &row) -> std::optional<Theme::Role> {
                           // A row without a readable state counts as 0 and, like states 1 and 2,
                           // gets no tint.
                           const qint64 d = Api::integer(row, "durum").value_or(0);
                           if (d == 4)
                               return Theme::Role::dangerTint;
                           if (d == 3)
                               return Theme::Role::successTint;
                           return std::nullopt;
                       },
                   .refreshButton = true },
          parent)
{
    setObjectName(u"ServisKayitlariPage"_s);
    floatingButton(u"yeniServisButonu"_s, u"add"_s, {}, [this] { formAc(std::nullopt); }, u"Yeni Servis Kaydı"_s);
}

// The round trip through ServisModel leaves the keys that toJson writes; what the grid needs
// beyond them is then set from the answered row, not from the model.
Json ServisKayitlariPage::satir(const Json &cevap)
{
    JsonObject row = ServisModel::fromJson(cevap).toJson().as_object();
    row["durumAdi"] = json::fromQString(servisDurumu(Api::integer(cevap, "durum")).metin);
    row["faturalanmaDurumAdi"] = json::fromQString(faturalandi(cevap) ? Api::text(cevap, "faturaNo") : kFaturalanmadi);
    // A member absent from the answer is stored as null, so both keys exist in every row.
    for (const char *k : { "adiSoyadi", "iscilikUcreti" }) {
        const Json *v = json::member(cevap, k);
        row[k] = v ? *v : Json(nullptr);
    }
    return row;
}

// Replaces the rows in place. Nothing is awaited; the co_return alone makes this the coroutine
// that the return type asks for.
QCoro::Task<void> ServisKayitlariPage::prepareRows()
{
    for (Json &r : mutableRows())
        r = satir(r);
    co_return;
}

// "İncele" and "Düzenle" open the same form. The ids do not follow the order of the list: 7 stands
// before 4, and 6 before 5.
QList<RowAction> ServisKayitlariPage::satirMenusu(const Json &row)
{
    const auto ac = [this](Json r) { return formAc(ServisModel::fromJson(r)); };
    QList<RowAction> menu {
        { 1, u"İncele"_s, u"search"_s, Theme::Role::blue, ac },
        { 2, u"Düzenle"_s, u"edit"_s, Theme::Role::blue, ac },
        { 3, u"Malzeme Kullanımı"_s, u"production_quantity_limits"_s, Theme::Role::blue,
            [](Json r) {
                // Not waited for; the list does not reload after it.
                Ortak::navPush(new ServisMalzemeleri(rowId(r)));
                return finished();
            } },
        { 7, u"Durum Değiştir"_s, u"change_circle"_s, Theme::Role::blue, [this](Json r) { return durumDegistir(std::move(r)); } },
        { 4, u"Yazdır"_s, u"print"_s, Theme::Role::blue, [this](Json r) { return yazdir(std::move(r)); } },
    };
    // Added before "Sil", so deleting stays the last entry with or without it.
    if (faturalanabilir(row))
        menu << RowAction { 6, u"Faturala"_s, u"document_scanner"_s, Theme::Role::blue, [this](Json r) { return faturala(std::move(r)); } };
    menu << RowAction { 5, u"Sil"_s, u"delete"_s, Theme::Role::red, [this](Json r) { return sil(std::move(r)); } };
    return menu;
}

QCoro::Task<void> ServisKayitlariPage::rowTapped(Json row)
{
    auto menu = runActions(satirMenusu(row), {}, row);
    co_await std::move(menu);
}

// A stored record can cause two reloads, one at once and one after a save; a new record causes
// only the latter.
QCoro::Task<void> ServisKayitlariPage::formAc(std::optional<ServisModel> model)
{
    QPointer<ServisKayitlariPage> self(this);
    if (model)
        reload(); // the list does not wait for the form
    auto acilis = Ortak::navPush(new ServisFormPage(std::move(model)));
    const QVariant sonuc = co_await std::move(acilis);
    // The type is checked first because toBool would also turn other values, such as a non-zero
    // number, into true.
    if (self && sonuc.metaType() == QMetaType::fromType<bool>() && sonuc.toBool())
        co_await self->reload();
}

QCoro::Task<void> ServisKayitlariPage::durumDegistir(Json row)
{
    QPointer<ServisKayitlariPage> self(this);
    QList<NuvTableActions> durumlar;
    for (qint64 d = 1; d <= 4; ++d) {
        NuvTableActions t;
        t.label = servisDurumu(d).metin;
        // The entry's id is the state code itself, so the answer needs no translation; codes start
        // at 1 and anything lower ends the method.
        t.id = int(d);
        t.icon = IconGlyph(u"circle"_s);
        t.color = Theme::color(servisDurumu(d).renk);
        durumlar << t;
    }
    auto secim = NuvActions::actionClick(durumlar, u"Durum Değiştir"_s);
    const int durum = co_await std::move(secim);
    if (!self || durum < 1)
        co_return;
    // The whole record is saved: the stored one, with its new state.
    auto yukleme = m_back.getirId(rowId(row));
    std::optional<ServisModel> kayit = co_await std::move(yukleme);
    if (!self || !kayit)
        co_return;
    // Only the state changes. Starting from the loaded record rather than the grid row keeps older
    // grid values from being written back.
    kayit->durum = durum;
    auto kayitIstegi = m_back.ekleGuncelle(*kayit);
    const bool ok = co_await std::move(kayitIstegi);
    if (self && ok)
        co_await self->reload();
}

QCoro::Task<void> ServisKayitlariPage::yazdir(Json row)
{
    // A local ServisBack lives in the coroutine's frame, so it outlasts the wait even if the page
    // and its m_back are gone. No member is used here, hence no QPointer.
    ServisBack back;
    auto yazdirma = back.yazdirmaHazirla(std::move(row));
    co_await std::move(yazdirma);
}

// Loads the record's materials first, since the invoice page takes them in its constructor. A null
// answer opens nothing.
QCoro::Task<void> ServisKayitlariPage::faturala(Json row)
{
    QPointer<ServisKayitlariPage> self(this);
    JsonObject govde { { "id", rowId(row) }, { "aranan", "" } };
    auto istek = Api::call(Paths::servisMalzemeListele, std::move(govde));
    const Json cevap = co_await std::move(istek);
    if (!self || cevap.is_null())
        co_return;
    const Json *ro = json::member(cevap, "resultObject");
    // A result that is no array counts as no materials, and the page still opens.
    const JsonArray malzemeler = ro && ro->is_array() ? ro->as_array() : JsonArray();
    auto *sayfa = new ServisFaturalaPage(
        rowId(row), Api::integer(row, "cariId").value_or(0), malzemeler, Api::text(row, "servisNo"));
    auto acilis = Ortak::navPush(sayfa);
    co_await std::move(acilis);
    if (self)
        co_await self->reload();
}

QCoro::Task<void> ServisKayitlariPage::sil(Json row)
{
    QPointer<ServisKayitlariPage> self(this);
    const Json *no = json::member(row, "servisNo");
    // The question names the record by its number, or by its id when that is missing or null: id
    // 57 gives "#57".
    const QString numara = no && !no->is_null() ? json::textOf(*no) : u"#"_s + QString::number(rowId(row));
    auto soru = NuvDialogs::showAlert(
        u"Silmek istediğinize emin misiniz?"_s, u"\""_s + numara + u"\" numaralı servis kaydı silinecek."_s, true);
    const bool evet = co_await std::move(soru);
    if (!self || !evet)
        co_return;
    auto silme = m_back.sil(rowId(row));
    const bool ok = co_await std::move(silme);
    if (self && ok)
        co_await self->reload();
}
