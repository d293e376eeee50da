#pragma once

// Held sales of the retail screen: park the current basket under a label, recall or delete a parked
// one. The dialog shows the screen's own list (not a copy), so a delete shows at once; a hold or a
// recall closes it.

#include "library/classes/odeme.akisi.h"
#include "library/models/tbl.siparis.detay.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QVBoxLayout;

// One held basket, kept in the sales screen's memory only.
struct BekletilmisSatis {
    QString id; // the moment of holding in milliseconds since the epoch
    QString etiket;
    QList<TblSiparisDetay> satirlar;
    std::optional<qint64> cariId;
    std::optional<QString> cariUnvan;
    std::optional<double> cariIndirimOrani; // restored on recall, so later lines take the customer's rate
    int fisTur = 8; // Perakende::kSatis or kIade
    // The sale's payment state (receipts, the booked invoice and its pending collections), restored on recall.
    std::shared_ptr<OdemeAkisi::Satis> odeme;

    // VAT included, after discounts.
    double toplam() const;
};

class BekletDialog : public QWidget {
    Q_OBJECT
public:
    BekletDialog(QList<BekletilmisSatis> &bekleyenler, const QList<TblSiparisDetay> &mevcutSepet,
        std::function<void(const BekletilmisSatis &)> onGeriAl, std::function<void(const QString &)> onBeklet,
        std::function<QCoro::Task<void>(const QString &)> onSil, QWidget *parent = nullptr);

    // Shown as a dialog that a tap outside closes; completes when it has closed.
    static QCoro::Task<void> goster(QList<BekletilmisSatis> &bekleyenler, const QList<TblSiparisDetay> &mevcutSepet,
        std::function<void(const BekletilmisSatis &)> onGeriAl, std::function<void(const QString &)> onBeklet,
        std::function<QCoro::Task<void>(const QString &)> onSil);

    // The label of a hold: the text as typed, else "Satış #" and the millisecond part of now.
    static QString etiketMetni(const QString &typed, qint64 simdiMs);

    QLineEdit *etiketAlani() const { return m_etiket; }
    void beklet();
    void geriAl(int i);
    // The delete may ask first: the list is drawn again once it has finished.
    QCoro::Task<void> sil(int i);

private:
    void ciz();

    QList<BekletilmisSatis> &m_bekleyenler;
    std::function<void(const BekletilmisSatis &)> m_onGeriAl;
    std::function<void(const QString &)> m_onBeklet;
    std::function<QCoro::Task<void>(const QString &)> m_onSil;
    QLabel *m_sayac = nullptr;
    QLineEdit *m_etiket = nullptr;
    QWidget *m_liste = nullptr;
    QVBoxLayout *m_listeDuzeni = nullptr;
};
