#pragma once

#include "pages/tanimlar/tanim.editor.h"

// The editor of one code: its record kind, code kind, code and description; deletes an existing one.
class KodEkleGuncelle : public TanimEditor {
    Q_OBJECT
public:
    // tip: the code kind a new code starts with.
    KodEkleGuncelle(qint64 id, int tip, QWidget *parent = nullptr);

    int kodTipi() const { return m_tip; }
    int kayitTuru() const { return m_fisTur; }
    NuvFormField *turSecici() const { return m_turSecici; }
    NuvFormField *tipSecici() const { return m_tipSecici; }

    // The code kinds (1 to 4) and record kinds (1 to 3) with their names.
    static const QList<QPair<int, QString>> &kodTipleri();
    static const QList<QPair<int, QString>> &kayitTurleri();

protected:
    void kayitYuklendi(const Json &kayit) override;
    Json kayitGovdesi() const override;
    QCoro::Task<void> silmeAkisi() override;

private:
    int m_tip = 1;
    int m_fisTur = 1;
    NuvFormField *m_turSecici = nullptr;
    NuvFormField *m_tipSecici = nullptr;
};
