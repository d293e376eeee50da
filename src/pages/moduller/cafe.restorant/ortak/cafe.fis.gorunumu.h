#pragma once

// The restaurant's on-screen receipt: a white column of monospace lines (12.5 pt) built line by line,
// as the end-of-day report and the bill detail show them. The lines as shown are kept as text (a
// two-column line as left and right joined by " | ") for the screens and their tests.
//
//   fis->temizle();
//   fis->yazi(u"HESAP FİŞİ"_s, true, 15);
//   fis->solSag(u"KDV"_s, Ortak::formatMoney(kdv));
//   fis->cizgi();

#include <QStringList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

class CafeFisGorunumu : public QWidget {
    Q_OBJECT
public:
    explicit CafeFisGorunumu(QWidget *parent = nullptr);

    // Removes every line.
    void temizle();
    // A line of text: bold or not, a size (0: the receipt's own), centred or left.
    QLabel *yazi(const QString &text, bool kalin = false, qreal boyut = 0, bool ortali = true);
    // The left text taking the free width, a gap of 8, the right text.
    void solSag(const QString &sol, const QString &sag, bool kalin = false, qreal boyut = 0);
    // A grey line of 48 "-", never wrapped.
    void cizgi();
    void bosluk(int piksel);

    const QStringList &satirlar() const { return m_satirlar; }
    static QFont yaziTipi();

private:
    QLabel *etiket(const QString &text, bool kalin, qreal boyut) const;

    QVBoxLayout *m_duzen;
    QStringList m_satirlar;
};
