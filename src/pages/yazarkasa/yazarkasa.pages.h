#pragma once

// Registers the page rows of the fiscal register (PageRegistry).
void registerYazarkasaPages();
