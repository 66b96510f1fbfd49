/*
 * Covers how renderers and mesh filters share assets, and when they make their own copies. Reading
 * material() or mesh() replaces a shared asset with a private copy, while the shared getters
 * return whatever is in place without copying. Copies live as long as some renderer uses them, and
 * shared assets outlive their users. Further tests check world bounds and the registry of live
 * renderers; destruction takes effect at Step, so they step before looking.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class RendererTest : public testing_support::HeadlessWorld {
 protected:
  Ref<Material> NewMaterial(const char* name, const Color& color) {
    auto m = NewAsset<Material>(Shader::Find("Unlit/Color"));
    m->set_name(name);
    m->set_color(color);
    return m;
  }
  Ref<MeshRenderer> NewRenderer(const std::vector<Ref<Material>>& materials, const std::string& name = "R") {
    auto r = NewComponent<MeshRenderer>(name);
    r->set_sharedMaterials(materials);
    return r;
  }
};

}  // namespace

TEST_F(RendererTest, MaterialGivesEachRendererItsOwnCopyOnce) {
  auto base = NewMaterial("Base", Color::white);
  auto a = NewRenderer({base});
  auto b = NewRenderer({base});
  EXPECT_EQ(a->sharedMaterial(), base);

  auto mine = a->material();
  ASSERT_TRUE(mine);
  EXPECT_NE(mine, base);
  EXPECT_EQ(mine->name(), "Base (Instance)");
  EXPECT_EQ(a->material(), mine);        // made once
  EXPECT_EQ(a->sharedMaterial(), mine);  // and now the renderer's material
  mine->set_color(Color::red);
  EXPECT_EQ(base->color(), Color::white);
  EXPECT_EQ(b->sharedMaterial(), base);
  // b makes its copy only now, from a base that is still white, since a's red went to a's own
  // copy.
  EXPECT_EQ(b->material()->color(), Color::white);

  // sharedMaterial writes go to the asset every user shares.
  b->sharedMaterial();
  base->set_color(Color::blue);
  // base turns blue, but a's copy was made earlier and no longer follows it.
  EXPECT_EQ(mine->color(), Color::red);
}

TEST_F(RendererTest, MaterialsCopiesEverySlotAndAssignedOnesAreNotCopiedAgain) {
  auto m0 = NewMaterial("Base", Color::white);
  auto m1 = NewMaterial("Line", Color::white);
  auto r = NewRenderer({m0, m1});
  auto own = r->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[1]->name(), "Line (Instance)");
  // The second call returns the same copies; making new ones would lose edits made through the
  // first list.
  EXPECT_EQ(r->materials(), own);

  auto given = NewMaterial("Given", Color::green);
  // A material given through set_material counts as the renderer's own, so material() returns it
  // as it is. set_sharedMaterial below marks the slot as shared, and the next material() copies.
  r->set_material(given);
  EXPECT_EQ(r->material(), given);
  EXPECT_EQ(r->sharedMaterials()[1], own[1]);  // only the first slot changed
  r->set_sharedMaterial(m0);
  EXPECT_NE(r->material(), m0);  // a shared assignment is copied on access again

  auto empty = NewComponent<MeshRenderer>();
  // With no slot filled there is nothing to copy: the results are null and an empty list.
  EXPECT_FALSE(empty->material());
  EXPECT_TRUE(empty->materials().empty());
}

TEST_F(RendererTest, CopiesLiveWhileARendererUsesThem) {
  auto base = NewMaterial("Base", Color::white);
  auto r = NewRenderer({base});
  // The baseline is taken while base exists but no copy does. The last line returns to it, which
  // proves that both copies were freed.
  const auto assets = world().assetCount();
  auto mine = r->material();
  EXPECT_EQ(world().assetCount(), assets + 1);

  // A copy of the object shares the copy; its own material() makes another.
  auto clone = Object::Instantiate(r->gameObject())->GetComponent<MeshRenderer>();
  EXPECT_EQ(clone->sharedMaterial(), mine);
  // The clone moves to a copy of its own, so from here on it no longer keeps mine alive.
  auto cloneOwn = clone->material();
  EXPECT_NE(cloneOwn, mine);
  // Made from r while r still holds mine, so mine has two users when r is destroyed.
  auto third = Object::Instantiate(r->gameObject())->GetComponent<MeshRenderer>();

  Object::Destroy(r->gameObject());
  Step();
  EXPECT_TRUE(mine);  // still used by the third object
  Object::Destroy(third->gameObject());
  Step();
  EXPECT_FALSE(mine);
  EXPECT_TRUE(cloneOwn);
  EXPECT_TRUE(base);  // the shared asset is not the renderers' to free
  // Replacing the last use frees the copy at once, with no Step in between, unlike the destroyed
  // objects above.
  clone->set_sharedMaterial(base);
  EXPECT_FALSE(cloneOwn);  // no longer used by anyone
  EXPECT_EQ(world().assetCount(), assets);
}

TEST_F(RendererTest, DestroyingAMaterialCopyFreesItAtTheEndOfTheFrame) {
  auto r = NewRenderer({NewMaterial("Base", Color::white)});
  auto mine = r->material();
  Object::Destroy(mine);
  // Destroy only marks the material; the reference holds until Step ends the frame. After that the
  // renderer's slot reads as null, without an error.
  EXPECT_TRUE(mine);
  Step();
  EXPECT_FALSE(mine);
  EXPECT_FALSE(r->sharedMaterial());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(RendererTest, MeshFilterGivesItsObjectItsOwnMesh) {
  auto shared = NewAsset<Mesh>();
  shared->set_name("Cone");
  MeshPrimitives::Cone(*shared);
  auto filter = NewComponent<MeshFilter>();
  filter->set_sharedMesh(shared);
  // Like material(), the first call copies the shared mesh and puts the copy in its place, so
  // sharedMesh() returns the copy too.
  auto own = filter->mesh();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name(), "Cone Instance");
  EXPECT_EQ(filter->mesh(), own);
  EXPECT_EQ(filter->sharedMesh(), own);
  own->set_vertices(std::vector<Vector3>(own->vertexCount(), Vector3(1, 1, 1)));
  EXPECT_NE(shared->vertices()[0], Vector3(1, 1, 1));

  auto bare = NewComponent<MeshFilter>();
  auto fresh = bare->mesh();  // none assigned: a new empty mesh
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->vertexCount(), 0);
  // A mesh that the filter made itself goes away with the filter's object.
  Object::Destroy(bare->gameObject());
  Step();
  EXPECT_FALSE(fresh);
  EXPECT_TRUE(shared);
}

TEST_F(RendererTest, BoundsAreTheDrawnShapeInTheWorld) {
  auto mesh = NewAsset<Mesh>();
  MeshPrimitives::Box(*mesh, {2, 2, 2});
  auto go = NewObject();
  go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
  auto r = go->AddComponent<MeshRenderer>();
  go->transform()->set_position({10, 0, 0});
  go->transform()->set_localScale({1, 3, 1});
  go->transform()->set_rotation(Quaternion::Euler(0, 45, 0));
  // The box has half-size 1. Scaling y by 3 gives a height of 6, and turning it 45 degrees about y
  // puts its corners on the x axis, so the width grows from 2 to 2 * sqrt(2), about 2.83.
  const Bounds b = r->bounds();
  EXPECT_NEAR(b.center.x, 10, 1e-5f);
  EXPECT_NEAR(b.size().y, 6, 1e-5f);
  EXPECT_NEAR(b.size().x, 2 * std::sqrt(2.0f), 1e-4f);

  auto line = NewComponent<LineRenderer>();
  line->set_positionCount(2);
  line->SetPositions(std::vector<Vector3>{{0, 0, 0}, {4, 0, 0}, {9, 9, 9}});  // the third is dropped
  line->set_startWidth(0.5f);
  line->set_endWidth(1.0f);
  // The larger width, 1, pads the line by 0.5 on each side: x spans -0.5 to 4.5, which is 5, and y
  // and z are 1 each.
  EXPECT_EQ(line->bounds().size(), Vector3(5, 1, 1));
  EXPECT_EQ(line->GetPosition(1), Vector3(4, 0, 0));
  EXPECT_THROW(line->GetPosition(2), ArgumentOutOfRangeException);
  EXPECT_THROW(line->SetPosition(-1, Vector3()), ArgumentOutOfRangeException);
  EXPECT_THROW(line->set_positionCount(-1), ArgumentOutOfRangeException);
}

TEST_F(RendererTest, SpritesShareTheDefaultMaterialUntilTheyTakeTheirOwn) {
  auto tex = NewAsset<Texture2D>(64, 32);
  // 64 x 32 pixels at 32 pixels a unit make 2 x 1 units. The pivot at the lower left corner puts
  // the sprite's minimum at the object's origin, as the bounds below confirm.
  auto sprite = Sprite::Create(tex, Rect(0, 0, 64, 32), Vector2(0, 0), 32);
  auto a = NewComponent<SpriteRenderer>();
  auto b = NewComponent<SpriteRenderer>();
  a->set_sprite(sprite);
  ASSERT_TRUE(a->sharedMaterial());
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
  EXPECT_EQ(a->sharedMaterial()->shader(), Shader::Find("Sprites/Default"));
  // material() gives a its own copy before the texture is set, so b keeps the untouched default.
  a->material()->SetTexture("_SubTex", Ref<Texture>(tex));
  EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
  const Bounds bounds = a->bounds();
  EXPECT_EQ(bounds.min(), Vector3(0, 0, 0));
  EXPECT_EQ(bounds.max(), Vector3(2, 1, 0));
}

TEST_F(RendererTest, TheRegistryListsEnabledRenderersOnActiveObjects) {
  auto& registry = world().GetSystem<RendererRegistry>();
  auto a = NewComponent<MeshRenderer>("A");
  auto b = NewComponent<SpriteRenderer>("B");
  // The list is in the order of creation, and the comparison depends on it.
  EXPECT_EQ(registry.Live(), (std::vector<Ref<Renderer>>{a, b}));
  // Two separate ways out of the list: the component switched off, and its object made inactive.
  a->set_enabled(false);
  b->gameObject()->SetActive(false);
  EXPECT_TRUE(registry.Live().empty());
  a->set_enabled(true);
  b->gameObject()->SetActive(true);
  // a is enabled again by now, so its absence after Step is due to the destruction alone.
  Object::Destroy(a->gameObject());
  Step();
  EXPECT_EQ(registry.Live(), (std::vector<Ref<Renderer>>{b}));
}
