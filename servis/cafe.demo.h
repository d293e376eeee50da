#pragma once

namespace servis {

class DemoStore;

// Paid bills of today and of past weeks with their collections (cash into box 1, card into bank 1)
// and bills on account: the restaurant's end-of-day report has days to show. The demo run adds them;
// tests that need them add them too.
void cafeGecmisAdisyonlar(DemoStore &s);

} // namespace servis
