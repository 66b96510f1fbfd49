// Defines a single global integer with external linkage, initialised to zero.
int sandgame_pimzu_placeholder = 0;
