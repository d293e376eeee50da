#pragma once

#include "library/components/page/list.page.h"

// The production recipes: the menu page (mod 1, any value but 2) and the recipe picker (mod 2: a
// tap closes the list with the row unchanged). "Yeni Reçete" and "Düzenle" open the recipe editor
// as a page and reload after it closes, whatever it returns.
class ReceteListele : public ListPage {
    Q_OBJECT
public:
    explicit ReceteListele(int mod, QWidget *parent = nullptr);

    int mod() const { return m_mod; }
    // The picker in a big modal: the tapped row, or nothing.
    static QCoro::Task<std::optional<Json>> receteSec();
    // The "Aktif"/"Pasif" text of a row's "aktiflik" (missing counts as 1).
    static bool aktif(const Json &aktiflik);

    QCoro::Task<void> yeniRecete();
    QCoro::Task<void> duzenle(Json row);
    QCoro::Task<void> uretimEmriOlustur(Json row);
    QCoro::Task<void> uretimEmirleri();
    QCoro::Task<void> malzemeIhtiyacAnalizi();
    QCoro::Task<void> sil(Json row);

private:
    const int m_mod;
};
