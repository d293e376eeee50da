#pragma once

// The trade-document lists: one skeleton (BelgeListesi) in four configurations, the invoices, the
// orders, the dispatch notes and the stock vouchers. A list for one account (cariId 1 or more) has a
// title bar and lists every kind.
//
//   new FaturaListele(8, 1, -1, 2, QString(), false);   // "satis_faturalari"
//   new SiparisListele(-1, 1, cariId, unvan);            // the account list's "Siparişler"

#include "library/components/fis.turu.secim.sheet.h"
#include "library/components/page/list.page.h"

enum class ListeTuru { fatura, siparis, irsaliye, stokFisi };

class BelgeListesi : public ListPage {
    Q_OBJECT
public:
    BelgeListesi(ListeTuru tur, int fisTur, qint64 cariId, QString cariUnvani, bool sadeceResmi = false,
        QWidget *parent = nullptr);

    ListeTuru listeTuru() const { return m_tur; }
    int fisTur() const { return m_fisTur; }
    // The kind "Düzenle" opens a row with: the row's "turu" when it is a kind of the list's family,
    // else the list's own.
    int satirFisTuru(const Json &row) const;

protected:
    void rowsLoaded() override;
    // "Silinecek" with the question; on "Evet" the delete (overlay, answer not read) and a reload.
    QCoro::Task<void> silSor(qint64 id, QString yol, QString soru);
    // Shows an entry screen and reloads when it closes; a save asks for a reload after the next frame.
    QCoro::Task<void> girisAc(QWidget *ekran);
    QCoro::Task<void> incele(qint64 id, int belgeTuru);
    std::function<void()> kaydedilince();
    // The floating menu: the new-document entries, then "Filtrele".
    void yeniBelgeMenusu(const FisTurleri &turler, std::function<void(int)> ac);
    static bool faturali(const Json &row);

    ListeTuru m_tur;
    int m_fisTur;
    qint64 m_cariId;
    QString m_cariUnvani;
};

class FaturaListele : public BelgeListesi {
    Q_OBJECT
public:
    FaturaListele(int fisTur, int mod, qint64 cariId, int islemTur, QString cariUnvani, bool sadeceResmi,
        QWidget *parent = nullptr);
    // The row menu's entries for a row: "e-Belge Görüntüle" only for a sent e-document with its ETTN.
    QList<int> satirMenusu(const Json &row) const;

protected:
    QCoro::Task<void> rowTapped(Json row) override;

private:
    QCoro::Task<void> yeniFatura(int tur);
    QCoro::Task<void> eBelge(Json row);
};

class SiparisListele : public BelgeListesi {
    Q_OBJECT
public:
    SiparisListele(int fisTur, int mod, qint64 cariId, QString cariUnvani, QWidget *parent = nullptr);

private:
    QCoro::Task<void> sevket(Json row);
    QCoro::Task<void> onayBilgisi(Json row);
    QCoro::Task<void> sil(Json row);
    int siparisTuru(const Json &row) const;
};

class IrsaliyeListele : public BelgeListesi {
    Q_OBJECT
public:
    IrsaliyeListele(int fisTur, int mod, qint64 cariId, int islemTur, QString cariUnvani, QWidget *parent = nullptr);

private:
    QCoro::Task<void> duzenle(Json row);
    QCoro::Task<void> faturala(Json row);
    QCoro::Task<void> sil(Json row);
};

class StokFisListele : public BelgeListesi {
    Q_OBJECT
public:
    StokFisListele(int fisTur, int mod, qint64 cariId, QString baslik, QWidget *parent = nullptr);
    // The kinds of a new voucher, in the sheet's order.
    static const FisTurleri &fisTurleri();

private:
    QCoro::Task<void> yeniFis();
    QCoro::Task<void> duzenle(Json row);
    QCoro::Task<void> sil(Json row);
};
