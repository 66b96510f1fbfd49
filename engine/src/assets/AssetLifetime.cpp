#include "engine/src/assets/AssetLifetime.h"

#include <algorithm>

#include "engine/reflect/TypeInfo.h"

namespace engine {

void AssetLifetime::Hold(std::shared_ptr<asset_detail::Operation> operation) {
  // Handles released by hand are dropped now and then, so the list stays bounded.
  if (held_.size() >= pruneAt_) {
    std::erase_if(held_, [](const auto& op) { return op->released; });
    pruneAt_ = std::max<std::size_t>(16, held_.size() * 2);
  }
  held_.push_back(std::move(operation));
}

void AssetLifetime::EngineDestroy() {
  auto held = std::move(held_);
  held_.clear();
  for (auto& op : held) op->Release();
}

ENGINE_TYPE(AssetLifetime) { t.Base<Component>(); }

}  // namespace engine
