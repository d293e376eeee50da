#pragma once

// Registers the cash and bank screens: their page keys and the openers other areas call.
void registerKasaPages();
