#pragma once

#include "library/classes/json.h"
#include "library/components/nw.adv.table/nw.adv.table.models.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// One column of the advanced grid.
struct NwCell {
    QString title = {};
    QString key = {};
    // Makes the cell's content instead of the formatted text. The grid owns the widget it returns
    // and makes one only for the rows on screen, so the builder must be cheap and self-contained.
    std::function<QWidget *(const Json &row)> cellBuilder = {};
    std::optional<QString> format = {};
    enmCellType cellType = enmCellType::string;
    bool visible = true;
    std::optional<double> fixedWidth = {};
    bool autoWidth = false;
    double minWidth = 100;
    double width = 100;
    std::optional<bool> showTotal = {};
};
