/*
 * Checks how shaders are looked up and how materials store values on top of them. A shader
 * supplies the declared properties, their defaults and a render queue; a material starts from
 * those and keeps its own values, reachable by property name or by integer id. The shader registry
 * and the property ids are shared by the whole process, so a name registered in one test stays
 * visible to later ones. Reads of missing properties are observed through the captured log.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

using namespace engine;

TEST(Shader, FindsRegisteredNamesOnly) {
  for (const char* name : {"UI/Default", "Sprites/Default", "Unlit/Color", "Unlit/Texture", "Particles/Additive",
                           "Terrain/Standard", "Hidden/PIMZULib/Outline/FlatColor", "Hidden/PIMZULib/Outline/Blur",
                           "Hidden/PIMZULib/Outline/Halo", "PIMZULib/CrossFade"})
    EXPECT_TRUE(Shader::Find(name)) << name;
  EXPECT_FALSE(Shader::Find("Hidden/PIMZULib/Outline/Missing"));
  EXPECT_FALSE(Shader::Find("unlit/color"));  // names are exact
  EXPECT_EQ(Shader::Find("Unlit/Color"), Shader::Find("Unlit/Color"));
}

// Ids are compared only with each other, never with fixed numbers, because their values may depend
// on which names were asked for earlier.
TEST(Shader, PropertyIdsAreStableAndDistinct) {
  const int tint = Shader::PropertyToID("_TintColor");
  EXPECT_EQ(Shader::PropertyToID("_TintColor"), tint);
  EXPECT_NE(Shader::PropertyToID("_tintcolor"), tint);
  EXPECT_NE(Shader::PropertyToID("_GlowTex"), Shader::PropertyToID("_GlowColor"));
  EXPECT_EQ(Shader::PropertyName(tint), "_TintColor");
  EXPECT_EQ(Shader::PropertyName(-5), "");
}

// Registering a name twice replaces the property list and the queue behind the same handle, so
// references taken earlier see the new declaration. "_B" then has index 0 as the only property,
// and -1 marks "_A" as not found.
TEST(Shader, RegisteringAgainKeepsTheHandle) {
  auto first = Shader::Register("Test/Replaced", {{"_A", ShaderPropertyType::Float, {1, 0, 0, 0}, {}}});
  auto again = Shader::Register("Test/Replaced", {{"_B", ShaderPropertyType::Float, {2, 0, 0, 0}, {}}}, 3000);
  EXPECT_EQ(first, again);
  EXPECT_EQ(first->FindPropertyIndex("_A"), -1);
  EXPECT_EQ(first->FindPropertyIndex("_B"), 0);
  EXPECT_EQ(first->renderQueue(), 3000);
}

TEST(Material, StartsFromTheShadersDefaults) {
  Material additive(Shader::Find("Particles/Additive"));
  EXPECT_EQ(additive.GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(additive.GetFloat("_InvFade"), 1.0f);
  EXPECT_FALSE(additive.GetTexture("_MainTex"));
  EXPECT_EQ(additive.renderQueue(), RenderQueue::Transparent);
  EXPECT_TRUE(additive.HasProperty("_TintColor"));
  EXPECT_FALSE(additive.HasProperty("_Color"));
  // A material can't be built without a shader to take its defaults from, so a null reference
  // throws.
  EXPECT_THROW(Material(Ref<Shader>()), ArgumentNullException);
}

TEST(Material, ValuesByIdAndByNameAreTheSame) {
  Material m(Shader::Find("Hidden/PIMZULib/Outline/Halo"));
  const int glow = Shader::PropertyToID("_GlowColor");
  // Each value is written through one kind of key and read through the other, which fails if names
  // and ids lead to separate storage.
  m.SetColor(glow, Color::red);
  EXPECT_EQ(m.GetColor("_GlowColor"), Color::red);
  m.SetFloat("_CutOut", 0.25f);
  EXPECT_FLOAT_EQ(m.GetFloat(Shader::PropertyToID("_CutOut")), 0.25f);
  Material blur(Shader::Find("Hidden/PIMZULib/Outline/Blur"));
  blur.SetVector("_Offsets", Vector4(0, 0.5625f, 0, 0));
  EXPECT_EQ(blur.GetVector("_Offsets"), Vector4(0, 0.5625f, 0, 0));
  Texture2D mask(2, 2);
  m.SetTexture("_GlowTex", Ref<Texture>(&mask));
  EXPECT_EQ(m.GetTexture(Shader::PropertyToID("_GlowTex")), Ref<Texture>(&mask));
}

TEST(Material, MissingPropertiesLogAndReadAsZero) {
  // The capture has to be in place before the first read, since the counts below include the
  // errors from all three missing reads.
  ScopedLogCapture log;
  Material m(Shader::Find("Unlit/Color"));
  EXPECT_EQ(m.GetFloat("_Nothing"), 0.0f);
  EXPECT_EQ(m.GetColor("_TintColor"), Color());
  EXPECT_FALSE(m.GetTexture("_MainTex"));
  ASSERT_EQ(log->Count(LogLevel::Error), 3);
  // Entries keep the order of the calls, so index 1 belongs to the GetColor read.
  EXPECT_NE(log->Texts(LogLevel::Error)[1].find("doesn't have a color property '_TintColor'"), std::string::npos);
  // A value the shader does not declare is kept all the same.
  m.SetColor("_TintColor", Color::blue);
  // The stored value is now found, so this read adds no error and the count stays at 3.
  EXPECT_EQ(m.GetColor("_TintColor"), Color::blue);
  EXPECT_EQ(log->Count(LogLevel::Error), 3);
  // Kinds are kept apart: a float of that name is still missing.
  EXPECT_EQ(m.GetFloat("_TintColor"), 0.0f);
  EXPECT_EQ(log->Count(LogLevel::Error), 4);
}

TEST(Material, CopiesAreIndependentAndShadersSwapWithoutLosingValues) {
  Material original(Shader::Find("Unlit/Texture"));
  original.set_name("Base");
  original.set_color(Color::red);
  original.SetTextureOffset("_MainTex", Vector2(0.25f, 0.5f));
  original.EnableKeyword("FOG");
  // The copy takes the name, values, texture offset and keywords. The writes to the copy further
  // down must leave the original red and at scale (1, 1).
  Material copy(original);
  EXPECT_EQ(copy.name(), "Base");
  EXPECT_EQ(copy.color(), Color::red);
  EXPECT_EQ(copy.mainTextureOffset(), Vector2(0.25f, 0.5f));
  EXPECT_TRUE(copy.IsKeywordEnabled("FOG"));
  copy.set_color(Color::green);
  copy.set_mainTextureScale(Vector2(2, 2));
  EXPECT_EQ(original.color(), Color::red);
  EXPECT_EQ(original.mainTextureScale(), Vector2(1, 1));

  // Taken just before the swap, so the increase can come only from set_shader and not from the
  // earlier setters.
  const auto v = copy.version();
  copy.set_shader(Shader::Find("Particles/Additive"));
  EXPECT_GT(copy.version(), v);
  EXPECT_EQ(copy.color(), Color::green);                                  // kept
  EXPECT_EQ(copy.GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 0.5f));  // added
  EXPECT_EQ(copy.renderQueue(), RenderQueue::Transparent);
  // An explicit queue takes precedence over the one that came from the shader.
  copy.set_renderQueue(2500);
  EXPECT_EQ(copy.renderQueue(), 2500);
}
