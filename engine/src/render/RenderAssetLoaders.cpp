/*
 * Builds textures, sprites, materials and meshes from asset files and registers their loaders with
 * Assets during static initialisation. A file string is split into a path and an optional member,
 * the JSON is read, and a builder checks the keys before it converts the values. Each build
 * carries one context whose field names the value being read, so that a failure can say where it
 * arose. Image files skip the JSON and are decoded directly. Materials and meshes can also be
 * built from JSON that is already parsed; their file loaders add a default name.
 */
#include "engine/render/RenderAssetLoaders.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "engine/assets/AssetReadContext.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentPack.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine::RenderAssetLoaders {

namespace {

namespace fs = std::filesystem;

using LoaderContext = AssetReadContext;

template <class T>
T Read(const Json& j, LoaderContext& ctx, const std::string& field) {
  // Set before the codec runs, so an error inside it is reported against this value. It stays set
  // afterwards, and callers rely on that when they check the value they have just read.
  ctx.field = field;
  T v{};
  FieldCodec<T>::Read(j, v, ctx);
  return v;
}

template <class T>
T Optional(const Json& j, const char* key, T fallback, LoaderContext& ctx) {
  // The fallback is for an absent key only; a key that is present goes through the codec whatever
  // its value.
  return j.contains(key) ? Read<T>(j[key], ctx, key) : fallback;
}

// "file" or "file#member": the path on disk and the member, if any.
struct Source {
  fs::path path;
  std::string member;
  // The string as it was requested, kept for error messages.
  std::string where;
};

Source Split(const std::string& file) {
  Source s{fs::path(file), {}, file};
  auto hash = file.rfind('#');
  // A file whose real name contains '#' wins over the member reading. Otherwise "rocks.json#big"
  // gives path "rocks.json" and member "big", and with several '#' the last one divides.
  if (hash != std::string::npos && !fs::exists(s.path)) {
    s.path = fs::path(file.substr(0, hash));
    s.member = file.substr(hash + 1);
  }
  return s;
}

Json ReadJson(const Source& s) {
  Json j = ContentPack::ReadJsonFile(s.path);
  // Without a member the whole document is the asset.
  if (s.member.empty()) return j;
  if (!j.is_object() || !j.contains(s.member))
    throw ContentError(s.path.string() + ": no member \"" + s.member + "\"");
  return j[s.member];
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path.string() + ": cannot read the file");
  // Stream buffer iterators copy the bytes as they are, where formatted extraction would skip
  // whitespace.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsImageFile(const fs::path& p) {
  auto ext = p.extension().string();
  // The cast matters because tolower is undefined for negative values other than EOF, which a
  // plain char may hold. Lowering the case lets ".PNG" match.
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

std::unique_ptr<Texture2D> DecodeFile(const fs::path& path) {
  // The 1 by 1 size is only a starting point; LoadImage gives the texture its real size and
  // pixels.
  auto texture = std::make_unique<Texture2D>(1, 1);
  if (!texture->LoadImage(ReadBytes(path)))
    throw ContentError(path.string() + ": not a PNG or JPEG image (or larger than " +
                       std::to_string(Texture2D::kMaxSize) + " a side)");
  texture->set_name(path.stem().string());
  return texture;
}

std::unique_ptr<Texture2D> TextureFromJson(const Json& j, const fs::path& folder, LoaderContext& ctx) {
  ctx.CheckKeys(j, {"file", "name", "wrapMode", "filterMode", "readable", "mipChain", "linear"});
  if (!j.contains("file")) ctx.Fail("needs \"file\"");
  const auto file = Read<std::string>(j["file"], ctx, "file");
  // The image path is relative to the folder of the JSON file, not to the working directory.
  auto texture = DecodeFile(folder / file);
  if (j.contains("name")) texture->set_name(Read<std::string>(j["name"], ctx, "name"));
  texture->set_wrapMode(Optional<TextureWrapMode>(j, "wrapMode", TextureWrapMode::Repeat, ctx));
  texture->set_filterMode(Optional<FilterMode>(j, "filterMode", FilterMode::Bilinear, ctx));
  const bool mip = Optional<bool>(j, "mipChain", true, ctx);
  const bool linear = Optional<bool>(j, "linear", false, ctx);
  // Mip chain and colour space are fixed by the constructor, so settings other than the defaults
  // need a second texture. Pixels, name, wrap mode and filter mode are carried over by hand; a new
  // setting applied above this block has to be copied here as well.
  if (!mip || linear) {
    auto shaped = std::make_unique<Texture2D>(texture->width(), texture->height(), texture->format(), mip, linear);
    shaped->SetPixels32(texture->GetPixels32());
    shaped->set_name(texture->name());
    shaped->set_wrapMode(texture->wrapMode());
    shaped->set_filterMode(texture->filterMode());
    texture = std::move(shaped);
  }
  // The second argument is the inverse of "readable", so the default passes false. The call comes
  // after the copy above, which still has to read the pixels.
  texture->Apply(true, !Optional<bool>(j, "readable", true, ctx));
  return texture;
}

// Accepts three forms: a string read as Color32, three numbers with alpha taken as 1, so [1, 0.5,
// 0] becomes (1, 0.5, 0, 1), and anything else through the Color codec.
Color ReadColor(const Json& j, LoaderContext& ctx, const std::string& field) {
  if (j.is_string()) return Read<Color32>(j, ctx, field);
  if (j.is_array() && j.size() == 3) {
    Vector3 v = Read<Vector3>(j, ctx, field);
    return {v.x, v.y, v.z, 1.0f};
  }
  return Read<Color>(j, ctx, field);
}

// Serves two purposes in ReadProperty: it guesses the type of a property the shader does not
// declare, and it checks the value of one declared as a texture.
bool LooksLikeTexture(const Json& j) {
  return j.is_null() || (j.is_object() && (j.contains("asset") || j.contains("texture") || j.contains("offset") ||
                                           j.contains("scale")));
}

// The shader's declaration decides how a value is read. For an undeclared name the shape of the
// JSON decides: null or a texture-like object is a texture, a number is a float, and the rest is a
// colour. Four numbers are therefore read as a Vector4 only if the shader declares a vector.
void ReadProperty(Material& m, const std::string& name, const Json& j, const Shader& shader, LoaderContext& ctx) {
  const std::string field = "properties." + name;
  const int index = shader.FindPropertyIndex(name);
  const ShaderPropertyType* declared =
      index >= 0 ? &shader.properties()[static_cast<std::size_t>(index)].type : nullptr;
  const int id = Shader::PropertyToID(name);
  const bool texture = declared ? *declared == ShaderPropertyType::Texture : LooksLikeTexture(j);
  if (texture) {
    ctx.field = field;
    if (!LooksLikeTexture(j)) ctx.Fail("expected a texture ({\"asset\": address} or null), found " + detail::JsonKind(j));
    if (j.is_null()) {
      m.SetTexture(id, Ref<Texture>());
      return;
    }
    // The object itself is the asset reference here and goes whole to the codec, so this form
    // applies no offset or scale.
    if (j.contains("asset")) {
      m.SetTexture(id, Read<Ref<Texture>>(j, ctx, field));
      return;
    }
    ctx.CheckKeys(j, {"texture", "offset", "scale"});
    // An object holding just "offset" or "scale" still sets the texture, to an empty reference.
    m.SetTexture(id, j.contains("texture") ? Read<Ref<Texture>>(j["texture"], ctx, field + ".texture") : Ref<Texture>());
    if (j.contains("offset")) m.SetTextureOffset(id, Read<Vector2>(j["offset"], ctx, field + ".offset"));
    if (j.contains("scale")) m.SetTextureScale(id, Read<Vector2>(j["scale"], ctx, field + ".scale"));
    return;
  }
  const bool number = declared ? (*declared == ShaderPropertyType::Float || *declared == ShaderPropertyType::Range)
                               : j.is_number();
  if (number) {
    m.SetFloat(id, Read<float>(j, ctx, field));
    return;
  }
  if (declared && *declared == ShaderPropertyType::Vector) {
    m.SetVector(id, Read<Vector4>(j, ctx, field));
    return;
  }
  // Reached by declared types not handled above and by undeclared values that are neither
  // texture-like nor numeric.
  m.SetColor(id, ReadColor(j, ctx, field));
}

void PrimitiveInto(Mesh& mesh, const Json& j, LoaderContext& ctx) {
  const auto kind = Read<std::string>(j["primitive"], ctx, "primitive");
  auto f = [&](const char* key, float fallback) { return Optional<float>(j, key, fallback, ctx); };
  auto n = [&](const char* key, int fallback) { return Optional<int>(j, key, fallback, ctx); };
  try {
    if (kind == "Box" || kind == "Cube") {
      // Each shape lists its own keys, so a key that belongs to another shape, such as "rings" on
      // a cylinder, is not in the allowed list.
      ctx.CheckKeys(j, {"primitive", "name", "size"});
      MeshPrimitives::Box(mesh, Optional<Vector3>(j, "size", Vector3(1, 1, 1), ctx));
    } else if (kind == "Sphere") {
      ctx.CheckKeys(j, {"primitive", "name", "radius", "segments", "rings"});
      MeshPrimitives::Sphere(mesh, f("radius", 0.5f), n("segments", 24), n("rings", 16));
    } else if (kind == "Cylinder") {
      ctx.CheckKeys(j, {"primitive", "name", "radius", "height", "segments"});
      MeshPrimitives::Cylinder(mesh, f("radius", 0.5f), f("height", 2.0f), n("segments", 24));
    } else if (kind == "Capsule") {
      ctx.CheckKeys(j, {"primitive", "name", "radius", "height", "segments", "ringsPerCap"});
      MeshPrimitives::Capsule(mesh, f("radius", 0.5f), f("height", 2.0f), n("segments", 24), n("ringsPerCap", 8));
    } else if (kind == "Cone") {
      ctx.CheckKeys(j, {"primitive", "name", "bottomRadius", "topRadius", "height", "segments", "caps"});
      MeshPrimitives::Cone(mesh, f("bottomRadius", 0.5f), f("topRadius", 0.0f), f("height", 1.0f), n("segments", 24),
                           Optional<bool>(j, "caps", true, ctx));
    } else if (kind == "Plane") {
      ctx.CheckKeys(j, {"primitive", "name", "width", "depth", "subdivisions"});
      MeshPrimitives::Plane(mesh, f("width", 10.0f), f("depth", 10.0f), n("subdivisions", 10));
    } else if (kind == "Quad") {
      ctx.CheckKeys(j, {"primitive", "name", "width", "height"});
      MeshPrimitives::Quad(mesh, f("width", 1.0f), f("height", 1.0f));
    } else {
      ctx.field = "primitive";
      ctx.Fail("unknown primitive \"" + kind + "\" (Box, Sphere, Cylinder, Capsule, Cone, Plane or Quad)");
    }
  } catch (const ArgumentException& e) {
    // The message comes from the shape's own argument check and names the argument itself. The
    // field would still hold whichever value happened to be read last, as C++ does not fix the
    // order in which call arguments are evaluated.
    ctx.field.clear();
    ctx.Fail(e.what());
  }
}

// Reads one optional per-vertex array and passes it to the given Mesh setter. The length must
// equal the vertex count, but an empty array is accepted: for "normals" that leads to computed
// ones, the same as leaving the key out.
template <class T>
void Attribute(const Json& j, const char* key, std::size_t vertices, LoaderContext& ctx, Mesh& mesh,
               void (Mesh::*set)(std::span<const T>)) {
  if (!j.contains(key)) return;
  auto values = Read<std::vector<T>>(j[key], ctx, key);
  if (!values.empty() && values.size() != vertices)
    ctx.Fail(std::to_string(values.size()) + " values for " + std::to_string(vertices) + " vertices");
  (mesh.*set)(values);
}

void CheckIndices(const std::vector<int>& indices, std::size_t vertices, LoaderContext& ctx) {
  if (indices.size() % 3 != 0) ctx.Fail("the number of indices is not a multiple of 3");
  // Valid indices run from 0 to vertices - 1, so 4 vertices allow 0 to 3. The sign is tested first
  // because a negative int cast to size_t would become a huge number. The caller sets ctx.field
  // beforehand so the message names the right list.
  for (int i : indices)
    if (i < 0 || static_cast<std::size_t>(i) >= vertices)
      ctx.Fail("index " + std::to_string(i) + " names no vertex (" + std::to_string(vertices) + " vertices)");
}

}  // namespace

std::unique_ptr<Texture2D> LoadTexture(const std::string& file) {
  Source s = Split(file);
  // Only a plain image path takes this shortcut. With a member the file is read as JSON, whatever
  // its extension.
  if (s.member.empty() && IsImageFile(s.path)) return DecodeFile(s.path);
  LoaderContext ctx(s.where);
  return TextureFromJson(ReadJson(s), s.path.parent_path(), ctx);
}

std::unique_ptr<Sprite> LoadSprite(const std::string& file) {
  Source s = Split(file);
  if (s.member.empty() && IsImageFile(s.path)) {
    auto texture = DecodeFile(s.path);
    Texture2D& t = *texture;
    // A bare image becomes one sprite over the whole texture, with a centred pivot and 100 pixels
    // per unit, so 200 pixels span 2 units.
    auto sprite = std::make_unique<Sprite>(Ref<Texture2D>(&t),
                                           Rect(0, 0, static_cast<float>(t.width()), static_cast<float>(t.height())),
                                           Vector2(0.5f, 0.5f), 100.0f);
    // The sprite takes ownership so that the texture lives as long as it does. Moving the
    // unique_ptr does not move the texture, so the reference given to the constructor still points
    // to it.
    sprite->AdoptTexture(std::move(texture));
    sprite->set_name(s.path.stem().string());
    return sprite;
  }
  LoaderContext ctx(s.where);
  const Json j = ReadJson(s);
  ctx.CheckKeys(j, {"texture", "name", "rect", "pivot", "pixelsPerUnit", "border"});
  if (!j.contains("texture")) ctx.Fail("needs \"texture\"");
  std::unique_ptr<Texture2D> owned;
  Ref<Texture2D> texture;
  // A string names an image file beside the JSON, which is decoded for this sprite and owned by
  // it. Any other value is an asset reference, and then owned stays null.
  if (j["texture"].is_string()) {
    owned = DecodeFile(s.path.parent_path() / Read<std::string>(j["texture"], ctx, "texture"));
    texture = Ref<Texture2D>(owned.get());
  } else {
    texture = Read<Ref<Texture2D>>(j["texture"], ctx, "texture");
  }
  const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  Rect rect = whole;
  if (j.contains("rect")) {
    Vector4 r = Read<Vector4>(j["rect"], ctx, "rect");
    // The four numbers are x, y, width and height in the order Rect takes them.
    rect = Rect(r.x, r.y, r.z, r.w);
  }
  std::unique_ptr<Sprite> sprite;
  try {
    sprite = std::make_unique<Sprite>(texture, rect, Optional<Vector2>(j, "pivot", Vector2(0.5f, 0.5f), ctx),
                                      Optional<float>(j, "pixelsPerUnit", 100.0f, ctx),
                                      Optional<Vector4>(j, "border", Vector4(), ctx));
  } catch (const ArgumentException& e) {
    // The constructor's complaint may concern any of its arguments, so it is not tied to the field
    // read last.
    ctx.field.clear();
    ctx.Fail(e.what());
  }
  // Ownership passes on only once the sprite exists; if its construction throws, owned still frees
  // the texture.
  if (owned) sprite->AdoptTexture(std::move(owned));
  // The "name" key comes first, then the member, then the file name without extension:
  // "ui.json#button" gives "button".
  sprite->set_name(j.contains("name") ? Read<std::string>(j["name"], ctx, "name")
                                      : (s.member.empty() ? s.path.stem().string() : s.member));
  return sprite;
}

std::unique_ptr<Material> MaterialFromJson(const Json& j, const std::string& where) {
  LoaderContext ctx(where);
  ctx.CheckKeys(j, {"shader", "name", "renderQueue", "keywords", "properties"});
  if (!j.contains("shader")) ctx.Fail("needs \"shader\"");
  const auto shaderName = Read<std::string>(j["shader"], ctx, "shader");
  // The shader is resolved before anything else, because the material is built on it and
  // ReadProperty needs its declared types.
  Ref<Shader> shader = Shader::Find(shaderName);
  if (!shader) ctx.Fail("no shader is named \"" + shaderName + "\"");
  auto m = std::make_unique<Material>(shader);
  if (j.contains("name")) m->set_name(Read<std::string>(j["name"], ctx, "name"));
  if (j.contains("renderQueue")) m->set_renderQueue(Read<int>(j["renderQueue"], ctx, "renderQueue"));
  if (j.contains("keywords"))
    for (const auto& k : Read<std::vector<std::string>>(j["keywords"], ctx, "keywords")) m->EnableKeyword(k);
  if (j.contains("properties")) {
    const Json& props = j["properties"];
    // Set by hand because no Read call runs before this check, and the failure would otherwise
    // name an earlier key.
    ctx.field = "properties";
    if (!props.is_object()) ctx.Fail("expected an object of property values, found " + detail::JsonKind(props));
    for (auto it = props.begin(); it != props.end(); ++it) ReadProperty(*m, it.key(), it.value(), *shader, ctx);
  }
  return m;
}

std::unique_ptr<Material> LoadMaterial(const std::string& file) {
  Source s = Split(file);
  auto m = MaterialFromJson(ReadJson(s), s.where);
  // A name from the JSON is kept; the member or file name only fills an empty one.
  if (m->name().empty()) m->set_name(s.member.empty() ? s.path.stem().string() : s.member);
  return m;
}

std::unique_ptr<Mesh> MeshFromJson(const Json& j, const std::string& where) {
  LoaderContext ctx(where);
  auto mesh = std::make_unique<Mesh>();
  if (j.is_object() && j.contains("primitive")) {
    PrimitiveInto(*mesh, j, ctx);
  } else {
    ctx.CheckKeys(j, {"name", "vertices", "triangles", "submeshes", "uv", "normals", "colors", "tangents"});
    if (!j.contains("vertices")) ctx.Fail("needs \"vertices\" (or \"primitive\")");
    // The two answers are equal when both keys are present or both are missing, so one comparison
    // rejects both cases.
    if (j.contains("triangles") == j.contains("submeshes")) ctx.Fail("needs one of \"triangles\" and \"submeshes\"");
    const auto vertices = Read<std::vector<Vector3>>(j["vertices"], ctx, "vertices");
    // The vertices are set before the attributes and triangles that refer to them, and their count
    // is the measure for the checks below.
    mesh->set_vertices(vertices);
    Attribute<Vector2>(j, "uv", vertices.size(), ctx, *mesh, &Mesh::set_uv);
    Attribute<Vector3>(j, "normals", vertices.size(), ctx, *mesh, &Mesh::set_normals);
    Attribute<Color>(j, "colors", vertices.size(), ctx, *mesh, &Mesh::set_colors);
    Attribute<Vector4>(j, "tangents", vertices.size(), ctx, *mesh, &Mesh::set_tangents);
    std::vector<std::vector<int>> subs;
    // A plain "triangles" list is treated as a single sub-mesh, so both forms share the loop
    // below.
    if (j.contains("triangles")) subs.push_back(Read<std::vector<int>>(j["triangles"], ctx, "triangles"));
    else subs = Read<std::vector<std::vector<int>>>(j["submeshes"], ctx, "submeshes");
    mesh->set_subMeshCount(static_cast<int>(subs.size()));
    for (std::size_t i = 0; i < subs.size(); ++i) {
      // Gives CheckIndices a precise place to report, for example "submeshes[2]" for the third
      // list.
      ctx.field = j.contains("triangles") ? std::string("triangles") : "submeshes[" + std::to_string(i) + "]";
      CheckIndices(subs[i], vertices.size(), ctx);
      // The indices have been checked by now. The false leaves the bounds to the single
      // RecalculateBounds after the loop.
      mesh->SetTriangles(subs[i], static_cast<int>(i), false);
    }
    // Normals are computed from the triangles, so this has to wait until all sub-meshes are set.
    if (mesh->normals().empty()) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
  }
  if (j.contains("name")) mesh->set_name(Read<std::string>(j["name"], ctx, "name"));
  return mesh;
}

std::unique_ptr<Mesh> LoadMesh(const std::string& file) {
  Source s = Split(file);
  auto mesh = MeshFromJson(ReadJson(s), s.where);
  if (mesh->name().empty()) mesh->set_name(s.member.empty() ? s.path.stem().string() : s.member);
  return mesh;
}

namespace {
// The lambda runs once while the program's static objects are initialised; the constant exists
// only to trigger it, hence the attribute against an unused warning.
[[maybe_unused]] const bool registered = [] {
  Assets::RegisterLoader(
      "Texture2D", typeid(Texture2D), [](const std::string& f) -> std::unique_ptr<Object> { return LoadTexture(f); },
      {".png", ".jpg", ".json"});
  Assets::RegisterLoader(
      "Sprite", typeid(Sprite), [](const std::string& f) -> std::unique_ptr<Object> { return LoadSprite(f); },
      {".png", ".jpg", ".json"});
  Assets::RegisterLoader("Material", typeid(Material), [](const std::string& f) -> std::unique_ptr<Object> {
    return LoadMaterial(f);
  });
  // Both type names lead to the same loader, as MeshFromJson tells the two forms apart by the
  // "primitive" key.
  for (const char* type : {"Mesh", "Primitive"})
    Assets::RegisterLoader(type, typeid(Mesh), [](const std::string& f) -> std::unique_ptr<Object> {
      return LoadMesh(f);
    });
  return true;
}();
}  // namespace

}  // namespace engine::RenderAssetLoaders
