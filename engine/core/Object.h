#pragma once
// The base of everything a world holds: scene objects, their components and assets. Each
// object has a slot in the process-wide registry; keep objects through Ref<T>, which turns
// empty when its object is destroyed, not through raw pointers kept across frames.
// Destroy is deferred: the object stays usable until the end of the frame, when its disable
// and destroy hooks run and it goes; DestroyImmediate does that at once.
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Component;
struct Vector3;
struct Quaternion;
class TypeInfo;

// Stored and copied only; nothing at run time reads them.
enum class HideFlags : int {
  None = 0,
  HideInHierarchy = 1,
  HideInInspector = 2,
  DontSaveInEditor = 4,
  NotEditable = 8,
  DontSaveInBuild = 16,
  DontUnloadUnusedAsset = 32,
  DontSave = 52,
  HideAndDontSave = 61,
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& name() const { return name_; }
  virtual void set_name(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }
  ObjectHandle handle() const { return handle_; }
  HideFlags hideFlags = HideFlags::None;

  // The registered type name ("SoundManager"), never a mangled one.
  std::string TypeName() const;
  virtual std::string ToString() const;

  // Deferred to the end of the frame; a component removes only itself, an object its tree.
  static void Destroy(const Ref<Object>& object);
  static void DestroyImmediate(const Ref<Object>& object);
  static void DontDestroyOnLoad(const Ref<Object>& object);

  // Copies of a template or live object, named "<name>(Clone)", with references inside the
  // copied tree remapped to the copy.
  static Ref<GameObject> Instantiate(const Ref<GameObject>& original);
  static Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent,
                                     bool instantiateInWorldSpace = false);
  static Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Vector3& position,
                                     const Quaternion& rotation);
  static Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Vector3& position,
                                     const Quaternion& rotation, const Ref<Transform>& parent);
  // Component forms: copy the component's object, return the copy's matching component.
  template <class T>
    requires std::is_base_of_v<Component, T>
  static Ref<T> Instantiate(const Ref<T>& original);
  template <class T>
    requires std::is_base_of_v<Component, T>
  static Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent, bool worldSpace = false);
  template <class T>
    requires std::is_base_of_v<Component, T>
  static Ref<T> Instantiate(const Ref<T>& original, const Vector3& position, const Quaternion& rotation);
  template <class T>
    requires std::is_base_of_v<Component, T>
  static Ref<T> Instantiate(const Ref<T>& original, const Vector3& position, const Quaternion& rotation,
                            const Ref<Transform>& parent);

  // First T (subclasses included) in creation order on objects active in the hierarchy,
  // in the loaded scene or the persistent set.
  template <class T>
  static Ref<T> FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false);

  bool IsDestroyPending() const { return destroyPending_; }

 protected:
  std::string name_;

 private:
  friend class World;
  ObjectHandle handle_;
  int instanceId_;
  bool destroyPending_ = false;
};

template <class T>
Ref<T>::Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : ObjectHandle{}) {}

}  // namespace engine
