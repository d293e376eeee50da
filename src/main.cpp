#include "pages/vorl.rezed.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    vorl_rezed::setUpApplication(app);

    // The window argument decides, once, which application this process runs.
    const std::unique_ptr<QWidget> window(vorl_rezed::createWindow());
    window->show();
    return QApplication::exec();
}
