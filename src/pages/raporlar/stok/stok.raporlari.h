#pragma once

// The stock reports: the warehouse pivot (one column per warehouse of the answer), the inventory
// list and the detailed sales by stock item.

#include "library/components/page/list.page.h"

class AmbarDurumRaporu : public ListPage {
    Q_OBJECT
public:
    AmbarDurumRaporu();
    // The warehouse keys of the rows: every key but the fixed stock keys, each once, ordered by
    // UTF-16 code unit (case-sensitive, not by locale).
    static QStringList depoAnahtarlari(const JsonArray &rows);
    static QList<NwCell> buildCells(const QStringList &depolar);
    const QStringList &depolar() const { return m_depolar; }
    QWidget *bosGorunum() const { return m_bos; }

protected:
    std::optional<JsonArray> rowsOf(Json &answer) override;
    void rowsLoaded() override;

private:
    QStringList m_depolar;
    QWidget *m_bos = nullptr;
};

class EnvanterRaporu : public ListPage {
    Q_OBJECT
public:
    EnvanterRaporu();
};

class AyrintiliSatisRaporu : public ListPage {
    Q_OBJECT
public:
    AyrintiliSatisRaporu();
};
