#pragma once

// The e-invoice pages and the viewer's opener.
void registerEfaturaPages();
