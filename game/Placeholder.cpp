// Defines one global integer, initialised to zero, and nothing else.
int sandgame_game_placeholder = 0;
