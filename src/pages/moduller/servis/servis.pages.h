#pragma once

// Registers the page rows of the service records area (PageRegistry): the records and the types.
void registerServisPages();
