#pragma once

// Registers the page rows of the retail sale (PageRegistry).
void registerFislerPages();
