#pragma once

// Registers the page rows of the current accounts (PageRegistry) and fills the typed openers of its screens.
void registerCariPages();
