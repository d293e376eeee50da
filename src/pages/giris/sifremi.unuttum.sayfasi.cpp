/*
 * Shows a page with one e-mail field, posts the typed address for a password reset and then swaps
 * the form for a confirmation view. The constructor builds both views into one stack, form at
 * index 0 and confirmation at index 1, and the sending code relies on that order. A click on the
 * button starts sifreSifirla, which checks the address, marks the page busy, awaits the answer and
 * then either moves to index 1 or reports an error and leaves the form usable. One flag is set
 * while a request runs and another stays set after a success; either one stops a second request.
 */
#include "pages/giris/sifremi.unuttum.sayfasi.h"

#include "library/classes/installation.settings.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/pim.http.h"
#include "library/classes/snack.bar.h"
#include "library/components/icons.h"
#include "library/components/input.decorator.h"
#include "library/components/page/theme.h"
#include "library/components/progress.ring.h"
#include "pages/giris/tiklanir.etiket.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *ikonKutusu(const QString &icon, Theme::Role role)
{
    // One role sets both colours: the glyph takes it in full and the panel behind it takes the
    // same role at 0.12.
    const QColor color = Theme::color(role);
    auto *l = new QLabel;
    l->setFixedSize(64, 64);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(materialIcon(icon, color, 32).pixmap(32, 32));
    Theme::setPanel(l, { .fill = Theme::color(role, 0.12), .radius = 18 });
    return l;
}

QLabel *baslik(const QString &text)
{
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(appFont(22, QFont::Bold));
    Theme::setTextRole(l, Theme::Role::strongText);
    return l;
}

QLabel *aciklama(const QString &text)
{
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setFont(appFont(14));
    Theme::setTextRole(l, Theme::Role::muted);
    return l;
}

Json istekGovdesi(const QString &email)
{
    // The address is trimmed here, and the key is read from the installation settings at the
    // moment of sending, not when the page is built.
    JsonObject b;
    b["emailaddr"] = json::fromQString(email.trimmed());
    b["xKey"] = json::fromQString(InstallationSettings::get().sifreSifirlamaAnahtar);
    return b;
}

// The body is referred to, not copied: it must outlive the call's start.
HttpArgs postArgs(const Json &body)
{
    HttpArgs a;
    a.body = body;
    return a;
}

} // namespace

SifremiUnuttumSayfasi::SifremiUnuttumSayfasi(QWidget *parent)
    // A bar with no colour and no shadow, holding only the back arrow; the form centred below it.
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::plain, .leading = ScaffoldBar::Leading::back },
                     .maxWidth = 440,
                     .margins = { 24, 8, 24, 24 } },
          parent)
{
    setObjectName(u"SifremiUnuttumSayfasi"_s);
    m_gorunum = new QStackedWidget;
    // The stack keeps its preferred height, so the two equal stretches around it in the column
    // centre the view vertically.
    m_gorunum->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_gorunum->addWidget(formEkrani());
    // Must stay the second view added: sifreSifirla reaches it as widget(1) and
    // setCurrentIndex(1).
    m_gorunum->addWidget(basariEkrani());
    column()->setSpacing(0);
    column()->addStretch(1);
    column()->addWidget(m_gorunum);
    column()->addStretch(1);
}

QString SifremiUnuttumSayfasi::emailHatasi(const QString &text)
{
    // The text is judged as typed, without trimming, so a blank at either end is refused by the
    // pattern below. An empty field gets its own message first.
    if (text.isEmpty())
        return u"E-posta zorunludur"_s;
    // \w of the address pattern: ASCII letters, digits and the underscore only.
    static const QRegularExpression pattern(u"\\A[A-Za-z0-9_.-]+@[A-Za-z0-9_.-]+\\.[A-Za-z0-9_]+\\z"_s);
    if (!pattern.match(text).hasMatch())
        return u"Geçerli bir e-posta girin"_s;
    return {};
}

QString SifremiUnuttumSayfasi::hataMetni() const
{
    // isHidden() tells only whether the label itself was hidden, so the error can be read even
    // while the page is not on screen and isVisible() is false.
    return m_hata->isVisible() || !m_hata->isHidden() ? m_hata->text() : QString();
}

QWidget *SifremiUnuttumSayfasi::emailField()
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    m_email = new KitLineEdit;
    m_email->setObjectName(u"email"_s);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    InputDecoration d;
    d.labelText = u"E-posta adresi"_s;
    d.hintText = u"ornek@firma.com.tr"_s;
    d.prefixIcon = IconGlyph(u"mail_outline"_s);
    d.filled = true;
    d.fillColor = Theme::color(Theme::Role::surface);
    d.borderRadius = 12;
    auto *decorator = new InputDecorator(m_email, d);
    col->addWidget(decorator);
    m_hata = new QLabel;
    m_hata->setObjectName(u"emailHatasi"_s);
    m_hata->setFont(appFont(12));
    m_hata->setContentsMargins(12, 0, 0, 0);
    Theme::setTextRole(m_hata, Theme::Role::error);
    // Starts hidden, so it takes no room in the layout and hataMetni returns an empty text until a
    // check fails.
    m_hata->hide();
    col->addWidget(m_hata);
    return w;
}

QWidget *SifremiUnuttumSayfasi::gonderButonu()
{
    m_gonder = new BusyButton(u"Sıfırlama bağlantısı gönder"_s, Theme::color(Theme::Role::onAccent), 20);
    m_gonder->setObjectName(u"gonder"_s);
    m_gonder->setFixedHeight(50);
    m_gonder->setAutoDefault(false);
    m_gonder->setCursor(Qt::PointingHandCursor);
    m_gonder->setFont(appFont(15, QFont::DemiBold));
    Theme::setSolidButton(m_gonder, 12);
    // The returned task is dropped. A QCoro task starts at once and runs on without its handle,
    // which is why sifreSifirla itself has to check that the page still exists.
    connect(m_gonder, &QPushButton::clicked, this, [this] { sifreSifirla(); });
    return m_gonder;
}

QWidget *SifremiUnuttumSayfasi::formEkrani()
{
    auto *w = new QWidget;
    w->setObjectName(u"formEkrani"_s);
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(ikonKutusu(u"lock_outline"_s, Theme::Role::accent), 0, Qt::AlignHCenter);
    col->addSpacing(20);
    col->addWidget(baslik(u"Şifreni mi unuttun?"_s));
    col->addSpacing(8);
    col->addWidget(aciklama(u"E-posta adresini gir, sıfırlama\nbağlantısı gönderelim."_s));
    col->addSpacing(28);
    col->addWidget(emailField());
    col->addSpacing(20);
    col->addWidget(gonderButonu());
    col->addSpacing(18);
    // The tags make QLabel show this as rich text. The accent colour is written into the markup as
    // a #rrggbb name for the marked words, and the rest follows the muted role set below.
    auto *geri = new TiklanirEtiket(u"Giriş sayfasına <span style=\"color:%1;font-weight:600\">geri dön</span>"_s.arg(
        Theme::color(Theme::Role::accent).name()));
    geri->setObjectName(u"geriDon"_s);
    geri->setAlignment(Qt::AlignCenter);
    geri->setCursor(Qt::PointingHandCursor);
    geri->setFont(appFont(14));
    Theme::setTextRole(geri, Theme::Role::muted);
    // The label is a child of the page, so the captured pointer does not outlive it.
    geri->onClick = [this] { kapat(); };
    col->addWidget(geri);
    return w;
}

QWidget *SifremiUnuttumSayfasi::basariEkrani()
{
    auto *w = new QWidget;
    w->setObjectName(u"basariEkrani"_s);
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(ikonKutusu(u"mark_email_read"_s, Theme::Role::green), 0, Qt::AlignHCenter);
    col->addSpacing(20);
    col->addWidget(baslik(u"E-posta gönderildi!"_s));
    col->addSpacing(8);
    col->addWidget(aciklama(u"Gelen kutunu kontrol et..."_s));
    col->addSpacing(24);
    auto *don = new QPushButton(u"Giriş sayfasına dön"_s);
    don->setObjectName(u"girisSayfasinaDon"_s);
    don->setProperty("flat", true);
    don->setAutoDefault(false);
    don->setCursor(Qt::PointingHandCursor);
    connect(don, &QPushButton::clicked, this, &SifremiUnuttumSayfasi::kapat);
    col->addWidget(don, 0, Qt::AlignHCenter);
    return w;
}

void SifremiUnuttumSayfasi::kapat()
{
    closePage();
}

void SifremiUnuttumSayfasi::hataGoster(const QString &message)
{
    SnackBar::show(QString(), message, NuvDialogs::red, 4000);
}

bool SifremiUnuttumSayfasi::dogrula()
{
    // Text and visibility are set on each check, so a corrected address also clears the message
    // left by an earlier attempt.
    const QString hata = emailHatasi(m_email->text());
    m_hata->setText(hata);
    m_hata->setVisible(!hata.isEmpty());
    return hata.isEmpty();
}

void SifremiUnuttumSayfasi::setGonderiliyor(bool on)
{
    // The flag and the button change together. The flag is what stops a second sifreSifirla, which
    // is public and can be called without the button.
    m_gonderiliyor = on;
    m_gonder->setBusy(on);
}

QCoro::Task<void> SifremiUnuttumSayfasi::sifreSifirla()
{
    // The page can be closed while the request runs. Once the await is over, self has to be tested
    // before a member is touched.
    QPointer<SifremiUnuttumSayfasi> self(this);
    // The cheap flag tests come first, so a repeated call during or after a send does not touch
    // the error label.
    if (m_gonderiliyor || m_gonderildi || !dogrula())
        co_return;
    setGonderiliyor(true);
    // Filled inside the try block and shown after it, so the null answer and the exception share
    // one message path behind the same check of self.
    std::optional<QString> hata;
    try {
        // A local of the coroutine, so it lives in the coroutine frame across the await, as
        // postArgs requires.
        const Json govde = istekGovdesi(m_email->text());
        const Json cevap = co_await PimHttp::instance().httpRequest(u"/NoAuth/SifremiUnuttum"_s, postArgs(govde));
        if (!self)
            co_return;
        const Json *kod = json::member(cevap, "resultCode");
        // A null answer counts as a connection error. Otherwise only a resultCode of 0 is success;
        // a missing code or another number ends in the general message.
        if (cevap.is_null()) {
            hata = u"Bağlantı hatası."_s;
        } else if (kod && json::intOf(*kod) == 0) {
            m_gonderildi = true;
            // The success view fades in over 400 ms; it is final.
            QWidget *basari = m_gorunum->widget(1);
            // Becomes owned by the view once installed. The animation's parent is the view and not
            // the effect, so removing the effect in the finished handler does not destroy the
            // animation that is still emitting.
            auto *fade = new QGraphicsOpacityEffect(basari);
            basari->setGraphicsEffect(fade);
            auto *anim = new QPropertyAnimation(fade, "opacity", basari);
            anim->setDuration(400);
            anim->setStartValue(0.0);
            anim->setEndValue(1.0);
            connect(anim, &QPropertyAnimation::finished, basari, [basari] { basari->setGraphicsEffect(nullptr); });
            m_gorunum->setCurrentIndex(1);
            anim->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            hataGoster(u"Bir hata oluştu, lütfen tekrar deneyin."_s);
        }
    } catch (const std::exception &) {
        hata = u"Bağlantı hatası."_s;
    }
    // An exception can also arrive after the page has gone, and that path skips the check inside
    // the try block.
    if (!self)
        co_return;
    if (hata)
        hataGoster(*hata);
    // Reached after success, refusal and exception alike, so the button does not stay busy while
    // the page lives.
    setGonderiliyor(false);
}
