#pragma once

#include "library/components/page/record.editor.h"

// The editor of one print design: its module, paper width ("fisTur"), descriptions and HTML;
// deletes one.
class TasarimEkleGuncelle : public RecordEditor {
    Q_OBJECT
public:
    explicit TasarimEkleGuncelle(qint64 id, QWidget *parent = nullptr);

    // The print design modules in the order offered; the paper widths of "fisTur".
    static const FieldChoices &moduller();
    static const FieldChoices &kagitGenislikleri();
    // A module's name; "" for a value outside the list.
    static QString modulAdi(const Json &value);

protected:
    void recordLoaded(const Json &kayit) override;
    QCoro::Task<void> deleteFlow() override;

private:
    void ciz();
};
