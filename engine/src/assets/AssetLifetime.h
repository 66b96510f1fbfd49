#pragma once
// Rides on an object that load handles were bound to and releases them when the object is
// destroyed, in the same step as its other components' destroy hooks. A copy of the object
// gets an empty one.
#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"

namespace engine {

class AssetLifetime final : public Component {
 public:
  void Hold(std::shared_ptr<asset_detail::Operation> operation);
  std::size_t held() const { return held_.size(); }

 protected:
  void EngineDestroy() override;

 private:
  std::vector<std::shared_ptr<asset_detail::Operation>> held_;
  std::size_t pruneAt_ = 16;
};

}  // namespace engine
