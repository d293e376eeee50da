/*
 * Runs the invoicing dialog as one widget whose date range, invoicing kind and busy flag drive
 * everything it shows. The setters store a value and call ciz(), which repaints the controls from
 * those fields, so no control keeps a state of its own. goster() puts the widget on a dialog route
 * and waits for that route's result. faturala() asks for confirmation, sends the request, reports
 * the outcome and closes the route with a bool. The coroutines hold a QPointer to the widget and
 * test it after a wait, because the dialog can be destroyed while they are suspended.
 */
#include "pages/moduller/cafe.restorant/adisyon/adisyon.fatura.dialog.h"

#include "library/classes/json.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/page/theme.h"
#include "library/components/tema.etiketi.h"
#include "library/services/api.h"
#include "library/services/paths.cafe.h"
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

AdisyonFaturalaDialog::AdisyonFaturalaDialog(QWidget *parent)
    : QWidget(parent)
    , m_tur(Static::sistemAyarInt(u"AdisyonFaturalamaTuru"_s))
{
    // The kind starts from the AdisyonFaturalamaTuru setting: 1 marks "Birebir", 2 marks "Toplu".
    setObjectName(u"AdisyonFaturalaDialog"_s);
    const QDateTime simdi = platform::clock().now();
    // 7 * 24 * 3600 is 604,800 seconds, so the range starts a week back at the time of opening,
    // not at midnight: opened at 14:30, it begins at 14:30.
    m_aralik = { simdi.addSecs(-7 * 24 * 3600), simdi };

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 16);
    v->setSpacing(0);

    auto *bant = new QWidget;
    bant->setObjectName(u"faturalaBandi"_s);
    Theme::setPanel(bant, { .fill = Theme::color(Theme::Role::accent), .radius = 0, .padding = u"14px 16px"_s });
    auto *bh = new QHBoxLayout(bant);
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(u"receipt_long"_s, Theme::Role::onAccent, 22).pixmap(22, 22));
    bh->addWidget(ikon);
    bh->addWidget(temaEtiketi(u"ADİSYONLARI FATURALA"_s, Theme::Type::heading, Theme::Role::onAccent), 1);
    v->addWidget(bant);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(16, 14, 16, 0);
    govde->setSpacing(8);
    govde->addWidget(temaEtiketi(u"Tarih Aralığı"_s, Theme::Type::label, Theme::Role::muted));
    m_tarihKutusu = new QToolButton;
    m_tarihKutusu->setObjectName(u"tarihKutusu"_s);
    m_tarihKutusu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_tarihKutusu->setIcon(Theme::icon(u"calendar_today"_s, Theme::Role::accent, 18));
    m_tarihKutusu->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_tarihKutusu->setMinimumHeight(40);
    Theme::setButtonStyle(m_tarihKutusu, Theme::Button::box);
    connect(m_tarihKutusu, &QToolButton::clicked, this, [this] { tarihSec(); });
    govde->addWidget(m_tarihKutusu);
    govde->addSpacing(6);

    govde->addWidget(temaEtiketi(u"Faturalama Türü"_s, Theme::Type::label, Theme::Role::muted));
    auto *turler = new QHBoxLayout;
    turler->setSpacing(10);
    // Builds one of the two kind buttons. The outer lambda may capture by reference because it
    // runs only inside this constructor; the click handler outlives it and therefore copies deger.
    const auto tur = [&](const QString &ad, int deger) {
        auto *b = new QPushButton(ad);
        b->setObjectName(ad);
        b->setCheckable(true);
        b->setMinimumHeight(48);
        b->setIconSize(QSize(20, 20));
        connect(b, &QPushButton::clicked, this, [this, deger] { setTur(deger); });
        turler->addWidget(b, 1);
        return b;
    };
    m_birebir = tur(u"Birebir"_s, 1);
    m_toplu = tur(u"Toplu"_s, 2);
    govde->addLayout(turler);
    m_aciklama = temaEtiketi(QString(), Theme::Type::caption, Theme::Role::muted);
    m_aciklama->setObjectName(u"turAciklamasi"_s);
    m_aciklama->setWordWrap(true);
    govde->addWidget(m_aciklama);
    govde->addSpacing(10);

    auto *butonlar = new QHBoxLayout;
    butonlar->setSpacing(10);
    m_iptal = new QPushButton(u"İptal"_s);
    m_iptal->setObjectName(u"iptal"_s);
    m_iptal->setMinimumHeight(40);
    Theme::setButtonStyle(m_iptal, Theme::Button::outlined);
    connect(m_iptal, &QPushButton::clicked, this, [this] { Navigator::popRouteOf(this); });
    butonlar->addWidget(m_iptal, 1);
    m_faturala = new QPushButton(Theme::icon(u"check"_s, Theme::Role::onAccent, 18), u"Faturala"_s);
    m_faturala->setObjectName(u"faturala"_s);
    m_faturala->setMinimumHeight(40);
    Theme::setButtonStyle(m_faturala, Theme::Button::filled);
    connect(m_faturala, &QPushButton::clicked, this, [this] { faturala(); });
    butonlar->addWidget(m_faturala, 2);
    govde->addLayout(butonlar);
    v->addLayout(govde);
    // Comes last because ciz() dereferences the date button, both kind buttons, the label and the
    // two action buttons.
    ciz();
}

QSize AdisyonFaturalaDialog::sizeHint() const
{
    // The width is set to 420 and only the height follows the layout.
    return { 420, QWidget::sizeHint().height() };
}

// Shows the dialog and suspends until its route is popped. With no Navigator nothing is created
// and the answer is empty.
QCoro::Task<std::optional<bool>> AdisyonFaturalaDialog::goster()
{
    Navigator *nav = Navigator::instance();
    if (!nav)
        co_return std::nullopt;
    auto *dialog = new AdisyonFaturalaDialog;
    auto *route = new Route(Route::Kind::Dialog, dialog);
    route->setTitle(u"ADİSYONLARI FATURALA"_s);
    route->setBarrierDismissible(true);
    route->setBarrierColor(Theme::color(Theme::Role::scrim));
    const QVariant v = co_await nav->pushAndWait(route);
    // A route closed without a result gives an invalid QVariant. It must be told apart here, since
    // toBool() would turn it into false, which means that no invoice was made.
    if (!v.isValid())
        co_return std::nullopt;
    co_return v.toBool();
}

void AdisyonFaturalaDialog::setAralik(const TarihAraligi &aralik)
{
    m_aralik = aralik;
    ciz();
}

void AdisyonFaturalaDialog::setTur(int tur)
{
    m_tur = tur;
    ciz();
}

// Only 1 selects the per-bill text; another value gets the grouped one. onayMetni() splits the
// same way, so the explanation and the question agree.
QString AdisyonFaturalaDialog::aciklama() const
{
    return m_tur == 1 ? u"Her adisyon ayrı ayrı faturaya dönüştürülür."_s
                      : u"Aynı gün + aynı cariye ait adisyonlar, ürün bazında toplanarak tek faturada birleştirilir."_s;
}

QString AdisyonFaturalaDialog::onayMetni() const
{
    return m_aralik.etiket() + u" aralığındaki, henüz faturalanmamış tüm adisyonlar "_s
        + (m_tur == 1 ? u"BİREBİR (her adisyon kendi faturasına)"_s : u"TOPLU (gün + cari bazında birleştirilerek)"_s)
        + u" faturalanacak. Onaylıyor musunuz?"_s;
}

// Repaints from m_aralik, m_tur and m_mesgul. Code that changes one of them has to call this for
// the change to be seen.
void AdisyonFaturalaDialog::ciz()
{
    m_tarihKutusu->setText(m_aralik.etiket());
    for (auto [b, deger, ikon] : { std::tuple { m_birebir, 1, u"receipt"_s }, std::tuple { m_toplu, 2, u"layers"_s } }) {
        const bool secili = m_tur == deger;
        // A checkable button flips itself on a click. Pressing "Birebir" while m_tur is already 1
        // unchecks it first; setTur(1) then comes here and checks it again, so the selection
        // cannot be clicked away.
        b->setChecked(secili);
        b->setIcon(Theme::icon(ikon, secili ? Theme::Role::onAccent : Theme::Role::muted, 20));
        Theme::setPanel(b, { .fill = secili ? Theme::color(Theme::Role::accent) : Theme::color(Theme::Role::page),
                               .radius = Theme::radius,
                               .border = secili ? Theme::color(Theme::Role::accent) : Theme::color(Theme::Role::border),
                               .text = secili ? Theme::color(Theme::Role::onAccent) : Theme::color(Theme::Role::muted),
                               .padding = u"6px 10px"_s });
    }
    m_aciklama->setText(aciklama());
    m_iptal->setEnabled(!m_mesgul);
    m_faturala->setEnabled(!m_mesgul);
}

// Opens the range picker on the current range. An empty answer leaves the range as it was.
QCoro::Task<void> AdisyonFaturalaDialog::tarihSec()
{
    QPointer<AdisyonFaturalaDialog> self(this);
    auto t = finansTarihAraligiSec(this, m_aralik);
    const std::optional<TarihAraligi> yeni = co_await std::move(t);
    if (self && yeni)
        setAralik(*yeni);
}

// Goes through question, request, report and close. m_mesgul is held from the question to the
// response and is cleared on a refusal and on a failed request, so the user can press again.
QCoro::Task<void> AdisyonFaturalaDialog::faturala()
{
    if (m_mesgul)
        co_return;
    QPointer<AdisyonFaturalaDialog> self(this);
    m_mesgul = true; // a second press while the question is open asks nothing more
    auto soru = NuvDialogs::showAlert(u"Adisyonları Faturala"_s, onayMetni(), true);
    const bool evet = co_await std::move(soru);
    if (!self)
        co_return;
    if (!evet) {
        m_mesgul = false;
        co_return;
    }
    // Only now are both buttons disabled, as the flag was set earlier without a repaint.
    ciz();
    const JsonObject body { { "tarih1", json::fromQString(Ortak::isoText(m_aralik.tarih1)) },
        { "tarih2", json::fromQString(Ortak::isoText(m_aralik.tarih2)) }, { "tur", m_tur } };
    auto istek = Api::resultObject(Paths::adisyonlariFaturala, body, { .showLoading = true });
    const std::optional<Json> cevap = co_await std::move(istek);
    if (!self)
        co_return;
    m_mesgul = false;
    ciz();
    // A failed request leaves the dialog open with its range and kind, ready for another try.
    if (!cevap) {
        NuvDialogs::showSnackBar(u"Hata"_s, u"Faturalama yapılamadı."_s);
        co_return;
    }
    // Counts cut toward zero; one past an integer is shown short, never as 0.
    const double faturalar = std::trunc(Api::number(*cevap, "olusturulanFaturaSayisi").value_or(0));
    const double adisyonlar = std::trunc(Api::number(*cevap, "islenenAdisyonSayisi").value_or(0));
    // Written as a negation so that a NaN count also lands here, since a comparison with NaN is
    // false. A count of 0.9 was cut to 0 and gives the "Bilgi" message; 3.7 was cut to 3 and is
    // reported as 3 invoices.
    if (!(faturalar >= 1))
        NuvDialogs::showSnackBar(u"Bilgi"_s, u"Bu aralıkta faturalanacak adisyon bulunamadı."_s);
    else
        NuvDialogs::showSnackBar(u"Başarılı"_s,
            Ortak::formatQuantity(faturalar) + u" fatura oluşturuldu, "_s + Ortak::formatQuantity(adisyonlar) + u" adisyon eşitlendi."_s);
    // Errors are collected whatever the count, because a response can carry both new invoices and
    // bills that failed. A "hatalar" that is missing or not an array adds nothing.
    QStringList hatalar;
    if (const Json *h = json::member(*cevap, "hatalar"); h && h->is_array())
        for (const Json &e : h->as_array())
            hatalar << json::textOf(e);
    // The alert is awaited before the route is popped, so the dialog stays until the errors have
    // been read.
    if (!hatalar.isEmpty()) {
        auto uyari = NuvDialogs::showAlert(u"Bazı adisyonlar işlenemedi"_s, hatalar.join(u'\n'));
        co_await std::move(uyari);
        if (!self)
            co_return;
    }
    // One invoice is enough for true, even when other bills failed; the caller uses it to decide
    // whether to load its list again.
    Navigator::popRouteOf(this, faturalar > 0);
}
