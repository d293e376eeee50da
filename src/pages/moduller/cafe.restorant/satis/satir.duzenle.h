#pragma once

// The line editor of the table sales screen: the unit price including VAT, a discount as a rate or as
// an amount including VAT, and the line's description. It changes nothing itself: it returns what
// was typed (prices without VAT), or a request to move the line.

#include "library/components/page/page.scaffold.h"
#include "library/models/tbl.cr.siparis.h"

#include <QMetaType>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;

struct SatirDuzenleSonuc {
    double birimFiyat = 0; // without VAT
    double indirimOrani = 0;
    double indirimTutari = 0; // of the whole line, without VAT
    std::optional<QString> aciklama;
    bool tasimaIstegi = false;
};
Q_DECLARE_METATYPE(SatirDuzenleSonuc)

class SatirDuzenle : public PageScaffold {
    Q_OBJECT
public:
    explicit SatirDuzenle(TblCrSiparisDetay satir, QWidget *parent = nullptr);

    // Opens the editor as a small modal page: what it returns, or nothing when it was closed.
    static QCoro::Task<std::optional<SatirDuzenleSonuc>> ac(TblCrSiparisDetay satir);

    // A typed number (Ortak::parseNumber); nothing when it does not read.
    static std::optional<double> oku(const QString &text);
    // Cents, two decimals with a point, a trailing ".00" dropped (12, 12.50).
    static QString metin(double value);

    bool oranMi() const { return m_oranMi; }
    void setOranMi(bool oran);
    QLineEdit *fiyatAlani() const { return m_fiyat; }
    QLineEdit *indirimAlani() const { return m_indirim; }
    QLineEdit *aciklamaAlani() const { return m_aciklama; }
    QPushButton *uygulaButonu() const { return m_uygula; }
    QPushButton *tasiButonu() const { return m_tasi; }
    QWidget *iskontoBolumu() const { return m_iskonto; }

private:
    void kaydet();
    void cizIndirim();
    double kdvCarpan() const;

    TblCrSiparisDetay m_satir;
    bool m_indirimYetkisi;
    bool m_oranMi = true;
    QLineEdit *m_fiyat = nullptr;
    QLineEdit *m_indirim = nullptr;
    QLineEdit *m_aciklama = nullptr;
    QLabel *m_indirimEtiketi = nullptr;
    QPushButton *m_oranCipi = nullptr;
    QPushButton *m_tutarCipi = nullptr;
    QPushButton *m_uygula = nullptr;
    QPushButton *m_tasi = nullptr;
    QWidget *m_iskonto = nullptr;
};
