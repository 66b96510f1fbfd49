/*
 * Gives each engine object a registry slot and a matching handle, so that a live object can be
 * told from a destroyed one. The slot's generation rises when its object goes, which makes older
 * handles resolve to null even after the slot is reused. Construction registers and destruction
 * unregisters, while requests to destroy, clone or keep objects are passed to the current world.
 */
#include "engine/core/Object.h"

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the empty handle
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};
// Built on first use, so objects constructed during static initialisation elsewhere can already
// register.
Registry& TheRegistry() {
  static Registry r;
  return r;
}
int nextInstanceId = 0;
}  // namespace

// Reuses a freed slot if there is one and appends otherwise. A slot 5 freed at generation 1 comes
// back as {5, 2}, so the old handle {5, 1} stays dead.
ObjectHandle ObjectRegistry::Register(Object* object) {
  auto& r = TheRegistry();
  std::uint32_t index;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  r.slots[index].object = object;
  ++r.live;
  return {index, r.slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectHandle h) {
  auto& r = TheRegistry();
  // A repeated call fails the generation test, which keeps a slot from entering the free list
  // twice.
  if (h.index == 0 || h.index >= r.slots.size() || r.slots[h.index].generation != h.generation) return;
  r.slots[h.index].object = nullptr;
  ++r.slots[h.index].generation;
  r.free.push_back(h.index);
  --r.live;
}

Object* ObjectRegistry::Resolve(ObjectHandle h) noexcept {
  auto& r = TheRegistry();
  if (h.index == 0 || h.index >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[h.index];
  return s.generation == h.generation ? s.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return TheRegistry().live; }

void ThrowNullReference() {
  throw NullReferenceException("Object reference not set to an instance of an object");
}

// Instance ids run -1, -2, -3 and so on; they do not follow the slot index, which is reused.
Object::Object() : handle_(ObjectRegistry::Register(this)), instanceId_(--nextInstanceId) {}

Object::~Object() { ObjectRegistry::Unregister(handle_); }

std::string Object::TypeName() const {
  if (auto* info = TypeInfo::Of(*this)) return info->name;
  // Types without registered info fall back to a readable form of the language's own type name.
  return TypeInfo::Readable(typeid(*this).name());
}

std::string Object::ToString() const { return name() + " (" + TypeName() + ")"; }

void Object::Destroy(const Ref<Object>& object) {
  if (Object* o = object.get()) World::Require().Destroy(o);
}

void Object::DestroyImmediate(const Ref<Object>& object) {
  if (Object* o = object.get()) World::Require().DestroyImmediate(o);
}

void Object::DontDestroyOnLoad(const Ref<Object>& object) {
  Object* o = object.get();
  if (!o) return;
  // Accepts the game object itself or one of its components; either way the request is made for
  // the whole object.
  GameObject* go = dynamic_cast<GameObject*>(o);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(o)) go = c->owner();
  if (!go) return;
  World::Require().DontDestroyOnLoad(go);
}

Ref<GameObject> Object::Instantiate(const Ref<GameObject>& original) {
  return World::Require().Instantiate(*original, nullptr, false, nullptr, nullptr);
}

Ref<GameObject> Object::Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent,
                                    bool instantiateInWorldSpace) {
  return World::Require().Instantiate(*original, parent.get(), instantiateInWorldSpace, nullptr, nullptr);
}

Ref<GameObject> Object::Instantiate(const Ref<GameObject>& original, const Vector3& position,
                                    const Quaternion& rotation) {
  return World::Require().Instantiate(*original, nullptr, true, &position, &rotation);
}

Ref<GameObject> Object::Instantiate(const Ref<GameObject>& original, const Vector3& position,
                                    const Quaternion& rotation, const Ref<Transform>& parent) {
  return World::Require().Instantiate(*original, parent.get(), true, &position, &rotation);
}

const TypeInfo* TypeInfo::Of(const Object& object) { return Find(typeid(object)); }

}  // namespace engine
