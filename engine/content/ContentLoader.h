#pragma once
// Builds scene objects from the JSON files of the content pack. A file holds a tree of
// objects: name, tag, layer, active flag, pose, components (a registered type name with
// field values by name) and children. References inside the file are object paths;
// references to assets are {"asset": "address"}. Every problem names the file, the object
// path and the field.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class World;

class ContentLoader {
 public:
  // content/scenes/<name>.json into the scene; Awake/OnEnable run once all are built.
  static std::vector<Ref<GameObject>> LoadScene(World& world, const std::string& name);
  // A template file: one root outside every scene.
  static Ref<GameObject> LoadTemplate(World& world, const std::filesystem::path& file);
  // The objects of a parsed document; fileName is used in messages.
  static std::vector<Ref<GameObject>> Build(World& world, const Json& document, const std::string& fileName,
                                            Residence residence);
};

}  // namespace engine
