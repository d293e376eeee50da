#include "library/classes/cikis.sorusu.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/odeme.akisi.h"

#include <QCloseEvent>

using namespace Qt::StringLiterals;

CikisSorusu::CikisSorusu(QWidget *pencere)
    : QObject(pencere)
    , m_pencere(pencere)
{
    pencere->installEventFilter(this);
}

CikisSorusu *CikisSorusu::kur(QWidget *pencere)
{
    return new CikisSorusu(pencere);
}

bool CikisSorusu::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne != m_pencere || olay->type() != QEvent::Close || m_onaylandi)
        return QObject::eventFilter(nesne, olay);
    const QStringList duranlar = OdemeAkisi::duranSatislar();
    if (duranlar.isEmpty())
        return QObject::eventFilter(nesne, olay);
    // The window stays until the cashier has answered; a second close meanwhile asks nothing more.
    olay->ignore();
    if (!m_soruluyor)
        sor(duranlar);
    return true;
}

QCoro::Task<bool> CikisSorusu::onayla(const QStringList &duranlar)
{
    return NuvDialogs::showAlert(u"Çıkış"_s,
        u"Yazarkasa fişi ya da faturası duran satışlar var:\n"_s + duranlar.join(u'\n')
            + u"\nBu satışlar kapatılmadan çıkmak istiyor musunuz?"_s,
        true);
}

QCoro::Task<void> CikisSorusu::sor(QStringList duranlar)
{
    QPointer<CikisSorusu> self(this);
    m_soruluyor = true;
    auto t = onayla(duranlar);
    const bool evet = co_await std::move(t);
    if (!self)
        co_return;
    m_soruluyor = false;
    if (!evet || !m_pencere)
        co_return;
    m_onaylandi = true;
    m_pencere->close();
}
