/*
 * Searches places over the network, shows them as cards and saves them as prospects, singly or all
 * together. YerAramaIstemcisi builds the addresses and answers each JSON request with either a
 * body or an error text; PotansiyelMusteriBulPage drives it. ara() gathers the result pages into
 * m_sonuclar, sonuclariGoster() rebuilds the cards from it, and a card's buttons pass their index
 * to tekKaydet() or detayaGit(). m_sonuclarinAramasi changes together with m_sonuclar, so a save
 * carries the words that found the place, not what the inputs hold now. Coroutines may outlast the
 * page, so after a wait they test that it is still there or use local values only.
 */
#include "pages/moduller/potansiyel.musteri/sorgula/potansiyel.musteri.bul.h"

#include "library/classes/bounded.download.h"
#include "library/classes/installation.settings.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/nuv.form.field.h"
#include "library/components/page/busy.scope.h"
#include "library/components/page/yuzen.buton.h"
#include "library/services/api.h"
#include "pages/moduller/potansiyel.musteri/sorgula/potansiyel.musteri.google.detay.h"

#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStringDecoder>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <chrono>

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>

using namespace Qt::StringLiterals;

namespace {

const QString kMetinArama = u"/maps/api/place/textsearch/json"_s;
const QString kDetay = u"/maps/api/place/details/json"_s;
const QString kFoto = u"/maps/api/place/photo"_s;
// Limits what the details request returns. The place id and the location are not among these,
// which is why detayaGit() lays the details over the search result before a save.
const QString kDetayAlanlari
    = u"name,formatted_phone_number,formatted_address,website,rating,user_ratings_total,types,photos,opening_hours"_s;

// Plain HTTP only to this machine (the stand-in); anything else must be HTTPS.
bool guvenli(const QUrl &url)
{
    if (url.scheme() == u"https"_s)
        return true;
    const QHostAddress host(url.host());
    return url.scheme() == u"http"_s && (host.isLoopback() || url.host() == u"localhost"_s);
}

QLabel *bulEtiketi(const QString &name, const QString &text, Theme::Role role = Theme::Role::text)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    Theme::setTextRole(l, role);
    return l;
}

} // namespace

// ---- the place-search client --------------------------------------------------------------------

YerAramaIstemcisi::YerAramaIstemcisi(QObject *parent)
    : QObject(parent)
    , m_taban(InstallationSettings::get().yerAramaAdres)
    , m_anahtar(InstallationSettings::get().yerAramaAnahtar)
{
}

// Cancels while the members still exist: a getir() resumed by the abort still reads m_iptal.
YerAramaIstemcisi::~YerAramaIstemcisi()
{
    iptal();
}

void YerAramaIstemcisi::iptal()
{
    // Set before the aborts, because abort() finishes a reply and the call waiting on it must then
    // find the flag and answer "cancelled" instead of a network error.
    m_iptal = true;
    for (QNetworkReply *r : findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly))
        r->abort();
}

// "Isparta Merkez" becomes "Isparta%20Merkez" and "ç" becomes "%C3%A7". The result is pure ASCII,
// so fromLatin1 loses nothing.
QString YerAramaIstemcisi::uriBileseni(const QString &text)
{
    // Letters, digits and - _ . ! ~ * ' ( ) stay; everything else is its UTF-8 bytes in %XX.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!~*'()"));
}

// Joins base, path and query; a query of "Eczane Isparta" gives
// "...textsearch/json?query=Eczane%20Isparta&key=...". The key goes last, so after any other
// parameter it reads "&key=", the form anahtarsiz() looks for.
QString YerAramaIstemcisi::adres(const QString &yol, const QList<QPair<QString, QString>> &parametreler) const
{
    QStringList q;
    // "fields" goes as the service lists it, its commas unencoded; every other value is a URI component.
    for (const auto &[ad, deger] : parametreler)
        q << ad + u'=' + (ad == u"fields"_s ? deger : uriBileseni(deger));
    q << u"key="_s + uriBileseni(m_anahtar);
    return m_taban + yol + u'?' + q.join(u'&');
}

QString YerAramaIstemcisi::anahtarsiz(QString text) const
{
    // With an empty key the first replacement below would search for a bare "&key=".
    if (m_anahtar.isEmpty())
        return text;
    // Goes from the widest form to the narrowest: the whole parameter, the encoded key, the plain
    // key. Removing the key first would leave "&key=" standing in the text.
    text.replace(u"&key="_s + uriBileseni(m_anahtar), QString());
    text.replace(uriBileseni(m_anahtar), QString());
    text.replace(m_anahtar, QString());
    return text;
}

// Answers a body or an error text, never both, and shows nothing itself; the caller decides
// whether the user sees the message. The arguments are taken by value because the coroutine
// outlives the call that started it.
QCoro::Task<YerAramaIstemcisi::Cevap> YerAramaIstemcisi::getir(QString yol, QList<QPair<QString, QString>> parametreler)
{
    QPointer<YerAramaIstemcisi> self(this);
    // adres() has already encoded the parts, so the address is parsed as encoded and strictly: a
    // malformed one becomes invalid instead of being repaired.
    const QUrl url = QUrl::fromEncoded(adres(yol, parametreler).toUtf8(), QUrl::StrictMode);
    // The empty base needs its own test, since a path alone is still a valid relative QUrl.
    if (m_taban.isEmpty() || !url.isValid())
        co_return Cevap { std::nullopt, u"Yer arama adresi ayarlanmamış."_s };
    if (!guvenli(url))
        co_return Cevap { std::nullopt, u"Yer arama adresi HTTPS olmalıdır."_s };
    if (m_iptal)
        co_return Cevap { std::nullopt, u"İstek iptal edildi."_s };
    QNetworkRequest istek(url);
    QNetworkReply *reply = BoundedBody::get(istek, downloadLimits().placeAnswer);
    reply->setParent(this); // ended with the client
    co_await reply;
    // Deletion waits for the event loop, and nothing below suspends again, so the reply can still
    // be read here.
    reply->deleteLater();
    // self is tested first, because m_iptal belongs to the client and may be gone with it.
    if (!self || m_iptal)
        co_return Cevap { std::nullopt, u"İstek iptal edildi."_s };
    BoundedBody *govdeOkuyucu = BoundedBody::of(reply);
    // Asked before the network error, so the size message wins when both apply.
    if (govdeOkuyucu->tooLarge())
        co_return Cevap { std::nullopt, BoundedBody::tooLargeText(govdeOkuyucu->limit()) };
    // Qt's error text can contain the full request address, so the key is taken out before the
    // text reaches a dialog. HTTP error statuses such as 404 end here too, without their body
    // being parsed.
    if (reply->error() != QNetworkReply::NoError)
        co_return Cevap { std::nullopt, anahtarsiz(reply->errorString()) };
    // The body as text by the charset its type names (UTF-8 when none), then as JSON.
    const QString tur = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    QString charset = u"UTF-8"_s;
    // The 8 is the length of "charset=". From application/json; charset="ISO-8859-9"; x=1 the part
    // up to the next semicolon is taken and its quotes are dropped, leaving ISO-8859-9.
    if (const qsizetype i = tur.indexOf(u"charset="_s, 0, Qt::CaseInsensitive); i >= 0)
        charset = tur.mid(i + 8).section(u';', 0, 0).trimmed().remove(u'"');
    QStringDecoder decoder(charset.toLatin1().constData());
    // A charset name Qt does not know gives an invalid decoder; the body is then read as UTF-8.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString metin = decoder(govdeOkuyucu->take().bytes);
    std::string hata;
    // The decoded text goes back to UTF-8 for the parser. The top level must be an object, because
    // callers look up members such as "status" in it.
    const std::optional<Json> govde = json::parse(metin.toUtf8(), &hata);
    if (!govde || !govde->is_object())
        co_return Cevap { std::nullopt, u"Yer arama cevabı okunamadı."_s };
    co_return Cevap { govde, {} };
}

// Fetches the raw bytes of a complete address. An unusable address, a cancel and a network error
// all answer the same empty array, without a message.
QCoro::Task<QByteArray> YerAramaIstemcisi::baytlar(QString adres)
{
    QPointer<YerAramaIstemcisi> self(this);
    const QUrl url = QUrl::fromEncoded(adres.toUtf8(), QUrl::StrictMode);
    if (!url.isValid() || !guvenli(url) || m_iptal)
        co_return QByteArray();
    QNetworkReply *reply = BoundedBody::get(QNetworkRequest(url), downloadLimits().picture);
    reply->setParent(this);
    co_await reply;
    reply->deleteLater();
    if (!self || m_iptal || reply->error() != QNetworkReply::NoError)
        co_return QByteArray();
    co_return BoundedBody::of(reply)->take().bytes;
}

// ---- the finder ---------------------------------------------------------------------------------

PotansiyelMusteriBulPage::PotansiyelMusteriBulPage(QWidget *parent)
    : PageScaffold({ .scroll = false }, parent)
    , m_istemci(new YerAramaIstemcisi(this))
    , m_bekle([]() -> QCoro::Task<void> { co_await QCoro::sleepFor(std::chrono::seconds(4)); })
{
    setObjectName(u"PotansiyelMusteriBulPage"_s);
    auto *girdiler = new QHBoxLayout;
    m_anahtar = new NuvFormField({ .label = u"Anahtar Kelime"_s, .icon = IconGlyph(u"search"_s), .hint = u"Eczane, Market..."_s });
    m_anahtar->setObjectName(u"anahtarKelime"_s);
    m_bolge = new NuvFormField({ .label = u"Mahalle / İlçe / İl"_s, .icon = IconGlyph(u"location_city"_s), .hint = u"Isparta Merkez..."_s });
    m_bolge->setObjectName(u"bolge"_s);
    // Prefilled, and unlike the other two inputs not required by ara(); when cleared it simply
    // drops out of the search words.
    m_ulke = new NuvFormField({ .label = u"Ülke"_s, .icon = IconGlyph(u"flag"_s), .text = u"Türkiye"_s });
    m_ulke->setObjectName(u"ulke"_s);
    girdiler->addWidget(m_anahtar, 3);
    girdiler->addWidget(m_bolge, 3);
    girdiler->addWidget(m_ulke, 2);
    column()->addLayout(girdiler);
    m_ara = new QPushButton(u"Arama Yap"_s);
    m_ara->setObjectName(u"araButonu"_s);
    m_ara->setIcon(Theme::icon(u"search"_s, Theme::Role::onAccent, 20));
    m_ara->setMinimumHeight(44);
    Theme::setButtonStyle(m_ara, Theme::Button::filled);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    connect(m_ara, &QPushButton::clicked, this, [this] { ara(); });
    column()->addWidget(m_ara);
    m_ilerleme = new QProgressBar;
    m_ilerleme->setObjectName(u"ilerleme"_s);
    // Minimum and maximum both 0 make Qt show a busy bar without a percentage.
    m_ilerleme->setRange(0, 0);
    m_ilerleme->setTextVisible(false);
    Theme::setThinProgress(m_ilerleme);
    m_ilerleme->hide();
    column()->addWidget(m_ilerleme);

    m_bos = new QWidget;
    m_bos->setObjectName(u"bosGorunum"_s);
    auto *bv = new QVBoxLayout(m_bos);
    bv->addStretch(1);
    auto *pin = new QLabel;
    pin->setPixmap(Theme::icon(u"location_on"_s, Theme::Role::hint, 48).pixmap(48, 48));
    pin->setAlignment(Qt::AlignCenter);
    bv->addWidget(pin);
    QLabel *bosYazi = bulEtiketi(u"bosYazi"_s, u"Arama yaparak yer bulabilirsiniz."_s, Theme::Role::muted);
    bosYazi->setAlignment(Qt::AlignCenter);
    bv->addWidget(bosYazi);
    bv->addStretch(1);
    // Takes the same place in the column as the result list added below; sonuclariGoster() shows
    // one of the two at a time.
    column()->addWidget(m_bos, 1);
    auto *kartlar = new QWidget;
    m_kartSutunu = new QVBoxLayout(kartlar);
    m_kartSutunu->setContentsMargins(0, 0, 0, 0);
    // Stays behind the cards, which are inserted before it, and so keeps a short list at the top.
    m_kartSutunu->addStretch(1);
    QScrollArea *kaydirma = clearScrollOver(kartlar);
    kaydirma->setObjectName(u"sonucListesi"_s);
    column()->addWidget(kaydirma, 1);
    m_tumunu = floatingButton(u"tumunuKaydetButonu"_s, u"group_add"_s, {}, [this] { tumunuKaydet(); }, u"Tümünü Kaydet"_s);
    // Comes last because it uses the widgets made above, including the list it finds by name; it
    // sets the starting state with no results.
    sonuclariGoster();
}

PotansiyelMusteriBulPage::~PotansiyelMusteriBulPage()
{
    // QPointers to the page are not yet null at this point, so the waiting coroutines also ask
    // iptalEdildi() to learn that the page is going.
    m_istemci->iptal();
}

// True once the client is cancelled or the page's route is popped, which can be before the widget
// is destroyed. A page without a route counts as open.
bool PotansiyelMusteriBulPage::kapandi() const
{
    const Route *route = Navigator::routeOf(const_cast<PotansiyelMusteriBulPage *>(this));
    return m_istemci->iptalEdildi() || (route && route->isPopped());
}

// Joins the filled inputs with single spaces: "Eczane", "Isparta Merkez" and "Türkiye" give
// "Eczane Isparta Merkez Türkiye". Blank inputs are skipped, so no double space appears.
QString PotansiyelMusteriBulPage::aramaMetni() const
{
    QStringList parcalar;
    for (const NuvFormField *f : { m_anahtar, m_bolge, m_ulke }) {
        if (const QString t = f->text().trimmed(); !t.isEmpty())
            parcalar << t;
    }
    return parcalar.join(u' ');
}

// Builds the address only, with the key in it; nothing is fetched here.
QString PotansiyelMusteriBulPage::fotoAdresi(const QString &referans) const
{
    return m_istemci->adres(kFoto, { { u"maxwidth"_s, u"800"_s }, { u"photoreference"_s, referans } });
}

// Builds the card of one result. index counts from 0 and is shown from 1. The buttons keep the
// index, not the place, which holds because ara() has the cards rebuilt whenever it changes
// m_sonuclar.
QWidget *PotansiyelMusteriBulPage::sonucKarti(int index, const Json &p)
{
    auto *kart = new QWidget;
    kart->setObjectName(u"sonucKarti"_s);
    Theme::setCard(kart);
    auto *h = new QHBoxLayout(kart);
    QLabel *sira = bulEtiketi(u"sira"_s, QString::number(index + 1), Theme::Role::accent);
    Theme::setTint(sira, Theme::Role::accent);
    sira->setFixedSize(28, 28);
    sira->setAlignment(Qt::AlignCenter);
    h->addWidget(sira);
    auto *v = new QVBoxLayout;
    auto *ust = new QHBoxLayout;
    const Json *ad = json::member(p, "name");
    QLabel *isim = bulEtiketi(u"isim"_s, ad && !ad->is_null() ? json::textOf(*ad) : u"İsim Yok"_s, Theme::Role::strongText);
    // Only the label is shortened; a save takes the full name from the JSON.
    isim->setText(isim->fontMetrics().elidedText(isim->text(), Qt::ElideRight, 420));
    ust->addWidget(isim, 1);
    if (const Json *puan = json::member(p, "rating"); puan && !puan->is_null())
        ust->addWidget(bulEtiketi(u"puan"_s, u"★ "_s + json::textOf(*puan), Theme::Role::amber));
    if (const Json *oh = json::member(p, "opening_hours")) {
        // Without a true or false there is no badge at all, so unknown hours are not shown as
        // closed.
        if (const Json *acik = json::member(*oh, "open_now"); acik && acik->is_bool()) {
            QLabel *rozet = bulEtiketi(u"acikRozeti"_s, acik->get_bool() ? u"Açık"_s : u"Kapalı"_s,
                acik->get_bool() ? Theme::Role::green : Theme::Role::red);
            Theme::setTint(rozet, acik->get_bool() ? Theme::Role::green : Theme::Role::red);
            ust->addWidget(rozet);
        }
    }
    v->addLayout(ust);
    QLabel *adres = bulEtiketi(u"adres"_s, Api::text(p, "formatted_address"), Theme::Role::muted);
    adres->setText(adres->fontMetrics().elidedText(adres->text(), Qt::ElideRight, 520));
    v->addWidget(adres);
    h->addLayout(v, 1);
    auto *kaydet = new QToolButton;
    kaydet->setObjectName(u"kaydetButonu"_s);
    kaydet->setToolTip(u"Kaydet"_s);
    kaydet->setIcon(Theme::icon(u"save"_s, Theme::Role::accent, 22));
    connect(kaydet, &QToolButton::clicked, this, [this, index] { tekKaydet(index); });
    auto *detay = new QToolButton;
    detay->setObjectName(u"detayButonu"_s);
    detay->setToolTip(u"Detay"_s);
    detay->setIcon(Theme::icon(u"arrow_forward"_s, Theme::Role::accent, 22));
    connect(detay, &QToolButton::clicked, this, [this, index] { detayaGit(index); });
    h->addWidget(kaydet);
    h->addWidget(detay);
    return kart;
}

void PotansiyelMusteriBulPage::sonuclariGoster()
{
    // The old cards go only when the event loop runs again; until then the new ones are inserted
    // from position 0, ahead of them and of the stretch.
    for (QWidget *k : std::as_const(m_kartlar))
        k->deleteLater();
    m_kartlar.clear();
    for (int i = 0; i < int(m_sonuclar.size()); ++i) {
        QWidget *k = sonucKarti(i, m_sonuclar[std::size_t(i)]);
        m_kartSutunu->insertWidget(i, k);
        m_kartlar << k;
    }
    const bool var = !m_sonuclar.empty();
    m_bos->setVisible(!var);
    // Looked up by object name, so it must match the one set in the constructor; a different name
    // would give a null pointer here.
    findChild<QWidget *>(u"sonucListesi"_s)->setVisible(var);
    m_tumunu->setVisible(var);
    m_ara->setText(var ? u"Yeniden Ara  ("_s + QString::number(m_sonuclar.size()) + u" sonuç)"_s : u"Arama Yap"_s);
    m_ara->setEnabled(!m_araniyor);
    m_ilerleme->setVisible(m_araniyor);
}

QCoro::Task<void> PotansiyelMusteriBulPage::ara()
{
    QPointer<PotansiyelMusteriBulPage> self(this);
    // A second call returns while one runs; two loops would overwrite each other's results.
    if (m_araniyor)
        co_return;
    if (m_anahtar->text().trimmed().isEmpty() || m_bolge->text().trimmed().isEmpty()) {
        NuvDialogs::showAlert(u"Uyarı"_s, u"Anahtar kelime ve bölge alanlarını doldurunuz."_s);
        co_return;
    }
    // The search's words as they are now: each page asks with them, and the results keep them.
    const QString metin = aramaMetni();
    m_araniyor = true;
    m_sonuclar.clear();
    m_sonuclarinAramasi = metin;
    sonuclariGoster();
    JsonArray toplanan;
    QSet<QString> gorulen;
    std::optional<QString> token;
    // The service offers few pages; ten is a bound against one that never ends.
    for (int sayfa = 1; sayfa <= kEnFazlaSayfa; ++sayfa) {
        if (token) {
            // A token for a next page of Google's place search becomes valid only a short while
            // after it is issued, hence the wait, set to four seconds in the constructor.
            auto bekleme = m_bekle();
            co_await std::move(bekleme);
            if (!self || kapandi())
                co_return; // the finder has closed: no further request
        }
        QList<QPair<QString, QString>> parametreler { { u"query"_s, metin } };
        if (token)
            parametreler.append({ u"pagetoken"_s, *token });
        auto istek = m_istemci->getir(kMetinArama, parametreler);
        const YerAramaIstemcisi::Cevap cevap = co_await std::move(istek);
        if (!self || m_istemci->iptalEdildi())
            co_return;
        // Leaves the loop instead of the method: places from earlier pages stay, and the lines
        // after the loop still end the busy state.
        if (!cevap.govde) {
            NuvDialogs::showAlert(u"Hata"_s, cevap.hata);
            break;
        }
        const QString durum = Api::text(*cevap.govde, "status");
        if (durum != u"OK"_s) {
            // Only the first page reports its status. A later page that is not "OK" just ends the
            // search, since results are already on show.
            if (sayfa == 1)
                NuvDialogs::showAlert(u"Sonuç Yok"_s, u"Google Maps: "_s + durum);
            break;
        }
        const Json *sonuclar = json::member(*cevap.govde, "results");
        bool bozuk = false;
        // The page is collected in copies and taken over only when it has been read through. If
        // page 2 holds an entry that is not an object, the places of page 1 stay and nothing of
        // page 2 is added.
        JsonArray sayfaninki = toplanan;
        QSet<QString> sayfaGorulen = gorulen;
        for (const Json &r : sonuclar && sonuclar->is_array() ? sonuclar->as_array() : JsonArray()) {
            if (!r.is_object()) {
                bozuk = true;
                break;
            }
            const Json *id = json::member(r, "place_id");
            // A place without an id cannot be compared with the others and is left out; of places
            // with the same id the first one stays.
            if (!id || id->is_null())
                continue;
            const QString placeId = json::textOf(*id);
            if (sayfaGorulen.contains(placeId))
                continue;
            sayfaGorulen.insert(placeId);
            sayfaninki.push_back(r);
        }
        if (bozuk) {
            NuvDialogs::showAlert(u"Hata"_s, u"Yer arama cevabı okunamadı."_s);
            break;
        }
        toplanan = std::move(sayfaninki);
        gorulen = std::move(sayfaGorulen);
        const Json *sonraki = json::member(*cevap.govde, "next_page_token");
        // An empty token counts as none, which ends the loop below.
        token = sonraki && sonraki->is_string() && !sonraki->get_string().empty()
            ? std::optional<QString>(json::toQString(sonraki->get_string()))
            : std::nullopt;
        // Shown after every page, so places can be opened or saved while later pages are still
        // loading.
        m_sonuclar = toplanan;
        sonuclariGoster();
        if (!token)
            break;
    }
    // Reached from every break and from the page limit; the redraw enables the search button again
    // and hides the progress bar.
    m_araniyor = false;
    sonuclariGoster();
    Q_EMIT aramaBitti();
}

QCoro::Task<void> PotansiyelMusteriBulPage::tekKaydet(int index)
{
    QPointer<PotansiyelMusteriBulPage> self(this);
    if (index < 0 || index >= int(m_sonuclar.size()))
        co_return;
    // Copied before the wait, because a new search may empty m_sonuclar meanwhile; the message
    // below still needs the name.
    const Json place = m_sonuclar[std::size_t(index)];
    PotansiyelMusteriBack back = m_back; // a copy (it holds nothing): the call may outlive the page
    auto istek = back.placeKaydet(m_sonuclarinAramasi, place);
    const bool ok = co_await std::move(istek);
    if (ok)
        NuvDialogs::showSnackBar(u"Bilgi"_s, Api::text(place, "name") + u" kaydedildi."_s, NuvDialogs::green, 2000);
    else
        NuvDialogs::showSnackBar(u"Hata"_s, u"Kayıt başarısız."_s, NuvDialogs::red, 2000);
}

QCoro::Task<void> PotansiyelMusteriBulPage::tumunuKaydet()
{
    BusyScope busy(this, m_tumunu);
    if (!busy.started())
        co_return;
    // List and words are fixed before the question, so the number the user confirms is the number
    // sent, even if the results change while the dialog is open.
    const JsonArray liste = m_sonuclar;
    const QString arama = m_sonuclarinAramasi;
    const qsizetype n = liste.size();
    if (n == 0)
        co_return;
    auto soru = NuvDialogs::showAlert(u"Onay"_s,
        QString::number(n) + u" yer \"TblPotansiyelMusteri\" tablosuna eklenecek.\n\nOnaylıyor musunuz?"_s, true);
    const bool evet = co_await std::move(soru);
    if (!busy || !evet)
        co_return;
    PotansiyelMusteriBack back = m_back;
    auto kayit = back.topluPlaceKaydet(arama, liste);
    const int sayi = co_await std::move(kayit);
    // Shows saved against sent: with 2 of 20 failing it reads "18 / 20 kayıt eklendi."
    NuvDialogs::showSnackBar(u"Bilgi"_s, QString::number(sayi) + u" / "_s + QString::number(n) + u" kayıt eklendi."_s,
        NuvDialogs::green, 3000);
}

// A failed request, a status other than "OK" and a missing "result" object all answer nothing,
// without a message. No member is used after the wait.
QCoro::Task<std::optional<Json>> PotansiyelMusteriBulPage::detayCek(QString placeId)
{
    auto istek = m_istemci->getir(kDetay, { { u"place_id"_s, placeId }, { u"fields"_s, kDetayAlanlari } });
    const YerAramaIstemcisi::Cevap cevap = co_await std::move(istek);
    if (!cevap.govde || Api::text(*cevap.govde, "status") != u"OK"_s)
        co_return std::nullopt;
    const Json *sonuc = json::member(*cevap.govde, "result");
    if (!sonuc || !sonuc->is_object())
        co_return std::nullopt;
    co_return *sonuc;
}

QCoro::Task<void> PotansiyelMusteriBulPage::detayaGit(int index)
{
    QPointer<PotansiyelMusteriBulPage> self(this);
    if (index < 0 || index >= int(m_sonuclar.size()))
        co_return;
    // The place and the words of the search that found it, as they are now: a search started while
    // the details load empties the results and may have other words.
    const Json yer(m_sonuclar[std::size_t(index)], boost::json::storage_ptr());
    const QString arama = m_sonuclarinAramasi;
    auto istek = detayCek(Api::text(yer, "place_id"));
    const std::optional<Json> detay = co_await std::move(istek);
    // Without details the tap ends quietly; a page closed in the meantime opens nothing either.
    if (!self || kapandi() || !detay)
        co_return;
    QStringList adresler;
    if (const Json *fotolar = json::member(*detay, "photos"); fotolar && fotolar->is_array()) {
        int sayi = 0;
        for (const Json &f : fotolar->as_array()) {
            // Counts the entries looked at, not the addresses made: the sixth entry ends the loop,
            // and one without a reference still uses up one of the five.
            if (sayi++ == 5)
                break;
            const Json *ref = json::member(f, "photo_reference");
            if (ref && !ref->is_null())
                adresler << fotoAdresi(json::textOf(*ref));
        }
    }
    // The details name fewer members than the result had: a save keeps the result's place id,
    // location and codes beneath the details' own.
    JsonObject kayitIcin = yer.as_object();
    // On a shared key the details win: a result {place_id, name: "A"} with details {name: "B",
    // website} gives {place_id, name: "B", website}.
    for (const auto &uye : detay->as_object())
        kayitIcin[uye.key()] = uye.value();
    auto acilis = Ortak::navPush(new PotansiyelMusteriDetay(*detay, adresler, arama, m_back, kayitIcin));
    co_await std::move(acilis);
}
