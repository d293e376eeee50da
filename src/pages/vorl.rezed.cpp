#include "pages/vorl.rezed.h"

#include "library/classes/navigator.h"
#include "library/components/icons.h"
#include "pages/fisler/fatura/perakende/musteri.ekrani.app.h"
#include "pages/giris/giris.widget.h"
#include "platform/platform.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A light palette generated from the seed colour over the style's own.
QPalette seededPalette(QPalette p, const QColor &seed)
{
    const QColor surface(0xFD, 0xFB, 0xFF);
    p.setColor(QPalette::Window, surface);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF1, 0xF4, 0xFA));
    p.setColor(QPalette::Button, QColor(0xEE, 0xF0, 0xF7));
    p.setColor(QPalette::Highlight, seed);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, seed);
    p.setColor(QPalette::WindowText, QColor(0x1A, 0x1C, 0x1E));
    p.setColor(QPalette::Text, QColor(0x1A, 0x1C, 0x1E));
    p.setColor(QPalette::ButtonText, QColor(0x1A, 0x1C, 0x1E));
    p.setColor(QPalette::PlaceholderText, QColor(0x74, 0x77, 0x7F));
    return p;
}

} // namespace

void vorl_rezed::setUpApplication(QApplication &app)
{
    app.setApplicationName(u"vorl_rezed"_s);
    app.setOrganizationName(u"vorl_rezed"_s);
    app.setStyle(QStyleFactory::create(u"Fusion"_s));
    app.setPalette(seededPalette(app.style()->standardPalette(), QColor(0x15, 0x65, 0xC0)));
    app.setLayoutDirection(Qt::LeftToRight);
    loadApplicationFonts();
    app.setFont(appFont(14));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The toolkit's own dialogs (print, file, message boxes) speak Turkish.
    auto *translator = new QTranslator(&app);
    if (translator->load(u"qt_tr"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    QFile style(u":/style.qss"_s);
    if (style.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(style.readAll()));
}

QRect vorl_rezed::initialGeometry(const QRect &available)
{
    // Room for the window's frame and title bar, which the geometry does not include.
    const QSize room = (available.size() - QSize(16, 48)).expandedTo(QSize(320, 240));
    const QSize size = QSize(1440, 900).boundedTo(room);
    QRect geometry(QPoint(0, 0), size);
    geometry.moveCenter(available.center());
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
    m_navigator->push(new Route(Route::Kind::Page, new GirisWidget));
}
