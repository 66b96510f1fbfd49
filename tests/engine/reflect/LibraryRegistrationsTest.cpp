/*
 * Checks the note about libraries linked without their registrations, which is empty when no
 * marker is missing.
 */
#include <gtest/gtest.h>

#include "engine/reflect/LibraryRegistrations.h"

using engine::LibraryRegistrations;

TEST(LibraryRegistrations, EveryLibraryOfTheTestsIsLinkedWithItsRegistrations) {
  EXPECT_EQ(LibraryRegistrations::MissingNote(), "");
}

TEST(LibraryRegistrations, NamesEachLibraryWhoseMarkerIsMissing) {
  EXPECT_EQ(LibraryRegistrations::MissingNote([](std::string_view name) { return name != "PimzuRegistrations"; }),
            "; the pimzu library was linked without its registrations (link it whole)");
  // The callback answers whether a marker is present. Refusing them all gives one sentence per
  // library, joined without a separator in a fixed order: engine, pimzu, game.
  EXPECT_EQ(LibraryRegistrations::MissingNote([](std::string_view) { return false; }),
            "; the engine library was linked without its registrations (link it whole)"
            "; the pimzu library was linked without its registrations (link it whole)"
            "; the game library was linked without its registrations (link it whole)");
}
