#pragma once

// The firm logo as prints use it: the raster the receipt printers print (the 80 mm retail receipt
// 576 dots wide, the restaurant's bills 384) and the picture the print designs show. Firms upload
// phone photos as logos, which take a second and over 100 MB to decode; so a logo is decoded once, on
// a worker, for all three, and what they print is kept by the logo's text. A print asks for it in its
// coroutine; one that asks while it is made waits for the same decode.
//
//   co_await PrintLogo::shared().prepare();
//   if (const PrintLogo::Printed *logo = PrintLogo::shared().ready())
//       firma.logoRasteri = logo->fisRasteri;

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

class PrintLogo : public QObject {
    Q_OBJECT
public:
    struct Printed {
        std::optional<QByteArray> fisRasteri; // EscPosFis::kLogoGenislik dots wide; nothing when it cannot print
        std::optional<QByteArray> hesapRasteri; // EscPos::kLogoGenisligi dots wide
        QString src; // the designs' data address (Tasarim::logoSrc), "" when it cannot be shown
    };

    explicit PrintLogo(QObject *parent = nullptr);
    ~PrintLogo() override;

    // The process's logo.
    static PrintLogo &shared();

    // Until what prints need of the firm logo as it stands now ("FirmaLogo") is kept: made on a
    // worker once per logo text, or waited for while it is made.
    QCoro::Task<void> prepare();
    // What is kept for the firm logo as it stands now; null for no logo, or before prepare() ends.
    const Printed *ready() const;
    // Decodes started so far.
    int decodes() const { return m_decodes; }

Q_SIGNALS:
    void made();

private:
    QCoro::Task<void> make(QString text);

    QString m_text; // of what is kept
    std::optional<Printed> m_printed;
    QString m_making; // the text being made; a decode of another one is dropped
    int m_decodes = 0;
};
