#pragma once

#include "library/classes/bridge.istemci.h"
#include "library/classes/json.h"
#include "library/classes/tcp.baglanti.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTcpSocket;
class QToolButton;
class QVBoxLayout;

// A technician's page for trying the fiscal cash register through the local device bridge by
// hand: one connection kept open, a sale composed item by item, every line sent and received in
// a log. Page key "yazarkasa_test".
class PosSalePage : public QWidget {
    Q_OBJECT
public:
    struct SaleItem {
        QString name;
        double birimFiyat = 0;
        double miktar = 1;
        double indirimOrani = 0;
        double indirimTutari = 0;
        qint64 section = 1;

        double tutar() const { return birimFiyat * miktar - indirimTutari; }
        // Prices ×100, quantity ×1000, discount rate ×100 and amount ×1000, rounded half away from
        // zero; "unit" the decimal number 0.0. A value the register cannot carry gives the refusal
        // that names item `sira` (from 1).
        CihazSonucu<JsonObject> toJson(int sira = 1) const;
    };

    explicit PosSalePage(QWidget *parent = nullptr);
    ~PosSalePage() override;

    // "25.00 ₺"
    static QString formatPrice(double value);
    double total() const;
    bool connected() const { return m_connected; }
    // The log keeps its last kLogSatiri lines, each cut at TcpBaglanti::kSatirSiniri characters.
    static constexpr int kLogSatiri = 200;
    QString logText() const;
    const QList<SaleItem> &items() const { return m_items; }

private:
    QCoro::Task<void> connectToBridge();
    void disconnectFromBridge();
    void addItem();
    void removeItem(int index);
    void sendTransaction();
    void showSnack(const QString &text, const QColor &color);
    void onReadyRead();
    void onSocketError();
    void onSocketClosed();
    void appendLog(const QString &line);
    void setLog(const QString &line);
    void logDurumu();
    void refreshState();
    void refreshItems();

    QPointer<QTcpSocket> m_socket;
    bool m_connected = false;
    bool m_connecting = false;
    QByteArray m_buffer; // what came after the last line
    SatirArama m_arama;
    qint64 m_requestNo = 1;
    QList<SaleItem> m_items;

    QLabel *m_chip = nullptr;
    QToolButton *m_chipIcon = nullptr;
    QLineEdit *m_host = nullptr;
    QLineEdit *m_port = nullptr;
    QPushButton *m_connect = nullptr;
    QPushButton *m_disconnect = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_price = nullptr;
    QLineEdit *m_quantity = nullptr;
    QLineEdit *m_discountRate = nullptr;
    QLineEdit *m_discountAmount = nullptr;
    QLineEdit *m_section = nullptr;
    QLabel *m_totalLabel = nullptr;
    QVBoxLayout *m_itemList = nullptr;
    QComboBox *m_paymentType = nullptr;
    QCheckBox *m_invoice = nullptr;
    QPushButton *m_send = nullptr;
    QPlainTextEdit *m_logView = nullptr;
    QLabel *m_logEmpty = nullptr;
};
