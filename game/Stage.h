#pragma once
// The root of a stage template: its goal, upgrade area and house, and diggable terrains.
#include <vector>

#include "engine/core/MonoBehaviour.h"

class Goal;
class ReinforceArea;
class TerrainDigger;
class UpgradeHouse;

class Stage : public engine::MonoBehaviour {
 public:
  engine::Ref<Goal> _goal;
  engine::Ref<ReinforceArea> _reinforceArea;
  engine::Ref<UpgradeHouse> _reinforceHouse;
  std::vector<engine::Ref<TerrainDigger>> _terrainDiggers;
};
