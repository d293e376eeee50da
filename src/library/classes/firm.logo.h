#pragma once

// The firm logo as the screens show it (the side menu, the firm settings page, the customer display).
// It comes as Base64 in the firm settings, and firms upload phone photos: a PNG of 5700 x 5700 pixels
// in 100 KB takes a second and over 100 MB to decode. So a logo is decoded once, on a worker, to the
// largest box a screen shows it in, and kept here; each screen takes it fitted to its own box and
// hears changed() when it is ready.
//
//   FirmLogo &logo = FirmLogo::ofFirm();
//   connect(&logo, &FirmLogo::changed, label, [label] { label->setPixmap(FirmLogo::shared().fitted({38, 38}, dpr)); });

#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

class FirmLogo : public QObject {
    Q_OBJECT
public:
    enum class State {
        none, // no logo
        decoding,
        ready,
        unreadable, // not Base64, or no picture within the pixel bound
    };

    explicit FirmLogo(QObject *parent = nullptr);
    ~FirmLogo() override;

    // The process's logo.
    static FirmLogo &shared();
    // shared(), holding the logo of the firm settings ("FirmaLogo") as they stand now.
    static FirmLogo &ofFirm();

    // The logo of this Base64 text; an empty one is no logo. The text it holds changes nothing; another
    // is decoded on a worker, and changed() follows when it is ready (or unreadable).
    void setBase64(const QString &text);
    const QString &base64() const { return m_text; }
    State state() const { return m_state; }

    // The logo fitted inside `box` (logical pixels) at `dpr`, enlarged when smaller; null unless ready.
    QPixmap fitted(QSize box, qreal dpr) const;
    // The picture as kept: inside kKeptBox at the screens' highest pixel ratio, never larger than the logo.
    const QImage &kept() const { return m_kept; }
    // Decodes started so far.
    int decodes() const { return m_decodes; }

    // The largest box a screen shows the logo in: the customer display's (the side menu's is 188 x 52,
    // the settings page's 118 x 118).
    static constexpr QSize kKeptBox { 300, 150 };

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> decode(QString text, quint64 turn);

    QString m_text;
    State m_state = State::none;
    QImage m_kept;
    quint64 m_turn = 0; // a decode of an earlier text is dropped
    int m_decodes = 0;
    struct Fitted {
        QSize box;
        qreal dpr;
        QPixmap pixmap;
    };
    mutable QList<Fitted> m_fitted; // per box, made once
};
