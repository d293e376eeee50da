#pragma once

#include "library/classes/json.h"
#include "library/components/page/page.scaffold.h"

#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class NuvFormField;

// The materials used on one service record: loaded from the service, added from the stock picker,
// changed with steppers and an edit dialog, removed from a card's menu, and saved as one list.
// Closes by itself, without a result, after a save.
class ServisMalzemeleri : public PageScaffold {
    Q_OBJECT
public:
    explicit ServisMalzemeleri(qint64 servisId, QWidget *parent = nullptr);

    const JsonArray &satirlar() const { return m_satirlar; }
    bool yukleniyor() const { return m_yukleniyor; }
    QLineEdit *stokArama() const { return m_arama; }
    YuzenButon *kaydetButonu() const { return m_kaydet; }
    QList<QWidget *> kartlar() const { return m_kartlar; }
    QString toplamMetni() const;

    // A loaded row with its quantity, description and price made plain.
    static JsonObject normalize(const Json &row);
    // The save body of the rows.
    static Json govde(qint64 servisId, const JsonArray &satirlar);
    // A quantity as a card shows it (Ortak::formatQuantity).
    static QString miktarMetni(double miktar);
    // A typed amount or quantity (Ortak::parseNumber); nothing when unreadable.
    static std::optional<double> sayiOku(const QString &text);

    QCoro::Task<void> stokEkle();
    void arttir(int index);
    void azalt(int index);
    QCoro::Task<void> duzenle(int index);
    QCoro::Task<void> cikar(int index);
    QCoro::Task<void> kaydet();

private:
    QCoro::Task<void> getir();
    void kartlariKur();
    void kartiGoster(int index);
    void ozetiGoster();
    QWidget *malzemeKarti(int index);

    const qint64 m_servisId;
    JsonArray m_satirlar;
    bool m_yukleniyor = false;
    QLineEdit *m_arama = nullptr;
    QLabel *m_toplamCipi = nullptr;
    QWidget *m_serit = nullptr;
    QLabel *m_seritSol = nullptr;
    QLabel *m_seritSag = nullptr;
    QStackedWidget *m_govde = nullptr;
    QVBoxLayout *m_kartSutunu = nullptr;
    QList<QWidget *> m_kartlar;
    YuzenButon *m_kaydet = nullptr;
};

// The edit dialog of one material row: "Miktar", "Birim Fiyat (₺)", "Satır Açıklaması". "Kaydet"
// closes it with the changed row; an unreadable number is refused.
class MalzemeDuzenleDialog : public PageScaffold {
    Q_OBJECT
public:
    explicit MalzemeDuzenleDialog(JsonObject satir, QWidget *parent = nullptr);
    NuvFormField *miktar() const { return m_miktar; }
    NuvFormField *fiyat() const { return m_fiyat; }
    NuvFormField *aciklama() const { return m_aciklama; }
    QCoro::Task<void> kaydet();

private:
    JsonObject m_satir;
    NuvFormField *m_miktar = nullptr;
    NuvFormField *m_fiyat = nullptr;
    NuvFormField *m_aciklama = nullptr;
};
