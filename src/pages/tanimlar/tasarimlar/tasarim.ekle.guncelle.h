#pragma once

#include "pages/tanimlar/tanim.editor.h"

#include <optional>

// The editor of one print design: its module, paper width, descriptions and HTML; deletes one.
class TasarimEkleGuncelle : public TanimEditor {
    Q_OBJECT
public:
    explicit TasarimEkleGuncelle(qint64 id, QWidget *parent = nullptr);

    // The print design modules in the order offered; the paper widths of "fisTur".
    static const QList<QPair<int, QString>> &moduller();
    static const QList<QPair<int, QString>> &kagitGenislikleri();
    // A module's name; "" for a value outside the list.
    static QString modulAdi(const Json &value);

    std::optional<int> modul() const { return m_modul; }
    std::optional<int> fisTur() const { return m_fisTur; }
    NuvFormField *modulSecici() const { return m_modulSecici; }
    NuvFormField *genislikSecici() const { return m_genislikSecici; }

protected:
    void kayitYuklendi(const Json &kayit) override;
    Json kayitGovdesi() const override;
    QCoro::Task<void> silmeAkisi() override;

private:
    void modulDegisti(const QVariant &value);
    void ciz();

    std::optional<int> m_modul;
    std::optional<int> m_fisTur;
    NuvFormField *m_modulSecici = nullptr;
    NuvFormField *m_genislikSecici = nullptr;
};
