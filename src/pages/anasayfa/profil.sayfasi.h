#pragma once

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

// The signed-in user's and the subscriber firm's details from the sign-in answer, the password
// change and the firm database update. From the header bar it has its own top bar ("Profilim");
// opened by the page key "profil" it stands in a tab without one.
class ProfilSayfasi : public PageScaffold {
    Q_OBJECT
public:
    explicit ProfilSayfasi(bool showAppBar = false, QWidget *parent = nullptr);
    ~ProfilSayfasi() override;

    // Values of the sign-in answer, read afresh at every call.
    QString tamAd() const;
    QString kullaniciMail() const;
    QString kullaniciUnvan() const;
    QString gsm() const;
    QString cariUnvan() const;
    QString cariKod() const;
    QString cariTelefon() const;
    QString cariEposta() const;
    QString veritabani() const;
    QString initialsText() const;
    static QString initialsOf(const QString &tamAd);

    bool showAppBar() const { return m_showAppBar; }
    bool sifreMesgul() const { return m_sifreMesgul; }
    bool guncellemeMesgul() const { return m_guncellemeMesgul; }

    QCoro::Task<void> sifreDegistir();
    QCoro::Task<void> veritabaniGuncelle();

private:

    QWidget *buildHeader();
    QWidget *buildProfilTab();
    QWidget *buildSifreTab();
    QWidget *buildSection(const QString &title, const QString &icon, const QList<QWidget *> &rows);
    QWidget *buildInfoRow(const QString &caption, const QString &value, const QString &icon, bool highlight = false,
                          QWidget *trailing = nullptr);
    QLabel *sifreLabel(const QString &text);
    QLineEdit *sifreInput(const QString &hint, bool *hidden);
    void setSifreMesgul(bool on);
    void setGuncellemeMesgul(bool on);

    bool m_showAppBar;
    QTabBar *m_tabBar = nullptr;
    QStackedWidget *m_tabs = nullptr;
    QLineEdit *m_mevcutSifre = nullptr;
    QLineEdit *m_yeniSifre = nullptr;
    QLineEdit *m_tekrarSifre = nullptr;
    bool m_mevcutGizli = true;
    bool m_yeniGizli = true;
    bool m_tekrarGizli = true;
    bool m_sifreMesgul = false;
    bool m_guncellemeMesgul = false;
    QPushButton *m_sifreButonu = nullptr;
    QWidget *m_sifreHalka = nullptr;
    QPushButton *m_guncelleButonu = nullptr;
    QWidget *m_guncelleHalka = nullptr;
};
