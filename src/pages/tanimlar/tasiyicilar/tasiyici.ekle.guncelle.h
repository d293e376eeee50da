#pragma once

#include "library/components/page/record.editor.h"

// The carrier editor: id 0 for a new carrier.
class TasiyiciEkleGuncelle : public RecordEditor {
    Q_OBJECT
public:
    explicit TasiyiciEkleGuncelle(qint64 id, QWidget *parent = nullptr);

    // The postal code as saved: the field's digits as a whole number, 0 when the field is empty;
    // nothing when it holds anything but digits.
    static std::optional<qint64> postaKoduDegeri(const QString &text);

protected:
    QString validate() const override;
    void recordLoaded(const Json &record) override;
    void extendBody(JsonObject &body) const override;
};
