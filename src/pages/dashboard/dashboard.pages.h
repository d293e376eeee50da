#pragma once

// Registers the page rows of the dashboard (PageRegistry) and fills the typed openers of its screens.
void registerDashboardPages();
