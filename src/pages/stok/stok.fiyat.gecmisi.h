#pragma once

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"

#include <optional>

#include <qcoro/qcorotask.h>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

// The past sales ("Satış", kind 8) and purchases ("Satınalma", kind 1) of one card, newest first,
// narrowed to one account or all; a tap answers the movement row (the caller takes "birimFiyat").
//
//   std::optional<Json> satir = co_await StokFiyatGecmisi::sec(stokId, stokAdi, cariId, cariUnvani);
class StokFiyatGecmisi : public PageScaffold {
    Q_OBJECT
public:
    StokFiyatGecmisi(qint64 stokId, const QString &stokAdi, qint64 cariId, const QString &cariUnvani, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<Json>> sec(qint64 stokId, QString stokAdi, qint64 cariId, QString cariUnvani);

    bool yukleniyor() const { return m_yukleniyor; }
    bool tumCariler() const { return m_tumCariler; }
    void setTumCariler(bool on);
    QTabBar *sekmeler() const { return m_sekmeler; }
    QCheckBox *tumCarilerKutusu() const { return m_tumKutu; }
    QPushButton *cariCipi() const { return m_cariCipi; }
    // The cards of the tab on screen (object name "fiyatKarti").
    QList<QWidget *> kartlar() const;
    // The rows a tab lists now (8: "Satış", 1: "Satınalma").
    JsonArray satirlar(int fisTur) const;

    QCoro::Task<void> cariSec();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> getir();
    void goster();
    QWidget *kart(const Json &row);

    const qint64 m_stokId;
    qint64 m_cariId;
    QString m_cariAdi;
    bool m_tumCariler;
    bool m_yukleniyor = true;
    bool m_basladi = false;
    JsonArray m_rows;
    QTabBar *m_sekmeler = nullptr;
    QCheckBox *m_tumKutu = nullptr;
    QPushButton *m_cariCipi = nullptr;
    QStackedWidget *m_gorunum = nullptr;
    QVBoxLayout *m_liste = nullptr;
};
