#pragma once

#include "library/components/page/record.editor.h"

// The cash box editor: id 0 for a new cash box.
class KasaEkleGuncelle : public RecordEditor {
    Q_OBJECT
public:
    explicit KasaEkleGuncelle(qint64 id, QWidget *parent = nullptr);
};
