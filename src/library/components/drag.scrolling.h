#pragma once

class QAbstractScrollArea;

// A list or scroll view that scrolls when dragged with the left mouse button, a finger or a pen
// (touch and pen input that no widget takes reaches widgets as left-button mouse input), through
// QScroller's left-mouse-button gesture. A press that does not become a drag reaches the widget
// under it as a click, so rows are still tapped and chosen; the list's header is a widget of its own
// and keeps its own dragging.
//
// A press on an input with its own press or drag (a line edit, a spin box, a combo box, a slider,
// a nested list or text box) goes straight to it and starts no drag, and so does a press outside
// the view's visible part (one sent straight to a widget scrolled out of view).
namespace DragScrolling {

enum class Mode {
    list, // a drag that starts on a row, a card or a button in it scrolls
    form, // every control (button, check box, input) takes its press at once; a drag scrolls from the background or a label
};

void enable(QAbstractScrollArea *area, Mode mode = Mode::list);
// Whether the area's viewport scrolls by dragging.
bool enabled(const QAbstractScrollArea *area);

} // namespace DragScrolling
