#pragma once

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"
#include "pages/moduller/potansiyel.musteri/ekle.guncelle/potansiyel.musteri.modeller.h"

#include <QImage>
#include <QPointer>
#include <QStringList>

class QLabel;
class QStackedWidget;
class YerAramaIstemcisi;

// The details of one place: photos one per page with a counter, name, rating, types, address,
// telephone and web site; "Kaydet" and "Kayıt Olarak Ekle" save it as a prospect.
class PotansiyelMusteriDetay : public PageScaffold {
    Q_OBJECT
public:
    // The back holds no data: the finder's is handed over as a copy. `kayitIcin` is what a save
    // maps (the details' members over the search result's); the details themselves when null.
    PotansiyelMusteriDetay(Json detay, QStringList fotoAdresleri, QString aramaMetni, PotansiyelMusteriBack back,
        Json kayitIcin = nullptr, QWidget *parent = nullptr);
    ~PotansiyelMusteriDetay() override;

    const QStringList &fotoAdresleri() const { return m_fotolar; }
    int gosterilen() const { return m_gosterilen; }
    void fotografGoster(int index);
    // "2 / 4"; empty with one photo or none.
    QString sayac() const;
    QLabel *sayacEtiketi() const { return m_sayac; }
    // The photos loaded so far (null where one failed or is on its way).
    QList<QImage> yuklenenler() const;
    QCoro::Task<void> kaydet();

private:
    QCoro::Task<void> fotograflariYukle();

    const Json m_detay;
    const Json m_kayitIcin;
    const QStringList m_fotolar;
    const QString m_aramaMetni;
    PotansiyelMusteriBack m_back;
    YerAramaIstemcisi *m_istemci;
    int m_gosterilen = 0;
    QStackedWidget *m_sayfalar = nullptr;
    QLabel *m_sayac = nullptr;
    QLabel *m_noktalar = nullptr;
    QList<QLabel *> m_resimler;
};
