#pragma once

// The end-drawer rows and the discount badge of the trade-document screens.
//
//   drawer->addWidget(drawerTextTile(m_fisNo, u"Fiş No"_s, u"tag"_s));
//   drawer->addWidget(drawerSelectTile(u"Depo"_s, m_depoAdi.isEmpty() ? u"Seçiniz"_s : m_depoAdi, u"warehouse"_s,
//                                      [this] { depoSec(); }));

#include <QDateTime>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// A flat bordered card with the icon in the accent colour and a borderless one-line field whose hint
// is the given text. The field edits `text` directly (the screen keeps the value, the drawer is built
// afresh each time it opens). Its object name is the hint without blanks, lower-cased first letter.
QWidget *drawerTextTile(QString &text, const QString &hint, const QString &icon);
// The same card: the icon, the label small and grey over the value (one line, cut with an ellipsis),
// a chevron; a tap runs the action.
QWidget *drawerSelectTile(const QString &label, const QString &value, const QString &icon, std::function<void()> onTap);
// The plain list rows of a drawer (no card, no chevron): the icon, the label small and grey over the
// value, the tap action on the whole row; the text row edits `text` directly, its hint the label.
QWidget *plainSelectRow(const QString &label, const QString &value, const QString &icon, std::function<void()> onTap);
QWidget *plainTextRow(QString &text, const QString &hint, const QString &icon);
// A drawer's date: day and month with two digits, the year as it is ("05.03.2025").
QString plainDateText(const QDateTime &date);
// A small label: the text in red on a faint red fill with a red border.
QWidget *indirimBadge(const QString &text);
// The name the tiles give their field or button for a caption ("Fiş No" -> "fisNo" is not attempted:
// the caption's letters and digits, the first lower-cased).
QString tileName(const QString &caption);
