/*
 * Sets up and clears away what a retail case runs on. startRetail() stops at the first step that
 * fails, so stopRetail() must cope with a bridge that was never made.
 */
#include "support/retail.test.h"

#include "library/classes/nuv.storage.h"
#include "library/classes/static.h"
#include "servis/demo.store.h"

#include <qcoro/qcorotask.h>

namespace testing {

bool RetailTest::startRetail()
{
    f = std::make_unique<AppFixture>(AppFixture::Options { .windowSize = QSize(1600, 900), .demoFirm = true });
    f->service().store().addAccount({ .id = 77, .mail = u"a@b.c"_s, .password = u"sifre"_s, .tamAd = u"Ali Veli"_s });
    if (!f->signIn(u"a@b.c"_s, u"sifre"_s))
        return false;
    cariId = f->service().store().rows(u"Cari"_s).front().as_object().at("id").to_number<qint64>();
    // The reset comes before the wait for ready(), so the case begins with the storage opened
    // afresh.
    NuvStorage::resetForTests();
    if (!ended(NuvStorage::ready()))
        return false;
    bridge = std::make_unique<servis::DeviceBridge>();
    return bridge->listen();
}

void RetailTest::stopRetail()
{
    // A case's device scripts may hold its locals: none answers once the case has ended.
    if (bridge)
        bridge->clearScripts();
    // The application goes before the bridge, so it never runs on without it.
    f.reset();
    bridge.reset();
    Static::setAdmin(false);
}

} // namespace testing
