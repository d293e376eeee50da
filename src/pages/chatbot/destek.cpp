/*
 * Takes the support address from the installation settings and hands it to the platform's link
 * launcher, without awaiting anything.
 */
#include "pages/chatbot/destek.h"

#include "library/classes/installation.settings.h"
#include "platform/platform.h"

#include <QUrl>

QCoro::Task<void> destekAc(QWidget *context)
{
    Q_UNUSED(context);
    const QUrl url(InstallationSettings::get().destekWeb);
    if (!url.isEmpty() && platform::linkLauncher().canOpen(url))
        platform::linkLauncher().open(url);
    co_return;
}
