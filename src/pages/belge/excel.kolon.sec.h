#pragma once

// The export column chooser: the user ticks which columns of a document's lines go into the
// spreadsheet. The caller's selection changes only on "İndir".
//
//   QSet<QString> secim = FaturaExcelHelper::varsayilanSecim();
//   if (co_await KolonSecDialog::sec(FaturaExcelHelper::kolonlar(), &secim)) ...

#include <QAbstractButton>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QVariantAnimation;

// One export column: the line's key, its header label, a number or a text cell, chosen by default.
struct ExcelKolon {
    QString key;
    QString label;
    bool sayi = false;
    bool varsayilan = false;
};

// A column tile: a box icon and the label; its chosen look fades in and out.
class KolonKutusu : public QAbstractButton {
    Q_OBJECT
public:
    explicit KolonKutusu(const QString &label, QWidget *parent = nullptr);
    void setSecili(bool secili);
    bool secili() const { return m_secili; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_secili = false;
    qreal m_t = 0; // 0 unchosen, 1 chosen
    QVariantAnimation *m_animasyon;
};

class KolonSecDialog : public QWidget {
    Q_OBJECT
public:
    KolonSecDialog(QList<ExcelKolon> kolonlar, QSet<QString> *secili, QWidget *parent = nullptr);

    // Shown as a modal dialog: true after "İndir" (the selection then holds the ticked keys), false
    // after "İptal", the close button or a tap outside.
    static QCoro::Task<bool> sec(QList<ExcelKolon> kolonlar, QSet<QString> *secili);

    const QSet<QString> &secilen() const { return m_secilen; }
    KolonKutusu *kutu(const QString &key) const;
    QPushButton *indirButonu() const { return m_indir; }
    QString sayac() const;

private:
    void degistir(const QString &key);
    void tumunuSec();
    void tumunuKaldir();
    void yenile();
    void indir();

    QList<ExcelKolon> m_kolonlar;
    QSet<QString> *m_secili;
    QSet<QString> m_secilen;
    QList<KolonKutusu *> m_kutular;
    QLabel *m_sayac = nullptr;
    QPushButton *m_indir = nullptr;
};
