#pragma once

#include "library/classes/yetki.semasi.h"
#include "library/components/page/record.editor.h"

#include <functional>

#include <qcoro/qcorotask.h>

// The form of one user: name and contact, the active and administrator flags, and the permissions
// generated from the permission schema (pages, actions, restaurant actions). Saved in one request
// with the permissions as the JSON text "yetkiJson". Closes with true after a save.
class KullaniciEkleGuncelle : public RecordEditor {
    Q_OBJECT
public:
    explicit KullaniciEkleGuncelle(qint64 id, QWidget *parent = nullptr);
    ~KullaniciEkleGuncelle() override;

    // How one action group is laid out: runs of switches and runs of choices each share a card,
    // every other item has a card of its own.
    enum class KartTuru { anahtarGrubu, secenekGrubu, referans, kodListesi, oran };
    struct Kart {
        Kart(KartTuru tur, QList<const YetkiTanim *> tanimlar)
            : tur(tur)
            , tanimlar(std::move(tanimlar))
        {
        }
        KartTuru tur;
        QList<const YetkiTanim *> tanimlar;
    };
    static QList<Kart> grupIcerikPlani(const QList<YetkiTanim> &tanimlar);

    // A stored action value read as the item's kind; nothing when it cannot be read so.
    static std::optional<Json> degerCoz(const YetkiTanim &tanim, const Json &deger);
    // Codes of a code-list value: split at ",", trimmed, empty pieces dropped.
    static QStringList kodlariAyir(const Json *deger);
    // "%12.5": one decimal, a point as the separator.
    static QString oranMetni(double deger);

    int aktif() const { return m_aktif; }
    int admin() const { return m_admin; }
    const JsonObject &sayfaYetkileri() const { return m_sayfaYetkileri; }
    const JsonObject &islemYetkiDegerleri() const { return m_islemYetkiDegerleri; }

    // {"SayfaYetkileri": ..., "IslemYetkileri": ...} as it is saved.
    Json yetkiNesnesi() const;

    // What the cards and switches do.
    void tumunuToggle(bool deger);
    void grupTumunuToggle(const YetkiGrubu &grup, bool deger);
    void sayfaYetkisiAta(const QString &anahtar, bool deger);
    void anahtarAta(const YetkiTanim &tanim, bool deger);
    void oranAta(const YetkiTanim &tanim, double deger);
    void kodListesiAta(const YetkiTanim &tanim, const QStringList &kodlar);
    void referansAta(const YetkiTanim &tanim, const Json &id, const QString &ad);
    QStringList seciliKodlar(const YetkiTanim &tanim) const;

    // Pickers of the cards; items are named by their key.
    QCoro::Task<void> kodListesiSec(QString anahtar);
    QCoro::Task<void> referansSec(QString anahtar);
    // A one-choice dialog over a service list: the chosen row, or nothing (also when the form
    // has gone meanwhile).
    QCoro::Task<std::optional<Json>> listedenSec(QString gosterimAlani, QString baslik, QString yol);

protected:
    void recordLoaded(const Json &kayit) override;
    void extendBody(JsonObject &body) const override;

private:
    void varsayilanIslemYetkileri();
    bool yetkiJsonOku(const Json &kayit);
    void yenile();

    // The views are built into `into`, each container placed before its children are made.
    void durumKartlari(QBoxLayout *into);
    void yetkilerTab(QBoxLayout *into);
    void grupKarti(const YetkiGrubu &grup, QBoxLayout *into);
    void yetkiSatiri(const QString &anahtar, const QString &etiket, QBoxLayout *into);
    void semaTab(const QString &tur, QBoxLayout *into);
    void grupIcerik(const YetkiGrubu &grup, QBoxLayout *into);
    void anahtarGrubu(const QList<const YetkiTanim *> &tanimlar, QBoxLayout *into);
    void secenekGrubu(const QList<const YetkiTanim *> &tanimlar, QBoxLayout *into);
    void oranKarti(const YetkiTanim &tanim, QBoxLayout *into);
    void kodListesiKarti(const YetkiTanim &tanim, QBoxLayout *into);
    void referansKarti(const YetkiTanim &tanim, QBoxLayout *into);
    void switchCard(const QString &subtitle, const QString &title, std::function<bool()> value, const QString &icon,
        Theme::Role colour, std::function<void(bool)> callback, QBoxLayout *into);

    int m_aktif = 1;
    int m_admin = 0;
    JsonObject m_sayfaYetkileri;
    JsonObject m_islemYetkiDegerleri;
    // Each view that shows state registers how it refreshes itself; yenile() runs them all.
    QList<std::function<void()>> m_yenileyiciler;
};
