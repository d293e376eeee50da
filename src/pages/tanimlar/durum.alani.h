#pragma once

#include "library/components/nuv.form.field.h"

// The "aktif" toggle of a definition editor (object name "aktif"): 1 on, 0 off; 1 for a new record
// and for a loaded one without the member.
class DurumAlani : public NuvFormField {
    Q_OBJECT
public:
    DurumAlani(const QString &label, const QString &activeText, const QString &passiveText, QWidget *parent = nullptr);

    int aktif() const { return m_aktif; }
    void setAktif(int aktif);
    // Takes "aktif" from a loaded record.
    void yukle(const Json &kayit);

private:
    int m_aktif = 1;
};
