#pragma once

// The date-range sheet of the end-of-day reports: the presets "Bugün", "Dün", "Bu Hafta" and "Bu Ay"
// (computed when tapped), the two days ("BAŞLANGIÇ", "BİTİŞ", each on the calendar from 1 January 2000
// to today; a start after the end moves the end, and the other way round) and "Uygula". It rises from
// the bottom of the window and answers the pair, or nothing when closed otherwise.
//
//   const auto aralik = co_await TarihSecimSheet::sec(baslangic, bitis);

#include <QDateTime>
#include <QWidget>

#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

class QPushButton;

class TarihSecimSheet : public QWidget {
    Q_OBJECT
public:
    TarihSecimSheet(const QDateTime &baslangic, const QDateTime &bitis, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<std::pair<QDateTime, QDateTime>>> sec(QDateTime baslangic, QDateTime bitis);
    // A preset's range at this moment, from today's midnight.
    static std::pair<QDateTime, QDateTime> hazirAralik(const QString &ad, const QDateTime &simdi);

    QDateTime baslangic() const { return m_baslangic; }
    QDateTime bitis() const { return m_bitis; }
    QCoro::Task<void> gunSec(bool baslangicMi);

private:
    void ciz();

    QDateTime m_baslangic, m_bitis;
    QPushButton *m_bas = nullptr;
    QPushButton *m_bit = nullptr;
};
