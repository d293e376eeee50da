#pragma once

// Bulk menu entry: many stock cards put on the menu of one branch, each with its own price and VAT.

#include "library/components/page/page.scaffold.h"
#include "library/models/tbl.stok.kart.h"

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

class NuvFormField;
class QLabel;
class QPushButton;
class QVBoxLayout;

class MenuTopluEkle : public PageScaffold {
    Q_OBJECT
public:
    explicit MenuTopluEkle(QWidget *parent = nullptr);

    struct Satir {
        TblStokKart stok;
        QWidget *kart = nullptr;
        NuvFormField *fiyat = nullptr;
        NuvFormField *kdv = nullptr;
    };
    // The chosen branch and stock cards, as the pickers give them.
    void depoSecildi(const Json &depo);
    void stoklarSecildi(const QList<TblStokKart> &stoklar);
    void satirSil(int index);
    const QList<Satir> &satirlar() const { return m_satirlar; }
    bool kaydediliyor() const { return m_kaydediliyor; }
    QPushButton *kaydetDugmesi() const { return m_kaydet; }
    QPushButton *depoKarti() const { return m_depoKarti; }
    QPushButton *ekleDugmesi() const { return m_ekle; }

    QCoro::Task<void> kaydet();

private:
    QCoro::Task<void> depoSec();
    QCoro::Task<void> urunSec();
    QWidget *urunKarti(Satir &satir);
    void goster();

    std::optional<qint64> m_depoId;
    QString m_depoAdi;
    QList<Satir> m_satirlar;
    bool m_kaydediliyor = false;
    QPushButton *m_depoKarti = nullptr;
    QPushButton *m_ekle = nullptr;
    QVBoxLayout *m_satirKolonu = nullptr;
    QWidget *m_bos = nullptr;
    QPushButton *m_kaydet = nullptr;
};
