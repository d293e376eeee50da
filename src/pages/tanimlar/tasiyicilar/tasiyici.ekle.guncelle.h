#pragma once

#include "library/components/page/record.editor.h"

// The carrier editor: id 0 for a new carrier.
class TasiyiciEkleGuncelle : public RecordEditor {
    Q_OBJECT
public:
    explicit TasiyiciEkleGuncelle(qint64 id, QWidget *parent = nullptr);

    // The postal code as saved: the field's digits as a whole number, 0 when they do not parse.
    static qint64 postaKoduDegeri(const QString &text);

protected:
    void extendBody(JsonObject &body) const override;
};
