/*
 * Declares the printer grid and its editor. The editor keeps the branch and the printer kind
 * outside the form's fields, and the protected overrides carry them from the loaded record into
 * the saved body.
 */
#pragma once

// The restaurant's network ticket printers: the list and the editor of one printer.

#include "library/components/page/list.page.h"
#include "pages/moduller/cafe.restorant/tanimlar/tanim.editoru.h"

class QPushButton;
class QToolButton;

class YaziciListele : public ListPage {
    Q_OBJECT
public:
    explicit YaziciListele(QWidget *parent = nullptr);

    QCoro::Task<void> sil(qint64 id);
};

class YaziciEkleGuncelle : public TanimEditoru {
    Q_OBJECT
public:
    explicit YaziciEkleGuncelle(qint64 id, QWidget *parent = nullptr);

    void depoSecildi(const Json &depo);
    // Takes 0 for the kitchen printer and 1 for the bill printer.
    void setYaziciTuru(int value);
    int yaziciTuru() const { return m_yaziciTuru; }
    std::optional<qint64> depoId() const { return m_depoId; }
    QPushButton *subeKarti() const { return m_subeKarti; }
    bool depolarYuklendi() const { return m_depolarYuklendi; }

protected:
    void recordLoaded(const Json &record) override;
    void extendBody(JsonObject &body) const override;
    QString validate() const override;

private:
    QCoro::Task<void> depoListele();
    QCoro::Task<void> depoSec();
    // Looks up the name for m_depoId in m_depolar; called after the record and after the branch
    // list, in whichever order they come.
    void adiCoz();
    void karti();

    int m_yaziciTuru = 0;
    std::optional<qint64> m_depoId;
    QString m_depoAdi;
    JsonArray m_depolar;
    // Turns true once the branch request has ended, even when it brought no rows.
    bool m_depolarYuklendi = false;
    QPushButton *m_subeKarti = nullptr;
    QToolButton *m_subeTemizle = nullptr;
    QPushButton *m_mutfak = nullptr;
    QPushButton *m_hesap = nullptr;
};
