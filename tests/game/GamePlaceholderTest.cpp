/*
 * Passes whenever this test program links and starts, checking nothing else.
 */
#include <gtest/gtest.h>
TEST(Game, Builds) { SUCCEED(); }
