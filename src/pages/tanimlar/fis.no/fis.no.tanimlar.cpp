#include "pages/tanimlar/fis.no/fis.no.tanimlar.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/pim.http.h"
#include "library/components/nuv.actions.h"
#include "pages/tanimlar/fis.no/fis.no.ekle.guncelle.h"
#include "pages/tanimlar/yuzen.buton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

QLabel *rozet(const QString &text, const QString &style)
{
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(style);
    l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return l;
}

// The badges sit in a transparent cell with a margin, so they keep their own width.
QWidget *hucre(QLabel *badge)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(8, 0, 8, 0);
    h->addWidget(badge);
    h->addStretch(1);
    return w;
}

NwCell sabit(NwCell c, double width)
{
    c.fixedWidth = width;
    c.width = width;
    return c;
}

QList<NwCell> sutunlar()
{
    NwCell tip = TanimListe::sutun(u"Belge Tipi"_s, u"belgeTip"_s);
    tip.cellBuilder = [](const Json &row) -> QWidget * {
        const Json *v = json::member(row, "belgeTip");
        const auto n = v ? json::intOf(*v) : std::nullopt;
        const BelgeTipi *t = n ? FisNoEkleGuncelle::belgeTipi(int(*n)) : nullptr;
        const QColor renk = t ? t->renk : QColor(0x9B, 0x99, 0xB8);
        return hucre(rozet(t ? t->ad : u"—"_s,
            u"color:%1;background:rgba(%2,%3,%4,26);border-radius:6px;padding:3px 8px;font-size:12pt;"
            "font-weight:600;"_s.arg(renk.name())
                .arg(renk.red())
                .arg(renk.green())
                .arg(renk.blue())));
    };
    NwCell baslangic = TanimListe::sutun(u"Başlangıç"_s, u"baslangic"_s);
    baslangic.cellBuilder = [](const Json &row) -> QWidget * {
        const Json *v = json::member(row, "baslangic");
        const QString text = v && !v->is_null() ? json::textOf(*v) : u"—"_s;
        return hucre(rozet(text,
            u"font-family:monospace;font-weight:700;font-size:12pt;letter-spacing:1px;color:#1565C0;"
            "background:#E3F2FD;border:1px solid #90CAF9;border-radius:6px;padding:3px 8px;"_s));
    };
    return { sabit(tip, 200), sabit(baslangic, 160), sabit(TanimListe::sutun(u"Açıklama"_s, u"aciklama"_s), 240),
        sabit(TanimListe::sutun(u"Modül No"_s, u"modulNo"_s), 100),
        sabit(TanimListe::sutun(u"Eklenme Tarihi"_s, u"eklemeTarihi"_s, enmCellType::dateTime), 140) };
}

TanimListeAyar ayar()
{
    TanimListeAyar a;
    a.listePath = u"/Tanimlar/FisNoTanimListele"_s;
    a.tableKey = u"FisNoTanimlar"_s;
    a.columns = sutunlar();
    a.showLoading = true;
    a.aramaIleYenile = true;
    return a;
}

} // namespace

FisNoTanimlar::FisNoTanimlar(QWidget *parent)
    : TanimListe(ayar(), parent)
{
    setObjectName(u"FisNoTanimlar"_s);
    yuzenMenu()->girdiEkle(u"add"_s, u"Yeni Tanım"_s, [this] { editorAc(new FisNoEkleGuncelle(0)); });
}

void FisNoTanimlar::satirTiklandi(const Json &row)
{
    satirIslemi(row);
}

QCoro::Task<void> FisNoTanimlar::satirIslemi(Json row)
{
    QPointer<FisNoTanimlar> self(this);
    NuvTableActions duzenle;
    duzenle.label = u"Düzenle"_s;
    duzenle.id = 1;
    duzenle.icon = IconGlyph(u"edit"_s);
    NuvTableActions sil_;
    sil_.label = u"Sil"_s;
    sil_.id = 2;
    sil_.icon = IconGlyph(u"delete"_s);
    sil_.color = QColor(0xD3, 0x2F, 0x2F);
    QList<NuvTableActions> actions;
    actions << duzenle << sil_;
    const int secim = co_await NuvActions::actionClick(actions);
    if (!self)
        co_return;
    if (secim == 1)
        co_await editorAc(new FisNoEkleGuncelle(satirId(row)));
    else if (secim == 2)
        co_await sil(row);
}

QCoro::Task<void> FisNoTanimlar::sil(Json row)
{
    QPointer<FisNoTanimlar> self(this);
    const bool onay
        = co_await NuvDialogs::showAlert(u"Silinecektir"_s, u"Bu fiş no tanımını silmek istediğinize emin misiniz?"_s, true);
    if (!self || !onay)
        co_return;
    JsonObject body;
    body["id"] = satirId(row);
    co_await PimHttp::instance().httpRequest(u"/Tanimlar/FisNoTanimSil"_s, { .body = body });
    if (!self)
        co_return;
    co_await listeyiGetir();
}
