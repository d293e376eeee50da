#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

// The filter drawer of a list screen: a panel that slides in from the page's right edge over a
// dimmed page. A tap beside the panel or Escape closes it. The page keeps the filter values; the
// drawer builds its panel from the page's builder each time it opens or is rebuilt.
//
//   m_drawer = new NwEndDrawer(this, [this] { return drawer(); });
//   m_drawer->open();
class NwEndDrawer : public QWidget {
    Q_OBJECT
public:
    NwEndDrawer(QWidget *page, std::function<QWidget *()> builder);

    void open();
    void close();
    bool isOpen() const { return m_open; }
    // Builds the panel again from the page's current values (while open).
    void rebuild();
    // The panel's content as built last; nothing while closed.
    QWidget *content() const { return m_content; }
    int panelWidth() const;

Q_SIGNALS:
    void opened();
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void place();

    std::function<QWidget *()> m_builder;
    QWidget *m_panel;
    QPointer<QWidget> m_content;
    QVariantAnimation *m_slide;
    qreal m_progress = 0; // 0 out of sight, 1 fully in
    bool m_open = false;
};
