/*
 * Sorts window widths into size classes and opens external links, by default after a confirmation
 * through NuvDialogs.
 */
#include "library/classes/nuv.provider.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "platform/platform.h"

#include <QUrl>
#include <QWidget>

using namespace Qt::StringLiterals;

// The bounds are uneven: 973 is desktop, 972 and 484 are tablet, 483 is mobile.
ScreenMode NuvProvider::getScreenMode(int windowWidth)
{
    if (windowWidth > 972)
        return ScreenMode::desktop;
    if (windowWidth >= 484)
        return ScreenMode::tablet;
    return ScreenMode::mobile;
}

ScreenMode NuvProvider::getScreenMode(const QWidget *context)
{
    const QWidget *w = context ? context->window() : Navigator::instance();
    // With neither widget nor navigator the width counts as 0, hence mobile.
    return getScreenMode(w ? w->width() : 0);
}

// False covers a blank address, a refusal and a link the platform cannot open, which is checked
// only after the user agrees.
QCoro::Task<bool> NuvProvider::launch(QString url, bool isQuestion)
{
    if (url.trimmed().isEmpty())
        co_return false;
    if (isQuestion) {
        const bool ok = co_await NuvDialogs::showAlert(u"Uyarı"_s, url + u" 'e gidilecek, Onaylıyor musunuz?"_s, true);
        if (!ok)
            co_return false;
    }
    const QUrl link(url);
    if (!platform::linkLauncher().canOpen(link))
        co_return false;
    co_return platform::linkLauncher().open(link);
}
