/*
 * Asks for the password of the session that ended and hands the answer back through a dialog
 * route. sor builds the widget, pushes its route and waits; girisYap ends that wait with true and
 * cikis with false. A pending sign-in or exit question sets one shared busy flag, which makes both
 * handlers return at once. The list of standing sales is read at construction, on show and on the
 * change signal, and the label and the route's text are both written from it.
 */
#include "library/components/yeniden.giris.h"

#include "library/classes/cikis.sorusu.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/odeme.akisi.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/page/theme.h"
#include "library/services/service.verification.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

YenidenGiris::Oturum YenidenGiris::simdiki()
{
    return { Ortak::kullaniciMail(), Ortak::kullaniciId(), OdemeAkisi::firmaAnahtari() };
}

QString YenidenGiris::metin(const QStringList &duranlar)
{
    const QString sondu = u"Oturumunuz sona erdi. Lütfen tekrar giriş yapın."_s;
    // With no sale standing, the text promises nothing about sales and ends after the first
    // sentence.
    if (duranlar.isEmpty())
        return sondu;
    return sondu + u"\nYazarkasa fişi ya da faturası duran satışlar var:\n"_s + duranlar.join(u'\n')
        + u"\nAynı kullanıcıyla giriş yapınca bu satışlar ekranda kaldığı gibi devam eder."_s;
}

// The sales are read before the body runs, so the label names them from the start and sor can
// build the route's text from the same list.
YenidenGiris::YenidenGiris(Oturum oturum, QWidget *parent)
    : QWidget(parent)
    , m_oturum(std::move(oturum))
    , m_duranlar(OdemeAkisi::ekrandakiDuranSatislar())
{
    setObjectName(u"yenidenGiris"_s);
    setMinimumWidth(360);
    setMaximumWidth(520);
    Theme::setBackground(this, Theme::Role::surface);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 18);
    v->setSpacing(12);
    auto *baslik = new QLabel(u"Oturum Sona Erdi"_s);
    Theme::setType(baslik, Theme::Type::heading);
    v->addWidget(baslik);
    m_aciklama = new QLabel(metin(m_duranlar));
    m_aciklama->setObjectName(u"aciklama"_s);
    // Names and mail are data: left on automatic detection, a QLabel would render text that looks
    // like markup.
    m_aciklama->setTextFormat(Qt::PlainText);
    m_aciklama->setWordWrap(true);
    v->addWidget(m_aciklama);
    auto *mail = new QLabel(m_oturum.mail);
    mail->setObjectName(u"mail"_s);
    mail->setTextFormat(Qt::PlainText);
    Theme::setType(mail, Theme::Type::section);
    v->addWidget(mail);
    m_sifre = new QLineEdit;
    m_sifre->setObjectName(u"sifre"_s);
    m_sifre->setEchoMode(QLineEdit::Password);
    m_sifre->setPlaceholderText(u"Şifre"_s);
    Theme::setRoundedField(m_sifre);
    v->addWidget(m_sifre);
    auto *butonlar = new QHBoxLayout;
    butonlar->addStretch();
    m_cikis = new QPushButton(u"Çıkış"_s);
    Theme::setButtonStyle(m_cikis, Theme::Button::flat);
    connect(m_cikis, &QPushButton::clicked, this, [this] { cikis(); });
    butonlar->addWidget(m_cikis);
    m_giris = new QPushButton(u"Giriş yap"_s);
    m_giris->setObjectName(u"girisYap"_s);
    Theme::setButtonStyle(m_giris, Theme::Button::filled);
    connect(m_giris, &QPushButton::clicked, this, [this] { girisYap(); });
    butonlar->addWidget(m_giris);
    v->addLayout(butonlar);
    // The register may answer a sale's send while the dialog is up: what it names follows.
    connect(OdemeAkisi::bildirici(), &OdemeBildirici::degisti, this, &YenidenGiris::duranlariOku);
}

QCoro::Task<bool> YenidenGiris::sor(Oturum oturum)
{
    Navigator *nav = Navigator::instance();
    // With no navigator there is nowhere to ask, and the caller gets the same answer as after a
    // confirmed exit.
    if (!nav)
        co_return false;
    auto *giris = new YenidenGiris(std::move(oturum));
    auto *route = new Route(Route::Kind::Dialog, giris);
    route->setTitle(u"Oturum Sona Erdi"_s);
    route->setText(metin(giris->m_duranlar));
    auto t = nav->pushAndWait(route);
    // An empty QVariant reads as false here, so only a route popped with true counts as signed in.
    const QVariant sonuc = co_await std::move(t);
    co_return sonuc.toBool();
}

void YenidenGiris::showEvent(QShowEvent *event)
{
    // The list may have changed between construction and showing, so it is compared once more.
    QWidget::showEvent(event);
    duranlariOku();
}

void YenidenGiris::duranlariOku()
{
    QStringList duranlar = OdemeAkisi::ekrandakiDuranSatislar();
    if (duranlar == m_duranlar)
        return;
    // Label and route must change together. Before the widget has a route, only the label is
    // written.
    m_duranlar = std::move(duranlar);
    const QString yazi = metin(m_duranlar);
    m_aciklama->setText(yazi);
    if (Route *route = Navigator::routeOf(this))
        route->setText(yazi);
}

// Set before a wait and taken back after it; the handlers also test the flag themselves, so a
// second start does nothing.
void YenidenGiris::setMesgul(bool on)
{
    m_mesgul = on;
    m_giris->setEnabled(!on);
    m_cikis->setEnabled(!on);
}

QCoro::Task<void> YenidenGiris::girisYap()
{
    if (m_mesgul)
        co_return;
    // The widget can be destroyed during a wait. The pointer then turns null, and no member may be
    // touched after the co_await until it has been checked.
    QPointer<YenidenGiris> self(this);
    const QString sifre = m_sifre->text();
    if (sifre.isEmpty()) {
        // The busy flag is not set yet, and nothing of the widget is used after this wait, so no
        // check follows.
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Kullanıcı adı veya şifre eksik girilmiştir."_s);
        co_return;
    }
    setMesgul(true);
    ServiceVerification dogrulama;
    const bool ok = co_await dogrulama.login(LoginPattern(m_oturum.mail, sifre));
    if (!self)
        co_return;
    setMesgul(false);
    // Cleared after success and failure alike; a failed try leaves the dialog up with an empty
    // field.
    m_sifre->clear();
    if (!ok)
        co_return;
    // The sales on the screens are this user's in this firm: under another account they would be
    // booked elsewhere than the register printed them.
    const Oturum giren = simdiki();
    // The id and the firm decide, not the mail: the same user id under another firm's key is
    // refused too.
    if (giren.kullaniciId != m_oturum.kullaniciId || giren.firma != m_oturum.firma) {
        // The sign-in itself succeeded, so its state is reset before the warning is awaited, not
        // after it. The dialog stays up for another try.
        Ortak::clearGirisBilgisi();
        Static::resetToInitial();
        auto uyari = NuvDialogs::showAlert(u"Uyarı"_s,
            u"Bu hesap ekrandaki satışların kullanıcısı ya da firması değil. Satışlara dönmek için aynı hesapla giriş yapın."_s);
        co_await std::move(uyari);
        co_return;
    }
    Navigator::popRouteOf(this, true);
}

QCoro::Task<void> YenidenGiris::cikis()
{
    if (m_mesgul)
        co_return;
    QPointer<YenidenGiris> self(this);
    setMesgul(true);
    // The sales as they stand when it is pressed; nothing to name lets the screens go at once.
    auto soru = CikisSorusu::onayla(&OdemeAkisi::ekrandakiDuranSatislar);
    const bool evet = co_await std::move(soru);
    if (!self)
        co_return;
    setMesgul(false);
    // A declined question leaves the route in place, with the buttons already enabled again.
    if (evet)
        Navigator::popRouteOf(this, false);
}
