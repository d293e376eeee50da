#pragma once

// The cash and bank movement statements: one design, the differences in a table of their own.

#include "pages/raporlar/finans/finans.rapor.ortak.h"

class PwAdvancedTable;

struct DokumTuru {
    QString baslik;
    QString ikon;
    QString yol;
    QString kutuIkonu;
    QString tumu; // the box chip's "all" text
    QString kolonBasligi;
    QString kolonAnahtari;
    QString tableKey;
    bool banka;
};

class HareketDokumu : public FinansRaporSayfasi {
    Q_OBJECT
public:
    HareketDokumu(DokumTuru tur, QWidget *parent = nullptr);

    PwAdvancedTable *table() const { return m_table; }
    const JsonArray &rows() const { return m_rows; }
    qint64 kutuId() const { return m_kutuId; }
    QCoro::Task<void> kutuSec();

    // The text of a row's "Giriş" or "Çıkış" cell ("" when the amount is in the other one).
    static QString girisMetni(const Json &row);
    static QString cikisMetni(const Json &row);

protected:
    QString yol() const override { return m_tur.yol; }
    Json govde() const override;
    void uygula(const std::optional<Json> &sonuc) override;
    bool bos() const override { return m_rows.empty(); }

private:
    DokumTuru m_tur;
    qint64 m_kutuId = -1;
    QString m_kutuEtiket;
    JsonArray m_rows;
    double m_acilis = 0, m_giris = 0, m_cikis = 0, m_kapanis = 0;
    PwAdvancedTable *m_table = nullptr;
    void ozetCiz();
};

class KasaHareketleriDokumu : public HareketDokumu {
    Q_OBJECT
public:
    explicit KasaHareketleriDokumu(QWidget *parent = nullptr);
};

class BankaHareketleriDokumu : public HareketDokumu {
    Q_OBJECT
public:
    explicit BankaHareketleriDokumu(QWidget *parent = nullptr);
};
