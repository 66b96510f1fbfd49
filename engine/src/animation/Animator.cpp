/*
 * Plays an animator controller on a game object: clip curves are bound to transform parts and
 * component fields, playing states advance, layers blend into one pose, and the pose is written
 * back. Public calls go through EnsureBound first, so a changed controller is noticed on the next
 * use and Bind rebuilds the tables made from it. Evaluate runs a step in a fixed order: time and
 * event collection, state hooks, pose, pose hooks, events. Hooks and event receivers may destroy
 * the animator or change its controller, so handles are checked again after they return.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/animation/AnimatorSystem.h"
#include "engine/assets/Assets.h"
#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

namespace {

// Standard reflected CRC-32 with a table built on first use; the text 123456789 gives 0xCBF43926.
// An empty text gives 0, which ResolveLayer reads as the layer's current state.
std::uint32_t Crc32(std::string_view text) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char ch : text) crc = table[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// The position in this list is the property's number everywhere below: 0 to 2 position, 3 to 5
// Euler angles, 6 to 8 scale, 9 to 12 quaternion. BindCurve casts it to Prop and ApplyPose uses
// the bare numbers, so the order must not change.
const char* const kPropertyNames[] = {
    "localPosition.x",    "localPosition.y", "localPosition.z", "localEulerAngles.x", "localEulerAngles.y",
    "localEulerAngles.z", "localScale.x",    "localScale.y",    "localScale.z",       "localRotation.x",
    "localRotation.y",    "localRotation.z", "localRotation.w"};
constexpr int kPropCount = 13;

const char* KindName(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float: return "Float";
    case AnimatorControllerParameterType::Int: return "Int";
    case AnimatorControllerParameterType::Bool: return "Bool";
    case AnimatorControllerParameterType::Trigger: return "Trigger";
  }
  return "?";
}

std::string Describe(int hash, std::string_view name) {
  if (!name.empty()) return std::string(name);
  return "Hash " + std::to_string(hash);
}

// Writes animated values into registered fields; a value the field refuses is reported.
class FieldWriteContext : public ReadContext {
 public:
  [[noreturn]] void Fail(const std::string& problem) const override {
    throw ContentError("animated field " + owner->name + "." + info->name + ": " + problem);
  }
  // ApplyPose sets owner and info before each read, because Fail builds its message from them.
  const TypeInfo* owner = nullptr;
  const FieldInfo* info = nullptr;
  // The pose supplies only booleans and numbers, so object and asset references are left
  // unhandled.
  void DeferObject(const std::string&, std::function<void(GameObject*)>) override {}
  Ref<Object> LoadAsset(const std::string&, const std::type_info&) override { return {}; }
};

// Reads a state behaviour's fields for one animator: object paths are relative to it.
class BindContext : public ReadContext {
 public:
  BindContext(Transform& self, std::string where) : self_(self), where_(std::move(where)) {}
  [[noreturn]] void Fail(const std::string& problem) const override {
    throw ContentError(where_ + (field.empty() ? "" : ": " + field) + ": " + problem);
  }
  // Only notes the path, together with the field being read, so that a later failure in
  // ResolvePending can still name that field.
  void DeferObject(const std::string& path, std::function<void(GameObject*)> assign) override {
    pending_.push_back({path, field, std::move(assign)});
  }
  Ref<Object> LoadAsset(const std::string& address, const std::type_info& type) override {
    Ref<Object> asset = Assets::Load(address, type);
    if (!asset) Fail("missing asset \"" + address + "\"");
    return asset;
  }
  // Runs after all fields have been read. The first path that does not resolve throws, which
  // leaves the remaining references unassigned; CreateBehaviours then discards the whole instance.
  void ResolvePending() {
    for (auto& p : pending_) {
      field = p.field;
      Ref<Transform> t = self_.Find(p.path);
      if (!t) Fail("missing reference \"" + p.path + "\"");
      p.assign(t->owner());
    }
    pending_.clear();
  }

 private:
  struct Pending {
    std::string path, field;
    std::function<void(GameObject*)> assign;
  };
  Transform& self_;
  std::string where_;
  std::vector<Pending> pending_;
};

// Negative infinity is the marker for "no time given" in Play; NaN and positive infinity are not.
bool IsKeepTime(float t) { return std::isinf(t) && t < 0; }

}  // namespace

// The cast keeps the bits, so hashes from 0x80000000 up come out negative. A negative id is
// therefore valid and must not be taken for "not found".
int Animator::StringToHash(std::string_view name) { return std::bit_cast<int>(Crc32(name)); }

Animator::Animator() = default;
Animator::~Animator() = default;

// ---- binding ---------------------------------------------------------------------------

AnimatorController* Animator::EnsureBound() {
  AnimatorController* c = runtimeAnimatorController.get();
  // The address alone cannot tell a new controller from a destroyed one whose memory was reused,
  // so the handle is compared as well. Setting the controller to null also counts as a change and
  // clears the tables.
  if (c != controller_ || (c && c->handle() != bound_)) Bind(c);
  return controller_;
}

// Rebuilds even when the controller is the same, so playing states and parameters return to their
// defaults and rest values are read afresh.
void Animator::Rebind() { Bind(runtimeAnimatorController.get()); }

void Animator::Bind(AnimatorController* c) {
  // A hook of one of these behaviours may be what led here and still be running, so they are
  // parked instead of destroyed. Evaluate frees them at the start of a later step.
  for (auto& b : behaviours_) retired_.push_back(std::move(b));
  behaviours_.clear();
  controller_ = c;
  bound_ = c ? c->handle() : ObjectHandle{};
  layers_.clear();
  params_.clear();
  bindings_.clear();
  groups_.clear();
  clipBindings_.clear();
  stateBehaviours_.clear();
  // Without a controller every table stays empty, so the layer and parameter counts are 0.
  if (!c) return;
  params_.resize(c->parameters.size());
  layers_.resize(c->layers.size());
  BindCurves(*c);
  std::size_t n = bindings_.size();
  // One slot per binding in every buffer. ApplyPose and SampleState index them by binding number
  // without checking sizes, so this has to follow BindCurves.
  for (auto* v : {&pose_, &sample_, &source_, &destination_}) v->assign(n, 0.0f);
  for (auto* v : {&sampleMask_, &sourceMask_, &destinationMask_, &fieldsWritten_}) v->assign(n, 0);
  for (Layer& L : layers_) {
    L.result.assign(n, 0.0f);
    L.frozen.assign(n, 0.0f);
    L.resultMask.assign(n, 0);
    L.frozenMask.assign(n, 0);
  }
  due_.reserve(16);
  CreateBehaviours(*c);
  ResetState();
}

// Puts layers and parameters back to the controller's defaults. Transforms and fields are not
// touched; they change at the next ApplyPose.
void Animator::ResetState() {
  if (!controller_) return;
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    Layer& L = layers_[li];
    const auto& data = controller_->layers[li];
    // Each start gets a new instance number, by which RunHooks tells one run of a state from
    // another. The last value marks it as fresh, so an event at its very start time can fire.
    L.current = {data.defaultState, 0, ++nextInstance_, true};
    L.next = {};
    L.fadeElapsed = L.fadeDuration = 0;
    L.frozenSource = false;
    // The first layer is the base of the pose and has full weight whatever the controller's data
    // says.
    L.weight = li == 0 ? 1.0f : data.defaultWeight;
    // Forgets which states had been entered: they get no OnStateExit, and the default state gets
    // OnStateEnter at the next step.
    L.enteredCount = 0;
  }
  for (std::size_t i = 0; i < params_.size(); ++i) {
    const auto& p = controller_->parameters[i];
    params_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
  }
}

// Turns each clip's curves into binding numbers, kept in the same order as the curves so that
// SampleState can walk both lists with one index.
void Animator::BindCurves(AnimatorController& c) {
  clipBindings_.resize(c.clips.size());
  for (std::size_t ci = 0; ci < c.clips.size(); ++ci) {
    auto& out = clipBindings_[ci];
    out.clear();
    for (const auto& curve : c.clips[ci].curves) {
      int b = BindCurve(curve);
      if (b < 0)
        Debug::LogWarning("Animator on '" + owner()->name() + "': clip '" + c.clips[ci].name + "' animates " +
                          curve.type + " " + curve.property + " at \"" + curve.path +
                          "\", which this object does not have");
      // A curve without a target is stored as -1 rather than left out; skipping it would shift the
      // numbers of all later curves in the clip.
      out.push_back(b);
    }
  }
}

// Returns the number of the value this curve drives, or -1 when the object, component, property or
// a usable field kind is missing. Curves in different clips that animate the same value share one
// number, which is what lets states and layers blend.
int Animator::BindCurve(const AnimationClipCurve& curve) {
  Ref<Transform> target = owner()->transformRef().Find(curve.path);
  if (!target) return -1;
  if (curve.type == "Transform") {
    int prop = -1;
    for (int i = 0; i < kPropCount; ++i)
      if (curve.property == kPropertyNames[i]) prop = i;
    if (prop < 0) return -1;
    // Each transform has a single group, so its position, rotation and scale are each written at
    // most once per step however many curves drive them.
    auto g =
        std::find_if(groups_.begin(), groups_.end(), [&](const TransformGroup& x) { return x.transform == target; });
    if (g == groups_.end()) {
      TransformGroup group;
      group.transform = target;
      group.binding.fill(-1);
      groups_.push_back(group);
      g = groups_.end() - 1;
    }
    // An index is used from here on, as it stays valid when the vector grows.
    int gi = static_cast<int>(g - groups_.begin());
    // Does nothing when the property is bound already, so the rest value is the one read by the
    // first curve that needed it in this Bind.
    auto add = [&](int p, float rest) {
      if (groups_[gi].binding[p] >= 0) return;
      Binding b;
      b.prop = static_cast<Prop>(p);
      b.group = gi;
      b.rest = rest;
      groups_[gi].binding[p] = static_cast<int>(bindings_.size());
      bindings_.push_back(std::move(b));
    };
    // Rotations are written whole, so every component of the form in use is bound; the
    // ones no clip animates keep their rest values.
    if (prop <= 2) {
      groups_[gi].position = true;
      add(prop, target->localPosition()[prop]);
    } else if (prop <= 5) {
      groups_[gi].euler = true;
      Vector3 e = target->localEulerAngles();
      for (int k = 0; k < 3; ++k) add(3 + k, e[k]);
    } else if (prop <= 8) {
      groups_[gi].scale = true;
      // Scale properties start at 6, so localScale.y, number 7, reads component 1.
      add(prop, target->localScale()[prop - 6]);
    } else {
      groups_[gi].rotation = true;
      Quaternion q = target->localRotation();
      const float parts[4] = {q.x, q.y, q.z, q.w};
      for (int k = 0; k < 4; ++k) add(9 + k, parts[k]);
    }
    return groups_[gi].binding[prop];
  }
  const TypeInfo* type = TypeInfo::FindByName(curve.type);
  if (!type) return -1;
  Ref<Component> component = detail::ComponentOn(target->owner(), type->type);
  if (!component) return -1;
  const TypeInfo* fieldOwner = nullptr;
  const FieldInfo* field = type->FindField(curve.property, &fieldOwner);
  if (!field) return -1;
  // A field already bound through another curve is used again instead of getting a second slot.
  for (std::size_t i = 0; i < bindings_.size(); ++i)
    if (bindings_[i].prop == Prop::Field && bindings_[i].component == component && bindings_[i].field == field)
      return static_cast<int>(i);
  Binding b;
  b.component = component;
  b.field = field;
  b.owner = fieldOwner;
  // The field's present value tells its kind and is its rest value.
  try {
    WriteContext wctx;
    // The field is written out as JSON just to learn its kind and present value. Strings, arrays,
    // objects and null cannot be animated and return -1.
    Json v = field->write(fieldOwner->upcast(component.get()), wctx);
    if (v.is_boolean()) {
      b.kind = FieldKind::Bool;
      b.rest = v.get<bool>() ? 1.0f : 0.0f;
    } else if (v.is_number_integer() || v.is_number_unsigned()) {
      b.kind = FieldKind::Int;
      b.rest = static_cast<float>(v.get<double>());
    } else if (v.is_number_float()) {
      b.kind = FieldKind::Float;
      b.rest = static_cast<float>(v.get<double>());
    } else {
      return -1;
    }
  } catch (const std::exception&) {
    return -1;
  }
  // Added only after the field's value was understood, so a failed attempt leaves no half-filled
  // binding behind.
  bindings_.push_back(std::move(b));
  return static_cast<int>(bindings_.size()) - 1;
}

// Makes one set of state behaviours for this animator. All are owned by one flat list, and
// stateBehaviours_ holds their positions in it, by layer and state.
void Animator::CreateBehaviours(AnimatorController& c) {
  stateBehaviours_.resize(c.layers.size());
  for (std::size_t li = 0; li < c.layers.size(); ++li) {
    auto& layer = c.layers[li];
    stateBehaviours_[li].resize(layer.states.size());
    for (std::size_t si = 0; si < layer.states.size(); ++si) {
      for (const auto& entry : layer.states[si].behaviours) {
        std::unique_ptr<StateMachineBehaviour> instance;
        try {
          auto made = entry.type->create();
          instance.reset(dynamic_cast<StateMachineBehaviour*>(made.get()));
          // Ownership passes to instance only when the cast succeeded; otherwise made still owns
          // the object and destroys it.
          if (instance) made.release();
          BindContext ctx(owner()->transformRef(), "Animator on '" + owner()->name() + "': state '" +
                                                       layer.states[si].name + "': " + entry.type->name);
          for (auto it = entry.fields->begin(); it != entry.fields->end(); ++it) {
            const TypeInfo* fieldOwner = nullptr;
            const FieldInfo* f = entry.type->FindField(it.key(), &fieldOwner);
            ctx.field = it.key();
            if (!f) ctx.Fail("unknown field");
            f->read(fieldOwner->upcast(instance.get()), it.value(), ctx);
          }
          // Scene references are looked up only once every field has been read, relative to this
          // animator's transform.
          ctx.ResolvePending();
        } catch (const std::exception& e) {
          // A bad field, asset or reference costs only this one behaviour; the loop goes on with
          // the others and the animator still plays.
          Debug::LogException(e);
          instance.reset();
        }
        if (!instance) continue;
        // The list's size before the push is the position the new behaviour is about to take.
        stateBehaviours_[li][si].push_back(static_cast<int>(behaviours_.size()));
        behaviours_.push_back(std::move(instance));
      }
    }
  }
}

// ---- lifecycle -------------------------------------------------------------------------

void Animator::EngineEnable() {
  owner()->world().GetSystem<AnimatorSystem>().Register(*this);
  EnsureBound();
}

// Unless the state is to be kept, disabling puts the animator back at its default states and
// parameters, so enabling it again starts over with OnStateEnter. No OnStateExit is sent here.
void Animator::EngineDisable() {
  if (auto* s = owner()->world().FindSystem<AnimatorSystem>()) s->Unregister(*this);
  // The controller may be gone already (an asset released before the scene).
  if (EnsureBound() && !keepAnimatorStateOnDisable) ResetState();
}

void Animator::EngineDestroy() {
  if (auto* s = owner()->world().FindSystem<AnimatorSystem>()) s->Unregister(*this);
}

void Animator::WarnNoController() {
  Debug::LogWarning("Animator is not playing an AnimatorController ('" + owner()->name() + "')");
}

// ---- layers and states -----------------------------------------------------------------

int Animator::layerCount() {
  EnsureBound();
  return static_cast<int>(layers_.size());
}

std::string Animator::GetLayerName(int layerIndex) {
  EnsureBound();
  if (layerIndex < 0 || layerIndex >= layerCount()) throw ArgumentOutOfRangeException("layerIndex");
  return controller_->layers[layerIndex].name;
}

// A name without a match gives -1, whereas the calls that take an index throw when it is out of
// range.
int Animator::GetLayerIndex(std::string_view layerName) {
  EnsureBound();
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (controller_->layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layerIndex) {
  EnsureBound();
  if (layerIndex < 0 || layerIndex >= layerCount()) throw ArgumentOutOfRangeException("layerIndex");
  return layers_[layerIndex].weight;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
  EnsureBound();
  if (layerIndex < 0 || layerIndex >= layerCount()) throw ArgumentOutOfRangeException("layerIndex");
  // A weight for layer 0 is silently ignored after the range check, because ApplyPose always gives
  // that layer full weight.
  if (layerIndex > 0) layers_[layerIndex].weight = Mathf::Clamp01(weight);
}

// Accepts the full path hash or the short name hash. An index out of range answers false instead
// of throwing.
bool Animator::HasState(int layerIndex, int stateHash) {
  EnsureBound();
  if (layerIndex < 0 || layerIndex >= layerCount()) return false;
  for (const auto& s : controller_->layers[layerIndex].states)
    if (s.fullPathHash == stateHash || s.nameHash == stateHash) return true;
  return false;
}

// Length in seconds. A state without a clip counts as one second long, so its normalized time
// equals its elapsed seconds; no state at all gives 0.
double Animator::StateLength(int layer, int state) {
  if (state < 0) return 0;
  int clip = controller_->layers[layer].states[state].clip;
  return clip < 0 ? 1.0 : static_cast<double>(controller_->clips[clip].length);
}

AnimatorStateInfo Animator::Info(int layer, const Playing& p) {
  AnimatorStateInfo info;
  if (p.state < 0) return info;
  const AnimatorState& s = controller_->layers[layer].states[p.state];
  double len = StateLength(layer, p.state);
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.nameHash;
  info.length = static_cast<float>(len);
  // Not wrapped at the end of a loop: 3 seconds into a 2 second clip reports 1.5, one full pass
  // and a half. A zero-length clip reports 0.
  info.normalizedTime = len > 0 ? static_cast<float>(p.time / len) : 0.0f;
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) {
  EnsureBound();
  if (layerIndex < 0 || layerIndex >= layerCount()) throw ArgumentOutOfRangeException("layerIndex");
  return Info(layerIndex, layers_[layerIndex].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) {
  EnsureBound();
  if (layerIndex < 0 || layerIndex >= layerCount()) throw ArgumentOutOfRangeException("layerIndex");
  // Outside a cross-fade next has no state, and Info returns a default-constructed value.
  return Info(layerIndex, layers_[layerIndex].next);
}

bool Animator::IsInTransition(int layerIndex) {
  EnsureBound();
  if (layerIndex < 0 || layerIndex >= layerCount()) throw ArgumentOutOfRangeException("layerIndex");
  return layers_[layerIndex].next.state >= 0;
}

// Finds a state for Play and CrossFade. The layer goes in as requested, with -1 for any, and on
// success comes out as the one that holds the state. Every failure logs a warning and returns
// false, which callers take as "change nothing".
bool Animator::ResolveLayer(int& layer, int stateHash, int& state, const char* caller, std::string_view name) {
  if (!EnsureBound()) {
    WarnNoController();
    return false;
  }
  int count = static_cast<int>(layers_.size());
  if (layer < -1 || layer >= count) {
    Debug::LogWarning(std::string(caller) + ": invalid layer index " + std::to_string(layer) + " on '" +
                      owner()->name() + "'");
    return false;
  }
  if (stateHash == 0) {
    // Hash 0 names the layer's current state (restarting or moving it in time).
    if (layer < 0) layer = 0;
    // During a cross-fade the state being faded to counts as the current one.
    state = layers_[layer].next.state >= 0 ? layers_[layer].next.state : layers_[layer].current.state;
    if (state >= 0) return true;
  } else {
    // With -1 this covers layers 0 to count - 1 and the first match wins; with layer 2 it visits
    // just that one.
    for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? count : layer + 1); ++l) {
      const auto& states = controller_->layers[l].states;
      for (std::size_t s = 0; s < states.size(); ++s)
        if (states[s].fullPathHash == stateHash || states[s].nameHash == stateHash) {
          layer = l;
          state = static_cast<int>(s);
          return true;
        }
    }
  }
  Debug::LogWarning(std::string(caller) + ": state \"" + Describe(stateHash, name) + "\" could not be found on '" +
                    owner()->name() + "'");
  return false;
}

// A hard cut: any fade is dropped and the state gets a new instance number, so restarting the
// state that already plays still produces an exit and an enter.
void Animator::SwitchTo(Layer& L, int state, double time) {
  L.current = {state, time, ++nextInstance_, true};
  L.next = {};
  L.fadeElapsed = L.fadeDuration = 0;
  L.frozenSource = false;
}

void Animator::PlayState(int hash, int layer, float normalizedTime, std::string_view name) {
  int state = -1;
  if (!ResolveLayer(layer, hash, state, "Animator.Play", name)) return;
  Layer& L = layers_[layer];
  if (IsKeepTime(normalizedTime)) {
    // Already playing it: it goes on where it is.
    if (L.current.state == state && L.next.state < 0) return;
    // Another state, or a fade in progress, starts from 0 when no time was given.
    SwitchTo(L, state, 0);
    return;
  }
  // Converts to seconds: 0.5 in a 2 second state starts at 1.0. NaN starts at the beginning.
  double t = std::isnan(normalizedTime) ? 0.0 : static_cast<double>(normalizedTime) * StateLength(layer, state);
  SwitchTo(L, state, t);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  PlayState(StringToHash(stateName), layer, normalizedTime, stateName);
}
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  PlayState(stateNameHash, layer, normalizedTime, {});
}

// Duration and offset are in seconds here; CrossFadeState has already converted normalized values.
void Animator::StartFade(int layer, int state, double duration, double offset) {
  Layer& L = layers_[layer];
  // Written as a negation so that NaN takes the immediate switch too, just like zero and negative
  // durations or a layer with nothing to fade from.
  if (!(duration > 0) || L.current.state < 0) {
    SwitchTo(L, state, offset);
    return;
  }
  if (L.next.state >= 0) {
    if (L.next.state == state) return;  // already fading there
    // Interrupted: the pose shown now becomes the frozen source of the new fade.
    L.frozen = L.result;
    L.frozenMask = L.resultMask;
    L.frozenSource = true;
    // Example: while A fades to B, a fade to C starts. The A and B mix is frozen, B becomes
    // current so that its time and hooks go on, and C becomes next; A drops out and gets its exit
    // at the next step.
    L.current = L.next;
  }
  L.next = {state, offset, ++nextInstance_, true};
  L.fadeElapsed = 0;
  L.fadeDuration = duration;
}

void Animator::CrossFadeState(int hash, float duration, int layer, float offset, bool normalized,
                              std::string_view name) {
  int state = -1;
  if (!ResolveLayer(layer, hash, state, normalized ? "Animator.CrossFade" : "Animator.CrossFadeInFixedTime", name))
    return;
  const Layer& L = layers_[layer];
  double d = duration, o = std::isfinite(offset) ? offset : 0.0f;
  if (normalized) {
    // The fade length is a fraction of the state being left, or of the fade's target if one is
    // running; the offset is a fraction of the new state. Leaving a 2 second state with 0.25 gives
    // a fade of 0.5 s, and an offset of 0.5 into a 3 second state starts at 1.5 s.
    d *= StateLength(layer, L.next.state >= 0 ? L.next.state : L.current.state);
    o *= StateLength(layer, state);
  }
  StartFade(layer, state, std::isnan(d) ? 0.0 : d, o);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
  CrossFadeState(StringToHash(stateName), fixedTransitionDuration, layer, fixedTimeOffset, false, stateName);
}
void Animator::CrossFadeInFixedTime(int stateHash, float fixedTransitionDuration, int layer, float fixedTimeOffset) {
  CrossFadeState(stateHash, fixedTransitionDuration, layer, fixedTimeOffset, false, {});
}
void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  CrossFadeState(StringToHash(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset, true, stateName);
}
void Animator::CrossFade(int stateHash, float normalizedTransitionDuration, int layer, float normalizedTimeOffset) {
  CrossFadeState(stateHash, normalizedTransitionDuration, layer, normalizedTimeOffset, true, {});
}

// ---- parameters ------------------------------------------------------------------------

int Animator::parameterCount() {
  EnsureBound();
  return static_cast<int>(params_.size());
}

// Returns the parameter's index, or -1 after logging why. The index serves both the controller's
// list and params_, which Bind sized from it.
int Animator::Param(int hash, std::string_view name, AnimatorControllerParameterType kind) {
  if (!EnsureBound()) {
    WarnNoController();
    return -1;
  }
  for (std::size_t i = 0; i < params_.size(); ++i) {
    const auto& p = controller_->parameters[i];
    if (p.nameHash != hash) continue;
    bool boolLike = [](AnimatorControllerParameterType t) {
      return t == AnimatorControllerParameterType::Bool || t == AnimatorControllerParameterType::Trigger;
    }(p.type);
    // Bool and Trigger stand in for each other, because SetTrigger and ResetTrigger go through
    // SetBool.
    bool wantBool = kind == AnimatorControllerParameterType::Bool || kind == AnimatorControllerParameterType::Trigger;
    if (p.type == kind || (boolLike && wantBool)) return static_cast<int>(i);
    Debug::LogWarning("Parameter '" + p.name + "' is a " + KindName(p.type) + ", not a " + KindName(kind) + ".");
    // The first parameter with this hash decides: with the wrong kind the search ends here rather
    // than looking for another.
    return -1;
  }
  Debug::LogWarning("Parameter '" + Describe(hash, name) + "' does not exist.");
  return -1;
}

// Makes the name and id forms of a getter and a setter. When Param finds nothing, the getter
// returns zero or false and the setter does nothing, in both cases after a warning. The name form
// passes the text along only for that warning.
#define ENGINE_ANIMATOR_PARAM(Getter, Setter, T, member, Kind)                                           \
  T Animator::Getter(std::string_view name) {                                                            \
    int i = Param(StringToHash(name), name, AnimatorControllerParameterType::Kind);                      \
    return i < 0 ? T{} : params_[i].member;                                                              \
  }                                                                                                      \
  T Animator::Getter(int id) {                                                                           \
    int i = Param(id, {}, AnimatorControllerParameterType::Kind);                                        \
    return i < 0 ? T{} : params_[i].member;                                                              \
  }                                                                                                      \
  void Animator::Setter(std::string_view name, T value) {                                                \
    if (int i = Param(StringToHash(name), name, AnimatorControllerParameterType::Kind); i >= 0)          \
      params_[i].member = value;                                                                         \
  }                                                                                                      \
  void Animator::Setter(int id, T value) {                                                               \
    if (int i = Param(id, {}, AnimatorControllerParameterType::Kind); i >= 0) params_[i].member = value; \
  }
ENGINE_ANIMATOR_PARAM(GetFloat, SetFloat, float, f, Float)
ENGINE_ANIMATOR_PARAM(GetInteger, SetInteger, int, i, Int)
ENGINE_ANIMATOR_PARAM(GetBool, SetBool, bool, b, Bool)
#undef ENGINE_ANIMATOR_PARAM

void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
// A trigger is kept as a plain boolean: Evaluate does not clear it, so it stays set until it is
// reset, set to false or restored to its default.
void Animator::SetTrigger(int id) { SetBool(id, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }
void Animator::ResetTrigger(int id) { SetBool(id, false); }

// ---- evaluation ------------------------------------------------------------------------

void Animator::SampleState(int layer, const Playing& p, std::vector<float>& out, std::vector<std::uint8_t>& mask) {
  // Only the mask is cleared. Values in out that this clip does not drive are left over from
  // earlier samples, so readers must check the mask before using them.
  std::fill(mask.begin(), mask.end(), 0);
  if (p.state < 0) return;
  const AnimatorState& s = controller_->layers[layer].states[p.state];
  if (s.clip < 0) return;
  const AnimationClip& clip = controller_->clips[s.clip];
  double len = clip.length, t = p.time;
  double local = 0;
  if (len > 0) {
    if (s.loop) {
      // fmod keeps the sign of the time, so playing backwards needs the correction: -0.5 in a 2
      // second loop becomes 1.5.
      local = std::fmod(t, len);
      if (local < 0) local += len;
    } else {
      // A state that does not loop holds its first or last frame outside the clip's span.
      local = std::clamp(t, 0.0, len);
    }
  }
  const auto& ids = clipBindings_[s.clip];
  for (std::size_t i = 0; i < clip.curves.size(); ++i) {
    int b = ids[i];
    if (b < 0) continue;
    out[b] = clip.curves[i].curve.Evaluate(static_cast<float>(local));
    mask[b] = 1;
  }
}

// Builds the pose in pose_ from the rest values upwards, layer by layer, then writes transforms
// and after them fields. A bound value that no layer drives is set back to its rest value at every
// step, so changes made to it elsewhere do not last.
void Animator::ApplyPose() {
  const std::size_t n = bindings_.size();
  if (n == 0) return;
  for (std::size_t b = 0; b < n; ++b) pose_[b] = bindings_[b].rest;
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    Layer& L = layers_[li];
    float w = li == 0 ? 1.0f : L.weight;
    // After an interrupted fade the source is the stored pose; the current state is not sampled,
    // though its time still moves.
    if (L.frozenSource) {
      std::copy(L.frozen.begin(), L.frozen.end(), source_.begin());
      std::copy(L.frozenMask.begin(), L.frozenMask.end(), sourceMask_.begin());
    } else {
      SampleState(static_cast<int>(li), L.current, source_, sourceMask_);
    }
    if (L.next.state >= 0) {
      SampleState(static_cast<int>(li), L.next, destination_, destinationMask_);
      // Fade progress from 0 to 1: 0.1 s into a 0.4 s fade gives 0.25.
      float f = L.fadeDuration > 0 ? static_cast<float>(std::min(1.0, L.fadeElapsed / L.fadeDuration)) : 1.0f;
      for (std::size_t b = 0; b < n; ++b) {
        L.resultMask[b] = sourceMask_[b] | destinationMask_[b];
        if (!L.resultMask[b]) continue;
        // A value only one side animates blends with what lies below this layer.
        float s = sourceMask_[b] ? source_[b] : pose_[b];
        float d = destinationMask_[b] ? destination_[b] : pose_[b];
        // Linear between the two sides: from 2 to 6 at 0.25 gives 3. If only the target animates
        // the value, s is the pose from the layers below, so the value eases in instead of
        // jumping.
        L.result[b] = s + (d - s) * f;
      }
    } else {
      std::copy(source_.begin(), source_.end(), L.result.begin());
      std::copy(sourceMask_.begin(), sourceMask_.end(), L.resultMask.begin());
    }
    // The layer's result has already been stored above, even for weight 0, because StartFade may
    // freeze it later.
    if (!(w > 0)) continue;
    // A partial weight moves the pose part of the way: 10 below, 20 in this layer and a weight of
    // 0.25 give 12.5. Values outside the mask let the lower layers show through.
    for (std::size_t b = 0; b < n; ++b)
      if (L.resultMask[b]) pose_[b] = w >= 1 ? L.result[b] : pose_[b] + (L.result[b] - pose_[b]) * w;
  }

  // Components without a curve keep the transform's present value, so animating only
  // localPosition.x leaves y and z to other code.
  auto value = [&](const TransformGroup& g, int prop, float current) {
    int b = g.binding[prop];
    return b >= 0 ? pose_[b] : current;
  };
  for (const TransformGroup& g : groups_) {
    Transform* t = g.transform.get();
    if (!t) continue;
    if (g.position) {
      Vector3 p = t->localPosition();
      Vector3 v{value(g, 0, p.x), value(g, 1, p.y), value(g, 2, p.z)};
      // The setter is called only on a real change, so a still pose does not touch the transform.
      if (!v.Equals(p)) t->set_localPosition(v);
    }
    // When a transform has both quaternion and Euler curves, the quaternion wins and the Euler
    // values are not written.
    if (g.rotation) {
      Quaternion q{value(g, 9, 0), value(g, 10, 0), value(g, 11, 0), value(g, 12, 1)};
      // The four parts were blended separately, which does not keep the length at 1.
      q = Quaternion::Normalize(q);
      if (!q.Equals(t->localRotation())) t->set_localRotation(q);
    } else if (g.euler) {
      Quaternion q = Quaternion::Euler(value(g, 3, 0), value(g, 4, 0), value(g, 5, 0));
      if (!q.Equals(t->localRotation())) t->set_localRotation(q);
    }
    if (g.scale) {
      Vector3 s = t->localScale();
      Vector3 v{value(g, 6, s.x), value(g, 7, s.y), value(g, 8, s.z)};
      if (!v.Equals(s)) t->set_localScale(v);
    }
  }

  static FieldWriteContext ctx;
  for (std::size_t b = 0; b < n; ++b) {
    const Binding& bd = bindings_[b];
    // Marks are renewed at each step; Evaluate uses them to choose which components to notify.
    fieldsWritten_[b] = 0;
    if (bd.prop != Prop::Field) continue;
    Component* c = bd.component.get();
    if (!c) continue;
    float v = pose_[b];
    Json j;
    // Turns the blended float back into the kind found at binding time. Whole numbers are rounded
    // and booleans flip at 0.5, so a fade from false to true switches halfway.
    switch (bd.kind) {
      case FieldKind::Float: j = static_cast<double>(v); break;
      case FieldKind::Int: j = Mathf::RoundToInt(v); break;
      case FieldKind::Bool: j = v >= 0.5f; break;
    }
    ctx.owner = bd.owner;
    ctx.info = bd.field;
    // The guard keeps a refused value or a throwing field from ending the loop; such a field is
    // not marked as written.
    if (World::Guard([&] { bd.field->read(bd.owner->upcast(c), j, ctx); })) fieldsWritten_[b] = 1;
  }
}

// Adds the events passed between two times to due_. The entries point into the controller's clips,
// so they are usable only while that controller is alive; Evaluate checks this after each event.
void Animator::CollectEvents(int layer, const Playing& p, double from, double to) {
  if (p.state < 0) return;
  const AnimatorState& s = controller_->layers[layer].states[p.state];
  if (s.clip < 0) return;
  const AnimationClip& clip = controller_->clips[s.clip];
  // Playing backwards fires nothing. A step of zero length fires only for a fresh state, whose
  // start time has not been covered yet.
  if (clip.events.empty() || to < from || (to == from && !p.fresh)) return;
  // The start of the span is left out unless the state is fresh, so an event exactly on the border
  // of two steps fires once, in the earlier one, while an event at 0 still fires when the state
  // begins.
  auto due = [&](double at) { return p.fresh ? (at >= from && at <= to) : (at > from && at <= to); };
  double len = clip.length;
  // Very short loops take this path as well, which keeps the division by the length below from
  // giving huge loop numbers.
  if (!s.loop || !(len > 1e-6)) {
    for (const auto& e : clip.events)
      if (due(e.time)) due_.push_back({&e, &clip});
    return;
  }
  // Each loop passed fires the clip's events again (at most the last 16 loops of a frame).
  long long first = SaturatingCast<long long>(std::floor(from / len));
  long long last = SaturatingCast<long long>(std::floor(to / len));
  if (last - first > 16) first = last - 16;
  // Example: in a 2 second loop, a step from 1.5 to 4.5 covers loops 0 to 2. An event at 0.5 falls
  // on 0.5, 2.5 and 4.5, and the last two are due.
  for (long long k = first; k <= last; ++k)
    for (const auto& e : clip.events)
      if (due(static_cast<double>(k) * len + e.time)) due_.push_back({&e, &clip});
}

bool Animator::StillRunning(ObjectHandle self, ObjectHandle controller) const {
  // Must come first: after a destroying callback no member of this object may be read, and the
  // handle is a copy held by the caller.
  if (!ObjectRegistry::Resolve(self)) return false;
  return isActiveAndEnabled() && bound_ == controller && ObjectRegistry::Resolve(controller) != nullptr;
}

// Calls one hook on each behaviour of a state, each under its own guard so that an exception does
// not stop the rest. Returns false as soon as the animator may no longer go on; callers must then
// return without touching members. A layer or state without behaviours counts as success.
template <class Hook>
bool Animator::CallBehaviours(int layer, int state, const AnimatorStateInfo& info, Hook hook, ObjectHandle self,
                              ObjectHandle controller) {
  if (layer >= static_cast<int>(stateBehaviours_.size()) || state < 0 ||
      state >= static_cast<int>(stateBehaviours_[layer].size()))
    return true;
  const std::size_t count = stateBehaviours_[layer][state].size();
  for (std::size_t k = 0; k < count; ++k) {
    int index = stateBehaviours_[layer][state][k];
    StateMachineBehaviour* b = behaviours_[index].get();
    if (b) World::Guard([&] { hook(*b, info); });
    if (!StillRunning(self, controller)) return false;
  }
  return true;
}

// Compares the instances seen at the last step with those playing now and derives the hooks from
// the difference. Example: A alone, then A fading to B: A updates and B enters; when the fade is
// over, A exits and B updates. A state that was started and replaced between two steps gets no
// hook at all.
bool Animator::RunHooks(ObjectHandle self, ObjectHandle controller) {
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    Layer& L = layers_[li];
    std::array<Entered, 2> before = L.entered;
    int nb = L.enteredCount;
    std::array<Entered, 2> now{};
    int nn = 0;
    if (L.current.state >= 0) now[nn++] = {L.current.state, L.current.instance, L.current.time};
    if (L.next.state >= 0) now[nn++] = {L.next.state, L.next.instance, L.next.time};
    // Stored before any hook runs. A state that a hook starts is therefore not in the list yet and
    // gets its OnStateEnter at the next step.
    L.entered = now;
    L.enteredCount = nn;
    int layer = static_cast<int>(li);
    auto had = [](const std::array<Entered, 2>& list, int count, const Entered& e) {
      for (int i = 0; i < count; ++i)
        if (list[i].instance == e.instance) return true;
      return false;
    };
    // An exiting state is described with the time noted at the last step, since it is no longer
    // playing and has no later one.
    auto info = [&](const Entered& e) { return Info(layer, Playing{e.state, e.time, e.instance, false}); };
    // Exits come before enters and updates within a layer, so a leaving state can clean up before
    // the new one sets up.
    for (int i = 0; i < nb; ++i)
      if (!had(now, nn, before[i]) &&
          !CallBehaviours(
              layer, before[i].state, info(before[i]),
              [&](StateMachineBehaviour& b, const AnimatorStateInfo& si) { b.OnStateExit(*this, si, layer); }, self,
              controller))
        return false;
    for (int i = 0; i < nn; ++i) {
      bool entering = !had(before, nb, now[i]);
      bool ok = CallBehaviours(
          layer, now[i].state, info(now[i]),
          [&](StateMachineBehaviour& b, const AnimatorStateInfo& si) {
            if (entering)
              b.OnStateEnter(*this, si, layer);
            else
              b.OnStateUpdate(*this, si, layer);
          },
          self, controller);
      if (!ok) return false;
    }
  }
  return true;
}

// Runs after the pose is written: OnStateMove when root motion is on, then OnStateIK on layers
// with an IK pass. It uses the list saved by RunHooks, so it covers the states that got their
// enter or update in this step.
bool Animator::RunPoseHooks(ObjectHandle self, ObjectHandle controller) {
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    int layer = static_cast<int>(li);
    bool ik = controller_->layers[li].iKPass;
    if (!applyRootMotion && !ik) continue;
    const Layer& L = layers_[li];
    // A copy, because a hook may rebind the animator and reset the layer's own list.
    std::array<Entered, 2> now = L.entered;
    int nn = L.enteredCount;
    for (int i = 0; i < nn; ++i) {
      AnimatorStateInfo si = Info(layer, Playing{now[i].state, now[i].time, now[i].instance, false});
      if (applyRootMotion &&
          !CallBehaviours(
              layer, now[i].state, si,
              [&](StateMachineBehaviour& b, const AnimatorStateInfo& s) { b.OnStateMove(*this, s, layer); }, self,
              controller))
        return false;
      if (ik && !CallBehaviours(
                    layer, now[i].state, si,
                    [&](StateMachineBehaviour& b, const AnimatorStateInfo& s) { b.OnStateIK(*this, s, layer); }, self,
                    controller))
        return false;
    }
  }
  return true;
}

// Calls the event's function on every component of the object that has a method of that name.
// Returns false only when this animator was destroyed on the way.
bool Animator::Dispatch(const DueEvent& due, ObjectHandle self) {
  const AnimationEvent& e = *due.event;
  receivers_.clear();
  // Collected first, because a receiver may add or remove components; one destroyed meanwhile
  // resolves to null and is skipped below.
  for (const auto& c : owner()->components()) receivers_.emplace_back(c.get());
  bool received = false;
  // Members are not touched after a call that may have destroyed this animator.
  for (std::size_t i = 0; i < receivers_.size(); ++i) {
    Component* c = receivers_[i].get();
    if (!c) continue;
    const TypeInfo* info = TypeInfo::Of(*c);
    const TypeInfo* methodOwner = nullptr;
    const MethodInfo* m = info ? info->FindMethod(e.functionName, &methodOwner) : nullptr;
    if (!m) continue;
    // A disabled receiver is passed over and does not count, so an event whose only receivers are
    // disabled logs the missing receiver error.
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    // Set before the bool check, so a method with a bool parameter logs that error alone and not
    // the missing receiver as well.
    received = true;
    if (m->arg == ArgKind::Bool) {
      Debug::LogError("AnimationEvent '" + e.functionName + "' on animation '" + due.clip->name +
                      "': a bool parameter cannot be passed by an animation event");
      continue;
    }
    // All the event's values are filled in; the method's argument kind tells which of them
    // applies.
    argument_.kind = m->arg;
    argument_.i = e.intParameter;
    argument_.f = e.floatParameter;
    argument_.s = e.stringParameter;
    argument_.object = e.objectReferenceParameter;
    World::Guard([&] { m->invoke(methodOwner->upcast(c), argument_); });
    if (!ObjectRegistry::Resolve(self)) return false;
  }
  if (!received)
    Debug::LogError("'" + owner()->name() + "' AnimationEvent '" + e.functionName + "' on animation '" +
                    due.clip->name + "' has no receiver! Are you missing a component?");
  return true;
}

void Animator::Evaluate(float deltaTime) {
  // A hook or event receiver that calls back into Evaluate returns here, so due_, the pose buffers
  // and the layers are not changed under the outer step.
  if (evaluating_) return;
  // Safe only after the check above: no hook called by this animator's step is running any more,
  // so the parked behaviours can be destroyed.
  retired_.clear();
  if (!EnsureBound()) return;
  evaluating_ = true;
  // Clears the flag on every way out, including the early returns. The handle is resolved first,
  // because the animator may have been destroyed during the step.
  struct Done {
    ObjectHandle self;
    Animator* a;
    ~Done() {
      if (ObjectRegistry::Resolve(self)) a->evaluating_ = false;
    }
  } done{handle(), this};
  const ObjectHandle self = handle();
  // The controller this step began with; when a callback switches to another, StillRunning turns
  // false and the rest of the step is dropped.
  const ObjectHandle controller = bound_;
  const double step = static_cast<double>(deltaTime) * static_cast<double>(speed);

  // 1. Time, cross-fades and the events the played spans passed.
  due_.clear();
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    Layer& L = layers_[li];
    int layer = static_cast<int>(li);
    auto advance = [&](Playing& p, bool shown) {
      if (p.state < 0) return;
      double from = p.time;
      // Both speeds multiply: 0.02 s at animator speed 2 and state speed 0.5 advances 0.02 s. A
      // negative product plays backwards.
      double to = from + step * controller_->layers[li].states[p.state].speed;
      if (shown) CollectEvents(layer, p, from, to);
      p.time = to;
      p.fresh = false;
    };
    // A frozen source is not sampled, so its events stay silent while its time goes on.
    advance(L.current, !L.frozenSource);
    if (L.next.state >= 0) {
      advance(L.next, true);
      // Absolute, so a fade also finishes while the animator plays backwards.
      L.fadeElapsed += std::abs(step);
      if (L.fadeElapsed >= L.fadeDuration) {
        // The target keeps its instance number when it moves to current, so RunHooks sees it go on
        // and sends an update rather than a second enter.
        L.current = L.next;
        L.next = {};
        L.frozenSource = false;
        L.fadeElapsed = L.fadeDuration = 0;
      }
    }
  }
  // 2. State hooks, 3. the pose, then its hooks, 4. the events.
  if (!RunHooks(self, controller)) return;
  ApplyPose();
  for (std::size_t b = 0; b < bindings_.size(); ++b) {
    if (!fieldsWritten_[b]) continue;
    Component* c = bindings_[b].component.get();
    bool first = true;
    // Looks for an earlier written binding on the same component, so a component with several
    // animated fields is notified once, after all of them have been set.
    for (std::size_t k = 0; k < b && first; ++k)
      if (fieldsWritten_[k] && bindings_[k].component.get() == c) first = false;
    auto* mb = dynamic_cast<MonoBehaviour*>(c);
    if (!first || !mb) continue;
    World::Guard([&] { mb->OnDidApplyAnimationProperties(); });
    if (!StillRunning(self, controller)) return;
  }
  if (!RunPoseHooks(self, controller)) return;
  for (std::size_t i = 0; i < due_.size(); ++i) {
    // Events come last, so receivers see the finished pose. Once one of them destroys or disables
    // the animator, or changes its controller, the remaining events are dropped.
    DueEvent e = due_[i];
    if (!Dispatch(e, self) || !StillRunning(self, controller)) return;
  }
}

}  // namespace engine

using engine::Animator;
using engine::StateMachineBehaviour;

// The controller is registered as a plain field: loading only assigns it, and EnsureBound notices
// the change at the next use.
ENGINE_TYPE(Animator) {
  t.Base<engine::Behaviour>()
      .Field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
      .Field("speed", &Animator::speed)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)
      .DisallowMultiple();
}
ENGINE_TYPE(StateMachineBehaviour) {}
