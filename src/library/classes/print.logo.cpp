#include "library/classes/print.logo.h"

#include "library/classes/esc.pos.fis.h"
#include "library/classes/esc.pos.h"
#include "library/classes/json.h"
#include "library/classes/static.h"
#include "library/classes/tasarim.h"
#include "platform/picture.decode.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

namespace {

QString firmText()
{
    const Json *v = Static::genelAyarlar().if_contains("FirmaLogo");
    return v && !v->is_null() ? json::textOf(*v) : QString();
}

// What prints need of a logo of this Base64 text, made on the calling thread.
PrintLogo::Printed printed(const QString &text)
{
    // The receipts read the text as Static::firmaLogo does, the designs past stray characters: one
    // decode when both give the same bytes.
    const auto exact = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto lenient = QByteArray::fromBase64Encoding(text.trimmed().toLatin1());
    const QList<platform::PictureBox> receipts {
        EscPos::logoKutusu(EscPosFis::kLogoGenislik), EscPos::logoKutusu(EscPos::kLogoGenisligi) };
    const platform::PictureBox design { Tasarim::kLogoKutusu };
    QList<QImage> images;
    if (exact && lenient && *exact == *lenient) {
        images = platform::decodePictures(*exact, receipts + QList { design });
    } else {
        images = exact ? platform::decodePictures(*exact, receipts) : QList<QImage>(receipts.size());
        images += lenient ? platform::decodePictures(*lenient, { design }) : QList<QImage>(1);
    }
    return { EscPos::logoRasteri(images[0]), EscPos::logoRasteri(images[1]), Tasarim::logoSrc(images[2]) };
}

} // namespace

PrintLogo::PrintLogo(QObject *parent) : QObject(parent) {}

PrintLogo::~PrintLogo() = default;

PrintLogo &PrintLogo::shared()
{
    // Goes with the application, as the prints that wait for it do.
    static QPointer<PrintLogo> logo;
    if (!logo)
        logo = new PrintLogo(QCoreApplication::instance());
    return *logo;
}

QCoro::Task<void> PrintLogo::prepare()
{
    QPointer<PrintLogo> self(this);
    for (;;) {
        const QString text = firmText();
        if (text.isEmpty() || (m_printed && m_text == text))
            co_return;
        if (m_making != text) {
            make(text); // may be done at once: looked at again before waiting
            continue;
        }
        co_await qCoro(this, &PrintLogo::made);
        if (!self)
            co_return;
    }
}

const PrintLogo::Printed *PrintLogo::ready() const
{
    return m_printed && !m_text.isEmpty() && m_text == firmText() ? &*m_printed : nullptr;
}

QCoro::Task<void> PrintLogo::make(QString text)
{
    QPointer<PrintLogo> self(this);
    m_making = text;
    ++m_decodes;
    Printed result = co_await QtConcurrent::run([text] { return printed(text); });
    if (!self)
        co_return;
    if (m_making == text) {
        m_text = std::move(text);
        m_printed = std::move(result);
        m_making.clear();
    }
    Q_EMIT made();
}
