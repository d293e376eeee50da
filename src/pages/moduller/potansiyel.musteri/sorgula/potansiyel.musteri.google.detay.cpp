/*
 * Builds the page of one place from its details JSON: photos or a placeholder on top, then name,
 * rating, types, contact rows and a save button. The constructor lays out the widgets and then
 * starts the photo coroutine, which fills the waiting labels one after another while the page can
 * already be used. The destructor and that coroutine share the page's own client, whose cancelled
 * state tells a suspended load to stop. Saving goes through a copy of the back object, and its
 * outcome is shown only while the page still exists.
 */
#include "pages/moduller/potansiyel.musteri/sorgula/potansiyel.musteri.google.detay.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/page/busy.scope.h"
#include "library/services/api.h"
#include "pages/moduller/potansiyel.musteri/sorgula/potansiyel.musteri.bul.h"
#include "platform/picture.decode.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorofuture.h>

using namespace Qt::StringLiterals;

namespace {

QLabel *detayEtiketi(const QString &name, const QString &text, Theme::Role role = Theme::Role::text)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setWordWrap(true);
    Theme::setTextRole(l, role);
    return l;
}

// Serves both as the whole photo area when there are no photos and as the slot of a photo still to
// come; in the second case the caller gives the label another object name.
QLabel *yerTutucu()
{
    auto *l = new QLabel;
    l->setObjectName(u"yerTutucu"_s);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(220);
    l->setPixmap(Theme::icon(u"store"_s, Theme::Role::hint, 64).pixmap(64, 64));
    Theme::setBackground(l, Theme::Role::border);
    return l;
}

} // namespace

// The title reads detay before it is moved, because the base class is initialised first.
// m_kayitIcin may copy m_detay, so m_detay has to stay declared ahead of it in the class.
PotansiyelMusteriDetay::PotansiyelMusteriDetay(
    Json detay, QStringList fotoAdresleri, QString aramaMetni, PotansiyelMusteriBack back, Json kayitIcin, QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::accent, .title = Api::text(detay, "name"),
                       .leading = ScaffoldBar::Leading::back } },
          parent)
    , m_detay(std::move(detay))
    , m_kayitIcin(kayitIcin.is_null() ? m_detay : std::move(kayitIcin))
    , m_fotolar(std::move(fotoAdresleri))
    , m_aramaMetni(std::move(aramaMetni))
    , m_back(back)
    , m_istemci(new YerAramaIstemcisi(this))
{
    setObjectName(u"PotansiyelMusteriDetay"_s);
    addBarAction(u"kaydetButonu"_s, u"save"_s, u"Kaydet"_s, Theme::Role::onAccent, [this] { kaydet(); });

    if (m_fotolar.isEmpty()) {
        column()->addWidget(yerTutucu());
    } else {
        auto *alan = new QWidget;
        auto *av = new QVBoxLayout(alan);
        av->setContentsMargins(0, 0, 0, 0);
        m_sayfalar = new QStackedWidget;
        m_sayfalar->setObjectName(u"fotograflar"_s);
        // One label per address, in the same order: index i means the same photo in m_fotolar,
        // m_resimler and the stacked pages, and both loading and paging rely on that.
        for (int i = 0; i < m_fotolar.size(); ++i) {
            QLabel *l = yerTutucu();
            l->setObjectName(u"fotograf"_s);
            m_resimler << l;
            m_sayfalar->addWidget(l);
        }
        av->addWidget(m_sayfalar);
        // With a single photo m_sayac and m_noktalar stay null. fotografGoster tests only m_sayac
        // before using both, so the two have to be created together.
        if (m_fotolar.size() > 1) {
            auto *alt = new QHBoxLayout;
            auto *onceki = new QToolButton;
            onceki->setObjectName(u"oncekiFoto"_s);
            onceki->setIcon(Theme::icon(u"chevron_left"_s, Theme::Role::accent, 22));
            // No bounds check is needed here or in the next button: fotografGoster clamps, so
            // paging stops at the ends and does not wrap round.
            connect(onceki, &QToolButton::clicked, this, [this] { fotografGoster(m_gosterilen - 1); });
            auto *sonraki = new QToolButton;
            sonraki->setObjectName(u"sonrakiFoto"_s);
            sonraki->setIcon(Theme::icon(u"chevron_right"_s, Theme::Role::accent, 22));
            connect(sonraki, &QToolButton::clicked, this, [this] { fotografGoster(m_gosterilen + 1); });
            m_noktalar = detayEtiketi(u"noktalar"_s, {}, Theme::Role::muted);
            m_sayac = detayEtiketi(u"sayac"_s, {}, Theme::Role::strongText);
            alt->addWidget(onceki);
            alt->addStretch(1);
            alt->addWidget(m_noktalar);
            alt->addStretch(1);
            alt->addWidget(m_sayac);
            alt->addWidget(sonraki);
            av->addLayout(alt);
        }
        column()->addWidget(alan);
    }

    QLabel *ad = detayEtiketi(u"isim"_s, Api::text(m_detay, "name"), Theme::Role::strongText);
    Theme::setType(ad, Theme::Type::heading);
    column()->addWidget(ad);
    // The number of ratings is only an addition to the rating; without a rating the whole line is
    // left out, even if a total is there.
    if (const Json *puan = json::member(m_detay, "rating"); puan && !puan->is_null()) {
        QString t = u"★ "_s + json::textOf(*puan);
        if (const Json *toplam = json::member(m_detay, "user_ratings_total"); toplam && !toplam->is_null())
            t += u"  ("_s + json::textOf(*toplam) + u" değerlendirme)"_s;
        column()->addWidget(detayEtiketi(u"puan"_s, t, Theme::Role::muted));
    }
    if (const Json *tipler = json::member(m_detay, "types"); tipler && tipler->is_array() && !tipler->as_array().empty()) {
        QStringList l;
        for (const Json &x : tipler->as_array())
            l << (x.is_string() ? json::toQString(x.get_string()) : json::textOf(x));
        column()->addWidget(detayEtiketi(u"tipler"_s, l.join(u" · "_s), Theme::Role::muted));
    }
    // Each entry gives the JSON key, the caption, the icon and the row's object name; rows appear
    // in this order, and one with no text is skipped together with its icon and caption.
    const struct {
        const char *key;
        QString etiket, ikon, ad;
    } satirlar[] = { { "formatted_address", u"Adres"_s, u"location_on"_s, u"adresSatiri"_s },
        { "formatted_phone_number", u"Telefon"_s, u"phone"_s, u"telefonSatiri"_s },
        { "website", u"Website"_s, u"language"_s, u"websiteSatiri"_s } };
    for (const auto &s : satirlar) {
        const QString deger = Api::text(m_detay, s.key);
        if (deger.isEmpty())
            continue;
        auto *satir = new QWidget;
        satir->setObjectName(s.ad);
        auto *h = new QHBoxLayout(satir);
        auto *ikon = new QLabel;
        ikon->setPixmap(Theme::icon(s.ikon, Theme::Role::accent, 20).pixmap(20, 20));
        h->addWidget(ikon, 0, Qt::AlignTop);
        auto *v = new QVBoxLayout;
        v->addWidget(detayEtiketi(u"etiket"_s, s.etiket, Theme::Role::muted));
        v->addWidget(detayEtiketi(u"deger"_s, deger));
        h->addLayout(v, 1);
        column()->addWidget(satir);
    }
    auto *ekle = new QPushButton(u"Kayıt Olarak Ekle"_s);
    ekle->setObjectName(u"kayitOlarakEkle"_s);
    ekle->setIcon(Theme::icon(u"save"_s, Theme::Role::onAccent, 20));
    ekle->setMinimumHeight(46);
    Theme::setButtonStyle(ekle, Theme::Button::filled);
    connect(ekle, &QPushButton::clicked, this, [this] { kaydet(); });
    column()->addWidget(ekle);

    // Comes before the loading so that the counter and dots are filled at once; with four photos
    // the counter starts as "1 / 4".
    fotografGoster(0);
    // Not awaited: the coroutine runs up to its first wait and goes on from the event loop. It has
    // to follow the layout above because it writes into m_resimler.
    fotograflariYukle();
}

// A load woken by the cancel still finds its QPointer set, since that is cleared by the base
// destructors after this body. The iptalEdildi() test is what makes it leave.
PotansiyelMusteriDetay::~PotansiyelMusteriDetay()
{
    m_istemci->iptal(); // a photo on its way answers now, while the labels are still here
}

QString PotansiyelMusteriDetay::sayac() const
{
    if (m_fotolar.size() < 2)
        return {};
    return QString::number(m_gosterilen + 1) + u" / "_s + QString::number(m_fotolar.size());
}

void PotansiyelMusteriDetay::fotografGoster(int index)
{
    // Has to come first: without photos m_sayfalar is null, and std::clamp would get an upper
    // bound of -1 below its lower bound of 0.
    if (m_fotolar.isEmpty())
        return;
    // With three photos an index of 3 becomes 2 and -1 becomes 0.
    m_gosterilen = std::clamp(index, 0, int(m_fotolar.size()) - 1);
    m_sayfalar->setCurrentIndex(m_gosterilen);
    if (m_sayac) {
        m_sayac->setText(sayac());
        QString noktalar;
        // For the second of four photos this gives "·●··".
        for (int i = 0; i < m_fotolar.size(); ++i)
            noktalar += i == m_gosterilen ? u"●"_s : u"·"_s;
        m_noktalar->setText(noktalar);
    }
}

QList<QImage> PotansiyelMusteriDetay::yuklenenler() const
{
    QList<QImage> out;
    // The placeholder is a pixmap too, so the "yuklendi" property decides what counts as a photo.
    // A null image keeps the place of the others, and positions still match m_fotolar.
    for (QLabel *l : m_resimler)
        out << (l->property("yuklendi").toBool() ? l->pixmap().toImage() : QImage());
    return out;
}

QCoro::Task<void> PotansiyelMusteriDetay::fotograflariYukle()
{
    QPointer<PotansiyelMusteriDetay> self(this);
    // Photos are fetched strictly one at a time, so a slow one holds back those after it.
    for (int i = 0; i < m_fotolar.size(); ++i) {
        auto istek = m_istemci->baytlar(m_fotolar[i]);
        const QByteArray bayt = co_await std::move(istek);
        // self is tested first because m_istemci is a member and may be read only while the page
        // exists.
        if (!self || m_istemci->iptalEdildi())
            co_return;
        // Decoded on a worker covering the photo's place; a photo that cannot be read keeps the placeholder.
        auto cozulen
            = platform::decodePictureOnWorker(bayt, QSize(800, 260), platform::PictureFit::cover, platform::PictureGrowth::toBound);
        const QImage resim = (co_await std::move(cozulen)).image;
        // Tested again because the page may have closed while the worker was decoding.
        if (!self || m_istemci->iptalEdildi())
            co_return;
        if (resim.isNull())
            continue;
        QLabel *l = m_resimler[i];
        l->setPixmap(QPixmap::fromImage(resim));
        // Set right after the pixmap with no wait in between, so yuklenenler() cannot see one
        // without the other.
        l->setProperty("yuklendi", true);
    }
}

// Shared by the bar action and the button. What is saved is m_kayitIcin, which may hold more than
// the details shown on the page.
QCoro::Task<void> PotansiyelMusteriDetay::kaydet()
{
    QPointer<PotansiyelMusteriDetay> self(this);
    PotansiyelMusteriBack back = m_back; // a copy (it holds nothing): the call may outlive the page
    auto istek = back.placeKaydet(m_aramaMetni, m_kayitIcin);
    const bool ok = co_await std::move(istek);
    // Closing the page does not cancel the save itself, only the message about it.
    if (!self)
        co_return;
    if (ok)
        NuvDialogs::showSnackBar(u"Bilgi"_s, u"Kayıt eklendi."_s, NuvDialogs::green, 2000);
    else
        NuvDialogs::showSnackBar(u"Hata"_s, u"Kayıt başarısız."_s, NuvDialogs::red, 2000);
}
