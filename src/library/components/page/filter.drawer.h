#pragma once

// The parts of a list's filter drawer and of its mobile search, shared by ListPage and by pages
// with a drawer of their own.

#include "library/components/pim.input.h"

#include <QString>
#include <QToolButton>

#include <functional>

class QLabel;
class QPushButton;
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
// The footer button of a list's filters ("footerFiltreButonu"): a date-range icon, the range's text,
// a tinted chip of one chosen record ("footerCipi", hidden while none) and the tune icon. text() is
// the range's text.
class RangeFooterButton : public QToolButton {
    Q_OBJECT
public:
    explicit RangeFooterButton(const QString &text, QWidget *parent = nullptr);
    void setRange(const QString &text);
    // The chip's icon and name; an empty name hides it.
    void setChip(const QString &icon, const QString &name);
    QWidget *chip() const { return m_chip; }
    QString chipText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QLabel *m_text = nullptr;
    QWidget *m_chip = nullptr;
    QLabel *m_chipIcon = nullptr;
    QLabel *m_chipText = nullptr;
    QString m_chipIconName;
};
// The arguments of a mobile search field: the hint and a search icon in a rounded outline.
PimInput::Args mobileSearchArgs(const QString &hint, const QString &text);
