#pragma once

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"
#include "pages/moduller/potansiyel.musteri/ekle.guncelle/potansiyel.musteri.modeller.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class NuvFormField;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// The place-search service, asked directly over HTTP (no sign-in token, no loading overlay, no
// alerts of the business-service client). Its address and key are installation settings; the key
// never appears in a failure text.
class YerAramaIstemcisi : public QObject {
    Q_OBJECT
public:
    explicit YerAramaIstemcisi(QObject *parent = nullptr);
    ~YerAramaIstemcisi() override;

    // Ends every request under way (they answer a failure at once); later ones fail. The page that
    // owns the client calls it first thing when it closes, while its members are still there.
    void iptal();
    bool iptalEdildi() const { return m_iptal; }

    struct Cevap {
        std::optional<Json> govde; // the answer's JSON object
        QString hata; // the failure's text otherwise
    };
    // GET of a path with its parameters in order, "key" last.
    QCoro::Task<Cevap> getir(QString yol, QList<QPair<QString, QString>> parametreler);
    // The bytes of an address (a photo); empty on any failure.
    QCoro::Task<QByteArray> baytlar(QString adres);
    // The address of a request: each parameter encoded as a URI component (upper-case hex).
    QString adres(const QString &yol, const QList<QPair<QString, QString>> &parametreler) const;
    // A text as encodeURIComponent writes it.
    static QString uriBileseni(const QString &text);
    // A failure text with the key taken out.
    QString anahtarsiz(QString text) const;

private:
    QString m_taban;
    QString m_anahtar;
    bool m_iptal = false;
};

// Finds businesses of a kind in a region through the place search, page by page, and saves them
// as prospects one by one or all at once; "Detay" opens a place's details.
class PotansiyelMusteriBulPage : public PageScaffold {
    Q_OBJECT
public:
    explicit PotansiyelMusteriBulPage(QWidget *parent = nullptr);
    ~PotansiyelMusteriBulPage() override;

    NuvFormField *anahtarKelime() const { return m_anahtar; }
    NuvFormField *bolge() const { return m_bolge; }
    NuvFormField *ulke() const { return m_ulke; }
    QPushButton *araButonu() const { return m_ara; }
    const JsonArray &sonuclar() const { return m_sonuclar; }
    bool araniyor() const { return m_araniyor; }
    QList<QWidget *> kartlar() const { return m_kartlar; }
    PotansiyelMusteriBack &back() { return m_back; }
    YerAramaIstemcisi &istemci() { return *m_istemci; }
    // The query: keyword, region and country trimmed, the empty ones left out, joined by a space.
    QString aramaMetni() const;
    // The wait before every later page (4 s; tests put their own).
    void setSayfaBeklemesi(std::function<QCoro::Task<void>()> bekle) { m_bekle = std::move(bekle); }
    // The photo address of a reference.
    QString fotoAdresi(const QString &referans) const;

    static constexpr int kEnFazlaSayfa = 10;

    QCoro::Task<void> ara();
    QCoro::Task<void> tekKaydet(int index);
    QCoro::Task<void> tumunuKaydet();
    QCoro::Task<void> detayaGit(int index);
    // The "result" of the details of a place; nothing for any failure or a status other than "OK".
    QCoro::Task<std::optional<Json>> detayCek(QString placeId);

Q_SIGNALS:
    void aramaBitti();

private:
    void sonuclariGoster();
    QWidget *sonucKarti(int index, const Json &place);
    // The page is closing or its route has been popped: a running search stops.
    bool kapandi() const;

    PotansiyelMusteriBack m_back;
    YerAramaIstemcisi *m_istemci;
    std::function<QCoro::Task<void>()> m_bekle;
    NuvFormField *m_anahtar = nullptr;
    NuvFormField *m_bolge = nullptr;
    NuvFormField *m_ulke = nullptr;
    QPushButton *m_ara = nullptr;
    QProgressBar *m_ilerleme = nullptr;
    QWidget *m_bos = nullptr;
    QVBoxLayout *m_kartSutunu = nullptr;
    QList<QWidget *> m_kartlar;
    YuzenButon *m_tumunu = nullptr;
    JsonArray m_sonuclar;
    QString m_sonuclarinAramasi; // the words of the search that found the results
    bool m_araniyor = false;
};
