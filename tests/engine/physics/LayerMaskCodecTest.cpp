/*
 * Loads a one-object scene whose component holds a LayerMask and checks the mask read from
 * content, or the full error text when it is rejected. The fixture names layer 7 for each test and
 * clears the name afterwards, as layer names are shared static state.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/physics/LayerMask.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class MaskHolder : public MonoBehaviour {
 public:
  LayerMask mask;
};

class LayerMaskCodecTest : public testing_support::HeadlessWorld {
 protected:
  LayerMaskCodecTest() { LayerMask::SetLayerName(7, "Sand"); }
  ~LayerMaskCodecTest() override { LayerMask::SetLayerName(7, ""); }
  // Splices value in as raw JSON, so strings need their own quotes. Returns an empty text on
  // success; after a ContentError, mask keeps its previous value.
  std::string Read(const std::string& value, int& mask) {
    try {
      auto roots = ContentLoader::Build(
          world(), Json::parse(R"({"objects": [{"name": "A", "components": [{"type": "MaskHolder", "mask": )" + value + "}]}]}"),
          "scene.json", Residence::Scene);
      mask = roots[0]->GetComponent<MaskHolder>()->mask;
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
};

}  // namespace

ENGINE_TYPE(MaskHolder) { t.Base<MonoBehaviour>().Field("mask", &MaskHolder::mask); }

TEST_F(LayerMaskCodecTest, ReadsNumbersAndLayerNames) {
  int mask = 0;
  EXPECT_EQ(Read("128", mask), "");
  EXPECT_EQ(mask, 128);
  EXPECT_EQ(Read(R"(["Sand", "Default"])", mask), "");
  EXPECT_EQ(mask, (1 << 7) | 1);
  EXPECT_EQ(Read(R"(["Lava"])", mask), "scene.json: A: MaskHolder.mask: no layer is named \"Lava\"");
  EXPECT_EQ(Read(R"("Sand")", mask), "scene.json: A: MaskHolder.mask: expected a mask number or a list of layer names, found a string");
}
