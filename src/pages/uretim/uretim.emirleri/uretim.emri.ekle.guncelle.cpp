/*
 * Edits one production order on top of RecordEditor. emirFormu declares the typed fields and the
 * named slots, and the constructor puts pickers, date boxes and error labels into those slots.
 * Choices that are not typed live in optional members; goster redraws the boxes from them and so
 * has to run after they change. recordLoaded fills them from a stored order, and receteUygula from
 * a recipe row, whether picked here or handed over by the recipe list. For saving, extendBody
 * builds the body from members and field texts, and submit passes it on only if dogrula accepts
 * the form.
 */
#include "pages/uretim/uretim.emirleri/uretim.emri.ekle.guncelle.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/page/busy.scope.h"
#include "library/services/api.h"
#include "library/services/paths.tanimlar.h"
#include "library/services/paths.uretim.h"
#include "pages/uretim/recete/recete.listele.h"
#include "pages/uretim/uretim.emirleri/uretim.durumlari.h"
#include "pages/uretim/uretim.ortak.h"
#include "pages/uretim/uretim.sheet.h"
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The slot names are the link to the constructor, which looks each one up by its text, so a slot
// renamed here must be renamed there too. A slot that also names a field, such as "fisNoAlani"
// with "fisNo", later takes that field's error label as well.
RecordForm emirFormu()
{
    using K = FieldKind;
    const auto ondalik = NuvFormField::KeyboardType::decimal;
    return {
        .titles = { u"Yeni Üretim Emri"_s, u"Üretim Emri Düzenle"_s },
        .paths = { Paths::uretimEmriGetirId, Paths::uretimEmriEkleGuncelle, {} },
        .fields = {
            { u"fisNo"_s, u"Fiş No"_s, K::text, { .icon = u"tag"_s, .required = true } },
            { u"planlananMiktar"_s, u"Planlanan Miktar"_s, K::text, { .icon = u"straighten"_s, .required = true, .keyboard = ondalik } },
            { u"uretilenMiktar"_s, u"Üretilen Miktar"_s, K::text, { .icon = u"inventory"_s, .readOnly = true, .keyboard = ondalik } },
            { u"ozelKod"_s, u"Özel Kod"_s, K::text, { .icon = u"label"_s } },
            { u"yetkiKod"_s, u"Yetki Kod"_s, K::text, { .icon = u"lock"_s } },
            { u"aciklama"_s, u"Açıklama"_s, K::text, { .icon = u"notes"_s, .lines = 3 } },
        },
        .layout = Column {
            Slot { u"durumAlani"_s },
            Card { u"Temel Bilgiler"_s, Row { Slot { u"fisNoAlani"_s, "fisNo" }, Slot { u"tarihAlani"_s } } },
            Card { u"Reçete & Ürün"_s, Slot { u"receteAlani"_s }, Slot { u"anaUrunAlani"_s } },
            Card { u"Planlama"_s,
                Row { Slot { u"baslamaAlani"_s }, Slot { u"bitisAlani"_s } },
                Row { Slot { u"miktarAlani"_s, "planlananMiktar" }, "uretilenMiktar" } },
            Card { u"Depo"_s, Slot { u"depoAlani"_s } },
            Card { u"Diğer"_s, Row { "ozelKod", "yetkiKod" }, "aciklama" },
        },
        .bar = ScaffoldBar::Style::accent,
        .leading = ScaffoldBar::Leading::back,
    };
}

// Gives a date only for a string in ISO form. A missing key, a null, a number or a text such as a
// dd.MM.yyyy day gives std::nullopt, which the box shows as "Seçiniz" and the body sends as null.
std::optional<QDateTime> tarihOku(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    if (!v || !v->is_string())
        return std::nullopt;
    const QDateTime t = QDateTime::fromString(json::textOf(*v), Qt::ISODateWithMs);
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

// Null and a missing key become std::nullopt, but an empty string stays a value; goster and
// dogrula therefore test for emptiness as well.
std::optional<QString> metinOku(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    return v && !v->is_null() ? std::optional<QString>(json::textOf(*v)) : std::nullopt;
}

Json tarihJson(const std::optional<QDateTime> &t)
{
    return t ? Json(json::fromQString(Ortak::isoText(*t))) : Json(nullptr);
}

// A typed quantity (miktarOku); null when it cannot be read.
Json miktarJson(const QString &text)
{
    const std::optional<double> d = miktarOku(text);
    return d ? Json(*d) : Json(nullptr);
}

// Turns an unset id into JSON null. An id of 0 is still a value and is sent as 0, so clearing a
// choice means resetting the optional, not zeroing it.
template <class T> Json ya(const std::optional<T> &v)
{
    return v ? Json(*v) : Json(nullptr);
}

// The warehouse sheet: the warehouses in the service's order, the current one marked; a tap closes
// it with the row's index.
QWidget *depoSayfasi(const JsonArray &depolar, std::optional<qint64> secili)
{
    auto *w = new QWidget;
    w->setObjectName(u"depoSayfasi"_s);
    Theme::setBackground(w, Theme::Role::surface);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(16, 16, 16, 16);
    auto *baslik = new QLabel(u"Depo Seç"_s);
    baslik->setObjectName(u"sayfaBasligi"_s);
    Theme::setType(baslik, Theme::Type::heading);
    v->addWidget(baslik);
    for (qsizetype i = 0; i < qsizetype(depolar.size()); ++i) {
        const Json &d = depolar[std::size_t(i)];
        // "adi" stands in when "depoAdi" is empty. depoSec uses the same order, so the box shows
        // the name that was tapped.
        QString ad = Api::text(d, "depoAdi");
        if (ad.isEmpty())
            ad = Api::text(d, "adi");
        const QString aciklama = Api::text(d, "aciklama");
        auto *b = new QPushButton(aciklama.isEmpty() ? ad : ad + u"\n"_s + aciklama);
        b->setObjectName(u"depoSatiri"_s);
        b->setFlat(true);
        b->setMinimumHeight(48);
        b->setIcon(Theme::icon(u"warehouse"_s, Theme::Role::accent, 22));
        // The first test matters: with nothing chosen, a warehouse without an id would otherwise
        // compare equal, empty to empty, and be marked.
        if (secili && Api::integer(d, "id") == secili) {
            Theme::setTextRole(b, Theme::Role::accent);
            Theme::setType(b, Theme::Type::bodyStrong);
            b->setProperty("secili", true);
            auto *h = new QHBoxLayout(b);
            h->addStretch(1);
            auto *tik = new QLabel;
            tik->setPixmap(Theme::icon(u"check"_s, Theme::Role::accent, 20).pixmap(20, 20));
            h->addWidget(tik);
        }
        // The route closes with the position, not the id, so depoSec has to look it up in the same
        // unchanged array.
        const int index = int(i);
        QObject::connect(b, &QPushButton::clicked, w, [w, index] { Navigator::popRouteOf(w, index); });
        v->addWidget(b);
    }
    v->addStretch(1);
    return w;
}

} // namespace

UretimEmriEkleGuncelle::UretimEmriEkleGuncelle(qint64 id, QWidget *parent)
    : RecordEditor(id, emirFormu(), parent)
{
    setObjectName(u"UretimEmriEkleGuncelle"_s);
    // Only a new order starts with the current moment; a stored one has no date until recordLoaded
    // sets it.
    if (id < 1)
        m_tarih = platform::clock().now();

    m_durumCipi = new QLabel;
    m_durumCipi->setObjectName(u"durumCipi"_s);
    slot(u"durumAlani"_s)->layout()->addWidget(m_durumCipi);
    slot(u"durumAlani"_s)->layout()->setAlignment(m_durumCipi, Qt::AlignLeft);
    // The state chip is hidden for a new order, whose m_durum is still sent with the body.
    slot(u"durumAlani"_s)->setVisible(guncelleme());

    m_tarihKutusu = tarihKutusu(u"tarihAlani"_s, u"tarih"_s, TarihTip::tarih);
    m_baslamaKutusu = tarihKutusu(u"baslamaAlani"_s, u"planlananBaslamaTarihi"_s, TarihTip::baslamaTarihi);
    m_bitisKutusu = tarihKutusu(u"bitisAlani"_s, u"planlananBitisTarihi"_s, TarihTip::bitisTarihi);
    // secimKutusu creates the clear button and writes it through the pointer, so the connection to
    // m_receteTemizle can only follow this call.
    m_recete = secimKutusu(u"receteAlani"_s, u"recete"_s, &m_receteTemizle);
    connect(m_recete, &QPushButton::clicked, this, [this] { receteSec(); });
    // The main product came with the recipe and is dropped with it. The planned quantity stays in
    // its field.
    connect(m_receteTemizle, &QToolButton::clicked, this, [this] {
        m_receteId.reset();
        m_receteAdi.reset();
        m_anaUrunId.reset();
        m_urunAdi.reset();
        goster();
    });
    // The label is added after the box, so the message appears below it in the slot; the same
    // order matters for the other pickers' slots.
    m_receteHata = hataEtiketi(u"receteAlani"_s, u"receteHata"_s);
    m_anaUrun = secimKutusu(u"anaUrunAlani"_s, u"anaUrun"_s, nullptr);
    m_anaUrun->setEnabled(false); // read-only: it follows the recipe
    m_depo = secimKutusu(u"depoAlani"_s, u"depo"_s, &m_depoTemizle);
    connect(m_depo, &QPushButton::clicked, this, [this] { depoSec(); });
    connect(m_depoTemizle, &QToolButton::clicked, this, [this] {
        m_depoId.reset();
        m_depoAdi.reset();
        goster();
    });
    m_fisNoHata = hataEtiketi(u"fisNoAlani"_s, u"fisNoHata"_s);
    m_miktarHata = hataEtiketi(u"miktarAlani"_s, u"planlananMiktarHata"_s);
    // First drawing of all boxes. It writes to every picker, date box and clear button, so it must
    // stay behind their creation.
    goster();
}

QLabel *UretimEmriEkleGuncelle::hataEtiketi(const QString &slotName, const QString &name)
{
    auto *l = new QLabel;
    l->setObjectName(name);
    Theme::setType(l, Theme::Type::caption);
    Theme::setTextRole(l, Theme::Role::danger);
    l->hide();
    slot(slotName)->layout()->addWidget(l);
    return l;
}

// Builds a box button that takes the free width, with an optional clear button after it. Passing
// nullptr, as for the main product, leaves the clear button out; otherwise its object name is the
// box's name plus "Temizle".
QPushButton *UretimEmriEkleGuncelle::secimKutusu(const QString &slotName, const QString &name, QToolButton **temizle)
{
    auto *satir = new QWidget;
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 0, 0, 0);
    auto *b = new QPushButton;
    b->setObjectName(name);
    b->setMinimumHeight(52);
    Theme::setButtonStyle(b, Theme::Button::box);
    h->addWidget(b, 1);
    if (temizle) {
        *temizle = new QToolButton;
        (*temizle)->setObjectName(name + u"Temizle"_s);
        (*temizle)->setAutoRaise(true);
        (*temizle)->setIcon(Theme::icon(u"close"_s, Theme::Role::muted, 18));
        h->addWidget(*temizle);
    }
    slot(slotName)->layout()->addWidget(satir);
    return b;
}

QPushButton *UretimEmriEkleGuncelle::tarihKutusu(const QString &slotName, const QString &name, TarihTip tip)
{
    auto *b = new QPushButton;
    b->setObjectName(name);
    b->setMinimumHeight(52);
    b->setIcon(Theme::icon(u"calendar_today"_s, Theme::Role::accent, 20));
    b->setLayoutDirection(Qt::RightToLeft); // the calendar icon at the end
    Theme::setButtonStyle(b, Theme::Button::box);
    // The tip is captured by value, so one tarihSec serves all three boxes and knows which member
    // to set.
    connect(b, &QPushButton::clicked, this, [this, tip] { tarihSec(tip); });
    slot(slotName)->layout()->addWidget(b);
    return b;
}

std::optional<QDateTime> UretimEmriEkleGuncelle::tarihOf(TarihTip tip) const
{
    switch (tip) {
    case TarihTip::tarih:
        return m_tarih;
    case TarihTip::baslamaTarihi:
        return m_baslama;
    case TarihTip::bitisTarihi:
        return m_bitis;
    }
    // Reached only when tip holds none of the three listed values.
    return std::nullopt;
}

QString UretimEmriEkleGuncelle::hata(const QString &alan) const
{
    // Names other than "fisNo" and "recete" fall through to the planned quantity's label, so a new
    // error label needs its own case here.
    const QLabel *l = alan == u"fisNo"_s ? m_fisNoHata : alan == u"recete"_s ? m_receteHata : m_miktarHata;
    // isHidden() reports the label's own hide state. isVisible() would also be false while the
    // page itself is not on screen, and the message would be lost.
    return l->isHidden() ? QString() : l->text();
}

void UretimEmriEkleGuncelle::goster()
{
    const UretimDurumu d = uretimDurumu(m_durum);
    m_durumCipi->setText(u"● "_s + d.metin);
    Theme::setTextRole(m_durumCipi, d.renk);
    Theme::setTint(m_durumCipi, d.renk, 0.10, 0.35);

    auto tarihMetni = [](const QString &etiket, const std::optional<QDateTime> &t) -> QString {
        return etiket + u"\n"_s + (t ? t->toString(u"dd.MM.yyyy"_s) : u"Seçiniz"_s);
    };
    m_tarihKutusu->setText(tarihMetni(u"Tarih"_s, m_tarih));
    m_baslamaKutusu->setText(tarihMetni(u"Planlanan Başlangıç"_s, m_baslama));
    m_bitisKutusu->setText(tarihMetni(u"Planlanan Bitiş"_s, m_bitis));

    auto secim = [](QPushButton *b, QToolButton *temizle, const QString &etiket, const std::optional<QString> &deger,
                     const QString &ipucu) {
        // An empty name counts as no choice: the box shows its hint in the hint colour, and the
        // clear button disappears.
        const bool dolu = deger && !deger->isEmpty();
        b->setText(etiket + u"\n"_s + (dolu ? *deger : ipucu));
        Theme::setTextRole(b, dolu ? Theme::Role::text : Theme::Role::hint);
        if (temizle)
            temizle->setVisible(dolu);
    };
    secim(m_recete, m_receteTemizle, u"Reçete *"_s, m_receteAdi, u"Reçete seçmek için dokunun"_s);
    secim(m_anaUrun, nullptr, u"Ana Ürün"_s, m_urunAdi, u"Reçete seçilince otomatik gelir"_s);
    secim(m_depo, m_depoTemizle, u"Depo"_s, m_depoAdi, u"Depo seçmek için dokunun"_s);
}

// In a recipe row "id" is the recipe's own id, whereas in a stored order the recipe is under
// "receteId". The recipe's "miktar" goes to the planned quantity field, so a recipe for 10
// proposes 10. The recipe's error is hidden at once instead of waiting for the next check.
void UretimEmriEkleGuncelle::receteUygula(const Json &row)
{
    m_receteId = Api::integer(row, "id");
    m_receteAdi = metinOku(row, "receteAdi");
    m_anaUrunId = Api::integer(row, "anaUrunId");
    m_urunAdi = metinOku(row, "urunAdi");
    showNumber(u"planlananMiktar"_s, json::member(row, "miktar"));
    m_receteHata->hide();
    goster();
}

// Assigns every member from the record, so a key that is missing clears the old choice rather than
// keeping it; a missing state becomes 0.
void UretimEmriEkleGuncelle::recordLoaded(const Json &record)
{
    m_tarih = tarihOku(record, "tarih");
    m_baslama = tarihOku(record, "planlananBaslamaTarihi");
    m_bitis = tarihOku(record, "planlananBitisTarihi");
    m_anaUrunId = Api::integer(record, "anaUrunId");
    m_urunAdi = metinOku(record, "urunAdi");
    m_receteId = Api::integer(record, "receteId");
    m_receteAdi = metinOku(record, "receteAdi");
    m_depoId = Api::integer(record, "depoId");
    m_depoAdi = metinOku(record, "depoAdi");
    m_durum = Api::integer(record, "durum").value_or(0);
    // These keys name both the record's member and the form field, which is why one loop can serve
    // both quantities.
    for (const char *key : { "planlananMiktar", "uretilenMiktar" })
        showNumber(QString::fromLatin1(key), json::member(record, key));
    goster();
}

void UretimEmriEkleGuncelle::extendBody(JsonObject &body) const
{
    // Whatever the body already holds is thrown away, so this list is the whole request: a field
    // added to the form is not sent until it has a line here.
    body.clear();
    body["id"] = id();
    body["fisNo"] = json::fromQString(text(u"fisNo"_s).trimmed());
    body["tarih"] = tarihJson(m_tarih);
    body["planlananBaslamaTarihi"] = tarihJson(m_baslama);
    body["planlananBitisTarihi"] = tarihJson(m_bitis);
    body["anaUrunId"] = ya(m_anaUrunId);
    body["receteId"] = ya(m_receteId);
    body["depoId"] = ya(m_depoId);
    // A text that cannot be read would go out as null; for the planned quantity dogrula stops the
    // save before that happens.
    body["planlananMiktar"] = miktarJson(text(u"planlananMiktar"_s));
    body["uretilenMiktar"] = miktarJson(text(u"uretilenMiktar"_s));
    body["aciklama"] = json::fromQString(text(u"aciklama"_s).trimmed());
    body["ozelKod"] = json::fromQString(text(u"ozelKod"_s).trimmed());
    body["yetkiKod"] = json::fromQString(text(u"yetkiKod"_s).trimmed());
    body["durum"] = m_durum;
}

// Checks the three required entries and shows or hides their messages. Each call to isaretle
// stands to the left of "&& ok", so it runs even after an earlier failure; the other way round, an
// empty "fisNo" would hide the fact that the recipe is missing too.
bool UretimEmriEkleGuncelle::dogrula()
{
    auto isaretle = [](QLabel *l, const QString &mesaj) {
        l->setText(mesaj);
        l->setVisible(!mesaj.isEmpty());
        return mesaj.isEmpty();
    };
    bool ok = isaretle(m_fisNoHata, text(u"fisNo"_s).trimmed().isEmpty() ? u"Fiş No zorunludur"_s : QString());
    ok = isaretle(m_receteHata, !m_receteAdi || m_receteAdi->isEmpty() ? u"Reçete zorunludur"_s : QString()) && ok;
    const QString miktar = text(u"planlananMiktar"_s).trimmed();
    QString miktarMesaji;
    // An empty field and an unreadable one get different messages, since miktarJson gives null for
    // text that miktarOku cannot read.
    if (miktar.isEmpty())
        miktarMesaji = u"Planlanan Miktar zorunludur"_s;
    else if (miktarJson(miktar).is_null())
        miktarMesaji = u"Planlanan Miktar okunamadı"_s;
    ok = isaretle(m_miktarHata, miktarMesaji) && ok;
    return ok;
}

QCoro::Task<void> UretimEmriEkleGuncelle::submit(Json body)
{
    // On a failed check the base class is never called, so nothing is sent and the form stays open
    // with its messages.
    if (!dogrula())
        co_return;
    co_await RecordEditor::submit(std::move(body));
}

QCoro::Task<void> UretimEmriEkleGuncelle::receteSec()
{
    BusyScope busy(this, m_recete);
    if (!busy.started())
        co_return;
    auto secim = ReceteListele::receteSec();
    const std::optional<Json> row = co_await std::move(secim);
    // A picker closed without a row leaves the current recipe and quantity untouched.
    if (!busy || !row)
        co_return;
    receteUygula(*row);
}

QCoro::Task<void> UretimEmriEkleGuncelle::depoSec()
{
    BusyScope busy(this, m_depo);
    if (!busy.started())
        co_return;
    auto istek = Api::rows(Paths::depoListesi, JsonObject { { "aranan", "" } });
    const std::optional<JsonArray> depolar = co_await std::move(istek);
    // No list at all ends here without a message from this method, while an empty list gets the
    // snack bar below. The list is fetched anew on every tap.
    if (!busy || !depolar)
        co_return;
    if (depolar->empty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Depo bulunamadı"_s, NuvDialogs::orange);
        co_return;
    }
    auto sayfa = uretimSheet(depoSayfasi(*depolar, m_depoId), u"Depo Seç"_s, 0.85);
    const QVariant secim = co_await std::move(sayfa);
    // An invalid result would convert to 0 and silently select the first warehouse, so validity is
    // tested before the index is used.
    if (!busy || !secim.isValid())
        co_return;
    // The array lives in the coroutine's frame while the sheet is open, so index 2 still means the
    // third warehouse shown.
    const Json &d = (*depolar)[std::size_t(secim.toInt())];
    m_depoId = Api::integer(d, "id");
    QString ad = Api::text(d, "depoAdi");
    if (ad.isEmpty())
        ad = Api::text(d, "adi");
    m_depoAdi = ad;
    goster();
}

QCoro::Task<void> UretimEmriEkleGuncelle::tarihSec(TarihTip tip)
{
    QPointer<UretimEmriEkleGuncelle> self(this);
    // Opens on today whatever the box holds.
    auto secim = NuvDialogs::tarihSec(platform::clock().now(), QDate(2000, 1, 1), QDate(2100, 1, 1));
    const std::optional<QDateTime> secilen = co_await std::move(secim);
    if (!self || !secilen)
        co_return;
    // Only the day of the choice is used, at 00:00; this also replaces the time of day that a new
    // order's date started with.
    const QDateTime gece(secilen->date(), QTime(0, 0));
    switch (tip) {
    case TarihTip::tarih:
        m_tarih = gece;
        break;
    case TarihTip::baslamaTarihi:
        m_baslama = gece;
        break;
    case TarihTip::bitisTarihi:
        m_bitis = gece;
        break;
    }
    // The box shows the new day only through this redraw, because the switch changes nothing but
    // the member.
    goster();
}
