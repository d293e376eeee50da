#pragma once

// Fills the typed openers of the trade-document screens.
void registerBelgePages();
