// The pack's load-time checks: one broken copy of the real pack per rule, each failing with
// the file, the object path and the field; and the real pack passing.
#include "game/_content/PackChecks.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/ContentPack.h"
#include "engine/content/ProjectSettings.h"
#include "engine/render/Texture2D.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContentDir.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;
using testing_support::TempContentDir;

namespace {

// Breaks one thing at a time in a copy of the default pack and compares the text of the resulting
// ContentError with the expected message. A table row carries the edit and the message; the loop
// makes a new copy, applies the edit, runs Check() and strips the copy's path from the result. The
// JSON helpers return references into the document being edited, so a row's lambda changes it in
// place. Project settings are shared static state, so both the loop and the fixture's destructor
// put the defaults back.
class PackChecksTest : public testing_support::HeadlessWorld {
 protected:
  ~PackChecksTest() override { ProjectSettings::RestoreDefaults(); }
  // Runs the checks on the pack at the content root; "" when it passes.
  std::string Check() {
    try {
      // Inside the try as well, so a ContentError from the settings file itself is also returned
      // as the result.
      ProjectSettings::Load(ContentPack::Root() / ProjectSettings::kFileName).Apply();
      PackChecks::Run();
    } catch (const ContentError& e) {
      // Only ContentError becomes text; an exception of an unrelated type leaves Check() and fails
      // the test.
      return e.what();
    }
    return "";
  }
};

// The object at `path` inside a template or scene file.
Json& ObjectJson(Json& doc, const std::string& path) {
  // A file has a list under "objects" or a single object under "root"; the first path segment is
  // matched against whichever is there.
  Json* list = doc.contains("objects") ? &doc["objects"] : nullptr;
  Json* node = doc.contains("root") ? &doc["root"] : nullptr;
  std::string rest = path;
  // One segment per round. For "stage_01/Coins/coin_00" the root matches "stage_01", then "Coins"
  // is found among its children, then "coin_00" among those; no slash is left, so that node is
  // returned.
  while (true) {
    const auto slash = rest.find('/');
    const std::string name = rest.substr(0, slash);
    if (!node || (*node)["name"] != name) {
      node = nullptr;
      // The loop does not stop at a match, so among siblings with the same name the last one wins.
      for (auto& o : *list)
        if (o["name"] == name) node = &o;
    }
    if (!node) throw std::runtime_error("no object " + path);
    if (slash == std::string::npos) return *node;
    rest = rest.substr(slash + 1);
    list = &(*node)["children"];
    // Without this, a child named like its parent would match the parent again instead of being
    // looked up in the list.
    node = nullptr;
  }
}

// The component of the named type on that object.
Json& ComponentJson(Json& doc, const std::string& path, const std::string& type) {
  // Gives the first component of that type, as a reference into doc, so assigning to its fields
  // edits the document.
  for (auto& c : ObjectJson(doc, path)["components"])
    if (c["type"] == type) return c;
  throw std::runtime_error("no " + type + " on " + path);
}

// The image's content does not matter to the rows, only its size. The stream is a temporary, so
// the file is flushed and closed when the statement ends, before anything loads it.
void WritePng(const TempContentDir& pack, const std::string& name, int w, int h) {
  Texture2D t(w, h);
  auto bytes = t.EncodeToPNG();
  std::ofstream(pack.path() / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
}

struct Row {
  const char* rule;
  std::function<void(TempContentDir&)> breakIt;
  const char* message;
};

}  // namespace

// The control for the table below: since the unedited pack passes, a row's failure comes from its
// edit. The log is checked too, because an error that is only logged would not show in Check().
TEST_F(PackChecksTest, TheDefaultPackPasses) {
  TempContentDir pack(TempContentDir::DefaultPack());
  EXPECT_EQ(Check(), "");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PackChecksTest, EachBrokenRuleNamesTheFileTheObjectAndTheField) {
  const Row rows[] = {
      {"unknown component type",
       [](TempContentDir& p) {
         // Appended beside the existing components, so the stage keeps its own and the unknown
         // type is the one thing wrong.
         p.Edit("prefabs/stage_01.json", [](Json& d) { d["root"]["components"].push_back({{"type", "Staeg"}}); });
       },
       "prefabs/stage_01.json: stage_01: unknown component type \"Staeg\""},
      {"unknown field",
       [](TempContentDir& p) {
         p.Edit("prefabs/player_lv1.json", [](Json& d) { ComponentJson(d, "player_lv1", "Player")["moveSpeeed"] = 2; });
       },
       "prefabs/player_lv1.json: player_lv1: Player.moveSpeeed: unknown field"},
      {"wrong value type",
       [](TempContentDir& p) {
         p.Edit("prefabs/stage_01.json",
                [](Json& d) { ComponentJson(d, "stage_01/Coins/coin_00", "Coin")["value"] = "one"; });
       },
       "prefabs/stage_01.json: stage_01/Coins/coin_00: Coin.value: expected an integer, found a string"},
      {"reference inside the file",
       [](TempContentDir& p) {
         p.Edit("prefabs/stage_01.json", [](Json& d) { ComponentJson(d, "stage_01", "Stage")["_goal"] = "stage_01/Gaol"; });
       },
       "prefabs/stage_01.json: stage_01: Stage._goal: missing reference \"stage_01/Gaol\""},
      {"asset address",
       [](TempContentDir& p) {
         p.Edit("scenes/Main.json", [](Json& d) {
           // Replaces the second entry only, so the message has to carry the index [1].
           ComponentJson(d, "Managers", "PlayerManager")["_playerPrefabs"][1] = {{"asset", "player_lv9"}};
         });
       },
       "scenes/Main.json: Managers: PlayerManager._playerPrefabs[1]: missing asset \"player_lv9\""},
      {"stage list not empty",
       [](TempContentDir& p) { p.Edit("assets/StageDataSO.json", [](Json& d) { d["_stages"] = Json::array(); }); },
       "assets/StageDataSO.json: _stages: the stage list needs at least one stage"},
      {"at least one brush",
       [](TempContentDir& p) {
         p.Edit("scenes/Main.json",
                [](Json& d) { ComponentJson(d, "Managers", "StageManager")["_brushTexture2Ds"] = Json::array(); });
       },
       "scenes/Main.json: Managers: StageManager._brushTexture2Ds: needs at least one brush texture"},
      {"brushes square",
       [](TempContentDir& p) {
         // The catalog entry is pointed at a new image while the scene stays unedited. The error
         // still names the scene field that uses the brush, and calls the brush "wide" after the
         // image file, not after its catalog address.
         WritePng(p, "assets/wide.png", 12, 10);
         p.Edit("catalog.json", [](Json& d) { d["brush_soft_12"] = {{"type", "Texture2D"}, {"file", "assets/wide.png"}}; });
       },
       "scenes/Main.json: Managers: StageManager._brushTexture2Ds[1]: brush \"wide\" is 12 x 10; brushes must be "
       "square"},
      {"brushes readable",
       [](TempContentDir& p) {
         WritePng(p, "assets/sealed.png", 8, 8);
         // The catalog leads to this JSON, which names the image and turns readable off. The image
         // is 8 x 8, so the rule that brushes are square cannot be what fails.
         p.Write("assets/sealed.json", R"({"file": "sealed.png", "readable": false})");
         p.Edit("catalog.json", [](Json& d) { d["brush_soft_8"] = {{"type", "Texture2D"}, {"file", "assets/sealed.json"}}; });
       },
       "scenes/Main.json: Managers: StageManager._brushTexture2Ds[0]: brush \"sealed\" is not readable on the CPU"},
      {"stage references",
       [](TempContentDir& p) {
         p.Edit("prefabs/stage_02.json", [](Json& d) { ComponentJson(d, "stage_02", "Stage")["_reinforceHouse"] = nullptr; });
       },
       "prefabs/stage_02.json: stage_02: Stage._reinforceHouse: missing"},
      {"player templates",
       [](TempContentDir& p) {
         p.Edit("scenes/Main.json",
                [](Json& d) { ComponentJson(d, "Managers", "PlayerManager")["_playerPrefabs"] = Json::array(); });
       },
       "scenes/Main.json: Managers: PlayerManager._playerPrefabs: needs at least one player template"},
      {"coin columns",
       [](TempContentDir& p) {
         p.Edit("prefabs/player_lv2.json",
                [](Json& d) { ComponentJson(d, "player_lv2", "Player")["_coinContainers"] = Json::array(); });
       },
       "prefabs/player_lv2.json: player_lv2: Player._coinContainers: needs at least one coin column"},
      {"castCount 1..11",
       [](TempContentDir& p) {
         // One above the upper limit of 11, so the limit itself is tested.
         p.Edit("prefabs/player_lv3.json", [](Json& d) { ComponentJson(d, "player_lv3", "Player")["castCount"] = 12; });
       },
       "prefabs/player_lv3.json: player_lv3: Player.castCount: is 12; must be 1 to 11"},
      {"enough suction effects",
       [](TempContentDir& p) {
         p.Edit("prefabs/player_lv4.json", [](Json& d) {
           auto& fx = ComponentJson(d, "player_lv4/Body/Nozzle", "Vacuumer")["_vacuumFx"];
           // Keeps the first five entries, fewer than the 11 probes the message counts. The
           // reference above makes the erase act on the document, not on a copy.
           fx.erase(fx.begin() + 5, fx.end());
         });
       },
       "prefabs/player_lv4.json: player_lv4/Body/Nozzle: Vacuumer._vacuumFx: holds 5 effects; the character casts 11 "
       "probes"},
      {"sand settings",
       [](TempContentDir& p) {
         p.Edit("prefabs/stage_01.json",
                [](Json& d) { ComponentJson(d, "stage_01/TerrainB", "TerrainDigger")["_sandInfos"] = Json::array(); });
       },
       "prefabs/stage_01.json: stage_01/TerrainB: TerrainDigger._sandInfos: needs at least one sand setting"},
      {"magnet radius",
       [](TempContentDir& p) {
         // Zero is the boundary: the radius must be above it, not merely non-negative.
         p.Edit("scenes/Main.json", [](Json& d) { ComponentJson(d, "Managers", "PlayerManager")["radius_init"] = 0; });
       },
       "scenes/Main.json: Managers: PlayerManager.radius_init: must be above 0 (the magnet radius at magnet level 1)"},
      {"terrain resolution",
       [](TempContentDir& p) {
         // 100 lies between 65 (2^6 + 1) and 129 (2^7 + 1). The expected message holds two places:
         // the object that refers to the terrain, then the asset file with the bad field.
         p.Edit("assets/terrains/terrain_01_a.json", [](Json& d) { d["resolution"] = 100; });
       },
       "prefabs/stage_01.json: stage_01/TerrainA: Terrain.terrainData: asset \"terrain_01_a\": "
       "assets/terrains/terrain_01_a.json: resolution: must be 2^n + 1 between 3 and 4097"},
      {"heights at 0 or the threshold",
       [](TempContentDir& p) {
         p.Edit("assets/terrains/terrain_01_a.json", [](Json& d) {
           d["minimum"] = 0;
           // 0.25 is neither 0 nor at least 0.35. The box is only 0.1 wide, and the message must
           // name the sample it touches.
           d["boxes"].push_back({{"min", {12, 12}}, {"max", {12.1, 12.1}}, {"height", 0.25}});
         });
       },
       "prefabs/stage_01.json: stage_01/TerrainA: Terrain.terrainData: terrain \"terrain_01_a\" has height 0.25 at "
       "sample (64, 64), between 0 and the sand threshold 0.35"},
      {"coins less than 3 under the sand",
       [](TempContentDir& p) {
         // At y -1.4 and 3.1 deep, the sand surface over the coin is at 1.7.
         p.Edit("prefabs/stage_01.json",
                [](Json& d) { ObjectJson(d, "stage_01/Coins/coin_00")["position"] = {0, -1.4, 30}; });
       },
       "prefabs/stage_01.json: stage_01/Coins/coin_00: position: the coin lies 3.1 under the sand of "
       "stage_01/TerrainB; it must lie less than 3 under the surface"},
      {"coins above the zero level",
       [](TempContentDir& p) {
         // y -1.6 is 0.1 below the zero level of -1.5, so even sand dug down to height 0 would lie
         // over the coin.
         p.Edit("prefabs/stage_01.json",
                [](Json& d) { ObjectJson(d, "stage_01/Coins/coin_01")["position"] = {-0.5, -1.6, 6.8}; });
       },
       "prefabs/stage_01.json: stage_01/Coins/coin_01: position: the coin lies at y -1.6, not above the zero level "
       "-1.5 of stage_01/TerrainA: dug out, the sand would still cover it"},
      {"collision matrix",
       [](TempContentDir& p) {
         p.Edit("settings.json", [](Json& d) {
           // The pair is entered from both sides so that the matrix stays symmetric and the
           // forbidden contact is the only change.
           d["collisionMatrix"]["Magnet"].push_back("Trigger");
           d["collisionMatrix"]["Trigger"].push_back("Magnet");
         });
       },
       "settings.json: collisionMatrix.Magnet: Trigger: must not interact (the pack's matrix lets only the "
       "character's capsule reach the goal and the upgrade area, and only the magnet meet the coins)"},
  };
  for (const Row& row : rows) {
    // A new copy for each row, so one row's edit never reaches the next.
    TempContentDir pack(TempContentDir::DefaultPack());
    row.breakIt(pack);
    const std::string message = Check();
    const std::string root = pack.path().string() + "/";
    // A loader may name its file by full path; the pack-relative part is what matters.
    std::string shown = message;
    // The root ends in a slash, so what remains starts with "prefabs/" or the like. A nested
    // message can hold the path more than once, hence the loop.
    for (auto at = shown.find(root); at != std::string::npos; at = shown.find(root)) shown.erase(at, root.size());
    // EXPECT, not ASSERT, so one wrong message does not hide the results of the later rows.
    EXPECT_EQ(shown, row.message) << row.rule;
    ProjectSettings::RestoreDefaults();
  }
  log().Clear();
}
