// The autoplay bot lives with the executable in app/; the end-to-end and soak tests play
// with the very same code, compiled here into the test support library.
#include "app/AutoplayBot.cpp"  // NOLINT(bugprone-suspicious-include)
