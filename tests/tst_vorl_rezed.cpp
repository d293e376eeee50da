#include "library/classes/installation.settings.h"
#include "library/classes/navigator.h"
#include "pages/fisler/fatura/perakende/musteri.ekrani.app.h"
#include "pages/giris/giris.widget.h"
#include "pages/vorl.rezed.h"
#include "platform/doubles.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class TestVorlRezed : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windowByArgument_data();
    void windowByArgument();
};

void TestVorlRezed::initTestCase()
{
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

QTEST_MAIN(TestVorlRezed)
#include "tst_vorl_rezed.moc"
