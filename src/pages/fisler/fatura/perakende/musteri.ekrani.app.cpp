#include "pages/fisler/fatura/perakende/musteri.ekrani.app.h"

using namespace Qt::StringLiterals;

MusteriEkraniApp::MusteriEkraniApp(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(u"musteri_ekrani"_s);
    resize(800, 600);
}
