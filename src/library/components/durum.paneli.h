#pragma once

#include <QString>

#include <functional>

class QLabel;
class QWidget;

// Centred body views for a page that loads one thing: a spinner with an optional line under it, and a failure with
// its text ("hataMetni") and a "Tekrar Dene" button ("tekrarDene").
QWidget *yuklemePaneli(const QString &metin = {});
QWidget *hataPaneli(QLabel *&metin, std::function<void()> tekrarDene);
