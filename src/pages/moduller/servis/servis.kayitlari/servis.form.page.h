#pragma once

#include "library/components/page/page.scaffold.h"
#include "pages/moduller/servis/models/servis.kayit.modeller.h"

#include <QHash>
#include <QPointer>
#include <QValidator>

class NuvFormField;
class QLabel;
class QPushButton;

// Upper-cases every edit of a line edit by the locale-independent mapping ("i" becomes "I"); the
// cursor stays where the edit left it.
class UpperCaseTextFormatter : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// A service record's form: a new record (numbered from series 60) or a stored one (loaded again,
// with its account). Closes with true after a save.
class ServisFormPage : public PageScaffold {
    Q_OBJECT
public:
    explicit ServisFormPage(std::optional<ServisModel> kayit = std::nullopt, QWidget *parent = nullptr);

    // The text fields by their record key ("servisNo", "musteriAciklama", ..., "kmDegeri").
    NuvFormField *alan(const QString &key) const { return m_alanlar.value(key); }
    NuvFormField *servisTipi() const { return m_servisTipi; }
    NuvFormField *durum() const { return m_durum; }
    NuvFormField *garantiDurumu() const { return m_garantiDurumu; }
    NuvFormField *garantiBelgesi() const { return m_garantiBelgesi; }
    QPushButton *tarihKutusu() const { return m_tarihKutusu; }
    QPushButton *teslimKutusu() const { return m_teslimKutusu; }
    QPushButton *cariKutusu() const { return m_cariKutusu; }
    QLabel *altBaslik() const { return m_altBaslik; }
    YuzenButon *kaydetButonu() const { return m_kaydet; }
    bool yuklendi() const { return !loading() && !loadFailed(); }
    std::optional<QDateTime> tarih() const { return m_tarih; }
    std::optional<QDateTime> tahminiTeslimTarihi() const { return m_tahmini; }

    // The record "Kaydet" would send now.
    ServisModel kayit() const;
    // An odometer text (Ortak::parseNumber); nothing when empty or unreadable ("Kaydet" refuses an
    // unreadable one).
    static std::optional<double> kmOku(const QString &text);

    QCoro::Task<void> kodVer();
    QCoro::Task<void> cariSec();
    QCoro::Task<void> stoksec();
    QCoro::Task<void> tarihSec(bool tahmini = false);
    QCoro::Task<void> kaydet();

private:
    QCoro::Task<void> veriYukle();
    QCoro::Task<void> cariAdiniDoldur(qint64 id);
    void formDoldur(const ServisModel &kayit);
    void tarihleriGoster();
    void cariGoster();
    NuvFormField *metin(const QString &key, const QString &label, const QString &hint, const QString &icon = {}, int lines = 1);
    NuvFormField *secim(const QString &label, const QString &icon, const QList<QPair<qint64, QString>> &items,
        std::optional<qint64> &value);

    const std::optional<ServisModel> m_verilen;
    std::optional<ServisModel> m_yuklenen; // as the service answered it
    ServisBack m_back;
    QHash<QString, NuvFormField *> m_alanlar;
    NuvFormField *m_servisTipi = nullptr;
    NuvFormField *m_durum = nullptr;
    NuvFormField *m_garantiDurumu = nullptr;
    NuvFormField *m_garantiBelgesi = nullptr;
    QPushButton *m_tarihKutusu = nullptr;
    QPushButton *m_teslimKutusu = nullptr;
    QPushButton *m_cariKutusu = nullptr;
    QLabel *m_altBaslik = nullptr;
    YuzenButon *m_kaydet = nullptr;
    std::optional<QDateTime> m_tarih;
    std::optional<QDateTime> m_tahmini;
    std::optional<qint64> m_servisTipId;
    std::optional<qint64> m_cariId;
    std::optional<qint64> m_urunId;
    QString m_cariUnvani;
    std::optional<qint64> m_durumKodu;
    std::optional<qint64> m_garantiDurumKodu;
    std::optional<qint64> m_garantiBelgeKodu;
};
