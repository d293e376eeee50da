#pragma once

#include "library/classes/json.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class InputDecorator;
class QLineEdit;
class QValidator;

// The tappable date box of a filter drawer: a calendar icon, a small label and the date.
class TarihKutusu : public QAbstractButton {
    Q_OBJECT
public:
    TarihKutusu(const QString &label, const QDateTime &date, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QDateTime date() const { return m_date; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_label;
    QDateTime m_date;
};

// The pill-shaped chip of a quick date range.
class HizliTarihChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit HizliTarihChip(const QString &label, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// A range set by a quick-range chip; "Temizle" leaves both ends unset.
struct HizliAralik {
    std::optional<QDateTime> baslangic {};
    std::optional<QDateTime> bitis {};
    bool operator==(const HizliAralik &) const = default;
};

// Shared helpers of the filter drawers and voucher editors.
class Helper {
public:
    static TarihKutusu *tarihKutusu(const QString &label, std::function<void()> onTap, const QDateTime &date);
    static HizliTarihChip *hizliTarihChip(const QString &label, std::function<void()> onTap);

    // The labels of the quick ranges, in the order screens offer them.
    static const QStringList &hizliAralikEtiketleri();
    // The range of a quick-range label at this moment (platform clock); nothing for an unknown label.
    // "Bu Ay", "Geçen Ay", "Bu Yıl" and "Geçen Yıl" end at the end of their last day (23:59:59.999).
    static std::optional<HizliAralik> hizliAralik(const QString &label);
    static std::optional<HizliAralik> hizliAralik(const QString &label, const QDateTime &now);
    // A range's end picked as a day: the last moment of that day (as the quick ranges end).
    static QDateTime gunSonu(const QDate &day);

    // The account record as the service sends it; null for id 0 or when the service gave no answer.
    static QCoro::Task<Json> cariGetir(qint64 id);
    // The account's title; nothing for no id, 0, or no record.
    static QCoro::Task<std::optional<QString>> cariAdiGetir(std::optional<qint64> id);

    // An outlined one-line field around the controller, with its label floating in the border;
    // onTap runs on every click. The field takes over the input filter.
    static InputDecorator *buildTextField(QLineEdit *controller, const QString &label, std::function<void()> onTap,
        QValidator *inputFormatters = nullptr, Qt::InputMethodHints keyboardType = Qt::ImhNone);
    // Selects the controller's whole text, so that typing replaces it.
    static void selectAllText(QLineEdit *controller);
};
