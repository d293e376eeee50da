#pragma once

// What the finance reports share: the range and option sheets (library/components/tarih.araligi.h),
// the title bar, the summary bar, the filter chip, the money text and the page frame with its load
// cycle. A report page derives from FinansRaporSayfasi and gives its path, body and answer handling.

#include "library/classes/json.h"
#include "library/components/page/theme.h"
#include "library/components/tarih.araligi.h"

#include <QAbstractButton>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// formatMoney + " ₺".
QString paraMetni(double amount);
QString paraMetni(const Json &amount);
// A member as a real (a missing or unreadable one is 0).
double raporSayi(const Json &object, std::string_view key);

// A label that cuts its text with an ellipsis to its width (at most maxWidth when given).
class KesikEtiket : public QLabel {
    Q_OBJECT
public:
    explicit KesikEtiket(const QString &text = {}, QWidget *parent = nullptr);
    void setFullText(const QString &text);
    QString fullText() const { return m_full; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();
    QString m_full;
};

// The title bar: the accent colour, the icon, the title (given in capitals) and a close "x" that pops the
// page's own route; in a page tab (the route is another page's) it does nothing.
class RaporBaslikCubugu : public QWidget {
    Q_OBJECT
public:
    RaporBaslikCubugu(const QString &icon, const QString &title, QWidget *page);
    QString title() const { return m_title; }
    QToolButton *closeButton() const { return m_close; }
    void kapat();

private:
    QString m_title;
    QPointer<QWidget> m_page;
    QToolButton *m_close = nullptr;
};

struct RaporOzetItem {
    QString label;
    QString value;
    std::optional<Theme::Role> colour {}; // none: dark grey
};

// The summary bar: entries side by side sharing the width; a caption above each value.
class RaporOzetCubugu : public QWidget {
    Q_OBJECT
public:
    explicit RaporOzetCubugu(const QList<RaporOzetItem> &items = {}, QWidget *parent = nullptr);
    void setItems(const QList<RaporOzetItem> &items);
    const QList<RaporOzetItem> &items() const { return m_items; }
    // The value shown under a caption ("" when none has it), and its colour.
    QString value(const QString &label) const;
    QColor valueColour(const QString &label) const;

private:
    QList<RaporOzetItem> m_items;
    QList<QLabel *> m_labels;
    QList<KesikEtiket *> m_values;
};

// A filter chip: icon, label (one line, at most 140 wide), then a clear "x" when it has a clear
// action, else a down arrow. A tap elsewhere runs the tap action.
class FinansFiltreCipi : public QAbstractButton {
    Q_OBJECT
public:
    FinansFiltreCipi(const QString &icon, const QString &label, std::function<void()> onTap,
        std::function<void()> onClear = {}, QWidget *parent = nullptr);
    void set(const QString &label, std::function<void()> onClear);
    QString label() const { return m_label->fullText(); }
    bool clearable() const { return bool(m_onClear); }
    QToolButton *clearButton() const { return m_clear; }
    KesikEtiket *labelWidget() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::function<void()> m_onClear;
    KesikEtiket *m_label = nullptr;
    QToolButton *m_clear = nullptr;
    QLabel *m_arrow = nullptr;
};

// The frame of a finance report: title bar, chips, summary bar, and a body that shows a spinner
// while a load runs, the page's empty text after a load without rows, else the page's view.
// Of two loads in flight only the latest's answer is applied; the spinner stays until it ends.
class FinansRaporSayfasi : public QWidget {
    Q_OBJECT
public:
    FinansRaporSayfasi(const QString &icon, const QString &title, const QString &bosMetin, QWidget *parent = nullptr);

    QCoro::Task<void> getir();
    bool yukleniyor() const { return m_inFlight > 0 && m_yukleniyor; }
    int yuklemeler() const { return m_loads; } // loads ended (not the dropped ones)
    bool bosGosteriliyor() const;
    RaporBaslikCubugu *baslik() const { return m_baslik; }
    RaporOzetCubugu *ozet() const { return m_ozet; }
    QList<FinansFiltreCipi *> cipler() const;
    FinansFiltreCipi *cip(const QString &objectName) const;

    // The account chip's choice, the range chip's sheet, an option chip's sheet.
    QCoro::Task<void> cariSec();
    QCoro::Task<void> tarihSec();

    qint64 cariId() const { return m_cariId; }
    const TarihAraligi &aralik() const { return m_aralik; }

Q_SIGNALS:
    void loadEnded();
    void loadDropped();

protected:
    virtual QString yol() const = 0;
    virtual Json govde() const = 0;
    virtual bool getIstegi() const { return false; }
    // The answer's "resultObject"; nothing after a failed call or without one.
    virtual void uygula(const std::optional<Json> &sonuc) = 0;
    virtual bool bos() const = 0;
    // The page's view of its rows (added once).
    void setIcerik(QWidget *view);
    void ekleCip(FinansFiltreCipi *chip);

    FinansFiltreCipi *tarihCipi();
    FinansFiltreCipi *cariCipi();
    // A chip over a code table: "all" text while -1, the chosen label with a clear action otherwise.
    FinansFiltreCipi *secenekCipi(const QString &name, const QString &icon, const QString &tumu,
        const QString &sheetTitle, const NwSecenekler &options, int *value);
    void cipleriYenile();
    // The 30 days before now, times of day included; the end reads to the moment of each load
    // until another range is chosen.
    void sonOtuzGun();

    TarihAraligi m_aralik;
    qint64 m_cariId = -1;
    QString m_cariEtiket;

private:
    void showBody();

    RaporBaslikCubugu *m_baslik = nullptr;
    QWidget *m_chipBox = nullptr;
    RaporOzetCubugu *m_ozet = nullptr;
    QStackedWidget *m_body = nullptr;
    QLabel *m_bos = nullptr;
    QWidget *m_icerik = nullptr;
    QList<std::function<void()>> m_chipUpdates;
    quint64 m_serial = 0;
    int m_inFlight = 0;
    bool m_yukleniyor = false;
    int m_loads = 0;
    bool m_bitisSimdi = false; // the range ends at each load's moment
};

// The cheque kinds and states with their colours.
const NwSecenekler &raporCekSenetTipleri();
const NwSecenekler &raporCekSenetDurumlari();
QString cekSenetTipEtiketi(qint64 code);
Theme::Role cekSenetTipRengi(qint64 code);
QString cekSenetDurumEtiketi(qint64 code);
Theme::Role cekSenetDurumRengi(qint64 code);
// A coloured label on a light tint of its colour.
QWidget *renkliEtiket(const QString &text, Theme::Role role);
