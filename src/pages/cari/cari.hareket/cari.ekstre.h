#pragma once

#include "library/components/page/list.page.h"

#include <QHash>

class ProgressRing;
class QLabel;
class QScrollArea;
class QToolButton;

// The statement of one account: its movements oldest first with a running balance ("BAKIYE"), as a
// grid or as cards with day headers and a summary bar; invoice rows can show their item lines.
class CariEkstre : public ListPage {
    Q_OBJECT
public:
    CariEkstre(qint64 cariId, QString cariUnvani, QWidget *parent = nullptr);

    qint64 cariId() const { return m_cariId; }
    QString cariUnvani() const { return m_cariUnvani; }
    QString baslik() const;

    // --- state ---
    bool mobilGorunum() const { return ownViewShown(); }
    bool faturaDetay() const { return m_faturaDetay; }
    bool detayYukleniyor() const { return m_detayYukleniyor; }
    const QHash<qint64, JsonArray> &malzemeOnbellek() const { return m_onbellek; }

    // Sorts the rows by date (unreadable: 1 January 1970) and writes the running balance into them.
    // A balance past the range of a double is refused: the rows are emptied and false returned.
    static bool siralaVeBakiyeHesapla(JsonArray &rows);
    // The rows of a search answer in the whole statement's order, each with the running balance of
    // the same movement there (rows compared member by member, equal ones taken in turn); a row the
    // whole statement lacks gets no balance and goes last.
    static void bakiyeleriAktar(JsonArray &rows, const JsonArray &butun);
    // The rows of the grid: statement rows, with the item rows of cached invoices while details show.
    JsonArray tabloSatirlari() const;
    // The cached lines of an invoice row; nothing unless it is an invoice whose lines are cached.
    std::optional<JsonArray> malzemeKalemleri(const Json &row) const;
    double sonBakiye() const;
    double toplamBorc() const;
    double toplamAlacak() const;
    // An item row of the grid built from one cached line of an invoice row.
    static Json malzemeSatiri(const Json &faturaSatiri, const Json &kalem);

    // The printout's HTML, before transliteration (firm block from Static). The final balance is the
    // last row's unless given (a search prints the matching rows with the whole statement's balance).
    static QString ekstreHtml(const JsonArray &rows, bool faturaDetay, const QHash<qint64, JsonArray> &onbellek,
        const QString &cariUnvani, const QDate &bugun, std::optional<double> sonBakiye = std::nullopt);

    // --- what the page does ---
    QCoro::Task<void> faturaDetaylariGetir();
    QCoro::Task<void> faturaDetayToggle();
    void gorunumDegistir();
    QCoro::Task<void> ekstrePdfAl();
    void ciz();

    // --- views (tests) ---
    QToolButton *detayButonu() const { return m_detayButon; }
    QToolButton *gorunumButonu() const { return m_gorunumButon; }
    QWidget *mobilListe() const { return m_mobilKutu; }
    QWidget *ozetBari() const { return m_ozet; }

protected:
    QCoro::Task<void> prepareRows() override;
    void extendBody(JsonObject &body) const override;
    void rowsLoaded() override { ciz(); }
    std::shared_ptr<const JsonArray> gridRows() const override { return std::make_shared<const JsonArray>(tabloSatirlari()); }
    QCoro::Task<void> rowTapped(Json row) override;

private:
    QWidget *buildMobileView();
    void mobilListeyiYenile();
    void ozetiYenile();
    QWidget *mobilKart(const Json &row);
    QWidget *gunBasligi(const QString &text, bool ilk);

    const qint64 m_cariId;
    const QString m_cariUnvani;
    bool m_faturaDetay = false;
    bool m_detayYukleniyor = false;
    QHash<qint64, JsonArray> m_onbellek;
    // The search text the last list request sent: with one, the answer is not the whole statement.
    mutable QString m_gonderilenArama;
    // The whole statement's final balance, whatever the search.
    double m_sonBakiye = 0.0;
    // Counts the answers taken in: a pass that waited stops when a newer answer came meanwhile.
    quint64 m_hazirlama = 0;
    ProgressRing *m_ring = nullptr;
    QToolButton *m_detayButon = nullptr;
    QToolButton *m_gorunumButon = nullptr;
    QWidget *m_mobile = nullptr;
    QWidget *m_ozet = nullptr;
    QLabel *m_ozetBorc = nullptr;
    QLabel *m_ozetAlacak = nullptr;
    QLabel *m_ozetBakiye = nullptr;
    QScrollArea *m_mobilScroll = nullptr;
    QWidget *m_mobilKutu = nullptr;
};

// A day header text of the statement cards: "5 Ocak 2025"; empty for an unreadable date.
QString cariEkstreGunBasligi(const QDateTime &date);
