#pragma once

// The picture of a stock card from its address: fetched over http or https only (any other address
// counts as a failure), kept in a small cache by address, drawn filling a round or rounded box.
// Without an address it shows the plain image icon; a failed fetch shows the broken-image icon
// (with "Yüklenemedi" under it in the card's box).

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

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

    // A stored picture (bytes) shown in place of the address's.
    void setResim(const QImage &image);
    void setAdres(const QString &adres);
    Durum durum() const { return m_durum; }
    QString adres() const { return m_adres; }
    // A tap on a loaded or failed picture (the list opens the enlarged view).
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

    // Whether an address may be fetched (http or https with a host).
    static bool adresGecerli(const QString &adres);

    QSize sizeHint() const override { return { m_bicim.boyut, m_bicim.boyut }; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void yukle();

    QString m_adres;
    Bicim m_bicim;
    Durum m_durum = Durum::bos;
    QImage m_resim;
    double m_oran = -1; // loaded fraction, -1 while unknown
    QPointer<QNetworkReply> m_reply;
    std::function<void()> m_onTap;
};
