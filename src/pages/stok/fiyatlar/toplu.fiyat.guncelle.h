#pragma once

#include "library/components/page/page.scaffold.h"
#include "library/components/page/yuzen.buton.h"
#include "pages/stok/stok.back.h"

#include <QHash>
#include <QPointer>

#include <qcoro/qcorotask.h>

class NuvFormField;
class PwAdvancedTable;
class QComboBox;
class QLabel;
class QLineEdit;

// The bulk price change: price records filtered by card and account codes, raised by a percentage
// (optionally rounded) or typed one by one, and only the changed rows the grid shows saved. A new
// price text that cannot be read (empty included) is no change: it is never counted or sent.
class TopluFiyatGuncelle : public PageScaffold {
    Q_OBJECT
public:
    explicit TopluFiyatGuncelle(QWidget *parent = nullptr);

    // The filter card's fields by body key ("aranan", "specode", ... "grpcode").
    QLineEdit *filtreAlani(const QString &key) const { return m_filtreler.value(key); }
    QLineEdit *oranAlani() const { return m_oran; }
    QComboBox *yuvarlamaSecimi() const { return m_yuvarlama; }
    PwAdvancedTable *table() const { return m_table; }
    const StokBack::TopluFiyatListesi &liste() const { return m_liste; }
    bool filtreGoster() const { return m_filtreGoster; }
    void setFiltreGoster(bool on);
    // The floating save button ("12 / 40 kayıt" or "3 değişiklik kaydet").
    YuzenButon *kaydetButonu() const { return m_kaydet; }
    // The new-price text of a row by its place in the load.
    void setYeniFiyat(qsizetype sira, const QString &text);

    QCoro::Task<void> verileriGetir();
    void zamUygula();
    QCoro::Task<void> kaydet();

private:
    QWidget *yeniFiyatHucresi(const Json &row);
    void satirDurumu(QLineEdit *alan, qsizetype sira) const;
    void guncelle();
    QCoro::Task<void> kaydetSor();

    QHash<QString, QLineEdit *> m_filtreler;
    QWidget *m_filtreKarti = nullptr;
    QWidget *m_zamKarti = nullptr;
    QLabel *m_bos = nullptr;
    QLineEdit *m_oran = nullptr;
    QComboBox *m_yuvarlama = nullptr;
    PwAdvancedTable *m_table = nullptr;
    QPointer<YuzenButon> m_kaydet;
    StokBack::TopluFiyatListesi m_liste;
    bool m_filtreGoster = true;
};
