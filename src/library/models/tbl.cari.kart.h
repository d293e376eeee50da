/*
 * Holds one current-account row as a plain value in which every field but id is optional, so an
 * absent value stays distinct from zero or empty text. Rows come in through fromJson and go out
 * through toJson, under keys spelled like the members. kindOf and operator[] serve code that knows
 * a field only by its key string.
 */
#pragma once

#include "library/classes/json.h"
#include "library/models/field.kind.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

// The current-account card (customer or supplier) as the service lists it.
struct TblCariKart {
    // The one member that is not optional: a default-built record has 0 here, so absence cannot be
    // told from 0.
    qint64 id = 0;
    // An integer and not a bool, so that "not given" and numbers other than 0 and 1 can be held as
    // well.
    std::optional<qint64> aktif {};
    std::optional<qint64> kartTipi {};
    std::optional<QString> cariKodu {};
    std::optional<QString> cariUnvani {};
    std::optional<QString> cariOzelKod {};
    std::optional<QString> cariOzelKod2 {};
    std::optional<QString> cariOzelKod3 {};
    std::optional<QString> cariOzelKod4 {};
    std::optional<QString> cariOzelKod5 {};
    std::optional<QString> cariYetkiKodu {};
    std::optional<QString> cariGrupKodu {};
    std::optional<QString> cariAdres {};
    std::optional<QString> cariIlceKodu {};
    std::optional<QString> cariIlce {};
    std::optional<QString> cariSehirKodu {};
    std::optional<QString> cariSehir {};
    std::optional<QString> cariUlkeKodu {};
    std::optional<QString> cariUlke {};
    std::optional<qint64> cariPostaKodu {};
    std::optional<QString> cariTelefon {};
    std::optional<QString> cariTelefon2 {};
    std::optional<QString> cariTelefon3 {};
    std::optional<QString> cariVergiDairesi {};
    std::optional<QString> cariVergiNo {};
    std::optional<QString> cariTckNo {};
    std::optional<QString> cariAdi {};
    std::optional<QString> cariSoyadi {};
    std::optional<qint64> cariSahisSirketi {};
    std::optional<QString> cariEposta {};
    std::optional<QString> cariEposta2 {};
    std::optional<QString> cariEposta3 {};
    std::optional<QString> cariYetkili {};
    std::optional<qint64> cariEfatura {};
    std::optional<qint64> cariEfaturaTuru {};
    std::optional<QString> cariEfaturaPk {};
    std::optional<QString> cariEfaturaGb {};
    std::optional<QString> cariEirsaliyePk {};
    std::optional<QString> cariEirsaliyeGb {};
    std::optional<qint64> cariEfaturaGonderimSekli {};
    std::optional<qint64> cariDovizTipi {};
    std::optional<double> cariRiskLimiti {};
    std::optional<qint64> cariRiskAsimKontrol {};
    std::optional<QString> cariAciklama {};
    std::optional<qint64> cariSatisTemsilcisi {};
    std::optional<QString> cariWebAdresi {};
    std::optional<qint64> cariVadeGunSayisi {};
    std::optional<qint64> cariRotaGunu {};
    std::optional<qint64> cariRotaSirasi {};
    std::optional<QString> cariIban {};
    std::optional<QString> guid {};
    std::optional<qint64> erpId {};
    std::optional<QString> erpKod {};
    std::optional<qint64> b2bAktif {};
    std::optional<QString> b2bKullaniciAdi {};
    std::optional<QString> b2bSifre {};
    // The only member holding bytes; comparing two records compares this content too.
    std::optional<QByteArray> cariResim {};
    std::optional<double> cariIndirimOrani {};
    // This and the next two are the fields the table marks as money. An empty one means no amount
    // was given, which is not the same as 0.0.
    std::optional<double> borc {};
    std::optional<double> alacak {};
    std::optional<double> bakiye {};

    static TblCariKart fromJson(const Json &row);
    Json toJson() const;
    // The kind of a key of the record; nothing for a key that is no field.
    static std::optional<FieldKind> kindOf(std::string_view key);
    // The value under a key in toJson(); null for a key that is no field.
    Json operator[](std::string_view key) const;

    // Compares member by member. An empty optional differs from one holding zero, so borc unset
    // and borc 0.0 make two records unequal, and doubles must match exactly, without tolerance.
    bool operator==(const TblCariKart &) const = default;
};
