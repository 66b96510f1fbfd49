#pragma once
// Particle effects as data and a CPU simulation (drawing is the renderer's business). The
// modules: main (timing, start values, space, play on awake), emission (rate and bursts),
// shape, colour and size over lifetime, trails and sub-emitters (both stored for the effect
// components; not simulated). The step runs
// after the frame's scripts, routines and animation, so a position or colour set in the
// same frame applies to the first particles. A system whose main.playOnAwake is set
// restarts (clear, then play) every time its object becomes active.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/MinMaxGradient.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 2, Cone = 4, Box = 5, Circle = 10 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemSubEmitterType { Birth = 0, Collision = 1, Death = 2, Trigger = 3, Manual = 4 };

template <>
struct EnumNames<ParticleSystemSimulationSpace> {
  static constexpr bool defined = true;
  static constexpr std::pair<ParticleSystemSimulationSpace, const char*> names[] = {
      {ParticleSystemSimulationSpace::Local, "Local"}, {ParticleSystemSimulationSpace::World, "World"}};
};
template <>
struct EnumNames<ParticleSystemShapeType> {
  static constexpr bool defined = true;
  static constexpr std::pair<ParticleSystemShapeType, const char*> names[] = {
      {ParticleSystemShapeType::Sphere, "Sphere"},
      {ParticleSystemShapeType::Hemisphere, "Hemisphere"},
      {ParticleSystemShapeType::Cone, "Cone"},
      {ParticleSystemShapeType::Box, "Box"},
      {ParticleSystemShapeType::Circle, "Circle"}};
};
template <>
struct EnumNames<ParticleSystemSubEmitterType> {
  static constexpr bool defined = true;
  static constexpr std::pair<ParticleSystemSubEmitterType, const char*> names[] = {
      {ParticleSystemSubEmitterType::Birth, "Birth"},
      {ParticleSystemSubEmitterType::Collision, "Collision"},
      {ParticleSystemSubEmitterType::Death, "Death"},
      {ParticleSystemSubEmitterType::Trigger, "Trigger"},
      {ParticleSystemSubEmitterType::Manual, "Manual"}};
};

class ParticleSystem : public Component {
 public:
  using MinMaxCurve = engine::MinMaxCurve;
  using MinMaxGradient = engine::MinMaxGradient;

  // One live particle; position and velocity are in the simulation space.
  struct Particle {
    Vector3 position{};
    Vector3 velocity{};
    float startLifetime = 0;
    float remainingLifetime = 0;
    float startSize = 0;
    float size = 0;  // startSize times the size over lifetime
    Color startColor{1, 1, 1, 1};
    Color color{1, 1, 1, 1};  // startColor times the colour over lifetime
    float gravityModifier = 0;
    float randomValue = 0;  // the particle's random factor for the over-lifetime settings
  };

  struct Burst {
    static constexpr bool kRecord = true;
    float time = 0;
    MinMaxCurve count{30};
    int cycleCount = 1;  // 0 repeats for the whole duration
    float repeatInterval = 0.01f;
    float probability = 1;
    Burst() = default;
    Burst(float t, float n) : time(t), count(n) {}
  };

  struct MainModule {
    static constexpr bool kRecord = true;
    float duration = 5;  // seconds of emission; below 0.05 counts as 0.05
    bool loop = true;
    MinMaxCurve startLifetime{5};
    MinMaxCurve startSpeed{5};
    MinMaxCurve startSize{1};
    MinMaxGradient startColor{};
    MinMaxCurve gravityModifier{0};  // times 9.81 units/s² downward
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1;
    bool playOnAwake = true;
    int maxParticles = 1000;
  };

  struct EmissionModule {
    static constexpr bool kRecord = true;
    bool enabled = true;
    MinMaxCurve rateOverTime{10};  // particles per second
    std::vector<Burst> bursts;
    int burstCount() const { return static_cast<int>(bursts.size()); }
    void SetBursts(std::vector<Burst> list) { bursts = std::move(list); }
  };

  // Where particles start and which way they fly, in the system's local space: sphere and
  // hemisphere outward, cone along +z spreading by angle toward the edge of its base
  // circle, box along +z, circle outward in the xy plane. radiusThickness 1 fills the
  // volume, 0 uses the surface only.
  struct ShapeModule {
    static constexpr bool kRecord = true;
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;
    float radiusThickness = 1;
    float angle = 25;
    Vector3 scale{1, 1, 1};
  };

  struct ColorOverLifetimeModule {
    static constexpr bool kRecord = true;
    bool enabled = false;
    MinMaxGradient color{};
  };

  struct SizeOverLifetimeModule {
    static constexpr bool kRecord = true;
    bool enabled = false;
    MinMaxCurve size{1};
  };

  struct TrailModule {
    static constexpr bool kRecord = true;
    bool enabled = false;
    MinMaxCurve lifetime{1};  // seconds
  };

  struct SubEmitter {
    static constexpr bool kRecord = true;
    Ref<ParticleSystem> emitter;
    ParticleSystemSubEmitterType type = ParticleSystemSubEmitterType::Birth;
    int properties = 0;
  };

  struct SubEmittersModule {
    static constexpr bool kRecord = true;
    bool enabled = false;
    std::vector<SubEmitter> emitters;
    int subEmittersCount() const { return static_cast<int>(emitters.size()); }
    // Checked: ArgumentOutOfRangeException outside [0, subEmittersCount).
    Ref<ParticleSystem> GetSubEmitterSystem(int index) const;
    ParticleSystemSubEmitterType GetSubEmitterType(int index) const;
    int GetSubEmitterProperties(int index) const;
    void AddSubEmitter(const Ref<ParticleSystem>& system, ParticleSystemSubEmitterType type, int properties);
    void RemoveSubEmitter(int index);
  };

  ParticleSystem();
  ~ParticleSystem() override;

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  ShapeModule& shape() { return shape_; }
  ColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
  SizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }
  TrailModule& trails() { return trails_; }
  const TrailModule& trails() const { return trails_; }
  SubEmittersModule& subEmitters() { return subEmitters_; }
  const SubEmittersModule& subEmitters() const { return subEmitters_; }

  // The particles' random numbers come from the system's own generator, seeded at each
  // start of play: from randomSeed, or afresh when useAutoRandomSeed is set.
  bool useAutoRandomSeed = true;
  std::uint32_t randomSeed = 0;

  // withChildren also acts on the particle systems below this object.
  void Play(bool withChildren = true);  // from the start; a paused system resumes
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return emitting_; }
  // Not playing, not paused and no particle left.
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return static_cast<float>(time_); }

  // Copies up to out.size() particles; returns how many.
  int GetParticles(std::span<Particle> out) const;
  std::span<const Particle> particles() const { return particles_; }

  // One simulation step of deltaTime scaled seconds; the frame runs it once per frame.
  void Advance(float deltaTime);

 protected:
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineDestroy() override;

 private:
  friend struct ParticleSystemFields;
  template <class Fn>
  void ForSystems(bool withChildren, Fn&& fn);
  void PlaySelf();
  void EmitSpan(double from, double to, bool includeEnd);
  void EmitParticles(int count);
  void SampleShape(Vector3& position, Vector3& direction);
  void UpdateOverLifetime(Particle& p) const;
  float Random01();
  double Duration() const;

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  ColorOverLifetimeModule colorOverLifetime_;
  SizeOverLifetimeModule sizeOverLifetime_;
  TrailModule trails_;
  SubEmittersModule subEmitters_;

  std::vector<Particle> particles_;
  double time_ = 0;
  double rateCarry_ = 0;
  std::uint32_t rng_ = 0x9E3779B9u;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
};

}  // namespace engine
