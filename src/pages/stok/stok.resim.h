#pragma once

// The picture of a stock card from its address: fetched where resimAdresi says (the service's for an
// address relative to it, else http or https only; any other address counts as a failure), decoded at
// its box's size and kept in a cache of bounded bytes by address, drawn filling a round or rounded box.
// Without an address it shows the plain image icon; a failed fetch shows the broken-image icon
// (with "Yüklenemedi" under it in the card's box).

#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QNetworkReply;

class StokResmi : public QWidget {
    Q_OBJECT
public:
    enum class Durum { bos, yukleniyor, yuklendi, hata };
    struct Bicim {
        int boyut = 56;
        bool yuvarlak = true; // a circle; else a box with rounded corners
        int ikonBoyutu = 40;
        bool hataMetni = false; // "Yüklenemedi" under the broken-image icon
    };
    StokResmi(const QString &adres, Bicim bicim, QWidget *parent = nullptr);
    ~StokResmi() override;

    // A stored picture (bytes) shown in place of the address's, decoded on a worker; false when the
    // bytes are no picture.
    bool setResim(const QByteArray &bytes);
    void setAdres(const QString &adres);
    // An address being typed: fetched once typing pauses for kYazmaAraligiMs; meanwhile the box waits
    // (the fetch of an earlier address is dropped). An empty address shows at once.
    void setYazilanAdres(const QString &adres);
    static constexpr int kYazmaAraligiMs = 500;
    // A typed address waits for the pause.
    bool yaziliyor() const { return m_yazma.isActive(); }
    Durum durum() const { return m_durum; }
    QString adres() const { return m_adres; }
    // A tap on a loaded or failed picture (the list opens the enlarged view).
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

    // The picture as held: decoded to cover the box, in device pixels.
    const QImage &tutulanResim() const { return m_resim; }
    // The cache's cost is the bytes of the pictures it holds, at most this many.
    static constexpr int kOnbellekBaytlari = 16 << 20;
    static qint64 onbellekMaliyeti();

    QSize sizeHint() const override { return { m_bicim.boyut, m_bicim.boyut }; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void yukle();
    int kenar() const; // the box's side in device pixels
    QCoro::Task<void> cozVeKoy(QString adres, QByteArray bytes, quint64 istek); // decoded on a worker
    void koy(const QString &adres, QImage image);
    const QImage &olcekli(int d);

    QString m_adres;
    Bicim m_bicim;
    Durum m_durum = Durum::bos;
    QImage m_resim;
    QImage m_olcekli; // the picture for a widget smaller than its box
    double m_oran = -1; // loaded fraction, -1 while unknown
    QPointer<QNetworkReply> m_reply;
    QTimer m_yazma; // the pause in typing that fetches the typed address
    quint64 m_istek = 0; // counts what was shown: an answer decoded for an earlier one is dropped
    std::function<void()> m_onTap;
};
