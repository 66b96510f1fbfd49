#pragma once
// The saved-data files; a member's name is its file's base name ("Main_Data.pimzu"), its
// cache key and its backup-key prefix.
#include <string>

enum class PimzuStorageFilename : int {
  Main_Data = 0,
  Settings_Data = 1,
  Wallet_Data = 2,
  Purchaser_Data = 3,
};

// "Main_Data"; ArgumentOutOfRangeException for a value that is no member.
std::string ToString(PimzuStorageFilename filename);
