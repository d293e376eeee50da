#pragma once

#include "library/components/page/list.page.h"

#include <optional>

// The cheque and note list: the menu page (mod 1) or the endorsement's picker (mod 2), which
// lists only its kind and state presets.
class CekSenetHareketleri : public ListPage {
    Q_OBJECT
public:
    CekSenetHareketleri(int mod, std::optional<int> cekSenetTipi = std::nullopt, std::optional<int> cekSenetSonDurum = std::nullopt,
        QWidget *parent = nullptr);

    // "Yeni Kayıt": the kind sheet, then the form of a new paper; the list reloads either way.
    QCoro::Task<void> yeniKayit();
    QCoro::Task<void> duzenle(Json row);
    QCoro::Task<void> durumGuncelle(Json row);
    QCoro::Task<void> sil(Json row);
};

// The state dialog over the whole window: states 1 to 4, the current one marked; the tapped
// state, or nothing when closed.
class CekSenetDurumDialog {
public:
    static QCoro::Task<std::optional<int>> goster(int cekSenetSonDurum);
};
