// ShaderResetter, LookAtTarget and UVScroller.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "pimzu/Utilities/LookAtTarget.h"
#include "pimzu/Utilities/ShaderResetter.h"
#include "pimzu/Utilities/UVScroller.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/RenderWorld.h"

using namespace engine;

namespace {

class RenderingHelpers : public testing_support::HeadlessWorld {
 protected:
  // Each call makes a material of its own, so a change to one renderer's shared material reaches
  // another only where a test shares it on purpose.
  Ref<MeshRenderer> NewRenderer(const char* shader) {
    auto r = NewComponent<MeshRenderer>("Renderer");
    r->set_sharedMaterial(NewAsset<Material>(Shader::Find(shader)));
    return r;
  }
  // Adds the resetter to an inactive object, so that its creation runs on activation.
  Ref<ShaderResetter> Resetter(std::vector<ShaderResetter::ResetTarget> targets, bool reseted = false) {
    auto go = NewObject("Resetter");
    go->SetActive(false);
    auto r = go->AddComponent<ShaderResetter>();
    r->resetTargets = std::move(targets);
    r->reseted = reseted;
    // The reset is complete when this returns: the test reads reseted and the shaders without a
    // step.
    go->SetActive(true);
    return r;
  }
};

}  // namespace

TEST_F(RenderingHelpers, ShaderResetterShadesEachEntryWarnsOnUnknownNamesAndGoes) {
  auto r1 = NewRenderer("Standard");
  auto r2 = NewRenderer("Standard");
  auto other = NewComponent<MeshRenderer>("Other");
  other->set_sharedMaterial(r1->sharedMaterial());  // shares r1's material
  auto own = NewComponent<Image>("Own");
  own->set_material(NewAsset<Material>(Shader::Find("UI/Default")));
  auto plain = NewComponent<Image>("Plain");  // on the toolkit's default material

  // An entry is a shader name, the renderers and the graphics it applies to. The null renderer
  // after r1 must be skipped without keeping the graphics from their turn.
  ShaderResetter::ResetTarget unlit{"Unlit/Texture", {r1, Ref<Renderer>()}, {own, plain}};
  ShaderResetter::ResetTarget missing{"Custom/Nowhere", {r2}, {}};
  ShaderResetter::ResetTarget color{"Unlit/Color", {r2}, {}};
  // The unknown shader stands in the middle, so r2 ending on Unlit/Color shows that a warning does
  // not stop the entries after it.
  auto resetter = Resetter({unlit, missing, color});
  EXPECT_TRUE(resetter->reseted);
  EXPECT_EQ(r1->sharedMaterial()->shader()->name(), "Unlit/Texture");
  // The shader is changed on the shared material itself, so a renderer that is not listed but uses
  // the same material changes with it.
  EXPECT_EQ(other->sharedMaterial()->shader()->name(), "Unlit/Texture");
  EXPECT_EQ(own->material()->shader()->name(), "Unlit/Texture");
  // The listed image "plain" has no material of its own. Changing the default one would alter
  // every other graphic that draws with it.
  EXPECT_EQ(Graphic::defaultGraphicMaterial()->shader()->name(), "UI/Default");
  EXPECT_EQ(r2->sharedMaterial()->shader()->name(), "Unlit/Color");
  EXPECT_EQ(log().Texts(LogLevel::Warning), (std::vector<std::string>{"Custom/Nowhere not exists shader."}));
  auto go = resetter->gameObject();
  Step();
  // Only the component removes itself, and not before the step; its object stays.
  EXPECT_FALSE(resetter);
  EXPECT_TRUE(go);

  // Stored as done: it only removes itself.
  auto r3 = NewRenderer("Standard");
  auto done = Resetter({{"Unlit/Color", {r3}, {}}}, true);
  Step();
  EXPECT_FALSE(done);
  EXPECT_EQ(r3->sharedMaterial()->shader()->name(), "Standard");
  EXPECT_TRUE(Errors().empty());
}

namespace {

// Moves its object during the updates, before any look-at turns.
struct Mover : MonoBehaviour {
  // One unit along x per frame. In the test the target goes from (0, 0, 5) to (1, 0, 5), and a
  // look-at done before this move would give a dot product of about 0.98, well outside the
  // tolerance.
  void Update() override { transform()->set_position(transform()->position() + Vector3(1, 0, 0)); }
};

}  // namespace

TEST_F(RenderingHelpers, LookAtTargetFacesTheTargetAfterTheUpdates) {
  auto looker = NewComponent<LookAtTarget>("Looker");
  auto target = NewComponent<Mover>("Target");
  target->transform()->set_position({0, 0, 5});
  looker->set_Target(target->transform());
  EXPECT_EQ(looker->Target(), target->transform());
  Step();
  const Vector3 toTarget = (target->transform()->position() - looker->transform()->position()).normalized();
  const Vector3 forward = looker->transform()->forward();
  EXPECT_NEAR(Vector3::Dot(forward, toTarget), 1, 1e-5f);

  struct Case {
    const char* what;
    Vector3 at;
    bool turns;
  };
  // Above and below, the direction is parallel to the up axis, which leaves the roll undefined,
  // yet the object must still turn. The last three give no usable direction, so the rotation must
  // stay as it was.
  const Case cases[] = {
      {"straight above", Vector3(0, 7, 0), true},
      {"straight below", Vector3(0, -3, 0), true},
      {"on the object", Vector3(0, 0, 0), false},
      {"not a number", Vector3(std::nanf(""), 0, 0), false},
      {"infinitely far", Vector3(INFINITY, 0, 0), false},
  };
  // This object has no Mover, so the look-at sees exactly the position set in the loop.
  auto still = NewObject("Still");
  looker->set_Target(still->transform());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A known, non-identity rotation before each case makes both a turn and a missing turn
    // visible.
    looker->transform()->set_rotation(Quaternion::Euler(0, 30, 0));
    still->transform()->set_position(c.at);
    Step();
    const Quaternion q = looker->transform()->rotation();
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.w));
    // The looker stays at the origin, so the target's position is also the direction to it.
    if (c.turns) EXPECT_NEAR(Vector3::Dot(looker->transform()->forward(), c.at.normalized()), 1, 1e-5f);
    else EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 30, 0)), 0, 1e-3f);
  }
  // An empty target must be tolerated by the update.
  looker->set_Target({});
  Step();
  EXPECT_TRUE(Errors().empty());
}

TEST_F(RenderingHelpers, UVScrollerOffsetsStayWithinOneWhateverTheSpeed) {
  struct Case {
    const char* what;
    Vector2 speed;
    Vector2 start;
    int frames;
    Vector2 expected;  // after the frames, at 0.1 s each
  };
  // A frame adds speed x 0.1. After 21 frames 1.05 becomes 0.05, and -1.05 becomes -0.05: the sign
  // is kept. In the last case 3 frames add 7.5 and -10.5, so several whole units have to go at
  // once, leaving 0.5 and -0.5.
  const Case cases[] = {
      {"0.05 a frame, dropped by one on reaching 1", {0.5f, 0}, {0, 0}, 19, {0.95f, 0}},
      {"... in the frame it reaches 1", {0.5f, 0}, {0, 0}, 21, {0.05f, 0}},
      {"backwards, raised by one", {-0.5f, 0}, {0, 0}, 21, {-0.05f, 0}},
      {"from the default offset, on v", {0, 0.25f}, {0.3f, 0.9f}, 2, {0.3f, 0.95f}},
      {"more than a unit a frame", {25, -35}, {0, 0}, 3, {0.5f, -0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto renderer = NewRenderer("Unlit/Texture");
    auto go = renderer->gameObject();
    // Inactive while the fields are filled in, so that the scroller's creation already finds its
    // speed, start offset and renderer.
    go->SetActive(false);
    auto scroller = go->AddComponent<UVScroller>();
    scroller->scrollSpeed = c.speed;
    scroller->defaultOffset = c.start;
    scroller->_renderer = renderer;
    go->SetActive(true);
    Steps(c.frames, 0.1);
    EXPECT_NEAR(scroller->offset().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(scroller->offset().y, c.expected.y, 1e-4f);
    // Strictly below one in size, as the offset is reduced in the very frame that reaches 1.
    EXPECT_LT(std::abs(scroller->offset().x), 1);
    // Its own copy scrolls; the shared material keeps its offset.
    EXPECT_EQ(renderer->material()->mainTextureOffset(), scroller->offset());
    Object::DestroyImmediate(go);
  }
  // A speed that is not a number harms nothing.
  auto renderer = NewRenderer("Unlit/Texture");
  auto scroller = renderer->gameObject()->AddComponent<UVScroller>();
  scroller->_renderer = renderer;
  // The object is active this time, so the speed is set after creation but before the first step.
  scroller->scrollSpeed = Vector2(std::nanf(""), 0);
  Steps(2);
  // The NaN stays in the offset; what matters is that no error is logged.
  EXPECT_TRUE(std::isnan(scroller->offset().x));
  EXPECT_TRUE(Errors().empty());
}

namespace {
class UVScrollerRender : public testing_support::RenderWorld {};
}  // namespace

TEST_F(UVScrollerRender, TheTextureMovesOnScreenByTheOffset) {
  NewCamera({0, 0, -5}, Color(0, 0, 0, 1), 1);
  // Left texel red, right texel green, point sampled and repeating.
  auto tex = NewAsset<Texture2D>(2, 1);
  tex->SetPixel(0, 0, Color(1, 0, 0, 1));
  tex->SetPixel(1, 0, Color(0, 1, 0, 1));
  tex->set_filterMode(FilterMode::Point);
  tex->Apply();
  auto go = NewObject("Quad");
  auto mesh = NewAsset<Mesh>();
  // The quad fills the view, so u runs from 0 to 1 across the screen before any scrolling.
  MeshPrimitives::Quad(*mesh, 2, 2);
  go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
  auto renderer = go->AddComponent<MeshRenderer>();
  auto material = NewAsset<Material>(Shader::Find("Unlit/Texture"));
  material->set_mainTexture(tex);
  renderer->set_sharedMaterial(material);
  auto scroller = go->AddComponent<UVScroller>();
  scroller->_renderer = renderer;
  scroller->scrollSpeed = Vector2(1, 0);
  // One unit per second for 0.25 s gives an offset of 0.25.
  Step(0.25);
  // Offset 0.25: the left quarter of the screen shows u 0.25..0.5 (red), the next quarter
  // u 0.5..0.75 (green).
  EXPECT_EQ(Px(8, 32), Color32(255, 0, 0, 255));
  // The quarters are 16 pixels wide, so x 8 and x 24 lie in their middles, away from the texel
  // edges.
  EXPECT_EQ(Px(24, 32), Color32(0, 255, 0, 255));
  Step(0.25);
  // 0.5: the halves swap.
  EXPECT_EQ(Px(8, 32), Color32(0, 255, 0, 255));
  // x 40 is u 0.625; with the offset it becomes 1.125, which is red only because the texture
  // repeats.
  EXPECT_EQ(Px(40, 32), Color32(255, 0, 0, 255));
  // A NaN offset draws something, and leaves no GL error.
  scroller->scrollSpeed = Vector2(std::nanf(""), 0);
  Step(0.25);
}
