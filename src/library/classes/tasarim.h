#pragma once

#include "library/classes/json.h"
#include "library/models/tbl.cari.kart.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

struct BankaFisModel;
struct KasaFisModel;

// Print designs: the service's HTML templates, filled on the client with a record and its lines,
// rendered to PDF by the service ("/Belge/PdfOlusturV5") and handed to the user.
//
// A design is cut at ":PIM:": the first piece is the page, the last the line template. Tokens
// ("#FisNo#") are replaced in one pass over the text, so an inserted value is never scanned
// again; every inserted value is HTML-escaped, except "#kalemler#", which takes the filled lines.
class Tasarim {
public:
    using Degerler = QHash<QString, QString>; // token name without "#" -> value

    struct Parcalar {
        QString sayfa;
        QString satir;
    };
    static Parcalar parcala(const QString &tasarim);
    static QString doldur(const QString &metin, const Degerler &degerler, const QString *kalemler = nullptr);
    static QString htmlKacis(const QString &metin);

    // --- value formats (nullptr: the key is missing) ---
    static QString metin(const Json *value);  // text; numbers as the Json writer writes them
    static QString para(const Json *value);   // "#,##0.00" Turkish
    static QString tarih(const Json *value);  // "dd.MM.yyyy", 01.01.1970 when unreadable
    static QString tam(const Json *value);    // cut towards zero
    static QString currencySymbol(const Json *value); // 1 "$", 20 "€", else "₺"

    // The firm logo as "data:image/png;base64,…", or "" when missing or undecodable; decoded once
    // per logo, off the interface thread (PrintLogo).
    static QCoro::Task<QString> logoSrcGetir();
    // No larger than the firm settings keep a chosen logo.
    static constexpr QSize kLogoKutusu { 800, 800 };
    // The data address of a logo decoded into that box, "" for a null one.
    static QString logoSrc(const QImage &logo);

    // --- trade documents (modules 1, 2, 3) ---
    static Degerler belgeSayfaDegerleri(const Json &baslik, const std::optional<TblCariKart> &cari, const QString &logo);
    static Degerler belgeSatirDegerleri(const Json &satir, int siraNo);
    static QString belgeDoldur(const QString &tasarim, const Json &baslik, const JsonArray &satirlar,
        const std::optional<TblCariKart> &cari, const QString &logo);
    // {"tasarim", "kagitGenislik"}; nothing when no design came (after "Tasarım bulunamadı" when
    // the list had none).
    static QCoro::Task<std::optional<JsonObject>> belgeTasarimGetirDynamic(JsonObject baslik, JsonArray satirlar, int modul);
    static QCoro::Task<void> belgeYazdirDynamic(JsonObject baslik, JsonArray satirlar, int modul);

    // --- bank and cash vouchers (modules 4, 5); nothing when the voucher or the design is missing ---
    static Degerler bankaFisDegerleri(const BankaFisModel &fis, const std::optional<TblCariKart> &cari, const QString &logo);
    static Degerler kasaFisDegerleri(const KasaFisModel &fis, const std::optional<TblCariKart> &cari, const QString &logo);
    static QCoro::Task<std::optional<QString>> bankaFisTasarimGetir(qint64 id);
    static QCoro::Task<std::optional<QString>> kasaFisTasarimGetir(qint64 id);
    static QCoro::Task<void> bankaFisYazdir(qint64 id);
    static QCoro::Task<void> kasaFisYazdir(qint64 id);

    // --- service form (module 60), printed through the print dialog on A4 ---
    static Degerler servisSayfaDegerleri(const Json &kayit, const QString &logo);
    static Degerler servisSatirDegerleri(const Json &satir, int siraNo);
    static QCoro::Task<std::optional<QString>> servisTasarimGetir(JsonObject kayit, JsonArray satirlar);
    static QCoro::Task<void> servisYazdir(JsonObject kayit, JsonArray satirlar);

    // The PDF of the filled page, or nothing (the service client has shown its failure).
    static QCoro::Task<std::optional<QByteArray>> pdfOlustur(QString html);

    static inline const QString kPaylasimAdi = QStringLiteral("document.pdf");
    static inline const QString kBelgeAdi = QStringLiteral("Document");
};
