#pragma once

#include "library/components/page/record.editor.h"

// The editor of one code: its record kind ("fisTur"), code kind ("tip"), code and description;
// deletes an existing one.
class KodEkleGuncelle : public RecordEditor {
    Q_OBJECT
public:
    // tip: the code kind the form starts with (until a stored code has loaded).
    KodEkleGuncelle(qint64 id, int tip, QWidget *parent = nullptr);

    // The code kinds (1 to 4) and record kinds (1 to 3) with their names.
    static const FieldChoices &kodTipleri();
    static const FieldChoices &kayitTurleri();

protected:
    QCoro::Task<void> deleteFlow() override;
};
