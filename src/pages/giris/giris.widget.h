#pragma once

#include <QWidget>

// The sign-in screen: the first route of the application.
class GirisWidget : public QWidget {
    Q_OBJECT
public:
    explicit GirisWidget(QWidget *parent = nullptr);
};
