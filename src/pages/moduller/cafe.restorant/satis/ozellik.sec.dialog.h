#pragma once

#include "pages/moduller/cafe.restorant/satis/masa.satis.sepeti.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class NuvFormField;
class OzellikCipi;

// The options of a menu item's option group, grouped by their group name as chips, and a free note.
class OzellikSecDialog : public QWidget {
    Q_OBJECT
public:
    OzellikSecDialog(qint64 grupId, const QString &baslik, QWidget *parent = nullptr);

    // Shows the picker as a dialog: the choice on "Tamam", nothing when closed otherwise.
    static QCoro::Task<std::optional<OzellikSecSonuc>> sec(qint64 grupId, QString baslik);

    void toggle(const QString &grup, const VwCrOzellikler &ozellik);
    bool seciliMi(const QString &grup, const VwCrOzellikler &ozellik) const;
    QList<VwCrOzellikler> tumSecimler() const;
    double ekFiyatToplam() const;
    bool yukleniyor() const { return m_yukleniyor; }
    NuvFormField *notAlani() const { return m_not; }

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Gruplar = QList<QPair<QString, QList<VwCrOzellikler>>>;
    QCoro::Task<void> yukle();
    void govdeyiKur();
    void secimleriGoster();
    void tamam();

    qint64 m_grupId;
    bool m_yukleniyor = true;
    Gruplar m_gruplar;
    Gruplar m_secimler;
    QScrollArea *m_kaydirma;
    QVBoxLayout *m_govde;
    NuvFormField *m_not;
    QLabel *m_ekFiyat;
    QList<OzellikCipi *> m_cipler;
};

