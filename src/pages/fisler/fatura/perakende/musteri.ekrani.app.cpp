#include "pages/fisler/fatura/perakende/musteri.ekrani.app.h"

MusteriEkraniApp::MusteriEkraniApp(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(u"musteri_ekrani"_qs);
    resize(800, 600);
}
