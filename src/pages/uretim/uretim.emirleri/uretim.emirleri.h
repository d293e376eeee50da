#pragma once

#include "library/components/page/list.page.h"

#include <QDateTime>

class QLabel;
class QLineEdit;
class QPushButton;

// The production orders: the grid with the state badge, new and edit (reloading when the editor
// saved), the produced quantity sheet, the state sheet and the delete.
class UretimEmirleri : public ListPage {
    Q_OBJECT
public:
    explicit UretimEmirleri(QWidget *parent = nullptr);

    QCoro::Task<void> yeniEmir();
    QCoro::Task<void> duzenle(Json row);
    // The produced quantity sheet of a row; the list reloads after the success alert is closed.
    QCoro::Task<void> miktarGirisDialog(Json row);
    // The state sheet of a row; no request for a dismissed sheet or the current state.
    QCoro::Task<void> durumDegistirDialog(Json row);
    QCoro::Task<void> malzemeIhtiyacAnalizi();
    QCoro::Task<void> sil(Json row);

private:
    QCoro::Task<void> editorAc(QWidget *editor);
};

// The sheet "Gerçekleşen Miktar Girişi": the date (the moment it opened, or midnight of a picked
// day) and the produced quantity; "Fişleri Oluştur" closes it with {"miktar", "tarih"} once the
// quantity reads as a number above 0 (miktarOku).
class MiktarGirisSayfasi : public QWidget {
    Q_OBJECT
public:
    MiktarGirisSayfasi(const QString &fisNo, const QDateTime &tarih, QWidget *parent = nullptr);

    QDateTime tarih() const { return m_tarih; }
    QLineEdit *miktar() const { return m_miktar; }
    QPushButton *tarihKutusu() const { return m_tarihKutusu; }
    QPushButton *olusturButonu() const { return m_olustur; }
    QCoro::Task<void> tarihSec();
    QCoro::Task<void> olustur();
    // The quantity a text stands for (miktarOku); nothing unless a number above 0.
    static std::optional<double> uretilenMiktar(const QString &text);

private:
    void tarihGoster();

    QDateTime m_tarih;
    QPushButton *m_tarihKutusu = nullptr;
    QLineEdit *m_miktar = nullptr;
    QPushButton *m_olustur = nullptr;
};
