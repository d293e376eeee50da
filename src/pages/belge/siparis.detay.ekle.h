#pragma once

// The one line editor of the documents: quantity (with steps), unit price (unlocked by a permission
// key, or taken from the card's prices), VAT rate, three discounts (each under its permission), the
// line note and special code, and a live summary. "Uygula" answers the edited line.
//
//   const std::optional<TblSiparisDetay> l = co_await SiparisDetayEkle::duzenle(line, u"FaturaFiyatDegistirebilsin"_s);

#include "library/components/page/page.scaffold.h"
#include "library/models/tbl.siparis.detay.h"

#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QToolButton;

class SiparisDetayEkle : public PageScaffold {
    Q_OBJECT
public:
    SiparisDetayEkle(TblSiparisDetay detay, QString fiyatYetkiKey, QWidget *parent = nullptr);

    // Shows the editor as a modal page; the applied line, or nothing when it was closed otherwise.
    static QCoro::Task<std::optional<TblSiparisDetay>> duzenle(TblSiparisDetay detay, QString fiyatYetkiKey);

    // The texts the fields open with.
    static QString fiyatMetni(double value); // two decimals when that is exact, else the shortest form
    static QString kdvMetni(double value); // no decimals when whole, else the shortest form
    // A typed number (Ortak::parseNumber), empty is 0; nothing when unreadable.
    static std::optional<double> sayiOku(const QString &text);

    const TblSiparisDetay &detay() const { return m_detay; }
    QLineEdit *alan(const QString &key) const; // "miktar", "birimFiyat", "kdvOrani", "indirim1".., "satirAciklamasi", "ozelKod"
    QLabel *ozet(const QString &name) const; // "ozetBrut", "ozetIndirim", "ozetAra", "ozetKdv", "ozetGenel"
    bool fiyatYetkiAcik() const { return m_fiyatYetkiAcik; }

    void hesapla(); // the working line from the fields, then the summary
    void arttir();
    void azalt();
    QCoro::Task<void> fiyatSec();
    void uygula();

private:
    QLineEdit *sayiAlani(const QString &key, const QString &text, bool enabled);
    QWidget *kart(const QString &caption, QWidget *field, QWidget *trailing = nullptr);
    double oku(const QString &key) const; // the field's number, 0 when unreadable
    void ozetiYaz();

    TblSiparisDetay m_detay;
    QString m_fiyatYetkiKey;
    bool m_fiyatYetkiAcik = true;
    bool m_iskonto1Acik = true;
    bool m_iskonto2Acik = true;
    bool m_iskonto3Acik = true;
    bool m_uygulaniyor = false;
};
