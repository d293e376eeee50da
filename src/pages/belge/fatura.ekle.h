#pragma once

// The entry screen of invoices, dispatch notes and stock vouchers (and, by family 3, orders): its
// lines from the stock search, barcode or picker, priced by the account, the line menu, the bulk
// discount, the costs, the spreadsheet exchange, the header in the end drawer, the credit-risk check,
// the save and the automatic print.
//
//   Openers::faturaEkle(0, 8, cariId, 2);                       // a new sales invoice of an account
//   new FaturaEkle(-1, 1, -1, 2, onSaved, {.cari = kart, .detaylar = satirlar, .belgeNo = no});

#include "library/models/fatura.on.ayarlari.h"
#include "library/models/tbl.cari.kart.h"
#include "pages/belge/satir.giris.h"

#include <functional>
#include <optional>

class FaturaEkle : public SatirGirisi {
    Q_OBJECT
public:
    using OnAyarlar = FaturaOnAyarlari;
    FaturaEkle(qint64 id, int turu, qint64 cariId, int islemTur, std::function<void()> onSaved = {}, OnAyarlar onAyarlar = {},
        QWidget *parent = nullptr);

    int islemTur() const { return m_islemTur; }
    int turu() const { return m_turu; }
    const TblCariKart &cari() const { return m_cari; }
    bool ebelge() const { return m_ebelge; }
    void setEbelge(bool on);
    bool cariGerekli() const { return Belge::cariGerekli(m_turu); }
    QString kaydetEndpoint() const { return Belge::kayitYolu(m_islemTur); }
    QString alEndpoint() const { return Belge::yuklemeYolu(m_islemTur); }
    QString fiyatYetkiKey() const override { return Belge::fiyatYetkiKey(m_islemTur); }

    QCoro::Task<void> cariSec() override;
    QCoro::Task<void> kaydetAc() override;
    QCoro::Task<void> kaydet() override;
    QCoro::Task<bool> riskKontrolEt();
    QCoro::Task<void> topluIskontoUygula();
    void maliyetleriAc();
    QCoro::Task<void> excelIceriAl();
    QCoro::Task<void> excelDisiAl();
    QCoro::Task<void> satirIslemi(int row, int id); // the line menu's entry
    // The line's price from the price history's row (the line arithmetic again).
    void gecmisFiyatUygula(int row, const Json &hareket);
    QCoro::Task<std::optional<double>> stokFiyatGetir(qint64 stokId, double kdvOrani); // nothing when it failed

    static KartMetni kartMetni(const TblSiparisDetay &l);
    JsonArray satirlarJson() const; // the lines as the spreadsheets and the bulk discount take them
    void satirlariAl(const JsonArray &lines);

protected:
    QCoro::Task<void> detayEkle(TblStokKart kart, double miktar) override;
    bool miktarliSecim() const override { return true; }
    void cekmeceSatirlari(QVBoxLayout *rows) override;
    QString cekmeceBasligi() const override;
    void satirMenusu(int row) override;

private:
    QCoro::Task<void> ac();
    QCoro::Task<void> alanlariDoldur();
    QCoro::Task<void> cariGetir(qint64 id);
    QCoro::Task<void> otomatikYazdir(qint64 id);
    void cariyiGoster();

    qint64 m_id;
    int m_turu;
    qint64 m_cariId;
    int m_islemTur;
    std::function<void()> m_onSaved;
    OnAyarlar m_onAyarlar;
    TblCariKart m_cari;
    bool m_ebelge = false;
};
