/*
 * Loads stage lists from a small content pack written to a temporary folder, both by address
 * through Assets and directly by path. The fixture supplies the catalog and prefabs, while the
 * list file itself is written by the tests, so it must exist before a load. Good lists must
 * resolve to stage templates; bad ones must fail with a message that names the offending field.
 */
#include "game/StageDataSO.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentPack.h"
#include "game/Stage.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class StageListTest : public testing_support::HeadlessWorld {
 protected:
  StageListTest() {
    // The process id keeps test processes that run at the same time from sharing, and deleting,
    // one folder.
    dir_ = std::filesystem::temp_directory_path() / ("stage-list-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "prefabs");
    std::filesystem::create_directories(dir_ / "assets");
    ContentPack::SetRoot(dir_);
    Write("catalog.json", R"({
      "stage_01": {"type": "GameObject", "file": "prefabs/stage_01.json"},
      "stage_02": {"type": "GameObject", "file": "prefabs/stage_02.json"},
      "plain": {"type": "GameObject", "file": "prefabs/plain.json"},
      "StageDataSO": {"type": "StageDataSO", "file": "assets/StageDataSO.json"}})");
    Write("prefabs/stage_01.json", R"({"root": {"name": "stage_01", "components": [{"type": "Stage"}]}})");
    Write("prefabs/stage_02.json", R"({"root": {"name": "stage_02", "components": [{"type": "Stage"}]}})");
    // Has no Stage component, so a list that points to it must fail although the asset itself
    // exists.
    Write("prefabs/plain.json", R"({"root": {"name": "plain"}})");
  }
  ~StageListTest() override {
    // The root is global state: it is cleared before the folder goes, so later tests do not
    // inherit a deleted path.
    ContentPack::SetRoot({});
    std::filesystem::remove_all(dir_);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a load
  // follows. It does not create folders; the constructor has to do that first.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  std::string LoadError(const std::string& text) {
    Write("assets/StageDataSO.json", text);
    try {
      StageDataSO::Load((dir_ / "assets/StageDataSO.json").string());
    } catch (const ContentError& e) {
      std::string m = e.what();
      // Cuts off the temporary folder, which differs from run to run, so whole messages can be
      // compared. A message without the file name makes substr throw and fails the test.
      return m.substr(m.find("StageDataSO.json"));
    }
    return "no error";
  }
  std::filesystem::path dir_;
};

TEST_F(StageListTest, LoadsByAddressWithTheStageTemplates) {
  Write("assets/StageDataSO.json", R"({"_stages": [{"prefab": {"asset": "stage_01"}}, {"prefab": {"asset": "stage_02"}}]})");
  auto list = Assets::Load<StageDataSO>("StageDataSO");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->_stages.size(), 2u);
  EXPECT_EQ(list->_stages[0].prefab->name(), "stage_01");
  EXPECT_TRUE(list->_stages[1].prefab->gameObject()->IsTemplate());
  EXPECT_EQ(list->name(), "StageDataSO");
}

TEST_F(StageListTest, BadListsFailNamingTheField) {
  ScopedLogCapture quiet;
  const std::pair<const char*, const char*> cases[] = {
      {R"({"_stages": []})", "StageDataSO.json: _stages: the stage list needs at least one stage"},
      {R"({})", "StageDataSO.json: _stages: missing: the stage list needs at least one stage"},
      {R"({"_stages": [{"prefab": null}]})", "StageDataSO.json: _stages[0].prefab: a stage template is missing"},
      {R"({"_stages": [{"prefab": {"asset": "nowhere"}}]})",
       "StageDataSO.json: _stages[0].prefab: missing asset \"nowhere\""},
      {R"({"_stages": [{"prefab": {"asset": "plain"}}]})", "StageDataSO.json: _stages[0].prefab: missing asset \"plain\""},
      {R"({"_stages": [{"prefab": "stage_01"}]})",
       "StageDataSO.json: _stages[0].prefab: object references are not allowed here"},
      {R"({"stages": []})", "StageDataSO.json: stages: unknown member"},
      {R"([1])", "StageDataSO.json: expected a JSON object, found a list"},
  };
  // Printing the JSON identifies the failing case, and EXPECT lets the remaining cases run.
  for (auto [json, message] : cases) EXPECT_EQ(LoadError(json), message) << json;
}

}  // namespace
