#pragma once

// Registers the page rows of the definitions, settings, users, log and imports (PageRegistry) and fills the typed openers of its screens.
void registerTanimlarPages();
