#pragma once

// The read-only view of a saved trade document: its header facts, its lines and its totals, and
// its print through the document's design.
//
//   Ortak::navPush(new FaturaIrsaliyeDetay(id, 1)); // 1 invoice, 2 dispatch note, 3 order, 4 stock voucher

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"

#include <qcoro/qcorotask.h>

class NwTable;
class QGridLayout;
class QLabel;

class FaturaIrsaliyeDetay : public PageScaffold {
    Q_OBJECT
public:
    FaturaIrsaliyeDetay(qint64 id, int belgeTuru, QWidget *parent = nullptr);

    int belgeTuru() const { return m_belgeTuru; }
    bool yuklendi() const { return m_baslik.has_value(); }
    // The message of a refused or failed load ("" while loading or once loaded).
    QString hata() const;
    NwTable *tablo() const { return m_tablo; }
    // The cells of the header facts per row (4 from an available width of 520, else 2).
    int hucreSayisi() const { return m_hucreSayisi; }

    // "₺" and the amount in the Turkish format; a missing amount is ₺0,00.
    static QString para(const Json *value);
    // The lines table's texts of one line, in column order (#, Kodu, Ürün Adı, Miktar, Birim Fiyat,
    // İskonto, KDV, Toplam).
    static QStringList satirMetinleri(const JsonObject &line, int sira);
    // "TRY · 1.00", or "TRY · -" without a rate.
    static QString dovizMetni(const JsonObject &baslik);

    QCoro::Task<void> yazdir();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> yukle();
    void goster();
    void hucreleriDiz();

    qint64 m_id;
    int m_belgeTuru;
    bool m_basladi = false;
    std::optional<JsonObject> m_baslik;
    JsonArray m_detaylar;
    QLabel *m_hata = nullptr;
    QWidget *m_bilgiler = nullptr;
    QGridLayout *m_bilgiIzgara = nullptr;
    QList<QWidget *> m_hucreler;
    int m_hucreSayisi = 0;
    NwTable *m_tablo = nullptr;
};
