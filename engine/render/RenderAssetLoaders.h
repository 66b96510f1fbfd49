#pragma once
// Content-pack loaders of the render assets, registered with Assets under the catalogue
// types "Texture2D", "Sprite", "Material", "Mesh" and "Primitive". A catalogue file may
// name one member of a JSON object file: "assets/materials.json#VacuumBase".
//
//   Texture2D  a .png or .jpg file, or JSON {"file": "x.png", "wrapMode": "Clamp",
//              "filterMode": "Point", "readable": true, "mipChain": true, "linear": false}
//   Sprite     a .png file (whole image, pivot at the centre, 100 pixels a unit), or JSON
//              {"texture": "x.png" | {"asset": address}, "rect": [x, y, w, h],
//              "pivot": [0.5, 0.5], "pixelsPerUnit": 100, "border": [l, b, r, t]}
//   Material   {"shader": "Particles/Additive", "name": ..., "renderQueue": 3000,
//              "keywords": [...], "properties": {"_TintColor": [r, g, b, a] | "#RRGGBBAA",
//              "_InvFade": 1, "_Offsets": [x, y, z, w], "_MainTex": {"asset": address} |
//              {"texture": {"asset": address} | null, "offset": [u, v], "scale": [u, v]}}}
//   Mesh       {"primitive": "Box" | "Sphere" | "Cylinder" | "Capsule" | "Cone" | "Plane" |
//              "Quad", with that primitive's parameters by name}, or {"vertices": [...],
//              "triangles": [...] | "submeshes": [[...], ...], "uv", "normals", "colors"}
// Every problem throws ContentError naming the file and the field.
#include <memory>
#include <string>

#include "engine/reflect/TypeInfo.h"

namespace engine {

class Material;
class Mesh;
class Sprite;
class Texture2D;

namespace RenderAssetLoaders {

std::unique_ptr<Texture2D> LoadTexture(const std::string& file);
std::unique_ptr<Sprite> LoadSprite(const std::string& file);
std::unique_ptr<Material> LoadMaterial(const std::string& file);
std::unique_ptr<Mesh> LoadMesh(const std::string& file);

// The same from parsed JSON; where names the source in messages.
std::unique_ptr<Material> MaterialFromJson(const Json& j, const std::string& where);
std::unique_ptr<Mesh> MeshFromJson(const Json& j, const std::string& where);

}  // namespace RenderAssetLoaders
}  // namespace engine
