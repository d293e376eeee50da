#pragma once

// The base of the incoming and sent e-invoice lists: a filter row (two date boxes, the quick chips
// "Bu Ay", "Son 30", "Bu Yıl", "Listele"), the grid of the integrator's rows with their envelope
// state, and the load over the range. The range opens at now − 7 days .. today 23:59:59; chips and
// picks set starts at 00:01:00 and ends at 23:59:59; only "Listele" (and the opening) loads.

#include "library/classes/json.h"
#include "library/components/nw.adv.table/nw.adv.table.cell.h"
#include "library/components/page/page.scaffold.h"
#include "library/services/efatura.back.h"

#include <QDateTime>
#include <QList>

#include <qcoro/qcorotask.h>

class PwAdvancedTable;
class QHBoxLayout;
class QStackedWidget;

// The envelope state of a row: its label and colour.
struct EFaturaDurum {
    int kod = -1;
    QString etiket;
    Theme::Role rol = Theme::Role::blueGreyDark;
};

class EFaturaListesi : public PageScaffold {
    Q_OBJECT
public:
    // "envelopeStatusCode", else "statusCode": an integer or numeric text, else -1.
    static int durumKodu(const Json &row);
    static EFaturaDurum durum(const Json &row);
    // The status chip of the grid's "Durum" column.
    static QWidget *durumChip(const Json &row);

    const JsonArray &satirlar() const { return m_satirlar; }
    bool yukleniyor() const { return m_yukleniyor; }
    int yuklemeler() const { return m_yuklemeler; }
    QDateTime tarih1() const { return m_tarih1; }
    QDateTime tarih2() const { return m_tarih2; }
    PwAdvancedTable *tablo() const { return m_tablo; }

    QCoro::Task<void> listele();
    // A quick chip by its label.
    void hizliAralik(const QString &etiket);
    QCoro::Task<void> tarihSec(bool baslangic);
    // The row menu.
    virtual QCoro::Task<void> satirTiklandi(Json row) = 0;

Q_SIGNALS:
    void listelendi();

protected:
    EFaturaListesi(QString tableKey, QWidget *parent = nullptr);
    // The integrator's rows of the range.
    virtual QCoro::Task<JsonArray> yukle(QDateTime tarih1, QDateTime tarih2) = 0;
    // Room for the page's own controls in the chip row (before "Listele").
    QHBoxLayout *cipSatiri() const { return m_cipSatiri; }
    void showEvent(QShowEvent *event) override;
    // Once, when the page is first shown (the first load has started).
    virtual void acildi() { }

    EFaturaBack m_eFatura;

private:
    void tarihleriCiz();
    void tabloyuKur();

    QString m_tableKey;
    JsonArray m_satirlar;
    bool m_yukleniyor = false;
    int m_yuklemeler = 0;
    quint64 m_seri = 0;
    bool m_acildi = false;
    QDateTime m_tarih1;
    QDateTime m_tarih2;
    QHBoxLayout *m_tarihSatiri = nullptr;
    QHBoxLayout *m_cipSatiri = nullptr;
    QStackedWidget *m_govde = nullptr;
    PwAdvancedTable *m_tablo = nullptr;
};
