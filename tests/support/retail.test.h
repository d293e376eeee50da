#pragma once

// The start the retail test programs share: a 1600 × 900 window on the demo firm signed in as a
// cashier, the local store emptied, a stand-in device bridge listening, and the firm's first account
// as the retail customer.

#include "servis/device.bridge.h"
#include "support/fixture.h"

#include <QObject>

#include <memory>

namespace testing {

// The base of a retail test class (which has the Q_OBJECT and the test slots).
class RetailTest : public QObject {
protected:
    // The start of each case; false when a step failed.
    bool startRetail();
    void stopRetail();
    // A snack bar with these texts has been shown (see AppFixture::waitForSnack).
    bool snack(const QString &title, const QString &message) { return f->waitForSnack(title, message); }

    std::unique_ptr<AppFixture> f;
    std::unique_ptr<servis::DeviceBridge> bridge;
    qint64 cariId = 0; // the retail customer account
};

} // namespace testing
