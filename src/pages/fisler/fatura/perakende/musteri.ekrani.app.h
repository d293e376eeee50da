#pragma once

#include <QWidget>

// The customer display, run by a process whose window was started with "musteri_ekrani".
class MusteriEkraniApp : public QWidget {
    Q_OBJECT
public:
    explicit MusteriEkraniApp(QWidget *parent = nullptr);
};
