#pragma once

#include <QWidget>

class QApplication;
class Navigator;

// The root view: the application's navigator, theme and first screen.
class vorl_rezed : public QWidget {
    Q_OBJECT
public:
    explicit vorl_rezed(QWidget *parent = nullptr);

    Navigator *navigator() const { return m_navigator; }

    // Theme seeded from 0xFF1565C0, fonts, locale; once per process.
    static void setUpApplication(QApplication &app);
    // The window this process runs: the customer display for a window started with "musteri_ekrani"
    // (compared exactly), the root view for any other argument, none, or a window host that fails.
    static QWidget *createWindow();
    // The window's first place: 1440×900 or smaller, whole and centred in the screen's available area.
    static QRect initialGeometry(const QRect &available);

private:
    Navigator *m_navigator;
};
