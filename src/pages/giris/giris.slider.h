#pragma once

#include "library/components/icons.h"

#include <QFuture>
#include <QIcon>
#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QTextDocument;
class QVariantAnimation;

// One slide of the sign-in screen's brand panel.
struct SlideData {
    QString icon; // Material icon name
    QString title;
    QString text;
};

// A slide's text: wrapped, at a line height of 1.6, drawn by the rich-text engine exactly as a rich-text
// QLabel draws it. A QLabel lays its document out twice for every size it is asked (and its size hints
// ask several); here one document per text and font is laid out once per width, and the measuring
// that picks the slides' type size shares it with the painting.
class GirisSlaytMetni : public QLabel {
    Q_OBJECT
public:
    explicit GirisSlaytMetni(const QString &text, QWidget *parent = nullptr);

    const QString &plainText() const { return m_text; }
    // The height of the text in the font at the width, without a widget.
    static int measure(const QString &text, const QFont &font, int width);
    // The same, with a document of its own: on any thread.
    static int measureAlone(const QString &text, const QFont &font, int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QTextDocument *document(const QString &text, const QFont &font, int width);
    static QTextDocument *newDocument(const QString &text, const QFont &font, QObject *parent);

    QString m_text;
};

// The brand panel's vertical pager (460 high, not draggable) over the six slides, with its row of
// dots. Where the panel is narrow the slides' type gets smaller until each slide fits the pager.
// A slide's widgets are built when it first comes up. It has no last page: page n shows slide n mod 6, so it always moves the same way.
class GirisSlider : public QWidget {
    Q_OBJECT
public:
    explicit GirisSlider(QWidget *parent = nullptr);

    static const QList<SlideData> &slides();
    // The icon on a slide's tile.
    static IconPixmapRequest tileIcon(const SlideData &slide);

    int page() const { return m_page; }
    int currentSlide() const { return m_page % int(slides().size()); }
    // Moves to the next page over 600 ms (ease in and out).
    void nextPage();
    // The dot's width as drawn now: 28 for the current slide, 8 for the others (300 ms between).
    double dotWidth(int index) const;

Q_SIGNALS:
    void pageChanged(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();
    void fitText();
    void takeFitAhead();
    void applyScale(double scale);
    // Whether a slide fits the pager at a scale, where its own layout has to tell; none where it cannot be told.
    using SlideFits = std::function<std::optional<bool>(int slide, double scale)>;
    using TextHeight = std::function<int(const QString &text, const QFont &font, int width)>;
    static std::optional<double> fittingScale(int width, const TextHeight &textHeight, const SlideFits &slideFits);
    double fittingScale(int width);
    QWidget *slideAt(int index);
    void setScale(int index, double scale);

    QList<QWidget *> m_slideWidgets; // built when first shown or measured
    double m_scale = 1.0; // of the slides' type
    QWidget *m_pager;
    int m_page = 0;
    double m_position = 0; // animated page position
    QVariantAnimation *m_pageAnim;
    QList<double> m_dotFrom;
    QList<double> m_dotWidths;
    QVariantAnimation *m_dotAnim;
    int m_fittedWidth = -1;
    // Before the first frame, the fit measured on a worker for m_fittedWidth; none where a slide's layout decides.
    QFuture<std::optional<double>> m_fitAhead;
    bool m_drawn = false;
};
