#pragma once

#include "library/components/page/theme.h"
#include "library/services/service.verification.h"
#include "pages/giris/giris.slider.h"

#include <QDateTime>
#include <QFuture>
#include <QImage>
#include <QLayout>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class BusyButton;
class PimInput;
class QCheckBox;
class QLabel;
class QTimer;

// The sign-in screen, the application's first route: a brand panel with a slider beside the form
// from 700 pixels of width, the form alone below. A successful sign-in remembers or forgets the
// credentials and opens the home screen over this screen.
class GirisWidget : public QWidget {
    Q_OBJECT
public:
    explicit GirisWidget(QWidget *parent = nullptr);
    ~GirisWidget() override;

    // The picture behind the screen, decoded from its JPEG once, on a worker.
    static QFuture<QImage> backgroundPicture();

    // The sign-in action of the button.
    QCoro::Task<void> login();

    // The greeting for an instant, by the hour of UTC+3 whatever the workstation's zone.
    static QString selamlama(const QDateTime &now);
    // The greeting for the platform clock's instant.
    QString selamlama() const;
    // The footer: "{yil}" in the configured wording becomes the year.
    static QString altBilgi(const QString &wording, int year);

    // Desktop layout from 700 pixels of width.
    static bool isDesktopWidth(int width) { return width >= Theme::mobileWidth; }
    static int logoHeight(bool desktop) { return desktop ? 52 : 44; }
    bool isDesktop() const { return m_desktop; }

    const LoginPattern &formRecord() const { return m_form; }
    bool isBusy() const { return m_busy; }

    // The slider: its timer, a tick of it, and the slide whose dot is marked.
    QTimer *sliderTimer() const { return m_sliderTimer; }
    void sliderTick();
    int currentSlide() const { return m_currentSlide; }
    GirisSlider *slider() const { return m_slider; }

    // The background picture scaled to cover a size, on a worker, once for each size: shared by the
    // sign-in's paint and the panels drawn ahead over it.
    QFuture<QImage> coverFor(const QSize &size);
    // Whether the panels over the picture are drawn ahead on workers (a test turns it off to compare).
    static void setPanelsDrawnAhead(bool on);
    static bool panelsDrawnAhead();

Q_SIGNALS:
    void busyChanged(bool busy);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    // Each part is made under its parent (see build()).
    QWidget *buildDesktop(QWidget *parent);
    QWidget *buildMobile(QWidget *parent);
    QWidget *buildCard(bool desktop, QWidget *parent);
    QWidget *buildDesktopForm(QWidget *parent);
    PimInput *inputField(const QString &hint, const QString &icon, std::function<void(const QString &)> onChanged,
                         const QString &initialText, QWidget *parent, bool isPassword = false);
    QWidget *label(const QString &text, QWidget *parent);
    QWidget *buildDesktopContactRow(QWidget *parent);
    QWidget *contactBtn(const QString &tooltip, const QIcon &icon, const QColor &accent, std::function<void()> action,
                        QWidget *parent);
    QWidget *buildBrandPanel(QWidget *parent);
    QWidget *footerLine(QWidget *parent);
    void setBusy(bool on);
    QCoro::Task<void> hatirlananlariOku();
    QCoro::Task<void> guncelle();
    void ara();
    void sifremiUnuttum();

    LoginPattern m_form;
    bool m_busy = false;
    bool m_guncelleniyor = false; // the update check started by "Güncelle" is running
    bool m_desktop = true;
    int m_currentSlide = 0;

    QTimer *m_sliderTimer;
    QPixmap m_background;
    QFuture<QImage> m_logo; // the logo being scaled to m_logoHeight on a worker
    int m_logoHeight = 0;
    QFuture<QImage> m_cover; // the background scaled for m_coverSize on a worker
    QSize m_coverSize;

    QWidget *m_content = nullptr;
    QPointer<GirisSlider> m_slider;
    QPointer<QWidget> m_card;
    QPointer<QLayout> m_brandLayout;
    QPointer<PimInput> m_mailInput;
    QPointer<PimInput> m_passwordInput;
    QPointer<QCheckBox> m_rememberBox;
    QPointer<QLabel> m_greeting;
    QPointer<QLabel> m_logoLabel;
    QPointer<BusyButton> m_loginButton;
};
