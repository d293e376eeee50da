/*
 * Builds a page on which one branch and several stock cards are chosen, and sends one menu record
 * per card. Each picked card becomes a Satir, and the two input fields of its card are the only
 * place its price and VAT live until kaydet reads them. goster derives button texts, enabled
 * states and the empty view from m_depoId, m_satirlar and m_kaydediliyor, so each method that
 * changes one of these calls it afterwards. While m_kaydediliyor is set, picker results are
 * dropped and satirSil does nothing.
 */
#include "pages/moduller/cafe.restorant/tanimlar/menu.toplu.ekle.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/nuv.form.field.h"
#include "library/components/page/list.page.h"
#include "library/models/field.kind.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.cafe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

NuvFormField *topluSayiAlani(const QString &name, const QString &label)
{
    auto *f = new NuvFormField({ .label = label, .keyboardType = NuvFormField::KeyboardType::decimal });
    f->setObjectName(name);
    return f;
}

} // namespace

MenuTopluEkle::MenuTopluEkle(QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::surface, .title = u"Toplu Menü Ekle"_s } }, parent)
{
    setObjectName(u"MenuTopluEkle"_s);
    m_depoKarti = new QPushButton;
    m_depoKarti->setObjectName(u"depoKarti"_s);
    m_depoKarti->setMinimumHeight(52);
    m_depoKarti->setIcon(Theme::icon(u"store"_s, Theme::Role::accent, 20));
    Theme::setButtonStyle(m_depoKarti, Theme::Button::outlined);
    // QCoro starts the task at once, and dropping the returned Task does not cancel it, so depoSec
    // itself has to watch whether the page is still there.
    connect(m_depoKarti, &QPushButton::clicked, this, [this] { depoSec(); });
    column()->addWidget(m_depoKarti);

    m_ekle = new QPushButton;
    m_ekle->setObjectName(u"urunEkle"_s);
    m_ekle->setMinimumHeight(44);
    Theme::setButtonStyle(m_ekle, Theme::Button::outlined);
    connect(m_ekle, &QPushButton::clicked, this, [this] { urunSec(); });
    column()->addWidget(m_ekle);

    auto *satirlar = new QWidget;
    m_satirKolonu = new QVBoxLayout(satirlar);
    m_satirKolonu->setContentsMargins(0, 0, 0, 0);
    column()->addWidget(satirlar);

    m_bos = new QWidget;
    m_bos->setObjectName(u"bosGorunum"_s);
    auto *bos = new QVBoxLayout(m_bos);
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(u"restaurant_menu"_s, Theme::Role::muted, 48).pixmap(48, 48));
    ikon->setAlignment(Qt::AlignCenter);
    auto *yazi = new QLabel(u"Menüye eklemek için ürün seçin"_s);
    yazi->setAlignment(Qt::AlignCenter);
    bos->addWidget(ikon);
    bos->addWidget(yazi);
    column()->addWidget(m_bos);

    m_kaydet = new QPushButton;
    m_kaydet->setObjectName(u"kaydet"_s);
    m_kaydet->setMinimumHeight(48);
    Theme::setButtonStyle(m_kaydet, Theme::Button::filled);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    column()->addWidget(m_kaydet);
    column()->addStretch(1);
    // Has to come last: goster writes to the branch card, both buttons and the empty view, which
    // must all exist by then.
    goster();
}

void MenuTopluEkle::goster()
{
    m_depoKarti->setText(m_depoId ? u"Şube\n"_s + m_depoAdi : u"Şube seçmek için tıklayın *"_s);
    m_depoKarti->setProperty("secili", bool(m_depoId));
    const QString n = QString::number(m_satirlar.size());
    m_ekle->setText(u"Ürün Ekle ("_s + n + u" seçili)"_s);
    m_kaydet->setText(u"Kaydet ("_s + n + u")"_s);
    m_kaydet->setIcon(Theme::icon(m_kaydediliyor ? u"hourglass_top"_s : u"save"_s, Theme::Role::onAccent, 20));
    m_kaydet->setEnabled(!m_kaydediliyor);
    // While a run goes, the branch and the rows stay as they were when it began.
    m_depoKarti->setEnabled(!m_kaydediliyor);
    m_ekle->setEnabled(!m_kaydediliyor);
    // The delete button is found by the object name urunKarti gives it. If the name changed on one
    // side only, the buttons would stay enabled during a run.
    for (const Satir &s : std::as_const(m_satirlar))
        if (auto *sil = s.kart->findChild<QToolButton *>(u"satirSil"_s))
            sil->setEnabled(!m_kaydediliyor);
    m_bos->setVisible(m_satirlar.isEmpty());
}

// Creates the widgets of one row and stores their pointers in satir. The row must be appended to
// m_satirlar only after this call, because a copy taken earlier would keep null pointers that
// kaydet and goster later follow.
QWidget *MenuTopluEkle::urunKarti(Satir &satir)
{
    auto *kart = new QWidget;
    kart->setObjectName(u"urunKarti"_s);
    auto *kolon = new QVBoxLayout(kart);
    auto *ust = new QHBoxLayout;
    auto *adlar = new QVBoxLayout;
    auto *ad = new QLabel(satir.stok.aciklama.value_or(QString()));
    ad->setObjectName(u"stokAdi"_s);
    Theme::setType(ad, Theme::Type::bodyStrong);
    auto *kod = new QLabel(satir.stok.kod.value_or(QString()));
    Theme::setType(kod, Theme::Type::caption);
    Theme::setTextRole(kod, Theme::Role::muted);
    adlar->addWidget(ad);
    adlar->addWidget(kod);
    ust->addLayout(adlar, 1);
    auto *sil = new QToolButton;
    sil->setObjectName(u"satirSil"_s);
    sil->setAutoRaise(true);
    sil->setIcon(Theme::icon(u"close"_s, Theme::Role::muted, 18));
    // The row is searched by its card at click time, as positions shift: once row 0 of three is
    // gone, the card that was at 2 is at 1.
    connect(sil, &QToolButton::clicked, this, [this, kart] {
        for (int i = 0; i < m_satirlar.size(); ++i)
            if (m_satirlar[i].kart == kart)
                satirSil(i);
    });
    ust->addWidget(sil);
    kolon->addLayout(ust);
    auto *alt = new QHBoxLayout;
    satir.fiyat = topluSayiAlani(u"fiyat"_s, u"Fiyat (KDV Dahil)"_s);
    satir.kdv = topluSayiAlani(u"kdv"_s, u"KDV %"_s);
    satir.kdv->setFixedWidth(90);
    // Only a rate of 1 or more is filled in. A card with 20 shows "20"; one with 0 or no rate
    // leaves the field blank for the user.
    const qint64 kdv = satir.stok.kdvSatis.value_or(0);
    if (kdv >= 1)
        satir.kdv->setText(QString::number(kdv));
    alt->addWidget(satir.fiyat, 1);
    alt->addWidget(satir.kdv);
    kolon->addLayout(alt);
    satir.kart = kart;
    return kart;
}

// If the row has no id, m_depoId ends up empty, the card keeps its prompt and kaydet refuses to
// start.
void MenuTopluEkle::depoSecildi(const Json &depo)
{
    m_depoId = Api::integer(depo, "id");
    m_depoAdi = Api::text(depo, "depoAdi");
    goster();
}

// A stock card already on the page is skipped, so the price and VAT typed for it survive a second
// pick. The check runs against m_satirlar as it grows and so also catches repeats within one
// selection: ids 5, 7, 5 add two rows.
void MenuTopluEkle::stoklarSecildi(const QList<TblStokKart> &stoklar)
{
    for (const TblStokKart &stok : stoklar) {
        bool var = false;
        for (const Satir &s : std::as_const(m_satirlar))
            var = var || s.stok.stokId == stok.stokId;
        if (var)
            continue;
        Satir satir { stok };
        m_satirKolonu->addWidget(urunKarti(satir));
        m_satirlar.append(satir);
    }
    goster();
}

void MenuTopluEkle::satirSil(int index)
{
    if (m_kaydediliyor || index < 0 || index >= m_satirlar.size())
        return;
    // The row leaves the list before its card is deleted, so goster never meets a dangling
    // pointer. The input fields and the delete button are children of the card and go with it.
    delete m_satirlar.takeAt(index).kart;
    goster();
}

QCoro::Task<void> MenuTopluEkle::depoSec()
{
    QPointer<MenuTopluEkle> self(this);
    const std::optional<Json> depo = co_await Openers::depoSec();
    // The picker can answer after the page has closed or after a save has begun. self is tested
    // first because m_kaydediliyor can only be read on a living page.
    if (self && depo && depo->is_object() && !m_kaydediliyor)
        depoSecildi(*depo);
}

QCoro::Task<void> MenuTopluEkle::urunSec()
{
    QPointer<MenuTopluEkle> self(this);
    const std::optional<QList<TblStokKart>> stoklar = co_await Openers::stokSecCoklu(QString(), false);
    if (self && stoklar && !m_kaydediliyor)
        stoklarSecildi(*stoklar);
}

// Copies the rows into request bodies, sends them one after another, and then reports how many
// were added and which were not. With three rows, the second unreadable and the third refused,
// eklenen is 1 and eklenemeyen holds two names, so the partial message is shown.
QCoro::Task<void> MenuTopluEkle::kaydet()
{
    if (m_kaydediliyor)
        co_return;
    if (!m_depoId) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Şube seçmelisiniz"_s, NuvDialogs::orange);
        co_return;
    }
    if (m_satirlar.isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"En az bir ürün eklemelisiniz"_s, NuvDialogs::orange);
        co_return;
    }
    QPointer<MenuTopluEkle> self(this);
    // Set before the first wait, so a second click finds the run in progress and returns at the
    // top.
    m_kaydediliyor = true;
    goster();
    // The run works on the rows as they stand now; it goes on if the page closes.
    struct Govde {
        Json body;
        QString ad;
    };
    QList<Govde> govdeler;
    for (const Satir &s : std::as_const(m_satirlar)) {
        const auto sayi = [](NuvFormField *f) {
            // Text that gives no value becomes JSON null, the mark by which the sending loop
            // leaves the row out.
            const std::optional<Json> v = model::valueOfText(FieldKind::decimal, f->text(), Json(0.0));
            return v ? *v : Json(nullptr);
        };
        JsonObject body { { "id", 0 }, { "stokId", s.stok.stokId ? Json(*s.stok.stokId) : Json(nullptr) }, { "depoId", *m_depoId },
            { "urunFiyatKdvDahil", sayi(s.fiyat) }, { "stokKdv", sayi(s.kdv) } };
        const QString ad = s.stok.aciklama.value_or(QString());
        govdeler.append({ body, ad.isEmpty() ? u"Bilinmeyen ürün"_s : ad });
    }
    int eklenen = 0;
    QStringList eklenemeyen;
    for (const Govde &g : std::as_const(govdeler)) {
        const JsonObject &b = g.body.as_object();
        if (b.at("urunFiyatKdvDahil").is_null() || b.at("stokKdv").is_null()) {
            eklenemeyen << g.ad; // a price or VAT that cannot be read is not sent as 0
            continue;
        }
        const Json answer = co_await Api::call(Paths::menuEkleGuncelle, g.body, { .showLoading = false });
        // A row counts as added only when there is an answer, it is not a refusal and it carries a
        // non-null resultObject. if_contains returns a null pointer for a missing member, where
        // at() would throw.
        const Json *sonuc = answer.is_object() ? answer.as_object().if_contains("resultObject") : nullptr;
        if (!answer.is_null() && !Api::refused(answer) && sonuc && !sonuc->is_null())
            ++eklenen;
        else
            eklenemeyen << g.ad;
    }
    // The loop above used only local copies; from here on members are touched, so the page must
    // still exist.
    if (!self)
        co_return;
    m_kaydediliyor = false;
    goster();
    if (eklenemeyen.isEmpty())
        co_await NuvDialogs::showAlert(u"Başarılı"_s, QString::number(eklenen) + u" ürün menüye eklendi."_s);
    else
        co_await NuvDialogs::showAlert(u"Kısmen Tamamlandı"_s,
            QString::number(eklenen) + u" ürün eklendi.\nEklenemeyenler: "_s + eklenemeyen.join(u", "_s));
    // The alert is one more wait during which the page can go away.
    if (self)
        closePage(true);
}
