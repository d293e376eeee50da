/*
 * Takes a cash payment: shows the total to collect, reads the amount received and shows the change
 * or what is still short. The text of the amount field drives the page: typing, the quick amounts
 * and the exact-amount button all change it, and its textChanged signal runs yenile, which reads
 * the amount and updates the result box and the finish button. goster opens the page in a modal
 * and waits for it; the finish button runs the caller's action and then closes the page.
 */
#include "library/classes/para.ustu.sayfasi.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/page/decoration.fade.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

// The result box: a rounded panel tinted with its colour, which moves to each new one.
class ParaUstuKutusu : public QWidget {
public:
    // Public because yenile sets the colour and sonucRengi hands it out; paintEvent draws whatever
    // it is at that moment.
    FadedColour renk { this, 300 };

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = renk.current();
        QColor fill = c, border = c;
        fill.setAlphaF(0.1f);
        border.setAlphaF(0.5f);
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        // The half-pixel inset centres the one-pixel border on whole pixels, so it is drawn sharp
        // and not cut off at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Theme::radius, Theme::radius);
    }
};

ParaUstuSayfasi::ParaUstuSayfasi(double toplam, QString, std::function<void()> onTamamla, QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::accent, .title = u"PARA ÜSTÜ"_s, .leading = ScaffoldBar::Leading::back } },
        parent)
    , m_toplam(toplam)
    , m_onTamamla(std::move(onTamamla))
{
    setObjectName(u"ParaUstuSayfasi"_s);
    QVBoxLayout *v = column();
    v->setSpacing(12);

    auto *kart = new QWidget;
    kart->setObjectName(u"tahsilKarti"_s);
    Theme::setTint(kart, Theme::Role::accent, 0.08, 0.3);
    auto *kv = new QVBoxLayout(kart);
    auto *baslik = new QLabel(u"TAHSİL EDİLECEK"_s);
    Theme::setType(baslik, Theme::Type::label);
    Theme::setTextRole(baslik, Theme::Role::muted);
    auto *tutar = new QLabel(u"₺ "_s + Ortak::formatMoney(toplam));
    tutar->setObjectName(u"tahsilEdilecek"_s);
    Theme::setType(tutar, Theme::Type::heading);
    Theme::setTextRole(tutar, Theme::Role::accent);
    kv->addWidget(baslik, 0, Qt::AlignHCenter);
    kv->addWidget(tutar, 0, Qt::AlignHCenter);
    v->addWidget(kart);

    auto *alanSatiri = new QWidget;
    alanSatiri->setObjectName(u"alinanCercevesi"_s);
    auto *ah = new QHBoxLayout(alanSatiri);
    ah->setContentsMargins(12, 4, 4, 4);
    auto *onEk = new QLabel(u"₺ "_s);
    Theme::setType(onEk, Theme::Type::heading);
    ah->addWidget(onEk);
    m_alan = new QLineEdit;
    m_alan->setObjectName(u"alinanAlani"_s);
    m_alan->setPlaceholderText(u"0,00"_s);
    m_alan->setAlignment(Qt::AlignCenter);
    m_alan->setFrame(false);
    m_alan->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QFont f = m_alan->font();
    f.setPixelSize(28);
    f.setBold(true);
    m_alan->setFont(f);
    // yenile uses the clear button, the result widgets and the finish button, which are created
    // further down, so the constructor must not change the field's text before they exist.
    connect(m_alan, &QLineEdit::textChanged, this, [this] { yenile(); });
    ah->addWidget(m_alan, 1);
    m_temizle = new QToolButton;
    m_temizle->setObjectName(u"temizle"_s);
    m_temizle->setIcon(Theme::icon(u"clear"_s, Theme::Role::muted, 20));
    m_temizle->setAutoRaise(true);
    connect(m_temizle, &QToolButton::clicked, this, [this] { temizle(); });
    ah->addWidget(m_temizle);
    v->addWidget(alanSatiri);

    auto *hizli = new QLabel(u"HIZLI TUTAR"_s);
    Theme::setType(hizli, Theme::Type::label);
    Theme::setTextRole(hizli, Theme::Role::muted);
    v->addWidget(hizli);
    auto *izgara = new QGridLayout;
    int i = 0;
    // The caption and the object name cut the amount to whole lira, so an entry with kuruş would
    // add more than its button says. The buttons stand three to a row.
    for (double t : hizliTutarlar) {
        auto *b = new QPushButton(u"+₺"_s + QString::number(qint64(t)));
        b->setObjectName(u"hizli"_s + QString::number(qint64(t)));
        b->setMinimumHeight(40);
        Theme::setButtonStyle(b, Theme::Button::outlined);
        connect(b, &QPushButton::clicked, this, [this, t] { hizliEkle(t); });
        izgara->addWidget(b, i / 3, i % 3);
        ++i;
    }
    v->addLayout(izgara);
    m_tamTutar = new QPushButton(u"Tam Tutar: ₺"_s + Ortak::formatMoney(toplam));
    m_tamTutar->setObjectName(u"tamTutar"_s);
    Theme::setButtonStyle(m_tamTutar, Theme::Button::outlined);
    // Sets the text and not m_alinan, so the amount goes the same way as a typed one. formatInput
    // leaves out the thousands points, which suits a field that is edited further.
    connect(m_tamTutar, &QPushButton::clicked, this, [this] { m_alan->setText(Ortak::formatInput(m_toplam, 2)); });
    v->addWidget(m_tamTutar);
    v->addStretch();

    m_sonucKutusu = new ParaUstuKutusu;
    m_sonucKutusu->setObjectName(u"sonucKutusu"_s);
    auto *sh = new QHBoxLayout(m_sonucKutusu);
    auto *sv = new QVBoxLayout;
    m_sonucEtiketi = new QLabel;
    m_sonucEtiketi->setObjectName(u"sonucEtiketi"_s);
    Theme::setType(m_sonucEtiketi, Theme::Type::label);
    m_sonucDegeri = new QLabel;
    m_sonucDegeri->setObjectName(u"sonucDegeri"_s);
    Theme::setType(m_sonucDegeri, Theme::Type::heading);
    sv->addWidget(m_sonucEtiketi);
    sv->addWidget(m_sonucDegeri);
    sh->addLayout(sv, 1);
    m_sonucIkonu = new QLabel;
    m_sonucIkonu->setObjectName(u"sonucIkonu"_s);
    sh->addWidget(m_sonucIkonu);
    v->addWidget(m_sonucKutusu);

    m_tamamla = new QPushButton(Theme::icon(u"check"_s, Theme::Role::onAccent, 20), u"ÖDEMEYI TAMAMLA"_s);
    m_tamamla->setObjectName(u"odemeyiTamamla"_s);
    m_tamamla->setMinimumHeight(48);
    Theme::setButtonStyle(m_tamamla, Theme::Button::filled);
    connect(m_tamamla, &QPushButton::clicked, this, [this] {
        // The flag stops a second click that arrives before the page is gone. It is set before the
        // action runs, so an action that spins an event loop cannot be started again from within.
        if (!yeterli() || m_tamamlandi)
            return;
        m_tamamlandi = true; // the action runs once
        if (m_onTamamla)
            m_onTamamla();
        closePage();
    });
    v->addWidget(m_tamamla);
    // No textChanged has been sent yet, so the empty state is set up by hand.
    yenile();
}

// The task carries no result: onTamamla is how a caller learns that the payment was completed and
// not just closed.
QCoro::Task<void> ParaUstuSayfasi::goster(double toplam, QString metin, std::function<void()> onTamamla)
{
    auto t = NuvDialogs::showPageInModal(new ParaUstuSayfasi(toplam, std::move(metin), std::move(onTamamla)));
    co_await std::move(t);
}

double ParaUstuSayfasi::oku(const QString &text)
{
    // A text that does not read is no amount received: the sale cannot be completed with it.
    return Ortak::parseNumber(text).value_or(0.0);
}

// Adds to what the field holds: "12,50" plus 50 gives "62,50". A text that does not read counts as
// 0, so the quick amount then replaces it.
void ParaUstuSayfasi::hizliEkle(double tutar)
{
    m_alan->setText(Ortak::formatInput(oku(m_alan->text()) + tutar, 2));
    m_alan->setCursorPosition(int(m_alan->text().size()));
}

// QLineEdit sends textChanged only when its text changes, so with an already empty field clear()
// alone would not run yenile.
void ParaUstuSayfasi::temizle()
{
    m_alan->clear();
    m_alinan = 0;
    yenile();
}

// Brings all that depends on the field's text up to date. m_alinan is read first because the steps
// after it work with the new amount.
void ParaUstuSayfasi::yenile()
{
    m_alinan = oku(m_alan->text());
    m_temizle->setVisible(!m_alan->text().isEmpty());
    // The parent is the frame that holds the ₺ sign, the field and the clear button, so the tint
    // covers the whole row.
    Theme::setTint(m_alan->parentWidget(), yeterli() ? Theme::Role::green : Theme::Role::border, 0.04, yeterli() ? 0.8 : 1.0);
    // Shown without its sign because the caption tells the two cases apart: 50 received for 58.12
    // gives "EKSİK" and "₺ 8,12".
    const QString fark = u"₺ "_s + Ortak::formatMoney(std::abs(paraUstu()));
    Theme::Role renk = Theme::Role::grey;
    // Tested in whole kuruş, so 0.004 lira rounds to 0 and counts as nothing received. It comes
    // before yeterli, so an empty field shows the dash even where yeterli would hold.
    if (kurus(m_alinan) == 0) {
        m_sonucEtiketi->setText(u"PARA ÜSTÜ"_s);
        m_sonucDegeri->setText(u"—"_s);
    } else if (yeterli()) {
        m_sonucEtiketi->setText(u"PARA ÜSTÜ"_s);
        m_sonucDegeri->setText(fark);
        renk = Theme::Role::green;
    } else {
        m_sonucEtiketi->setText(u"EKSİK"_s);
        m_sonucDegeri->setText(fark);
        renk = Theme::Role::red;
    }
    m_sonucKutusu->renk.set(Theme::color(renk));
    m_sonucKutusu->update();
    Theme::setTextRole(m_sonucEtiketi, renk);
    Theme::setTextRole(m_sonucDegeri, renk);
    m_sonucIkonu->setVisible(kurus(m_alinan) > 0);
    // The property names the icon in the pixmap, so both have to be chosen by the same test.
    m_sonucIkonu->setProperty("ikon", yeterli() ? u"check_circle"_s : u"cancel"_s);
    m_sonucIkonu->setPixmap(Theme::icon(yeterli() ? u"check_circle"_s : u"cancel"_s,
        yeterli() ? Theme::Role::green : Theme::Role::red, 28).pixmap(28, 28));
    m_tamamla->setEnabled(yeterli());
}

// Refers to the box's own colour, so the reference is valid only as long as the page and its box
// exist.
const FadedColour &ParaUstuSayfasi::sonucRengi() const
{
    return m_sonucKutusu->renk;
}

// Focus is set on the first show only, so showing the page again does not move it. The zero timer
// waits for the event loop, and with m_alan as its context it is dropped if the field is destroyed
// first.
void ParaUstuSayfasi::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    if (m_odaklandi)
        return;
    m_odaklandi = true;
    // The cashier can type at once.
    QTimer::singleShot(0, m_alan, [alan = m_alan] { alan->setFocus(); });
}
