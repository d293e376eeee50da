#pragma once

// Registers the page rows of the production area (PageRegistry): the recipes and the orders.
void registerUretimPages();
