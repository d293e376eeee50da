#pragma once

// What a piece of work costs, for bounds that hold on a loaded machine: the CPU time of the
// calling thread (not the wall clock) and the peak of resident memory above where it started.

#include <QtGlobal>

#include <functional>

class QWidget;

namespace testing {

struct Cost {
    qint64 cpuMs = 0;
    // the rise of the process's resident high-water mark; under AddressSanitizer, the peak of the heap's live
    // bytes above where the work started
    qint64 peakBytes = 0;
};

Cost costOf(const std::function<void()> &work);

// Painting a shown widget: what it costs, and whether the picture is the one `like` paints.
struct PaintCost {
    Cost cost;
    bool sameAsLike = false;
};
PaintCost paintCost(QWidget &widget, QWidget &like);

} // namespace testing
