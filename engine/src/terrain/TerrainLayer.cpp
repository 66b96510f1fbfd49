/*
 * Runtime layers are made through the runtime asset store, and the type registers with an empty
 * body.
 */
#include "engine/terrain/TerrainLayer.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/src/terrain/RuntimeAssetStore.h"

namespace engine {

TerrainLayer::TerrainLayer() = default;

Ref<TerrainLayer> TerrainLayer::Create() { return RuntimeAssetStore::Create<TerrainLayer>(); }

ENGINE_TYPE(TerrainLayer) {}

}  // namespace engine
