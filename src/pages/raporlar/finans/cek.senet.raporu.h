#pragma once

// The cheque and note report (grid with coloured kind and state labels) and the ageing report
// (one expandable card per maturity group).

#include "pages/raporlar/finans/finans.rapor.ortak.h"

class PwAdvancedTable;
class QVBoxLayout;

class CekSenetRaporu : public FinansRaporSayfasi {
    Q_OBJECT
public:
    explicit CekSenetRaporu(QWidget *parent = nullptr);

    PwAdvancedTable *table() const { return m_table; }
    const JsonArray &rows() const { return m_rows; }
    int tip() const { return m_tip; }
    int durum() const { return m_durum; }

protected:
    QString yol() const override;
    Json govde() const override;
    void uygula(const std::optional<Json> &sonuc) override;
    bool bos() const override { return m_rows.empty(); }

private:
    void ozetCiz();
    int m_tip = -1;
    int m_durum = -1;
    JsonArray m_rows;
    qint64 m_adet = 0;
    double m_toplam = 0, m_alinan = 0, m_verilen = 0;
    PwAdvancedTable *m_table = nullptr;
};

// One maturity group: a framed card whose tile opens and closes its lines.
class BucketKarti : public QWidget {
    Q_OBJECT
public:
    explicit BucketKarti(const Json &grup, QWidget *parent = nullptr);
    QString etiket() const { return m_etiket; }
    Theme::Role renk() const { return m_renk; }
    QString ikon() const { return m_ikon; }
    bool acik() const { return m_acik; }
    void setAcik(bool open);
    QString altBaslik() const;
    // The lines: account title, the grey line under it, the amount.
    QList<QStringList> satirlar() const;

private:
    QString m_etiket;
    Theme::Role m_renk;
    QString m_ikon;
    bool m_acik = false;
    QWidget *m_lines = nullptr;
};

class CekSenetYaslandirmaRaporu : public FinansRaporSayfasi {
    Q_OBJECT
public:
    explicit CekSenetYaslandirmaRaporu(QWidget *parent = nullptr);

    QList<BucketKarti *> kartlar() const;
    int tip() const { return m_tip; }
    int durum() const { return m_durum; }
    static Theme::Role bucketRenk(const QString &label);
    // The grey line of a record: the kind, then " · " and the maturity when it reads as a date.
    static QString satirAltMetni(const Json &record);

protected:
    QString yol() const override;
    Json govde() const override;
    void uygula(const std::optional<Json> &sonuc) override;
    bool bos() const override { return m_gruplar.empty(); }

private:
    int m_tip = -1;
    int m_durum = 1; // opens on the papers in portfolio
    qint64 m_adet = 0;
    double m_toplam = 0;
    JsonArray m_gruplar;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_cards = nullptr;
};
