#pragma once

#include "library/components/page/list.page.h"

#include <optional>

// The price records: the menu page "fiyatlar" over every card, the prices of one card (title bar
// with its name), and the price picker (mod 1: a tap answers the row, whose "fiyat" the caller takes).
//
//   std::optional<Json> fiyat = co_await Fiyatlar::sec(kart);
class Fiyatlar : public ListPage {
    Q_OBJECT
public:
    explicit Fiyatlar(std::optional<Json> stok = std::nullopt, bool appBarGoster = false, int mod = 0, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<Json>> sec(Json stok);

    int mod() const { return m_mod; }

    // Cells of the price grids (the bulk change shows them too).
    static QString fiyatTipiMetni(const Json &value);
    static QString dovizMetni(const Json &value);
    static QString kdvMetni(const Json &value);

protected:
    QCoro::Task<void> rowTapped(Json row) override;
    void extendBody(JsonObject &body) const override;

private:
    QCoro::Task<void> yeniFiyat();
    static ListSpec liste(Fiyatlar *self, const std::optional<Json> &stok, bool appBarGoster, int mod);

    std::optional<Json> m_stok;
    const int m_mod;
};
