/*
 * Turns a close of the watched window into a question that is answered later. eventFilter swallows
 * the close event and starts sor, which awaits onayla; on a yes, sor sets m_onaylandi and closes
 * the window again, and that second close passes through the same filter untouched. m_soruluyor
 * keeps it to one open question at a time.
 */
#include "library/classes/cikis.sorusu.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/odeme.akisi.h"

#include <QCloseEvent>

#include <algorithm>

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
    if (OdemeAkisi::duranSatislar().isEmpty())
        return QObject::eventFilter(nesne, olay);
    // The window stays until the cashier has answered; a second close meanwhile asks nothing more.
    olay->ignore();
    if (!m_soruluyor)
        sor();
    return true;
}

QCoro::Task<bool> CikisSorusu::onayla(std::function<QStringList()> duranlar)
{
    // Asked again while something stands that the last "Evet" was not given for.
    QStringList sorulan;
    // True when something now stands that the last yes did not cover. With A agreed to, {A, B}
    // asks again, while {A} or an empty list ends the loop, so a sale settled meanwhile causes no
    // new question.
    const auto yeniVar = [&sorulan](const QStringList &simdi) {
        return std::any_of(simdi.cbegin(), simdi.cend(), [&sorulan](const QString &d) { return !sorulan.contains(d); });
    };
    for (QStringList simdi = duranlar(); yeniVar(simdi); simdi = duranlar()) {
        auto t = NuvDialogs::showAlert(u"Çıkış"_s,
            u"Yazarkasa fişi ya da faturası duran satışlar var:\n"_s + simdi.join(u'\n')
                + u"\nBu satışlar kapatılmadan çıkmak istiyor musunuz?"_s,
            true);
        if (!co_await std::move(t))
            co_return false;
        sorulan = std::move(simdi);
    }
    co_return true;
}

QCoro::Task<void> CikisSorusu::sor()
{
    // The window can be destroyed while the question is open, and this child goes with it, so
    // members are touched only after self has been checked.
    QPointer<CikisSorusu> self(this);
    m_soruluyor = true;
    auto t = onayla(&OdemeAkisi::duranSatislar);
    const bool evet = co_await std::move(t);
    if (!self)
        co_return;
    m_soruluyor = false;
    if (!evet || !m_pencere)
        co_return;
    // Must be set before close(), which sends the close event straight back into eventFilter;
    // otherwise the same question would open again.
    m_onaylandi = true;
    m_pencere->close();
}
