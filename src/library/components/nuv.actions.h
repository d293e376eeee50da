#pragma once

#include "library/components/icons.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;

class QVariantAnimation;
class Route;

// One entry of an action chooser; `id` is what the chooser answers when the entry is chosen.
struct NuvTableActions {
    QString label {};
    std::function<QWidget *()> leading {}; // builds a ready-made leading view
    int id = 0;
    IconGlyph icon {}; // none when null
    std::optional<QColor> color {};

    // `leading` when given; else the icon tinted in `color` on a light square when both are given; else nothing.
    QWidget *resolvedLeading() const;
};

// The centred chooser of row menus and kind choices.
class NuvActions {
public:
    // The chosen entry's id, or -1 when closed without a choice.
    static QCoro::Task<int> actionClick(QList<NuvTableActions> actions, QString title = u"Ne yapmak istersiniz?"_s);
    // The chosen entry's id, or nothing when closed without a choice.
    static QCoro::Task<std::optional<int>> showChoice(QList<NuvTableActions> actions, QString title);

    // The chooser's route as the two operations push it (scrolling: the actionClick form).
    static Route *chooserRoute(const QList<NuvTableActions> &actions, const QString &title, bool scrolling);
};

// One tile of the chooser; a button whose text is the entry's label.
class NuvActionTile : public QAbstractButton {
    Q_OBJECT
public:
    NuvActionTile(const NuvTableActions &action, QWidget *parent = nullptr);
    int actionId() const { return m_id; }
    bool hovered() const { return m_hover; }
    QWidget *leadingView() const { return m_leading; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setHover(bool on);

    int m_id;
    QColor m_ink;
    QWidget *m_leading;
    bool m_hover = false;
    qreal m_hoverLevel = 0; // 0 plain, 1 hovered; animated
    QVariantAnimation *m_hoverAnimation;
};
