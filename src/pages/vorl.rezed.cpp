/*
 * Prepares the application and opens its window. setUpApplication sets names, fonts, locale,
 * translator and theme on the QApplication, createWindow picks the widget to run, and the
 * constructor fills the root view and pushes the login screen onto its navigator.
 */
#include "pages/vorl.rezed.h"

#include "library/classes/cikis.sorusu.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.http.presenter.h"
#include "library/components/icons.h"
#include "library/components/page/theme.h"
#include "pages/anasayfa/build.page.h"
#include "pages/fisler/fatura/perakende/musteri.ekrani.app.h"
#include "pages/giris/giris.widget.h"
#include "platform/platform.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void vorl_rezed::setUpApplication(QApplication &app)
{
    app.setApplicationName(u"vorl_rezed"_s);
    app.setOrganizationName(u"vorl_rezed"_s);
    app.setLayoutDirection(Qt::LeftToRight);
    loadApplicationFonts();
    app.setFont(appFont(14));
    // A default-constructed QLocale follows US English number and date forms, whatever the system
    // is set to.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The toolkit's own dialogs (print, file, message boxes) speak Turkish.
    auto *translator = new QTranslator(&app);
    // Without the translation file nothing is installed, and these dialogs keep their built-in
    // texts.
    if (translator->load(u"qt_tr"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    Theme::apply(app);
}

QRect vorl_rezed::initialGeometry(const QRect &available)
{
    // Room for the window's frame and title bar, which the geometry does not include.
    const QSize room = (available.size() - QSize(16, 48)).expandedTo(QSize(320, 240));
    // An available area of 1366×768 leaves room for 1350×720, so the window takes that; 1920×1080
    // gives the full 1440×900.
    const QSize size = QSize(1440, 900).boundedTo(room);
    QRect geometry(QPoint(0, 0), size);
    geometry.moveCenter(available.center());
    // Centring 720 in 768 leaves 24 pixels above, so the top moves down to 40 and the window ends
    // at 760.
    geometry.moveTop(qMax(available.top() + 40, geometry.top()));
    return geometry;
}

QWidget *vorl_rezed::createWindow()
{
    const std::optional<QString> argument = platform::windowHost().currentWindowArgument();
    if (argument && *argument == u"musteri_ekrani"_s)
        return new MusteriEkraniApp;
    return new vorl_rezed;
}

vorl_rezed::vorl_rezed(QWidget *parent) : QWidget(parent), m_navigator(new Navigator(this))
{
    setWindowTitle(u"vorl_rezed"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    if (QScreen *shown = screen())
        setGeometry(initialGeometry(shown->availableGeometry()));
    PimHttp::setPresenter(&NuvHttpPresenter::instance());
    // The presenter and the page rows are in place before the first screen is pushed.
    registerPages();
    m_navigator->push(new Route(Route::Kind::Page, new GirisWidget));
    // Closing the window names the sales whose receipt or invoice stands first.
    CikisSorusu::kur(this);
}
