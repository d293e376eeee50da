#pragma once

#include "library/components/page/record.editor.h"

#include <QAbstractButton>
#include <QDateTime>

#include <optional>

// The account card of the voucher form: a white card with a coloured bar on its left edge, the
// label, the chosen account's title (or a prompt), an optional badge and a chevron.
class CariSecimKarti : public QAbstractButton {
    Q_OBJECT
public:
    CariSecimKarti(
        const QString &etiket, const QString &ikon, Theme::Role renk, const QString &rozet, QWidget *parent = nullptr);

    QString etiket() const { return m_etiket; }
    QString rozet() const { return m_rozet; }
    // The chosen account's title; empty while none is chosen.
    void setSecili(const QString &unvan);
    // What the card shows under its label.
    QString gosterilenMetin() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_etiket;
    QString m_ikon;
    Theme::Role m_renk;
    QString m_rozet;
    QString m_unvan;
};

// One form for the account vouchers: debit note (fisTur 1), credit note (2) and the transfer
// between two accounts ("Virman", 3), saved as a debit note and a credit note. Opened in a modal
// page; closes with true after a save.
class CariHareketiEkle : public RecordEditor {
    Q_OBJECT
public:
    // id below 1 opens a new voucher; cariId above 0 presets that account.
    CariHareketiEkle(qint64 id, int fisTur, qint64 cariId, QWidget *parent = nullptr);
    ~CariHareketiEkle() override;

    // Opens the form in a modal page; true after a save.
    static QCoro::Task<bool> ac(qint64 id, int fisTur, qint64 cariId);
    // "Borç Dekontu (+)", "Alacak Dekontu (-)", "Virman" or "Cari Fiş", with " Düzenle" when editing.
    static QString baslikMetni(int fisTur, bool duzenle);
    // The amount typed, read as the screens write numbers ("1.234,50"); 0 for an empty text, nothing
    // for a text that is no number (such as "1,234.50").
    static std::optional<double> tutarOku(const QString &text);

    int fisTur() const { return m_fisTur; }
    bool virmanMi() const { return m_fisTur == 3; }
    QDateTime tarih() const { return m_tarih; }
    std::optional<qint64> cariId() const { return m_cariId; }
    QString cariUnvani() const { return m_cariUnvani; }
    // The debit half of a transfer is saved and only its credit half is still to be posted.
    bool alacakBekliyor() const { return m_bekleyenAlacak.has_value(); }

    QCoro::Task<void> kodVer();
    QCoro::Task<void> cariGetir(qint64 id);
    QCoro::Task<void> cariSec();
    QCoro::Task<void> borcluCariSec();
    QCoro::Task<void> alacakliCariSec();
    QCoro::Task<void> tarihSec();

protected:
    QString validate() const override;
    void recordLoaded(const Json &kayit) override;
    void extendBody(JsonObject &body) const override;
    QCoro::Task<void> submit(Json body) override;

private:
    QCoro::Task<void> kaydetVirman();
    QCoro::Task<void> alacakDekontuKaydet();
    void kartlariYenile();
    void yenile();
    void virmanKilitle();

    int m_fisTur;
    std::optional<qint64> m_cariId;
    QString m_cariUnvani;
    std::optional<qint64> m_borcluCariId;
    QString m_borcluCariUnvani;
    QString m_borcluCariKodu;
    std::optional<qint64> m_alacakliCariId;
    QString m_alacakliCariUnvani;
    QString m_alacakliCariKodu;
    QDateTime m_tarih;
    // A transfer whose debit note is saved: the credit note still to post, and its number once asked.
    std::optional<Json> m_bekleyenAlacak;
    std::optional<QString> m_alacakFisNo;
    QAbstractButton *m_tarihKarti = nullptr;
    CariSecimKarti *m_cariKarti = nullptr;
    CariSecimKarti *m_borcluKarti = nullptr;
    CariSecimKarti *m_alacakliKarti = nullptr;
};
