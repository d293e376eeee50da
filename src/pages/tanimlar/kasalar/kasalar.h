#pragma once

#include "pages/tanimlar/hareketli.tanim.liste.h"

// The cash box list: the menu page (mod 1) and the cash box picker (mod 2).
class Kasalar : public HareketliTanimListe {
    Q_OBJECT
public:
    explicit Kasalar(int mod, QWidget *parent = nullptr);

    // Shows the picker; the tapped cash box row (with "id" and "kasaAciklamasi"), or nothing.
    static QCoro::Task<std::optional<Json>> kasaSec();

    // The cash movements screen registers itself here; until then an under-construction page opens.
    static void setHareketSayfasi(HareketSayfasi make);
    static QWidget *hareketSayfasi(qint64 kasaId, qint64 cariId, const QString &cariUnvan);

protected:
    QWidget *editor(qint64 id) const override;
    QWidget *hareketler(qint64 id) const override;
};
