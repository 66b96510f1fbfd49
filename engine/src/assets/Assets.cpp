/*
 * Finds, builds and caches assets. A key, either address or GUID, is first resolved through the
 * pack's catalogue to an address; the cache is then asked for an object belonging to the current
 * world, and on a miss the loader for the entry's type builds one. Templates are finally narrowed
 * to the component that was requested. Catalogue, cache and loaders share one process-wide state,
 * and loaders must be registered before assets of their type are loaded. Operations add reference
 * counting on top and can be bound to a GameObject's lifetime.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <map>

#include "engine/assets/ContentPack.h"
#include "engine/src/assets/AssetLifetime.h"
#include "engine/base/Debug.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

namespace {

struct Entry {
  std::string type;
  std::string file;
  std::string guid;
};

// One cache slot, valid only for the world it was loaded in. For templates only the handle is
// kept, so the object can disappear while the slot remains; Cached checks for that.
struct Loaded {
  ObjectHandle handle;
  std::unique_ptr<Object> owned;  // non-template assets
  int references = 0;
  World* world = nullptr;
};

struct LoaderInfo {
  std::type_index type;
  Assets::Loader load;
  std::vector<std::string> extensions;
  // Position at registration. The loader map is sorted by name, so FileKinds needs this to list
  // kinds in registration order.
  int order = 0;
};

struct State {
  bool catalogueRead = false;
  std::filesystem::path root;
  std::map<std::string, Entry> catalogue;
  std::map<std::string, std::string> guids;  // guid -> address
  std::map<std::string, Loaded> loaded;
  std::map<std::string, LoaderInfo> loaders;
  Assets::TemplateLoader templateLoader;
};

State& S() {
  // The object registry must outlive the cache, whose owned assets unregister themselves
  // when the process ends: construct it first, so that it is destroyed after.
  [[maybe_unused]] static const std::size_t registryFirst = ObjectRegistry::LiveCount();
  static State s;
  return s;
}

bool IsComponentType(const std::type_info& type) {
  const TypeInfo* info = TypeInfo::Find(type);
  return info && info->isComponent;
}

// A template asked for as one of its components gives the root's component of that type.
Ref<Object> AsRequested(const std::string& address, Object* object, const std::type_info& type) {
  auto* go = dynamic_cast<GameObject*>(object);
  if (!go || type == typeid(GameObject) || type == typeid(Object)) return Ref<Object>(object);
  Ref<Component> component = detail::ComponentOn(go, type);
  if (!component) {
    const TypeInfo* info = TypeInfo::Find(type);
    Debug::LogError("Asset " + address + " has no " + (info ? info->name : TypeInfo::Readable(type.name())) +
                    " on its root object");
  }
  return Ref<Object>(component.get());
}

void ReadCatalogue() {
  auto& s = S();
  auto root = ContentPack::Root();
  // The catalogue is read again only after Reset or when the pack root changes. A pack without
  // catalog.json yields an empty catalogue, so no key resolves.
  if (s.catalogueRead && s.root == root) return;
  s.catalogue.clear();
  s.guids.clear();
  s.catalogueRead = true;
  s.root = root;
  auto file = root / "catalog.json";
  if (!std::filesystem::exists(file)) return;
  Json j = ContentPack::ReadJsonFile(file);
  if (!j.is_object()) throw ContentError("catalog.json: expected an object of address -> {type, file}");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const Json& e = it.value();
    if (!e.is_object() || !e.contains("type") || !e["type"].is_string() || !e.contains("file") ||
        !e["file"].is_string())
      throw ContentError("catalog.json: " + it.key() + ": needs \"type\" and \"file\"");
    std::string guid;
    if (e.contains("guid")) {
      if (!e["guid"].is_string() || e["guid"].get<std::string>().empty())
        throw ContentError("catalog.json: " + it.key() + ": \"guid\" must be a non-empty string");
      guid = e["guid"].get<std::string>();
      // A failed emplace leaves the first owner in the map, which is how the message can name it:
      // if "a" and "b" both claim guid 7, the error on "b" says it is also "a"'s.
      if (!s.guids.emplace(guid, it.key()).second)
        throw ContentError("catalog.json: " + it.key() + ": guid " + guid + " is also " + s.guids[guid] + "'s");
    }
    s.catalogue[it.key()] = {e["type"].get<std::string>(), e["file"].get<std::string>(), guid};
  }
}

// The catalogue's address for a key that is an address or a GUID ("" when neither).
std::string AddressOf(const std::string& key) {
  ReadCatalogue();
  auto& s = S();
  // Addresses take precedence: a key that is one asset's address and another's GUID means the
  // address.
  if (s.catalogue.contains(key)) return key;
  auto g = s.guids.find(key);
  return g == s.guids.end() ? std::string() : g->second;
}

// A cached load of this world, or null.
Object* Cached(const std::string& key, World& world) {
  auto& s = S();
  auto found = s.loaded.find(key);
  if (found == s.loaded.end()) return nullptr;
  if (found->second.world == &world)
    if (Object* o = ObjectRegistry::Resolve(found->second.handle)) return o;
  // The slot belongs to another world or its object is gone. Erasing it also destroys an owned
  // asset and drops its reference count, so a rebuilt asset starts at zero.
  s.loaded.erase(found);
  return nullptr;
}

// Builds the asset of an entry into the cache under key; null (logged) when it cannot.
Object* Build(const std::string& key, const Entry& e, const std::string& file, const std::type_info& type,
              World& world) {
  auto& s = S();
  Loaded loaded;
  loaded.world = &world;
  if (e.type == "GameObject") {
    // The type is checked before the template loader runs, so a mismatched request doesn't create
    // the template. Whether the root really has the requested component is only settled later, in
    // AsRequested.
    if (type != typeid(GameObject) && type != typeid(Object) && !IsComponentType(type)) {
      Debug::LogError("Asset " + key + " is a GameObject template, not the requested type");
      return nullptr;
    }
    if (!s.templateLoader) {
      Debug::LogError("Asset " + key + " is a template, and no template loader is linked");
      return nullptr;
    }
    loaded.handle = s.templateLoader(world, file).handle();
  } else {
    auto l = s.loaders.find(e.type);
    if (l == s.loaders.end()) {
      Debug::LogError("Asset " + key + " has a type no loader knows: " + e.type);
      return nullptr;
    }
    loaded.owned = l->second.load(file);
    // When a loader returns null nothing is cached, so the next request tries again.
    if (!loaded.owned) return nullptr;
    loaded.handle = loaded.owned->handle();
  }
  Object* result = ObjectRegistry::Resolve(loaded.handle);
  // Stored only once loading has succeeded; a loader that throws leaves no half-built slot. Moving
  // the owning pointer doesn't move the object, so result stays valid.
  s.loaded[key] = std::move(loaded);
  return result;
}

}  // namespace

Ref<Object> Assets::Load(const std::string& key, const std::type_info& type) {
  World& world = World::Require();
  // Caching under the address lets a load by GUID and a load by address share one object.
  const std::string address = AddressOf(key);
  if (address.empty()) {
    Debug::LogError("Invalid key: " + key + " (no asset has that address)");
    return {};
  }
  if (Object* o = Cached(address, world)) return AsRequested(address, o, type);
  // This reference is held while the loader runs, and a loader may call Load for other assets.
  // Those nested calls leave the catalogue untouched as long as the pack root stays the same, and
  // inserting into the cache doesn't affect it.
  const Entry& e = S().catalogue.at(address);
  // Templates are named relative to the pack, as the content loader reports them.
  const std::string file = e.type == "GameObject" ? e.file : (ContentPack::Root() / e.file).string();
  Object* built = Build(address, e, file, type, world);
  return built ? AsRequested(address, built, type) : Ref<Object>();
}

// Loads a file without consulting the catalogue: the caller names the type and picks the cache
// key, which is used exactly as given. On a cache hit, typeName and file are ignored.
Ref<Object> Assets::LoadFile(const std::string& cacheKey, const std::string& typeName, const std::string& file,
                             const std::type_info& type) {
  World& world = World::Require();
  if (Object* o = Cached(cacheKey, world)) return AsRequested(cacheKey, o, type);
  Object* built = Build(cacheKey, Entry{typeName, file, {}}, file, type, world);
  return built ? AsRequested(cacheKey, built, type) : Ref<Object>();
}

std::vector<std::pair<std::string, std::string>> Assets::FileKinds(const std::type_info& type) {
  std::vector<std::pair<int, std::pair<std::string, std::string>>> found;
  for (const auto& [name, info] : S().loaders) {
    const TypeInfo* t = TypeInfo::Find(info.type);
    // A loader fits if it makes exactly this type or one derived from it; asking for Object
    // accepts all loaders.
    const bool fits = info.type == std::type_index(type) || (t && t->IsA(type)) || type == typeid(Object);
    if (!fits) continue;
    for (const auto& ext : info.extensions) found.push_back({info.order, {name, ext}});
  }
  // Stability keeps each loader's extensions in their given order. If "B" was registered first
  // with .x and .y, then "A" with .z, the map yields A before B, but the result is B .x, B .y, A
  // .z.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<std::string, std::string>> out;
  if (type == typeid(GameObject) || IsComponentType(type)) out.push_back({"GameObject", ".json"});
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

bool Assets::Exists(const std::string& key) { return !AddressOf(key).empty(); }

std::vector<Assets::CatalogueEntry> Assets::Catalogue() {
  ReadCatalogue();
  std::vector<CatalogueEntry> out;
  for (const auto& [address, e] : S().catalogue) out.push_back({address, e.type, e.file, e.guid});
  return out;
}

// Counting doesn't control lifetime here: an asset whose count falls to zero stays cached. Keys
// that aren't loaded are ignored, and Release stops at zero, so two retains followed by three
// releases give 0.
void Assets::Retain(const std::string& key) {
  auto it = S().loaded.find(AddressOf(key));
  if (it != S().loaded.end()) ++it->second.references;
}

void Assets::Release(const std::string& key) {
  auto it = S().loaded.find(AddressOf(key));
  if (it != S().loaded.end() && it->second.references > 0) --it->second.references;
}

int Assets::ReferenceCount(const std::string& key) {
  auto it = S().loaded.find(AddressOf(key));
  return it == S().loaded.end() ? 0 : it->second.references;
}

// Destroys the owned assets and makes the next lookup read the catalogue again. Registered loaders
// and the template loader stay.
void Assets::Reset() {
  auto& s = S();
  s.loaded.clear();
  s.catalogueRead = false;
}

void Assets::SetTemplateLoader(TemplateLoader loader) { S().templateLoader = std::move(loader); }

void Assets::RegisterLoader(std::string typeName, std::type_index type, Loader loader,
                            std::vector<std::string> resourceExtensions) {
  auto& loaders = S().loaders;
  // Taken before the insertion. Registering a known name again replaces its loader and moves it
  // behind the earlier ones: with three loaders present it gets order 3.
  const int order = static_cast<int>(loaders.size());
  loaders.insert_or_assign(std::move(typeName), LoaderInfo{type, std::move(loader), std::move(resourceExtensions), order});
}

namespace asset_detail {

// Loads at most once, since a finished operation no longer has status None, and does nothing after
// a release. Only a successful load retains the asset. If Load throws, the status stays None and
// Complete can be called again.
void Operation::Complete() {
  if (released || status != AsyncOperationStatus::None) return;
  result = Assets::Load(key, *type);
  status = result ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
  if (result) Assets::Retain(key);
}

void Operation::Release() {
  if (released) return;
  // Makes repeated releases harmless, for example one by hand followed by one from AssetLifetime,
  // so the count drops once at most. A failed or uncompleted operation never retained anything and
  // therefore gives nothing back.
  released = true;
  if (status == AsyncOperationStatus::Succeeded) Assets::Release(key);
}

void ReportInvalid(const std::string& key) {
  Debug::LogError("Attempting to use an invalid operation handle" + (key.empty() ? std::string() : " (" + key + ")"));
}

void BindTo(const std::shared_ptr<Operation>& operation, GameObject* target) {
  // A target that is missing or already being destroyed can't be relied on to release the
  // operation later, so it is released now. The same applies below if no holder can be added.
  if (!target || target->IsDestroyPending()) {
    operation->Release();
    return;
  }
  // All operations bound to one object share a single holder.
  Ref<AssetLifetime> holder = target->GetComponent<AssetLifetime>();
  if (!holder) holder = target->AddComponent<AssetLifetime>();
  if (holder) holder->Hold(operation);
  else operation->Release();
}

}  // namespace asset_detail

}  // namespace engine
