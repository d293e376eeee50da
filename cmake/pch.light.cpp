// The translation unit that builds the precompiled header of the targets compiled without optimisation.
