#include "pages/giris/giris.widget.h"

GirisWidget::GirisWidget(QWidget *parent) : QWidget(parent) {}
