#pragma once

// What the grid reports share: their column shorthands and the pickers of their drawers.

#include "library/components/page/list.page.h"

// A column: title, key, type, and its width (a fixed one, 0 for a free one, -1 from the content).
NwCell raporKolonu(const QString &title, const QString &key, enmCellType type = enmCellType::string, double width = 0,
    bool total = false, bool visible = true);
// The account picker of a drawer: the chosen card's id, or its title, with "Seçili Cari" for none.
Filter::Pick cariSecimi(bool unvanGonder);
// The warehouse picker: the chosen row's id (-1 when none), or its name, with "Seçili Depo" for none.
Filter::Pick depoSecimi(bool adGonder);
// The 30 days before now (times kept) as the range under these keys, before the first load; the end
// reads to the moment of each load.
void raporAraligiOtuzGun(ListPage *page, const QString &from, const QString &to);
