#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QVariantAnimation;

// One bar of a monthly chart: the month (1 to 12, or none) and its total.
struct GrafikCubuk {
    std::optional<int> ay;
    double toplam = 0;
};

// The monthly bar chart of the dashboard, painted by hand: a value axis from 0 to 1.25 x the
// highest total, grid lines and left labels every third of it, month names below the bars and a
// tooltip over the bar under the pointer. Changes of the bars animate in 150 ms.
class DashboardGrafik : public QWidget {
    Q_OBJECT
public:
    explicit DashboardGrafik(const QColor &renk, QWidget *parent = nullptr);
    ~DashboardGrafik() override;

    void setCubuklar(const QList<GrafikCubuk> &cubuklar);
    const QList<GrafikCubuk> &cubuklar() const { return m_cubuklar; }

    // The highest total, or 1 when there are no bars or it is not above 0.
    static double enYuksek(const QList<GrafikCubuk> &cubuklar);
    double eksenUst() const { return 1.25 * enYuksek(m_cubuklar); }
    double izgaraAraligi() const { return enYuksek(m_cubuklar) / 3.0; }
    // The values of the grid lines and left labels, above 0 and below the top of the axis.
    QList<double> izgaraDegerleri() const;
    // "₺" + thousands to the nearest whole number + "K".
    static QString solEtiket(double deger);
    // "₺" + thousands with one decimal (a point as separator) + "K".
    static QString ipucu(double deger);
    // "Oca" .. "Ara"; empty outside 1 to 12.
    static QString ayAdi(std::optional<int> ay);

    // The bar under a point, -1 when none (tests and the tooltip).
    int cubukAt(const QPoint &p) const;
    int vurgulanan() const { return m_vurgulanan; }

    QSize sizeHint() const override { return {320, 170}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *) override;

private:
    QRectF cizimAlani() const;
    QRectF cubukRect(int index, double deger) const;

    QColor m_renk;
    QList<GrafikCubuk> m_cubuklar;
    QList<double> m_onceki; // heights the animation starts from
    QVariantAnimation *m_animasyon;
    double m_ilerleme = 1.0;
    int m_vurgulanan = -1;
};
