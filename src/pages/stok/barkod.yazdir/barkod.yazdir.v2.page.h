#pragma once

#include "library/classes/json.h"
#include "pages/stok/barkod.yazdir/barkod.yazdir.v2.back.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class EtiketSatiri;

// The label printing page: stocks are searched and ticked with a number of copies, a design and
// a printer of the local device bridge are chosen, one label is previewed and all labels go to
// the bridge in one print command.
class BarkodYazdirV2Page : public QWidget {
    Q_OBJECT
public:
    explicit BarkodYazdirV2Page(QWidget *parent = nullptr);
    ~BarkodYazdirV2Page() override;

    static qint64 stokId(const Json &row);
    int toplamEtiket() const;
    int adet(qint64 stokId) const { return m_adetler.value(stokId, 0); }
    bool secili(qint64 id) const { return m_adetler.contains(id); }
    const QList<qint64> &secimSirasi() const { return m_sira; }
    const QList<BridgeBarkodTasarim> &tasarimlar() const { return m_tasarimlar; }
    QString seciliYazici() const { return m_yazici; }
    std::optional<QString> bridgeHatasi() const { return m_bridgeHatasi; }

    QCoro::Task<void> stokListele();
    QCoro::Task<void> fiyatlariGetir();
    QCoro::Task<void> bridgeYukle();
    void toggle(const Json &row);
    void tumunuSec();
    void secimiTemizle();
    void adetDegistir(qint64 stokId, int adet);
    QCoro::Task<void> onizle(std::optional<Json> row);
    QCoro::Task<void> yazdir();
    QCoro::Task<void> bridgeAyarDialog();
    JsonObject alanlar(const Json &row) const;

private:
    void satirlariKur();
    void satirGuncelle(qint64 id);
    void durumGuncelle();
    void tasarimSecildi(int index);
    void yaziciSecildi(int index);
    void tasarimlariDoldur();
    void yazicilariDoldur();

    JsonArray m_satirlar;
    QHash<qint64, Json> m_fiyatlar;
    QHash<qint64, int> m_adetler;
    QList<qint64> m_sira; // the chosen stocks in choosing order
    QHash<qint64, Json> m_seciliSatirlar;
    QList<BridgeBarkodTasarim> m_tasarimlar;
    std::optional<BridgeBarkodTasarim> m_tasarim;
    QStringList m_yazicilar;
    QString m_varsayilanYazici;
    QString m_yazici;
    bool m_stokYukleniyor = false;
    bool m_bridgeYukleniyor = false;
    std::optional<QString> m_bridgeHatasi;
    bool m_yazdiriliyor = false;
    int m_listeSayaci = 0;
    bool m_dolduruluyor = false;

    QLineEdit *m_arama = nullptr;
    QToolButton *m_aramaTemizle = nullptr;
    QPushButton *m_durum = nullptr;
    QToolButton *m_tumunu = nullptr;
    QPushButton *m_temizle = nullptr;
    QFrame *m_hataBandi = nullptr;
    QLabel *m_hataMetni = nullptr;
    QLabel *m_listeDurumu = nullptr;
    QVBoxLayout *m_liste = nullptr;
    QHash<qint64, EtiketSatiri *> m_satirWidgetlari;
    QComboBox *m_tasarimKutusu = nullptr;
    QComboBox *m_yaziciKutusu = nullptr;
    QPushButton *m_onizle = nullptr;
    QPushButton *m_yazdir = nullptr;
};

// The menu page of "barkod_yazdir": a frame without a title bar around the label printing page.
class BarkodEtiketYazdirPage : public QWidget {
    Q_OBJECT
public:
    explicit BarkodEtiketYazdirPage(QWidget *parent = nullptr);
    BarkodYazdirV2Page *govde() const { return m_govde; }

private:
    BarkodYazdirV2Page *m_govde;
};
