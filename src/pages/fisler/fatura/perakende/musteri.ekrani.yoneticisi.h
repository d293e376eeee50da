#pragma once

// The customer display's manager on the sales screen's side: it opens the display window (a second
// process of this program on the second screen) when the user's flag allows it and two screens are
// attached, sends the basket after each redraw when it changed, and closes the window with the
// screen. One update is in flight at a time; a newer basket replaces one waiting to be sent or
// retried, so the display never goes back to an older basket.

#include "library/classes/json.h"
#include "library/models/tbl.siparis.detay.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace platform {
class DisplayWindow;
}

class MusteriEkraniYoneticisi {
public:
    static constexpr int kAzamiDeneme = 5;
    static constexpr int kBeklemeMs = 300;

    MusteriEkraniYoneticisi();
    ~MusteriEkraniYoneticisi();

    QCoro::Task<void> ac();
    void guncelle(const QList<TblSiparisDetay> &sepet, double genelToplam);
    QCoro::Task<void> kapat();

    // The "sepetGuncelle" map of a basket and its total.
    static JsonObject sepetVerisi(const QList<TblSiparisDetay> &sepet, double genelToplam);

    bool acik() const { return m_pencere != nullptr; }
    int gonderimSayisi() const { return m_gonderim; }
    std::optional<QString> sonVeri() const { return m_sonVeri; }

private:
    QCoro::Task<void> gonder();

    std::shared_ptr<platform::DisplayWindow> m_pencere;
    std::optional<QString> m_sonVeri; // the last basket the display accepted
    std::optional<JsonObject> m_bekleyen; // the newest basket not sent yet
    bool m_gonderiliyor = false;
    bool m_aciliyor = false;
    int m_gonderim = 0;
    // The manager's life: a send that outlives it stops.
    std::shared_ptr<bool> m_canli = std::make_shared<bool>(true);
};
