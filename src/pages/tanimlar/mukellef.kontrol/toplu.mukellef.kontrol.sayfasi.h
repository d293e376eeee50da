#pragma once

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"
#include "library/services/efatura.back.h"

#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The bulk taxpayer check: asks the service which accounts have become e-invoice users or changed
// their e-invoice alias, lists them with a tick each and writes the ticked ones' new data into
// their cards.
class TopluMukellefKontrolSayfasi : public PageScaffold {
    Q_OBJECT
public:
    explicit TopluMukellefKontrolSayfasi(QWidget *parent = nullptr);
    ~TopluMukellefKontrolSayfasi() override;

    // Runs the check (on opening and from "Yenile").
    QCoro::Task<void> kontrol();
    // Sends the ticked rows.
    QCoro::Task<void> guncelle();
    void tikDegistir(int index, bool secili);
    void tumunuSec(bool secili);

    bool sorgulaniyor() const { return m_sorgulaniyor; }
    bool cevaplandi() const { return m_cevaplandi; }
    // The last check had no answer from the service.
    bool basarisiz() const { return m_basarisiz; }
    const JsonArray &satirlar() const { return m_satirlar; }
    JsonArray seciliListe() const;

Q_SIGNALS:
    // A check has ended (answered or failed) and the page is drawn.
    void kontrolBitti();

private:
    void ciz();
    void sayilariGuncelle();
    QWidget *satirWidget(int index, const JsonObject &row);

    EFaturaBack m_eFatura;
    bool m_sorgulaniyor = false;
    bool m_cevaplandi = false;
    bool m_basarisiz = false;
    bool m_gonderiliyor = false;
    JsonArray m_satirlar;

    QToolButton *m_menuButonu = nullptr;
    QMenu *m_menu = nullptr;
    QToolButton *m_yenile = nullptr;
    QStackedWidget *m_govde = nullptr;
    QWidget *m_bos = nullptr;
    QWidget *m_sorgu = nullptr;
    QWidget *m_liste = nullptr;
    QWidget *m_sonucYok = nullptr;
    QLabel *m_sonucYokIkon = nullptr;
    QLabel *m_sonucYokMetin = nullptr;
    QLabel *m_bilgi = nullptr;
    QVBoxLayout *m_satirKutusu = nullptr;
    QList<QPointer<QCheckBox>> m_tikler;
    QWidget *m_altBar = nullptr;
    QPushButton *m_guncelleButonu = nullptr;
};
