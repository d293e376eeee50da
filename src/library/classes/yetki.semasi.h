#pragma once

#include "library/classes/json.h"

#include <QColor>
#include <QList>
#include <QString>

using namespace Qt::StringLiterals;

// Kind of a permission item; the value it keeps in the permission map follows from it.
enum class YetkiTipi {
    anahtar, // a switch: true or false
    secenek, // a choice among the item's options: an integer
    referans, // one chosen record: its id, 0 for none; its name under adAnahtari
    kodListesi, // authority codes joined with ",", "" for none
    oran, // a percentage from 0 to 100 (the user editor has a card for it; no item uses it)
};

// One option of a choice item.
struct YetkiSecenegi {
    QString etiket;
    qint64 deger = 0;
};

// One permission item.
struct YetkiTanim {
    QString yetkiAnahtari;
    QString etiket;
    QString yetkiAciklamasi;
    YetkiTipi tip = YetkiTipi::anahtar;
    Json varsayilan;
    QString ikon; // Material icon name, e.g. "point_of_sale"
    QColor renk;
    QString adAnahtari; // referans: the key that holds the chosen record's name
    QString referansTuru; // "depo", "cari", "liste" or "stok"
    QString listeYolu; // "liste": the service path of the records
    QString gosterimAlani; // "liste": the row key that names a record
    QString seciciBasligi;
    QList<YetkiSecenegi> secenekler;
    QString karsitAnahtar; // a switch turned off when this one is turned on
    bool gorunur = true;
};

// A group of items: tur is "sayfa" (pages), "islem" (actions) or "cafe" (restaurant actions).
struct YetkiGrubu {
    QString grupBasligi;
    QString tur;
    QList<YetkiTanim> tanimlar;

    bool sayfaMi() const { return tur == u"sayfa"_s; }
};

// The built-in permission schema: 31 groups, 131 items, in order.
// Usable as a list (`for (const auto &g : yetkiSemasi)`, `yetkiSemasi[i]`) or called (`yetkiSemasi()`);
// the list itself is built on first use.
struct YetkiSemasiListesi {
    const QList<YetkiGrubu> &operator()() const;
    QList<YetkiGrubu>::const_iterator begin() const { return (*this)().cbegin(); }
    QList<YetkiGrubu>::const_iterator end() const { return (*this)().cend(); }
    qsizetype size() const { return (*this)().size(); }
    const YetkiGrubu &operator[](qsizetype i) const { return (*this)().at(i); }
};
inline constexpr YetkiSemasiListesi yetkiSemasi {};

// The item with this key, or nullptr.
const YetkiTanim *yetkiTanimi(const QString &yetkiAnahtari);
