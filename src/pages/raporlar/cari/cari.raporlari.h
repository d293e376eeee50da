#pragma once

// The account reports: debtor and creditor accounts, the account summary (one money column per
// document kind of the answer) and the turnover by account.

#include "library/components/page/list.page.h"

class CariBorcAlacakRaporu : public ListPage {
    Q_OBJECT
public:
    // id 0: the accounts that owe the firm; 1: those the firm owes. The flag is not read.
    explicit CariBorcAlacakRaporu(int id, bool flag = false);

protected:
    void extendBody(JsonObject &body) const override;
};

class CariHesapOzetiRaporu : public ListPage {
    Q_OBJECT
public:
    CariHesapOzetiRaporu();
    const QStringList &fisTurleri() const { return m_turler; }
    // One answer row as the grid shows it: the fixed keys and one amount per kind (0 when none).
    static Json pivot(const Json &row, const QStringList &turler);
    // A decoded answer as the page takes it: {"fisTurleri": [the kinds as texts], "satirlar": [its
    // rows pivoted]}, both empty without "resultObject".
    static Json cevapPivotu(const Json &answer);
    // The same from the answer's text, read straight into the display rows (json::parse's failures).
    static std::optional<Json> cevapCoz(std::string_view text, std::string *error);
    static QList<NwCell> kolonlar(const QStringList &turler);

protected:
    std::optional<JsonArray> rowsOf(Json &answer) override;

private:
    QStringList m_turler;
    QStringList m_gosterilen;
};

class CiroRaporu : public ListPage {
    Q_OBJECT
public:
    CiroRaporu();
};
