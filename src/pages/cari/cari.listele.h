#pragma once

#include "library/components/page/list.page.h"

// The account list: the menu page "cari" (mod 1), the picker of one account (mod 2) and the picker
// of several (mod 3). Desktop grid from 700 pixels of window width, cards below.
//
//   std::optional<Json> cari = co_await CariListele::sec();              // one account's row
//   std::optional<JsonArray> cariler = co_await CariListele::secCoklu();
class CariListele : public ListPage {
    Q_OBJECT
public:
    explicit CariListele(int mod = 1, std::optional<QString> secimBasligi = std::nullopt, QWidget *parent = nullptr);

    // The picker of one account in a modal page; nothing when closed without a pick.
    static QCoro::Task<std::optional<Json>> sec(std::optional<QString> secimBasligi = std::nullopt);
    // The picker of several accounts; nothing when closed without "Onayla".
    static QCoro::Task<std::optional<JsonArray>> secCoklu(std::optional<QString> secimBasligi = std::nullopt);

    // The sort options of the drawer, in its order.
    static const QList<SortOption> &siralamaSecenekleri();
    // The mobile card's balance badge text: "1.234,50 (B)" or "150,00 (A)".
    static QString bakiyeRozeti(const std::optional<double> &bakiye);
    // A balance's side: debit ("(B)") above zero, credit ("(A)") otherwise.
    static bool borcBakiyesi(double bakiye) { return bakiye > 0; }

protected:
    void extendBody(JsonObject &body) const override;

private:
    QCoro::Task<void> yeniCari();
    QCoro::Task<void> altMenu(QList<RowAction> menu, QString baslik, Json cari);
    QCoro::Task<void> cariSil(Json cari);
    QList<RowAction> satisIslemleri(int fisTur) const;
    QList<RowAction> tahsilatOdeme() const;
    QList<RowAction> iliskiliBelgeler() const;
};
