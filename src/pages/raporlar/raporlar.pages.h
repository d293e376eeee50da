#pragma once

// The reports' page keys.
void registerRaporlarPages();
