#pragma once

#include "pages/tanimlar/secim.seviyesi.h"
#include "library/components/page/record.editor.h"

#include <QAbstractButton>
#include <QColor>

#include <optional>

using namespace Qt::StringLiterals;

class QFrame;
class QLabel;

// One document kind of a number series.
struct BelgeTipi {
    int deger;
    QString ad;
    QString onEk;
    bool modulNoGerekli;
    Theme::Role renk;
    QString ikon;

    // The kind's default start value: its prefix and nine zeros.
    QString varsayilanBaslangic() const { return onEk + u"000000000"_s; }
};

// The tile of a document kind in the editor's kind grid.
class BelgeTipKutusu : public QAbstractButton {
    Q_OBJECT
public:
    BelgeTipKutusu(const BelgeTipi &tip, QWidget *parent = nullptr);
    int deger() const { return m_tip.deger; }
    void setSecili(bool secili) { m_secim.setSecili(secili); }
    bool secili() const { return m_secim.secili(); }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    BelgeTipi m_tip;
    SecimSeviyesi m_secim;
};

// The editor of a document-number series: its document kind, start value with the preview of the
// coming numbers, module number and description.
class FisNoEkleGuncelle : public RecordEditor {
    Q_OBJECT
public:
    explicit FisNoEkleGuncelle(qint64 id, QWidget *parent = nullptr);

    // The eight kinds in their order.
    static const QList<BelgeTipi> &belgeTipleri();
    static const BelgeTipi *belgeTipi(int deger);
    // The two numbers of the preview for a typed start value and a kind: the start and the next.
    static QPair<QString, QString> onizleme(const QString &baslangic, const BelgeTipi &tip);

    std::optional<int> secilenTip() const;
    void tipSec(int deger);
    // The preview as plain text; empty while no kind is chosen.
    QString onizlemeMetni() const;
    bool modulNoGorunur() const;
    QList<BelgeTipKutusu *> kutular() const { return m_kutular; }

protected:
    QString validate() const override;
    void recordLoaded(const Json &kayit) override;
    void extendBody(JsonObject &body) const override;

private:
    void ciz();

    QList<BelgeTipKutusu *> m_kutular;
    QFrame *m_onizleme = nullptr;
    QLabel *m_onizlemeMetin = nullptr;
};
