#pragma once
// The project's engine settings, read from content/settings.json when the runtime boots:
// layer names, the collision matrix, the fixed step, gravity, whether queries hit triggers,
// the maximum frame delta and the target frame rate. Every member is optional; what the
// file leaves out keeps the engine's default.
//
//   {"layers": {"Ground": 6, "Sand": 7},
//    "collisionMatrix": {"Default": [], "Ground": ["Player"], "Player": ["Ground"]},
//    "fixedTimestep": 0.02, "maximumDeltaTime": 0.3333, "gravity": [0, -9.81, 0],
//    "queriesHitTriggers": true, "targetFrameRate": 60}
//
// A matrix row names every layer its layer interacts with (contacts and trigger pairs);
// pairs between two listed rows must agree, a pair with one listed row follows that row, and
// pairs between unlisted layers keep interacting. Problems throw ContentError naming the file
// and the field.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "engine/math/Vector3.h"

namespace engine {

class ProjectSettings {
 public:
  std::vector<std::pair<int, std::string>> layers;
  // Row by layer: bit j set when the layer interacts with layer j.
  std::vector<std::pair<int, std::uint32_t>> collisionRows;
  std::optional<float> fixedTimestep;
  std::optional<float> maximumDeltaTime;
  std::optional<Vector3> gravity;
  std::optional<bool> queriesHitTriggers;
  std::optional<int> targetFrameRate;

  static ProjectSettings FromJson(const Json& document, const std::string& where);
  // A missing file gives empty settings.
  static ProjectSettings Load(const std::filesystem::path& file);
  // The file's name inside a content pack.
  static constexpr const char* kFileName = "settings.json";

  // Layer names, matrix and physics settings are process-wide; the time settings go to the
  // current world.
  void Apply() const;
  // The full 32 x 32 matrix these settings give, starting from "everything interacts".
  std::array<std::uint32_t, 32> Matrix() const;

  // Layer names, matrix, gravity and the query policy back to the engine's defaults
  // (tests that applied a pack's settings).
  static void RestoreDefaults();
};

}  // namespace engine
