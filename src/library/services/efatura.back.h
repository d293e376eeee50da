#pragma once

#include "library/classes/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

// The outcome of a call that fails with a message for the user: the value, or the message (the
// service's "resultMessage" when it sent one, else the call's own text).
template <class T> struct EFaturaSonucu {
    std::optional<T> deger {};
    std::optional<QString> hata {};
    bool basarili() const { return !hata.has_value(); }
    // The failure as it prints: "Exception: " and the message.
    QString yazili() const { return QStringLiteral("Exception: ") + hata.value_or(QString()); }
};

// The failure text without its first "Exception: " (what screens that show the bare message show).
QString efaturaHataMetni(const QString &yazili);

// The client of the service's e-invoice integrator calls ("/VuviEFatura/..."). It keeps no state;
// every screen that needs it holds its own. Three identifiers meet here and are never mixed: the
// ETTN (text: "documentId" of a list row, "ettn" of a document row), the e-invoice number (row
// "invoiceId") and the local invoice id (integer "id" of a document row, sent as "faturaId").
class EFaturaBack {
public:
    // The rows "resultObject"."value"."items" of page 0 (size 100) of the range; empty on any failure.
    QCoro::Task<JsonArray> gelenListele(QDateTime baslangic, QDateTime bitis);
    QCoro::Task<JsonArray> gonderilenListele(QDateTime baslangic, QDateTime bitis);
    // The integrator's PDF of an e-invoice as Base64 ("Inbox" or "Outbox"); nothing on failure.
    QCoro::Task<std::optional<QString>> pdfGetir(QString ettn, QString yon);
    // The preview PDF (Base64) of a local invoice not sent yet.
    QCoro::Task<EFaturaSonucu<QString>> faturaOnizlePdf(qint64 faturaId);
    // Sends a local invoice: the whole answer, unread; null without one.
    QCoro::Task<Json> faturaGonder(qint64 faturaId);
    // Queues a failed e-invoice again: the text for the user.
    QCoro::Task<EFaturaSonucu<QString>> yenidenGonder(QString ettn);
    // The receivers' answers (an empty list when none came yet).
    QCoro::Task<EFaturaSonucu<JsonArray>> yanitDurumuSorgula(QStringList ettnler);
    // A temporary link to the e-invoice.
    QCoro::Task<EFaturaSonucu<QString>> geciciLinkOlustur(QString ettn);
    // The detail of an incoming e-invoice (a copy of its own).
    QCoro::Task<EFaturaSonucu<JsonObject>> gelenFaturaDetay(QString ettn);
    // Marks an incoming e-invoice as taken over.
    QCoro::Task<EFaturaSonucu<bool>> gelenFaturayaArsivle(QString ettn);
    // The remaining credits ("resultObject"."data" when an object); nothing otherwise.
    QCoro::Task<std::optional<JsonObject>> kalanKontor();

    // Checks every account against the integrator's taxpayer registry: the rows of accounts whose
    // e-invoice standing changed (an empty list when the answer holds none), or nothing when no
    // answer came (the client has shown the failure).
    QCoro::Task<std::optional<JsonArray>> topluMukellefKontrol();
    // Writes the registry's data into the given rows' accounts; true when the service answered and
    // did not refuse (a "resultCode" other than 0).
    QCoro::Task<bool> topluMukellefGuncelle(JsonArray liste);

    // The list reading of the two list calls.
    static JsonArray itemsAl(const Json &cevap);
    // "resultCode" is exactly the number 0.
    static bool kodSifir(const Json &cevap);
    // "resultMessage" as text when the key is present (even ""), else the fallback.
    static QString mesajVeya(const Json &cevap, const QString &yoksa);
};
