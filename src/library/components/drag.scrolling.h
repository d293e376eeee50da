#pragma once

class QAbstractScrollArea;

// A list or scroll view that scrolls when dragged with the left mouse button, a finger or a pen
// (touch and pen input that no widget takes reaches widgets as left-button mouse input), through
// QScroller's left-mouse-button gesture. A press that does not become a drag reaches the widget
// under it as a click, so rows are still tapped and chosen; the list's header is a widget of its own
// and keeps its own dragging. A press on a control inside the view (a button, an input, a check box,
// a nested list) goes straight to it and starts no drag, so it answers at once and keeps its own
// dragging (text selection, a slider); a drag that starts on the background or a label scrolls.
namespace DragScrolling {

void enable(QAbstractScrollArea *area);
// Whether the area's viewport scrolls by dragging.
bool enabled(const QAbstractScrollArea *area);

} // namespace DragScrolling
