#pragma once

// Registers the page rows of the prospects area (PageRegistry): the finder and the list.
void registerPotansiyelMusteriPages();
