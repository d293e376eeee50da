#pragma once

// The date range of the finance reports (and of the restaurant's bills-to-invoices dialog): the
// value, its label, the range sheet with its presets and two date boxes, and the option sheet of a
// small code table. Both sheets are modal bottom sheets on the navigator.
//
//   const std::optional<TarihAraligi> yeni = co_await finansTarihAraligiSec(this, m_aralik);
//   if (yeni) { m_aralik = *yeni; getir(); }

#include "library/components/nw.filtre.alanlari.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class Route;

struct TarihAraligi {
    QDateTime tarih1;
    QDateTime tarih2;

    // Both ends on one calendar day (times ignored).
    bool tekGun() const { return tarih1.date() == tarih2.date(); }
    // "dd.MM.yyyy", or both ends joined by " – ".
    QString etiket() const;
};

// A date as the reports write it: dd.MM.yyyy.
QString raporTarihMetni(const QDateTime &date);
// The range of a preset of the sheet ("Bugün", "Dün", "Bu Hafta", "Bu Ay", "Bu Yıl") at a moment;
// every preset ends at that day's 00:00.
std::optional<TarihAraligi> finansHazirAralik(const QString &preset, const QDateTime &now);
const QStringList &finansHazirAraliklar();

// The range sheet over a range: a new range on "Uygula", nothing when dismissed. The range given
// is never changed.
QCoro::Task<std::optional<TarihAraligi>> finansTarihAraligiSec(QWidget *context, TarihAraligi aralik);
// The option sheet: "Tümü" (-1) first, then the options, the current one ticked; any tap answers.
QCoro::Task<std::optional<int>> finansSecenekSec(QWidget *context, QString title, NwSecenekler options, int current);

// The content of the range sheet (its route is titled "Tarih Aralığı").
class TarihAraligiSheet : public QWidget {
    Q_OBJECT
public:
    explicit TarihAraligiSheet(const TarihAraligi &aralik, QWidget *parent = nullptr);

    QDateTime baslangic() const { return m_baslangic; }
    QDateTime bitis() const { return m_bitis; }
    // A preset by its caption: both dates from the clock now; the sheet stays open.
    void presetSec(const QString &preset);
    // The date picker of the start (or end) box; a day before the other end moves it along.
    QCoro::Task<void> tekTarihSec(bool start);
    void uygula();

    static Route *route(const TarihAraligi &aralik);

private:
    void redraw();

    QDateTime m_baslangic;
    QDateTime m_bitis;
    QLabel *m_baslangicText = nullptr;
    QLabel *m_bitisText = nullptr;
};
