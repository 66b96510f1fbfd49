// MaterialColorChanger and SpriteColorChanger: logic headless, then both on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "pimzu/Utilities/MaterialColorChanger.h"
#include "pimzu/Utilities/SpriteColorChanger.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/RenderWorld.h"

using namespace engine;

namespace {

// Makes a new material on each call, so changing one slot's colour cannot show up in another.
Ref<Material> Colored(const Color& c) {
  auto m = NewAsset<Material>(Shader::Find("Unlit/Color"));
  m->set_color(c);
  return m;
}

class ColorChangerTest : public testing_support::HeadlessWorld {
 protected:
  // A renderer with n materials of colour grey, then the changer.
  Ref<MaterialColorChanger> WithMaterials(int n) {
    // The materials are in place before the changer is added, because it finds them on creation
    // and gives the renderer copies of its own. shared_ keeps the originals for comparison.
    auto go = NewObject("Colored");
    auto renderer = go->AddComponent<MeshRenderer>();
    shared_.clear();
    for (int i = 0; i < n; ++i) shared_.push_back(Colored(Color(0.5f, 0.5f, 0.5f, 1)));
    renderer->set_sharedMaterials(shared_);
    renderer_ = renderer;
    return go->AddComponent<MaterialColorChanger>();
  }
  // Despite the getter's name, this reads the renderer's own copies once the changer exists. The
  // index must be below the number of materials.
  Color Drawn(int i) const { return renderer_->sharedMaterials()[static_cast<std::size_t>(i)]->color(); }

  Ref<MeshRenderer> renderer_;
  std::vector<Ref<Material>> shared_;
};

// A parent with the changer and a sprite of its own, and two children with sprites.
struct SpriteFamily {
  Ref<SpriteColorChanger> changer;
  Ref<SpriteRenderer> own, a, b;
};

SpriteFamily Family() {
  SpriteFamily f;
  auto parent = GameObject::Create("Parent");
  f.own = parent->AddComponent<SpriteRenderer>();
  f.changer = parent->AddComponent<SpriteColorChanger>();
  auto child = GameObject::Create("A");
  child->transform()->SetParent(parent->transform());
  f.a = child->AddComponent<SpriteRenderer>();
  auto grandChild = GameObject::Create("B");
  grandChild->transform()->SetParent(child->transform());
  f.b = grandChild->AddComponent<SpriteRenderer>();
  // Clear black, unlike the white of A, so a fade that started all sprites from one common colour
  // would be noticed. B hangs below A, which makes it a grandchild of the changer's object.
  f.b->set_color(Color(0, 0, 0, 0));
  return f;
}

// A tolerance of 0 demands exact equality, for colours that are assigned and not computed.
void ExpectColor(const Color& got, const Color& want, float tolerance = 1e-5f) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
  EXPECT_NEAR(got.a, want.a, tolerance);
}

}  // namespace

TEST_F(ColorChangerTest, MaterialColoursAreWrittenToTheRenderersOwnCopiesWhenTheyMove) {
  auto changer = WithMaterials(3);
  // Its own copies: the shared materials stay grey.
  EXPECT_NE(renderer_->sharedMaterials()[0], shared_[0]);
  // Found on creation: nothing is written while the fields keep their values.
  changer->color1 = Color(0.5f, 0.5f, 0.5f, 1);
  changer->color2 = Color(0.5f, 0.5f, 0.5f, 1);
  Step();
  // The version tells a write from no write even when the colour written is the same.
  const std::uint64_t version = renderer_->sharedMaterials()[0]->version();
  Step();
  EXPECT_EQ(renderer_->sharedMaterials()[0]->version(), version);

  struct Case {
    const char* what;
    Color color1;
    bool written;
  };
  // The cases run in order on one changer and build on each other. A difference of 4e-6 is ignored
  // and 2e-5 is written, so the threshold lies between them. The last case is 1e-6 away from the
  // red that the third one wrote.
  const Case cases[] = {
      {"below the tolerance", Color(0.5f + 4e-6f, 0.5f, 0.5f, 1), false},
      {"at the tolerance", Color(0.5f + 2e-5f, 0.5f, 0.5f, 1), true},
      {"a new colour", Color(1, 0, 0, 1), true},
      {"back within the tolerance of it", Color(1, 0, 0, 1 - 1e-6f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Color before = Drawn(0);
    changer->color1 = c.color1;
    Step();
    // Exact comparison is needed: the default tolerance of 1e-5 would hide the 4e-6 step that must
    // not be written.
    ExpectColor(Drawn(0), c.written ? c.color1 : before, 0);
  }
  changer->color3 = Color(0, 0, 1, 1);
  Step();
  ExpectColor(Drawn(2), Color(0, 0, 1, 1), 0);
  ExpectColor(Drawn(1), Color(0.5f, 0.5f, 0.5f, 1), 0);
  ExpectColor(shared_[2]->color(), Color(0.5f, 0.5f, 0.5f, 1), 0);
}

TEST_F(ColorChangerTest, AMaterialSlotThatIsNotThereIsNotWritten) {
  auto changer = WithMaterials(1);
  Step();
  changer->color2 = Color(1, 0, 0, 1);
  // NaN compares false with everything, so a plain "differs by more than" check would pass over
  // it. In color1 it must still reach the material, and in color3 it must do no harm, as there is
  // no third slot.
  changer->color3 = Color(std::nanf(""), 0, 0, 1);
  changer->color1 = Color(std::nanf(""), 1, 0, 1);
  Steps(2);
  EXPECT_EQ(renderer_->sharedMaterials().size(), 1u);
  EXPECT_TRUE(std::isnan(Drawn(0).r));
  EXPECT_TRUE(Errors().empty());

  // Without a renderer it says so once and does nothing.
  NewObject("Bare")->AddComponent<MaterialColorChanger>();
  Steps(2);
  // Two frames ran but there is one error, so the report is not repeated per frame.
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ColorChangerTest, SpriteColoursChangeAtOnceBelowTheObjectOnly) {
  SpriteFamily f = Family();
  f.changer->ChangeColor(Color(1, 0, 0, 1));
  ExpectColor(f.a->color(), Color(1, 0, 0, 1), 0);
  ExpectColor(f.b->color(), Color(1, 0, 0, 1), 0);
  // The sprite on the changer's own object is left out; children and grandchildren are changed
  // within the call, without a Step.
  ExpectColor(f.own->color(), Color::white, 0);

  // A changer whose only sprite is on its own object changes nothing.
  auto alone = NewObject("Alone");
  auto sprite = alone->AddComponent<SpriteRenderer>();
  alone->AddComponent<SpriteColorChanger>()->ChangeColor(Color(0, 1, 0, 1));
  ExpectColor(sprite->color(), Color::white, 0);
}

TEST_F(ColorChangerTest, FadesRunOnScaledTimeFromEachRenderersOwnColour) {
  SpriteFamily f = Family();
  int done = 0;
  // The three callbacks of this test add 1, 10 and 100, so the value of done tells which of them
  // ran.
  f.changer->ChangeColorFade(Color(1, 0, 0, 1), 0.4f, [&] { ++done; });
  Step(0.1);
  // A quarter of the 0.4 s has passed. White to red takes green and blue from 1 to 0.75, while B
  // goes from clear black to (0.25, 0, 0, 0.25).
  ExpectColor(f.a->color(), Color(1, 0.75f, 0.75f, 1));
  ExpectColor(f.b->color(), Color(0.25f, 0, 0, 0.25f));
  // A new fade starts where the first was stopped, which never completes.
  f.changer->ChangeColorFade(Color(0, 0, 1, 1), 0.2f, [&] { done += 10; });
  Step(0.1);
  // Halfway from (1, 0.75, 0.75) to blue: 0.5, 0.375 and (0.75 + 1) / 2 = 0.875.
  ExpectColor(f.a->color(), Color(0.5f, 0.375f, 0.875f, 1));
  Steps(3, 0.1);
  ExpectColor(f.a->color(), Color(0, 0, 1, 1), 0);
  EXPECT_EQ(done, 10);
  // ChangeColor stops a running fade without its callback.
  f.changer->ChangeColorFade(Color(1, 1, 1, 1), 1, [&] { done += 100; });
  f.changer->ChangeColor(Color(0, 1, 0, 1));
  // Two seconds pass, twice the length of the stopped fade, so one still running would have ended
  // in white and added 100.
  Steps(20, 0.1);
  ExpectColor(f.a->color(), Color(0, 1, 0, 1), 0);
  EXPECT_EQ(done, 10);
}

TEST_F(ColorChangerTest, AFadeOfZeroShowsTheStartForAFrameAndAnInactiveOneEndsAtOnce) {
  SpriteFamily f = Family();
  int done = 0;
  // Even with no duration the end colour and the callback wait for the next frame, so a caller
  // must not count on either right after the call.
  f.changer->ChangeColorFade(Color(1, 0, 0, 1), 0, [&] { ++done; });
  ExpectColor(f.a->color(), Color::white, 0);
  EXPECT_EQ(done, 0);
  Step();
  ExpectColor(f.a->color(), Color(1, 0, 0, 1), 0);
  EXPECT_EQ(done, 1);

  f.changer->gameObject()->SetActive(false);
  // On an inactive object the 2 s are not waited for: the end colour and the callback both come
  // within the call, with no Step.
  f.changer->ChangeColorFade(Color(0, 0, 1, 1), 2, [&] { ++done; });
  EXPECT_EQ(done, 2);
  ExpectColor(f.a->color(), Color(0, 0, 1, 1), 0);
  EXPECT_TRUE(Errors().empty());
}

namespace {
class ColorChangerRender : public testing_support::RenderWorld {};
}  // namespace

TEST_F(ColorChangerRender, ColoursShowOnScreenAtOnceAndFaded) {
  // The quad and the sprite stand two units apart and are read at x = 16 and x = 48, so a unit
  // covers 16 pixels.
  NewCamera({0, 0, -5}, Color(0, 0, 0, 1), 2);
  // Left: a quad whose material colour the changer sets. Right: a white sprite below a
  // changer.
  auto quad = NewObject("Quad");
  quad->transform()->set_position({-1, 0, 0});
  auto mesh = NewAsset<Mesh>();
  MeshPrimitives::Quad(*mesh, 1.5f, 1.5f);
  quad->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
  quad->AddComponent<MeshRenderer>()->set_sharedMaterial(Colored(Color::white));
  auto material = quad->AddComponent<MaterialColorChanger>();
  auto parent = NewObject("Sprites");
  auto changer = parent->AddComponent<SpriteColorChanger>();
  auto child = NewObject("Sprite");
  child->transform()->SetParent(parent->transform());
  child->transform()->set_position({1, 0, 0});
  child->AddComponent<SpriteRenderer>()->set_sprite(SolidSprite(Color::white));

  // As bytes this is 0.2 * 255 = 51 and 0.6 * 255 = 153. The sprite's 0.5 falls at 127.5, which
  // may round either way, hence the tolerance there.
  material->color1 = Color(0.2f, 0.6f, 1, 1);
  changer->ChangeColor(Color(1, 0.5f, 0, 1));
  Step(0.1);
  const Color32 left = Px(16, 32), right = Px(48, 32);
  EXPECT_EQ(left, Color32(51, 153, 255, 255));
  EXPECT_NEAR(right.r, 255, 1);
  EXPECT_NEAR(right.g, 128, 1);
  EXPECT_EQ(right.b, 0);

  // Two steps of 0.1 s are half of the 0.4 s. Red falls from 1 to 0.5, blue rises from 0 to 0.5
  // and green stays, so the three channels meet near 128.
  changer->ChangeColorFade(Color(0, 0.5f, 1, 1), 0.4f);
  Steps(2, 0.1);
  const Color32 half = Px(48, 32);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_NEAR(half.g, 128, 2);
  EXPECT_NEAR(half.b, 128, 2);
}
