#include "pages/vorl.rezed.h"
#include "pages/fisler/fatura/perakende/musteri.ekrani.app.h"
#include "platform/platform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    vorl_rezed::setUpApplication(app);

    // The window argument decides, once, which application this process runs.
    const std::optional<QString> argument = platform::windowHost().currentWindowArgument();
    if (argument && *argument == u"musteri_ekrani"_qs) {
        MusteriEkraniApp display;
        display.show();
        return QApplication::exec();
    }

    vorl_rezed root;
    root.show();
    return QApplication::exec();
}
