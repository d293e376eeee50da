#pragma once

#include "library/components/page/record.editor.h"

// The unit editor: id 0 for a new unit.
class BirimEkleGuncelle : public RecordEditor {
    Q_OBJECT
public:
    explicit BirimEkleGuncelle(qint64 id, QWidget *parent = nullptr);
};
