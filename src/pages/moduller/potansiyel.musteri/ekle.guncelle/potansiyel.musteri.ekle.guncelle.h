#pragma once

#include "library/components/page/page.scaffold.h"
#include "pages/moduller/potansiyel.musteri/ekle.guncelle/potansiyel.musteri.modeller.h"

#include <QHash>

class NuvFormField;
class QPushButton;

// One prospect's form: the texts, the location and the registration switch; closes with true after
// a save.
class PotansiyelMusteriFormPage : public PageScaffold {
    Q_OBJECT
public:
    explicit PotansiyelMusteriFormPage(TblPotansiyelMusteri kayit, QWidget *parent = nullptr);

    // The inputs by the record key they fill ("isyeriAdi", "puan", ...).
    NuvFormField *alan(const QString &key) const { return m_alanlar.value(key); }
    NuvFormField *kayitYapildi() const { return m_kayitYapildi; }
    QPushButton *kaydetButonu() const { return m_kaydet; }
    const TblPotansiyelMusteri &kayit() const { return m_kayit; }
    // A typed real (Ortak::parseNumber); nothing when empty or unreadable.
    static std::optional<double> gercekOku(const QString &text);

    QCoro::Task<void> kaydet();

private:
    NuvFormField *girdi(const QString &key, const QString &label, const QString &hint, const QString &icon, bool readOnly = false,
        int lines = 1);

    TblPotansiyelMusteri m_kayit;
    PotansiyelMusteriBack m_back;
    QHash<QString, NuvFormField *> m_alanlar;
    NuvFormField *m_kayitYapildi = nullptr;
    QPushButton *m_kaydet = nullptr;
    bool m_kayitli = false;
};
