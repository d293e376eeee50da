#pragma once

// The parts of a list's filter drawer and of its mobile search, shared by ListPage and by pages
// with a drawer of their own.

#include "library/components/pim.input.h"

#include <QString>

#include <functional>

class QPushButton;
class QToolButton;
class QWidget;

// The drawer: an accent title row (the filter icon, the title and the check button "drawerUygula"
// that runs onApply) above body, which scrolls in a white column ("drawerScroll"). Built again, it
// keeps the place the user scrolled to in previous.
QWidget *drawerFrame(const QString &title, std::function<void()> onApply, QWidget *body, QWidget *previous = nullptr);
// The filled "Uygula" at the end of a drawer.
QPushButton *drawerApplyButton(std::function<void()> onApply, QWidget *parent);
// A drawer section: an accent icon and title above body.
QWidget *drawerSectionBox(const QString &title, const QString &icon, QWidget *body);
// A one-line field (object name: its label); onChanged gets every edit.
QWidget *drawerTextField(const QString &label, const QString &icon, const QString &text,
    std::function<void(const QString &)> onChanged);
// A switch row: the label, the state's line under it ("<key>Alt") and the switch ("<key>Switch").
QWidget *drawerToggle(const QString &key, const QString &label, const QString &stateText, bool on,
    std::function<void(bool)> onChanged);
// An option tile: icon, caption and, when marked, the accent tint and a check (property "secili").
QWidget *optionTile(const QString &icon, const QString &caption, bool marked, std::function<void()> onTap);
// The footer button with a date range's text ("footerFiltreButonu").
QToolButton *rangeFooterButton(const QString &text, QWidget *parent);
// The arguments of a mobile search field: the hint and a search icon in a rounded outline.
PimInput::Args mobileSearchArgs(const QString &hint, const QString &text);
