/*
 * Builds the editing form of one stock card on RecordEditor. stokFormu supplies the fields, tabs
 * and body order; the class adds the unit list, the locks, the picture box and the code proposal.
 * The chosen unit lives in m_birimId, set by a pick, by the loaded card or by the first row of the
 * unit list, and leaves through submit instead of the form's body. The unit list and the card can
 * arrive in either order, so birimleriGetir and recordLoaded both end in birimleriGoster. For
 * saving, extendBody corrects member types and submit wraps the card with its unit and barcodes.
 */
#include "pages/stok/stok.ekle.guncelle.h"

#include "library/classes/ortak.h"
#include "library/components/nuv.form.field.h"
#include "library/services/api.h"
#include "library/services/paths.stok.h"
#include "pages/stok/stok.resim.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The position ties places together: entry i is filled from the i-th service key in recordLoaded
// and goes out as the i-th barcode in submit, so another order here would move barcodes between
// fields.
const char *const kBarkodlar[] = { "barkodAlani1", "barkodAlani2", "barkodAlani3", "barkodAlani4", "barkodAlani5" };

RecordForm stokFormu(std::optional<QString> baslik)
{
    using K = FieldKind;
    using KB = NuvFormField::KeyboardType;
    const FieldChoices izleme
        = { { 0, u"İzleme yapılmayacak"_s }, { 1, u"Seri numarasıyla takip"_s }, { 2, u"Lot numarasıyla takip"_s } };
    QList<FieldSpec> fields = {
        { u"kod"_s, u"Stok Kodu"_s, K::text, { .icon = u"qr_code"_s } },
        { u"aciklama"_s, u"Stok Açıklaması"_s, K::text, { .icon = u"inventory_2"_s } },
        { u"aciklama2"_s, u"Açıklama 2"_s, K::text, { .icon = u"notes"_s } },
        { u"aciklama3"_s, u"Açıklama 3"_s, K::text, { .icon = u"notes"_s } },
        { u"birim"_s, u"Birim"_s, K::choice, { .icon = u"straighten"_s } },
        { u"yetkiKodu"_s, u"Yetki Kodu"_s, K::code, { .icon = u"vpn_key"_s, .codeType = 3, .codeRecordKind = 2 } },
        { u"ozelKod"_s, u"Kategori"_s, K::code, { .icon = u"category"_s, .codeType = 4, .codeRecordKind = 2 } },
        { u"kdvAlis"_s, u"KDV Alış (%)"_s, K::integer, { .icon = u"percent"_s, .keyboard = KB::number, .empty = nullptr } },
        { u"kdvSatis"_s, u"KDV Satış (%)"_s, K::integer, { .icon = u"percent"_s, .keyboard = KB::number, .empty = nullptr } },
        { u"izleme"_s, u"İzleme Tipi"_s, K::choice, { .icon = u"track_changes"_s, .empty = 0, .choices = izleme } },
        { u"plu"_s, u"Plu (Perakende Ekranında Görünür)"_s, K::flag, { .icon = u"point_of_sale"_s, .flagOnlyOne = true } },
        { u"aktif"_s, u"Aktif"_s, K::flag, { .icon = u"check_circle"_s, .empty = true } },
        { u"terazi"_s, u"Terazili Ürün (Perakendede teraziden tartılır)"_s, K::flag, { .icon = u"scale"_s } },
        { u"urunResimUrl"_s, u"Resim URL"_s, K::text, { .icon = u"link"_s, .hint = u"https://"_s, .keyboard = KB::url } },
        { u"ozelKod2"_s, u"Özel Kod 2"_s, K::text, { .icon = u"label"_s } },
        { u"ozelKod3"_s, u"Özel Kod 3"_s, K::text, { .icon = u"label"_s } },
        { u"ozelKod4"_s, u"Özel Kod 4"_s, K::text, { .icon = u"label"_s } },
        { u"b2bKullanimi"_s, u"B2B Kullanımı"_s, K::flag, { .icon = u"storefront"_s, .flagOnlyOne = true } },
        { u"erpId"_s, u"ERP ID"_s, K::integer, { .icon = u"tag"_s, .keyboard = KB::number, .empty = nullptr } },
        { u"erpKod"_s, u"ERP Kodu"_s, K::text, { .icon = u"integration_instructions"_s } },
        // Not shown: carried from the load.
        { u"grupId"_s },
        { u"ozelKod5"_s },
        { u"kartTipi"_s },
        { u"markaId"_s },
        { u"erpBirim"_s },
        { u"guid"_s },
        { u"varyantli"_s },
        { u"urunResim"_s },
    };
    for (int i = 0; i < 5; ++i)
        fields.append(
            { QString::fromLatin1(kBarkodlar[i]), u"Barkod %1"_s.arg(i + 1), K::text, { .icon = u"qr_code_scanner"_s } });
    // The body order has no "birim", "terazi" or barcode keys: submit sends the unit and the
    // barcodes beside the card, and extendBody turns "terazi" into "ozelKod5".
    return {
        .titles = { u"Yeni Stok Kartı"_s, baslik.value_or(u"Stok Düzenle"_s) },
        .paths = { Paths::stokGetirId, Paths::stokEkleGuncelle, {} },
        .fields = fields,
        .layout = Tabs {
            Tab { u"Temel"_s,
                Card { u"GENEL BİLGİLER"_s, Row { "kod", Slot { u"otomatikKod"_s } }, "aciklama", "aciklama2", "aciklama3" },
                Card { u"BİRİM"_s, "birim" },
                Card { u"GRUPLAMA & KOD"_s, Row { "yetkiKodu", "ozelKod" }, Row { "kdvAlis", "kdvSatis" }, "izleme" },
                Card { u"DURUM"_s, "plu", "aktif", "terazi" } },
            Tab { u"Barkodlar"_s,
                Card { u"BARKODLAR"_s, "barkodAlani1", Row { "barkodAlani2", "barkodAlani3" }, Row { "barkodAlani4", "barkodAlani5" } } },
            Tab { u"Resim & Diğer"_s,
                Card { u"ÜRÜN RESMİ"_s, Slot { u"resimKutusu"_s }, "urunResimUrl" },
                Card { u"Özel Kodlar"_s, Row { "ozelKod2", "ozelKod3" }, "ozelKod4" },
                Card { u"B2B"_s, "b2bKullanimi" },
                Card { u"ERP / ENTEGRASYON"_s, Row { "erpId", "erpKod" } } },
        },
        .bodyOrder = { u"id"_s, u"kod"_s, u"aciklama"_s, u"aciklama2"_s, u"aciklama3"_s, u"grupId"_s, u"ozelKod"_s,
            u"ozelKod2"_s, u"ozelKod3"_s, u"ozelKod4"_s, u"ozelKod5"_s, u"yetkiKodu"_s, u"kdvAlis"_s, u"kdvSatis"_s,
            u"izleme"_s, u"kartTipi"_s, u"markaId"_s, u"erpId"_s, u"erpKod"_s, u"erpBirim"_s, u"urunResimUrl"_s, u"guid"_s,
            u"aktif"_s, u"varyantli"_s, u"b2bKullanimi"_s, u"plu"_s, u"urunResim"_s },
        .emptyTextIsNull = true,
        .closeNeedsResult = true,
    };
}

// An integer read from a member's text form (a number 5 or the text "5"); null when none.
Json tamSayi(const Json &value)
{
    if (value.is_null())
        return nullptr;
    // Going through the text form lets the number and its text take one path; text that gives no
    // integer ends as null.
    if (const std::optional<Json> n = model::valueOfText(FieldKind::integer, model::inputText(&value), nullptr))
        return *n;
    return nullptr;
}

} // namespace

StokEkleGuncelle::StokEkleGuncelle(
    qint64 id, std::optional<QString> baslik, std::optional<QString> urunAdi, std::optional<double> kdvOrani, QWidget *parent)
    : RecordEditor(id, stokFormu(std::move(baslik)), parent)
{
    setObjectName(u"StokEkleGuncelle"_s);
    // The local variable hides the method of the same name from its own initializer on, so this->
    // is required here and for the picture slot below.
    if (QWidget *slot = this->slot(u"otomatikKod"_s)) {
        auto *b = new QPushButton(u"Otomatik Kod Al"_s);
        b->setObjectName(u"otomatikKodAl"_s);
        Theme::setButtonStyle(b, Theme::Button::filled);
        connect(b, &QPushButton::clicked, this, [this] { otomatikKodAl(); });
        slot->layout()->addWidget(b);
        slot->layout()->setAlignment(b, Qt::AlignVCenter);
    }
    if (QWidget *slot = this->slot(u"resimKutusu"_s)) {
        // m_resim stays null when the layout has no such slot, which is why its later uses test it
        // first.
        m_resim = new StokResmi({}, { .boyut = 130, .yuvarlak = false, .ikonBoyutu = 32, .hataMetni = true });
        m_resim->setFixedSize(130, 130);
        slot->layout()->addWidget(m_resim);
        slot->layout()->setAlignment(m_resim, Qt::AlignHCenter);
    }
    if (NuvFormField *birim = field(u"birim"_s)) {
        // An invalid value leaves m_birimId alone, so a field that shows no selection does not
        // drop the unit already held.
        birim->setOnSelectChanged([this](const QVariant &v) {
            if (v.isValid())
                m_birimId = v.toLongLong();
        });
    }
    connect(this, &RecordEditor::fieldChanged, this, [this](const QString &key) {
        // The picture box follows the address, once typing pauses, unless a stored picture is shown.
        if (key == u"urunResimUrl"_s && m_resim && !m_kayitliResim)
            m_resim->setYazilanAdres(text(key));
    });
    // The name and the VAT rate are only proposals for a new card; a stored card ignores both
    // arguments.
    if (isNew()) {
        if (urunAdi)
            setText(u"aciklama"_s, *urunAdi);
        if (kdvOrani) {
            // The VAT fields hold integers, so a rate of 17.6 is rounded to 18 before it becomes
            // text, and the same text goes to purchase and sale.
            const QString kdv = json::numberText(std::round(*kdvOrani));
            setText(u"kdvAlis"_s, kdv);
            setText(u"kdvSatis"_s, kdv);
        }
    }
}

// A widget can be shown many times. m_basladi lets the requests start on the first show only; a
// second kodVer would replace a code the user has typed since.
void StokEkleGuncelle::showEvent(QShowEvent *event)
{
    RecordEditor::showEvent(event);
    if (m_basladi)
        return;
    m_basladi = true;
    // The task is not awaited: a QCoro task starts running at the call and goes on after its
    // handle is dropped.
    birimleriGetir();
    if (isNew())
        kodVer(false);
}

QCoro::Task<void> StokEkleGuncelle::birimleriGetir()
{
    // The editor may be closed while the answer is on its way, so no member may be touched after
    // co_await before this pointer is tested.
    QPointer<StokEkleGuncelle> self(this);
    Json body = JsonObject { { "aranan", "" } };
    const std::optional<JsonArray> rows = co_await Api::rows(Paths::birimListesi, std::move(body), { .showLoading = false });
    if (!self || !rows)
        co_return;
    // Kept as a member because a card loaded later shows the list again from here.
    m_birimler = *rows;
    // A new card takes the first unit; a stored card's unit comes from the card only.
    if (isNew() && !m_birimler.empty() && !m_birimId)
        m_birimId = Api::integer(m_birimler.front(), "id");
    birimleriGoster();
}

// Puts the units and the chosen one into the field. It may run before the unit list is there (the
// field is then empty) and runs again when it arrives.
void StokEkleGuncelle::birimleriGoster()
{
    NuvFormField *f = field(u"birim"_s);
    if (!f)
        return;
    QVariantList items;
    // Each item is a deep copy in the default memory resource, so it does not depend on the
    // storage of m_birimler.
    for (const Json &b : m_birimler)
        items << QVariant::fromValue(Json(b, boost::json::storage_ptr()));
    // Each item carries its whole row. A row with "Adet" and "AD" is labelled "Adet (AD)", and its
    // value is the row's id, or 0 without one.
    f->setItems(
        items,
        [](const QVariant &v) -> QString {
            const Json b = v.value<Json>();
            return Api::text(b, "birimAciklamasi") + u" ("_s + Api::text(b, "birimKodu") + u")"_s;
        },
        [](const QVariant &v) { return QVariant(Api::integer(v.value<Json>(), "id").value_or(0)); });
    // A unit the list does not offer stays chosen (and is saved back) though the field shows none.
    f->setSelectValue(m_birimId ? QVariant(*m_birimId) : QVariant());
    kilitleriUygula();
}

// m_degistirilebilir starts as true, so a new card is open; recordLoaded sets it before it comes
// here through birimleriGoster.
void StokEkleGuncelle::kilitleriUygula()
{
    if (NuvFormField *f = field(u"birim"_s))
        f->setFieldEnabled(m_degistirilebilir);
    if (NuvFormField *f = field(u"izleme"_s))
        f->setFieldEnabled(m_degistirilebilir);
}

QCoro::Task<void> StokEkleGuncelle::kodVer(bool bosalt)
{
    QPointer<StokEkleGuncelle> self(this);
    // The prefix has to be read before the field is emptied. A typed "STK" is sent as the prefix,
    // and an empty field is sent as no prefix at all.
    const QString onEk = text(u"kod"_s);
    if (bosalt)
        setText(u"kod"_s, {});
    auto istek = Ortak::kodVer(2, onEk.isEmpty() ? std::nullopt : std::optional<QString>(onEk));
    const std::optional<QString> kod = co_await std::move(istek);
    if (self && kod)
        setText(u"kod"_s, *kod);
}

QCoro::Task<void> StokEkleGuncelle::otomatikKodAl()
{
    co_await kodVer(true);
}

void StokEkleGuncelle::recordLoaded(const Json &record)
{
    // The unit and the tracking kind are locked unless the service says the card may change.
    const Json *degistir = json::member(record, "degistirilebilir");
    m_degistirilebilir = degistir && degistir->is_bool() && degistir->get_bool();
    // "terazi" has no member of its own in the record: "ozelKod5" holding "1", spaces around it
    // ignored, means the flag is on. extendBody writes it back the same way.
    setFlag(u"terazi"_s, Api::text(record, "ozelKod5").trimmed() == u"1"_s);
    setValue(u"izleme"_s, Api::integer(record, "izleme").value_or(0));
    const QString resim = Api::text(record, "urunResim");
    // The conditions run left to right, and only a picture that setResim accepts counts as stored.
    // In the other cases the box falls back to the address below and keeps following what is typed
    // there.
    m_kayitliResim = m_resim && !resim.isEmpty() && m_resim->setResim(QByteArray::fromBase64(resim.toLatin1()));
    if (m_resim && !m_kayitliResim)
        m_resim->setAdres(text(u"urunResimUrl"_s));
    if (const Json *bilgi = json::member(record, "barkodBilgisi"); bilgi && bilgi->is_object()) {
        // A "barkodBilgisi" without "birimId" clears the unit, and validate then asks for one.
        m_birimId = Api::integer(*bilgi, "birimId");
        // The service's first key carries no number, so "barkod" fills "barkodAlani1" and
        // "barkod2" fills "barkodAlani2".
        const char *keys[] = { "barkod", "barkod2", "barkod3", "barkod4", "barkod5" };
        for (int i = 0; i < 5; ++i)
            setText(QString::fromLatin1(kBarkodlar[i]), Api::text(*bilgi, keys[i]));
    }
    birimleriGoster();
}

QString StokEkleGuncelle::validate() const
{
    // The unit is tested through m_birimId, not the field, so a stored unit that the list does not
    // offer still passes.
    if (!m_birimId)
        return u"Lütfen birim seçiniz."_s;
    if (text(u"kod"_s).isEmpty()) // spaces count as a code
        return u"Lütfen kod giriniz."_s;
    return {};
}

void StokEkleGuncelle::extendBody(JsonObject &body) const
{
    body["id"] = id();
    body["ozelKod5"] = flag(u"terazi"_s) ? Json("1") : Json(nullptr);
    // operator[] adds a missing member as null, and tamSayi keeps null as null, so the three
    // members are present afterwards either way.
    for (const char *k : { "grupId", "kartTipi", "markaId" })
        body[k] = tamSayi(body[k]);
    for (const char *k : { "aktif", "plu", "b2bKullanimi" })
        body[k] = flag(QString::fromLatin1(k));
    // The loaded card may give this as the number 1 or as a flag; both become true.
    body["varyantli"] = Api::integer(record(), "varyantli") == 1 || Api::flag(record(), "varyantli");
    for (const char *k : { "erpBirim", "guid" }) {
        // Only non-empty text survives; a number, an empty text or a missing member is sent as
        // null.
        const QString t = body[k].is_string() ? json::textOf(body[k]) : QString();
        body[k] = t.isEmpty() ? Json(nullptr) : Json(body[k]);
    }
    if (!body["urunResim"].is_string() || body["urunResim"].get_string().empty())
        body["urunResim"] = nullptr;
}

QCoro::Task<void> StokEkleGuncelle::submit(Json body)
{
    JsonArray barkodlar;
    // Empty fields become null instead of being skipped, which keeps the positions: only the
    // second field filled with "869" gives [null, "869", null, null, null].
    for (const char *k : kBarkodlar) {
        const QString t = text(QString::fromLatin1(k));
        barkodlar.push_back(t.isEmpty() ? Json(nullptr) : json::fromQString(t));
    }
    JsonArray birimler;
    if (m_birimId) {
        birimler.push_back(
            JsonObject { { "id", 0 }, { "birimId", *m_birimId }, { "varyantId", 0 }, { "barkodlar", std::move(barkodlar) } });
    }
    Json wrapped = JsonObject { { "stok", std::move(body) }, { "birimler", std::move(birimler) } };
    // The base class is named because a plain call would come back to this override.
    co_await RecordEditor::submit(std::move(wrapped));
}
