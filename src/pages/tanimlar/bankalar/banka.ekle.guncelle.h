#pragma once

#include "library/components/page/record.editor.h"

// The bank account editor: id 0 for a new account.
class BankaEkleGuncelle : public RecordEditor {
    Q_OBJECT
public:
    explicit BankaEkleGuncelle(qint64 id, QWidget *parent = nullptr);
};
