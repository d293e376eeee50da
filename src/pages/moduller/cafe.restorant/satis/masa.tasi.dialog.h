#pragma once

// The two dialogs of moving an order or lines to another table: the target table picker and the
// chooser of the lines (with the quantity of each) that move.

#include "library/models/tbl.cr.masa.h"
#include "library/models/tbl.cr.siparis.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <cmath>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QGridLayout;

class MasaTasiDialog : public QWidget {
    Q_OBJECT
public:
    MasaTasiDialog(qint64 mevcutMasaId, bool satirTasima, const QString &baslik, QWidget *parent = nullptr);

    // The chosen table, or nothing ("İptal", a tap outside).
    static QCoro::Task<std::optional<TblCrMasa>> sec(qint64 mevcutMasaId, bool satirTasima, QString baslik);

    bool yukleniyor() const { return m_yukleniyor; }
    QList<EntMasaListeDetay> filtreli() const;
    QLineEdit *aramaAlani() const { return m_arama; }
    // The tiles as shown: objectName "masa_<id>", text name / state / amount lines.
    QList<QPushButton *> kartlar() const;
    QSize sizeHint() const override;

private:
    QCoro::Task<void> listele();
    void ciz();

    qint64 m_mevcut;
    bool m_satirTasima;
    bool m_yukleniyor = true;
    QList<EntMasaListeDetay> m_masalar;
    QLineEdit *m_arama = nullptr;
    QStackedWidget *m_govde = nullptr;
    QWidget *m_izgara = nullptr;
    QGridLayout *m_izgaraDuzen = nullptr;
};

class SatirTasiSecDialog : public QWidget {
    Q_OBJECT
public:
    SatirTasiSecDialog(const QList<TblCrSiparisDetay> &detaylar, std::optional<qint64> onSeciliDetayId, QWidget *parent = nullptr);

    // The chosen lines in the order they were chosen, or nothing (close icon, a tap outside).
    static QCoro::Task<std::optional<QList<SatirTasiKalemi>>> sec(QList<TblCrSiparisDetay> detaylar,
        std::optional<qint64> onSeciliDetayId);

    // A whole quantity without decimals (2), else its plain form (1.5).
    static QString miktarMetin(double miktar);
    static double adim(double miktar) { return miktar == std::floor(miktar) ? 1.0 : 0.5; }

    const QList<TblCrSiparisDetay> &liste() const { return m_liste; }
    const QList<QPair<qint64, double>> &secim() const { return m_secim; }
    void toggle(qint64 id);
    void degistir(qint64 id, int yon); // +1 / -1 step
    QList<SatirTasiKalemi> kalemler() const;
    QPushButton *devamButonu() const { return m_devam; }
    QLabel *altYazi() const { return m_alt; }
    QSize sizeHint() const override;

private:
    void ciz();
    double miktarOf(qint64 id) const;

    QList<TblCrSiparisDetay> m_liste;
    QList<QPair<qint64, double>> m_secim;
    QVBoxLayout *m_satirlar = nullptr;
    QLabel *m_alt = nullptr;
    QPushButton *m_devam = nullptr;
};
