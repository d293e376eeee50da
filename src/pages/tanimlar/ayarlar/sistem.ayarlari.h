#pragma once

#include "library/classes/json.h"
#include "library/components/page/record.editor.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class NuvSwitch;
class QPushButton;
class QVBoxLayout;

// The kind of a system setting: a switch or a choice among options.
enum class AyarTip { anahtar, secim };
// "_AyarTip.anahtar" / "_AyarTip.secim".
QString ayarTipMetni(AyarTip tip);

struct SecimSecenek {
    QString label;
    int value = 0;
};

struct AyarTanim {
    QString key;
    QString title;
    QString description;
    QString icon;
    Theme::Role iconColor;
    AyarTip tip = AyarTip::anahtar;
    QList<SecimSecenek> options; // the choice kind only
};

struct AyarBolum {
    QString title;
    QList<AyarTanim> ayarlar;
};

// The system settings page: the six settings of the firm record's "ayarlarJson". The save sends the
// firm record back as loaded with the new text. "Kaydet" stays disabled until the record has loaded;
// members of the stored text this page does not know are kept after its own six.
class SistemAyarlari : public RecordEditor {
    Q_OBJECT
public:
    explicit SistemAyarlari(QWidget *parent = nullptr);
    ~SistemAyarlari() override;

    static const QList<AyarBolum> &bolumler();
    // The six settings with their defaults, in stored order.
    static JsonObject varsayilanAyarlar();

    // --- state ---
    const JsonObject &firmaKaydi() const { return m_firmaKaydi; }
    const JsonObject &ayarlar() const { return m_ayarlar; }

    // --- views (tests reach them) ---
    NuvSwitch *anahtar(const QString &key) const;
    QList<QPushButton *> secimButonlari(const QString &key) const;

    void parseAyarlar(const Json &decoded);
    // The settings text as saved: the six in map order, then the stored members the page does not know.
    QString ayarlarMetni() const;

    // A change as the cards make it.
    void setAyar(const QString &key, const Json &value);

protected:
    void recordLoaded(const Json &kayit) override;
    void extendBody(JsonObject &body) const override;

private:
    QWidget *ayarKarti(const AyarTanim &tanim);
    QWidget *switchCard(const AyarTanim &tanim);
    QWidget *secimCard(const AyarTanim &tanim);
    void kartlariGuncelle();

    JsonObject m_firmaKaydi;
    JsonObject m_ayarlar;
    JsonObject m_bilinmeyenler; // members of the stored text outside the six, in their order

    QHash<QString, NuvSwitch *> m_anahtarlar;
    QHash<QString, QList<QPushButton *>> m_secimler;
};
