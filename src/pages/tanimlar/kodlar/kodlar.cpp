#include "pages/tanimlar/kodlar/kodlar.h"

#include "library/components/icons.h"
#include "pages/tanimlar/kodlar/kod.ekle.guncelle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor mavi(0x15, 0x65, 0xC0);

std::optional<qint64> sayi(const Json &value)
{
    return json::intOf(value);
}

QString ad(const Json &value, const QList<QPair<int, QString>> &liste)
{
    const auto n = sayi(value);
    if (!n)
        return u"-"_s;
    if (*n == 0)
        return u"Tümü"_s;
    for (const auto &p : liste) {
        if (p.first == *n)
            return p.second;
    }
    return u"-"_s;
}

// A kind column: the kind's name in small semi-bold text of its colour.
NwCell turSutunu(const QString &title, const QString &key, QString (*adi)(const Json &))
{
    NwCell c = TanimListe::sutun(title, key);
    const std::string k = key.toStdString();
    c.cellBuilder = [k, adi](const Json &row) -> QWidget * {
        const Json *v = json::member(row, k);
        const Json value = v ? *v : Json(nullptr);
        auto *l = new QLabel(adi(value));
        l->setStyleSheet(u"color:%1;font-size:12px;font-weight:600;padding:0 8px;background:transparent;"_s.arg(
            Kodlar::tipRengi(value).name()));
        return l;
    };
    return c;
}

QList<NwCell> sutunlar()
{
    return { turSutunu(u"Tip"_s, u"tip"_s, &Kodlar::tipAdi), turSutunu(u"Tür"_s, u"fisTur"_s, &Kodlar::turAdi),
        TanimListe::sutun(u"Kod"_s, u"kod"_s), TanimListe::sutun(u"Açıklama"_s, u"aciklama"_s) };
}

TanimListeAyar ayar(int mod)
{
    TanimListeAyar a;
    a.listePath = u"/Tanimlar/KodlarListesi"_s;
    a.tableKey = u"Kodlar"_s;
    a.columns = sutunlar();
    a.mod = mod;
    a.showLoading = true;
    return a;
}

QComboBox *secici(const QString &name, const QList<QPair<int, QString>> &liste, int deger)
{
    auto *c = new QComboBox;
    c->setObjectName(name);
    c->addItem(u"Tümü"_s, 0);
    for (const auto &p : liste)
        c->addItem(p.second, p.first);
    c->setCurrentIndex(std::max(0, c->findData(deger)));
    return c;
}

QToolButton *ikonButonu(const QString &name, const QString &icon, const QString &tip, int size)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(materialIcon(icon, mavi, size));
    b->setIconSize(QSize(size, size));
    return b;
}

} // namespace

Kodlar::Kodlar(int mod, std::optional<int> tip, std::optional<int> tur, QWidget *parent)
    : TanimListe(ayar(mod), parent)
    , m_tip(tip)
    , m_tur(tur)
    , m_tipFiltre(tip.value_or(0))
    , m_turFiltre(tur.value_or(0))
{
    setObjectName(u"Kodlar"_s);

    auto *satir = new QWidget;
    satir->setObjectName(u"kodlarAraCubugu"_s);
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(16, 12, 16, 16);
    h->setSpacing(8);
    if (!m_tip || !m_tur) {
        if (!m_tip) {
            h->addWidget(new QLabel(u"Tip:"_s));
            m_tipSecici = secici(u"tipSecici"_s, KodEkleGuncelle::kodTipleri(), m_tipFiltre);
            connect(m_tipSecici, &QComboBox::activated, this, [this](int index) {
                const QVariant v = m_tipSecici->itemData(index);
                m_tipFiltre = v.isValid() ? v.toInt() : 0;
                listeyiGetir();
            });
            h->addWidget(m_tipSecici);
            h->addSpacing(12);
        }
        if (!m_tur) {
            h->addWidget(new QLabel(u"Tür:"_s));
            m_turSecici = secici(u"turSecici"_s, KodEkleGuncelle::kayitTurleri(), m_turFiltre);
            connect(m_turSecici, &QComboBox::activated, this, [this](int index) {
                const QVariant v = m_turSecici->itemData(index);
                m_turFiltre = v.isValid() ? v.toInt() : 0;
                listeyiGetir();
            });
            h->addWidget(m_turSecici);
        }
    }
    h->addStretch(1);
    auto *yenile = ikonButonu(u"yenile"_s, u"refresh"_s, u"Yenile"_s, 24);
    connect(yenile, &QToolButton::clicked, this, [this] { listeyiGetir(); });
    h->addWidget(yenile);
    auto *yeni = ikonButonu(u"yeniKod"_s, u"add_circle_outline"_s, u"Yeni Kod"_s, 28);
    connect(yeni, &QToolButton::clicked, this, [this] { sayfaAc(0); });
    h->addWidget(yeni);
    ustAlan()->addWidget(satir);
}

QCoro::Task<std::optional<Json>> Kodlar::kodSec(int tip, int tur)
{
    return secimIcinAc(new Kodlar(2, tip, tur));
}

QString Kodlar::tipAdi(const Json &value)
{
    return ad(value, KodEkleGuncelle::kodTipleri());
}

QString Kodlar::turAdi(const Json &value)
{
    return ad(value, KodEkleGuncelle::kayitTurleri());
}

QColor Kodlar::tipRengi(const Json &value)
{
    switch (sayi(value).value_or(0)) {
    case 1:
        return QColor(0x19, 0x76, 0xD2);
    case 2:
        return QColor(0x38, 0x8E, 0x3C);
    case 3:
        return QColor(0xE6, 0x4A, 0x19);
    case 4:
        return QColor(0x7B, 0x1F, 0xA2);
    default:
        return QColor(0x9E, 0x9E, 0x9E);
    }
}

Json Kodlar::listeGovdesi() const
{
    JsonObject body;
    body["aranan"] = "";
    if (m_tipFiltre > 0)
        body["tip"] = m_tipFiltre;
    if (m_turFiltre > 0)
        body["tur"] = m_turFiltre;
    return body;
}

void Kodlar::satirTiklandi(const Json &row)
{
    sayfaAc(satirId(row));
}

// The editor gets the list's own code kind, not the filter's choice.
QCoro::Task<void> Kodlar::sayfaAc(qint64 id)
{
    co_await editorAc(new KodEkleGuncelle(id, m_tip.value_or(1)));
}
