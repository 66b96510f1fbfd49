#include "engine/assets/Assets.h"

#include <map>

#include "engine/assets/ContentPack.h"
#include "engine/base/Debug.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

namespace {

struct Entry {
  std::string type;
  std::string file;
};

struct Loaded {
  ObjectHandle handle;
  std::unique_ptr<Object> owned;  // non-template assets
  int references = 0;
  World* world = nullptr;
};

struct LoaderInfo {
  std::type_index type;
  Assets::Loader load;
};

struct State {
  bool catalogueRead = false;
  std::filesystem::path root;
  std::map<std::string, Entry> catalogue;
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
  if (s.catalogueRead && s.root == root) return;
  s.catalogue.clear();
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
    s.catalogue[it.key()] = {e["type"].get<std::string>(), e["file"].get<std::string>()};
  }
}

}  // namespace

Ref<Object> Assets::Load(const std::string& address, const std::type_info& type) {
  auto& s = S();
  World& world = World::Require();
  auto found = s.loaded.find(address);
  if (found != s.loaded.end()) {
    if (found->second.world == &world) {
      if (Object* o = ObjectRegistry::Resolve(found->second.handle)) return AsRequested(address, o, type);
    }
    s.loaded.erase(found);
  }
  ReadCatalogue();
  auto it = s.catalogue.find(address);
  if (it == s.catalogue.end()) {
    Debug::LogError("Invalid key: " + address + " (no asset has that address)");
    return {};
  }
  const Entry& e = it->second;
  Loaded loaded;
  loaded.world = &world;
  if (e.type == "GameObject") {
    if (type != typeid(GameObject) && type != typeid(Object) && !IsComponentType(type)) {
      Debug::LogError("Asset " + address + " is a GameObject template, not the requested type");
      return {};
    }
    if (!s.templateLoader) {
      Debug::LogError("Asset " + address + " is a template, and no template loader is linked");
      return {};
    }
    loaded.handle = s.templateLoader(world, e.file).handle();
  } else {
    auto l = s.loaders.find(e.type);
    if (l == s.loaders.end()) {
      Debug::LogError("Asset " + address + " has a type no loader knows: " + e.type);
      return {};
    }
    loaded.owned = l->second.load((ContentPack::Root() / e.file).string());
    if (!loaded.owned) return {};
    loaded.handle = loaded.owned->handle();
  }
  Object* result = ObjectRegistry::Resolve(loaded.handle);
  s.loaded[address] = std::move(loaded);
  return AsRequested(address, result, type);
}

bool Assets::Exists(const std::string& address) {
  ReadCatalogue();
  return S().catalogue.contains(address);
}

std::vector<Assets::CatalogueEntry> Assets::Catalogue() {
  ReadCatalogue();
  std::vector<CatalogueEntry> out;
  for (const auto& [address, e] : S().catalogue) out.push_back({address, e.type, e.file});
  return out;
}

void Assets::Retain(const std::string& address) {
  auto it = S().loaded.find(address);
  if (it != S().loaded.end()) ++it->second.references;
}

void Assets::Release(const std::string& address) {
  auto it = S().loaded.find(address);
  if (it != S().loaded.end() && it->second.references > 0) --it->second.references;
}

int Assets::ReferenceCount(const std::string& address) {
  auto it = S().loaded.find(address);
  return it == S().loaded.end() ? 0 : it->second.references;
}

void Assets::Reset() {
  auto& s = S();
  s.loaded.clear();
  s.catalogueRead = false;
}

void Assets::SetTemplateLoader(TemplateLoader loader) { S().templateLoader = std::move(loader); }

void Assets::RegisterLoader(std::string typeName, std::type_index type, Loader loader) {
  S().loaders.insert_or_assign(std::move(typeName), LoaderInfo{type, std::move(loader)});
}

}  // namespace engine
