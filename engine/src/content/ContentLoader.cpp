/*
 * Builds trees of game objects from JSON documents, for scenes and templates alike. Build reads
 * each root through ReadObject, which recurses into children and calls ReadComponent for
 * components, while a LoaderContext collects what must wait: object references, behaviours to
 * validate and the roots made so far. References are resolved once all roots exist, then
 * OnValidate runs, and the trees are activated last. If reading or resolving fails, the objects
 * built are destroyed and the exception goes on to the caller.
 */
#include "engine/content/ContentLoader.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentPack.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/LibraryRegistrations.h"


namespace engine {

namespace {

class LoaderContext : public ReadContext {
 public:
  LoaderContext(World& w, std::string file) : world(w), fileName(std::move(file)) {}

  // Puts the place in front of the problem, leaving out the parts not yet known, as in
  // "scenes/a.json: Root/Child: layer: layer must be 0 to 31".
  [[noreturn]] void Fail(const std::string& problem) const override {
    std::string where = fileName;
    if (!objectPath.empty()) where += ": " + objectPath;
    if (!field.empty()) where += ": " + field;
    throw ContentError(where + ": " + problem);
  }

  // The target may come later in the file, so only its path is kept. The object path and field are
  // saved with it, because by the time it is resolved the context has moved on and an error must
  // still name the right place.
  void DeferObject(const std::string& path, std::function<void(GameObject*)> assign) override {
    deferred.push_back({path, objectPath, field, current, std::move(assign)});
  }

  Ref<Object> LoadAsset(const std::string& address, const std::type_info& type) override {
    Ref<Object> asset;
    try {
      asset = Assets::Load(address, type);
    } catch (const ContentError& e) {
      // The asset's own problem, behind the place that names it.
      Fail("asset \"" + address + "\": " + e.what());
    }
    if (!asset) Fail("missing asset \"" + address + "\"");
    return asset;
  }

  // Paths starting with "." or ".." steps are looked up from the object that holds the reference,
  // the rest from the roots. "Hud/Bar" takes a root named Hud and searches it for "Bar"; if
  // several roots share the name, each is tried until one has the rest of the path. A bare root
  // name gives the first match. Returns null when nothing fits.
  GameObject* Resolve(const std::string& path, GameObject* from) const {
    std::string_view p = path;
    if (p.starts_with("./") || p.starts_with("../") || p == "." || p == "..") {
      auto t = from->transformRef().Find(p);
      return t ? t->owner() : nullptr;
    }
    auto slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    for (GameObject* root : roots) {
      if (root->name() != first) continue;
      if (slash == std::string_view::npos) return root;
      if (auto t = root->transformRef().Find(p.substr(slash + 1))) return t->owner();
    }
    return nullptr;
  }

  struct Deferred {
    std::string path, objectPath, field;
    GameObject* from;
    std::function<void(GameObject*)> assign;
  };

  World& world;
  std::string fileName;
  std::string objectPath;
  // The object read most recently. It is the starting point for relative references, and the
  // cleanup in Build climbs from it to find an unfinished root.
  GameObject* current = nullptr;
  std::vector<GameObject*> roots;
  std::vector<Deferred> deferred;
  // Handles and not pointers, since one behaviour's OnValidate might destroy another before its
  // turn.
  std::vector<ObjectHandle> behaviours;
};

Vector3 ReadVector3(const Json& j, LoaderContext& ctx) {
  Vector3 v{0, 0, 0};
  FieldCodec<Vector3>::Read(j, v, ctx);
  return v;
}

void ReadComponent(GameObject& go, const Json& j, LoaderContext& ctx) {
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) ctx.Fail("a component needs a \"type\"");
  std::string typeName = j["type"].get<std::string>();
  // Clears the key left by the caller, so that an unknown type is reported against the object
  // alone.
  ctx.field = "";
  const TypeInfo* info = TypeInfo::FindByName(typeName);
  if (!info || !info->isComponent)
    ctx.Fail("unknown component type \"" + typeName + "\"" + LibraryRegistrations::MissingNote());
  Ref<Component> c;
  if (info->type == typeid(Transform)) ctx.Fail("the Transform is given by position, rotation and scale");
  c = go.AddComponent(*info);
  if (!c) ctx.Fail("component \"" + typeName + "\" could not be added");
  // Only noted here: OnValidate has to wait until deferred references have been assigned too.
  if (dynamic_cast<MonoBehaviour*>(c.get())) ctx.behaviours.push_back(c.handle());
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "type") continue;
    ctx.field = typeName + "." + it.key();
    const TypeInfo* owner = nullptr;
    // The field may be declared in a base type. FindField reports which one through owner, and
    // upcast turns the component pointer into a pointer to that type, which the field's reader
    // expects.
    const FieldInfo* f = info->FindField(it.key(), &owner);
    if (!f) ctx.Fail("unknown field");
    f->read(owner->upcast(c.get()), it.value(), ctx);
  }
  ctx.field = "";
}

// Reads one object and everything below it. objectPath is extended on entry and put back at the
// end, so siblings start from the same parent path.
GameObject* ReadObject(const Json& j, Transform* parent, Residence residence, LoaderContext& ctx) {
  std::string parentPath = ctx.objectPath;
  if (!j.is_object()) ctx.Fail("an object must be a JSON object");
  if (!j.contains("name") || !j["name"].is_string()) ctx.Fail("an object needs a \"name\"");
  std::string name = j["name"].get<std::string>();
  ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
  ctx.field = "";
  GameObject* go = ctx.world.CreateGameObject(name, residence).get();
  ctx.current = go;
  Transform& t = go->transformRef();
  // Parented before the loop below, since position, rotation and scale are set as local values.
  if (parent) t.SetParent(Ref<Transform>(parent), false);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    ctx.field = key;
    const Json& v = it.value();
    // These are handled outside the loop, so the object's own settings are in place before any
    // component or child is made, whatever the order in the file.
    if (key == "name" || key == "components" || key == "children") continue;
    if (key == "tag") {
      std::string tag;
      FieldCodec<std::string>::Read(v, tag, ctx);
      go->set_tag(tag);
    } else if (key == "layer") {
      int layer = 0;
      FieldCodec<int>::Read(v, layer, ctx);
      if (layer < 0 || layer > 31) ctx.Fail("layer must be 0 to 31");
      go->set_layer(layer);
    } else if (key == "active") {
      bool active = true;
      FieldCodec<bool>::Read(v, active, ctx);
      go->SetActive(active);
    } else if (key == "position") {
      t.set_localPosition(ReadVector3(v, ctx));
    } else if (key == "rotation") {
      // Four numbers are a quaternion; anything else goes to the three-value reader, which reports
      // a wrong shape.
      if (v.is_array() && v.size() == 4) {
        Quaternion q{0, 0, 0, 1};
        FieldCodec<Quaternion>::Read(v, q, ctx);
        t.set_localRotation(q);
      } else {
        t.set_localRotation(Quaternion::Euler(ReadVector3(v, ctx)));  // Euler degrees
      }
    } else if (key == "scale") {
      t.set_localScale(ReadVector3(v, ctx));
    } else {
      ctx.Fail("unknown key");
    }
  }
  ctx.field = "";
  if (j.contains("components")) {
    if (!j["components"].is_array()) ctx.Fail("\"components\" must be a list");
    for (const auto& c : j["components"]) {
      ctx.current = go;
      ReadComponent(*go, c, ctx);
    }
  }
  if (j.contains("children")) {
    if (!j["children"].is_array()) ctx.Fail("\"children\" must be a list");
    // The components may have replaced the transform (a UI rectangle).
    for (const auto& c : j["children"]) ReadObject(c, &go->transformRef(), residence, ctx);
  }
  ctx.objectPath = parentPath;
  return go;
}

}  // namespace

// Returns the roots in document order. If a document holds both "objects" and "root", "objects" is
// used.
std::vector<Ref<GameObject>> ContentLoader::Build(World& world, const Json& document, const std::string& fileName,
                                                  Residence residence) {
  LoaderContext ctx(world, fileName);
  std::vector<Ref<GameObject>> out;
  {
    // The scope covers reading and resolving only; it must close before validation and activation
    // below.
    ConstructionScope scope(world);
    try {
      const Json* list = nullptr;
      // Declared outside the branch because list points at it throughout the loop.
      Json single;
      if (document.is_object() && document.contains("objects")) list = &document["objects"];
      else if (document.is_object() && document.contains("root")) {
        single = Json::array({document["root"]});
        list = &single;
      }
      if (!list || !list->is_array()) ctx.Fail("expected {\"objects\": [...]} or {\"root\": {...}}");
      for (const auto& j : *list) {
        GameObject* go = ReadObject(j, nullptr, residence, ctx);
        ctx.roots.push_back(go);
        out.emplace_back(go);
      }
      // Runs after the last root is listed, so a reference may point forward to a later root.
      for (auto& d : ctx.deferred) {
        ctx.objectPath = d.objectPath;
        ctx.field = d.field;
        GameObject* target = ctx.Resolve(d.path, d.from);
        if (!target) ctx.Fail("missing reference \"" + d.path + "\"");
        d.assign(target);
      }
    } catch (...) {
      // Nothing half-built stays behind. The object being read may be a root not yet listed;
      // find its root before anything is destroyed (it may lie under a listed root).
      GameObject* unlisted = nullptr;
      // If a child of the third root fails, ctx.roots holds two entries and the climb from current
      // ends at the third, which is not among them. If a deferred reference fails, the climb ends
      // at a listed root and nothing is added.
      if (ctx.current) {
        Transform* t = &ctx.current->transformRef();
        while (t->parentPtr()) t = t->parentPtr();
        if (std::find(ctx.roots.begin(), ctx.roots.end(), t->owner()) == ctx.roots.end()) unlisted = t->owner();
      }
      for (GameObject* root : ctx.roots) world.DestroyImmediate(root);
      if (unlisted) world.DestroyImmediate(unlisted);
      throw;
    }
  }
  // All fields and references are set by now, but the trees have not been activated.
  for (auto h : ctx.behaviours)
    if (auto* mb = static_cast<MonoBehaviour*>(ObjectRegistry::Resolve(h))) World::Guard([&] { mb->OnValidate(); });
  for (auto& root : out)
    if (root) world.ActivateBuiltTree(*root);
  return out;
}

std::vector<Ref<GameObject>> ContentLoader::LoadScene(World& world, const std::string& name) {
  auto file = ContentPack::Root() / "scenes" / (name + ".json");
  return Build(world, ContentPack::ReadJsonFile(file), "scenes/" + name + ".json", Residence::Scene);
}

Ref<GameObject> ContentLoader::LoadTemplate(World& world, const std::filesystem::path& file) {
  auto path = file.is_absolute() ? file : ContentPack::Root() / file;
  auto roots = Build(world, ContentPack::ReadJsonFile(path), file.string(), Residence::Template);
  // The surplus roots are already part of the world, so they are destroyed before the error is
  // thrown.
  if (roots.size() != 1) {
    for (auto& r : roots) world.DestroyImmediate(r.get());
    throw ContentError(file.string() + ": a template holds exactly one root object");
  }
  return roots.front();
}

namespace {
// The variable exists for its initialiser, which runs at static initialisation and hands Assets
// the template loader.
[[maybe_unused]] const bool registered = [] {
  Assets::SetTemplateLoader([](World& world, const std::string& file) { return ContentLoader::LoadTemplate(world, file); });
  return true;
}();
}  // namespace

}  // namespace engine
