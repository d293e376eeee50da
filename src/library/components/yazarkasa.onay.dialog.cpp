/*
 * Asks whether to complete a sale while the cash register's answer is awaited. goster() starts
 * waiting for the answer, shows the dialog and returns the user's choice; the answer reaches
 * yanitGeldi() separately, and only if the dialog still exists. An answer is taken only while
 * m_durum is bekliyor and moves it to success, failure or an unclear outcome, after which ciz()
 * sets texts, colours and buttons from the new state. The answer does not close the dialog: the
 * buttons do, with true to complete the sale and false to return to it.
 */
#include "library/components/yazarkasa.onay.dialog.h"

#include "library/classes/navigator.h"
#include "library/classes/ortak.h"
#include "library/classes/yazarkasa.satis.h"
#include "library/components/page/theme.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace {

// Appends the value to out as indented JSON, two spaces a level. The caller has already written
// the indent of the first line, so only the inner lines and the closing bracket get one here, and
// no line break follows the value. An object holding "a" with the array [1] gives five lines,
// indented by 0, 2, 4, 2 and 0 spaces.
void onayIzYaz(const Json &v, QString &out, int derinlik)
{
    const QString girinti(derinlik * 2, u' ');
    const QString icGirinti((derinlik + 1) * 2, u' ');
    if (v.is_object()) {
        const JsonObject &o = v.as_object();
        if (o.empty()) {
            out += u"{}"_s;
            return;
        }
        out += u"{\n"_s;
        bool ilk = true;
        for (const auto &kv : o) {
            if (!ilk)
                out += u",\n"_s;
            ilk = false;
            // The key goes through the same writer as the plain values, as a string value of its
            // own, so its quotes come from there.
            out += icGirinti + json::writeText(Json(kv.key())) + u": "_s;
            onayIzYaz(kv.value(), out, derinlik + 1);
        }
        out += u"\n"_s + girinti + u"}"_s;
    } else if (v.is_array()) {
        const JsonArray &a = v.as_array();
        if (a.empty()) {
            out += u"[]"_s;
            return;
        }
        out += u"[\n"_s;
        for (size_t i = 0; i < a.size(); ++i) {
            out += icGirinti;
            onayIzYaz(a[i], out, derinlik + 1);
            out += i + 1 < a.size() ? u",\n"_s : u"\n"_s;
        }
        out += girinti + u"]"_s;
    } else {
        out += json::writeText(v);
    }
}

// The label is made without a parent; it gets one when the layout it is added to belongs to a
// widget.
QLabel *onayEtiket(const QString &name, Theme::Type type, Theme::Role role)
{
    auto *l = new QLabel;
    l->setObjectName(name);
    l->setWordWrap(true);
    Theme::setType(l, type);
    Theme::setTextRole(l, role);
    return l;
}

} // namespace

YazarkasaOnayDialog::YazarkasaOnayDialog(double toplam, int parcaSayisi, QWidget *parent)
    : QWidget(parent)
    , m_toplam(toplam)
    , m_parcaSayisi(parcaSayisi)
{
    setObjectName(u"YazarkasaOnayDialog"_s);
    setFixedWidth(400);
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 14);
    kolon->setSpacing(10);

    m_baslikBandi = new QWidget;
    m_baslikBandi->setObjectName(u"baslikBandi"_s);
    auto *bh = new QHBoxLayout(m_baslikBandi);
    bh->setContentsMargins(16, 14, 16, 14);
    m_ikon = new QLabel;
    bh->addWidget(m_ikon);
    auto *bv = new QVBoxLayout;
    m_baslik = onayEtiket(u"baslik"_s, Theme::Type::heading, Theme::Role::onAccent);
    auto *tutar = onayEtiket(u"tutar"_s, Theme::Type::bodyStrong, Theme::Role::onAccent);
    tutar->setText(u"₺"_s + Ortak::formatMoney(toplam));
    bv->addWidget(m_baslik);
    bv->addWidget(tutar);
    bh->addLayout(bv, 1);
    kolon->addWidget(m_baslikBandi);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(16, 0, 16, 0);
    govde->setSpacing(8);
    m_metin = onayEtiket(u"metin"_s, Theme::Type::bodyStrong, Theme::Role::strongText);
    m_metin->setTextInteractionFlags(Qt::TextSelectableByMouse);
    govde->addWidget(m_metin);
    m_hataKutusu = new QPlainTextEdit;
    m_hataKutusu->setObjectName(u"hataKutusu"_s);
    m_hataKutusu->setReadOnly(true);
    m_hataKutusu->setMaximumHeight(160);
    govde->addWidget(m_hataKutusu);
    m_altMetin = onayEtiket(u"altMetin"_s, Theme::Type::caption, Theme::Role::muted);
    govde->addWidget(m_altMetin);
    m_adimlar = new QPushButton(Theme::icon(u"list"_s, Theme::Role::accent, 16), u"Adımları göster"_s);
    m_adimlar->setObjectName(u"adimlariGoster"_s);
    Theme::setButtonStyle(m_adimlar, Theme::Button::flat);
    connect(m_adimlar, &QPushButton::clicked, this, [this] { adimlariGoster(); });
    govde->addWidget(m_adimlar, 0, Qt::AlignLeft);
    kolon->addLayout(govde);

    auto *butonlar = new QVBoxLayout;
    butonlar->setContentsMargins(16, 4, 16, 0);
    m_tamamla = new QPushButton(u"Satışı Tamamla"_s);
    m_tamamla->setObjectName(u"satisiTamamla"_s);
    // m_beklemeden answers true as well, so the caller of goster() learns the choice but not the
    // state in which it was made.
    connect(m_tamamla, &QPushButton::clicked, this, [this] { Navigator::popRouteOf(this, true); });
    auto *don = new QPushButton(u"Satışa Dön"_s);
    don->setObjectName(u"satisaDon"_s);
    Theme::setButtonStyle(don, Theme::Button::outlined);
    connect(don, &QPushButton::clicked, this, [this] { Navigator::popRouteOf(this, false); });
    m_beklemeden = new QPushButton(u"Yanıt beklemeden tamamla"_s);
    m_beklemeden->setObjectName(u"beklemedenTamamla"_s);
    Theme::setButtonStyle(m_beklemeden, Theme::Button::flat);
    connect(m_beklemeden, &QPushButton::clicked, this, [this] { Navigator::popRouteOf(this, true); });
    auto *ust = new QHBoxLayout;
    ust->addWidget(don, 1);
    ust->addWidget(m_tamamla, 2);
    butonlar->addLayout(ust);
    butonlar->addWidget(m_beklemeden);
    kolon->addLayout(butonlar);
    // ciz() touches nearly all the widgets made above, so it has to come last.
    ciz();
}

QCoro::Task<bool> YazarkasaOnayDialog::goster(double toplam, QCoro::Task<std::optional<JsonObject>> yanit, int parcaSayisi)
{
    QPointer<Navigator> nav = Navigator::instance();
    auto *dialog = new YazarkasaOnayDialog(toplam, parcaSayisi);
    QPointer<YazarkasaOnayDialog> d(dialog);
    // The send runs on whether or not the dialog waits for it; its answer only reaches a dialog still shown.
    [](QPointer<YazarkasaOnayDialog> d, QCoro::Task<std::optional<JsonObject>> t) -> QCoro::Task<void> {
        // The lambda captures nothing and takes what it needs as parameters: these live in the
        // coroutine's frame, while captures would be gone with the temporary lambda at the first
        // suspension.
        const std::optional<JsonObject> cevap = co_await std::move(t);
        if (d)
            d->yanitGeldi(cevap);
    }(d, std::move(yanit));
    // Without a navigator nothing can be shown, and the dialog, which has no parent, must be
    // deleted here. The coroutine above then finds its QPointer null and drops the answer; the
    // caller gets false.
    if (!nav) {
        delete dialog;
        co_return false;
    }
    auto *route = new Route(Route::Kind::Dialog, dialog);
    route->setTitle(u"Yazarkasa"_s);
    route->setBarrierDismissible(false);
    const QVariant sonuc = co_await nav->pushAndWait(route);
    // A dialog closed without a valid result counts as not completing the sale.
    co_return sonuc.isValid() && sonuc.toBool();
}

void YazarkasaOnayDialog::yanitGeldi(const std::optional<JsonObject> &yanit)
{
    // Only the first outcome counts; a later one must not overwrite what the user is already
    // reading.
    if (m_durum != Durum::bekliyor)
        return;
    // No object at all means the receipt could not be sent, so there is neither an error text nor
    // a trace to read.
    if (!yanit) {
        m_durum = Durum::hatali;
        m_hata = u"Fiş yazarkasaya gönderilemedi."_s;
    } else if (const auto ok = yanit->if_contains("ok"); ok && ok->is_bool() && ok->as_bool()) {
        // Reached only when "ok" is the boolean true; a missing "ok", a number or a string is
        // handled as a failure below.
        m_durum = Durum::basarili;
        if (const auto no = yanit->if_contains("receiptNo"); no && !no->is_null())
            m_fisNo = json::textOf(*no);
    } else {
        // The difference matters to the user: for hatali the dialog says that no receipt was
        // issued, for belirsiz that one may have been and the register must be checked.
        m_durum = YazarkasaSatis::belirsiz(*yanit) ? Durum::belirsiz : Durum::hatali;
        const auto hata = yanit->if_contains("error");
        m_hata = hata && !hata->is_null() ? json::textOf(*hata) : u"Bilinmeyen yazarkasa hatası"_s;
        // Kept for adimlariGoster(); while m_iz is null, ciz() hides the button that opens it.
        if (const auto iz = yanit->if_contains("trace"); iz && !iz->is_null())
            m_iz = *iz;
    }
    ciz();
}

// Reports a failure known only as a text. It follows the same first-outcome rule as yanitGeldi()
// and sets no trace.
void YazarkasaOnayDialog::hataGeldi(const QString &hata)
{
    if (m_durum != Durum::bekliyor)
        return;
    m_durum = Durum::hatali;
    m_hata = hata;
    ciz();
}

QString YazarkasaOnayDialog::izMetni(const Json &trace)
{
    QString out;
    onayIzYaz(trace, out, 0);
    return out;
}

// Rebuilds the whole look from m_durum, m_hata, m_fisNo, m_iz and m_parcaSayisi, so it has to run
// after each change to them.
void YazarkasaOnayDialog::ciz()
{
    // Both outcomes share the error box and the danger style of the complete button; they differ
    // in colour, icon and wording.
    const bool hata = m_durum == Durum::hatali || m_durum == Durum::belirsiz;
    const Theme::Role renk = m_durum == Durum::bekliyor ? Theme::Role::blueGrey
        : m_durum == Durum::basarili                  ? Theme::Role::teal
        : m_durum == Durum::belirsiz                  ? Theme::Role::orange
                                                      : Theme::Role::red;
    Theme::setTint(m_baslikBandi, renk, 1.0, 0.0);
    const QString ikon = m_durum == Durum::bekliyor ? u"hourglass_top"_s
        : m_durum == Durum::basarili               ? u"check_circle"_s
        : m_durum == Durum::belirsiz               ? u"help"_s
                                                   : u"error"_s;
    m_ikon->setPixmap(Theme::icon(ikon, Theme::Role::onAccent, 28).pixmap(28, 28));
    m_baslik->setText(m_durum == Durum::bekliyor ? u"Yazarkasa Bekleniyor"_s
            : m_durum == Durum::basarili         ? u"Yazarkasa Tamamlandı"_s
            : m_durum == Durum::belirsiz         ? u"Yazarkasa Yanıt Vermedi"_s
                                                 : u"Yazarkasa Hatası"_s);
    m_hataKutusu->setVisible(hata);
    m_adimlar->setVisible(hata && !m_iz.is_null());
    m_beklemeden->setVisible(m_durum == Durum::bekliyor);
    Theme::setButtonStyle(m_tamamla, hata ? Theme::Button::danger : Theme::Button::filled);
    switch (m_durum) {
    case Durum::bekliyor:
        // Counts below 2 get the plain wording; 3 gives "3 parçalı fiş yazarkasaya gönderildi."
        m_metin->setText(m_parcaSayisi < 2 ? u"Fiş yazarkasaya gönderildi."_s
                                           : QString::number(m_parcaSayisi) + u" parçalı fiş yazarkasaya gönderildi."_s);
        m_altMetin->setText(m_parcaSayisi < 2 ? u"Cihaz ekranını takip edin."_s
                                              : u"Parçalar sırayla tahsil ediliyor — her kart parçası için ayrı okutma ve şifre istenecek. Cihaz ekranını takip edin."_s);
        break;
    case Durum::basarili:
        m_metin->setText(m_fisNo.isEmpty() ? u"Yazarkasa fişi kesildi."_s : u"Yazarkasa fişi kesildi. Fiş No: "_s + m_fisNo);
        m_altMetin->setText(u"Satışı sisteme kaydedip tamamlamak istiyor musunuz?"_s);
        break;
    case Durum::hatali:
        // Emptied so that the line is hidden below; the error box carries the message instead.
        m_metin->setText(QString());
        m_hataKutusu->setPlainText(m_hata);
        m_altMetin->setText(u"Yazarkasa fişi kesilmedi. Yine de tamamlarsanız ERP ile yazarkasa kayıtları ayrışır."_s);
        break;
    case Durum::belirsiz:
        m_metin->setText(QString());
        m_hataKutusu->setPlainText(m_hata);
        m_altMetin->setText(u"Yazarkasa yanıt vermedi; fiş kesilmiş olabilir. Yazarkasayı kontrol edin: fiş kesildiyse satışı "
                            u"tamamlayın, kesilmediyse satışa dönün."_s);
        break;
    }
    // Must follow the switch, since it goes by the text set there.
    m_metin->setVisible(!m_metin->text().isEmpty());
    // In the error states m_metin is empty, so the route gets m_hata. The constructor's call comes
    // before the dialog has a route, hence the test.
    if (Route *r = Navigator::routeOf(this))
        r->setText(hata ? m_hata : m_metin->text());
}

// Opens the trace in a second dialog above this one. The trace is turned into text before the wait
// and no member is used after it, so the coroutine does not need this dialog to outlive the wait.
QCoro::Task<void> YazarkasaOnayDialog::adimlariGoster()
{
    QPointer<Navigator> nav = Navigator::instance();
    if (!nav)
        co_return;
    auto *icerik = new QWidget;
    icerik->setObjectName(u"yazarkasaAdimlari"_s);
    icerik->setFixedWidth(520);
    auto *v = new QVBoxLayout(icerik);
    auto *baslik = onayEtiket(u"baslik"_s, Theme::Type::heading, Theme::Role::strongText);
    baslik->setText(u"Yazarkasa Adımları"_s);
    v->addWidget(baslik);
    auto *metin = new QPlainTextEdit(izMetni(m_iz));
    metin->setObjectName(u"izMetni"_s);
    metin->setReadOnly(true);
    // A fixed-width font keeps the indent levels of the JSON lined up.
    metin->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    metin->setMinimumHeight(300);
    v->addWidget(metin);
    auto *kapat = new QPushButton(u"Kapat"_s);
    Theme::setButtonStyle(kapat, Theme::Button::flat);
    // Pops the route of icerik, not of this, so only the steps close and the question below stays
    // open.
    connect(kapat, &QPushButton::clicked, icerik, [icerik] { Navigator::popRouteOf(icerik); });
    v->addWidget(kapat, 0, Qt::AlignRight);
    auto *route = new Route(Route::Kind::Dialog, icerik);
    route->setTitle(u"Yazarkasa Adımları"_s);
    route->setText(metin->toPlainText());
    // Unlike the question itself, this dialog has no choice to return, so it may be dismissed from
    // outside.
    route->setBarrierDismissible(true);
    co_await nav->pushAndWait(route);
}
