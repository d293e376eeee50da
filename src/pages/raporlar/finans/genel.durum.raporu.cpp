#include "pages/raporlar/finans/genel.durum.raporu.h"

#include "library/classes/ortak.h"
#include "library/components/drag.scrolling.h"
#include "library/components/icons.h"
#include "library/components/page/pull.refresh.h"
#include "library/services/api.h"
#include "library/services/paths.rapor.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

double sifirsiz(double v)
{
    return v == 0 ? 0.0 : v; // -0 shows as 0
}

QWidget *bolumBasligi(const QString &text, const QString &icon)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(4, 10, 0, 4);
    row->setSpacing(6);
    auto *glyph = new QLabel(w);
    glyph->setPixmap(Theme::icon(icon, Theme::Role::hint, 16).pixmap(16, 16));
    row->addWidget(glyph);
    auto *label = new QLabel(Ortak::buyukHarf(text), w);
    label->setFont(appFont(11, QFont::Bold));
    Theme::setTextRole(label, Theme::Role::muted);
    row->addWidget(label, 1);
    return w;
}

QWidget *hesapSatiri(const QString &label, double amount, const QString &kod = {})
{
    auto *w = new QWidget;
    w->setObjectName(u"hesapSatiri"_s);
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *rule = new QFrame(w);
    rule->setFrameShape(QFrame::HLine);
    Theme::setLineRole(rule, Theme::Role::divider);
    col->addWidget(rule);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(14, 10, 14, 10);
    auto *text = new KesikEtiket(kod.isEmpty() ? label : label + u" ("_s + kod + u")"_s, w);
    text->setObjectName(u"satirEtiketi"_s);
    Theme::setType(text, Theme::Type::body);
    row->addWidget(text, 1);
    auto *value = new QLabel(paraMetni(amount), w);
    value->setObjectName(u"satirTutari"_s);
    Theme::setType(value, Theme::Type::bodyStrong);
    const Theme::Role role = amount >= 0 ? Theme::Role::green : Theme::Role::red;
    Theme::setTextRole(value, role);
    value->setProperty("rol", int(role));
    row->addWidget(value);
    col->addLayout(row);
    return w;
}

QWidget *duzKart(const QList<QWidget *> &lines)
{
    auto *card = new QWidget;
    card->setAttribute(Qt::WA_StyledBackground, true);
    Theme::setCard(card, Theme::radius);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (QWidget *l : lines)
        col->addWidget(l);
    return card;
}

QWidget *bosSatir(const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(u"bosSatir"_s);
    l->setContentsMargins(14, 12, 14, 12);
    Theme::setTextRole(l, Theme::Role::hint);
    return l;
}

} // namespace

GenelDurumRaporu::GenelDurumRaporu(QWidget *parent)
    : FinansRaporSayfasi(u"dashboard"_s, u"GENEL DURUM RAPORU"_s, QString(), parent)
{
    setObjectName(u"GenelDurumRaporu"_s);
    ozet()->hide();
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(u"genelDurumListesi"_s);
    m_scroll->setWidgetResizable(true);
    Theme::setClearScroll(m_scroll);
    DragScrolling::enable(m_scroll);
    m_list = new QWidget;
    m_list->setObjectName(u"kaydirmaIci"_s);
    auto *col = new QVBoxLayout(m_list);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(10);
    m_toplamlar = new RaporOzetCubugu({}, m_list);
    m_cari = new RaporOzetCubugu({}, m_list);
    col->addWidget(m_toplamlar);
    col->addWidget(m_cari);
    m_cards = new QWidget(m_list);
    auto *cards = new QVBoxLayout(m_cards);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(6);
    col->addWidget(m_cards);
    col->addStretch(1);
    m_scroll->setWidget(m_list);
    // Pulled down (a wheel up at the top, or F5): load again.
    new PullRefresh(m_scroll, [this] { return yukleniyor(); }, [this] { getir(); });
    setIcerik(m_scroll);
    ciz();
    getir();
}

QString GenelDurumRaporu::yol() const
{
    return Paths::genelDurumRaporu;
}

void GenelDurumRaporu::uygula(const std::optional<Json> &sonuc)
{
    if (!sonuc)
        return; // the figures stay
    const Json &r = *sonuc;
    m_kasa = raporSayi(r, "kasaBakiyeToplam");
    m_banka = raporSayi(r, "bankaBakiyeToplam");
    m_alacak = raporSayi(r, "toplamAlacak");
    m_borc = raporSayi(r, "toplamBorc");
    const Json *kasalar = json::member(r, "kasalar");
    m_kasalar = kasalar && kasalar->is_array() ? kasalar->get_array() : JsonArray();
    const Json *bankalar = json::member(r, "bankalar");
    m_bankalar = bankalar && bankalar->is_array() ? bankalar->get_array() : JsonArray();
    const Json *cs = json::member(r, "cekSenet");
    const Json cek = cs && cs->is_object() ? *cs : Json(JsonObject());
    m_portfoy = raporSayi(cek, "portfoyTutar");
    m_bankada = raporSayi(cek, "bankadaTahsildeTutar");
    m_tahsil = raporSayi(cek, "tahsilEdilenTutar");
    m_tahsilEdilemeyen = raporSayi(cek, "tahsilEdilemeyenTutar");
    m_alinan = raporSayi(cek, "alinanToplam");
    m_verilen = raporSayi(cek, "verilenToplam");
    ciz();
}

void GenelDurumRaporu::ciz()
{
    m_toplamlar->setItems({ { u"TOPLAM KASA"_s, paraMetni(m_kasa), Theme::Role::green },
        { u"TOPLAM BANKA"_s, paraMetni(m_banka), Theme::Role::accent } });
    m_cari->setItems({ { u"TOPLAM ALACAK (Cari)"_s, paraMetni(sifirsiz(std::abs(m_alacak))), Theme::Role::green },
        { u"TOPLAM BORÇ (Cari)"_s, paraMetni(m_borc), Theme::Role::red } });

    auto *col = static_cast<QVBoxLayout *>(m_cards->layout());
    while (QLayoutItem *item = col->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QList<QWidget *> kasaSatirlari;
    for (const Json &k : m_kasalar) {
        const QString ad = Api::text(k, "kasaAciklamasi", u"-"_s);
        kasaSatirlari << hesapSatiri(ad.isEmpty() ? u"-"_s : ad, raporSayi(k, "bakiye"), Api::text(k, "kasaKodu"));
    }
    if (kasaSatirlari.isEmpty())
        kasaSatirlari << bosSatir(u"Kasa bulunmuyor"_s);
    col->addWidget(bolumBasligi(u"Kasalar"_s, u"account_balance_wallet"_s));
    col->addWidget(duzKart(kasaSatirlari));

    QList<QWidget *> bankaSatirlari;
    for (const Json &b : m_bankalar) {
        QString ad = Api::text(b, "bankaHesapAdi");
        if (ad.isEmpty())
            ad = Api::text(b, "bankaAdi");
        bankaSatirlari << hesapSatiri(ad.isEmpty() ? u"-"_s : ad, raporSayi(b, "bakiye"), Api::text(b, "bankaKodu"));
    }
    if (bankaSatirlari.isEmpty())
        bankaSatirlari << bosSatir(u"Banka bulunmuyor"_s);
    col->addWidget(bolumBasligi(u"Bankalar"_s, u"account_balance"_s));
    col->addWidget(duzKart(bankaSatirlari));

    col->addWidget(bolumBasligi(u"Çek / Senet Durumu"_s, u"description"_s));
    col->addWidget(duzKart({ hesapSatiri(u"Portföyde"_s, m_portfoy), hesapSatiri(u"Bankada Tahsilde"_s, m_bankada),
        hesapSatiri(u"Tahsil Edilen"_s, m_tahsil),
        hesapSatiri(u"Tahsil Edilemeyen"_s, sifirsiz(-m_tahsilEdilemeyen)) }));
    col->addWidget(duzKart({ hesapSatiri(u"Alınan Toplam (Çek+Senet)"_s, m_alinan),
        hesapSatiri(u"Verilen Toplam (Çek+Senet)"_s, sifirsiz(-m_verilen)) }));
}

QStringList GenelDurumRaporu::satirEtiketleri() const
{
    QStringList out;
    for (auto *l : m_cards->findChildren<KesikEtiket *>(u"satirEtiketi"_s))
        out << l->fullText();
    for (auto *l : m_cards->findChildren<QLabel *>(u"bosSatir"_s))
        out << l->text();
    return out;
}

QString GenelDurumRaporu::satirTutari(const QString &label) const
{
    for (auto *line : m_cards->findChildren<QWidget *>(u"hesapSatiri"_s)) {
        auto *l = line->findChild<KesikEtiket *>(u"satirEtiketi"_s);
        if (l && l->fullText() == label)
            return line->findChild<QLabel *>(u"satirTutari"_s)->text();
    }
    return {};
}

QColor GenelDurumRaporu::satirRengi(const QString &label) const
{
    for (auto *line : m_cards->findChildren<QWidget *>(u"hesapSatiri"_s)) {
        auto *l = line->findChild<KesikEtiket *>(u"satirEtiketi"_s);
        if (l && l->fullText() == label) {
            auto *v = line->findChild<QLabel *>(u"satirTutari"_s);
            return Theme::color(Theme::Role(v->property("rol").toInt()));
        }
    }
    return {};
}
