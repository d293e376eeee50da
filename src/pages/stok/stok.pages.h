#pragma once

// Registers the page rows of the stock area (PageRegistry) and fills the typed openers of its screens.
void registerStokPages();
