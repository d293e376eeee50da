#pragma once

// The customer display: the whole view of the second window, in a process started with
// "--pencere musteri_ekrani". It places itself frameless on the second screen's available area (the
// first when there is one) and shows the basket it is sent ("sepetGuncelle") until "kapat".

#include "library/classes/json.h"
#include "library/components/page/decoration.fade.h"

#include <QWidget>

#include <memory>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace platform {
class WindowChannel;
}

class MusteriEkraniApp : public QWidget {
    Q_OBJECT
public:
    explicit MusteriEkraniApp(QWidget *parent = nullptr);
    ~MusteriEkraniApp() override;

    // A call of the opener; false for a method it does not know.
    bool mesaj(const QString &method, const Json &args);

    // "2x", "1,5x"; "0x" without a quantity.
    static QString miktarMetni(const Json *miktar);

    const JsonArray &items() const { return m_items; }
    double toplam() const { return m_toplam; }
    QString musteriUnvan() const { return m_musteriUnvan; }
    // The firm logo is shown (decoded and a picture).
    bool logoVar() const;
    bool bosDurumda() const;
    // The display's theme: the header strip in the accent over the page's background; a new theme
    // moves there over 200 ms.
    const FadedTheme &tema() const { return *m_tema; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void kur();
    void ciz();
    void logoGoster();

    JsonArray m_items;
    double m_toplam = 0;
    QString m_musteriUnvan;
    std::unique_ptr<platform::WindowChannel> m_kanal;
    FadedTheme *m_tema = nullptr;
    QPoint m_surukleme;
    bool m_surukleniyor = false;

    QWidget *m_tasimaKolu = nullptr;
    QLabel *m_unvan = nullptr;
    QStackedWidget *m_govde = nullptr;
    QLabel *m_logoEtiketi = nullptr;
    QWidget *m_rozet = nullptr;
    QVBoxLayout *m_satirlar = nullptr;
    QLabel *m_toplamEtiketi = nullptr;
};
