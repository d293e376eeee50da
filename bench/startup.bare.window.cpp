// The yardstick of the start-up benchmark: a bare Qt window with one button, reporting its first paint
// the way the program does.

#include "platform/startup.probe.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("Giriş Yap"));
    button->setObjectName(QStringLiteral("girisYap"));
    layout->addWidget(button);
    window.resize(1366, 768);
    platform::reportFirstPaint(QStringLiteral("girisYap"), sinceStart);
    window.show();
    return QApplication::exec();
}
