#pragma once

// Registers the page rows of the restaurant floor (PageRegistry).
void registerCafePages();
