#pragma once

#include "library/components/page/page.scaffold.h"

#include <QString>

#include <qcoro/qcorotask.h>

class BusyButton;
class InputDecorator;
class KitLineEdit;
class QLabel;
class QStackedWidget;

// Asks the business service to mail a password-reset link to the typed address. Opened as a
// modal page from the sign-in screen; closes itself and returns nothing.
class SifremiUnuttumSayfasi : public PageScaffold {
    Q_OBJECT
public:
    explicit SifremiUnuttumSayfasi(QWidget *parent = nullptr);

    // The field's error for a raw text, empty when valid.
    static QString emailHatasi(const QString &text);

    QCoro::Task<void> sifreSifirla();

    bool gonderiliyor() const { return m_gonderiliyor; }
    bool gonderildi() const { return m_gonderildi; }
    KitLineEdit *emailEdit() const { return m_email; }
    QString hataMetni() const;

private:
    QWidget *formEkrani();
    QWidget *emailField();
    QWidget *gonderButonu();
    QWidget *basariEkrani();
    void hataGoster(const QString &message);
    bool dogrula();
    void setGonderiliyor(bool on);
    void kapat();

    KitLineEdit *m_email = nullptr;
    QLabel *m_hata = nullptr;
    BusyButton *m_gonder = nullptr;
    QStackedWidget *m_gorunum = nullptr;
    bool m_gonderiliyor = false;
    bool m_gonderildi = false;
};
