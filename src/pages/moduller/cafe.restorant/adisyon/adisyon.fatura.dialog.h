#pragma once

// Turns the restaurant bills of a date range that are not yet invoiced into sales invoices in one
// request: one invoice per bill ("Birebir") or per day and account ("Toplu"). Answers true when an
// invoice was made, false when none was, nothing when closed with "İptal" or a tap outside.

#include "library/components/tarih.araligi.h"

#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QToolButton;

class AdisyonFaturalaDialog : public QWidget {
    Q_OBJECT
public:
    explicit AdisyonFaturalaDialog(QWidget *parent = nullptr);

    static QCoro::Task<std::optional<bool>> goster();

    const TarihAraligi &aralik() const { return m_aralik; }
    void setAralik(const TarihAraligi &aralik);
    int tur() const { return m_tur; }
    void setTur(int tur);
    bool mesgul() const { return m_mesgul; }
    // The explanation of the current kind and the confirmation's question.
    QString aciklama() const;
    QString onayMetni() const;

    QCoro::Task<void> tarihSec();
    QCoro::Task<void> faturala();

    QSize sizeHint() const override;

private:
    void ciz();

    TarihAraligi m_aralik;
    int m_tur;
    bool m_mesgul = false;

    QToolButton *m_tarihKutusu = nullptr;
    QPushButton *m_birebir = nullptr;
    QPushButton *m_toplu = nullptr;
    QLabel *m_aciklama = nullptr;
    QPushButton *m_iptal = nullptr;
    QPushButton *m_faturala = nullptr;
};
