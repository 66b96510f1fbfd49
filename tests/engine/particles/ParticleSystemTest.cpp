/*
 * Steps particle systems in a headless world and checks emission, ageing, playback control, shapes
 * and loading from content. Most tests build a system through Effect, adjust its modules before
 * the first step, then advance time in steps of a sixteenth of a second and compare exact counts.
 * A step covers its start time but not its end time, which is why a burst shows up one step after
 * the clock reaches it. Particles are emitted with age 0 and begin to age in the following step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/content/ContentLoader.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "tests/support/HeadlessWorld.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

// One second is 16 steps. A decimal step such as 0.1 would round, and bursts on a step boundary
// could then fire a step early or late.
constexpr double kStep = 0.0625;  // exact in binary, so spans add up exactly

class ParticleFixture : public HeadlessWorld {
 protected:
  // A one-shot effect: no rate, long-lived particles, the given bursts.
  Ref<ParticleSystem> Effect(std::vector<ParticleSystem::Burst> bursts, float duration = 1, bool loop = false) {
    auto ps = NewComponent<ParticleSystem>("Fx");
    auto& main = ps->main();
    main.duration = duration;
    main.loop = loop;
    // With a lifetime far beyond any test's span and no speed, the particle count equals the
    // number emitted so far and particles stay where they were placed.
    main.startLifetime = 100;
    main.startSpeed = 0;
    ps->emission().rateOverTime = 0;
    ps->emission().bursts = std::move(bursts);
    // A system may already be playing by itself once added, so it is stopped, emptied and started
    // again with the settings above. No step runs here, so a test can still change modules before
    // the burst at time 0.
    ps->Stop();
    ps->Clear();
    ps->Play();
    return ps;
  }
};

// Activates the effect, moves and tints it in its Update, as the effect pool does.
class Spawner : public MonoBehaviour {
 public:
  Ref<ParticleSystem> fx;
  bool fire = false;
  void Update() override {
    // One-shot trigger: the flag is lowered before the work, so a single activation follows each
    // time a test raises it.
    if (!fire) return;
    fire = false;
    // Activation comes before the move and the tint. The new burst must therefore be emitted after
    // this Update has finished, or it would use the old position and colour.
    fx->gameObject()->SetActive(true);
    fx->transform()->set_position({5, 1, -2});
    fx->main().startColor = MinMaxGradient(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
  }
};

}  // namespace

TEST_F(ParticleFixture, BurstsEmitTheirCountsAtTheirTimes) {
  ParticleSystem::Burst repeated(0.25f, 3);
  repeated.cycleCount = 3;
  repeated.repeatInterval = 0.125f;  // at 0.25, 0.375 and 0.5
  ParticleSystem::Burst never(0.1f, 50);
  never.probability = 0;
  // The last burst lies at 2 s, beyond the duration of 1 s, and the one before it has probability
  // 0; neither may add to the counts.
  auto ps = Effect({ParticleSystem::Burst(0, 8), repeated, never, ParticleSystem::Burst(2, 99)});
  Step(kStep);
  EXPECT_EQ(ps->particleCount(), 8);  // the burst at 0 in the first step
  Steps(3, kStep);                    // to 0.25: not yet
  EXPECT_EQ(ps->particleCount(), 8);
  // This fifth step spans 0.25 to 0.3125 and fires the first cycle: 8 + 3 = 11.
  Step(kStep);
  EXPECT_EQ(ps->particleCount(), 11);
  // Runs to 0.5625, past the cycles at 0.375 and 0.5: 11 + 2 * 3 = 17.
  Steps(4, kStep);
  EXPECT_EQ(ps->particleCount(), 17);
  Steps(20, kStep);  // a burst after the duration never fires
  EXPECT_EQ(ps->particleCount(), 17);
  EXPECT_FALSE(ps->isEmitting());

  // At most maxParticles live at once.
  auto capped = Effect({ParticleSystem::Burst(0, 30)});
  capped->main().maxParticles = 10;
  Step(kStep);
  EXPECT_EQ(capped->particleCount(), 10);
}

TEST_F(ParticleFixture, LoopingSystemsBurstEveryLoopAndRateEmitsSteadily) {
  auto ps = Effect({ParticleSystem::Burst(0, 4)}, 0.5f, true);
  // Eight steps end exactly on the loop boundary, which still belongs to the next step, so only
  // the first loop's 4 particles exist.
  Steps(8, kStep);  // to 0.5 s
  EXPECT_EQ(ps->particleCount(), 4);
  Step(kStep);  // the second loop's first instant
  EXPECT_EQ(ps->particleCount(), 8);
  // From 0.5625 to 1.0625 the clock crosses the third loop's start at 1.0 once, which adds 4 more.
  Steps(8, kStep);
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_TRUE(ps->isPlaying());

  auto steady = Effect({}, 10, true);
  steady->emission().rateOverTime = 12;
  // A step is worth 12 * 0.0625 = 0.75 particles, so the fraction must be carried from step to
  // step to reach 12 after 16 steps.
  Steps(16, kStep);  // one second
  EXPECT_EQ(steady->particleCount(), 12);
}

TEST_F(ParticleFixture, TwoColourStartColoursBlendWithOneFactor) {
  // The two colours differ in every channel, so the divisions below are defined. A factor of 0.5,
  // for example, gives r 0.5, g 0.6, b 0.3 and a 0.7, and each channel leads back to 0.5.
  const Color a{0.2f, 0.9f, 0.1f, 1.0f}, b{0.8f, 0.3f, 0.5f, 0.4f};
  auto ps = Effect({ParticleSystem::Burst(0, 300)});
  ps->main().startColor = MinMaxGradient(a, b);
  Step(kStep);
  ASSERT_EQ(ps->particleCount(), 300);
  float lowest = 1, highest = 0;
  for (const auto& p : ps->particles()) {
    float f = (p.startColor.r - a.r) / (b.r - a.r);
    EXPECT_GE(f, -1e-5f);
    EXPECT_LE(f, 1 + 1e-5f);
    EXPECT_NEAR((p.startColor.g - a.g) / (b.g - a.g), f, 1e-4f);
    EXPECT_NEAR((p.startColor.b - a.b) / (b.b - a.b), f, 1e-4f);
    EXPECT_NEAR((p.startColor.a - a.a) / (b.a - a.a), f, 1e-4f);
    lowest = std::min(lowest, f);
    highest = std::max(highest, f);
  }
  // With 300 evenly spread factors, missing either end of the range is very unlikely (0.95 to the
  // power 300), while a constant factor would fail at once.
  EXPECT_LT(lowest, 0.05f);
  EXPECT_GT(highest, 0.95f);
}

TEST_F(ParticleFixture, ParticlesAgeOutAndTheSystemStopsItself) {
  auto ps = Effect({ParticleSystem::Burst(0, 5)}, 0.25f);
  ps->main().startLifetime = 0.5f;
  ps->colorOverLifetime().enabled = true;
  Gradient fade;
  // Keys are alpha then time: opaque at birth, fully transparent at the end of life.
  fade.alphaKeys = {{1, 0}, {0, 1}};
  ps->colorOverLifetime().color = MinMaxGradient(fade);
  ps->sizeOverLifetime().enabled = true;
  ps->sizeOverLifetime().size = MinMaxCurve(1, AnimationCurve::Linear(0, 1, 1, 1.5f));
  ps->main().startSize = 2;
  Step(kStep);
  // The first step only emits; these four bring the age to 0.25 of 0.5 s. Alpha is then 0.5, and
  // the size is the start size 2 times the curve's 1.25, so 2.5.
  Steps(4, kStep);  // a quarter second old: half of its life
  ASSERT_EQ(ps->particleCount(), 5);
  EXPECT_FLOAT_EQ(ps->particles()[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(ps->particles()[0].size, 2.5f);
  // The duration of 0.25 s is already over, yet a system counts as playing while particles are
  // alive.
  EXPECT_TRUE(ps->isPlaying());
  Steps(3, kStep);
  EXPECT_EQ(ps->particleCount(), 5);
  Step(kStep);  // half a second old
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleFixture, PlayStopPauseAndClear) {
  auto ps = Effect({}, 10, true);
  // Sixteen per second is exactly one particle a step, so the count doubles as a count of steps
  // played.
  ps->emission().rateOverTime = 16;
  ps->main().startLifetime = 1;
  Steps(4, kStep);
  EXPECT_EQ(ps->particleCount(), 4);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  EXPECT_FALSE(ps->isPlaying());
  Steps(4, kStep);
  EXPECT_EQ(ps->particleCount(), 4);
  ps->Play();  // resumes where it was
  Step(kStep);
  EXPECT_EQ(ps->particleCount(), 5);
  // Five played steps of 0.0625; the four paused ones do not advance the clock.
  EXPECT_FLOAT_EQ(ps->time(), 0.3125f);

  ps->Stop();  // stops emitting; the living particles play out
  EXPECT_FALSE(ps->isPlaying());
  // While old particles play out, the system is neither playing nor stopped.
  EXPECT_FALSE(ps->isStopped());
  // One second equals the lifetime, so even the particle from the last step before Stop has
  // expired.
  Steps(16, kStep);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());

  ps->Play();
  Steps(2, kStep);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps->isStopped());

  // Children follow unless told otherwise.
  auto child = NewComponent<ParticleSystem>("Child");
  child->transform()->SetParent(ps->transform(), false);
  ps->Stop();
  EXPECT_FALSE(child->isPlaying());
  // The false argument leaves the child alone; the plain Play below includes it.
  ps->Play(false);
  EXPECT_FALSE(child->isPlaying());
  ps->Play();
  EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleFixture, PlayOnAwakeRestartsOnEveryActivationWithThatFramesSettings) {
  auto ps = Effect({ParticleSystem::Burst(0, 6)});
  // In world space the particle positions can be compared directly with the spot the spawner moves
  // the effect to.
  ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
  Step(kStep);
  EXPECT_EQ(ps->particleCount(), 6);
  ps->gameObject()->SetActive(false);
  Steps(2, kStep);
  EXPECT_EQ(ps->particleCount(), 6);  // an inactive system does not step

  auto spawner = NewComponent<Spawner>("Spawner");
  spawner->fx = ps;
  // Lets the spawner get its Start over with before it is told to fire.
  Step(kStep);  // Start
  spawner->fire = true;
  Step(kStep);
  // Without clearing, the 6 particles kept through the inactive time would make this 12.
  ASSERT_EQ(ps->particleCount(), 6);  // cleared, then the burst of the new play
  for (const auto& p : ps->particles()) {
    EXPECT_NEAR(Vector3::Distance(p.position, {5, 1, -2}), 0, 1.0f + 1e-4f);  // cone base radius 1
    EXPECT_FLOAT_EQ(p.startColor.g, 0.0f);
    // Red blended to blue with one factor keeps r + b at 1 and g at 0, so the tint set after
    // activation reached the whole burst.
    EXPECT_FLOAT_EQ(p.startColor.r + p.startColor.b, 1.0f);
  }

  // Without playOnAwake nothing restarts.
  ps->main().playOnAwake = false;
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  // The same 6 particles survive: reactivation neither clears nor bursts here.
  EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(ParticleFixture, ShapesPlaceAndAimParticles) {
  struct Case {
    ParticleSystemShapeType type;
    float radius, angle;
  };
  for (Case c : {Case{ParticleSystemShapeType::Sphere, 0.2f, 0}, Case{ParticleSystemShapeType::Hemisphere, 0.5f, 0},
                 Case{ParticleSystemShapeType::Cone, 0.3f, 25}, Case{ParticleSystemShapeType::Box, 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto ps = Effect({ParticleSystem::Burst(0, 100)});
    ps->shape().shapeType = c.type;
    ps->shape().radius = c.radius;
    ps->shape().angle = c.angle;
    // Gives the box half sizes of 1 in x and 0.5 in y. The limits for the round shapes use the
    // radius alone, so this scale must not widen them.
    ps->shape().scale = {2, 1, 0.5f};
    ps->main().startSpeed = 1;
    Step(kStep);
    ASSERT_EQ(ps->particleCount(), 100);
    for (const auto& p : ps->particles()) {
      Vector3 dir = p.velocity.normalized();
      switch (c.type) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere:
          // At speed 1 a particle covers at most kStep in one step, which is the slack added to
          // the radius; 1e-4 absorbs rounding.
          EXPECT_LE(p.position.magnitude(), c.radius + kStep + 1e-4f);
          // A positive dot product means that the particle moves outward from the centre.
          EXPECT_GT(Vector3::Dot(dir, p.position), 0);
          if (c.type == ParticleSystemShapeType::Hemisphere) {
            EXPECT_GE(dir.z, 0);
          }
          break;
        case ParticleSystemShapeType::Cone:
          EXPECT_LE(Vector3::Angle({0, 0, 1}, dir), 25.001f);
          EXPECT_LE(Vector2(p.position.x, p.position.y).magnitude(), 0.3f + kStep);
          break;
        default:
          EXPECT_LE(std::abs(p.position.x), 1.0f);
          EXPECT_LE(std::abs(p.position.y), 0.5f);
          EXPECT_TRUE(dir.Equals({0, 0, 1}));
          break;
      }
    }
    // Removes the effect so that it is not stepped along with the next shape's.
    Object::DestroyImmediate(ps->gameObject());
  }
}

TEST_F(ParticleFixture, ContentConfiguresEveryModule) {
  // The renderer comes first to be configured; a system alone gets a default one.
  auto built = ContentLoader::Build(world(), Json::parse(R"({"root": {"name": "fx_dust", "components": [
    {"type": "ParticleSystemRenderer", "sortingOrder": 3},
    {"type": "ParticleSystem",
     "main": {"duration": 0.5, "loop": false, "startLifetime": [0.4, 0.8], "startSpeed": [0.5, 1.5],
              "startSize": [0.15, 0.35], "gravityModifier": -0.05, "simulationSpace": "World", "maxParticles": 32,
              "startColor": [1, 0.95, 0.5]},
     "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 8}]},
     "shape": {"shapeType": "Sphere", "radius": 0.2},
     "colorOverLifetime": {"enabled": true, "color": {"gradient": {"alphaKeys": [{"alpha": 1, "time": 0},
                                                                                 {"alpha": 0, "time": 1}]}}},
     "sizeOverLifetime": {"enabled": true, "size": {"curve": {"keys": [[0, 1], [1, 1.5]], "interpolation": "linear"}}},
     "trails": {"enabled": true, "lifetime": 0.3},
     "subEmitters": {"enabled": true, "emitters": [{"emitter": "fx_dust/Spark", "type": "Death"}]}}],
   "children": [{"name": "Spark", "components": [{"type": "ParticleSystem", "main": {"playOnAwake": false}}]}]}})"),
                                    "fx.json", Residence::Scene);
  auto ps = built[0]->GetComponent<ParticleSystem>();
  ASSERT_TRUE(ps);
  auto renderer = built[0]->GetComponent<ParticleSystemRenderer>();
  ASSERT_TRUE(renderer);  // added with the system
  EXPECT_EQ(renderer->sortingOrder(), 3);
  // A two-number array in content becomes a random range from the first to the second value.
  EXPECT_EQ(ps->main().startLifetime.mode, ParticleSystemCurveMode::TwoConstants);
  EXPECT_FLOAT_EQ(ps->main().startLifetime.constantMax, 0.8f);
  // Three colour numbers are enough; alpha then defaults to 1.
  EXPECT_EQ(ps->main().startColor.color(), (Color{1, 0.95f, 0.5f, 1}));
  EXPECT_EQ(ps->shape().shapeType, ParticleSystemShapeType::Sphere);
  // Halfway along the linear curve from 1 to 1.5. The alpha below is checked a quarter of the way
  // from 1 to 0, giving 0.75.
  EXPECT_FLOAT_EQ(ps->sizeOverLifetime().size.Evaluate(0.5f), 1.25f);
  EXPECT_FLOAT_EQ(ps->colorOverLifetime().color.Evaluate(0.25f).a, 0.75f);
  EXPECT_FLOAT_EQ(ps->trails().lifetime.constant(), 0.3f);
  ASSERT_EQ(ps->subEmitters().subEmittersCount(), 1);
  EXPECT_EQ(ps->subEmitters().GetSubEmitterType(0), ParticleSystemSubEmitterType::Death);
  // The emitter path names a child that the content lists after the system itself, so the
  // reference has to resolve regardless of that order.
  auto spark = ps->subEmitters().GetSubEmitterSystem(0);
  EXPECT_EQ(spark->gameObject()->name(), "Spark");
  EXPECT_THROW(ps->subEmitters().GetSubEmitterSystem(1), ArgumentOutOfRangeException);
  EXPECT_TRUE(ps->isPlaying());  // played when its object came into play
  EXPECT_FALSE(spark->isPlaying());
  EXPECT_TRUE(spark->GetComponent<ParticleSystemRenderer>());
  Step();
  EXPECT_EQ(ps->particleCount(), 8);
  for (const auto& p : ps->particles()) {
    EXPECT_GE(p.startLifetime, 0.4f);
    EXPECT_LE(p.startLifetime, 0.8f);
  }

  try {
    ContentLoader::Build(world(), Json::parse(R"({"root": {"name": "Bad", "components": [
      {"type": "ParticleSystem", "main": {"startSize": {"mode": "Sometimes"}}}]}})"),
                         "bad.json", Residence::Scene);
    FAIL();
  } catch (const ContentError& e) {
    // The message leads from the file through the object to the exact field, then lists the
    // accepted names. Comparing the whole text fixes the path format too.
    EXPECT_EQ(std::string(e.what()),
              "bad.json: Bad: ParticleSystem.main.startSize.mode: expected \"Constant\", \"Curve\", \"TwoCurves\" or "
              "\"TwoConstants\"");
  }
}
