#pragma once

// The fiscal register's approval dialog: it watches the pending answer of a register send and asks
// the cashier whether to complete the sale. Neither the back key nor a tap outside closes it.
//
//   auto gonderim = yazarkasaGonder(...);           // started, not awaited
//   const bool tamam = co_await YazarkasaOnayDialog::goster(toplam, std::move(gonderim), parcaSayisi);

#include "library/classes/json.h"

#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class YazarkasaOnayDialog : public QWidget {
    Q_OBJECT
public:
    // belirsiz: the request went out and no reply came (or none that reads): a receipt may stand.
    enum class Durum { bekliyor, basarili, hatali, belirsiz };

    YazarkasaOnayDialog(double toplam, int parcaSayisi, QWidget *parent = nullptr);

    // Answers true for "Satışı Tamamla" and "Yanıt beklemeden tamamla", false for "Satışa Dön".
    static QCoro::Task<bool> goster(double toplam, QCoro::Task<std::optional<JsonObject>> yanit, int parcaSayisi);

    // The pending answer arrived: nothing, a reply map, or a failed wait with its text.
    void yanitGeldi(const std::optional<JsonObject> &yanit);
    void hataGeldi(const QString &hata);

    Durum durum() const { return m_durum; }
    QString hata() const { return m_hata; }
    QString fisNo() const { return m_fisNo; }
    const Json &iz() const { return m_iz; }
    // The trace as JSON indented by two spaces.
    static QString izMetni(const Json &trace);

private:
    void ciz();
    QCoro::Task<void> adimlariGoster();

    double m_toplam;
    int m_parcaSayisi;
    Durum m_durum = Durum::bekliyor;
    QString m_hata;
    QString m_fisNo;
    Json m_iz;
    QWidget *m_baslikBandi = nullptr;
    QLabel *m_ikon = nullptr;
    QLabel *m_baslik = nullptr;
    QLabel *m_metin = nullptr;
    QLabel *m_altMetin = nullptr;
    QPlainTextEdit *m_hataKutusu = nullptr;
    QPushButton *m_adimlar = nullptr;
    QPushButton *m_tamamla = nullptr;
    QPushButton *m_beklemeden = nullptr;
};
