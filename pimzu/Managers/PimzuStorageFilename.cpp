#include "pimzu/Managers/PimzuStorageFilename.h"

#include "engine/base/Exception.h"

std::string ToString(PimzuStorageFilename filename) {
  switch (filename) {
    case PimzuStorageFilename::Main_Data: return "Main_Data";
    case PimzuStorageFilename::Settings_Data: return "Settings_Data";
    case PimzuStorageFilename::Wallet_Data: return "Wallet_Data";
    case PimzuStorageFilename::Purchaser_Data: return "Purchaser_Data";
  }
  throw engine::ArgumentOutOfRangeException("not a saved-data file: " + std::to_string(static_cast<int>(filename)));
}
