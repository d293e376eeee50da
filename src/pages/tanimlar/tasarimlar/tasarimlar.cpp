#include "pages/tanimlar/tasarimlar/tasarimlar.h"

#include "pages/tanimlar/tasarimlar/tasarim.ekle.guncelle.h"

#include <QLabel>

namespace {

QLabel *hucreMetni(const QString &text)
{
    auto *l = new QLabel(text);
    l->setStyleSheet(u"padding:0 8px;background:transparent;color:#212121;"_qs);
    return l;
}

QList<NwCell> sutunlar()
{
    NwCell modul = TanimListe::sutun(u"Modül"_qs, u"modul"_qs);
    modul.cellBuilder = [](const Json &row) -> QWidget * {
        const Json *v = json::member(row, "modul");
        return hucreMetni(v ? TasarimEkleGuncelle::modulAdi(*v) : QString());
    };
    NwCell fisTur = TanimListe::sutun(u"Fiş Türü"_qs, u"fisTur"_qs);
    fisTur.cellBuilder = [](const Json &row) -> QWidget * {
        const Json *v = json::member(row, "fisTur");
        return hucreMetni(Tasarimlar::fisTurAdi(v ? *v : Json(nullptr)));
    };
    return { TanimListe::sutun(u"Id"_qs, u"id"_qs), modul, fisTur, TanimListe::sutun(u"Açıklama"_qs, u"aciklama"_qs),
        TanimListe::sutun(u"Açıklama 2"_qs, u"aciklama2"_qs) };
}

TanimListeAyar ayar()
{
    TanimListeAyar a;
    a.listePath = u"/Tanimlar/TasarimListele"_qs;
    a.tableKey = u"Tasarimlar"_qs;
    a.columns = sutunlar();
    a.showLoading = true;
    return a;
}

} // namespace

Tasarimlar::Tasarimlar(QWidget *parent)
    : TanimListe(ayar(), parent)
{
    setObjectName(u"Tasarimlar"_qs);
    ekleButonu([this] { editorAc(new TasarimEkleGuncelle(0)); });
}

QString Tasarimlar::fisTurAdi(const Json &value)
{
    switch (json::intOf(value).value_or(0)) {
    case 1:
        return u"Satınalma Faturası"_qs;
    case 7:
        return u"Perakende Satış"_qs;
    case 8:
        return u"Toptan Satış"_qs;
    case -1:
        return u"Tümü"_qs;
    default:
        return u"-"_qs;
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
