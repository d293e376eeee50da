#pragma once

#include "library/classes/json.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QStackedWidget;
class QVBoxLayout;
class YuzenButon;

// The frame of the firm and system settings pages: the loading spinner, then a centred scrolling
// column at most 760 pixels wide, with the floating "Kaydet". The firm record is the first row of
// "/Tanimlar/AyarlarListele" and is saved whole with "/Tanimlar/AyarGuncelle"; "Kaydet" stays
// disabled until a record has loaded, so an empty page never goes over the stored one.
class AyarSayfasi : public QWidget {
    Q_OBJECT
public:
    bool yukleniyor() const { return m_yukleniyor; }
    bool kayitYuklendi() const { return m_kayitYuklendi; }
    bool kaydediliyor() const { return m_kaydediliyor; }
    YuzenButon *kaydetButonu() const { return m_kaydet; }

    QCoro::Task<void> alanlariDoldur();
    QCoro::Task<void> kaydet();
    // The save body built from the page.
    virtual Json kayitGovdesi() const = 0;

protected:
    // iceriAdi names the scrolling column's widget; kaydedildi is the snack bar text after a save.
    AyarSayfasi(const QString &iceriAdi, int ustBosluk, QString kaydedildi, QWidget *parent = nullptr);

    // The column the page fills.
    QVBoxLayout *sutun() const { return m_sutun; }
    // Takes the loaded firm record (an object); the record counts as loaded afterwards.
    virtual void kayitAl(const Json &kayit) = 0;
    void setYukleniyor(bool on);

private:
    void kaydetDurumu();

    const QString m_kaydedildi;
    bool m_yukleniyor = true;
    bool m_kayitYuklendi = false;
    bool m_kaydediliyor = false;
    QStackedWidget *m_gorunum = nullptr;
    QVBoxLayout *m_sutun = nullptr;
    YuzenButon *m_kaydet = nullptr;
};
