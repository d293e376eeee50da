// The demo firm's sign-in accounts and its subscriber record.
#include "servis/demo.firm.h"
#include "servis/demo.store.h"

using namespace Qt::StringLiterals;

namespace servis {

// Adds two sign-in accounts, with mail and password taken from the demo constants, and saves the
// subscriber record. Accounts have to be added before servisSeed runs, because it puts the first
// account's name on its service records.
void oturumSeed(DemoStore &s)
{
    s.addAccount({ 1001, QString::fromLatin1(demo::kMail), QString::fromLatin1(demo::kPassword), u"Ayşe Demir"_s,
        u"0532 555 10 01"_s, u"ayse.demir"_s, u"Genel Müdür"_s });
    s.addAccount({ 1002, QString::fromLatin1(demo::kCashierMail), QString::fromLatin1(demo::kCashierPassword), u"Mehmet Kaya"_s,
        u"0533 555 20 02"_s, u"mehmet.kaya"_s, u"Kasiyer"_s });
    s.save(u"Abone"_s,
        { { "id", 1 }, { "kod", "ABN-000123" }, { "unvan", "Vorl Rezed Gıda ve Ticaret Ltd. Şti." },
            { "telefon", "0216 555 01 02" }, { "eposta", "info@vorlrezed.test" }, { "veritabani", "vorl_demo_firma" } });
}

} // namespace servis
