#pragma once

#include "library/components/page/list.page.h"

#include <QColor>
#include <QDateTime>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The activity log: the entries of the firm's log over a date range, by category, type, user and
// text, at most 3000 at a time. The restaurant log starts with the category "cafe". Of two loads in
// flight only the newer one's answer is shown.
class LogListele : public ListPage {
    Q_OBJECT
public:
    explicit LogListele(bool cafe, QWidget *parent = nullptr);
    ~LogListele() override;

    // Loads the users of the user filter (silently).
    QCoro::Task<void> kullanicilariGetir();
    // Picks the start (true) or end date and reloads; a cancelled picker changes nothing. A picked
    // end counts its whole day.
    QCoro::Task<void> tarihSec(bool baslangic);

    // The date as dd.MM.yyyy.
    static QString tarihMetin(const QDateTime &date);
    // A "tarih" value as dd.MM.yyyy HH:mm:ss; "" when null or unreadable.
    static QString zamanMetin(const Json &value);
    // The name of an entry type, "Tip " and the number for a type outside the list.
    static QString tipAdi(qint64 tip);
    // The colour of an entry type; grey for a type outside the list.
    static Theme::Role tipRolu(qint64 tip);
    static QColor tipRengi(qint64 tip) { return Theme::color(tipRolu(tip)); }

    // The request body of the list load for these filters (in the order the service reads them).
    static Json listeGovdesi(const QDateTime &tarih1, const QDateTime &tarih2, const QString &aranan, int logTipi,
        const QString &kategori, qint64 kullaniciId);

    QDateTime tarih1() const { return m_tarih1; }
    QDateTime tarih2() const { return m_tarih2; }
    QString kategori() const { return m_kategori; }
    int logTipi() const { return m_logTipi; }
    qint64 kullaniciFiltre() const { return m_kullaniciId; }
    const JsonArray &kullanicilar() const { return m_kullanicilar; }

Q_SIGNALS:
    // A list load has ended (with or without an answer) and the page is drawn.
    void listeYuklendi();
    // The user load has ended.
    void kullanicilarYuklendi();

protected:
    void extendBody(JsonObject &body) const override;
    void showEvent(QShowEvent *event) override;

private:
    void ciz();
    void kullaniciSeciciDoldur();
    void kategoriSec(const QString &kategori);
    void yukle();

    QDateTime m_tarih1;
    QDateTime m_tarih2;
    bool m_bitisSimdi = true; // the end is still "now", not a picked day
    QString m_kategori;
    int m_logTipi = -1;
    qint64 m_kullaniciId = 0;
    JsonArray m_kullanicilar;
    QPushButton *m_baslangicKutusu = nullptr;
    QPushButton *m_bitisKutusu = nullptr;
    QPushButton *m_tumuChip = nullptr;
    QPushButton *m_cafeChip = nullptr;
    QComboBox *m_tipSecici = nullptr;
    QComboBox *m_kullaniciSecici = nullptr;
    QLineEdit *m_arama = nullptr;
    QToolButton *m_yenile = nullptr;
    QLabel *m_sayac = nullptr;
};

// The date picker of the log's bounds: Turkish, 1 January 2000 to 1 January 2100, in the accent
// colour; the chosen day at 00:00, or nothing when cancelled.
QCoro::Task<std::optional<QDateTime>> logTarihSecici(QDateTime baslangic);
