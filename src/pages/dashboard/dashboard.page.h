#pragma once

#include "library/classes/json.h"

#include <QColor>
#include <QIcon>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

// The firm's overview: today's sales, balances, monthly charts, cash boxes and banks, the largest
// balances, the best sellers and the latest transactions, from nine "/Dashboard" calls that run
// together; the page is drawn once all of them have finished.
class DashboardPage : public QWidget {
    Q_OBJECT
public:
    // Layout by the page's own width: wide from 900, medium from 600, narrow below.
    enum class Yerlesim { genis, orta, dar };
    static Yerlesim yerlesimFor(int width);

    explicit DashboardPage(QWidget *parent = nullptr);
    ~DashboardPage() override;

    // Loads everything: on creation, from the refresh button and from pull-to-refresh.
    QCoro::Task<void> tumunuYukle();

    bool yukleniyor() const { return m_yukleniyor; }
    Yerlesim yerlesim() const { return m_yerlesim; }
    // How many times the content has been built (one per finished load, and per layout change).
    int cizimSayisi() const { return m_cizimSayisi; }

    // The slots, as the last answers left them.
    const JsonObject &ozet() const { return m_ozet; }
    const JsonArray &aylikSatis() const { return m_aylikSatis; }
    const JsonArray &aylikSatinalma() const { return m_aylikSatinalma; }
    const JsonArray &kasalar() const { return m_kasalar; }
    const JsonArray &bankalar() const { return m_bankalar; }
    const JsonArray &sonIslemler() const { return m_sonIslemler; }
    const JsonArray &topAlacak() const { return m_topAlacak; }
    const JsonArray &topBorc() const { return m_topBorc; }
    const JsonArray &enCokSatan() const { return m_enCokSatan; }

    // "14 Aralık 2026".
    static QString tarihMetni(const QDate &date);

Q_SIGNALS:
    // All nine requests of a load have finished and the page is drawn.
    void yuklendi();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One summary card.
    struct KartData {
        QString title;
        QString value;
        QIcon icon;
        QColor color;
    };

    QCoro::Task<void> fetchOzet();
    // A list slot from the "resultObject" array of path (with alan: the array under that member of
    // it; missing, the slot becomes empty); left as it was when no answer came.
    QCoro::Task<void> fetchListe(QString path, JsonArray DashboardPage::*hedef, const char *alan = nullptr, Json body = nullptr);
    // The "resultObject" of a call, or nothing when no answer came.
    QCoro::Task<std::optional<Json>> sonucGetir(QString path, Json body);

    void setYukleniyor(bool on);
    void ciz();

    QWidget *baslik();
    QWidget *ozetKartlar(bool genis, bool orta);
    QWidget *ozetKartWidget(const KartData &kart);
    QWidget *grafikKart(const QString &title, const JsonArray &rows, const QColor &color);
    QWidget *kasaBankaKart();
    QWidget *seksiyon(const QString &title, const QIcon &icon, const QColor &color);
    QWidget *bakiyeSatir(const QIcon &icon, const QColor &color, const QString &name, const QString &amount);
    static QString para(const Json *value);
    QWidget *cariListe(const QString &title, const JsonArray &rows, const QColor &color);
    QWidget *enCokSatanKart();
    QWidget *sonIslemlerKart();
    QWidget *dashKart(const QString &title, QWidget *content);

    // State, in order.
    JsonObject m_ozet;
    JsonArray m_aylikSatis;
    JsonArray m_aylikSatinalma;
    JsonArray m_kasalar;
    JsonArray m_bankalar;
    JsonArray m_sonIslemler;
    JsonArray m_topAlacak;
    JsonArray m_topBorc;
    JsonArray m_enCokSatan;
    bool m_yukleniyor = true;

    Yerlesim m_yerlesim = Yerlesim::genis;
    int m_cizimSayisi = 0;
    QStackedLayout *m_stack;
    QWidget *m_spinner;
    QScrollArea *m_scroll;
    QWidget *m_icerik = nullptr;
    // Pull-to-refresh: where the press started while the column stood at its top, and how far
    // the column has been dragged down past its top since.
    std::optional<int> m_cekmeBaslangic;
    int m_cekilen = 0;
};
