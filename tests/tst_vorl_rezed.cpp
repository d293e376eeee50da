#include "library/classes/installation.settings.h"
#include "library/classes/navigator.h"
#include "pages/fisler/fatura/perakende/musteri.ekrani.app.h"
#include "pages/giris/giris.widget.h"
#include "pages/vorl.rezed.h"
#include "platform/doubles.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class TestVorlRezed : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windowByArgument_data();
    void windowByArgument();
    void initialGeometry_data();
    void initialGeometry();
    void toolkitSpeaksTurkish_data();
    void toolkitSpeaksTurkish();
};

void TestVorlRezed::initTestCase()
{
    vorl_rezed::setUpApplication(*qApp);
    Navigator::setAnimationsEnabled(false);
    InstallationSettings settings;
    settings.depolamaAnahtar = u"0123456789abcdef0123456789abcdef"_s;
    InstallationSettings::set(settings);
    platform::setPreferences(std::make_unique<platform::MemoryPreferences>());
    platform::setClock(std::make_unique<platform::FixedClock>(QDateTime(QDate(2026, 12, 14), QTime(10, 0))));
}

void TestVorlRezed::windowByArgument_data()
{
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("display");
    QTest::newRow("customer display") << true << u"musteri_ekrani"_s << true;
    QTest::newRow("letter case differs") << true << u"Musteri_ekrani"_s << false;
    QTest::newRow("trailing blank") << true << u"musteri_ekrani "_s << false;
    QTest::newRow("other argument") << true << u"baska"_s << false;
    QTest::newRow("empty argument") << true << QString() << false;
    QTest::newRow("host failed") << false << QString() << false;
}

void TestVorlRezed::windowByArgument()
{
    QFETCH(bool, given);
    QFETCH(QString, argument);
    QFETCH(bool, display);
    platform::setWindowHost(std::make_unique<platform::FixedWindowHost>(given ? std::optional<QString>(argument) : std::nullopt));
    const std::unique_ptr<QWidget> window(vorl_rezed::createWindow());
    QCOMPARE(qobject_cast<MusteriEkraniApp *>(window.get()) != nullptr, display);
    auto *root = qobject_cast<vorl_rezed *>(window.get());
    QCOMPARE(root != nullptr, !display);
    if (root) {
        // The main client opens on the sign-in screen.
        QCOMPARE(root->windowTitle(), u"vorl_rezed"_s);
        QVERIFY(root->navigator()->top());
        QVERIFY(qobject_cast<GirisWidget *>(root->navigator()->top()->content()));
    }
}

void TestVorlRezed::initialGeometry_data()
{
    QTest::addColumn<QRect>("available");
    QTest::newRow("1920×1080") << QRect(0, 0, 1920, 1080);
    QTest::newRow("1440×900") << QRect(0, 0, 1440, 900);
    QTest::newRow("1366×768") << QRect(0, 0, 1366, 768);
    QTest::newRow("1366×768 beside, panel on top") << QRect(1920, 32, 1366, 736);
    QTest::newRow("1024×600") << QRect(0, 0, 1024, 600);
}

// Whole inside the available area, title bar included, centred across, never above 1440×900.
void TestVorlRezed::initialGeometry()
{
    QFETCH(QRect, available);
    const QRect g = vorl_rezed::initialGeometry(available);
    QVERIFY(g.width() <= 1440 && g.height() <= 900);
    QVERIFY2(available.contains(g.adjusted(-8, -40, 8, 8)), qPrintable(u"%1,%2 %3×%4"_s.arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
    QVERIFY(qAbs((g.left() - available.left()) - (available.right() - g.right())) <= 1);
    if (available.width() >= 1440 + 16 && available.height() >= 900 + 48)
        QCOMPARE(g.size(), QSize(1440, 900));
}

void TestVorlRezed::toolkitSpeaksTurkish_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("turkish");
    QTest::newRow("print dialog") << u"QPrintDialog"_s << u"Print"_s << u"Yazdır"_s;
    QTest::newRow("dialog buttons") << u"QPlatformTheme"_s << u"Cancel"_s << u"İptal"_s;
    QTest::newRow("file dialog") << u"QFileDialog"_s << u"Save As"_s << u"Farklı Kaydet"_s;
}

// The toolkit's own dialogs come with their Turkish texts.
void TestVorlRezed::toolkitSpeaksTurkish()
{
    QFETCH(QString, context);
    QFETCH(QString, english);
    QFETCH(QString, turkish);
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), english.toUtf8().constData()), turkish);
}

// A ticked box shows a white tick on its blue square; an empty one shows none.
QTEST_MAIN(TestVorlRezed)
#include "tst_vorl_rezed.moc"
