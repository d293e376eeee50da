#pragma once

#include "library/classes/json.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class NuvFormField;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;
class ProgressRing;

// The editor of one current-account card: seven tabs over one flat record of 52 text fields, four
// on/off flags and a picture, with the e-invoice taxpayer lookup. An id below 1 makes a new card.
//
//   bool kaydedildi = co_await CariEkleGuncelle::ac(id, unvan);   // full page; true after a save
class CariEkleGuncelle : public QWidget {
    Q_OBJECT
public:
    using OnDegerler = QMap<QString, QString>;

    CariEkleGuncelle(qint64 id, std::optional<QString> cariUnvani = std::nullopt,
        std::optional<OnDegerler> onDegerler = std::nullopt, std::optional<bool> cariEfatura = std::nullopt,
        QWidget *parent = nullptr);
    ~CariEkleGuncelle() override;

    // Opens the card as a full page over the current screen; true after a save. A null title counts
    // as none ("Cari Düzenle").
    static QCoro::Task<bool> ac(qint64 id, std::optional<QString> cariUnvani = std::nullopt,
        std::optional<OnDegerler> onDegerler = std::nullopt, std::optional<bool> cariEfatura = std::nullopt);

    // The card's 52 text keys in the order they are saved; the integer and real ones among them.
    static const QStringList &alanAnahtarlari();
    static const QStringList &tamSayiAnahtarlari();
    static const QStringList &ondalikAnahtarlari();

    qint64 id() const { return m_id; }
    QString baslik() const;
    // The text of a field by its key (also the two without a text box of their own).
    QString metin(const QString &key) const;
    void setMetin(const QString &key, const QString &text);
    bool aktif() const { return m_aktif; }
    bool sahisSirketi() const { return m_sahisSirketi; }
    bool efatura() const { return m_efatura; }
    bool b2bAktif() const { return m_b2bAktif; }
    std::optional<QByteArray> resim() const { return m_resim; }
    // Saving is open once the card being edited has loaded (at once for a new card).
    bool kaydetAcik() const;
    // The body "Kaydet" posts, from what the form holds now.
    Json kayitGovdesi() const;

    // Taxpayer lookup state.
    bool sorguCalisiyor() const { return m_sorguCalisiyor; }
    const std::optional<Json> &sorguCevabi() const { return m_sorguCevabi; }
    const JsonArray &pkEtiketleri() const { return m_pkEtiketleri; }
    const JsonArray &gbEtiketleri() const { return m_gbEtiketleri; }

    QTabBar *sekmeler() const { return m_sekmeler; }

    QCoro::Task<void> kodVer();
    QCoro::Task<void> cariGetir();
    QCoro::Task<void> kaydet();
    QCoro::Task<void> resimSec();
    void resimSil();
    // "Otomatik Kod Al".
    QCoro::Task<void> otomatikKodAl();
    // The code picker of a field: the code list of kind `tip` for account codes.
    QCoro::Task<void> kodSec(QString key, int tip);
    QCoro::Task<void> mukellefKontrol();
    // "Ünvanı Güncelle" of the lookup panel.
    void unvaniGuncelle();
    // A tap on an alias tile of the lookup panel.
    void aliasSec(const QString &alias, bool pk);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    QWidget *sekme(const QList<QWidget *> &kartlar);
    QWidget *kart(const QString &baslik, const QList<QWidget *> &icerik);
    QWidget *bolumBasligi(const QString &baslik);
    QWidget *satir(const QList<QWidget *> &alanlar);
    NuvFormField *alan(const QString &key, const QString &label, const QString &icon, int maxLength = 0, bool gizli = false,
        int satirSayisi = 1);
    QWidget *kodAlani(const QString &key, const QString &label, const QString &icon, int tip);
    QWidget *anahtar(const QString &label, const QString &objectName, bool *bayrak);
    QWidget *riskKontrolDropdown();
    QWidget *resimKarti();
    QWidget *sorguKarti();
    QWidget *tabTemel();
    QWidget *tabAdres();
    QWidget *tabIletisim();
    QWidget *tabVergi();
    QWidget *tabEBelge();
    QWidget *tabDiger();
    QWidget *tabB2B();
    void bayraklariYenile();
    void riskYenile();
    void resimYenile();
    void sorguYenile();
    void panelYenile();
    void kaydetDurumu();

    const qint64 m_id;
    const std::optional<QString> m_cariUnvani;
    QHash<QString, NuvFormField *> m_alanlar;
    QHash<QString, QString> m_gizliMetinler; // keys without a text box
    bool m_aktif = true;
    bool m_sahisSirketi = false;
    bool m_efatura = false;
    bool m_b2bAktif = false;
    std::optional<QByteArray> m_resim;
    bool m_yuklendi;
    bool m_mesgul = false;

    bool m_sorguCalisiyor = false;
    bool m_kodAliniyor = false; // the auto-code button's request is on its way
    std::optional<Json> m_sorguCevabi;
    JsonArray m_pkEtiketleri;
    JsonArray m_gbEtiketleri;

    QLabel *m_baslik = nullptr;
    QTabBar *m_sekmeler = nullptr;
    QStackedWidget *m_govdeler = nullptr;
    QHash<QString, NuvFormField *> m_anahtarlar; // the four on/off tiles by flag key
    NuvFormField *m_risk = nullptr;
    QWidget *m_resimKutusu = nullptr;
    QWidget *m_resimButonlari = nullptr;
    QPushButton *m_sorguButonu = nullptr;
    ProgressRing *m_sorguHalkasi = nullptr;
    QVBoxLayout *m_panelYeri = nullptr;
    QWidget *m_panel = nullptr;
    QPushButton *m_kaydet = nullptr;
};
