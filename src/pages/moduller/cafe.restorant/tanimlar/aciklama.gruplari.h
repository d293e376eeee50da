/*
 * Declares two list pages and two record editors for the option definitions. The editors derive
 * from TanimEditoru and plug into it through overrides: recordLoaded takes in a loaded record,
 * extendBody adds values to the JSON body, and the group editor also overrides submit. The option
 * list and the option editor both take a grupId, which ties them to one group.
 */
#pragma once

// Option groups of the menu items and their options: the group list and editor, the option list of
// one group and the option editor.

#include "library/components/page/list.page.h"
#include "pages/moduller/cafe.restorant/tanimlar/tanim.editoru.h"

// Forward declarations are enough here because both classes are used only through pointers; code
// that calls their members needs the full headers.
class CafeSecimDugmesi;
class QComboBox;

class AciklamaGruplari : public ListPage {
    Q_OBJECT
public:
    explicit AciklamaGruplari(QWidget *parent = nullptr);
};

class AciklamaGrupEkleGuncelle : public TanimEditoru {
    Q_OBJECT
public:
    explicit AciklamaGrupEkleGuncelle(qint64 id, QWidget *parent = nullptr);
    int secimDurumu() const { return m_secimDurumu; }
    void setSecimDurumu(int value);
    CafeSecimDugmesi *tekliDugmesi() const { return m_tekli; }
    CafeSecimDugmesi *cokluDugmesi() const { return m_coklu; }

protected:
    void recordLoaded(const Json &record) override;
    void extendBody(JsonObject &body) const override;
    QCoro::Task<void> submit(Json body) override;

private:
    int m_secimDurumu = 0;
    CafeSecimDugmesi *m_tekli = nullptr;
    CafeSecimDugmesi *m_coklu = nullptr;
};

class AciklamalarListele : public ListPage {
    Q_OBJECT
public:
    explicit AciklamalarListele(qint64 grupId, QWidget *parent = nullptr);
};

class AciklamalarEkleGuncelle : public TanimEditoru {
    Q_OBJECT
public:
    AciklamalarEkleGuncelle(qint64 id, qint64 grupId, QWidget *parent = nullptr);
    std::optional<qint64> grupId() const { return m_grupId; }
    QComboBox *grupKutusu() const { return m_grupKutusu; }
    int gruplarYuklendi() const { return m_gruplarYuklendi; }

protected:
    void recordLoaded(const Json &record) override;
    void extendBody(JsonObject &body) const override;
    QString validate() const override;
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> gruplariYukle();
    void grubuGoster();

    qint64 m_acilanGrupId;
    // Held apart from the plain id in m_acilanGrupId; being optional, it can say that no group is
    // set without reserving a number for that.
    std::optional<qint64> m_grupId;
    JsonArray m_gruplar;
    QComboBox *m_grupKutusu = nullptr;
    int m_gruplarYuklendi = 0;
    bool m_basladi = false;
};
