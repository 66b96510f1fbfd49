/*
 * Turns a JSON description of an animator controller into an AnimatorController object, refusing
 * malformed input with a ContentError. Load picks a file, or one named entry inside it, and
 * FromJson takes a document already in memory; both hand over to Parse. Parse walks parameters,
 * then clips, then layers, because states refer to clips by name and are stored with the clip's
 * index. One Reader is passed through the whole walk and carries the current JSON path, which
 * nested Scope objects extend and restore. Parsing stops at the first problem, so a caller gets a
 * complete controller or an exception.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/assets/AnimationCurveCodec.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentPack.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/LibraryRegistrations.h"

namespace engine {

namespace {

// Reads one document; every failure names the file and the JSON path.
class Reader {
 public:
  explicit Reader(std::string where) : where_(std::move(where)) {}

  // Being noreturn, this lets callers use a value right after its check with no else branch. The
  // message joins file, path and problem, as in "hero.json: layers[0].foo: unknown key"; at the
  // document root the path is empty and its separator is left out.
  [[noreturn]] void Fail(const std::string& problem) const {
    throw ContentError(where_ + (path_.empty() ? "" : ": " + path_) + ": " + problem);
  }

  // Extends the reader's path for as long as the object lives. Parts that start with a bracket are
  // appended directly and others after a dot, so "layers", "[0]", "states" becomes
  // "layers[0].states". Scopes must be named locals that nest, since each destructor puts back the
  // whole path saved at construction.
  struct Scope {
    Reader& r;
    std::string saved;
    Scope(Reader& reader, const std::string& part) : r(reader), saved(reader.path_) {
      if (!part.empty() && part[0] == '[')
        r.path_ += part;
      else
        r.path_ = r.path_.empty() ? part : r.path_ + "." + part;
    }
    ~Scope() { r.path_ = saved; }
  };

  // Rejects misspelled keys, which would otherwise silently fall back to defaults. It also proves
  // that j is an object, so the parse functions call it before reading members.
  void Keys(const Json& j, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) Fail("expected an object, found " + detail::JsonKind(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
      if (!known) {
        // The offending key joins the path so that the error points at it and not at its parent.
        Scope s(*this, it.key());
        Fail("unknown key");
      }
    }
  }
  // The fallback applies only when the key is absent. A key that is present with the wrong type,
  // null included, is an error.
  std::string String(const Json& j, const char* key, bool required, std::string fallback = {}) {
    if (!j.contains(key)) {
      if (required) Fail(std::string("needs \"") + key + "\"");
      return fallback;
    }
    Scope s(*this, key);
    if (!j[key].is_string()) Fail("expected a string, found " + detail::JsonKind(j[key]));
    return j[key].get<std::string>();
  }
  // Adds nothing to the path itself, so the caller must already have opened a Scope for the value.
  float Number(const Json& v) {
    if (!v.is_number()) Fail("expected a number, found " + detail::JsonKind(v));
    double d = v.get<double>();
    if (!std::isfinite(d)) Fail("expected a finite number");
    return static_cast<float>(d);
  }
  float Number(const Json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    Scope s(*this, key);
    return Number(j[key]);
  }
  bool Bool(const Json& j, const char* key, bool fallback) {
    if (!j.contains(key)) return fallback;
    Scope s(*this, key);
    if (!j[key].is_boolean()) Fail("expected a bool, found " + detail::JsonKind(j[key]));
    return j[key].get<bool>();
  }
  int Int(const Json& j, const char* key, int fallback) {
    if (!j.contains(key)) return fallback;
    Scope s(*this, key);
    const Json& v = j[key];
    // The test is on the JSON number's kind, so 3 passes while 3.0 is refused as a floating-point
    // number.
    if (!v.is_number_integer()) Fail("expected an integer, found " + detail::JsonKind(v));
    long long x = v.get<long long>();
    // Checked while still in the wider type, because narrowing first would hide an out-of-range
    // value.
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) Fail("integer out of range");
    return static_cast<int>(x);
  }
  const Json& List(const Json& j, const char* key) {
    // A missing list reads as empty, so callers can loop without a test. It is static because the
    // function returns a reference; otherwise the result refers into j, which must outlive its
    // use.
    static const Json empty = Json::array();
    if (!j.contains(key)) return empty;
    Scope s(*this, key);
    if (!j[key].is_array()) Fail("expected a list, found " + detail::JsonKind(j[key]));
    return j[key];
  }

 private:
  std::string where_;
  std::string path_;
};

std::string Index(std::size_t i) { return "[" + std::to_string(i) + "]"; }

// Reads values through the field codecs with the reader's error paths. Object paths in a
// behaviour's fields are checked when an animator binds it; here only the fields.
class CheckContext : public ReadContext {
 public:
  explicit CheckContext(Reader& r) : reader(r) {}
  [[noreturn]] void Fail(const std::string& problem) const override {
    // The codec's current field becomes the last path part, so a bad value inside a behaviour is
    // reported at that field.
    Reader::Scope s(reader, field);
    reader.Fail(problem);
  }
  void DeferObject(const std::string&, std::function<void(GameObject*)>) override {}
  // Loads the asset for real, so a missing address is reported while the controller is being read.
  Ref<Object> LoadAsset(const std::string& address, const std::type_info& type) override {
    Ref<Object> asset = Assets::Load(address, type);
    if (!asset) Fail("missing asset \"" + address + "\"");
    return asset;
  }
  Reader& reader;
};

// Copies just the two curve members into a fresh object, so the codec doesn't see the "path",
// "type" and "property" keys that share the same JSON object. The result has at least one key,
// which ReadClip relies on when it takes the last one.
AnimationCurve ReadCurve(Reader& r, const Json& j) {
  Json curve = Json::object();
  if (j.contains("keys")) curve["keys"] = j["keys"];
  if (j.contains("interpolation")) curve["interpolation"] = j["interpolation"];
  CheckContext ctx(r);
  AnimationCurve out;
  FieldCodec<AnimationCurve>::Read(curve, out, ctx);
  if (out.length() == 0) {
    Reader::Scope s(r, "keys");
    r.Fail("a curve needs at least one key");
  }
  return out;
}

// The property names a Transform curve may use, compared as whole strings. Rotation can be given
// as Euler angles or as quaternion components.
const char* const kTransformProperties[] = {
    "localPosition.x",    "localPosition.y", "localPosition.z", "localEulerAngles.x", "localEulerAngles.y",
    "localEulerAngles.z", "localScale.x",    "localScale.y",    "localScale.z",       "localRotation.x",
    "localRotation.y",    "localRotation.z", "localRotation.w"};

AnimationClip ReadClip(Reader& r, const Json& j) {
  r.Keys(j, {"name", "length", "curves", "events"});
  AnimationClip clip;
  clip.name = r.String(j, "name", true);
  // Latest time seen in curves and events, used as the length when the document gives none.
  // Starting at 0 keeps that default from going negative.
  float lastKey = 0;
  const Json& curves = r.List(j, "curves");
  {
    Reader::Scope s(r, "curves");
    for (std::size_t i = 0; i < curves.size(); ++i) {
      Reader::Scope c(r, Index(i));
      const Json& cj = curves[i];
      r.Keys(cj, {"path", "type", "property", "keys", "interpolation"});
      AnimationClipCurve curve;
      curve.path = r.String(cj, "path", false);
      curve.type = r.String(cj, "type", false, "Transform");
      curve.property = r.String(cj, "property", true);
      if (curve.type == "Transform") {
        bool known = std::any_of(std::begin(kTransformProperties), std::end(kTransformProperties),
                                 [&](const char* p) { return curve.property == p; });
        if (!known) {
          Reader::Scope p(r, "property");
          r.Fail("unknown Transform property \"" + curve.property + "\"");
        }
      } else {
        // Other component types are looked up through reflection, so the type must be registered
        // before a clip that animates it is read.
        const TypeInfo* type = TypeInfo::FindByName(curve.type);
        Reader::Scope p(r, "type");
        if (!type || !type->isComponent)
          r.Fail("unknown component type \"" + curve.type + "\"" + LibraryRegistrations::MissingNote());
        if (!type->FindField(curve.property)) r.Fail(curve.type + " has no field \"" + curve.property + "\"");
      }
      curve.curve = ReadCurve(r, cj);
      lastKey = std::max(lastKey, curve.curve.keys().back().time);
      clip.curves.push_back(std::move(curve));
    }
  }
  const Json& events = r.List(j, "events");
  {
    Reader::Scope s(r, "events");
    for (std::size_t i = 0; i < events.size(); ++i) {
      Reader::Scope e(r, Index(i));
      const Json& ej = events[i];
      r.Keys(ej, {"time", "function", "string", "float", "int", "object"});
      AnimationEvent ev;
      ev.time = r.Number(ej, "time", 0);
      ev.functionName = r.String(ej, "function", true);
      ev.stringParameter = r.String(ej, "string", false);
      ev.floatParameter = r.Number(ej, "float", 0);
      ev.intParameter = r.Int(ej, "int", 0);
      if (ej.contains("object")) {
        Reader::Scope o(r, "object");
        const Json& oj = ej["object"];
        // The order matters: each test makes the next one valid to ask.
        if (!oj.is_object() || !oj.contains("asset") || !oj["asset"].is_string())
          r.Fail("expected {\"asset\": address}");
        ev.objectReferenceParameter = Assets::Load(oj["asset"].get<std::string>(), typeid(Object));
        if (!ev.objectReferenceParameter) r.Fail("missing asset \"" + oj["asset"].get<std::string>() + "\"");
      }
      if (ev.time < 0) r.Fail("an event's time cannot be negative");
      clip.events.push_back(std::move(ev));
    }
  }
  // Document order doesn't have to follow time. The stable sort keeps events with equal times in
  // the order they were written, and puts the latest at the back for the two checks below.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  if (!clip.events.empty()) lastKey = std::max(lastKey, clip.events.back().time);
  // With a last curve key at 1.5 and a last event at 2.0, the default length is 2.0. An explicit
  // length of 1.8 would then be refused because of the event, while curve keys past the end are
  // accepted.
  clip.length = r.Number(j, "length", lastKey);
  if (clip.length < 0) {
    Reader::Scope s(r, "length");
    r.Fail("a clip's length cannot be negative");
  }
  if (!clip.events.empty() && clip.events.back().time > clip.length) {
    Reader::Scope s(r, "events");
    r.Fail("an event lies after the clip's end");
  }
  return clip;
}

// Keys is not used here because the allowed names depend on the behaviour's type; the probe loop
// below checks them against its reflected fields.
StateMachineBehaviourEntry ReadBehaviour(Reader& r, const Json& j) {
  if (!j.is_object()) r.Fail("expected an object, found " + detail::JsonKind(j));
  std::string typeName = r.String(j, "type", true);
  const TypeInfo* type = TypeInfo::FindByName(typeName);
  // The type must be creatable as well as derived from StateMachineBehaviour, since an instance is
  // made below.
  if (!type || !type->create || !type->IsA(typeid(StateMachineBehaviour))) {
    Reader::Scope s(r, "type");
    r.Fail("unknown state machine behaviour type \"" + typeName + "\"" + LibraryRegistrations::MissingNote());
  }
  StateMachineBehaviourEntry entry;
  entry.type = type;
  // "type" selects the class and is not one of its fields, so it is left out of what is checked
  // and stored.
  Json fields = Json::object();
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "type") fields[it.key()] = it.value();
  entry.fields = std::make_shared<const Json>(std::move(fields));
  // A trial instance reports unknown fields and bad values now, not per animator.
  auto probe = type->create();
  CheckContext ctx(r);
  for (auto it = entry.fields->begin(); it != entry.fields->end(); ++it) {
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = type->FindField(it.key(), &owner);
    // Set before any failure or read, because ctx builds the error path from it.
    ctx.field = it.key();
    if (!f) ctx.Fail("unknown field");
    // The field may be declared in a base class. FindField reports the declaring type in owner,
    // and upcast gives the pointer to that part of the probe which read expects.
    f->read(owner->upcast(probe.get()), it.value(), ctx);
  }
  return entry;
}

// Builds into a unique_ptr, so a failure anywhere frees the partial controller.
std::unique_ptr<AnimatorController> Parse(const Json& doc, const std::string& where) {
  Reader r(where);
  r.Keys(doc, {"name", "parameters", "clips", "layers"});
  auto c = std::make_unique<AnimatorController>();
  c->set_name(r.String(doc, "name", false));

  const Json& params = r.List(doc, "parameters");
  {
    Reader::Scope s(r, "parameters");
    for (std::size_t i = 0; i < params.size(); ++i) {
      Reader::Scope p(r, Index(i));
      const Json& pj = params[i];
      r.Keys(pj, {"name", "type", "default"});
      AnimatorControllerParameter par;
      par.name = r.String(pj, "name", true);
      par.nameHash = Animator::StringToHash(par.name);
      std::string type = r.String(pj, "type", true);
      if (type == "Float")
        par.type = AnimatorControllerParameterType::Float;
      else if (type == "Int")
        par.type = AnimatorControllerParameterType::Int;
      else if (type == "Bool")
        par.type = AnimatorControllerParameterType::Bool;
      else if (type == "Trigger")
        par.type = AnimatorControllerParameterType::Trigger;
      else {
        Reader::Scope t(r, "type");
        r.Fail("expected \"Float\", \"Int\", \"Bool\" or \"Trigger\", found \"" + type + "\"");
      }
      // The accepted JSON kind follows the parameter's type, and a Trigger takes a bool as Bool
      // does. Without the key, the parameter keeps its initial values.
      if (pj.contains("default")) {
        Reader::Scope d(r, "default");
        const Json& dv = pj["default"];
        switch (par.type) {
          case AnimatorControllerParameterType::Float: par.defaultFloat = r.Number(dv); break;
          case AnimatorControllerParameterType::Int: {
            if (!dv.is_number_integer()) r.Fail("expected an integer, found " + detail::JsonKind(dv));
            long long x = dv.get<long long>();
            if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
              r.Fail("integer out of range");
            par.defaultInt = static_cast<int>(x);
            break;
          }
          case AnimatorControllerParameterType::Bool:
          case AnimatorControllerParameterType::Trigger:
            if (!dv.is_boolean()) r.Fail("expected a bool, found " + detail::JsonKind(dv));
            par.defaultBool = dv.get<bool>();
            break;
        }
      }
      for (const auto& other : c->parameters)
        if (other.name == par.name) r.Fail("a second parameter named \"" + par.name + "\"");
      c->parameters.push_back(std::move(par));
    }
  }

  const Json& clips = r.List(doc, "clips");
  {
    Reader::Scope s(r, "clips");
    for (std::size_t i = 0; i < clips.size(); ++i) {
      Reader::Scope k(r, Index(i));
      AnimationClip clip = ReadClip(r, clips[i]);
      for (const auto& other : c->clips)
        if (other.name == clip.name) r.Fail("a second clip named \"" + clip.name + "\"");
      c->clips.push_back(std::move(clip));
    }
  }

  const Json& layers = r.List(doc, "layers");
  // Catches both a missing and an empty list, before the "layers" scope opens.
  if (layers.empty()) r.Fail("a controller needs at least one entry in \"layers\"");
  Reader::Scope ls(r, "layers");
  for (std::size_t li = 0; li < layers.size(); ++li) {
    Reader::Scope l(r, Index(li));
    const Json& lj = layers[li];
    r.Keys(lj, {"name", "weight", "ikPass", "defaultState", "states"});
    AnimatorControllerLayer layer;
    // Unnamed layers get a name from their position: "Base Layer", then "Layer 1", "Layer 2" and
    // so on.
    layer.name = r.String(lj, "name", false, li == 0 ? "Base Layer" : "Layer " + std::to_string(li));
    // The first layer always has weight 1; a "weight" written there is accepted as a key but not
    // read.
    layer.defaultWeight = li == 0 ? 1.0f : r.Number(lj, "weight", 0);
    layer.iKPass = r.Bool(lj, "ikPass", false);
    const Json& states = r.List(lj, "states");
    {
      Reader::Scope ss(r, "states");
      for (std::size_t si = 0; si < states.size(); ++si) {
        Reader::Scope st(r, Index(si));
        const Json& sj = states[si];
        r.Keys(sj, {"name", "clip", "loop", "speed", "behaviours"});
        AnimatorState state;
        state.name = r.String(sj, "name", true);
        state.nameHash = Animator::StringToHash(state.name);
        // Hashes the layer-qualified name, for example "Base Layer.Idle", so states with the same
        // name in different layers can be told apart.
        state.fullPathHash = Animator::StringToHash(layer.name + "." + state.name);
        std::string clipName = r.String(sj, "clip", false);
        if (!clipName.empty()) {
          auto it = std::find_if(c->clips.begin(), c->clips.end(),
                                 [&](const AnimationClip& k) { return k.name == clipName; });
          Reader::Scope cs(r, "clip");
          if (it == c->clips.end()) r.Fail("unknown clip \"" + clipName + "\"");
          // Stored as a position in c->clips, so that list must not be reordered or have entries
          // removed afterwards.
          state.clip = static_cast<int>(it - c->clips.begin());
        }
        state.loop = r.Bool(sj, "loop", false);
        state.speed = r.Number(sj, "speed", 1);
        const Json& behaviours = r.List(sj, "behaviours");
        Reader::Scope bs(r, "behaviours");
        for (std::size_t bi = 0; bi < behaviours.size(); ++bi) {
          Reader::Scope b(r, Index(bi));
          state.behaviours.push_back(ReadBehaviour(r, behaviours[bi]));
        }
        for (const auto& other : layer.states)
          if (other.name == state.name) r.Fail("a second state named \"" + state.name + "\"");
        layer.states.push_back(std::move(state));
      }
    }
    // The first state is the default unless named otherwise; -1 marks a layer without states.
    layer.defaultState = layer.states.empty() ? -1 : 0;
    if (lj.contains("defaultState")) {
      std::string name = r.String(lj, "defaultState", true);
      auto it = std::find_if(layer.states.begin(), layer.states.end(),
                             [&](const AnimatorState& s) { return s.name == name; });
      Reader::Scope d(r, "defaultState");
      if (it == layer.states.end()) r.Fail("unknown state \"" + name + "\"");
      layer.defaultState = static_cast<int>(it - layer.states.begin());
    }
    // Generated names count too: calling the first layer "Layer 1" and leaving the second unnamed
    // is a clash.
    for (const auto& other : c->layers)
      if (other.name == layer.name) r.Fail("a second layer named \"" + layer.name + "\"");
    c->layers.push_back(std::move(layer));
  }
  return c;
}

}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const Json& document, const std::string& where) {
  return Parse(document, where);
}

std::unique_ptr<AnimatorController> AnimatorController::Load(const std::string& file) {
  std::string path = file;
  std::string entry;
  // Splits at the last '#': "hero.json#run" gives the path "hero.json" and the entry "run". With
  // no '#', or nothing after it, the whole document is the controller.
  if (auto hash = file.rfind('#'); hash != std::string::npos) {
    path = file.substr(0, hash);
    entry = file.substr(hash + 1);
  }
  Json doc = ContentPack::ReadJsonFile(path);
  std::string where = std::filesystem::path(path).filename().string();
  if (entry.empty()) return Parse(doc, where);
  if (!doc.is_object() || !doc.contains("controllers") || !doc["controllers"].is_object())
    throw ContentError(where + ": expected {\"controllers\": {name: controller}}");
  if (!doc["controllers"].contains(entry)) throw ContentError(where + ": no controller named \"" + entry + "\"");
  // The entry goes into the error prefix because Parse starts its paths at the entry's own root.
  auto c = Parse(doc["controllers"][entry], where + ": controllers." + entry);
  // An entry without a "name" of its own takes its key in "controllers".
  if (c->name().empty()) c->set_name(entry);
  return c;
}

namespace {
// Exists for its initializer, which runs during static initialization and registers the loader,
// letting Assets load controllers by type without calling this class directly.
[[maybe_unused]] const bool registered = [] {
  Assets::RegisterLoader(
      "AnimatorController", typeid(AnimatorController),
      [](const std::string& file) -> std::unique_ptr<Object> { return AnimatorController::Load(file); });
  return true;
}();
}  // namespace

}  // namespace engine
