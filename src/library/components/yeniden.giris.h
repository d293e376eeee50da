#pragma once

// Signing in again over the open screens when the session expired while sales with a receipt or a
// booked invoice stand on them: the same account's password, and the screens go on as they were.
// The sales are booked where the register printed them only under that user and firm, so a sign-in
// that comes back as another user or firm is refused; "Çıkış" leaves the screens (back to the
// sign-in screen, where anyone may sign in) after naming the sales, as the program's exit does.
// The text and "Çıkış" name what stands of the sales while the dialog is up (the register may print
// meanwhile), never what stood when the session expired.
//
//   auto t = YenidenGiris::sor(oturum);
//   const bool girildi = co_await std::move(t);

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;

class YenidenGiris : public QWidget {
    Q_OBJECT
public:
    // Who was signed in when the session expired.
    struct Oturum {
        QString mail;
        qint64 kullaniciId = 0;
        QString firma; // OdemeAkisi::firmaAnahtari
    };
    // The session signed in now.
    static Oturum simdiki();

    explicit YenidenGiris(Oturum oturum, QWidget *parent = nullptr);

    // Shown over every route until it is answered: true once the same user of the same firm is signed
    // in again, false after "Çıkış" was confirmed (or the window went).
    static QCoro::Task<bool> sor(Oturum oturum);
    // The text it shows above the password for the sales that stand (OdemeAkisi::ekrandakiDuranSatislar).
    static QString metin(const QStringList &duranlar);

    QLineEdit *sifreAlani() const { return m_sifre; }
    bool mesgul() const { return m_mesgul; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> girisYap();
    QCoro::Task<void> cikis();
    void setMesgul(bool on);
    // The text (and the route's) for what stands now.
    void duranlariOku();

    Oturum m_oturum;
    QStringList m_duranlar; // as the text names them
    bool m_mesgul = false;
    QLabel *m_aciklama = nullptr;
    QLineEdit *m_sifre = nullptr;
    QPushButton *m_giris = nullptr;
    QPushButton *m_cikis = nullptr;
};
