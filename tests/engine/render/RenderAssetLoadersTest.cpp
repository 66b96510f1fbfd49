/*
 * Loads render assets from a small content pack that the fixture writes to disk, going through the
 * same catalog and loaders as a scene does. The first test builds scene objects whose components
 * name assets by address, then follows those references down to material properties, texture
 * settings and mesh data. The second replaces the catalog with one of broken files and checks that
 * each error text leads to the file and field at fault. The pack's files must be in place before
 * the first load that needs them.
 */
#include "engine/render/RenderAssetLoaders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/ContentPack.h"
#include "engine/assets/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/HeadlessWorld.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace {

// Owns the pack directory for one test: the constructor fills it and the destructor removes it.
// GoogleTest makes a new fixture object for each test, so a test may overwrite the catalog without
// affecting the next one.
class RenderAssetsTest : public testing_support::HeadlessWorld {
 protected:
  RenderAssetsTest() {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("render-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "assets");
    ContentPack::SetRoot(dir_);
    Texture2D stripes(4, 2, TextureFormat::RGB24);
    // Only row 1 is painted: black at x = 0 and 2, white at 1 and 3. A test that reads pixels back
    // must use that row.
    for (int x = 0; x < 4; ++x) stripes.SetPixel(x, 1, x % 2 ? Color::white : Color::black);
    auto png = stripes.EncodeToPNG();
    // Binary mode keeps the bytes as encoded. The stream is a temporary, so the file is flushed
    // and closed by the end of the statement, before anything loads it.
    std::ofstream(dir_ / "assets/stripes.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                       static_cast<std::streamsize>(png.size()));
    // The part after # picks one entry out of a file that holds several. The same image is reached
    // in two ways: the texture through a JSON file with sampler settings, the sprite straight from
    // the PNG.
    Write("catalog.json", R"({
      "stripes": {"type": "Texture2D", "file": "assets/stripes.json"},
      "stripes_sprite": {"type": "Sprite", "file": "assets/stripes.png"},
      "VacuumBase": {"type": "Material", "file": "assets/materials.json#VacuumBase"},
      "VacuumLine": {"type": "Material", "file": "assets/materials.json#VacuumLine"},
      "cone": {"type": "Primitive", "file": "assets/meshes.json#cone"},
      "tri": {"type": "Mesh", "file": "assets/meshes.json#tri"}})");
    Write("assets/stripes.json", R"({"file": "stripes.png", "wrapMode": "Clamp", "filterMode": "Point"})");
    // The tint is written once as an array of floats and once as a hex string, so both notations
    // are read.
    Write("assets/materials.json", R"({
      "VacuumBase": {"shader": "Particles/Additive", "properties": {"_TintColor": [1, 0.5, 0, 0.5]}},
      "VacuumLine": {"shader": "Particles/Additive", "renderQueue": 3100,
                     "properties": {"_TintColor": "#FF000080", "_InvFade": 2,
                                    "_MainTex": {"texture": {"asset": "stripes"}, "scale": [4, 1], "offset": [0.5, 0]}}}})");
    // "tri" has no normals on purpose; the first test expects them to be computed.
    Write("assets/meshes.json", R"({
      "cone": {"primitive": "Cone", "bottomRadius": 0, "topRadius": 0.5, "height": 4, "segments": 16},
      "tri": {"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [0, 1, 2], "uv": [[0, 0], [0, 1], [1, 0]]}})");
  }
  ~RenderAssetsTest() override {
    // The root is cleared first, so the pack does not point at a directory that is being deleted.
    ContentPack::SetRoot({});
    std::filesystem::remove_all(dir_);
  }
  // Replaces a file that exists, and the temporary stream closes it at once. The directory must be
  // there already; the constructor makes it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  // Turns the thrown error into text to search. A load that succeeds gives "no error", which
  // matches none of the expected messages and so fails the caller's check. Exceptions of another
  // type pass through and fail the test.
  std::string LoadError(const std::string& address, const std::type_info& type) {
    try {
      Assets::Load(address, type);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "no error";
  }
  std::filesystem::path dir_;
};

}  // namespace

TEST_F(RenderAssetsTest, SceneComponentsTakeMaterialsMeshesAndSpritesByAddress) {
  auto roots = ContentLoader::Build(world(), Json::parse(R"({"objects": [
    {"name": "VacuumFx_0", "components": [
      {"type": "MeshFilter", "sharedMesh": {"asset": "cone"}},
      {"type": "MeshRenderer", "sharedMaterials": [{"asset": "VacuumBase"}, {"asset": "VacuumLine"}],
       "sortingOrder": 2}]},
    {"name": "Icon", "components": [{"type": "SpriteRenderer", "sprite": {"asset": "stripes_sprite"},
                                     "color": [1, 1, 1, 0.5]}]}]})"),
                                    "scene.json", Residence::Scene);
  // ASSERT here and below, where the following lines index or dereference the result.
  ASSERT_EQ(roots.size(), 2u);
  auto renderer = roots[0]->GetComponent<MeshRenderer>();
  auto materials = renderer->sharedMaterials();
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(renderer->sortingOrder(), 2);
  EXPECT_EQ(materials[0]->name(), "VacuumBase");
  EXPECT_EQ(materials[0]->GetColor("_TintColor"), Color(1, 0.5f, 0, 0.5f));
  const Material& line = *materials[1];
  EXPECT_EQ(line.renderQueue(), 3100);
  EXPECT_FLOAT_EQ(line.GetFloat("_InvFade"), 2);
  // The last hex pair is the alpha: 0x80 is 128, so 128 / 255 or about 0.502, not exactly a half.
  EXPECT_NEAR(line.GetColor("_TintColor").a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(line.mainTextureScale(), Vector2(4, 1));
  EXPECT_EQ(line.mainTextureOffset(), Vector2(0.5f, 0));
  auto tex = line.mainTexture().As<Texture2D>();
  ASSERT_TRUE(tex);
  // Clamp and Point are written only in stripes.json, so these two lines show that the material's
  // texture came through that file and not from the bare image.
  EXPECT_EQ(tex->wrapMode(), TextureWrapMode::Clamp);
  EXPECT_EQ(tex->filterMode(), FilterMode::Point);
  EXPECT_EQ(tex->GetPixel(1, 1), Color::white);

  auto mesh = roots[0]->GetComponent<MeshFilter>()->sharedMesh();
  ASSERT_TRUE(mesh);
  EXPECT_NEAR(mesh->bounds().size().y, 4, 1e-5f);

  auto icon = roots[1]->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(icon->sprite());
  // A sprite made from a bare image covers all of its 4 x 2 pixels and has its pivot in the
  // middle.
  EXPECT_EQ(icon->sprite()->rect(), Rect(0, 0, 4, 2));
  EXPECT_EQ(icon->sprite()->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(icon->color().a, 0.5f);

  // The edges from the first corner are (0, 1, 0) and (1, 0, 0); their cross product is (0, 0,
  // -1).
  auto tri = Assets::Load<Mesh>("tri");
  ASSERT_TRUE(tri);
  EXPECT_EQ(tri->normals()[0], Vector3(0, 0, -1));  // computed when the file has none
}

TEST_F(RenderAssetsTest, BadFilesNameTheFileAndTheField) {
  // message is a part of the expected text, not the whole, so wording after it may change freely.
  struct Case {
    const char* file;
    const char* json;
    const char* type;
    const char* message;
  };
  // Errors raised below the loader, as for the sphere's radius or the sprite's rectangle, must
  // still come out with the asset file's name in front. In s1 the rectangle ends at 2 + 4 = 6 on
  // an image 4 pixels wide. In t2 the file names itself, so JSON text is handed to the image
  // decoder.
  const Case cases[] = {
      {"m1.json", R"({"shader": "No/Such"})", "Material", "m1.json: shader: no shader is named \"No/Such\""},
      {"m2.json", R"({"shader": "Unlit/Color", "properties": {"_Color": 1}})", "Material",
       "m2.json: properties._Color: expected"},
      {"m3.json", R"({"shader": "Unlit/Texture", "properties": {"_MainTex": [1, 1, 1, 1]}})", "Material",
       "m3.json: properties._MainTex: expected a texture"},
      {"m4.json", R"({"shader": "Unlit/Color", "colour": [1, 1, 1, 1]})", "Material",
       "m4.json: unknown member \"colour\""},
      {"m5.json", R"({"shader": "Unlit/Texture", "properties": {"_MainTex": {"asset": "missing"}}})", "Material",
       "m5.json: properties._MainTex: missing asset \"missing\""},
      {"x1.json", R"({"primitive": "Torus"})", "Mesh", "x1.json: primitive: unknown primitive \"Torus\""},
      {"x2.json", R"({"primitive": "Sphere", "radius": -1})", "Mesh", "x2.json: MeshPrimitives: sphere radius"},
      {"x3.json", R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})", "Mesh", "x3.json: triangles: index 1 names no vertex"},
      {"x4.json", R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 0], "uv": [[0, 0], [1, 1]]})", "Mesh",
       "x4.json: uv: 2 values for 1 vertices"},
      {"t1.json", R"({"file": "nothing.png"})", "Texture2D", "nothing.png: cannot read the file"},
      {"t2.json", R"({"file": "t2.json"})", "Texture2D", "t2.json: not a PNG or JPEG image"},
      {"s1.json", R"({"texture": {"asset": "stripes"}, "rect": [2, 0, 4, 2]})", "Sprite",
       "s1.json: Sprite.Create: the rectangle"},
  };
  std::string catalog = "{";
  for (const Case& c : cases) {
    Write(std::string("assets/") + c.file, c.json);
    // The size is 1 while the string holds just the opening brace, so the first entry gets no
    // comma before it.
    catalog += std::string(catalog.size() > 1 ? "," : "") + "\"" + c.file + "\": {\"type\": \"" + c.type +
               "\", \"file\": \"assets/" + c.file + "\"}";
  }
  // s1 needs a texture that loads, or it would fail before its rectangle is looked at. "missing"
  // is left out of the catalog for m5.
  catalog += ", \"stripes\": {\"type\": \"Texture2D\", \"file\": \"assets/stripes.png\"}}";
  Write("catalog.json", catalog);
  // Comes after the catalog is rewritten and before the first load, because the fixture's own
  // catalog has none of these addresses.
  Assets::Reset();
  for (const Case& c : cases) {
    // Object as the requested type leaves it to the catalog entry to say what is loaded.
    const std::string error = LoadError(c.file, typeid(Object));
    EXPECT_NE(error.find(c.message), std::string::npos) << c.file << ": " << error;
  }
  // A component field that names an asset by a path is refused too.
  try {
    ContentLoader::Build(world(), Json::parse(R"({"objects": [{"name": "A", "components": [
      {"type": "MeshFilter", "sharedMesh": "cone"}]}]})"),
                         "scene.json", Residence::Scene);
    // Reached only when Build does not throw. ADD_FAILURE records the failure without throwing, so
    // the handler below cannot hide it.
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("expected {\"asset\": address} or null"), std::string::npos) << e.what();
  }
}
