#pragma once
// Plays an AnimatorController on its object: per layer one state (two while cross-fading),
// sampled after LateUpdate on active objects, with the pose written to the bound transform
// properties and component fields, then state hooks and animation events. Play and
// cross-fade requests take effect at once; the hooks of the change run at the next
// evaluation. Disabling the animator resets it to the default states and parameter values
// unless keepAnimatorStateOnDisable is set.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class Transform;
class MonoBehaviour;

class Animator : public Behaviour {
 public:
  Animator();
  ~Animator() override;

  Ref<AnimatorController> runtimeAnimatorController;
  float speed = 1;
  bool applyRootMotion = false;
  bool keepAnimatorStateOnDisable = false;

  // CRC-32 of the UTF-8 name, as a signed int; the content tooling uses the same function.
  static int StringToHash(std::string_view name);

  int layerCount();
  std::string GetLayerName(int layerIndex);
  int GetLayerIndex(std::string_view layerName);  // -1 when unknown
  float GetLayerWeight(int layerIndex);
  void SetLayerWeight(int layerIndex, float weight);
  bool HasState(int layerIndex, int stateHash);

  // layer -1: the first layer that has the state. Hash 0 names the layer's current state.
  // normalizedTime -infinity: from 0, or where it is when the state is already playing.
  // An unknown state or layer logs a warning and changes nothing.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
  // Blends from the current pose to the state over a duration in seconds (0 switches at
  // once); the destination starts at the offset in seconds.
  void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                            float fixedTimeOffset = 0);
  void CrossFadeInFixedTime(int stateHash, float fixedTransitionDuration, int layer = -1, float fixedTimeOffset = 0);
  // The same with the duration in units of the current state's length and the offset in
  // units of the destination's.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0);
  void CrossFade(int stateHash, float normalizedTransitionDuration, int layer = -1, float normalizedTimeOffset = 0);

  // During a cross-fade the current state is the source, the next one the destination.
  // A layer index out of range throws ArgumentOutOfRangeException.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex);
  AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex);
  bool IsInTransition(int layerIndex);

  // Parameters; an unknown name or a wrong kind logs a warning (getters then give 0/false).
  // Triggers are stored and read as bools.
  int parameterCount();
  float GetFloat(std::string_view name);
  float GetFloat(int id);
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  int GetInteger(std::string_view name);
  int GetInteger(int id);
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  bool GetBool(std::string_view name);
  bool GetBool(int id);
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);

  // The first state behaviour of type T on any state.
  template <class T>
  Ref<T> GetBehaviour() {
    EnsureBound();
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return Ref<T>(t);
    return {};
  }

  // Binds again: resolves the animated paths anew and takes the present values as the rest
  // pose that unanimated states show.
  void Rebind();
  // Advances by deltaTime (scaled by speed) and applies the pose; the frame calls it with
  // the frame time after LateUpdate.
  void Evaluate(float deltaTime);

 protected:
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineDestroy() override;

 private:
  struct Playing {
    int state = -1;
    double time = 0;  // seconds of state time
    std::uint64_t instance = 0;
    bool fresh = true;  // events at its start time still due
  };
  struct Entered {
    int state = -1;
    std::uint64_t instance = 0;
    double time = 0;
  };
  struct Layer {
    Playing current;
    Playing next;  // state -1 when not cross-fading
    double fadeElapsed = 0;
    double fadeDuration = 0;
    bool frozenSource = false;  // cross-fade from a snapshot of an interrupted one
    float weight = 1;
    std::array<Entered, 2> entered{};
    int enteredCount = 0;
    std::vector<float> result, frozen;  // per binding: this layer's last values
    std::vector<std::uint8_t> resultMask, frozenMask;
  };
  enum class Prop : std::uint8_t {
    PosX,
    PosY,
    PosZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotX,
    RotY,
    RotZ,
    RotW,
    Field
  };
  enum class FieldKind : std::uint8_t { Float, Int, Bool };
  struct Binding {
    Prop prop = Prop::Field;
    int group = -1;  // transform group for transform properties
    Ref<Component> component;
    const FieldInfo* field = nullptr;
    const TypeInfo* owner = nullptr;
    FieldKind kind = FieldKind::Float;
    float rest = 0;
  };
  struct TransformGroup {
    Ref<Transform> transform;
    bool position = false, euler = false, scale = false, rotation = false;
    std::array<int, 13> binding{};  // Prop -> binding index, -1 when unanimated
  };
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct DueEvent {
    const AnimationEvent* event;
    const AnimationClip* clip;
  };

  AnimatorController* EnsureBound();
  void Bind(AnimatorController* controller);
  void ResetState();
  void BindCurves(AnimatorController& c);
  int BindCurve(const AnimationClipCurve& curve);
  void CreateBehaviours(AnimatorController& c);
  bool ResolveLayer(int& layer, int stateHash, int& state, const char* caller, std::string_view name);
  void PlayState(int hash, int layer, float normalizedTime, std::string_view name);
  void CrossFadeState(int hash, float duration, int layer, float offset, bool normalized, std::string_view name);
  void SwitchTo(Layer& L, int state, double time);
  void StartFade(int layer, int state, double duration, double offset);
  AnimatorStateInfo Info(int layer, const Playing& p);
  double StateLength(int layer, int state);
  // The parameter's index, or -1 after a warning; Bool and Trigger accept each other.
  int Param(int hash, std::string_view name, AnimatorControllerParameterType kind);
  void SampleState(int layer, const Playing& p, std::vector<float>& out, std::vector<std::uint8_t>& mask);
  void ApplyPose();
  void CollectEvents(int layer, const Playing& p, double from, double to);
  bool StillRunning(ObjectHandle self, ObjectHandle controller) const;
  bool RunHooks(ObjectHandle self, ObjectHandle controller);
  bool RunPoseHooks(ObjectHandle self, ObjectHandle controller);
  template <class Hook>
  bool CallBehaviours(int layer, int state, const AnimatorStateInfo& info, Hook hook, ObjectHandle self,
                      ObjectHandle controller);
  bool Dispatch(const DueEvent& e, ObjectHandle self);
  void WarnNoController();

  ObjectHandle bound_{};
  AnimatorController* controller_ = nullptr;
  std::vector<Layer> layers_;
  std::vector<ParamValue> params_;
  std::vector<Binding> bindings_;
  std::vector<TransformGroup> groups_;
  std::vector<std::vector<int>> clipBindings_;  // [clip][curve] -> binding, -1 unresolved
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
  std::vector<std::unique_ptr<StateMachineBehaviour>> retired_;  // replaced while a hook ran
  std::vector<std::vector<std::vector<int>>> stateBehaviours_;   // [layer][state] -> behaviours_
  std::vector<float> pose_, sample_, source_, destination_;
  std::vector<std::uint8_t> sampleMask_, sourceMask_, destinationMask_, fieldsWritten_;
  std::vector<DueEvent> due_;
  std::vector<Ref<Component>> receivers_;
  Argument argument_;
  std::uint64_t nextInstance_ = 0;
  bool evaluating_ = false;
};

}  // namespace engine
