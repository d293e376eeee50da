#pragma once

#include <QString>

class QWidget;

// Registers the page rows of the shell and of every area (PageRegistry) and fills the typed
// openers' slots; once per process, every later call does nothing.
void registerPages();

// The screen for a page key; the under-construction page for a key without a screen. Never fails.
QWidget *buildPage(const QString &key);

// The profile page as the header bar's user menu opens it, with its own title bar.
QWidget *buildProfilePage();
