#pragma once

#include "library/components/page/record.editor.h"

// The warehouse editor: id 0 for a new warehouse.
class DepoEkleGuncelle : public RecordEditor {
    Q_OBJECT
public:
    explicit DepoEkleGuncelle(qint64 id, QWidget *parent = nullptr);
};
