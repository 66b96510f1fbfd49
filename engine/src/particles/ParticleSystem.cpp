/*
 * Simulates one particle system: playback control, emission, motion and the reflected settings.
 * Advance drives it each step by ageing and moving the live particles, then passing the elapsed
 * stretch of the system's clock to EmitSpan, which turns bursts and rate into EmitParticles calls.
 * Three flags steer this: paused_ freezes everything, emitting_ allows new particles, and playing_
 * stays set until emission has ended and the last particle is gone. Random choices in the
 * simulation draw from rng_, so the order of the draws is part of what a fixed seed reproduces.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exception.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;         // the physics world's downward pull
constexpr double kMinDuration = 0.05;     // a shorter or missing duration would loop without end
constexpr int kMaxCapacity = 1 << 20;     // reserve no more than this up front
constexpr int kMaxBurstRepeats = 100000;  // bursts fired by one burst entry in one step

}  // namespace

// ---- sub-emitters ----------------------------------------------------------------------

Ref<ParticleSystem> ParticleSystem::SubEmittersModule::GetSubEmitterSystem(int index) const {
  return At(emitters, index).emitter;
}
ParticleSystemSubEmitterType ParticleSystem::SubEmittersModule::GetSubEmitterType(int index) const {
  return At(emitters, index).type;
}
int ParticleSystem::SubEmittersModule::GetSubEmitterProperties(int index) const {
  return At(emitters, index).properties;
}
void ParticleSystem::SubEmittersModule::AddSubEmitter(const Ref<ParticleSystem>& system,
                                                      ParticleSystemSubEmitterType type, int properties) {
  emitters.push_back({system, type, properties});
}
void ParticleSystem::SubEmittersModule::RemoveSubEmitter(int index) {
  At(emitters, index);
  emitters.erase(emitters.begin() + index);
}

// ---- control ---------------------------------------------------------------------------

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

template <class Fn>
void ParticleSystem::ForSystems(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (auto& ps : owner()->GetComponentsInChildren<ParticleSystem>(true))
    if (ps) fn(*ps);
}

// Keeps the length strictly positive, since it is a divisor and the loop span in Advance. The
// comparison is written so that NaN also yields the minimum; a duration of 0.01 becomes 0.05.
double ParticleSystem::Duration() const {
  double d = main_.duration;
  return d >= kMinDuration ? d : kMinDuration;
}

// Resuming from a pause keeps the clock, the rate carry, the random state and emitting_. A fresh
// start resets those but leaves particles_ alone, so survivors of an earlier Stop live on beside
// the new ones.
void ParticleSystem::PlaySelf() {
  if (paused_) {
    paused_ = false;
    playing_ = true;
    return;
  }
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  rateCarry_ = 0;
  std::uint32_t seed = randomSeed;
  if (useAutoRandomSeed) {
    // Shared by all systems, so those started together still draw different seeds.
    static SysRandom seeder;
    seed = static_cast<std::uint32_t>(seeder.Next());
  }
  // Xorshift never leaves zero, so a zero seed has to be replaced.
  rng_ = seed != 0 ? seed : 0x9E3779B9u;
  // Clamping first keeps a negative maxParticles from turning into a huge unsigned size. This is
  // only a reservation; EmitParticles enforces the real limit.
  std::size_t want = static_cast<std::size_t>(std::clamp(main_.maxParticles, 0, kMaxCapacity));
  if (particles_.capacity() < want) particles_.reserve(want);
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

// Without the clear option live particles remain and keep ageing, because Advance checks paused_
// and not playing_.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSystems(withChildren, [behavior](ParticleSystem& ps) {
    ps.playing_ = ps.paused_ = ps.emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& ps) {
    // A stopped system with particles still in flight can be paused too; an idle, empty one is
    // left alone so that the next Play starts afresh instead of resuming.
    if (!ps.playing_ && ps.particles_.empty()) return;
    ps.paused_ = true;
    ps.playing_ = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

// Emits at once whether or not the system is playing, and regardless of the emission module's
// enabled flag. The particle limit still applies.
void ParticleSystem::Emit(int count) { EmitParticles(count); }

// Copies as many particles as fit in out and returns that number, so a short buffer gets a
// truncated list.
int ParticleSystem::GetParticles(std::span<Particle> out) const {
  std::size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::EngineEnable() {
  owner()->world().GetSystem<ParticleSimulation>().Register(*this);
  if (main_.playOnAwake) {
    // Every activation starts the effect over.
    particles_.clear();
    // PlaySelf returns early for a playing system and merely resumes a paused one, so the flags
    // are cleared to force a real start.
    playing_ = paused_ = emitting_ = false;
    PlaySelf();
  }
}

void ParticleSystem::EngineDisable() {
  if (auto* s = owner()->world().FindSystem<ParticleSimulation>()) s->Unregister(*this);
}

// May run after EngineDisable has already unregistered the system; erasing an absent handle does
// nothing.
void ParticleSystem::EngineDestroy() { EngineDisable(); }

// ---- simulation ------------------------------------------------------------------------

float ParticleSystem::Random01() {
  // xorshift32: cheap, and independent of the game's shared generator.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

// Gives a start position and a unit direction in the system's local space. A disabled shape emits
// from the origin along +z, and Box keeps that direction too.
void ParticleSystem::SampleShape(Vector3& position, Vector3& direction) {
  position = {0, 0, 0};
  direction = {0, 0, 1};
  if (!shape_.enabled) return;
  float radius = std::max(shape_.radius, 0.0f);
  float thickness = Mathf::Clamp01(shape_.radiusThickness);
  switch (shape_.shapeType) {
    case ParticleSystemShapeType::Sphere:
    case ParticleSystemShapeType::Hemisphere: {
      // A uniform direction, then a distance uniform in the shell's volume.
      Vector3 d;
      float sq = 0;
      // Points outside the unit ball are rejected, since keeping the cube's corners would favour
      // the diagonals. Points very near the centre are rejected because they cannot be normalized
      // reliably.
      do {
        d = {Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
        sq = d.sqrMagnitude();
      } while (sq > 1 || sq < 1e-6f);
      d = d.normalized();
      if (shape_.shapeType == ParticleSystemShapeType::Hemisphere && d.z < 0) d.z = -d.z;
      float inner = 1 - thickness;
      float u = Random01();
      // Volume grows with the cube of the distance, hence the cube root. At thickness 1 inner is
      // 0, so u = 0.125 lands at half the radius; at thickness 0 inner is 1 and every point lies
      // on the surface.
      float r = radius * std::cbrt(inner * inner * inner + (1 - inner * inner * inner) * u);
      position = {d.x * r, d.y * r, d.z * r};
      direction = d;
      break;
    }
    case ParticleSystemShapeType::Cone:
    case ParticleSystemShapeType::Circle: {
      float a = Random01() * 2 * Mathf::PI;
      float inner = 1 - thickness;
      // Area grows with the square of the distance, hence the square root: at thickness 1 a draw
      // of 0.25 gives f = 0.5.
      float f = std::sqrt(inner * inner + (1 - inner * inner) * Random01());  // radial fraction
      float cx = Mathf::Cos(a), cy = Mathf::Sin(a);
      position = {cx * f * radius, cy * f * radius, 0};
      if (shape_.shapeType == ParticleSystemShapeType::Circle) {
        direction = {cx, cy, 0};
      } else {
        // The tilt grows from none on the axis to the full angle at the rim. An angle of 30 at f =
        // 1 gives spread 0.5 and z of about 0.866, which keeps the direction at unit length. The
        // max below guards the square root against rounding under zero.
        float spread = Mathf::Sin(Mathf::Clamp(shape_.angle, 0, 90) * Mathf::Deg2Rad) * f;
        direction = Vector3{cx * spread, cy * spread, Mathf::Sqrt(std::max(0.0f, 1 - spread * spread))};
      }
      break;
    }
    case ParticleSystemShapeType::Box:
      position = {(Random01() - 0.5f) * shape_.scale.x, (Random01() - 0.5f) * shape_.scale.y,
                  (Random01() - 0.5f) * shape_.scale.z};
      break;
  }
}

// Recomputes colour and size from the start values each time, so nothing accumulates between
// steps. age runs from 0 at birth to 1 at death: a lifetime of 2 with 0.5 left gives 0.75.
// randomValue is fixed per particle, which keeps it on the same blend between two curves for its
// whole life.
void ParticleSystem::UpdateOverLifetime(Particle& p) const {
  float age = p.startLifetime > 0 ? Mathf::Clamp01(1 - p.remainingLifetime / p.startLifetime) : 1.0f;
  p.color =
      colorOverLifetime_.enabled ? p.startColor * colorOverLifetime_.color.Evaluate(age, p.randomValue) : p.startColor;
  p.size = sizeOverLifetime_.enabled ? p.startSize * sizeOverLifetime_.size.Evaluate(age, p.randomValue) : p.startSize;
}

void ParticleSystem::EmitParticles(int count) {
  if (count <= 0) return;
  float t = static_cast<float>(time_ / Duration());
  bool world = main_.simulationSpace == ParticleSystemSimulationSpace::World;
  const Transform& tr = owner()->transformRef();
  // Particles beyond the limit are dropped, not queued: with a limit of 100 and 95 alive, a
  // request for 20 emits 5. If the limit was lowered below the live count, room is negative and
  // the loop does not run.
  int room = std::max(main_.maxParticles, 0) - static_cast<int>(particles_.size());
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    Particle p;
    Vector3 pos, dir;
    SampleShape(pos, dir);
    // World-space particles are placed once, at birth, so later movement of the object does not
    // drag them along. Local ones stay untransformed here and get the object's matrix when drawn.
    if (world) {
      pos = tr.TransformPoint(pos);
      dir = tr.TransformDirection(dir);
    }
    p.position = pos;
    // Each property takes its own draw, so a long life does not imply a large size. The draw
    // happens even for constant modes; adding, removing or reordering draws changes what a fixed
    // seed produces.
    p.startLifetime = main_.startLifetime.Evaluate(t, Random01());
    p.remainingLifetime = p.startLifetime;
    float speed = main_.startSpeed.Evaluate(t, Random01());
    p.velocity = {dir.x * speed, dir.y * speed, dir.z * speed};
    p.startSize = main_.startSize.Evaluate(t, Random01());
    p.startColor = main_.startColor.Evaluate(t, Random01());
    p.gravityModifier = main_.gravityModifier.Evaluate(t, Random01());
    p.randomValue = Random01();
    UpdateOverLifetime(p);
    particles_.push_back(p);
  }
}

// Emits what falls between two times on the system's clock. The span is half open, so a burst
// exactly on the border of two steps fires once, in the later one. includeEnd closes the span for
// the final step of a non-looping system.
void ParticleSystem::EmitSpan(double from, double to, bool includeEnd) {
  if (!emission_.enabled) return;
  double duration = Duration();
  auto inSpan = [&](double at) { return at >= from && (at < to || (includeEnd && at == to)); };
  for (const Burst& b : emission_.bursts) {
    double interval = b.repeatInterval > 0 ? b.repeatInterval : 0;
    // A positive interval repeats cycleCount times, or up to the cap if the count is zero or
    // negative. Without an interval the burst fires once, whatever the count.
    long long cycles = b.cycleCount > 0 && interval > 0 ? b.cycleCount : (interval > 0 ? kMaxBurstRepeats : 1);
    long long k = 0;
    // Skips straight to the first repeat at or after from. With time 0.5, interval 0.25 and from
    // 1.1, 0.6 / 0.25 = 2.4 rounds up to k = 3, which is due at 1.25.
    if (interval > 0 && from > b.time) k = SaturatingCast<long long>(std::ceil((from - b.time) / interval));
    for (int fired = 0; k < cycles && fired < kMaxBurstRepeats; ++k, ++fired) {
      double at = b.time + static_cast<double>(k) * interval;
      if (at > to || at >= duration + 1e-9) break;
      if (!inSpan(at)) continue;
      // Random01 stays below 1, so probability 0 never fires. At 1 or more no draw is consumed.
      if (b.probability < 1 && Random01() >= b.probability) continue;
      int n = Mathf::RoundToInt(b.count.Evaluate(static_cast<float>(at / duration), Random01()));
      EmitParticles(n);
    }
  }
  double rate = emission_.rateOverTime.Evaluate(static_cast<float>(from / duration), Random01());
  if (rate > 0 && to > from) {
    // The fraction is carried between steps so that low rates still emit. At 10 per second and
    // 0.016 s steps each step adds 0.16; the seventh reaches 1.12, emits one particle and keeps
    // 0.12.
    rateCarry_ += rate * (to - from);
    double whole = std::floor(rateCarry_);
    rateCarry_ -= whole;
    EmitParticles(SaturatingCast<int>(whole));
  }
}

void ParticleSystem::Advance(float deltaTime) {
  if (paused_) return;
  double dt = static_cast<double>(deltaTime) * static_cast<double>(main_.simulationSpeed);
  // The negated test also turns a NaN step into 0, as it does a negative one.
  if (!(dt >= 0)) dt = 0;
  float step = static_cast<float>(dt);
  // Age and move the living first: particles born in this step start where they are born.
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.remainingLifetime -= step;
    if (!(p.remainingLifetime > 0)) {
      // Removal moves the last particle into the gap, which is cheap but does not preserve order.
      // i stays put so that the moved particle is processed as well.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity is updated before position, so this step's gravity already affects this step's
    // movement.
    p.velocity.y -= kGravity * p.gravityModifier * step;
    p.position = {p.position.x + p.velocity.x * step, p.position.y + p.velocity.y * step,
                  p.position.z + p.velocity.z * step};
    UpdateOverLifetime(p);
    ++i;
  }
  if (emitting_) {
    double duration = Duration();
    double to = time_ + dt;
    if (to < duration) {
      EmitSpan(time_, to, false);
      time_ = to;
    } else if (!main_.loop) {
      // Stops the clock at the duration and includes that end point, so a burst set exactly there
      // still fires before emission is switched off.
      EmitSpan(time_, duration, true);
      time_ = duration;
      emitting_ = false;
    } else {
      // Each loop emits its span again; a step longer than a few loops keeps the last ones.
      EmitSpan(time_, duration, false);
      double rest = to - duration;
      // Bounds the work of a very long step while keeping the phase within the loop. With duration
      // 1 and rest 9.3 this gives 3.3: three full spans, then a last one up to 0.3.
      if (rest > 4 * duration) rest = std::fmod(rest, duration) + 3 * duration;
      while (rest >= duration) {
        EmitSpan(0, duration, false);
        rest -= duration;
      }
      EmitSpan(0, rest, false);
      time_ = rest;
    }
  }
  // A finished system stops by itself once its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// ---- registration ----------------------------------------------------------------------

struct ParticleSystemFields {
  // The renderer is required because ParticleCollector draws a system only through a
  // ParticleSystemRenderer on the same object.
  static void Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Base<Component>()
        .Field("main", &ParticleSystem::main_)
        .Field("emission", &ParticleSystem::emission_)
        .Field("shape", &ParticleSystem::shape_)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime_)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_)
        .Field("trails", &ParticleSystem::trails_)
        .Field("subEmitters", &ParticleSystem::subEmitters_)
        .Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Requires<ParticleSystemRenderer>()
        .DisallowMultiple();
  }
};

}  // namespace engine

using engine::ParticleSystem;
ENGINE_TYPE(ParticleSystem) { engine::ParticleSystemFields::Reflect(t); }
// time and repeatInterval are measured on the system's own clock, which runs at simulationSpeed
// and starts again with each loop.
ENGINE_TYPE(ParticleSystem::Burst) {
  t.Field("time", &ParticleSystem::Burst::time)
      .Field("count", &ParticleSystem::Burst::count)
      .Field("cycleCount", &ParticleSystem::Burst::cycleCount)
      .Field("repeatInterval", &ParticleSystem::Burst::repeatInterval)
      .Field("probability", &ParticleSystem::Burst::probability);
}
// simulationSpeed multiplies the frame time, so 2 turns a 0.02 s frame into a 0.04 s step for
// ageing, motion and emission alike.
ENGINE_TYPE(ParticleSystem::MainModule) {
  t.Field("duration", &ParticleSystem::MainModule::duration)
      .Field("loop", &ParticleSystem::MainModule::loop)
      .Field("startLifetime", &ParticleSystem::MainModule::startLifetime)
      .Field("startSpeed", &ParticleSystem::MainModule::startSpeed)
      .Field("startSize", &ParticleSystem::MainModule::startSize)
      .Field("startColor", &ParticleSystem::MainModule::startColor)
      .Field("gravityModifier", &ParticleSystem::MainModule::gravityModifier)
      .Field("simulationSpace", &ParticleSystem::MainModule::simulationSpace)
      .Field("simulationSpeed", &ParticleSystem::MainModule::simulationSpeed)
      .Field("playOnAwake", &ParticleSystem::MainModule::playOnAwake)
      .Field("maxParticles", &ParticleSystem::MainModule::maxParticles);
}
ENGINE_TYPE(ParticleSystem::EmissionModule) {
  t.Field("enabled", &ParticleSystem::EmissionModule::enabled)
      .Field("rateOverTime", &ParticleSystem::EmissionModule::rateOverTime)
      .Field("bursts", &ParticleSystem::EmissionModule::bursts);
}
// angle matters only to Cone and scale only to Box; radius and radiusThickness serve the other
// shapes, Cone included.
ENGINE_TYPE(ParticleSystem::ShapeModule) {
  t.Field("enabled", &ParticleSystem::ShapeModule::enabled)
      .Field("shapeType", &ParticleSystem::ShapeModule::shapeType)
      .Field("radius", &ParticleSystem::ShapeModule::radius)
      .Field("radiusThickness", &ParticleSystem::ShapeModule::radiusThickness)
      .Field("angle", &ParticleSystem::ShapeModule::angle)
      .Field("scale", &ParticleSystem::ShapeModule::scale);
}
ENGINE_TYPE(ParticleSystem::ColorOverLifetimeModule) {
  t.Field("enabled", &ParticleSystem::ColorOverLifetimeModule::enabled)
      .Field("color", &ParticleSystem::ColorOverLifetimeModule::color);
}
ENGINE_TYPE(ParticleSystem::SizeOverLifetimeModule) {
  t.Field("enabled", &ParticleSystem::SizeOverLifetimeModule::enabled)
      .Field("size", &ParticleSystem::SizeOverLifetimeModule::size);
}
ENGINE_TYPE(ParticleSystem::TrailModule) {
  t.Field("enabled", &ParticleSystem::TrailModule::enabled).Field("lifetime", &ParticleSystem::TrailModule::lifetime);
}
ENGINE_TYPE(ParticleSystem::SubEmitter) {
  t.Field("emitter", &ParticleSystem::SubEmitter::emitter)
      .Field("type", &ParticleSystem::SubEmitter::type)
      .Field("properties", &ParticleSystem::SubEmitter::properties);
}
ENGINE_TYPE(ParticleSystem::SubEmittersModule) {
  t.Field("enabled", &ParticleSystem::SubEmittersModule::enabled)
      .Field("emitters", &ParticleSystem::SubEmittersModule::emitters);
}
