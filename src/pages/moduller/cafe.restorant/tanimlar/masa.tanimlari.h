#pragma once

// The restaurant's table definitions: the list of tables and the dialog that adds one table, a
// numbered series of tables, or edits one table.

#include "library/components/page/list.page.h"
#include "library/models/tbl.cr.masa.h"
#include "library/services/bll.cr.masa.h"

#include <functional>
#include <optional>

class NuvFormField;
class QLabel;
class QPushButton;
class QToolButton;

class MasaTanimlariPage : public ListPage {
    Q_OBJECT
public:
    explicit MasaTanimlariPage(QWidget *parent = nullptr);

    // Shows the dialog for a row (a new table without one) and waits until it closes.
    QCoro::Task<void> ekleDialog(std::optional<Json> row = std::nullopt);

protected:
    QCoro::Task<void> rowTapped(Json row) override;

private:
    BllCrMasa m_bll;
};

class MasaEkleDialog : public PageScaffold {
    Q_OBJECT
public:
    MasaEkleDialog(std::optional<TblCrMasa> masa, BllCrMasa bll, std::function<void()> kaydedildi, QWidget *parent = nullptr);

    // The preview of a series: n + " masa eklenecek: " and the first five names ("" when it cannot be read).
    static QString onizlemeMetni(const QString &onEk, const QString &baslangic, const QString &bitis);

    void depoSecildi(const Json &depo);
    void setToplu(bool on);
    NuvFormField *alan(const QString &name) const;
    QLabel *onizleme() const { return m_onizleme; }
    QPushButton *kaydetDugmesi() const { return m_kaydet; }
    QPushButton *subeKarti() const { return m_subeKarti; }
    bool depolarYuklendi() const { return m_depolarYuklendi; }
    bool kaydediliyor() const { return m_kaydediliyor; }

    QCoro::Task<void> kaydet();

private:
    QCoro::Task<void> depoListele();
    QCoro::Task<void> depoSec();
    QCoro::Task<void> tekliKaydet();
    QCoro::Task<void> topluKaydet();
    void adiCoz();
    void goster();
    void onizle();

    std::optional<TblCrMasa> m_masa;
    BllCrMasa m_bll;
    std::function<void()> m_kaydedildi;
    bool m_aktif = true;
    std::optional<qint64> m_depoId;
    QString m_depoAdi;
    JsonArray m_depolar;
    bool m_depolarYuklendi = false;
    bool m_toplu = false;
    bool m_kaydediliyor = false;

    QPushButton *m_subeKarti = nullptr;
    QToolButton *m_subeTemizle = nullptr;
    NuvFormField *m_topluAnahtari = nullptr;
    QWidget *m_topluAlanlari = nullptr;
    NuvFormField *m_onEk = nullptr;
    NuvFormField *m_baslangic = nullptr;
    NuvFormField *m_bitis = nullptr;
    QWidget *m_onizlemeKutusu = nullptr;
    QLabel *m_onizleme = nullptr;
    NuvFormField *m_ad = nullptr;
    NuvFormField *m_bolge = nullptr;
    NuvFormField *m_sira = nullptr;
    NuvFormField *m_aktiflik = nullptr;
    QPushButton *m_kaydet = nullptr;
};
