/*
 * Builds the dialog of held baskets and turns its buttons into calls of three callbacks. The
 * dialog works on the caller's list through a reference and never changes it itself: holding,
 * recalling and deleting are left to the callbacks. A hold or a recall runs its callback and then
 * pops the dialog's route, while a delete waits for its callback and has ciz() build the rows
 * again from the list. A row button carries the index its row was drawn with, so a change of the
 * list must be followed by a redraw.
 */
#include "pages/fisler/fatura/perakende/beklet.dialog.h"
#include "library/components/drag.scrolling.h"
#include "library/components/tema.etiketi.h"

#include "library/classes/navigator.h"
#include "library/classes/ortak.h"
#include "library/components/page/theme.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Adds net total and VAT line by line: a line of 100 net with 20 VAT counts as 120. A basket
// without lines gives 0.
double BekletilmisSatis::toplam() const
{
    double t = 0;
    for (const TblSiparisDetay &l : satirlar)
        t += l.netToplam + l.kdvTutari;
    return t;
}

// The list must outlive the dialog, because only a reference is kept. mevcutSepet is merely asked
// whether it is empty. The callbacks are called without a test, so each must be set: calling an
// empty std::function throws.
BekletDialog::BekletDialog(QList<BekletilmisSatis> &bekleyenler, const QList<TblSiparisDetay> &mevcutSepet,
    std::function<void(const BekletilmisSatis &)> onGeriAl, std::function<void(const QString &)> onBeklet,
    std::function<QCoro::Task<void>(const QString &)> onSil, QWidget *parent)
    : QWidget(parent)
    , m_bekleyenler(bekleyenler)
    , m_onGeriAl(std::move(onGeriAl))
    , m_onBeklet(std::move(onBeklet))
    , m_onSil(std::move(onSil))
{
    setObjectName(u"BekletDialog"_s);
    setFixedWidth(480);
    setMaximumHeight(600);
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(16, 14, 16, 14);
    kolon->setSpacing(10);

    auto *bas = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(u"pause_circle"_s, Theme::Role::amber, 26).pixmap(26, 26));
    bas->addWidget(ikon);
    bas->addWidget(temaEtiketi(u"SATIŞ BEKLETMELERİ"_s, Theme::Type::heading, Theme::Role::strongText), 1);
    m_sayac = temaEtiketi({}, Theme::Type::label, Theme::Role::amber, u"bekleyenSayisi"_s);
    m_sayac->setContentsMargins(8, 2, 8, 2);
    Theme::setTint(m_sayac, Theme::Role::amber, 0.12, 0.4);
    bas->addWidget(m_sayac);
    kolon->addLayout(bas);

    // With nothing in the basket the box is not built and m_etiket stays null, which beklet()
    // allows for.
    if (!mevcutSepet.isEmpty()) {
        auto *kutu = new QWidget;
        kutu->setObjectName(u"bekletKutusu"_s);
        Theme::setTint(kutu, Theme::Role::amber, 0.06, 0.3);
        auto *kv = new QVBoxLayout(kutu);
        kv->addWidget(temaEtiketi(u"Mevcut sepeti beklet"_s, Theme::Type::bodyStrong, Theme::Role::strongText));
        auto *kh = new QHBoxLayout;
        m_etiket = new QLineEdit;
        m_etiket->setObjectName(u"etiketAlani"_s);
        m_etiket->setPlaceholderText(u"Etiket (Örn: Masa 5, Ahmet Bey)"_s);
        Theme::setRoundedField(m_etiket);
        connect(m_etiket, &QLineEdit::returnPressed, this, [this] { beklet(); });
        kh->addWidget(m_etiket, 1);
        auto *b = new QPushButton(Theme::icon(u"pause"_s, Theme::Role::onAccent, 18), u"Beklet"_s);
        b->setObjectName(u"beklet"_s);
        Theme::setButtonStyle(b, Theme::Button::filled);
        connect(b, &QPushButton::clicked, this, [this] { beklet(); });
        kh->addWidget(b);
        kv->addLayout(kh);
        kolon->addWidget(kutu);
    }

    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    Theme::setClearScroll(kaydirma);
    m_liste = new QWidget;
    m_listeDuzeni = new QVBoxLayout(m_liste);
    m_listeDuzeni->setContentsMargins(0, 0, 0, 0);
    m_listeDuzeni->setSpacing(6);
    kaydirma->setWidget(m_liste);
    DragScrolling::enable(kaydirma);
    kolon->addWidget(kaydirma, 1);

    auto *kapat = new QPushButton(u"Kapat"_s);
    kapat->setObjectName(u"kapat"_s);
    Theme::setButtonStyle(kapat, Theme::Button::outlined);
    connect(kapat, &QPushButton::clicked, this, [this] { Navigator::popRouteOf(this); });
    kolon->addWidget(kapat);
    // Comes last because it writes to m_sayac and m_listeDuzeni, which must exist by then.
    ciz();
}

QCoro::Task<void> BekletDialog::goster(QList<BekletilmisSatis> &bekleyenler, const QList<TblSiparisDetay> &mevcutSepet,
    std::function<void(const BekletilmisSatis &)> onGeriAl, std::function<void(const QString &)> onBeklet,
    std::function<QCoro::Task<void>(const QString &)> onSil)
{
    // Without a navigator the task finishes at once and no callback runs.
    QPointer<Navigator> nav = Navigator::instance();
    if (!nav)
        co_return;
    // mevcutSepet is read only here, before the first wait, but bekleyenler is used as long as the
    // dialog lives, so the caller must keep it until this task completes.
    auto *route = new Route(Route::Kind::Dialog,
        new BekletDialog(bekleyenler, mevcutSepet, std::move(onGeriAl), std::move(onBeklet), std::move(onSil)));
    route->setTitle(u"SATIŞ BEKLETMELERİ"_s);
    route->setBarrierDismissible(true);
    co_await nav->pushAndWait(route);
}

QString BekletDialog::etiketMetni(const QString &typed, qint64 simdiMs)
{
    // 1700000000045 % 1000 is 45, giving "Satış #45" without leading zeros. Such labels can
    // repeat, so a label doesn't identify a hold. Typed spaces count as text.
    return typed.isEmpty() ? u"Satış #"_s + QString::number(simdiMs % 1000) : typed;
}

void BekletDialog::beklet()
{
    const QString etiket = etiketMetni(m_etiket ? m_etiket->text() : QString(), QDateTime::currentMSecsSinceEpoch());
    m_onBeklet(etiket);
    Navigator::popRouteOf(this);
}

void BekletDialog::geriAl(int i)
{
    // An index outside the list is ignored and the dialog stays open.
    if (i < 0 || i >= m_bekleyenler.size())
        return;
    // A copy, since the callback may take the entry out of the list and a reference into it would
    // then dangle.
    const BekletilmisSatis satis = m_bekleyenler.at(i);
    m_onGeriAl(satis);
    Navigator::popRouteOf(this);
}

QCoro::Task<void> BekletDialog::sil(int i)
{
    if (i < 0 || i >= m_bekleyenler.size())
        co_return;
    // The dialog can be closed while the delete is waiting; the pointer is then null and the
    // redraw is skipped.
    QPointer<BekletDialog> self(this);
    // Copied before the wait: the entry may be gone afterwards, and the callback's reference needs
    // a string that lives until it finishes.
    const QString id = m_bekleyenler.at(i).id;
    auto t = m_onSil(id);
    co_await std::move(t);
    if (self)
        ciz();
}

void BekletDialog::ciz()
{
    m_sayac->setText(QString::number(m_bekleyenler.size()) + u" bekliyor"_s);
    // Rows go later: a row's own button may be the one that asked for this.
    while (QLayoutItem *item = m_listeDuzeni->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // deleteLater() acts only once control is back in the event loop, so without hiding,
            // the old row would stay visible beside the new ones.
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands over the item, so it is freed here. The closing stretch has no widget and
        // needs only this.
        delete item;
    }
    if (m_bekleyenler.isEmpty()) {
        auto *bos = new QWidget;
        bos->setObjectName(u"bosDurum"_s);
        auto *bv = new QVBoxLayout(bos);
        auto *ikon = new QLabel;
        ikon->setPixmap(Theme::icon(u"hourglass_empty"_s, Theme::Role::hint, 40).pixmap(40, 40));
        ikon->setAlignment(Qt::AlignCenter);
        bv->addWidget(ikon);
        auto *t = temaEtiketi(u"Bekletilen satış yok"_s, Theme::Type::body, Theme::Role::muted, u"bosMetin"_s);
        t->setAlignment(Qt::AlignCenter);
        bv->addWidget(t);
        m_listeDuzeni->addWidget(bos);
        m_listeDuzeni->addStretch();
        return;
    }
    for (int i = 0; i < m_bekleyenler.size(); ++i) {
        const BekletilmisSatis &s = m_bekleyenler.at(i);
        auto *satir = new QWidget;
        satir->setObjectName(u"bekleyenSatir"_s);
        Theme::setCard(satir, Theme::radius);
        auto *h = new QHBoxLayout(satir);
        h->setContentsMargins(10, 6, 6, 6);
        auto *no = temaEtiketi(QString::number(i + 1), Theme::Type::bodyStrong, Theme::Role::amber, u"sira"_s);
        no->setFixedWidth(22);
        h->addWidget(no);
        auto *v = new QVBoxLayout;
        v->setSpacing(0);
        v->addWidget(temaEtiketi(s.etiket, Theme::Type::bodyStrong, Theme::Role::strongText, u"etiket"_s));
        // Counts basket lines, not quantities. A customer title that is unset or empty shows as
        // "Cari Yok".
        v->addWidget(temaEtiketi(QString::number(s.satirlar.size()) + u" ürün  •  "_s
                + (s.cariUnvan && !s.cariUnvan->isEmpty() ? *s.cariUnvan : u"Cari Yok"_s),
            Theme::Type::caption, Theme::Role::muted, u"ayrinti"_s));
        h->addLayout(v, 1);
        h->addWidget(
            temaEtiketi(u"₺"_s + Ortak::formatMoney(s.toplam()), Theme::Type::bodyStrong, Theme::Role::accent, u"tutar"_s));
        auto *geri = new QToolButton;
        geri->setObjectName(u"geriAl"_s);
        geri->setToolTip(u"Geri Al"_s);
        geri->setIcon(Theme::icon(u"restore"_s, Theme::Role::teal, 20));
        geri->setAutoRaise(true);
        // Captures the index, not the entry, because a reference could dangle once the list
        // changes; geriAl() checks the range again.
        connect(geri, &QToolButton::clicked, this, [this, i] { geriAl(i); });
        h->addWidget(geri);
        auto *sil = new QToolButton;
        sil->setObjectName(u"sil"_s);
        sil->setToolTip(u"Sil"_s);
        sil->setIcon(Theme::icon(u"delete_outline"_s, Theme::Role::danger, 20));
        sil->setAutoRaise(true);
        // "this->" is needed because the local button named sil hides the method. The returned
        // task is dropped and the delete runs on by itself.
        connect(sil, &QToolButton::clicked, this, [this, i] { this->sil(i); });
        h->addWidget(sil);
        m_listeDuzeni->addWidget(satir);
    }
    // Takes up the spare height so that a few rows stay at the top.
    m_listeDuzeni->addStretch();
}
