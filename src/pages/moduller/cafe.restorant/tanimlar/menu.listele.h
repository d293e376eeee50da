/*
 * Declares a list page with a delete coroutine for one row, and an editor that holds choices next
 * to the fields of its form: a stock card, a branch, three printers and a group id. The choices
 * come in through the public setters, and the overrides of recordLoaded, extendBody and validate
 * are where loading and saving meet them.
 */
#pragma once

// Menu items of the branches: the list, the editor of one item and the bulk entry of many.

#include "library/components/page/list.page.h"
#include "pages/moduller/cafe.restorant/tanimlar/tanim.editoru.h"
#include "library/models/tbl.stok.kart.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

class MenuListele : public ListPage {
    Q_OBJECT
public:
    explicit MenuListele(QWidget *parent = nullptr);

    QCoro::Task<void> sil(Json row);
};

class MenuEkleGuncelle : public TanimEditoru {
    Q_OBJECT
public:
    explicit MenuEkleGuncelle(qint64 id, QWidget *parent = nullptr);

    // A chosen stock card, a branch and the printer of a slot (0 to 2), as the pickers give them.
    void stokSecildi(const TblStokKart &stok);
    void depoSecildi(const Json &depo);
    void yaziciSecildi(int slot, std::optional<qint64> id, const QString &ad);
    // The slot indexes a fixed array of three directly, so the caller must keep it within 0 to 2.
    std::optional<qint64> yaziciId(int slot) const { return m_yazicilar[slot].id; }
    QString yaziciAdi(int slot) const { return m_yazicilar[slot].ad; }
    QComboBox *grupKutusu() const { return m_grupKutusu; }
    bool destekYuklendi() const { return m_destekYuklendi; }
    const JsonArray &yaziciSatirlari() const { return m_yaziciSatirlari; }

protected:
    void recordLoaded(const Json &record) override;
    void extendBody(JsonObject &body) const override;
    QString validate() const override;

private:
    // One printer slot: the chosen id and name together with the two widgets kept for it.
    struct Yazici {
        std::optional<qint64> id;
        QString ad;
        QPushButton *kart = nullptr;
        QToolButton *temizle = nullptr;
    };
    QCoro::Task<void> destekVerileriniYukle();
    QCoro::Task<void> stokSec();
    QCoro::Task<void> depoSec();
    QCoro::Task<void> yaziciSec(int slot);
    void kartlariGoster();

    // Optional, so that nothing chosen stays distinct from an id of 0.
    std::optional<qint64> m_stokId;
    QString m_stokAdi;
    QString m_stokKodu;
    std::optional<qint64> m_depoId;
    QString m_depoAdi;
    Yazici m_yazicilar[3];
    std::optional<qint64> m_aciklamaGrupId;
    JsonArray m_yaziciSatirlari;
    JsonArray m_grupSatirlari;
    bool m_destekYuklendi = false;
    QPushButton *m_stokKarti = nullptr;
    QPushButton *m_depoKarti = nullptr;
    QToolButton *m_depoTemizle = nullptr;
    QComboBox *m_grupKutusu = nullptr;
};
