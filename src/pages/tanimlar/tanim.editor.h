#pragma once

// TanimEditor: the editor of one definition record, opened by a TanimListe in a modal page. It
// loads the record with the family's "GetirId" call when opened with an id above 0, saves with its
// "EkleGuncelle" call and closes itself with true after a save (or delete) the service answered;
// closed by the user it returns nothing.
//
// Using it:
//
//   class DepoEkleGuncelle : public TanimEditor {
//   public:
//       explicit DepoEkleGuncelle(qint64 id) : TanimEditor(id, {.eklemeBasligi = u"Depo Ekle"_s,
//           .duzenlemeBasligi = u"Depo Düzenle"_s, .getirPath = u"/Tanimlar/DepoGetirId"_s,
//           .kaydetPath = u"/Tanimlar/DepoEkleGuncelle"_s, .silPath = u"/Tanimlar/DepoSil"_s,
//           .silmeSorusu = u"Depoyu silmek istediğinize emin misiniz?"_s})
//       {
//           bolum(u"Temel Bilgiler"_s);
//           metinAlani("depoAdi", {.label = u"Depo Adı"_s, .hint = u"Örn: Merkez Depo"_s, .isRequired = true});
//           ...
//       }
//   protected:
//       Json kayitGovdesi() const override { JsonObject b; b["id"] = yuklenenId(); b["depoAdi"] = metinJson("depoAdi"); ... }
//   };
//
// - Load (first show, id above 0): POST getirPath {"id": id} with the overlay; on an answer its
//   "resultObject" fills: yuklenenId from "id" (0 when missing), every field made by metinAlani from
//   its key ("" when missing or null, numbers as their text), then kayitYuklendi(record) for the rest.
//   Without an answer the form stays empty and yuklenenId 0.
// - Save ("Kaydet", guarded while it runs): dogrula() gives the first failed check's message, shown
//   as the snack bar "Uyarı", and stops; otherwise kayitGovdesi() is posted to kaydetPath with the
//   overlay; any answer closes the editor with true; without one the editor stays with its input.
// - Delete (app bar button, only with silPath and an id above 0): silmeAkisi(); the default asks
//   "Uyarı"/silmeSorusu, posts {"id": id} to silPath, closes with true when "isSuccess" is true,
//   else shows "Uyarı" with "resultMessage" or "Silinemedi.". Override it for another flow.

#include "library/classes/json.h"
#include "library/components/nuv.form.field.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;

class QLabel;
class QToolButton;
class QVBoxLayout;
class YuzenButon;

// Settings of an editor; passed to the constructor only (never into a co_await expression).
struct TanimEditorAyar {
    QString eklemeBasligi {}; // title for an id below 1
    QString duzenlemeBasligi {}; // title otherwise
    QString getirPath {};
    QString kaydetPath {};
    QString silPath = {}; // empty: no delete button
    QString silmeSorusu = {};
};

class TanimEditor : public QWidget {
    Q_OBJECT
public:
    TanimEditor(qint64 id, TanimEditorAyar ayar, QWidget *parent = nullptr);
    ~TanimEditor() override;

    qint64 id() const { return m_id; } // as opened
    qint64 yuklenenId() const { return m_yuklenenId; } // as loaded; 0 until a record has loaded
    QString baslik() const;
    bool kaydediliyor() const { return m_kaydediliyor; }
    int yuklemeSayisi() const { return m_yuklemeSayisi; } // answered loads (tests wait for it)

    // The field made for a record key, or nothing.
    NuvFormField *alan(const QString &key) const { return m_alanlar.value(key); }
    QString metin(const QString &key) const;
    QToolButton *silButonu() const { return m_sil; }
    YuzenButon *kaydetButonu() const { return m_kaydet; }

    QCoro::Task<void> alanlariDoldur();
    QCoro::Task<void> kaydet();
    QCoro::Task<void> sil();

    // The choices of a select field from (value, name) pairs: the values in order, each shown by its name.
    static void secenekleriAta(NuvFormField::Args &args, const QList<QPair<int, QString>> &liste);

protected:
    // --- building the form ---
    void bolum(const QString &baslik);
    // A text field bound to a record key (loaded from it; read with metin / metinJson).
    NuvFormField *metinAlani(const QString &key, NuvFormField::Args args);
    void alanEkle(QWidget *widget);
    QVBoxLayout *formDuzeni() const { return m_form; }

    // --- hooks ---
    // Members other than the text fields, from the loaded record.
    virtual void kayitYuklendi(const Json &kayit);
    // The message of the first failed check; empty when the record may be saved.
    virtual QString dogrula() const;
    virtual Json kayitGovdesi() const = 0;
    virtual QCoro::Task<void> silmeAkisi();

    boost::json::string metinJson(const QString &key) const { return json::fromQString(metin(key)); }
    // Closes the editor's route with a result (true after a save or delete).
    void kapat(const QVariant &sonuc = {});

    void showEvent(QShowEvent *event) override;

private:
    void setKaydediliyor(bool on);

    qint64 m_id;
    TanimEditorAyar m_ayar;
    qint64 m_yuklenenId = 0;
    QHash<QString, NuvFormField *> m_alanlar;
    QVBoxLayout *m_form = nullptr;
    QLabel *m_baslik = nullptr;
    QToolButton *m_sil = nullptr;
    YuzenButon *m_kaydet = nullptr;
    bool m_basladi = false;
    bool m_kaydediliyor = false;
    bool m_siliniyor = false;
    int m_yuklemeSayisi = 0;
};
