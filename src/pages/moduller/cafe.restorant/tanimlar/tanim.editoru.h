#pragma once

// The editors of the restaurant's definitions: a save counts only when the service accepted it and
// answered the record; otherwise the alert "Hata" (the service's message, else the form's failure
// text) and the editor stays open with its input.

#include "library/components/page/record.editor.h"

#include <optional>

class TanimEditoru : public RecordEditor {
    Q_OBJECT
public:
    using RecordEditor::RecordEditor;

protected:
    QCoro::Task<void> submit(Json body) override;
};

// The name of the branch with this id in a loaded branch list; nothing when it is not there.
std::optional<QString> subeAdiBul(const JsonArray &depolar, std::optional<qint64> depoId);
