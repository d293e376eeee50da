#pragma once

// The stock costs of a document being entered: per stock the last purchase price, the average
// cost, the document's sale price and the profit. Opened from the document's "Maliyetler".
//
//   StokMaliyetSayfasi::ac(fisDetaylar);                  // pushes the page, does not wait
//   auto *page = new StokMaliyetSayfasi({3, 7}, {{3, 120.0}, {7, 0.0}});

#include "library/classes/json.h"
#include "library/components/nw.adv.table/nw.adv.table.cell.h"
#include "library/components/page/page.scaffold.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

class PwAdvancedTable;
class QLabel;
class QLineEdit;
class QStackedWidget;

class StokMaliyetSayfasi : public PageScaffold {
    Q_OBJECT
public:
    StokMaliyetSayfasi(QList<qint64> stokIdler, QHash<qint64, double> satisFiyatlari, QWidget *parent = nullptr);

    // The stocks of a document's lines in first-seen order and each one's unit sale price (net of
    // discounts, before VAT; a stock on several lines takes the plain mean of their prices), as
    // Belge::satisFiyatlari reads them.
    struct Fiyatlar {
        QList<qint64> stokIdler;
        QHash<qint64, double> satisFiyatlari;
    };
    static Fiyatlar satisFiyatlari(const JsonArray &fisDetaylar);
    // "Maliyetler": pushes the page for these lines without waiting for it.
    static void ac(const JsonArray &fisDetaylar);

    // A service row with "fisSatisFiyati", "karTutari" and "karMarji" added.
    static JsonObject satir(const JsonObject &maliyet, const QHash<qint64, double> &satisFiyatlari);
    // The texts of the profit cells: "+20,00 ₺" / "-30,00 ₺"; "+%20.0" / "%-20.0", "-" without a price.
    static QString karTutariMetni(const Json &row);
    static QString karMarjiMetni(const Json &row);
    // The grid's columns; the two profit cells are drawn by their builders.
    static QList<NwCell> sutunlar();

    const JsonArray &maliyetler() const { return m_maliyetler; }
    JsonArray filtrelenmis() const;
    bool yukleniyor() const { return m_yukleniyor; }
    QLineEdit *aramaAlani() const { return m_arama; }
    PwAdvancedTable *tablo() const { return m_tablo; }

    QCoro::Task<void> listele();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void aramaDegisti(const QString &text);
    void goster();

    QList<qint64> m_stokIdler;
    QHash<qint64, double> m_satisFiyatlari;
    JsonArray m_maliyetler;
    bool m_yukleniyor = false;
    QString m_aramaMetni;
    int m_yukleme = 0; // the newest load; an older answer is dropped
    bool m_basladi = false;

    QLineEdit *m_arama = nullptr;
    QLabel *m_baslik = nullptr;
    QStackedWidget *m_govde = nullptr;
    PwAdvancedTable *m_tablo = nullptr;
};
