#include "pages/tanimlar/tasarimlar/tasarimlar.h"

#include "pages/tanimlar/tasarimlar/tasarim.ekle.guncelle.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

QLabel *hucreMetni(const QString &text)
{
    auto *l = new QLabel(text);
    l->setStyleSheet(u"padding:0 8px;background:transparent;color:#212121;"_s);
    return l;
}

QList<NwCell> sutunlar()
{
    NwCell modul = TanimListe::sutun(u"Modül"_s, u"modul"_s);
    modul.cellBuilder = [](const Json &row) -> QWidget * {
        const Json *v = json::member(row, "modul");
        return hucreMetni(v ? TasarimEkleGuncelle::modulAdi(*v) : QString());
    };
    NwCell fisTur = TanimListe::sutun(u"Fiş Türü"_s, u"fisTur"_s);
    fisTur.cellBuilder = [](const Json &row) -> QWidget * {
        const Json *v = json::member(row, "fisTur");
        return hucreMetni(Tasarimlar::fisTurAdi(v ? *v : Json(nullptr)));
    };
    return { TanimListe::sutun(u"Id"_s, u"id"_s), modul, fisTur, TanimListe::sutun(u"Açıklama"_s, u"aciklama"_s),
        TanimListe::sutun(u"Açıklama 2"_s, u"aciklama2"_s) };
}

TanimListeAyar ayar()
{
    TanimListeAyar a;
    a.listePath = u"/Tanimlar/TasarimListele"_s;
    a.tableKey = u"Tasarimlar"_s;
    a.columns = sutunlar();
    a.showLoading = true;
    return a;
}

} // namespace

Tasarimlar::Tasarimlar(QWidget *parent)
    : TanimListe(ayar(), parent)
{
    setObjectName(u"Tasarimlar"_s);
    ekleButonu([this] { editorAc(new TasarimEkleGuncelle(0)); });
}

QString Tasarimlar::fisTurAdi(const Json &value)
{
    switch (json::intOf(value).value_or(0)) {
    case 1:
        return u"Satınalma Faturası"_s;
    case 7:
        return u"Perakende Satış"_s;
    case 8:
        return u"Toptan Satış"_s;
    case -1:
        return u"Tümü"_s;
    default:
        return u"-"_s;
    }
}

Json Tasarimlar::listeGovdesi() const
{
    JsonObject body;
    body["aranan"] = "";
    body["modulId"] = -1;
    body["fisTur"] = -1;
    return body;
}

void Tasarimlar::satirTiklandi(const Json &row)
{
    editorAc(new TasarimEkleGuncelle(satirId(row)));
}
