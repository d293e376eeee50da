/*
 * Builds the shared body of the import menu pages: one ExcelAktarPage filling a layout without
 * margins.
 */
#include "pages/tanimlar/toplu.aktarim/aktar.sayfalari.h"

#include <QVBoxLayout>

ExcelAktarMenuSayfasi::ExcelAktarMenuSayfasi(ExcelAktarTipi tip, QWidget *parent)
    : QWidget(parent)
    , m_sayfa(new ExcelAktarPage(tip, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sayfa);
}
