#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// One row of the page dispatch: the page key and the screen made for it.
struct PageRow {
    QString key;
    std::function<QWidget *()> make;
    // Made with the page key as its identity, so screens of one kind under different keys stay apart.
    bool ownIdentity = false;
};

// The dispatch table, in its order; the first row whose key equals the key wins.
const QList<PageRow> &pageTable();

// The screen for a page key; the under-construction page for a key without a row. Never fails.
QWidget *buildPage(const QString &key);

// The profile page as the header bar's user menu opens it, with its own title bar.
QWidget *buildProfilePage();
