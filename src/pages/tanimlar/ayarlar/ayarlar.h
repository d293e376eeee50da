#pragma once

#include "library/classes/json.h"
#include "library/components/page/record.editor.h"
#include "pages/tanimlar/secim.seviyesi.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class FirmLogo;
class NuvFormField;
class NuvSwitch;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One integrator option of the firm settings page; its highlight follows the choice with a short
// animation.
class EntegratorSecenegi : public QWidget {
    Q_OBJECT
public:
    EntegratorSecenegi(int value, const QString &label, const QString &icon, QWidget *parent = nullptr);
    int value() const { return m_value; }
    QString label() const { return m_label; }
    bool secili() const { return m_secim.secili(); }
    void setSecili(bool secili) { m_secim.setSecili(secili); }
    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped(int value);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_value;
    QString m_label;
    QString m_icon;
    SecimSeviyesi m_secim;
};

// The firm settings page: the firm record's fields, logo and e-invoice settings. The record is the
// first row of "/Tanimlar/AyarlarListele" and is saved whole with "/Tanimlar/AyarGuncelle"; "Kaydet"
// stays disabled until a record has loaded, so an empty page never goes over the stored one.
class Ayarlar : public RecordEditor {
    Q_OBJECT
public:
    explicit Ayarlar(QWidget *parent = nullptr);
    ~Ayarlar() override;

    // The record's text keys in save order (18 shown fields and "ayarlarJson").
    static const QList<const char *> &metinAnahtarlari();

    // --- state ---
    int efatura() const { return m_efatura; }
    int entegrator() const { return m_entegrator; }
    std::optional<qint64> sqlVersiyon() const { return m_sqlVersiyon; }
    const std::optional<QByteArray> &logo() const { return m_logo; }

    // --- views (tests reach them) ---
    QPushButton *logoKutusu() const { return m_logoKutusu; }
    QPushButton *logoDegistir() const { return m_logoDegistir; }
    QPushButton *logoSil() const { return m_logoSil; }
    NuvSwitch *efaturaSwitch() const { return m_efaturaSwitch; }
    QWidget *efaturaAyrintilari() const { return slot(u"efaturaAyrintilari"_s); }
    QList<EntegratorSecenegi *> entegratorSecenekleri() const { return m_secenekler; }
    QLabel *sqlVersiyonMetni() const { return m_sqlMetni; }

    QCoro::Task<void> logoSec();
    void logoKaldir();

protected:
    void recordLoaded(const Json &row) override;
    void extendBody(JsonObject &body) const override;

private:
    QWidget *logoWidget();
    QWidget *switchCard();
    QWidget *entegratorKarti();
    QWidget *readonlyCard();
    void setEfatura(int value);
    void setEntegrator(int value);
    void logoGoster();
    void logoCoz(const QString &base64);

    int m_entegrator = 1;
    int m_efatura = 0;
    std::optional<qint64> m_sqlVersiyon;
    std::optional<QByteArray> m_logo;
    FirmLogo *m_logoResmi = nullptr; // the decoded logo shown: the firm's, or m_secilenLogo
    FirmLogo *m_secilenLogo = nullptr; // a logo other than the firm's
    QPushButton *m_logoKutusu = nullptr;
    QPushButton *m_logoDegistir = nullptr;
    QPushButton *m_logoSil = nullptr;
    NuvSwitch *m_efaturaSwitch = nullptr;
    QList<EntegratorSecenegi *> m_secenekler;
    QLabel *m_sqlMetni = nullptr;
};
