#pragma once

#include "library/widgets/nav.items.h"

#include <QAbstractButton>
#include <QFrame>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QHBoxLayout;
class QVariantAnimation;

// A small tile with the name's initial.
class Avatar : public QWidget {
    Q_OBJECT
public:
    explicit Avatar(const QString &name, int size = 30, QWidget *parent = nullptr);
    // The first letter in upper case; "?" for an empty name.
    static QString initialOf(const QString &name);
    QString initial() const { return initialOf(m_name); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_name;
};

// One square icon button of the header bar.
class HeaderIconButton : public QAbstractButton {
    Q_OBJECT
public:
    HeaderIconButton(const NavIcon &icon, std::function<void()> onTap, std::optional<QMargins> margin = std::nullopt,
        const QString &tooltip = QString(), QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    NavIcon m_icon;
    QMargins m_margin;
    QPointF m_rippleAt;
    qreal m_ripple = 0.0; // 0 none, rising to 1 as the ripple spreads
    QVariantAnimation *m_rippleAnimation = nullptr;
};

// One entry of the user menu's card.
class MenuItem : public QWidget {
    Q_OBJECT
public:
    MenuItem(const NavIcon &icon, const QColor &tileColor, const QColor &iconColor, const QString &title, const QString &subtitle,
        std::function<void()> onTap, std::optional<QColor> titleColor = std::nullopt, QWidget *parent = nullptr);
    QString title() const { return m_title; }
    bool isHovered() const { return m_hovered; }
    QSize sizeHint() const override { return { 240, 56 }; }

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    NavIcon m_icon;
    QColor m_tileColor;
    QColor m_iconColor;
    QString m_title;
    QString m_subtitle;
    std::function<void()> m_onTap;
    std::optional<QColor> m_titleColor;
    bool m_hovered = false;
    qreal m_hover = 0.0;
    QVariantAnimation *m_hoverAnimation = nullptr;
};

// The card inside the user menu's pop-up: the user's head row, "Profilim" and "Çıkış Yap".
class DropdownContent : public QFrame {
    Q_OBJECT
public:
    DropdownContent(
        const QString &fullName, std::function<void()> onSignOut, std::function<void()> onProfile, QWidget *parent = nullptr);
    QList<MenuItem *> items() const;
};

// The user menu: the face on the bar and its pop-up.
class ProfileMenu : public QAbstractButton {
    Q_OBJECT
public:
    ProfileMenu(
        const QString &fullName, std::function<void()> onSignOut, std::function<void()> onProfile, QWidget *parent = nullptr);
    ~ProfileMenu() override;

    // The text before the first space; the whole name when it has none.
    static QString firstWord(const QString &fullName);
    QString shownName() const;
    // The open pop-up, or nothing.
    QWidget *popup() const { return m_popup; }
    void openPopup();
    void closePopup();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_fullName;
    std::function<void()> m_onSignOut;
    std::function<void()> m_onProfile;
    Avatar *m_avatar;
    QPointer<QWidget> m_popup;
};

// The bar across the top of the home screen's work area.
class HeaderBar : public QWidget {
    Q_OBJECT
public:
    using KeyAction = std::function<void(const QString &)>;
    using PageFactory = std::function<QWidget *()>;

    // profilePage makes the profile page that the user menu opens over the home screen.
    HeaderBar(bool showMenu, std::function<void()> onMenu, KeyAction onKey, PageFactory profilePage, QWidget *parent = nullptr);

    bool showsMenu() const { return m_showMenu; }
    // With the menu button (no tab strip) the bar names the page shown in place of the firm.
    void setShowMenu(bool on);
    void setPageTitle(const QString &title);
    // The window is wide above 900 logical pixels: then the quick buttons show.
    bool isWide() const;
    QList<HeaderIconButton *> quickButtons() const { return m_quick; }
    HeaderIconButton *menuButton() const { return m_menuButton; }
    ProfileMenu *profileMenu() const { return m_profile; }

    // The user menu's actions.
    QCoro::Task<void> signOut();
    void openProfile();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void showEvent(QShowEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateWidth();

    bool m_showMenu;
    std::function<void()> m_onMenu;
    KeyAction m_onKey;
    PageFactory m_profilePage;
    QHBoxLayout *m_layout;
    HeaderIconButton *m_menuButton;
    QWidget *m_menuGap;
    QLabel *m_firmLabel;
    QLabel *m_pageTitle;
    QList<HeaderIconButton *> m_quick;
    QList<QWidget *> m_quickGaps;
    ProfileMenu *m_profile;
    QPointer<QWidget> m_watchedWindow;
};
